/*
 * Works out SAGA values from AD&D inputs. The derive and apply functions write into the shared
 * values, and the rest compute a result and store nothing. Halved ratings go through
 * roundedQuotient and the other formulas through formulaResult, and both stop the program on
 * overflow instead of returning.
 */
#include "convert/adnd_to_saga_rules.h"

#include "console/answer_parsers.h"
#include "convert/arithmetic.h"

namespace quorvath::convert {

namespace {

// Halving rounds first and then truncates: 7 gives 3, 7.5 becomes 8 and gives 4, and 6.5 becomes 6
// and gives 3.
constexpr std::int32_t halves = 2;

enum class SpellAnswer : std::uint8_t { Yes, No, Other };

struct SpellAnswerRow {
  std::string_view text;
  SpellAnswer meaning;
};

// Only the single letters count; "yes", "no" and an empty answer are Other.
constexpr SpellAnswerRow spellAnswers[] = {
    {"y", SpellAnswer::Yes},
    {"Y", SpellAnswer::Yes},
    {"n", SpellAnswer::No},
    {"N", SpellAnswer::No},
};

SpellAnswer spellAnswer(std::string_view answer) {
  for (const SpellAnswerRow& row : spellAnswers) {
    if (console::textEquals(answer, row.text)) return row.meaning;
  }
  return SpellAnswer::Other;
}

// Any other answer leaves the points of the previous conversion where they are.
void applySpellAnswer(double rating, double& spellPoints, std::string_view answer) {
  switch (spellAnswer(answer)) {
    case SpellAnswer::Yes:
      // The cast makes the product a long double, rounded once to a double. A halved rating is at
      // most 1073741824 in magnitude, so its square cannot overflow.
      spellPoints = formulaResult(static_cast<long double>(rating) * rating);
      return;
    case SpellAnswer::No:
      spellPoints = 0;
      return;
    case SpellAnswer::Other:
      return;
  }
}

}  // namespace

void deriveIntellect(AdndToSagaValues& values) {
  values.intellectRating = roundedQuotient(values.maxIntelligenceScore, halves);
}

void applySorceryAnswer(AdndToSagaValues& values, std::string_view answer) {
  applySpellAnswer(values.intellectRating, values.sorcerySpellPoints, answer);
}

void deriveEssence(AdndToSagaValues& values) {
  values.essenceRating = roundedQuotient(values.maxMoraleRating, halves);
}

void applyMysticismAnswer(AdndToSagaValues& values, std::string_view answer) {
  applySpellAnswer(values.essenceRating, values.mysticismSpellPoints, answer);
}

std::int32_t coordinationRating(const AdndToSagaValues& values) {
  return roundedQuotient(values.maxMovementRating, halves);
}

double physiqueRating(const AdndToSagaValues& values) {
  // Hit Dice 4 with modifier 1 give 4 * 3 + 1 = 13.
  return formulaResult(static_cast<long double>(values.hitDice) * 3 + values.hdModifier);
}

std::int32_t damageRating(const AdndToSagaValues& values) {
  return roundedQuotient(values.maxDamage, halves);
}

double totalDamagePerAttack(const AdndToSagaValues& values) {
  // Halved exactly as in damageRating: damage 9 gives 4, and with Hit Dice 4 and modifier 1 the
  // total is 4 + 12 + 1 = 17.
  const long double damage = roundedQuotient(values.maxDamage, halves);
  return formulaResult(damage + static_cast<long double>(values.hitDice) * 3 + values.hdModifier);
}

// Armor Class 3 gives 7 and then 3; Armor Class -2 gives 12 and then 6.
std::int32_t defenseRating(const AdndToSagaValues& values) {
  // The difference is a formula result like any other: rounded to a double before halving.
  return roundedQuotient(formulaResult(10.0L - values.armorClass), halves);
}

}  // namespace quorvath::convert
