// The vornx program. Until the window framework exists it only says what it is.
#include <cstdio>

int main() {
  std::puts("Vorn X: a live-sampling instrument.");
  std::puts("Its windows are not built yet; the engine, MIDI and files run under vornx-render and the tests.");
  return 0;
}
