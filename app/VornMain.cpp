// The vornx program. Until the window framework exists it only says what it is.
#include <cstdio>

int main() {
  std::puts("Vorn X: a live-sampling instrument.");
  std::puts("The windows are not built yet; this build holds the stored records and their files.");
  return 0;
}
