// Ports and memory of the PC model: the keyboard data port, timer channel
// 2 with the speaker gate, and the BIOS tick word.
#include "vuk/dos/model/pcm_int.h"

static void speakerChanged(void) {
    ++pcm_speaker.changes;
    if (pcm_hooks.speaker != nullptr) {
        pcm_hooks.speaker(pcm_hooks.speakerUser);
    }
}

uint8_t pcm_In(uint16_t port) {
    uint8_t value = 0xFF; // nothing answers on other ports
    if (port == 0x60) {
        value = pcm_state.port60;
    } else if (port == 0x61) {
        value = pcm_speaker.port61;
    }
    pcm_Logf("in %02x -> %02x", port, value);
    return value;
}

void pcm_Out(uint16_t port, uint8_t value) {
    pcm_Logf("out %02x %02x", port, value);
    switch (port) {
    case 0x43:
        pcm_speaker.control = value;
        // A control word for a channel restarts its low-then-high latch.
        pcm_state.latchHigh = false;
        break;
    case 0x42:
        if (!pcm_state.latchHigh) {
            pcm_state.latchLow = value;
            pcm_state.latchHigh = true;
        } else {
            pcm_speaker.divisor = static_cast<uint16_t>(value << 8 | pcm_state.latchLow);
            pcm_state.latchHigh = false;
            speakerChanged();
        }
        break;
    case 0x61:
        pcm_speaker.port61 = value;
        speakerChanged();
        break;
    default:
        break;
    }
}

// Only the tick word 0040:006Ch is modelled; other memory reads as 0.
uint16_t pcm_Peek16(uint16_t segment, uint16_t offset) {
    uint16_t value = 0;
    if (segment * 16u + offset == 0x46Cu) {
        if (pcm_hooks.tickSource != nullptr) {
            value = pcm_hooks.tickSource(pcm_hooks.tickUser);
        } else {
            value = pcm_state.tick;
            pcm_state.tick = static_cast<uint16_t>(pcm_state.tick + pcm_state.tickStep);
        }
        pcm_Logf("peek %04x:%04x -> %04x", segment, offset, value);
        pcm_Idle();
        return value;
    }
    pcm_Logf("peek %04x:%04x -> %04x", segment, offset, value);
    return value;
}
