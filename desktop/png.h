// PNG files of opaque pictures with at most 256 colours, for the icons:
// 8-bit palette images, each row filtered against the one above, deflated
// with the fixed codes and runs of repeated bytes (icons scaled from small
// pictures are made of such runs).
#ifndef VUK_DESKTOP_PNG_H
#define VUK_DESKTOP_PNG_H

#include <cstdint>

// Writes `width` x `height` pixels (0xAARRGGBB, row after row; alpha is
// ignored) to `path`. False, with errno set or EINVAL for more than 256
// colours, when the file cannot be written.
bool png_Write(const char* path, const uint32_t* pixels, uint32_t width, uint32_t height);

#endif
