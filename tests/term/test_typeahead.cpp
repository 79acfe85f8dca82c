// Keys typed by a front end (host_TypeKey) wait as in the PC's keyboard
// buffer: at most 15, a two-byte key counting once; keys past that are
// dropped. Keys scripted into the model by tests have no such limit.
#include <gtest/gtest.h>

#include <string>

#include "vuk/dos/host/host.h"
#include "vuk/dos/model/pcmodel.h"

namespace {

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
        pcm_Reset();
        for (int i = 0; i < c.plain; ++i) {
            host_TypeKey(static_cast<uint8_t>('a' + i % 26), 0x1E);
        }
        for (int i = 0; i < c.extended; ++i) {
            host_TypeKey(0, 0x4B);
        }
        EXPECT_EQ(pcm_KeysInBuffer(), c.keys) << c.name;
        EXPECT_EQ(pcm_KeysWaiting(), c.bytes) << c.name;
    }
}

TEST(TypeAhead, AReadMakesRoomAndADroppedKeyStillReachesThePort) {
    pcm_Reset();
    for (int i = 0; i < 15; ++i) {
        host_TypeKey(static_cast<uint8_t>('a' + i), 0x1E);
    }
    host_TypeKey('z', 0x2C); // dropped
    EXPECT_EQ(pcm_In(0x60), 0x2C);
    PC_Regs regs{};
    regs.x.ax = 0x0800;
    pcm_Int(0x21, &regs); // takes "a"
    host_TypeKey('y', 0x15);
    EXPECT_EQ(readAll(), "bcdefghijklmnoy");
}

TEST(TypeAhead, KeysScriptedIntoTheModelHaveNoLimit) {
    pcm_Reset();
    const std::string keys(5000, 's');
    pcm_TypeKeys(keys.c_str());
    EXPECT_EQ(pcm_KeysInBuffer(), 5000u);
    EXPECT_EQ(readAll(), keys);
}
