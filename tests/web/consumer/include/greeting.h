// The web consumer's own header: where its greeting goes.
#ifndef GREETING_H
#define GREETING_H

#define GREETING_COLUMN 2

#endif
