// The zone type letters of the zone lists.
#include "data/records/ZoneRecord.h"

const char gZoneTypeLetters[7] = {'p', 'r', 'l', 'd', ' ', 'c', '\xB7'};
