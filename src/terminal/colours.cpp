/*
 * Turns PC attribute bytes into SGR sequences that carry only what differs from the terminal's
 * present state. An attribute is split into foreground, background and blink; each is compared on
 * its own, and the changed parts are joined into one CSI ... m. The tier only decides how a colour
 * number is spelt. Nothing is remembered between calls, so the caller must pass the attribute the
 * terminal really holds.
 */
#include "terminal/colours.h"

#include <array>
#include <charconv>
#include <string_view>

#include "pc/cga_palette.h"
#include "terminal/escapes.h"

namespace quorvath::terminal {

namespace {

// Least-squares nearest entries of the 6x6x6 cube and the grey ramp; themes rarely remap these,
// so they stay close to the CGA colours where 0-15 would not.
constexpr std::array<int, 16> nearest256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                            240, 63, 83, 87, 203, 207, 227, 231};

// Swapping bits 0 and 2 turns PC order into ANSI order.
constexpr std::array<int, 8> pcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

int foregroundOf(std::uint8_t attribute) {
  return attribute & 0x0F;
}
// Bit 7 is blink, which leaves the background 0-7: 0x9E is background 1, foreground 14, blinking.
int backgroundOf(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}
bool blinks(std::uint8_t attribute) {
  return (attribute & 0x80) != 0;
}

void appendNumber(std::string& out, int value) {
  char digits[8];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

void appendColour(std::string& out, int colour, bool background, ColourTier tier) {
  switch (tier) {
    case ColourTier::TrueColour: {
      const pc::Rgb rgb = pc::cgaRgb(colour);
      out += background ? escapes::sgrBackgroundRgb : escapes::sgrForegroundRgb;
      appendNumber(out, rgb.red);
      out += escapes::sgrSeparator;
      appendNumber(out, rgb.green);
      out += escapes::sgrSeparator;
      appendNumber(out, rgb.blue);
      return;
    }
    case ColourTier::Indexed256:
      out += background ? escapes::sgrBackgroundIndexed : escapes::sgrForegroundIndexed;
      appendNumber(out, nearest256[colour]);
      return;
    case ColourTier::Ansi16:
      if (background) {
        appendNumber(out, escapes::sgrBackgroundBase + pcToAnsi[colour & 7]);
      } else {
        // Colour 4 becomes 30 + 1 = 31, and its bright form 12 becomes 90 + 1 = 91.
        appendNumber(out,
                     (colour < 8 ? escapes::sgrForegroundBase : escapes::sgrBrightForegroundBase) +
                         pcToAnsi[colour & 7]);
      }
      return;
  }
}

}  // namespace

ColourTier colourTierFor(const TerminalEnvironment& env) {
  // Comes first so that COLORTERM or a 256color TERM cannot raise the tier here.
  if (env.isLinuxConsole()) return ColourTier::Ansi16;
  if (env.colorTerm == "truecolor" || env.colorTerm == "24bit") return ColourTier::TrueColour;
  if (env.term.find("256color") != std::string::npos) return ColourTier::Indexed256;
  return ColourTier::Ansi16;
}

int xterm256Index(int colour) {
  return nearest256[colour & 15];
}

// Bit 3, the brightness, passes through unchanged: 9 gives 4 + 8 = 12.
int ansiIndex(int colour) {
  return pcToAnsi[colour & 7] + (colour & 8);
}

void appendAttributeChange(std::string& out, std::optional<std::uint8_t> from, std::uint8_t to,
                           ColourTier tier) {
  if (from == to) return;
  // Starting from a reset costs a "0;" but clears whatever an unknown state holds (bold,
  // underline, reverse from an earlier program).
  const bool fresh = !from.has_value();
  // The reset already turns blink off, so a fresh start sends it only when it is wanted; both
  // colours must follow, because the reset leaves the terminal's defaults.
  const bool blinkChanges = fresh ? blinks(to) : blinks(*from) != blinks(to);
  const bool foregroundChanges = fresh || foregroundOf(*from) != foregroundOf(to);
  const bool backgroundChanges = fresh || backgroundOf(*from) != backgroundOf(to);

  // At least one part follows, since the three parts cover all eight bits and equal attributes
  // have returned above. That matters because CSI m without parameters is a reset.
  out += escapes::csi;
  bool first = true;
  auto separate = [&] {
    if (!first) out += escapes::sgrSeparator;
    first = false;
  };
  if (fresh) {
    separate();
    out += escapes::sgrReset;
  }
  if (blinkChanges) {
    separate();
    out += blinks(to) ? escapes::sgrBlink : escapes::sgrBlinkOff;
  }
  if (foregroundChanges) {
    separate();
    appendColour(out, foregroundOf(to), false, tier);
  }
  if (backgroundChanges) {
    separate();
    appendColour(out, backgroundOf(to), true, tier);
  }
  out += escapes::sgrFinal;
}

}  // namespace quorvath::terminal
