// Runs a real-mode .COM program on a CPU emulator with the PC model behind
// it: software interrupts go to the model's BIOS and DOS services, IN and
// OUT to its ports, and reads of the BIOS tick word at 0040:006Ch are
// answered from the model's tick. The model's hooks (idle, tick source)
// work as they do natively, so a test can type keys while the program
// runs, and stop it from the idle hook with emu_Stop().
#ifndef VUK_TESTS_EMU_EMU_H
#define VUK_TESTS_EMU_EMU_H

#include <cstddef>
#include <cstdint>
#include <string>

enum EMU_Reason {
    EMU_EXITED,      // INT 21h AH=4Ch (or INT 20h, status 0)
    EMU_STOPPED,     // emu_Stop() was called during the run
    EMU_BUDGET,      // the instruction or time budget ran out
    EMU_FAULT,       // the CPU could not go on, or an unmodelled interrupt
    EMU_LOAD_FAILED, // the file could not be read or does not fit
};

struct EMU_Result {
    EMU_Reason reason;
    uint8_t status; // exit status when reason is EMU_EXITED
    std::string detail;
};

// The segment the program is loaded into (its PSP); the .COM's first byte
// sits at offset 100h, and CS = DS = ES = SS = this segment, SP = FFFEh.
enum { EMU_SEGMENT = 0x1000 };
// Every byte of memory outside the loaded program starts as this value, so
// that code relying on memory it did not clear is caught.
enum { EMU_FILL = 0xA5 };

// Loads the .COM at `path` and runs it for at most `instructions`
// instructions (0: no limit) and `timeoutMs` milliseconds (0: no limit).
// The model is not reset first; set it up (keys, port 60h, tick) before.
// During the run the model's exit hook is the emulator's own; after it the
// default exit hook is back.
EMU_Result emu_RunCom(const char* path, uint64_t instructions, uint32_t timeoutMs);
// The same for a program image in memory.
EMU_Result emu_RunImage(const uint8_t* image, size_t size, uint64_t instructions,
                        uint32_t timeoutMs);

// Ends the current run as soon as the running instruction is done.
void emu_Stop(void);

// Memory of the last run, by linear address (the machine is kept until the
// next run); false when out of range or no run has happened.
bool emu_ReadMemory(uint32_t address, void* out, size_t size);

const char* emu_ReasonName(EMU_Reason reason);

#endif
