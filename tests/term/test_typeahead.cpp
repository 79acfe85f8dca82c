// Keys that a front end hands the host wait as in the PC's keyboard buffer:
// at most 15, a two-byte key counting once; keys past that are dropped.
// Keys scripted into the model by tests have no such limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vuk/dos/host/host.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/pc.h"

namespace {

// A front end of the test's own: it hands the host the keys queued here.
std::vector<PCKEY_Key> queued;

uint32_t queuedKeys(PCKEY_Key* keys, uint32_t room) {
    uint32_t n = 0;
    for (; n < room && n < queued.size(); ++n) {
        keys[n] = queued[n];
    }
    queued.erase(queued.begin(), queued.begin() + n);
    return n;
}
void nothing(void) {}
bool noWait(uint64_t) {
    return false;
}
const HOST_FrontEnd queueFrontEnd = {nothing, queuedKeys, nothing, noWait, nothing};

// Hands the queued keys to the host as a program's wait does: each read of
// the tick word is an idle call, which takes the front end's input.
void typeQueued() {
    host_Use(&queueFrontEnd);
    pc_Peek16(0x0040, 0x006C);
    EXPECT_TRUE(queued.empty());
}

void type(uint8_t character, uint8_t scan) {
    queued.push_back(PCKEY_Key{character, scan});
}

// What DOS's console input hands out, until nothing waits.
std::string readAll() {
    std::string bytes;
    while (pcm_KeysWaiting() != 0) {
        PC_Regs regs{};
        regs.x.ax = 0x0800;
        pcm_Int(0x21, &regs);
        bytes += static_cast<char>(regs.h.al);
    }
    return bytes;
}

} // namespace

TEST(TypeAhead, FifteenKeysWaitAndTheRestAreDropped) {
    const struct {
        const char* name;
        int plain;    // letters typed first, a, b, c, ...
        int extended; // then arrows (0, 4Bh)
        size_t keys;  // keys that wait
        size_t bytes;
    } cases[] = {
        {"fourteen", 14, 0, 14, 14},
        {"fifteen", 15, 0, 15, 15},
        {"a paste of a thousand", 1000, 0, 15, 15},
        {"two-byte keys count once", 0, 20, 15, 30},
        {"both kinds", 10, 10, 15, 20},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.plain; ++i) {
            type(static_cast<uint8_t>('a' + i % 26), 0x1E);
        }
        for (int i = 0; i < c.extended; ++i) {
            type(0, 0x4B);
        }
        typeQueued();
        EXPECT_EQ(pcm_KeysInBuffer(), c.keys) << c.name;
        EXPECT_EQ(pcm_KeysWaiting(), c.bytes) << c.name;
        readAll();
    }
}

TEST(TypeAhead, AReadMakesRoomAndADroppedKeyStillReachesThePort) {
    for (int i = 0; i < 15; ++i) {
        type(static_cast<uint8_t>('a' + i), 0x1E);
    }
    type('z', 0x2C); // dropped
    typeQueued();
    EXPECT_EQ(pcm_In(0x60), 0x2C);
    PC_Regs regs{};
    regs.x.ax = 0x0800;
    pcm_Int(0x21, &regs); // takes "a"
    type('y', 0x15);
    typeQueued();
    EXPECT_EQ(readAll(), "bcdefghijklmnoy");
}

TEST(TypeAhead, KeysScriptedIntoTheModelHaveNoLimit) {
    pcm_Reset();
    const std::string keys(5000, 's');
    pcm_TypeKeys(keys.c_str());
    EXPECT_EQ(pcm_KeysInBuffer(), 5000u);
    EXPECT_EQ(readAll(), keys);
}
