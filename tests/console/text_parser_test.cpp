// Reading a line as one text: quoted texts, commas, blanks around the answer; and the exact
// comparison of answers.

#include <gtest/gtest.h>

#include <string>

#include "console/answer_parsers.h"

namespace quorvath::console {
namespace {

// Each case gives a raw line and what the parser makes of it: a text, or a refusal that asks for
// the answer again, in which case the text is empty. A second table pairs texts for a comparison
// that folds no case and drops no blanks.
struct TextCase {
  const char* name;
  std::string line;
  std::string text;
  Refusal refusal;
};

TEST(TextParser, ReadsOneText) {
  // Blanks and tabs are not treated alike: before the text both are dropped, behind an unquoted
  // text only blanks are, and behind a closing quote both are again. A quote opens a quoted text
  // only when it comes first after the leading blanks; later it is an ordinary character.
  const TextCase cases[] = {
      {"a letter", "y", "y", Refusal::None},
      {"the case is kept", "Y", "Y", Refusal::None},
      {"blanks around it are dropped", "  y  ", "y", Refusal::None},
      {"a tab before it is dropped", "\ty", "y", Refusal::None},
      {"a tab behind it is kept", "y\t", "y\t", Refusal::None},
      {"blanks inside stay", " yes please ", "yes please", Refusal::None},
      {"an empty line", "", "", Refusal::None},
      {"only blanks", " \t  ", "", Refusal::None},
      {"a comma", "y,n", "", Refusal::RedoFromStart},
      {"a lone comma", ",", "", Refusal::RedoFromStart},
      {"a comma at the end", "y,", "", Refusal::RedoFromStart},
      {"a quote inside is ordinary", "a\"b", "a\"b", Refusal::None},
      {"a quoted text keeps commas and blanks", "\"a, b \"", "a, b ", Refusal::None},
      {"blanks before the quote are dropped", "  \"x\"", "x", Refusal::None},
      {"blanks after the closing quote", "\"x\" \t ", "x", Refusal::None},
      {"an unclosed quote runs to the end", "\"open  ", "open  ", Refusal::None},
      {"an empty quoted text", "\"\"", "", Refusal::None},
      {"a lone quote", "\"", "", Refusal::None},
      {"text after the closing quote", "\"a\"b", "", Refusal::RedoFromStart},
      {"a comma after the closing quote", "\"a\",b", "", Refusal::RedoFromStart},
      {"a second quoted text", "\"a\" \"b\"", "", Refusal::RedoFromStart},
      {"characters above 127", "\xE9t\xE9", "\xE9t\xE9", Refusal::None},
      {"a control character", std::string("a\x01", 2), std::string("a\x01", 2), Refusal::None},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TextAnswer answer = parseTextAnswer(c.line);
    EXPECT_EQ(answer.refusal, c.refusal);
    EXPECT_EQ(answer.text, c.text);
  }
}

TEST(TextParser, ComparesExactly) {
  const struct {
    const char* left;
    const char* right;
    bool equal;
  } cases[] = {
      {"y", "y", true},    {"Y", "Y", true}, {"y", "Y", false}, {"n", "N", false},
      {"yes", "y", false}, {"", "", true},   {"", " ", false},  {"y ", "y", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " / " + c.right);
    EXPECT_EQ(textEquals(c.left, c.right), c.equal);
  }
  // The length is given because the text would otherwise end at the zero character. A comparison
  // that stopped there would call the two equal.
  EXPECT_FALSE(textEquals(std::string("y\0", 2), "y"));
}

}  // namespace
}  // namespace quorvath::console
