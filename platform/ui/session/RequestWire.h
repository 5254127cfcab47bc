// The bytes of a request one instance of the program hands another over its socket: a verb and
// its fields, each NUL-terminated, and the decimal result the receiver answers with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The most a request may hold; a longer one is refused unread.
constexpr size_t kMaxRequestBytes = 64 * 1024;
// The longest path one field may carry (the system's own limit, terminator included).
constexpr size_t kMaxRequestPathBytes = 4096;

enum class RequestVerb : uint8_t { kOpen, kActivate };

struct ParsedRequest {
  bool wellFormed = false;         // the verb is known, every field is "key=value" in UTF-8
  RequestVerb verb = RequestVerb::kOpen;
  std::vector<std::string> paths;  // "path=" fields: absolute, at most kMaxRequestPathBytes - 1
  int unreadFields = 0;            // well-formed fields of another key, which no handler reads
};

// Any thread: "open" with one "path=" field per path, or "activate" when there is none.
std::string EncodeRequest(const std::vector<std::string>& absolutePaths);

// Any thread: the request in `bytes` (at most kMaxRequestBytes). Not well formed when it is
// empty, longer, not NUL-terminated, not UTF-8, has an unknown verb, a field without "=" or a
// path that is relative or too long.
ParsedRequest ParseRequest(std::string_view bytes);

// Any thread: the reply line for a result, and the result of a reply; false for anything but
// one decimal number and a newline.
std::string EncodeReply(int result);
bool ParseReply(std::string_view bytes, int& result);
