// The vornx program: the desktop "Vorn X" with its windows, the audio engine and MIDI, until
// Quit, the desktop's close box or SIGINT/SIGTERM.
#include "app/StartUp.h"

int main(int argc, char** argv) { return RunVornX(argc, argv); }
