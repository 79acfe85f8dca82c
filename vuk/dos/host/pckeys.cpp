// The PC keyboard's scan codes and DOS characters (see pckeys.h).
#include "vuk/dos/host/pckeys.h"

#include "vuk/dos/host/cp437.h"

// Scan codes by ASCII character from 32 (space) to 126: the key that types
// it on a US keyboard, shifted or not.
static const uint8_t scanOfPrintable[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, // space ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35, // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // 0 to 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, // @ A to G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, // H to O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, // P to W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C, // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, // ` a to g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, // h to o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, // p to w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,       // x y z { | } ~
};

uint8_t pckey_ScanOf(uint8_t character) {
    if (character >= 32 && character <= 126) {
        return scanOfPrintable[character - 32];
    }
    return 0;
}

PCKEY_Key pckey_OfAscii(uint8_t byte) {
    switch (byte) {
    case 0: // Ctrl-@, which DOS gives as the two-byte key 3
        return PCKEY_Key{0, 3};
    case 8:
    case 127:
        return PCKEY_Key{8, 0x0E};
    case 9:
        return PCKEY_Key{9, 0x0F};
    case 10:
    case 13:
        return PCKEY_Key{byte, 0x1C};
    case 27:
        return PCKEY_Key{27, PCKEY_ESC};
    case 28:
        return PCKEY_Key{28, 0x2B};
    case 29:
        return PCKEY_Key{29, 0x1B};
    case 30:
        return PCKEY_Key{30, 0x07};
    case 31:
        return PCKEY_Key{31, 0x0C};
    default:
        break;
    }
    if (byte < 32) { // Ctrl-A to Ctrl-Z: the letter's key
        return PCKEY_Key{byte, pckey_ScanOf(static_cast<uint8_t>(byte + 64))};
    }
    return PCKEY_Key{byte, pckey_ScanOf(byte)};
}

uint8_t pckey_AltScan(uint8_t character) {
    if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')) {
        return pckey_ScanOf(character);
    }
    if (character >= '1' && character <= '9') {
        return static_cast<uint8_t>(120 + character - '1');
    }
    switch (character) {
    case '0':
        return 129;
    case '-':
        return 130;
    case '=':
        return 131;
    default:
        return 0;
    }
}

bool pckey_OfCtrl(uint8_t character, PCKEY_Key* out) {
    if (character >= 'a' && character <= 'z') {
        *out = pckey_OfAscii(static_cast<uint8_t>(character - 'a' + 1));
        return true;
    }
    switch (character) {
    case '[':
        *out = pckey_OfAscii(27);
        return true;
    case '\\':
        *out = pckey_OfAscii(28);
        return true;
    case ']':
        *out = pckey_OfAscii(29);
        return true;
    case '2':
        *out = pckey_OfAscii(0);
        return true;
    default:
        return false;
    }
}

uint32_t pckey_OfText(const char* text, PCKEY_Key* out, uint32_t room) {
    uint32_t count = 0;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    while (*p != 0 && count < room) {
        uint32_t point = *p++;
        uint8_t more = 0;
        if (point >= 0xF0) {
            point &= 0x07;
            more = 3;
        } else if (point >= 0xE0) {
            point &= 0x0F;
            more = 2;
        } else if (point >= 0xC0) {
            point &= 0x1F;
            more = 1;
        }
        for (; more != 0 && (*p & 0xC0) == 0x80; --more) {
            point = point << 6 | (*p++ & 0x3Fu);
        }
        const uint8_t code = cp437_CodeOf(point);
        if (code != 0 && more == 0) {
            out[count++] = code >= 32 && code < 127 ? pckey_OfAscii(code) : PCKEY_Key{code, 0};
        }
    }
    return count;
}
