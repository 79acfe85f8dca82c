// The PC model on its own: BIOS video, DOS console, ports, tick and hooks,
// driven through the same entry points the primitives use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vuk/dos/model/pcmodel.h"

namespace {

using Log = std::vector<std::string>;

class PcModel : public ::testing::Test {
  protected:
    void SetUp() override { pcm_Reset(); }
    void TearDown() override { pcm_Reset(); }
};

PC_Regs Regs(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    PC_Regs r;
    r.x.ax = ax;
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = dx;
    return r;
}

PC_Regs Call(uint8_t number, PC_Regs r) {
    pcm_Int(number, &r);
    return r;
}

void Teletype(const char* text, uint8_t colour = 0x0E) {
    for (const char* p = text; *p != 0; ++p) {
        Call(0x10, Regs(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(*p)), colour));
    }
}

void Cursor(uint8_t column, uint8_t row) {
    Call(0x10, Regs(0x0200, 0, 0, static_cast<uint16_t>(row << 8 | column)));
}

} // namespace

TEST_F(PcModel, ModeSetClearsTheScreenAndHomesTheCursor) {
    Cursor(5, 5);
    Teletype("junk");
    Call(0x10, Regs(0x0001));
    EXPECT_EQ(pcm_screen.mode, 0x01);
    std::string blank;
    for (int row = 0; row < 25; ++row) {
        blank += std::string(40, ' ') + "\n";
    }
    EXPECT_EQ(pcm_ScreenText(), blank);
    EXPECT_EQ(pcm_AttrAt(5, 5), 0x07);
    EXPECT_EQ(pcm_screen.cursorx, 0);
    EXPECT_EQ(pcm_screen.cursory, 0);
    Call(0x10, Regs(0x0013));
    EXPECT_EQ(pcm_screen.mode, 0x13);
    EXPECT_EQ(pcm_AttrAt(0, 0), 0x00);
}

TEST_F(PcModel, TeletypeControlsWrapAndScroll) {
    Call(0x10, Regs(0x0001));
    Teletype("ab\x07");
    EXPECT_EQ(pcm_screen.cursorx, 2); // the bell moves nothing
    Teletype("\b\bX");
    EXPECT_EQ(pcm_ScreenRow(0).substr(0, 3), "Xb ");
    Teletype("\r\b"); // backspace at column 0 stays there
    EXPECT_EQ(pcm_screen.cursorx, 0);
    Cursor(5, 1);
    Teletype("\n"); // a line feed keeps the column
    EXPECT_EQ(pcm_screen.cursorx, 5);
    EXPECT_EQ(pcm_screen.cursory, 2);

    Cursor(38, 3);
    Teletype("123");
    EXPECT_EQ(pcm_CharAt(38, 3), '1');
    EXPECT_EQ(pcm_CharAt(39, 3), '2');
    EXPECT_EQ(pcm_CharAt(0, 4), '3');
    EXPECT_EQ(pcm_screen.cursorx, 1);
    EXPECT_EQ(pcm_screen.cursory, 4);

    // On the last row a line feed scrolls: row 0 goes, a blank row comes in.
    Cursor(0, 24);
    Teletype("last");
    Teletype("\n");
    EXPECT_EQ(pcm_screen.cursory, 24);
    EXPECT_EQ(pcm_screen.cursorx, 4);
    EXPECT_EQ(pcm_ScreenRow(23).substr(0, 5), "last ");
    EXPECT_EQ(pcm_ScreenRow(24), std::string(40, ' '));
    EXPECT_EQ(pcm_CharAt(0, 3), '3'); // was row 4
    // Writing the very last cell wraps and scrolls as well.
    Cursor(39, 24);
    Teletype("z");
    EXPECT_EQ(pcm_CharAt(39, 23), 'z');
    EXPECT_EQ(pcm_screen.cursorx, 0);
    EXPECT_EQ(pcm_screen.cursory, 24);
}

TEST_F(PcModel, TeletypeColourAppliesInGraphicsModesOnly) {
    Call(0x10, Regs(0x0001));
    Call(0x10, Regs(0x0941, 0x0004, 1));
    Teletype("b", 0x0E); // text mode: the cell keeps its attribute
    EXPECT_EQ(pcm_CharAt(0, 0), 'b');
    EXPECT_EQ(pcm_AttrAt(0, 0), 0x04);
    Call(0x10, Regs(0x0013));
    Teletype("c", 0x0E);
    EXPECT_EQ(pcm_AttrAt(0, 0), 0x0E);
}

TEST_F(PcModel, CharAndAttributeWritesCopiesAndLeavesTheCursor) {
    Cursor(38, 24);
    Call(0x10, Regs(0x092A, 0x001F, 5)); // only two cells are left
    EXPECT_EQ(pcm_CharAt(38, 24), '*');
    EXPECT_EQ(pcm_CharAt(39, 24), '*');
    EXPECT_EQ(pcm_AttrAt(39, 24), 0x1F);
    EXPECT_EQ(pcm_CharAt(0, 0), ' ');
    EXPECT_EQ(pcm_screen.cursorx, 38);
    EXPECT_EQ(pcm_screen.cursory, 24);
    Call(0x10, Regs(0x0941, 0x0102, 1)); // page 1 is not shown
    EXPECT_EQ(pcm_CharAt(38, 24), '*');
    Cursor(40, 0); // off the grid: writes go nowhere
    Call(0x10, Regs(0x0941, 0x0002, 1));
    EXPECT_EQ(pcm_CharAt(0, 1), ' ');
}

TEST_F(PcModel, ConsoleStatusAndReadOverTheTypeAhead) {
    EXPECT_EQ(Call(0x21, Regs(0x0B00)).h.al, 0x00);
    pcm_TypeKeys("x");
    pcm_TypeExtended(0x3B);
    EXPECT_EQ(pcm_KeysWaiting(), 3u);
    EXPECT_EQ(Call(0x21, Regs(0x0B00)).h.al, 0xFF);
    EXPECT_EQ(Call(0x21, Regs(0x0800)).h.al, 'x');
    EXPECT_EQ(Call(0x21, Regs(0x0800)).h.al, 0);
    EXPECT_EQ(Call(0x21, Regs(0x0800)).h.al, 0x3B);
    EXPECT_EQ(Call(0x21, Regs(0x0800)).h.al, 0); // nothing can arrive: no hook
    EXPECT_EQ(pcm_Log().back(), "int 21 ax=0800 bx=0000 cx=0000 dx=0000 -> ax=0800");
}

TEST_F(PcModel, IdleHookRunsWhenNothingWaitsAndMayTypeKeys) {
    static int calls;
    calls = 0;
    pcm_hooks.idle = [](void*) {
        if (++calls == 2) {
            pcm_TypeKeys("k");
        }
    };
    pcm_hooks.idleUser = nullptr;
    EXPECT_EQ(Call(0x21, Regs(0x0B00)).h.al, 0x00); // idle once, nothing typed
    EXPECT_EQ(Call(0x21, Regs(0x0B00)).h.al, 0xFF); // the key typed is seen at once
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Call(0x21, Regs(0x0B00)).h.al, 0xFF); // a key waits: no idle call
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Call(0x21, Regs(0x0800)).h.al, 'k');
    calls = 0;
    pcm_Peek16(0x0040, 0x006C);
    EXPECT_EQ(calls, 1);
    // A read waits, calling the hook, until a key comes.
    calls = 0;
    pcm_hooks.idle = [](void*) {
        if (++calls == 5) {
            pcm_TypeKeys("w");
        }
    };
    pcm_hooks.idleUser = nullptr;
    EXPECT_EQ(Call(0x21, Regs(0x0800)).h.al, 'w');
    EXPECT_EQ(calls, 5);
}

TEST_F(PcModel, TickCounterStepAndSource) {
    pcm_SetTick(7);
    EXPECT_EQ(pcm_Peek16(0x0040, 0x006C), 7);
    EXPECT_EQ(pcm_Peek16(0x0000, 0x046C), 8); // the same linear address
    pcm_SetTickStep(0);
    EXPECT_EQ(pcm_Peek16(0x0040, 0x006C), 9);
    EXPECT_EQ(pcm_Peek16(0x0040, 0x006C), 9);
    static uint16_t hostTick = 4321;
    pcm_hooks.tickSource = [](void* user) { return *static_cast<uint16_t*>(user); };
    pcm_hooks.tickUser = &hostTick;
    EXPECT_EQ(pcm_Peek16(0x0040, 0x006C), 4321);
    hostTick = 65535;
    EXPECT_EQ(pcm_Peek16(0x0040, 0x006C), 65535);
    EXPECT_EQ(pcm_Tick(), 9);                 // the model's own counter rests meanwhile
    EXPECT_EQ(pcm_Peek16(0x0040, 0x0070), 0); // other memory reads as 0
    EXPECT_EQ(pcm_Log(),
              (Log{"peek 0040:006c -> 0007", "peek 0000:046c -> 0008", "peek 0040:006c -> 0009",
                   "peek 0040:006c -> 0009", "peek 0040:006c -> 10e1", "peek 0040:006c -> ffff",
                   "peek 0040:0070 -> 0000"}));
}

TEST_F(PcModel, TimerChannelTwoLatchesLowThenHighByte) {
    static int changes;
    changes = 0;
    pcm_hooks.speaker = [](void*) { ++changes; };
    pcm_hooks.speakerUser = nullptr;
    pcm_Out(0x43, 0xB6);
    pcm_Out(0x42, 0x3C);
    EXPECT_EQ(pcm_SpeakerDivisor(), 0); // not yet: only the low byte came
    EXPECT_EQ(changes, 0);
    pcm_Out(0x42, 0x0A);
    EXPECT_EQ(pcm_SpeakerDivisor(), 2620);
    EXPECT_EQ(changes, 1);
    // A control word in between restarts the byte order.
    pcm_Out(0x42, 0x11);
    pcm_Out(0x43, 0xB6);
    pcm_Out(0x42, 0x33);
    pcm_Out(0x42, 0x05);
    EXPECT_EQ(pcm_SpeakerDivisor(), 1331);
    EXPECT_EQ(pcm_speaker.control, 0xB6);
    pcm_Out(0x61, 0x31);
    EXPECT_EQ(pcm_SpeakerGate(), 1);
    EXPECT_FALSE(pcm_SpeakerSounding());
    pcm_Out(0x61, 0x33);
    EXPECT_TRUE(pcm_SpeakerSounding());
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(pcm_In(0x61), 0x33);
}

TEST_F(PcModel, PortsReadBackWhatWasSet) {
    pcm_SetPort60(0x9E);
    EXPECT_EQ(pcm_In(0x60), 0x9E);
    EXPECT_EQ(pcm_In(0x60), 0x9E); // reading does not consume it
    EXPECT_EQ(pcm_In(0x64), 0xFF); // nothing else answers
    pcm_Out(0x80, 0x12);
    EXPECT_EQ(pcm_Log(), (Log{"in 60 -> 9e", "in 60 -> 9e", "in 64 -> ff", "out 80 12"}));
}

TEST_F(PcModel, ExitCallsTheHookWithTheStatus) {
    static int status;
    status = -1;
    pcm_hooks.exit = [](uint8_t s, void*) { status = s; };
    pcm_hooks.exitUser = nullptr;
    Call(0x21, Regs(0x4C05));
    EXPECT_EQ(status, 5);
    EXPECT_TRUE(pcm_Exited());
    EXPECT_EQ(pcm_ExitStatus(), 5);
}

TEST_F(PcModel, ExitWithoutAHookEndsTheProcess) {
    EXPECT_EXIT(Call(0x21, Regs(0x4C03)), ::testing::ExitedWithCode(3), "");
}

TEST_F(PcModel, ResetRestoresThePowerOnState) {
    pcm_hooks.idle = [](void*) { FAIL() << "hook kept over a reset"; };
    pcm_hooks.idleUser = nullptr;
    pcm_TypeKeys("abc");
    pcm_SetTick(99);
    Call(0x10, Regs(0x0013));
    pcm_Out(0x61, 3);
    pcm_Reset();
    EXPECT_EQ(pcm_KeysWaiting(), 0u);
    EXPECT_EQ(pcm_Tick(), 0);
    EXPECT_EQ(pcm_screen.mode, 0x03);
    EXPECT_EQ(pcm_speaker.port61, 0);
    EXPECT_TRUE(pcm_Log().empty());
    EXPECT_EQ(Call(0x21, Regs(0x0B00)).h.al, 0); // no idle hook any more
}

TEST_F(PcModel, LoggingCanBeTurnedOff) {
    pcm_SetLogging(false);
    Teletype("quiet");
    pcm_In(0x61);
    EXPECT_TRUE(pcm_Log().empty());
    EXPECT_EQ(pcm_ScreenRow(0).substr(0, 5), "quiet");
    const uint32_t before = pcm_screen.changes;
    Teletype("!");
    EXPECT_GT(pcm_screen.changes, before);
    pcm_SetLogging(true);
    pcm_In(0x61);
    EXPECT_EQ(pcm_LogText(), "in 61 -> 00\n");
}

// Whatever a program puts in the registers, the model writes only inside
// its 40 x 25 grid: cursors off the grid, any count, page, mode, colour.
TEST_F(PcModel, EveryRegisterValueStaysOnTheGrid) {
    const PC_Regs offGrid = Regs(0x0200, 0, 0, 0xFFFF); // column 255, row 255
    const struct {
        const char* what;
        std::vector<PC_Regs> calls;
        int written; // cells that no longer hold a space
        uint8_t cursorx, cursory;
    } cases[] = {
        {"65535 copies at an off-grid cursor",
         {offGrid, Regs(0x0958, 0x00FF, 0xFFFF)},
         0,
         255,
         255},
        {"65535 copies from the top left stop at the end",
         {Regs(0x0958, 0x00FF, 0xFFFF)},
         1000,
         0,
         0},
        {"teletype at an off-grid cursor", {offGrid, Regs(0x0E58, 0x000E)}, 0, 255, 255},
        {"backspace, line feed and return off the grid",
         {offGrid, Regs(0x0E08), Regs(0x0E0A), Regs(0x0E0D)},
         0,
         0,
         255},
        {"a page other than 0",
         {Regs(0x0200, 0x0100, 0, 0x0505), Regs(0x0958, 0x01FF, 10)},
         0,
         0,
         0},
        {"mode FFh", {Regs(0x00FF)}, 0, 0, 0},
        {"a service that is not modelled", {Regs(0xFF58, 0xFFFF, 0xFFFF, 0xFFFF)}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        pcm_Reset();
        for (const PC_Regs& regs : c.calls) {
            Call(0x10, regs);
        }
        int written = 0;
        for (uint8_t row = 0; row < 25; ++row) {
            for (uint8_t column = 0; column < 40; ++column) {
                written += pcm_CharAt(column, row) != ' ' ? 1 : 0;
            }
        }
        EXPECT_EQ(written, c.written) << c.what;
        EXPECT_EQ(pcm_screen.cursorx, c.cursorx) << c.what;
        EXPECT_EQ(pcm_screen.cursory, c.cursory) << c.what;
    }
    Call(0x10, Regs(0x00FF));
    EXPECT_EQ(pcm_screen.mode, 0xFF);
    Call(0x10, Regs(0x0B00, 0x00FF));
    EXPECT_EQ(pcm_screen.background, 0x0F);
    // Reads past the grid give a blank.
    EXPECT_EQ(pcm_CharAt(255, 255), 0);
    EXPECT_EQ(pcm_AttrAt(40, 0), 0);
    EXPECT_EQ(pcm_ScreenRow(25), "");
    const PCM_Cell past = pcm_ShownCell(65535);
    EXPECT_EQ(past.character, ' ');
    EXPECT_EQ(past.foreground, 0);
    EXPECT_EQ(past.background, 0);
}
