// Encoding and checking of the requests and replies between instances.
#include "platform/ui/session/RequestWire.h"

#include <charconv>

namespace {

constexpr std::string_view kOpenVerb = "open";
constexpr std::string_view kActivateVerb = "activate";
constexpr std::string_view kPathKey = "path";

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<uint8_t>(text[i]);
    size_t extra = 0;
    uint32_t min = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      // min is the smallest code that needs this length. The bytes C0 AF decode to 0x2F, below
      // 0x80, and are refused as overlong.
      extra = 1, min = 0x80, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, min = 0x800, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, min = 0x10000, code = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the last byte: a three-byte character starting at 5 needs index 7,
    // so a size of at least 8.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

// For the single path /a/b this gives "open", NUL, "path=/a/b", NUL: 15 bytes.
std::string EncodeRequest(const std::vector<std::string>& absolutePaths) {
  std::string out(absolutePaths.empty() ? kActivateVerb : kOpenVerb);
  out.push_back('\0');
  for (const std::string& path : absolutePaths) {
    out.append(kPathKey).push_back('=');
    out.append(path).push_back('\0');
  }
  return out;
}

ParsedRequest ParseRequest(std::string_view bytes) {
  ParsedRequest request;
  // The final NUL is what lets the loop below find an end for every field, and non-empty input
  // guarantees that fields[0] exists.
  if (bytes.empty() || bytes.size() > kMaxRequestBytes || bytes.back() != '\0' || !IsUtf8(bytes))
    return request;
  std::vector<std::string_view> fields;
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = bytes.find('\0', start);
    fields.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (fields[0] == kOpenVerb) {
    request.verb = RequestVerb::kOpen;
  } else if (fields[0] == kActivateVerb) {
    request.verb = RequestVerb::kActivate;
  } else {
    return request;
  }
  for (size_t i = 1; i < fields.size(); ++i) {
    // Only the first "=" splits, so "path=/a=b" carries the path /a=b.
    const size_t equals = fields[i].find('=');
    // A fresh result is returned so that paths gathered from earlier fields are dropped.
    if (equals == std::string_view::npos || equals == 0) return ParsedRequest{};
    const std::string_view key = fields[i].substr(0, equals);
    const std::string_view value = fields[i].substr(equals + 1);
    if (key != kPathKey) {
      // An unknown key is counted rather than refused, and the rest of the request is still read.
      ++request.unreadFields;
      continue;
    }
    if (value.empty() || value[0] != '/' || value.size() >= kMaxRequestPathBytes) return ParsedRequest{};
    request.paths.emplace_back(value);
  }
  // Set last, so that every earlier return reports a request that is not well formed.
  request.wellFormed = true;
  return request;
}

std::string EncodeReply(int result) { return std::to_string(result) + "\n"; }

bool ParseReply(std::string_view bytes, int& result) {
  if (bytes.size() < 2 || bytes.back() != '\n') return false;
  const char* first = bytes.data();
  const char* last = bytes.data() + bytes.size() - 1;
  const auto [end, error] = std::from_chars(first, last, result);
  // The number must reach right up to the newline: "12x" stops at the x and is refused, and a
  // value too large for int comes back as an error.
  return error == std::errc{} && end == last;
}
