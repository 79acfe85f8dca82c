// SDLTOOL_Create when SDL runs out of memory at each of its allocations in
// turn: every step that fails gives 0 and gives back what it had taken.
#include "strip_fixture.h"

#include <cstdlib>

#include "vuk/sdl/sdltool.h"

namespace {

// SDL's allocations left before the next one fails; -1 for no limit.
int allowed = -1;

bool mayAllocate() {
    if (allowed == 0) {
        return false;
    }
    if (allowed > 0) {
        --allowed;
    }
    return true;
}

void* limitedMalloc(size_t size) {
    return mayAllocate() ? std::malloc(size) : nullptr;
}
void* limitedCalloc(size_t count, size_t size) {
    return mayAllocate() ? std::calloc(count, size) : nullptr;
}
void* limitedRealloc(void* block, size_t size) {
    return mayAllocate() ? std::realloc(block, size) : nullptr;
}

// SDL's own functions are the C library's, so blocks from before the switch
// are freed the same way.
class OutOfMemory : public StripTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_SetMemoryFunctions(limitedMalloc, limitedCalloc, limitedRealloc, std::free),
                  0);
        StripTest::SetUp();
    }
    void TearDown() override {
        allowed = -1;
        StripTest::TearDown();
    }
};

} // namespace

TEST_F(OutOfMemory, EachFailedAllocationGivesZeroAndLeavesNothingHeld) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 48, 16, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(image, nullptr);
    const std::string path = folder + "/icons.bmp";
    ASSERT_EQ(SDL_SaveBMP(image, path.c_str()), 0);
    SDL_FreeSurface(image);
    allocations = SDL_GetNumAllocations();

    int marker = 0;
    SDL_Texture* const earlier = reinterpret_cast<SDL_Texture*>(&marker);
    int failures = 0;
    for (int limit = 0; limit < 1000; ++limit) {
        SDLTOOL_Bar bar = {24, 16, 2, 0, 0, earlier};
        allowed = limit;
        const int32_t result = SDLTOOL_Create(&bar, renderer, path.c_str());
        allowed = -1;
        if (result == 1) {
            ASSERT_NE(bar.pTexture, nullptr);
            ASSERT_NE(bar.pTexture, earlier);
            SDLTOOL_Destroy(&bar);
            EXPECT_EQ(SDL_GetNumAllocations(), allocations);
            break;
        }
        ++failures;
        ASSERT_EQ(result, 0) << limit;
        // Before the texture is made the record is untouched; a texture that
        // could not be made leaves none.
        EXPECT_TRUE(bar.pTexture == earlier || bar.pTexture == nullptr) << limit;
        ASSERT_EQ(SDL_GetNumAllocations(), allocations) << "after failing allocation " << limit;
    }
    // The stream, the surface, its palette and the texture all need memory.
    EXPECT_GE(failures, 4);
}
