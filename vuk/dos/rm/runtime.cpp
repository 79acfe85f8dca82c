// The few library routines the compiler may emit calls to in a
// freestanding build (block copies, fills and compares); there is no libc.
#include <cstddef>

extern "C" {

// Plain byte loops stand in for the library's block routines, so they need no alignment, and a
// size of 0 touches no memory.
void* memset(void* destination, int value, size_t size) {
    unsigned char* d = static_cast<unsigned char*>(destination);
    for (size_t i = 0; i < size; ++i) {
        d[i] = static_cast<unsigned char>(value);
    }
    return destination;
}

void* memcpy(void* destination, const void* source, size_t size) {
    unsigned char* d = static_cast<unsigned char*>(destination);
    const unsigned char* s = static_cast<const unsigned char*>(source);
    for (size_t i = 0; i < size; ++i) {
        d[i] = s[i];
    }
    return destination;
}

void* memmove(void* destination, const void* source, size_t size) {
    unsigned char* d = static_cast<unsigned char*>(destination);
    const unsigned char* s = static_cast<const unsigned char*>(source);
    if (d < s) {
        for (size_t i = 0; i < size; ++i) {
            d[i] = s[i];
        }
    } else {
        // When the destination lies above the source, copying runs from the last byte down, so
        // overlapping bytes are read before they are overwritten. With d = s + 1 and size 3, s[2],
        // s[1], s[0] move in that order; going upward would repeat s[0] throughout.
        for (size_t i = size; i > 0; --i) {
            d[i - 1] = s[i - 1];
        }
    }
    return destination;
}

int memcmp(const void* a, const void* b, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(a);
    const unsigned char* q = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < size; ++i) {
        if (p[i] != q[i]) {
            // The first difference decides, compared as unsigned bytes, so 80h ranks above 7Fh.
            return p[i] < q[i] ? -1 : 1;
        }
    }
    return 0;
}
}
