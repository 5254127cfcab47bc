// The bus and pair names the Audio Setup writes for the zone output and input menus.
#include "ui/editors/ZoneBusNames.h"

#include "app/settings/AudioSetupPopups.h"
#include "data/codecs/MacRoman.h"

namespace {

constexpr int32_t kBusCount = 4;

std::string NameIn(const char (&names)[kBusCount][kZoneMenuNameBytes], int32_t n) {
  if (n < 0 || n >= kBusCount) return "--";
  return std::string(BoundedField(names[n]));
}

}  // namespace

std::string OutputBusName(int32_t bus) { return NameIn(gZoneOutputNames, bus); }
std::string InputPairName(int32_t pair) { return NameIn(gZoneInputNames, pair); }
