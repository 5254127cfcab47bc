// The bus and pair names until the Audio Setup window's 16-byte names are merged: a
// placeholder that names the bus or pair by its letter only. It waits for the names of the
// zone output and input menus that the Audio Setup writes when the pairs change.
#include "ui/editors/ZoneBusNames.h"

namespace {

constexpr int32_t kBusCount = 4;

std::string LetterName(int32_t n) {
  if (n < 0 || n >= kBusCount) return "--";
  return std::string(1, static_cast<char>('A' + n));
}

}  // namespace

std::string OutputBusName(int32_t bus) { return LetterName(bus); }
std::string InputPairName(int32_t pair) { return LetterName(pair); }
