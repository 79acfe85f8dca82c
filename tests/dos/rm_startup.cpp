// A DOS program that relies on the start-up: its zero-initialised data
// starts as 0, and static objects are constructed after that clear and
// before main. Exit status 0 when all holds, 1 when some data was not 0,
// 2 when the constructor did not run or ran on uncleared data.
#include "vuk/vuk.h"

static uint8_t table[3000];
static uint16_t counter;
// Dynamic initialisation: the first number of a generator whose seed the
// start-up has just cleared.
static const uint16_t firstRandom = VUK_Rand();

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
    if (firstRandom != 1227) {
        return 2;
    }
    for (uint16_t i = 0; i < sizeof table; ++i) {
        table[i] = static_cast<uint8_t>(i);
        ++counter;
    }
    VUK_PrintInt(static_cast<uint16_t>(counter + table[7]));
    return 0;
}
