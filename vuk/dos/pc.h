// The platform primitives of the DOS build: everything it needs of DOS and
// the PC goes through these four operations. Each home of the primitives is
// one source file chosen by the build (real-mode inline assembly for the
// .COM; the PC model for tests and the Linux host build), so the DOS logic
// above them is the same code everywhere.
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
