// The DOS page's own side (pcpage.js, an emscripten JS library, beside the
// page's side that both web builds share, vuk/web/page.h): the page's key
// presses, the waits that give the browser its turn until a key comes, and
// the speaker through Web Audio.
#ifndef VUK_DOS_WEB_PCPAGE_H
#define VUK_DOS_WEB_PCPAGE_H

#include <cstdint>

extern "C" {
// Starts taking the page's key presses.
void VUK__PcPageListen(void);
// The oldest key press waiting: its KeyboardEvent.key into `key` and .code
// into `code` (each at most `size` bytes with the terminating zero);
// returns its modifiers (webkeys.h), or -1 when none waits.
int VUK__PcPageNextKey(char* key, char* code, int32_t size);
// Gives the browser its turn for `milliseconds`, or until a key comes
// (an asynchronous import); 1 when a key came.
int VUK__PcPageWait(int32_t milliseconds);
// The speaker: on (`sounding`) with channel 2's divisor (0 stands for
// 65536), or off.
void VUK__PcPageSpeaker(int32_t divisor, int32_t sounding);
}

#endif
