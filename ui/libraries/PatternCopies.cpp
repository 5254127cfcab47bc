// The Pattern Library's clipboard images and the Patterns made from them.
#include "ui/libraries/PatternCopies.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "app/alerts/Alerts.h"
#include "data/records/Memory.h"
#include "data/records/PatternDefaults.h"

namespace {

// Noted when an element block cannot be had. A missing record returns null before this alert is
// reached.
constexpr int kElementMemoryAlert = 9;

}  // namespace

void TakePatternCopy(const void* pattern, unsigned char* image) {
  // The image is built in a local and copied out as bytes, because the caller's byte pointer
  // promises no alignment for a PatternCopy.
  PatternCopy copy{};
  const auto& source = *static_cast<const PatternRecord*>(pattern);
  std::memcpy(copy.name, source.name, sizeof copy.name);
  TakePatternImage(source, copy.image);
  std::memcpy(image, &copy, sizeof copy);
}

void* MakePatternFromCopy(const unsigned char* image) {
  PatternCopy copy;
  std::memcpy(&copy, image, sizeof copy);
  // A count of 0 becomes 1, since the first element lies inside the record and always exists. The
  // upper bound keeps i - 1 inside further.
  const int count = std::clamp<int>(copy.image.count, 1, kMaxPatternElements);
  auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
  if (pattern == nullptr) return nullptr;
  PatternElement* further[kMaxPatternElements - 1] = {};
  for (int i = 1; i < count; ++i) {
    further[i - 1] = static_cast<PatternElement*>(AllocTemporary(sizeof(PatternElement)));
    if (further[i - 1] != nullptr) {
      std::memcpy(further[i - 1], &copy.image.elements[i], sizeof(PatternElement));
      continue;
    }
    // Undoes a partial build. When i is 3 fails, further[0] and further[1] are freed; further[2]
    // is the null just returned.
    for (int j = 0; j < i - 1; ++j) FreeMemory(further[j]);
    FreeMemory(pattern);
    NoteAlertByCode(kElementMemoryAlert);
    return nullptr;
  }
  std::memcpy(pattern->name, copy.name, sizeof pattern->name);
  pattern->elementCount = count;
  pattern->firstElement = copy.image.elements[0];
  std::memcpy(pattern->controllerMaps, copy.image.maps, sizeof pattern->controllerMaps);
  // The images still hold the source's pointers: every one is made again here.
  pattern->firstElement.next = nullptr;
  // With a count of 1 the span is empty and the Pattern consists of its embedded first element.
  LinkPatternChain(*pattern, std::span<PatternElement* const>(further, static_cast<size_t>(count - 1)));
  return pattern;
}
