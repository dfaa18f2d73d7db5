#pragma once
// Screens as readable text: 25 lines of characters, then 25 lines of foreground colours (one hex
// digit a cell), then 25 lines of backgrounds (0-7, plus 8 when the cell blinks). Golden files
// under tests/golden hold this form; QUORVATH_UPDATE_GOLDEN=1 rewrites them from the run.

#include <string>
#include <string_view>

#include "console/ports.h"

namespace quorvath::testing {

std::string screenText(const console::ScreenFrame& frame);
// One row's characters, 1-based, trailing blanks kept.
std::string rowText(const console::ScreenFrame& frame, int row);
// The text without its trailing blanks.
std::string trimmed(std::string text);

// Compares with tests/golden/<name>.txt; on a difference the failure lists the differing lines.
void expectGolden(const console::ScreenFrame& frame, std::string_view name);

}  // namespace quorvath::testing
