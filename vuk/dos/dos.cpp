// The DOS services of the DOS build, and the one gate through which every
// software interrupt of the build is made.
#include "vuk/dos/dos.h"

#include "vuk/dos/dos_int.h"
#include "vuk/dos/pc.h"

// The registers a service does not read are 0 and carry no meaning.
uint16_t dos_Int(uint8_t number, uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    PC_Regs regs;
    regs.x.ax = ax;
    regs.x.bx = bx;
    regs.x.cx = cx;
    regs.x.dx = dx;
    pc_Int(number, &regs);
    return regs.x.ax;
}

uint8_t dos_KeyWaiting(void) {
    return static_cast<uint8_t>(dos_Int(0x21, 0x0B00, 0, 0, 0));
}

uint8_t dos_ReadKey(void) {
    return static_cast<uint8_t>(dos_Int(0x21, 0x0800, 0, 0, 0));
}

void dos_Exit(uint8_t status) {
    dos_Int(0x21, static_cast<uint16_t>(0x4C00 | status), 0, 0, 0);
    // DOS does not come back; should the service ever return, stay here.
    for (;;) {
    }
}
