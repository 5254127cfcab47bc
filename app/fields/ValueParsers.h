// Locale-free readers of the text typed into value fields: the leading integer, the leading
// decimal number and the leading number in thousandths.
#pragma once

#include <cstdint>
#include <string_view>

// The longest leading "-"? digits, saturated at the int32 range; 0 when there is none.
int32_t ParseLeadingInteger(std::string_view text);

// The longest leading "-"? digits ("." digits)?, read as a float whatever the locale; 0 when
// there is none.
float ParseLeadingFloat(std::string_view text);

// The leading number in thousandths, exactly from its digits: "0.25" gives 250, "-1.2345"
// gives -1234 (extra decimals are dropped toward zero), saturated at the int32 range.
int32_t ParseThousandths(std::string_view text);
