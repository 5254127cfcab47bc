// Conversion of the program's Mac Roman text for showing and for the clipboard.
#include "platform/ui/drawing/ProgramText.h"

#include <QString>

#include "platform/ui/events/KeyTranslation.h"

namespace {
// Converts text character by character between one-byte program text and UTF-8. ASCII passes
// unchanged both ways; the rest goes through the installed coder, or becomes "?" without one.
TextDecoder gDecoder = nullptr;
}

void SetShownTextDecoder(TextDecoder decoder) { gDecoder = decoder; }

std::string ProgramTextToUtf8(std::string_view programText) {
  QString text;
  for (const char c : programText) {
    // Where char is signed, byte 0x8E would be negative and pass the test for ASCII below.
    const auto byte = static_cast<uint8_t>(c);
    char32_t shown = byte < 0x80 ? byte : (gDecoder != nullptr ? gDecoder(byte) : U'?');
    text += QString::fromUcs4(&shown, 1);
  }
  return text.toStdString();
}

std::string Utf8ToProgramText(std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const TextEncoder encoder = TypedTextEncoder();
  std::string result;
  // UCS-4 joins surrogate pairs, so a character above U+FFFF gives one byte, not two.
  for (const char32_t c : text.toUcs4()) {
    if (c < 0x80) {
      result += static_cast<char>(c);
    } else {
      result += static_cast<char>(encoder != nullptr ? encoder(c) : '?');
    }
  }
  return result;
}
