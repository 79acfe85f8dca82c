// The CPU emulator runner: unicorn in 16-bit mode with the PC model as the
// BIOS, DOS and I/O behind it.
#include "emu.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <unicorn/unicorn.h>

#include "vuk/dos/model/pcmodel.h"

namespace {

// Runs a program image on a Unicorn engine, with hooks that pass interrupts, port accesses and
// tick reads to the PC model. emu_RunCom reads a file and hands it to emu_RunImage, which has
// setUp build memory, registers and hooks, starts the engine and turns the way it ended into an
// EMU_Result. The callbacks cannot return an outcome, so they leave it in the shared `run` and
// stop the engine. There is one run at a time, and its engine stays open until the next setUp so
// that emu_ReadMemory can look at it.
const uint32_t MEMORY_SIZE = 0x110000; // 1 MiB and the area above it
// 0040:006C as a linear address: 0x40 * 16 + 0x6C = 0x46C.
const uint32_t TICK_ADDRESS = 0x46C;
const uint32_t LOAD_OFFSET = 0x100;
const uint32_t SEGMENT_SIZE = 0x10000;

// The outcome fields start clear for each run; if they are still clear at the end, the engine
// stopped by itself, on an error or a used-up budget.
struct Run {
    uc_engine* uc = nullptr;
    bool exited = false;
    uint8_t status = 0;
    bool stopped = false;
    std::string fault;
};

} // namespace

static Run run;

static uint16_t readReg(int reg) {
    uint16_t value = 0;
    uc_reg_read(run.uc, reg, &value);
    return value;
}

// For 16-bit registers only: Unicorn reads as many bytes as the register is wide, so setUp writes
// ESP through a uint32_t instead.
static void writeReg(int reg, uint16_t value) {
    uc_reg_write(run.uc, reg, &value);
}

static std::string where(void) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%04x", readReg(UC_X86_REG_CS), readReg(UC_X86_REG_IP));
    return text;
}

// The model calls this from inside pcm_Int, so onInterrupt still writes the registers back after
// the stop has been requested.
static void onExit(uint8_t status, void*) {
    run.exited = true;
    run.status = status;
    uc_emu_stop(run.uc);
}

static void onInterrupt(uc_engine*, uint32_t number, void*) {
    if (number == 0x20) {
        run.exited = true;
        run.status = 0;
        uc_emu_stop(run.uc);
        return;
    }
    // INT 20h was handled above without the model; of the rest, only the video and DOS interrupts
    // are passed on. Any other number ends the run as a fault, for example "interrupt 13 at" and
    // the CS:IP.
    if (number != 0x10 && number != 0x21) {
        char text[64];
        std::snprintf(text, sizeof text, "interrupt %02x at ", number);
        run.fault = text + where();
        uc_emu_stop(run.uc);
        return;
    }
    PC_Regs regs;
    regs.x.ax = readReg(UC_X86_REG_AX);
    regs.x.bx = readReg(UC_X86_REG_BX);
    regs.x.cx = readReg(UC_X86_REG_CX);
    regs.x.dx = readReg(UC_X86_REG_DX);
    pcm_Int(static_cast<uint8_t>(number), &regs);
    writeReg(UC_X86_REG_AX, regs.x.ax);
    writeReg(UC_X86_REG_BX, regs.x.bx);
    writeReg(UC_X86_REG_CX, regs.x.cx);
    writeReg(UC_X86_REG_DX, regs.x.dx);
}

static uint32_t onIn(uc_engine*, uint32_t port, int, void*) {
    return pcm_In(static_cast<uint16_t>(port));
}

static void onOut(uc_engine*, uint32_t port, int, uint32_t value, void*) {
    pcm_Out(static_cast<uint16_t>(port), static_cast<uint8_t>(value));
}

// Runs before the read itself: the tick word is put in memory just in time.
static void onTickRead(uc_engine* uc, uc_mem_type, uint64_t address, int size, int64_t, void*) {
    // Only a read that covers the low byte takes a new tick. A program that reads 0x46C and then
    // 0x46D as single bytes gets both halves of one tick.
    if (address > TICK_ADDRESS || address + static_cast<uint64_t>(size) <= TICK_ADDRESS) {
        return;
    }
    const uint16_t tick = pcm_Peek16(0x0040, 0x006C);
    const uint8_t bytes[2] = {static_cast<uint8_t>(tick & 0xFF), static_cast<uint8_t>(tick >> 8)};
    uc_mem_write(uc, TICK_ADDRESS, bytes, 2);
}

static void release(void) {
    if (run.uc != nullptr) {
        uc_close(run.uc);
        run.uc = nullptr;
    }
}

static bool setUp(const uint8_t* image, size_t size, std::string* error) {
    // The engine must be closed before `run` is replaced, or its only pointer would be lost.
    release();
    run = Run{};
    // The largest image is 0x10000 - 0x100 - 2 = 0xFEFE bytes; it ends at offset 0xFFFD, just
    // below the zero word on the stack.
    if (size > SEGMENT_SIZE - LOAD_OFFSET - 2) {
        *error = "program does not fit in one segment";
        return false;
    }
    if (uc_open(UC_ARCH_X86, UC_MODE_16, &run.uc) != UC_ERR_OK) {
        *error = "cannot open the emulator";
        return false;
    }
    if (uc_mem_map(run.uc, 0, MEMORY_SIZE, UC_PROT_ALL) != UC_ERR_OK) {
        *error = "cannot map the emulator's memory";
        release();
        return false;
    }
    std::vector<uint8_t> memory(MEMORY_SIZE, EMU_FILL);
    const uint32_t base = EMU_SEGMENT * 16u;
    // The program segment prefix: INT 20h at offset 0 (where a RET from the
    // program lands) and an empty command tail.
    memory[base + 0x00] = 0xCD;
    memory[base + 0x01] = 0x20;
    memory[base + 0x80] = 0x00;
    memory[base + 0x81] = 0x0D;
    std::copy(image, image + size, memory.begin() + base + LOAD_OFFSET);
    // DOS pushes a zero word, the return address to offset 0.
    memory[base + 0xFFFE] = 0;
    memory[base + 0xFFFF] = 0;
    uc_mem_write(run.uc, 0, memory.data(), memory.size());

    for (int reg : {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS}) {
        writeReg(reg, EMU_SEGMENT);
    }
    writeReg(UC_X86_REG_FS, 0);
    writeReg(UC_X86_REG_GS, 0);
    const uint32_t sp = 0xFFFE;
    uc_reg_write(run.uc, UC_X86_REG_ESP, &sp);
    writeReg(UC_X86_REG_IP, LOAD_OFFSET);

    uc_hook hook;
    // A range whose begin (1) is above its end (0) means every address to Unicorn. The one handle
    // is overwritten because no hook is removed singly; they go with the engine. The casts hide
    // the callback types, so each signature must match its hook kind exactly.
    uc_hook_add(run.uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(onInterrupt), nullptr, 1, 0);
    uc_hook_add(run.uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(onIn), nullptr, 1, 0,
                UC_X86_INS_IN);
    uc_hook_add(run.uc, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(onOut), nullptr, 1, 0,
                UC_X86_INS_OUT);
    uc_hook_add(run.uc, &hook, UC_HOOK_MEM_READ, reinterpret_cast<void*>(onTickRead), nullptr,
                TICK_ADDRESS, TICK_ADDRESS + 1);
    return true;
}

EMU_Result emu_RunImage(const uint8_t* image, size_t size, uint64_t instructions,
                        uint32_t timeoutMs) {
    std::string error;
    if (!setUp(image, size, &error)) {
        return EMU_Result{EMU_LOAD_FAILED, 0, error};
    }
    pcm_hooks.exit = onExit;
    pcm_hooks.exitUser = nullptr;
    const uint64_t start = EMU_SEGMENT * 16u + LOAD_OFFSET;
    // Both addresses are linear: the start is 0x1000 * 16 + 0x100 = 0x10100, and the end lies past
    // the mapped memory so that reaching it never ends a run. Unicorn counts the timeout in
    // microseconds, hence the factor 1000.
    const uc_err err = uc_emu_start(run.uc, start, MEMORY_SIZE + 0x1000,
                                    static_cast<uint64_t>(timeoutMs) * 1000u, instructions);
    pcm_hooks.exit = nullptr;
    pcm_hooks.exitUser = nullptr;
    // The order decides which cause wins: an exit or a recorded fault comes before the engine's
    // own error, and that before emu_Stop. A stop request and a used-up budget both return
    // UC_ERR_OK, so only the flag tells them apart.
    if (run.exited) {
        return EMU_Result{EMU_EXITED, run.status, ""};
    }
    if (!run.fault.empty()) {
        return EMU_Result{EMU_FAULT, 0, run.fault};
    }
    if (err != UC_ERR_OK) {
        return EMU_Result{EMU_FAULT, 0, std::string(uc_strerror(err)) + " at " + where()};
    }
    if (run.stopped) {
        return EMU_Result{EMU_STOPPED, 0, "stopped at " + where()};
    }
    return EMU_Result{EMU_BUDGET, 0, "budget used up at " + where()};
}

EMU_Result emu_RunCom(const char* path, uint64_t instructions, uint32_t timeoutMs) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return EMU_Result{EMU_LOAD_FAILED, 0, std::string("cannot read ") + path};
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> image((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    return emu_RunImage(image.data(), image.size(), instructions, timeoutMs);
}

void emu_Stop(void) {
    if (run.uc != nullptr) {
        run.stopped = true;
        uc_emu_stop(run.uc);
    }
}

bool emu_ReadMemory(uint32_t address, void* out, size_t size) {
    // Checking the address first keeps the subtraction from wrapping. At 0x10FFFF one byte is
    // left, so a size of 2 is refused.
    if (run.uc == nullptr || address > MEMORY_SIZE || size > MEMORY_SIZE - address) {
        return false;
    }
    return uc_mem_read(run.uc, address, out, size) == UC_ERR_OK;
}

const char* emu_ReasonName(EMU_Reason reason) {
    switch (reason) {
    case EMU_EXITED:
        return "exited";
    case EMU_STOPPED:
        return "stopped";
    case EMU_BUDGET:
        return "budget used up";
    case EMU_FAULT:
        return "fault";
    case EMU_LOAD_FAILED:
        return "load failed";
    }
    return "?";
}
