// libtcod drawing the grid that VUK holds, for the refresh benchmark: a
// 128 x 64 console with VUK's glyphs at VUK's drawn size (the same pixels,
// from VUK's own masks) as its tileset, presented unscaled in the top-left
// corner of a window as large as VUK's, over VUK's clear colour. Built only
// where libtcod is installed (bench/refresh/run.sh installs it).
#ifndef VUK_BENCH_REFRESH_TCOD_PEER_H
#define VUK_BENCH_REFRESH_TCOD_PEER_H

struct tcod_Peer;

// A window drawn by one of libtcod's renderers (its TCOD_renderer_t), or
// null when that renderer cannot start here. Call after VUK's first refresh,
// which sets the drawn glyph size.
tcod_Peer* tcod_Open(int renderer, int windowW, int windowH);
// Copies VUK's cells into the console and presents it.
void tcod_Frame(tcod_Peer* peer);
void tcod_Close(tcod_Peer* peer);

// libtcod's renderers that are tried, and their names.
extern const int tcod_renderers[];
extern const char* const tcod_rendererNames[];
extern const int tcod_rendererCount;

#endif
