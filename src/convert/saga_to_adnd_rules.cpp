/*
 * Turns SAGA ratings into AD&D statistics, by arithmetic or by looking a value up in a table. Both
 * tables are searched from the top with matches, and each lookup has its own result for a value
 * that fits no row: the previous Armor Class or no line at all. The arithmetic goes through
 * roundedQuotient and formulaResult, which stop the program on overflow, so a caller only ever
 * gets a finite number back from it.
 */
#include "convert/saga_to_adnd_rules.h"

#include "convert/arithmetic.h"

namespace quorvath::convert {

namespace {

// Each row is one test of the value; the rows of a table exclude one another, so the first
// match is the only one.
enum class Comparison { Below, EqualTo, Above };

// Comparisons are exact, with no tolerance: 2.5 equals neither 2 nor 3.
constexpr bool matches(Comparison comparison, double bound, double value) {
  switch (comparison) {
    case Comparison::Below:
      return value < bound;
    case Comparison::EqualTo:
      return value == bound;
    case Comparison::Above:
      return value > bound;
  }
  // No enumerator gets here; the return gives the function a result on every path.
  return false;
}

struct ArmorClassRow {
  Comparison comparison;
  double defenseRating;
  double armorClass;
};

// For whole ratings from 0 to 10 the Armor Class is 10 - 2 * rating, so 3 gives 4. Above 10 it
// stays at -10, fractions such as 10.5 included. Negative ratings and fractions below 10 have no
// row.
constexpr ArmorClassRow armorClassTable[] = {
    {Comparison::EqualTo, 0, 10}, {Comparison::EqualTo, 1, 8},    {Comparison::EqualTo, 2, 6},
    {Comparison::EqualTo, 3, 4},  {Comparison::EqualTo, 4, 2},    {Comparison::EqualTo, 5, 0},
    {Comparison::EqualTo, 6, -2}, {Comparison::EqualTo, 7, -4},   {Comparison::EqualTo, 8, -6},
    {Comparison::EqualTo, 9, -8}, {Comparison::EqualTo, 10, -10}, {Comparison::Above, 10, -10},
};

// These views point at string literals, which last as long as the program, so a returned line
// stays valid.
constexpr std::string_view non = "The monster's Intelligence Rating is Non- (0)";
constexpr std::string_view animal = "The monster's Intelligence Rating is Animal (1)";
constexpr std::string_view semi = "The monster's Intelligence Rating is Semi- (2-4)";
constexpr std::string_view low = "The monster's Intelligence Rating is Low (5-7)";
constexpr std::string_view average = "The monster's Intelligence Rating is Avg (8-10)";
constexpr std::string_view very = "The monster's Intelligence Rating is Very (11-12)";
constexpr std::string_view high = "The monster's Intelligence Rating is High (13-14)";
constexpr std::string_view exceptional = "The monster's Intelligence Rating is Exceptional (15-16)";
constexpr std::string_view genius = "The monster's Intelligence Rating is Genius (17-18)";
constexpr std::string_view supraGenius =
    "The monster's Intelligence Rating is Supra-Genius (19-20)";
constexpr std::string_view godlike = "The monster's Intelligence Rating is Godlike (21+)";

struct BandRow {
  Comparison comparison;
  double intelligence;
  std::string_view line;
};

// Below and Above are strict, so 0 and 21 need rows of their own. Fractions match only outside
// that range: -0.5 is Non- and 21.5 is Godlike, while 20.5 has no row.
constexpr BandRow intelligenceBands[] = {
    {Comparison::Below, 0, non},
    {Comparison::EqualTo, 0, non},
    {Comparison::EqualTo, 1, animal},
    {Comparison::EqualTo, 2, semi},
    {Comparison::EqualTo, 3, semi},
    {Comparison::EqualTo, 4, semi},
    {Comparison::EqualTo, 5, low},
    {Comparison::EqualTo, 6, low},
    {Comparison::EqualTo, 7, low},
    {Comparison::EqualTo, 8, average},
    {Comparison::EqualTo, 9, average},
    {Comparison::EqualTo, 10, average},
    {Comparison::EqualTo, 11, very},
    {Comparison::EqualTo, 12, very},
    {Comparison::EqualTo, 13, high},
    {Comparison::EqualTo, 14, high},
    {Comparison::EqualTo, 15, exceptional},
    {Comparison::EqualTo, 16, exceptional},
    {Comparison::EqualTo, 17, genius},
    {Comparison::EqualTo, 18, genius},
    {Comparison::EqualTo, 19, supraGenius},
    {Comparison::EqualTo, 20, supraGenius},
    {Comparison::EqualTo, 21, godlike},
    {Comparison::Above, 21, godlike},
};

// Doubling is exact in long double; only the one rounding to double can overflow.
double doubled(double value, console::SourceLocation where = console::SourceLocation::current()) {
  // Passing where on makes a stop report the line of the rule that called doubled; without it
  // every doubling would report this line.
  return formulaResult(static_cast<long double>(value) * 2, where);
}

}  // namespace

double hitDice(double physiqueRating) {
  // The rating is rounded before the division and the quotient is truncated: 7.5 becomes 8 and
  // gives 2. The 32-bit result fits a double exactly.
  return roundedQuotient(physiqueRating, 3);
}

double intelligence(double intellectRating) {
  // Not rounded to a whole number, so a rating of 7 gives 14 but 1.25 gives 2.5.
  return doubled(intellectRating);
}

double armorClassFor(double defenseRating, double previousArmorClass) {
  for (const ArmorClassRow& row : armorClassTable) {
    if (matches(row.comparison, row.defenseRating, defenseRating)) return row.armorClass;
  }
  return previousArmorClass;
}

double maxMovementRating(const SagaToAdndValues& values) {
  return doubled(values.coordinationRating);
}

// Hit Dice are at most 715827882 in magnitude, so eight times them always fits.
double maxHitPoints(const SagaToAdndValues& values) {
  // Eight points for each Hit Die: 6 Hit Dice give 48.
  return formulaResult(static_cast<long double>(values.hitDice) * 8);
}

double morale(const SagaToAdndValues& values) {
  return doubled(values.essenceRating);
}

double maxDamage(const SagaToAdndValues& values) {
  return doubled(values.damageRating);
}

// Expects the doubled value, not the Intellect Rating: a rating of 7 arrives as 14 and gives the
// High line.
std::optional<std::string_view> intelligenceBandLine(double intelligence) {
  for (const BandRow& row : intelligenceBands) {
    if (matches(row.comparison, row.intelligence, intelligence)) return row.line;
  }
  return std::nullopt;
}

}  // namespace quorvath::convert
