// The bytes instances exchange: what a request must look like to be read, and the reply line.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/session/RequestWire.h"

namespace {

using namespace std::string_literals;

// Encodes requests and replies, parses them back, and feeds the parser malformed bytes that it
// must refuse. A request is a verb followed by key=value fields, each ended by a zero byte;
// without paths it encodes as an activate request.
TEST(RequestWire, AnEncodedRequestReadsBackWithItsPaths) {
  const ParsedRequest open = ParseRequest(EncodeRequest({"/a/Concert Setup", "/b/\xC3\xA9t\xC3\xA9"}));
  ASSERT_TRUE(open.wellFormed);
  EXPECT_EQ(open.verb, RequestVerb::kOpen);
  EXPECT_EQ(open.paths, (std::vector<std::string>{"/a/Concert Setup", "/b/\xC3\xA9t\xC3\xA9"}));
  EXPECT_EQ(open.unreadFields, 0);
  const ParsedRequest activate = ParseRequest(EncodeRequest({}));
  ASSERT_TRUE(activate.wellFormed);
  EXPECT_EQ(activate.verb, RequestVerb::kActivate);
}

TEST(RequestWire, ForeignFieldsAreCountedAndBadRequestsRefused) {
  // The s suffix keeps the embedded zero bytes; as a plain C string the request would end after
  // "open". The unknown mode field is counted, not refused.
  const ParsedRequest extra = ParseRequest("open\0path=/a\0mode=fast\0"s);
  ASSERT_TRUE(extra.wellFormed);
  EXPECT_EQ(extra.unreadFields, 1);
  EXPECT_EQ(extra.paths, std::vector<std::string>{"/a"});

  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each entry breaks one named rule. In "path too long" the slash plus kMaxRequestPathBytes
  // letters is one byte over the limit.
  const Case refused[] = {
      {"empty", ""},
      {"no terminator", "open\0path=/a"s},
      {"unknown verb", "erase\0path=/a\0"s},
      {"field without a key", "open\0=/a\0"s},
      {"field without =", "open\0/a\0"s},
      {"relative path", "open\0path=a/b\0"s},
      {"empty path", "open\0path=\0"s},
      {"path too long", "open\0path=/"s + std::string(kMaxRequestPathBytes, 'x') + "\0"s},
      {"overlong UTF-8", "open\0path=/\xC0\xAF\0"s},
      {"surrogate", "open\0path=/\xED\xA0\x80\0"s},
      {"cut UTF-8", "open\0path=/\xE2\x82\0"s},
      {"too large", "open\0path=/"s + std::string(kMaxRequestBytes, 'x') + "\0"s},
  };
  for (const Case& c : refused) EXPECT_FALSE(ParseRequest(c.bytes).wellFormed) << c.name;
}

TEST(RequestWire, RepliesAreOneNumberAndANewline) {
  int result = 1;
  ASSERT_TRUE(ParseReply(EncodeReply(-1708), result));
  EXPECT_EQ(result, -1708);
  // A reply needs its newline, exactly one number and nothing around it, not even a leading space.
  for (const char* bad : {"", "\n", "12", "12x\n", "1\n2\n", " 3\n"}) EXPECT_FALSE(ParseReply(bad, result)) << bad;
}

}  // namespace
