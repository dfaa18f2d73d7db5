/*
 * Puts three input encodings of the same answers through one loop, which adds the chosen Enter
 * after each answer, the last included; no answers give an empty string.
 */
#include "support/keys/typed_answers.h"

#include <string_view>

namespace quorvath::testing {
namespace {

std::string joined(const Answers& answers, std::string_view enter) {
  std::string keys;
  for (const std::string& answer : answers) keys += answer + std::string(enter);
  return keys;
}

}  // namespace

std::string keysWithEnter(const Answers& answers) {
  return joined(answers, "\r");
}
std::string redirectedInput(const Answers& answers) {
  return joined(answers, "\r\n");
}
std::string terminalKeys(const Answers& answers) {
  return joined(answers, "<enter>");
}

}  // namespace quorvath::testing
