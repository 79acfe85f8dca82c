// UTF-8 or not, from the locale: the installed locale's character set, or
// the name of one that is not installed (xx_YY is on no machine).
#include <gtest/gtest.h>

#include <cstdlib>

#include "vuk/dos/term/termlocale.h"

namespace {

TEST(TermLocale, TheLocaleOrItsNameSaysUtf8) {
    const struct {
        const char* all;
        const char* ctype;
        const char* lang;
        bool utf8;
    } cases[] = {
        {"C", nullptr, "en_US.UTF-8", false},    // LC_ALL=C over a UTF-8 LANG
        {"C.UTF-8", nullptr, nullptr, true},     // installed
        {nullptr, nullptr, "xx_YY.UTF-8", true}, // not installed, named UTF-8
        {nullptr, nullptr, "xx_YY.utf8", true},  //   in either spelling
        {nullptr, "xx_YY.UTF-8", "C", true},     // LC_CTYPE before LANG
        {"", "", "xx_YY.UTF-8", true},           // empty ones are not set
        {nullptr, nullptr, "xx_YY.ISO-8859-1", false},
        {nullptr, nullptr, "xx_YY.UTF-16", false},
        {nullptr, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
        const char* values[] = {c.all, c.ctype, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i] != nullptr) {
                setenv(names[i], values[i], 1);
            } else {
                unsetenv(names[i]);
            }
        }
        EXPECT_EQ(termlocale_IsUtf8(), c.utf8) << "LC_ALL=" << (c.all ? c.all : "(unset)")
                                               << " LC_CTYPE=" << (c.ctype ? c.ctype : "(unset)")
                                               << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

} // namespace
