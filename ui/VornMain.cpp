// The vornx program: the desktop "Vorn X" with its windows, the audio engine and MIDI, until
// Quit, the desktop's close box or SIGINT/SIGTERM.
#include "app/StartUp.h"
#include "ui/WindowCode.h"

int main(int argc, char** argv) {
  InstallWindowCode();
  return RunVornX(argc, argv);
}
