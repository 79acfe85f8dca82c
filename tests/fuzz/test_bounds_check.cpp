// The fuzz tests rely on UndefinedBehaviorSanitizer's bounds check to catch
// an index past an array of known size (VUK__Vdu, a colour table) even
// where AddressSanitizer would see memory that is valid but not the
// array's. In the sanitizer build it must be on.
#include <gtest/gtest.h>

#include <cstdint>

#if defined(VUK_SANITIZED)

namespace {

uint8_t table[16];
volatile int past = 16; // volatile: no compile-time warning, a real access

uint8_t readPastTheTable() {
    return table[past];
}

} // namespace

TEST(BoundsCheck, SanitizerBuildCatchesAnIndexPastAnArrayOfKnownSize) {
    EXPECT_DEATH(readPastTheTable(), "index 16 out of bounds for type");
}

#else

TEST(BoundsCheck, SanitizerBuildCatchesAnIndexPastAnArrayOfKnownSize) {
    GTEST_SKIP() << "built without the sanitizers";
}

#endif
