// FindVoiceToSteal: smallest Age wins (unsigned, strictly smaller), so on equal ages the voice
// nearer the head of the list, the one started later, is taken.
#include "engine/voices/VoiceSteal.h"

#include "engine/voices/VoicePool.h"

namespace {

bool Stealable(const Voice& voice) noexcept {
  return voice.ZoneCopy.type != kZoneRec && voice.ZoneCopy.isProtected == 0;
}

template <typename Accept>
Voice* OldestOf(Voice* list, Accept accept) noexcept {
  Voice* oldest = nullptr;
  int32_t visited = 0;
  for (Voice* voice = list; voice && visited < kVoiceCount; voice = voice->Next, ++visited) {
    if (!Stealable(*voice) || !accept(*voice)) continue;
    if (!oldest || static_cast<uint32_t>(voice->Age) < static_cast<uint32_t>(oldest->Age)) {
      oldest = voice;
    }
  }
  return oldest;
}

}  // namespace

Voice* FindVoiceToSteal(Voice* list) noexcept {
  Voice* victim =
      OldestOf(list, [](const Voice& v) noexcept { return v.Stolen == 0 && v.KeyHeld == 0; });
  if (!victim) victim = OldestOf(list, [](const Voice&) noexcept { return true; });
  if (victim) victim->Stolen = 1;
  return victim;
}
