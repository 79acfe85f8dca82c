// A DOS program that relies on its zero-initialised data starting as 0:
// exit status 0 when every byte was 0 at start, else 1.
#include "vuk/vuk.h"

static uint8_t table[3000];
static uint16_t counter;

int main() {
    // Read through a volatile view so the check looks at memory itself.
    const volatile uint8_t* bytes = table;
    for (uint16_t i = 0; i < sizeof table; ++i) {
        if (bytes[i] != 0) {
            return 1;
        }
    }
    if (*static_cast<const volatile uint16_t*>(&counter) != 0) {
        return 1;
    }
    for (uint16_t i = 0; i < sizeof table; ++i) {
        table[i] = static_cast<uint8_t>(i);
        ++counter;
    }
    VUK_PrintInt(static_cast<uint16_t>(counter + table[7]));
    return 0;
}
