// The locale's character set (see termlocale.h).
#include "vuk/dos/term/termlocale.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

// "UTF-8" or "utf8" in the name, in any case.
static bool namesUtf8(const char* name) {
    for (const char* p = name; *p != 0; ++p) {
        // A failed test stops the chain, so the zero that ends the name is never passed.
        if (std::tolower(static_cast<unsigned char>(p[0])) == 'u' &&
            std::tolower(static_cast<unsigned char>(p[1])) == 't' &&
            std::tolower(static_cast<unsigned char>(p[2])) == 'f') {
            const char* rest = p[3] == '-' ? p + 4 : p + 3;
            // The digit test refuses a longer number: "utf-8" passes, "utf-80" does not.
            if (rest[0] == '8' && !std::isdigit(static_cast<unsigned char>(rest[1]))) {
                return true;
            }
        }
    }
    return false;
}

// In order of precedence: the first one with a value decides, even if it names no UTF-8.
static const char* const variables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

static const char* askedFor(void) {
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, so LC_ALL="" leaves the choice to LC_CTYPE.
        if (value != nullptr && value[0] != 0) {
            return value;
        }
    }
    return nullptr;
}

bool termlocale_IsUtf8(void) {
    bool yes;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        yes = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    } else {
        const char* name = askedFor();
        yes = name != nullptr && namesUtf8(name);
    }
    // Only after nl_langinfo, which answers for the locale in force.
    std::setlocale(LC_CTYPE, "C");
    return yes;
}
