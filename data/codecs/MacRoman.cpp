// Mac Roman to and from UTF-8, and bounded reads of fixed-size text fields.
#include "data/codecs/MacRoman.h"

#include <algorithm>
#include <cstring>

namespace {

// Unicode of the Mac Roman bytes 0x80..0xFF (0xDB is the euro sign, 0xF0 the private-use logo).
constexpr char16_t kHighHalf[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4,
    0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF,
    0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020,
    0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4,
    0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202,
    0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1,
    0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3,
    0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A,
    0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC,
    0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF,
    0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Converts text between Mac Roman bytes and UTF-8, and reads and fills fixed-size text fields.
// Bytes below 0x80 are the same in both; the others go through kHighHalf, which is indexed in one
// direction and searched in the other. NextUtf8 reports malformed input as U+FFFD, which is not in
// that table, so it ends as a question mark by the same path as a character Mac Roman lacks. The
// field functions handle raw bytes and convert nothing.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // The euro sign, U+20AC, comes out as 0xE2 0x82 0xAC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 character at `at`, advancing it; returns U+FFFD for a malformed sequence.
char32_t NextUtf8(std::string_view s, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  // Needs `at` inside the text, which the loop in Utf8ToMacRoman ensures. Advancing at once means
  // even a bad byte makes progress.
  const uint8_t lead = byte(at++);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t c = 0;
  // The smallest character that needs this length. It exposes overlong forms: 0xC0 0x80 decodes to
  // 0, which is below 0x80.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) { more = 1; c = lead & 0x1F; least = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { more = 2; c = lead & 0x0F; least = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { more = 3; c = lead & 0x07; least = 0x10000; }
  else return 0xFFFD;
  for (int i = 0; i < more; ++i) {
    // The offending byte is not consumed and starts the next character, so 0xE2 followed by "A"
    // loses only the 0xE2.
    if (at >= s.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(at++) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
  return c;
}

}  // namespace

char32_t MacRomanToUnicode(uint8_t byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]};
}

std::string MacRomanToUtf8(std::string_view macRoman) {
  std::string out;
  out.reserve(macRoman.size());
  for (char c : macRoman) AppendUtf8(out, MacRomanToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string Utf8ToMacRoman(std::string_view utf8, bool* lossy) {
  std::string out;
  bool lost = false;
  size_t at = 0;
  while (at < utf8.size()) {
    const char32_t c = NextUtf8(utf8, at);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const auto* hit = std::find(std::begin(kHighHalf), std::end(kHighHalf), c);
    if (c <= 0xFFFF && hit != std::end(kHighHalf)) {
      // The euro sign is at index 91, giving 0x80 + 91 = 0xDB.
      out += static_cast<char>(0x80 + (hit - std::begin(kHighHalf)));
    } else {
      out += '?';
      lost = true;
    }
  }
  // Written in both cases, so a flag left set by an earlier call is cleared.
  if (lossy) *lossy = lost;
  return out;
}

std::string_view BoundedField(const char* field, size_t capacity) {
  const void* nul = std::memchr(field, 0, capacity);
  // The view points into the field itself and lasts only as long as the field does.
  return {field, nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : capacity};
}

void SetField(char* field, size_t capacity, std::string_view text) {
  if (capacity == 0) return;
  // One byte is held back for the NUL, so a 16-byte field takes at most 15 bytes of text.
  const size_t n = std::min(text.size(), capacity - 1);
  std::memcpy(field, text.data(), n);
  // Clears at least one byte, and wipes what a longer earlier text left behind.
  std::memset(field + n, 0, capacity - n);
}

std::string CutToStr63(std::string_view macRoman) {
  // Cutting by bytes cannot split a character, because Mac Roman uses one byte for each.
  return std::string(macRoman.substr(0, kStr63Length));
}
