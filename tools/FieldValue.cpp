// Reading a field value from the command line.
#include "tools/FieldValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

// Parses with strtod and accepts the text only if all of it was used, so "0.5x" fails; v is
// overwritten even then.
bool ReadFieldValue(const std::string& value, double lo, double hi, bool whole, double& v) {
  char* end = nullptr;
  errno = 0;
  v = std::strtod(value.c_str(), &end);
  return !value.empty() && errno == 0 && end == value.c_str() + value.size() && std::isfinite(v) &&
         v >= lo && v <= hi && (!whole || v == std::trunc(v));
}
