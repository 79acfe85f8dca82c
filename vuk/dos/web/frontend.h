// The web front end of the PC model (see frontend.cpp).
#ifndef VUK_DOS_WEB_FRONTEND_H
#define VUK_DOS_WEB_FRONTEND_H

#include "vuk/dos/host/host.h"

extern const HOST_FrontEnd web_frontEnd;

#endif
