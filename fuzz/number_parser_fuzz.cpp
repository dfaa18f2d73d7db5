// libFuzzer target for the number parser. Any line may come in; the parser must not crash, must
// give the same answer twice, and an accepted value is finite, never a negative zero, and comes
// back through its record text.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "console/answer_parsers.h"
#include "console/number_forms.h"

namespace {

using quorvath::console::NumberAnswer;
using quorvath::console::parseNumberAnswer;
using quorvath::console::recordForm;
using quorvath::console::Refusal;

void check(bool condition) {
  if (!condition) std::abort();
}

bool same(const NumberAnswer& a, const NumberAnswer& b) {
  return a.refusal == b.refusal &&
         std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const NumberAnswer answer = parseNumberAnswer(line);
  check(same(answer, parseNumberAnswer(line)));

  if (answer.refusal != Refusal::None) {
    check(answer.value == 0);
    return 0;
  }
  check(std::isfinite(answer.value));
  check(answer.value != 0 || !std::signbit(answer.value));

  // A normal value's 15-digit text reads back to a value with the same text; the text of a
  // value near the largest double may lie beyond it and overflow.
  if (std::fabs(answer.value) >= std::numeric_limits<double>::min() || answer.value == 0) {
    const auto text = recordForm(answer.value);
    const NumberAnswer again = parseNumberAnswer(text);
    check(again.refusal == Refusal::None || again.refusal == Refusal::Overflow);
    if (again.refusal == Refusal::None) check(recordForm(again.value).view() == text.view());
  }
  return 0;
}
