// The primitives home over the PC model: each platform operation of the
// DOS build goes straight to the model.
#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/pc.h"

void pc_Int(uint8_t number, PC_Regs* regs) {
    pcm_Int(number, regs);
}
uint8_t pc_In(uint16_t port) {
    return pcm_In(port);
}
void pc_Out(uint16_t port, uint8_t value) {
    pcm_Out(port, value);
}
uint16_t pc_Peek16(uint16_t segment, uint16_t offset) {
    return pcm_Peek16(segment, offset);
}
