// The DOS exit service.
#include "vuk/dos/dos.h"

#include "vuk/dos/pc.h"

void dos_Exit(uint8_t status) {
    PC_Regs regs;
    regs.x.ax = static_cast<uint16_t>(0x4C00 | status);
    regs.x.bx = 0;
    regs.x.cx = 0;
    regs.x.dx = 0;
    pc_Int(0x21, &regs);
    // DOS does not come back; should the service ever return, stay here.
    for (;;) {
    }
}
