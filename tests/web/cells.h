// The cells that the web tests draw, in the page and natively alike: every
// code of the font in every colour number from 0 to 31 (16 to 31 are taken
// modulo 16), with user-defined glyphs for codes 128 to 255.
#ifndef VUK_TESTS_WEB_CELLS_H
#define VUK_TESTS_WEB_CELLS_H

void cells_Draw(void);
// A later change of some rows of cells: a text over row 10, row 40 in
// other colours, the newline of the last row moved.
void cells_Change(void);
// The font at its full 256 glyphs (user-defined ones up to code 287, which
// codes 0 to 31 show), the cells drawn again, and newlines in other places:
// two in row 20, in two colours, and one in the last row.
void cells_AllCodes(void);

#endif
