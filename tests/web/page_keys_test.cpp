// The page's key event codes are made in JavaScript (web/key_input.js) and read here
// (web/page.h): both must give each browser key name the same code.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "web/page.h"

namespace quorvath::web {
namespace {

// Reads the script from the source tree when the test runs. An unreadable file fails the test here
// but still returns empty text, so the lookups that follow report their names as missing too.
std::string keyInputScript() {
  std::ifstream file(QUORVATH_SOURCE_DIR "/web/key_input.js");
  EXPECT_TRUE(file) << "cannot read web/key_input.js";
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The quoted names of `const <name> = Object.freeze([ ... ]);`.
std::vector<std::string> frozenList(const std::string& script, const std::string& name) {
  // The group takes everything up to the first closing bracket, line breaks included, so the list
  // may span lines but its items must not contain that bracket.
  const std::regex list("const " + name + R"( = Object\.freeze\(\[([^\]]*)\]\);)");
  std::smatch found;
  if (!std::regex_search(script, found, list)) {
    ADD_FAILURE() << "key_input.js has no list " << name;
    return {};
  }
  // This must be a named string: the regex iterators below point into it and would dangle on a
  // temporary.
  const std::string items = found[1];
  const std::regex quoted("'([^']*)'");
  std::vector<std::string> names;
  for (auto at = std::sregex_iterator(items.begin(), items.end(), quoted);
       at != std::sregex_iterator(); ++at) {
    names.push_back((*at)[1]);
  }
  return names;
}

// Every `const <name> = <number>;`.
std::map<std::string, int> numbers(const std::string& script) {
  // Matches plain decimal literals alone. A constant written as 0x100 or as an expression is not
  // found, and the base and bit test then reports it as missing.
  const std::regex constant(R"(const (\w+) = (\d+);)");
  std::map<std::string, int> found;
  for (auto at = std::sregex_iterator(script.begin(), script.end(), constant);
       at != std::sregex_iterator(); ++at) {
    found[(*at)[1]] = std::stoi((*at)[2]);
  }
  return found;
}

template <std::size_t size>
std::vector<std::string> asStrings(const std::string_view (&names)[size]) {
  return {std::begin(names), std::end(names)};
}

// Order matters as much as spelling, because a key's code is built from its place in the list.
TEST(PageKeys, TheScriptNamesTheNamedKeysInThePagesOrder) {
  EXPECT_EQ(frozenList(keyInputScript(), "namedKeys"), asStrings(page::namedKeyNames));
}

TEST(PageKeys, TheScriptNamesTheConsoleKeysInThePagesOrder) {
  EXPECT_EQ(frozenList(keyInputScript(), "consoleKeys"), asStrings(page::consoleKeyNames));
}

TEST(PageKeys, TheScriptBuildsCodesFromThePagesBasesAndBits) {
  const std::map<std::string, int> want{
      {"shiftBit", page::shiftBit},
      {"ctrlBit", page::ctrlBit},
      {"altBit", page::altBit},
      {"namedKeyBase", page::namedKeyBase},
      {"consoleKeyBase", page::consoleKeyBase},
      {"characterKeyBase", page::characterKeyBase},
  };
  const std::map<std::string, int> found = numbers(keyInputScript());
  // Walks the wanted names, so other numeric constants in the script are ignored.
  for (const auto& [name, value] : want) {
    const auto at = found.find(name);
    // An assertion rather than an expectation, since the next line dereferences the iterator.
    ASSERT_NE(at, found.end()) << "key_input.js has no " << name;
    EXPECT_EQ(at->second, value) << name;
  }
}

}  // namespace
}  // namespace quorvath::web
