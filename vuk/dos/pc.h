// The platform primitives of the DOS build: everything it needs of DOS and
// the PC goes through these four operations. Each home of the primitives is
// one source file chosen by the build, so the DOS logic above them is the
// same code everywhere:
//   rm/pc_rm.cpp        real-mode inline assembly, for the .COM programs
//   model/pc_model.cpp  straight to the PC model, for tests
//   host/host.cpp       the PC model shown by a front end (a Linux terminal
//                       or window, a web page)
// and the CPU emulator of the tests (tests/emu/emu.cpp) answers the real
// instructions of a .COM from the same model.
//
// Porting:
// - A new primitive is declared here and touches every home: its
//   instructions in rm/pc_rm.cpp, its model call in model/pcmodel.h (and
//   the model's dispatcher in model/pcmodel.cpp, which logs it), the
//   forwarders in model/pc_model.cpp and host/host.cpp, and the hook in
//   tests/emu/emu.cpp that hands the instruction to the model.
// - A new home is one source file that defines these four functions, and
//   one library in CMake that links it with vuk_dos_logic. A new front end
//   of the model needs no new home: it fills a HOST_FrontEnd
//   (host/host.h) with its own console code.
#ifndef VUK_DOS_PC_H
#define VUK_DOS_PC_H

#include <cstdint>

// The general registers of a software interrupt, in 16- and 8-bit views.
union PC_Regs {
    struct {
        uint16_t ax, bx, cx, dx;
    } x;
    struct {
        uint8_t al, ah, bl, bh, cl, ch, dl, dh;
    } h;
};

// Software interrupt `number` with the registers in `regs`; the registers
// as the service left them are written back into `regs`.
void pc_Int(uint8_t number, PC_Regs* regs);
uint8_t pc_In(uint16_t port);
void pc_Out(uint16_t port, uint8_t value);
// One 16-bit read of memory at segment:offset.
uint16_t pc_Peek16(uint16_t segment, uint16_t offset);

#endif
