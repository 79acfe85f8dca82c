// Preloaded into a program under the leak checker: dlclose leaves every
// library mapped, so that what a library allocated stays traceable to it
// until the program exits.
extern "C" int dlclose(void*) {
    return 0;
}
