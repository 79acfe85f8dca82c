// A software renderer over an RGBA surface for the icon strip tests, a
// temporary folder for the BMP files they write, and the count of SDL's
// allocations that every create and destroy must come back to.
#ifndef VUK_TESTS_SDLTOOL_STRIP_FIXTURE_H
#define VUK_TESTS_SDLTOOL_STRIP_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "bmp_writer.h"

class StripTest : public ::testing::Test {
  protected:
    static const int canvasWidth = 220;
    static const int canvasHeight = 60;

    void SetUp() override;
    void TearDown() override;

    // Writes bytes to a file of that name in the temporary folder; its path.
    std::string writeFile(const std::string& name, const Bytes& bytes) const;
    // The canvas cleared to one opaque colour.
    void clearCanvas(uint32_t argb);
    // Every canvas pixel as 0xAARRGGBB, row by row.
    std::vector<uint32_t> readCanvas();

    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string folder;
    int allocations = 0; // SDL allocations held with no strip loaded
};

#endif
