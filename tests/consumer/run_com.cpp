// Runs a .COM on the CPU emulator with the PC model behind it, then prints
// the exit status and the screen: "exit <status>" and 25 rows of text.
//   run_com FILE.COM [KEYS]
// KEYS, if given, wait in DOS's type-ahead before the program starts, each
// byte as typed (Esc is byte 27).
#include <cstdio>

#include "emu.h"
#include "vuk/dos/model/pcmodel.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FILE.COM [KEYS]\n", argv[0]);
        return 2;
    }
    pcm_Reset();
    if (argc == 3) {
        pcm_TypeKeys(argv[2]);
    }
    const EMU_Result r = emu_RunCom(argv[1], 10000000, 10000);
    if (r.reason != EMU_EXITED) {
        std::fprintf(stderr, "%s: %s %s\n", argv[1], emu_ReasonName(r.reason), r.detail.c_str());
        return 1;
    }
    std::printf("exit %d\n%s", r.status, pcm_ScreenText().c_str());
    return 0;
}
