// The PC's text screen read back from a picture of it as the monitor draws
// it (vuk/dos/host/picture.h): the dots of the 4 : 3 picture taken from a
// window's or a canvas's pixels, and each cell decoded from its dots
// through the palette and the glyph table. The model's own screen is
// decoded the same way, so that a program's picture and the real .COM's
// screen compare cell by cell.
#ifndef VUK_TESTS_COMMON_PC_PICTURE_H
#define VUK_TESTS_COMMON_PC_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "vuk/dos/host/picture.h"

// One cell as its picture shows it.
struct PcCell {
    // The glyph's code: the first code with that glyph, the printable ones
    // (33 to 126) tried first; 32 for a cell in one colour (a space, or a
    // full block, whose colour is then ink and paper alike); -1 for dots
    // that are no glyph in two palette colours.
    int code;
    int ink, paper;
};

// The palette colour of each dot (PICTURE_WIDTH x PICTURE_HEIGHT, row by
// row) of the picture placed by picture_Fit, by `rule`, in an image of
// width x height pixels, `channels` bytes each (red, green, blue first):
// the pixel under each dot's centre; -1 for a colour that is not in the
// palette.
std::vector<int> pcpicture_Dots(const uint8_t* pixels, int width, int height, int channels,
                                PICTURE_Rule rule = PICTURE_WHOLE);

// The dots of the model's screen as the monitor draws it, without the
// cursor.
std::vector<int> pcpicture_ModelDots(void);

PcCell pcpicture_Cell(const std::vector<int>& dots, int column, int row);

// All cells, a row of 40 a line: each cell as its code, ink and paper in
// hex ("41E1"), or "????" for none.
std::string pcpicture_Cells(const std::vector<int>& dots);

#endif
