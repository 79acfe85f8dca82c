// The entry of tromblix: VUK set up, then the game loop, which never returns.
#include "game/mines.h"

#include "vuk/vuk.h"

int main() {
    VUK_Initialise(0, 0);
    VUK_SoundInit();
    mines_Run();
}
