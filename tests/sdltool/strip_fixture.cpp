/*
 * Gives each strip test a canvas surface with its renderer, a temporary folder and a baseline
 * allocation count, then takes them down again. SetUp runs a small texture through creation, copy
 * and release before it stores the count, so later comparisons with that count show only what a
 * test still holds. A fatal assertion can end SetUp early, so TearDown has to cope with members
 * that were never set. readCanvas serves both the warm-up and the tests' pixel checks.
 */
#include "strip_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

void StripTest::SetUp() {
    char name[] = "/tmp/sdltool-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    canvas =
        SDL_CreateRGBSurfaceWithFormat(0, canvasWidth, canvasHeight, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(canvas, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();

    // SDL keeps a few things once made: the error text buffer, the
    // renderer's command and vertex stores. Make them before counting.
    SDL_SetError("warming up");
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(small, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, small);
    SDL_FreeSurface(small);
    ASSERT_NE(texture, nullptr);
    const SDL_Rect rect = {0, 0, 4, 4};
    SDL_RenderCopy(renderer, texture, &rect, &rect);
    SDL_DestroyTexture(texture);
    readCanvas();
    allocations = SDL_GetNumAllocations();
}

void StripTest::TearDown() {
    // The renderer draws into canvas, so it must go before the surface is freed.
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(canvas);
    if (!folder.empty()) {
        std::filesystem::remove_all(folder);
    }
}

std::string StripTest::writeFile(const std::string& name, const Bytes& bytes) const {
    const std::string path = folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    // An empty file is still created by fopen; only the write is skipped, as data() may be null
    // for an empty vector.
    if (file != nullptr && !bytes.empty()) {
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    }
    if (file != nullptr) {
        std::fclose(file);
    }
    return path;
}

void StripTest::clearCanvas(uint32_t argb) {
    SDL_SetRenderDrawColor(renderer, static_cast<uint8_t>(argb >> 16),
                           static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb), 255);
    SDL_RenderClear(renderer);
}

std::vector<uint32_t> StripTest::readCanvas() {
    std::vector<uint32_t> pixels(canvasWidth * canvasHeight);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                   canvasWidth * 4),
              0)
        << SDL_GetError();
    return pixels;
}
