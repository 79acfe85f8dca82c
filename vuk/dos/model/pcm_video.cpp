// The BIOS video services of the PC model (INT 10h) on a 40 x 25 grid.
#include "vuk/dos/model/pcm_int.h"

// In graphics modes the colour in BL is a character's foreground, while
// text modes keep the cell's attribute on teletype output.
bool pcm_GraphicsMode(void) {
    return pcm_screen.mode >= 0x04 && pcm_screen.mode != 0x07;
}

void pcm_ClearScreen(uint8_t attr) {
    for (int i = 0; i < PCM_CELLS; ++i) {
        pcm_screen.chars[i] = 32;
        pcm_screen.attrs[i] = attr;
    }
    pcm_screen.cursorx = 0;
    pcm_screen.cursory = 0;
    ++pcm_screen.changes;
}

static void scrollUp(void) {
    const uint8_t blank = pcm_GraphicsMode() ? 0x00 : 0x07;
    for (int i = 0; i < PCM_CELLS - PCM_COLUMNS; ++i) {
        pcm_screen.chars[i] = pcm_screen.chars[i + PCM_COLUMNS];
        pcm_screen.attrs[i] = pcm_screen.attrs[i + PCM_COLUMNS];
    }
    for (int i = PCM_CELLS - PCM_COLUMNS; i < PCM_CELLS; ++i) {
        pcm_screen.chars[i] = 32;
        pcm_screen.attrs[i] = blank;
    }
}

static void lineFeed(void) {
    if (pcm_screen.cursory + 1 < PCM_ROWS) {
        ++pcm_screen.cursory;
    } else {
        scrollUp();
    }
}

static bool cursorOnScreen(void) {
    return pcm_screen.cursorx < PCM_COLUMNS && pcm_screen.cursory < PCM_ROWS;
}

// AH=09h: CX copies of AL in colour BL from the cursor on; the cursor stays.
static void putCharAttr(uint8_t character, uint8_t colour, uint16_t count) {
    if (!cursorOnScreen()) {
        return;
    }
    int cell = pcm_screen.cursory * PCM_COLUMNS + pcm_screen.cursorx;
    for (uint16_t n = 0; n < count && cell < PCM_CELLS; ++n, ++cell) {
        pcm_screen.chars[cell] = character;
        pcm_screen.attrs[cell] = colour;
    }
}

// AH=0Eh: write and advance, with bell, backspace, line feed, carriage
// return, wrap at the end of a row and scroll at the end of the screen.
static void teletype(uint8_t character, uint8_t colour) {
    switch (character) {
    case 7:
        return;
    case 8:
        if (pcm_screen.cursorx > 0) {
            --pcm_screen.cursorx;
        }
        return;
    case 10:
        lineFeed();
        return;
    case 13:
        pcm_screen.cursorx = 0;
        return;
    default:
        break;
    }
    if (!cursorOnScreen()) {
        return;
    }
    const int cell = pcm_screen.cursory * PCM_COLUMNS + pcm_screen.cursorx;
    pcm_screen.chars[cell] = character;
    if (pcm_GraphicsMode()) {
        pcm_screen.attrs[cell] = colour;
    }
    if (++pcm_screen.cursorx == PCM_COLUMNS) {
        pcm_screen.cursorx = 0;
        lineFeed();
    }
}

void pcm_VideoInt(PC_Regs* regs) {
    switch (regs->h.ah) {
    case 0x00:
        pcm_screen.mode = regs->h.al;
        pcm_screen.background = 0;
        pcm_ClearScreen(pcm_GraphicsMode() ? 0x00 : 0x07);
        return;
    case 0x02:
        // Only page 0 is modelled.
        if (regs->h.bh == 0) {
            pcm_screen.cursorx = regs->h.dl;
            pcm_screen.cursory = regs->h.dh;
        }
        break;
    case 0x09:
        if (regs->h.bh == 0) {
            putCharAttr(regs->h.al, regs->h.bl, regs->x.cx);
        }
        break;
    case 0x0B:
        if (regs->h.bh == 0) {
            pcm_screen.background = static_cast<uint8_t>(regs->h.bl & 0x0F);
        }
        break;
    case 0x0E:
        teletype(regs->h.al, regs->h.bl);
        break;
    default:
        return;
    }
    ++pcm_screen.changes;
}
