// DOS services of the DOS build beyond the VUK operations.
#ifndef VUK_DOS_DOS_H
#define VUK_DOS_DOS_H

#include <cstdint>

// Ends the program with an exit status (INT 21h, AH = 4Ch); does not return.
[[noreturn]] void dos_Exit(uint8_t status);

#endif
