/*
 * Opens a libtcod window per renderer and draws VUK's live cell buffers in it. tcod_Open turns
 * VUK's current glyph masks into a tileset, then makes the context and the console; tcod_Frame
 * refills that console and presents it; tcod_Close frees whatever a peer holds. The tileset is
 * made once, so a later change of VUK's glyph size does not reach an open peer.
 */
#include "bench/refresh/tcod_peer.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <libtcod.h>

#include "vuk/sdl/glyphs_int.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

// Paired by index with the names below. The benchmark's tcodFrames array has two entries, so a
// third renderer here needs a third one there.
const int tcod_renderers[] = {TCOD_RENDERER_SDL2, TCOD_RENDERER_OPENGL2};
const char* const tcod_rendererNames[] = {"SDL2", "OpenGL 2"};
const int tcod_rendererCount = 2;

struct tcod_Peer {
    TCOD_Tileset* tileset;
    TCOD_Context* context;
    TCOD_Console* console;
    TCOD_ViewportOptions viewport;
    // The OpenGL renderer's context, made current before each of its frames:
    // the other windows' GL renderers make their own contexts current.
    SDL_Window* window;
    SDL_GLContext gl;
};

// VUK's glyphs as drawn at its current size, white on transparent, one tile
// per character code that VUK's font draws.
static TCOD_Tileset* vukTileset(void) {
    const SDLTXT_FontSpec& font = VUK__sdltxt_font;
    VUK__Glyphs glyphs = {};
    if (!VUK__GlyphsMake(&glyphs, &font, font.outWidth, font.outHeight, 1)) {
        return nullptr;
    }
    TCOD_Tileset* tileset = TCOD_tileset_new(glyphs.w, glyphs.h);
    std::vector<TCOD_ColorRGBA> tile(static_cast<size_t>(glyphs.w) * glyphs.h);
    for (int code = 0; code < 256 && tileset != nullptr; ++code) {
        // maskOf gives the offset of a code's first pixel within the shared masks array.
        const uint32_t* mask = glyphs.masks + glyphs.maskOf[code];
        for (size_t i = 0; i < tile.size(); ++i) {
            // Any nonzero mask pixel becomes opaque white, which the cell's foreground colour then
            // tints; zero becomes fully transparent.
            const uint8_t ink = mask[i] ? 255 : 0;
            tile[i] = {ink, ink, ink, ink};
        }
        if (TCOD_tileset_set_tile_(tileset, code, tile.data()) < 0) {
            TCOD_tileset_delete(tileset);
            // Null ends the loop and is also the failure result, while the glyphs are still freed
            // below.
            tileset = nullptr;
        }
    }
    VUK__GlyphsFree(&glyphs);
    return tileset;
}

static void quiet(void*, const char*) {}

tcod_Peer* tcod_Open(int renderer, int windowW, int windowH) {
    // libtcod's GL renderer, failing where there is no GL, crashes in its
    // own clean-up.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (renderer != TCOD_RENDERER_SDL2 && driver != nullptr && std::strcmp(driver, "dummy") == 0) {
        return nullptr;
    }
    // Value-initialised to null pointers, so that tcod_Close can take a peer that failed halfway.
    tcod_Peer* peer = new tcod_Peer{};
    peer->tileset = vukTileset();
    TCOD_ContextParams params = {};
    params.tcod_version = TCOD_COMPILEDVERSION;
    params.pixel_width = windowW;
    params.pixel_height = windowH;
    params.columns = VUK_COLUMNS;
    params.rows = VUK_ROWS;
    params.renderer_type = renderer;
    params.tileset = peer->tileset;
    params.vsync = 0;
    params.sdl_window_flags = SDL_WINDOW_RESIZABLE;
    params.window_title = "libtcod";
    params.cli_output = quiet;
    // The renderer obtained is compared with the one asked for, so that no figure is reported
    // under another renderer's name.
    if (peer->tileset == nullptr || TCOD_context_new(&params, &peer->context) < 0 ||
        TCOD_context_get_renderer_type(peer->context) != renderer) {
        std::printf("(libtcod's %d renderer does not start here: %s)\n", renderer,
                    TCOD_get_error());
        tcod_Close(peer);
        return nullptr;
    }
    if (renderer == TCOD_RENDERER_OPENGL2) {
        peer->window = TCOD_context_get_sdl_window(peer->context);
        // Taken right after the context is made, while it is still the current one.
        peer->gl = SDL_GL_GetCurrentContext();
    }
    peer->console = TCOD_console_new(VUK_COLUMNS, VUK_ROWS);
    peer->viewport = {TCOD_COMPILEDVERSION, true, true, {0, 16, 32, 255}, 0, 0};
    return peer;
}

void tcod_Frame(tcod_Peer* peer) {
    TCOD_ConsoleTile* tiles = peer->console->tiles;
    for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
        // The mask keeps the index within 0 to 15: colour 17 reads entry 1.
        const uint8_t* rgb = VUK__RGBI2SDL[VUK__Colour[i] & 15];
        tiles[i].ch = VUK__Vdu[i];
        tiles[i].fg = {rgb[0], rgb[1], rgb[2], 255};
        tiles[i].bg = {0, 16, 32, 255};
    }
    // Null for the SDL2 renderer, which skips the switch.
    if (peer->gl != nullptr) {
        SDL_GL_MakeCurrent(peer->window, peer->gl);
    }
    TCOD_context_present(peer->context, peer->console, &peer->viewport);
}

// Takes a partly opened peer, but not a null one.
void tcod_Close(tcod_Peer* peer) {
    if (peer->console != nullptr) {
        TCOD_console_delete(peer->console);
    }
    if (peer->context != nullptr) {
        TCOD_context_delete(peer->context);
    }
    if (peer->tileset != nullptr) {
        TCOD_tileset_delete(peer->tileset);
    }
    delete peer;
}
