// The DOS services of the PC model (INT 21h): console status and input
// over the type-ahead, and the exit.
#include <cstdlib>

#include "vuk/dos/model/pcm_int.h"

static void logDos(const PC_Regs& in, const PC_Regs& out) {
    pcm_Logf("int 21 ax=%04x bx=%04x cx=%04x dx=%04x -> ax=%04x", in.x.ax, in.x.bx, in.x.cx,
             in.x.dx, out.x.ax);
}

static void exitProgram(uint8_t status) {
    pcm_state.exited = true;
    pcm_state.exitStatus = status;
    if (pcm_hooks.exit != nullptr) {
        pcm_hooks.exit(status, pcm_hooks.exitUser);
    } else {
        std::exit(status);
    }
}

void pcm_DosInt(PC_Regs* regs) {
    const PC_Regs in = *regs;
    switch (in.h.ah) {
    case 0x0B:
        if (pcm_state.typeahead.empty()) {
            pcm_Idle();
        }
        regs->h.al = pcm_state.typeahead.empty() ? 0x00 : 0xFF;
        logDos(in, *regs);
        return;
    case 0x08:
        // Waits like DOS does; without an idle hook nothing could ever
        // arrive, so an empty type-ahead then reads as 0.
        while (pcm_state.typeahead.empty() && pcm_hooks.idle != nullptr) {
            pcm_Idle();
        }
        if (pcm_state.typeahead.empty()) {
            regs->h.al = 0;
        } else {
            regs->h.al = pcm_state.typeahead.front();
            pcm_state.typeahead.pop_front();
        }
        logDos(in, *regs);
        return;
    case 0x4C:
        logDos(in, *regs);
        exitProgram(in.h.al);
        return;
    default:
        pcm_Logf("int 21 ax=%04x bx=%04x cx=%04x dx=%04x (not modelled)", in.x.ax, in.x.bx, in.x.cx,
                 in.x.dx);
        return;
    }
}
