// The zone fields the renderer may set, each with its range.
#include "tools/ZoneFields.h"

#include "tools/FieldValue.h"

namespace {

// Sets one zone field from text by searching a table of names, accessors and ranges. A row has
// either an int accessor or a float accessor and leaves the other null, and that choice decides
// both how SetZoneField has the text read and which type it stores. Values pass through a double,
// which holds each 32-bit integer exactly. The zone is touched only after the text has been
// accepted.
struct Field {
  const char* name;
  int32_t* (*intField)(ZoneRecord&);
  float* (*floatField)(ZoneRecord&);
  double lo, hi;
};

// #f makes the row's name from the member itself, so renaming a member also renames the field on
// the command line. The lambdas capture nothing, which lets them convert to the plain function
// pointers in Field.
#define VORN_PLAY_INT(f, lo, hi) {#f, [](ZoneRecord& z) { return &z.play.f; }, nullptr, lo, hi}
#define VORN_PLAY_FLOAT(f, lo, hi) {#f, nullptr, [](ZoneRecord& z) { return &z.play.f; }, lo, hi}
#define VORN_ZONE_INT(f, lo, hi) {#f, [](ZoneRecord& z) { return &z.f; }, nullptr, lo, hi}
// A DynL slot by its 1-based Sample Library entry number (0: empty).
#define VORN_DYN_SLOT(n) \
  {"dynSlot" #n, [](ZoneRecord& z) { return &z.dynSlots[n - 1].fileNumber; }, nullptr, 0, 2147483647}

// VORN_DYN_SLOT(3) gives the name "dynSlot3" and writes dynSlots[2].fileNumber; the slot's `file`
// pointer is left alone. The bounds of an int row must stay within int32_t, because the value is
// cast to that type when stored.
const Field kFields[] = {
    VORN_PLAY_INT(type, 0, 6),
    VORN_PLAY_INT(isProtected, 0, 1),
    VORN_PLAY_INT(jumpToStart, 0, 1),
    VORN_PLAY_INT(playPosition, 0, 2147483647),
    VORN_PLAY_INT(direction, 0, 1),
    VORN_PLAY_INT(endMode, 0, 2),
    VORN_PLAY_INT(filterType, 0, 4),
    VORN_PLAY_FLOAT(filterFrequency, 0, 1),
    VORN_PLAY_FLOAT(filterQ, 0, 1),
    VORN_PLAY_INT(voiceLimit, 1, 128),
    VORN_PLAY_FLOAT(level, 0, 4),
    VORN_PLAY_FLOAT(levelPrevious, 0, 4),
    VORN_PLAY_FLOAT(panLeft, 0, 1),
    VORN_PLAY_FLOAT(panRight, 0, 1),
    VORN_PLAY_FLOAT(panLeftPrevious, 0, 1),
    VORN_PLAY_FLOAT(panRightPrevious, 0, 1),
    VORN_PLAY_INT(outputBus, 0, 3),
    VORN_PLAY_INT(start, 0, 2147483647),
    VORN_PLAY_INT(end, 0, 2147483647),
    VORN_PLAY_INT(length, 1, 2147483647),
    VORN_PLAY_INT(absoluteStart, 0, 2147483647),
    VORN_PLAY_FLOAT(fuzz, 0, 127),
    VORN_PLAY_INT(playMode, 0, 9),
    VORN_PLAY_FLOAT(pitchRatio, 0, 64),
    VORN_ZONE_INT(transpose, -12000, 12000),
    VORN_ZONE_INT(fineTune, -1200, 1200),
    VORN_ZONE_INT(velocityTable, -2, 256),
    VORN_ZONE_INT(lengthUnits, -2147483647, 2147483647),
    VORN_ZONE_INT(lengthRemainder, -2147483647, 2147483647),
    VORN_ZONE_INT(recordingBase, -2147483647, 2147483647),
    VORN_ZONE_INT(loadFileNumber, 0, 2147483647),
    VORN_ZONE_INT(playStereoFile, 0, 1),
    VORN_ZONE_INT(loadOption, 0, 1),
    VORN_ZONE_INT(dynMode, 0, 1),
    VORN_ZONE_INT(dynListen, 0, 1),
    VORN_ZONE_INT(dynOffset, 0, 1),
    VORN_ZONE_INT(dynOnlyOne, 0, 1),
    VORN_ZONE_INT(dynMerge, 0, 1),
    VORN_ZONE_INT(dynLevel, 0, 1000),
    VORN_ZONE_INT(dynSlotsUsed, 0, 8),
    VORN_DYN_SLOT(1), VORN_DYN_SLOT(2), VORN_DYN_SLOT(3), VORN_DYN_SLOT(4),
    VORN_DYN_SLOT(5), VORN_DYN_SLOT(6), VORN_DYN_SLOT(7), VORN_DYN_SLOT(8),
};

#undef VORN_PLAY_INT
#undef VORN_PLAY_FLOAT
#undef VORN_ZONE_INT
#undef VORN_DYN_SLOT

}  // namespace

bool SetZoneField(ZoneRecord& zone, const std::string& field, const std::string& value,
                  std::string& message) {
  for (const Field& f : kFields) {
    if (field != f.name) continue;
    double v;
    // `v` has no value until this succeeds, so nothing may read it before.
    if (!ReadFieldValue(value, f.lo, f.hi, f.intField != nullptr, v)) {
      message = "bad value for zone field " + field + ": " + value;
      return false;
    }
    if (f.intField) {
      *f.intField(zone) = static_cast<int32_t>(v);
    } else {
      *f.floatField(zone) = static_cast<float>(v);
    }
    return true;
  }
  // Reached only when no row has the name, since a match returns from inside the loop.
  message = "unknown zone field " + field;
  return false;
}
