// The primitives home in real mode: each platform operation is a few lines
// of inline assembly. Built with -m16 for an 80386 in real mode, tiny
// model (CS = DS = ES = SS, every pointer an offset in that one segment).
#include "vuk/dos/pc.h"

// INT takes its number as an immediate, so each interrupt the DOS build
// uses has its own instruction. The BIOS may clobber SI, DI and BP during
// video services; BP is saved by hand since it may be the frame pointer.
#define VUK_RM_INT(number)                                                                         \
    __asm__ volatile("push %%bp\n\t"                                                               \
                     "int $" #number "\n\t"                                                        \
                     "pop %%bp"                                                                    \
                     : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx)                                      \
                     :                                                                             \
                     : "si", "di", "cc", "memory")

void pc_Int(uint8_t number, PC_Regs* regs) {
    uint16_t ax = regs->x.ax;
    uint16_t bx = regs->x.bx;
    uint16_t cx = regs->x.cx;
    uint16_t dx = regs->x.dx;
    switch (number) {
    case 0x10:
        VUK_RM_INT(0x10);
        break;
    case 0x21:
        VUK_RM_INT(0x21);
        break;
    default:
        return; // no other service is used
    }
    regs->x.ax = ax;
    regs->x.bx = bx;
    regs->x.cx = cx;
    regs->x.dx = dx;
}

uint8_t pc_In(uint16_t port) {
    uint8_t value;
    __asm__ volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

void pc_Out(uint16_t port, uint8_t value) {
    __asm__ volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

// FS is free (the compiler never uses it), so it takes the segment; the
// word is fetched with one 16-bit load, never split into two bytes.
uint16_t pc_Peek16(uint16_t segment, uint16_t offset) {
    uint16_t value;
    const uint32_t address = offset;
    __asm__ volatile("movw %1, %%fs\n\t"
                     "movw %%fs:(%2), %0"
                     : "=r"(value)
                     : "r"(segment), "r"(address)
                     : "memory");
    return value;
}
