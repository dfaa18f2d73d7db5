/*
 * Hands takeQueryReplies byte strings mixing terminal answers and typed keys, then checks the two
 * flags it returns and what it leaves in the string, which it edits in place. Unfinished sequences
 * have to survive a call, because the next read is appended to them.
 */
#include "terminal/query_replies.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvath::terminal {
namespace {

TEST(QueryReplies, AnswersAreTakenOutAndTheKeysAroundThemKeptInOrder) {
  const struct {
    const char* name;
    std::string bytes;
    bool keyboardFlags;
    bool deviceAttributes;
    std::string kept;
  } cases[] = {
      {"both answers", "\x1b[?1u\x1b[?62;22c", true, true, ""},
      {"only the device attributes", "\x1b[?1;2c", false, true, ""},
      {"nothing yet", "", false, false, ""},
      {"keys typed around the answers", "a\x1b[?0ub\x1b[A\x1b[?1;2cc", true, true, "ab\x1b[Ac"},
      {"a key sequence is no answer", "\x1b[13;5u\x1b[99u", false, false, "\x1b[13;5u\x1b[99u"},
      {"an answer cut off stays for more", "x\x1b[?1", false, false, "x\x1b[?1"},
      {"a lone Esc stays for more", "\x1b[?1u\x1b", true, false, "\x1b"},
      {"other sequences that are no keys stay", "\x1b[200~", false, false, "\x1b[200~"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The call removes the answers from its argument, so it gets a copy of the const case.
    std::string bytes = c.bytes;
    const QueryReplies replies = takeQueryReplies(bytes);
    EXPECT_EQ(replies.keyboardFlags, c.keyboardFlags);
    EXPECT_EQ(replies.deviceAttributes, c.deviceAttributes);
    EXPECT_EQ(bytes, c.kept);
  }
}

TEST(QueryReplies, AnAnswerCutInTwoIsFoundOnceWhole) {
  std::string bytes = "\x1b[?";
  // The unfinished prefix must stay in bytes: were it dropped here, the 1u appended next would
  // look like two typed keys.
  EXPECT_FALSE(takeQueryReplies(bytes).keyboardFlags);
  bytes += "1u\x1b[?62c";
  const QueryReplies replies = takeQueryReplies(bytes);
  EXPECT_TRUE(replies.keyboardFlags);
  EXPECT_TRUE(replies.deviceAttributes);
  EXPECT_EQ(bytes, "");
}

}  // namespace
}  // namespace quorvath::terminal
