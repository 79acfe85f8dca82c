// The Linux entry of a DOS program: one program that shows the DOS program
// in a window or in the terminal it is started from (`--window`,
// `--terminal`; with neither, the terminal when standard input and output
// are terminals, else a window), with `--help` and `--version`.
//
// The program links the entry's library with its own sources, its main()
// compiled as vuk_dos_main (host.h), and supplies what the entry says of
// it. vuk_add_dos_linux_program (cmake/VukDosLinux.cmake) does all of that.
#ifndef VUK_DOS_LINUX_ENTRY_H
#define VUK_DOS_LINUX_ENTRY_H

// The program's name and version, for --version.
extern const char vuk_dos_name[];
extern const char vuk_dos_version[];
// The program's own text for --help (its keys, say), printed after the
// entry's usage; empty for none.
extern const char vuk_dos_help[];

// The window's icon: one cell of the PC's screen, its character and its
// attribute (foreground in the low four bits, background in the high four),
// drawn in the window's glyphs and colours. A program that defines it in
// one of its own sources gets that icon; without it the entry's own
// definition, attribute 0, leaves the window system's default icon.
extern const unsigned char vuk_dos_icon[2];

#endif
