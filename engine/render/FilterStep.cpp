// Storing a filter history back into its voice.
#include "engine/render/FilterStep.h"

#include <cmath>

void StoreFilterHistory(const FilterHistory& history, float* stored) noexcept {
  bool finite = true;
  for (int i = 0; i < 3; ++i) finite = finite && std::isfinite(history.u[i]) && std::isfinite(history.y[i]);
  for (int i = 0; i < 3; ++i) {
    stored[i] = finite ? history.u[i] : 0.0f;
    stored[3 + i] = finite ? history.y[i] : 0.0f;
  }
}
