// The number a command-line field setting gives, checked against the field's range.
#pragma once

#include <string>

// True with `v` when `value` is a whole finite number (any finite one when `whole` is false)
// within lo..hi, nothing else following it.
bool ReadFieldValue(const std::string& value, double lo, double hi, bool whole, double& v);
