#pragma once
// Every byte sequence the program sends to a terminal that is not a glyph. Nothing outside this
// file spells an escape sequence; parameterised ones are built from the pieces at the bottom.
// Plain ECMA-48/xterm forms that every terminal people use understands; no terminfo.

#include <string_view>

namespace quorvath::terminal::escapes {

// Control-sequence introducer: ESC [.
inline constexpr std::string_view csi = "\x1b[";

// -- Cursor -----------------------------------------------------------------------------------

// Column 1 of the current row. Output processing is off, so this is a bare CR.
inline constexpr std::string_view carriageReturn = "\r";
// One row down, same column (nothing adds a CR while output processing is off). Scrolls when
// the cursor is on the bottom row, so the renderer only uses it above that.
inline constexpr std::string_view lineFeed = "\n";
// One column left; nothing at column 1.
inline constexpr std::string_view backspace = "\b";
// Top left corner.
inline constexpr std::string_view cursorHome = "\x1b[H";
inline constexpr std::string_view hideCursor = "\x1b[?25l";
inline constexpr std::string_view showCursor = "\x1b[?25h";

// Cursor shape (DECSCUSR). Blinking, as the PC's cursor is.
inline constexpr std::string_view cursorUnderline = "\x1b[3 q";
// No terminal draws a half-height block; a full block is the nearest thing.
inline constexpr std::string_view cursorBlock = "\x1b[1 q";
// Whatever the user's terminal draws by default.
inline constexpr std::string_view cursorDefaultShape = "\x1b[0 q";

// The Linux console ignores DECSCUSR but sizes its cursor with its own private sequence; it can
// draw the lower half of the cell exactly.
inline constexpr std::string_view linuxCursorUnderline = "\x1b[?2c";
inline constexpr std::string_view linuxCursorLowerHalf = "\x1b[?4c";
inline constexpr std::string_view linuxCursorDefault = "\x1b[?0c";

// -- Screen and modes -------------------------------------------------------------------------

// Erase the whole screen (in the current colours); only on start, resize and continue.
inline constexpr std::string_view clearScreen = "\x1b[2J";
// Erase the whole current row.
inline constexpr std::string_view clearRow = "\x1b[2K";
// Full-screen scroll region; also homes the cursor, so it goes before any positioning.
inline constexpr std::string_view resetScrollRegion = "\x1b[r";
// Off while the program owns the screen: writing the last column must never wrap or scroll.
inline constexpr std::string_view autowrapOff = "\x1b[?7l";
inline constexpr std::string_view autowrapOn = "\x1b[?7h";
// Terminals that know mode 2026 show a frame only once it is complete; others ignore it.
inline constexpr std::string_view synchronizedUpdateBegin = "\x1b[?2026h";
inline constexpr std::string_view synchronizedUpdateEnd = "\x1b[?2026l";
// xterm's metaSendsEscape: Alt-x arrives as ESC x, as on every other terminal.
inline constexpr std::string_view metaSendsEscapeOn = "\x1b[?1036h";
inline constexpr std::string_view metaSendsEscapeOff = "\x1b[?1036l";
// The kitty keyboard protocol: the query for its flags (answered CSI ? flags u by a terminal
// that knows it), and the push of its first flag (disambiguate: Ctrl-Enter, Ctrl-Backspace,
// Esc and the Ctrl and Alt keys arrive as CSI number ; modifiers u) and its pop.
inline constexpr std::string_view keyboardFlagsQuery = "\x1b[?u";
inline constexpr std::string_view keyboardFlagsPush = "\x1b[>1u";
inline constexpr std::string_view keyboardFlagsPop = "\x1b[<u";
// Primary device attributes: every terminal answers it (CSI ? ... c), so asked behind another
// query it tells when the terminal has answered everything it is going to.
inline constexpr std::string_view deviceAttributesQuery = "\x1b[c";
// CAN: abandons an escape sequence cut off half-way (by a signal); nothing otherwise.
inline constexpr std::string_view cancelSequence = "\x18";
// Terminal bell; the terminal decides whether it sounds or flashes.
inline constexpr std::string_view bell = "\a";

// -- Select graphic rendition -----------------------------------------------------------------

// All attributes back to the terminal's defaults.
inline constexpr std::string_view resetAttributes = "\x1b[0m";
// Pieces of one CSI ... m sequence, joined by sgrSeparator.
inline constexpr std::string_view sgrReset = "0";
inline constexpr std::string_view sgrBlink = "5";
inline constexpr std::string_view sgrBlinkOff = "25";
inline constexpr std::string_view sgrSeparator = ";";
inline constexpr std::string_view sgrFinal = "m";
// 16 colours: the base number plus the ANSI colour index 0-7.
inline constexpr int sgrForegroundBase = 30;
inline constexpr int sgrBrightForegroundBase = 90;  // bright without bold
inline constexpr int sgrBackgroundBase = 40;
// 256 colours and 24-bit colour: followed by the index, or by red;green;blue.
inline constexpr std::string_view sgrForegroundIndexed = "38;5;";
inline constexpr std::string_view sgrBackgroundIndexed = "48;5;";
inline constexpr std::string_view sgrForegroundRgb = "38;2;";
inline constexpr std::string_view sgrBackgroundRgb = "48;2;";

// -- Final bytes of the parameterised cursor moves (CSI parameters final) ---------------------

inline constexpr char cursorPositionFinal =
    'H';  // CUP row;column, 1-based, either may be left out for 1
inline constexpr char cursorForwardFinal = 'C';   // CUF n columns right
inline constexpr char cursorBackwardFinal = 'D';  // CUB n columns left
inline constexpr char cursorColumnFinal = 'G';    // CHA column, same row
inline constexpr char cursorRowFinal = 'd';       // VPA row, same column
inline constexpr char cursorUpFinal = 'A';        // CUU n rows up
inline constexpr char cursorDownFinal = 'B';      // CUD n rows down, never scrolls
inline constexpr std::string_view parameterSeparator = ";";

}  // namespace quorvath::terminal::escapes
