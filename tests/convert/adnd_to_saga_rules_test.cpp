// The AD&D-to-SAGA arithmetic: the worked example, the halving with ties to even and truncation,
// the exact single-letter answers, the shown-only values and the overflows.

#include "convert/adnd_to_saga_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/conversions/stop_checks.h"

namespace quorvath::convert {
namespace {

using testing::overflows;

// Checks the rules that turn typed AD&D numbers into SAGA ratings by filling an AdndToSagaValues
// by hand and comparing what the rules store or return. Intellect, Essence and the two spell point
// totals are stored in the struct, while the other ratings are computed on request and returned.
// The order of calls matters for the stored ones: a derive call must set the rating before the
// matching answer is applied, because "y" squares the rating found at that moment. This helper
// makes those calls in that order, and its filled struct also serves as the starting state for the
// test of failed derivations.
AdndToSagaValues workedExample() {
  AdndToSagaValues values;
  values.maxMovementRating = 12;
  values.hitDice = 4;
  values.hdModifier = 1;
  values.maxIntelligenceScore = 10;
  deriveIntellect(values);
  applySorceryAnswer(values, "y");
  values.maxMoraleRating = 9;
  deriveEssence(values);
  applyMysticismAnswer(values, "n");
  values.maxDamage = 8;
  values.armorClass = 5;
  return values;
}

// Physique is three per Hit Die plus the modifier, 4 x 3 + 1 = 13, and the total damage adds the
// halved damage to it, 4 + 13 = 17. Morale 9 halves to 4 and 10 - 5 halves to 2, so both show the
// truncation.
TEST(AdndToSagaRules, WorkedExample) {
  const AdndToSagaValues values = workedExample();
  EXPECT_EQ(coordinationRating(values), 6);
  EXPECT_EQ(physiqueRating(values), 13);
  EXPECT_EQ(values.intellectRating, 5);
  EXPECT_EQ(values.sorcerySpellPoints, 25);
  EXPECT_EQ(values.essenceRating, 4);
  EXPECT_EQ(values.mysticismSpellPoints, 0);
  EXPECT_EQ(damageRating(values), 4);
  EXPECT_EQ(totalDamagePerAttack(values), 17);
  EXPECT_EQ(defenseRating(values), 2);
}

struct HalvingCase {
  const char* name;
  double typed;
  double halved;
};

// Two steps are at work: the typed number is rounded to a whole one with ties to even, then halved
// with the fraction dropped. 17.5 becomes 18 and then 9, while 16.5 becomes 16 and then 8. For -3
// the half is -1.5 and the result -1, where rounding down would give -2.
constexpr HalvingCase halvingCases[] = {
    {"17 truncates to 8", 17, 8},
    {"17.5 rounds to the even 18", 17.5, 9},
    {"16.5 rounds to the even 16", 16.5, 8},
    {"0.5 rounds to 0", 0.5, 0},
    {"-3 truncates toward zero", -3, -1},
    {"-2.5 rounds to the even -2", -2.5, -1},
    {"the largest whole 32-bit value", 2147483647, 1073741823},
    {"the smallest whole 32-bit value", -2147483648.0, -1073741824},
};

// One table serves both ratings because they share the same halving; a change to only one of them
// fails here.
TEST(AdndToSagaRules, IntellectAndEssenceHalveTheRoundedScore) {
  for (const HalvingCase& c : halvingCases) {
    SCOPED_TRACE(c.name);
    AdndToSagaValues values;
    values.maxIntelligenceScore = c.typed;
    values.maxMoraleRating = c.typed;
    deriveIntellect(values);
    deriveEssence(values);
    EXPECT_EQ(values.intellectRating, c.halved);
    EXPECT_EQ(values.essenceRating, c.halved);
  }
}

// -3 halves to -1, and the square of that is 1, so a negative rating still yields positive points.
TEST(AdndToSagaRules, NegativeIntellectStillSquaresToSpellPoints) {
  AdndToSagaValues values;
  values.maxIntelligenceScore = -3;
  deriveIntellect(values);
  applySorceryAnswer(values, "Y");
  EXPECT_EQ(values.intellectRating, -1);
  EXPECT_EQ(values.sorcerySpellPoints, 1);
}

// The square is 2^60 - 2^31 + 1. Doubles of this size lie 128 apart, so the final 1 is lost both
// in the rule's result and in the expected literal, and the two compare equal. Done in 32-bit
// arithmetic, the square would not fit.
TEST(AdndToSagaRules, LargestSpellPointsAreTheRoundedSquare) {
  AdndToSagaValues values;
  values.maxIntelligenceScore = 2147483647;
  deriveIntellect(values);
  applySorceryAnswer(values, "y");
  // 1073741823 squared needs 60 bits; the double nearest to it is what is kept.
  EXPECT_EQ(values.sorcerySpellPoints, 1152921502459363329.0);
}

struct AnswerCase {
  const char* answer;
  double firstConversion;  // spell points with no earlier conversion
  double laterConversion;  // after a conversion that left 25 spell points, now with rating 8
};

// Only a lone y or n in either case is an answer. Longer words and letters with a space beside
// them leave the points as they were: the starting 0 in a first conversion, the earlier 25 in a
// later one.
constexpr AnswerCase answerCases[] = {
    {"y", 25, 64}, {"Y", 25, 64}, {"n", 0, 0},   {"N", 0, 0},   {"Yes", 0, 25}, {"yes", 0, 25},
    {"x", 0, 25},  {"", 0, 25},   {"no", 0, 25}, {"yy", 0, 25}, {" y", 0, 25},  {"y ", 0, 25},
};

// Runs one conversion's derivations and answers; the rating is halved from `score`.
void convert(AdndToSagaValues& values, double score, std::string_view answer) {
  // The score must be in place and halved before the answer is applied, since the answer works on
  // the stored rating and not on the score.
  values.maxIntelligenceScore = score;
  deriveIntellect(values);
  applySorceryAnswer(values, answer);
  values.maxMoraleRating = score;
  deriveEssence(values);
  applyMysticismAnswer(values, answer);
}

TEST(AdndToSagaRules, OnlyTheSingleLettersChangeTheSpellPoints) {
  for (const AnswerCase& c : answerCases) {
    SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
    AdndToSagaValues first;
    convert(first, 10, c.answer);
    EXPECT_EQ(first.sorcerySpellPoints, c.firstConversion);
    EXPECT_EQ(first.mysticismSpellPoints, c.firstConversion);

    // The same struct goes through two conversions: 10 gives rating 5 and 25 points, then 16 gives
    // rating 8. With "Yes" the rating moves to 8 but the points stay at 25, so points and rating
    // can disagree after an unrecognised answer.
    AdndToSagaValues later;
    convert(later, 10, "y");
    convert(later, 16, c.answer);
    EXPECT_EQ(later.intellectRating, 8);
    EXPECT_EQ(later.sorcerySpellPoints, c.laterConversion);
    EXPECT_EQ(later.mysticismSpellPoints, c.laterConversion);
  }
}

// The answers differ on purpose, so points written to the wrong field would show: Morale 9 gives
// Essence 4 and 16 Mysticism points, while Sorcery stays at 0.
TEST(AdndToSagaRules, SorceryAndMysticismAnswersAreIndependent) {
  AdndToSagaValues values;
  values.maxIntelligenceScore = 10;
  deriveIntellect(values);
  applySorceryAnswer(values, "n");
  values.maxMoraleRating = 9;
  deriveEssence(values);
  applyMysticismAnswer(values, "Y");
  EXPECT_EQ(values.sorcerySpellPoints, 0);
  EXPECT_EQ(values.mysticismSpellPoints, 16);
}

struct DefenseCase {
  const char* name;
  double armorClass;
  std::int32_t defense;
};

// The subtraction comes before the rounding. For 7.5 the difference 2.5 rounds to 2 and halves to
// 1. A negative Armor Class raises the defense: 10 - (-3) = 13, which halves to 6.
constexpr DefenseCase defenseCases[] = {
    {"Armor Class 10", 10, 0},
    {"Armor Class 11: -1 halves to 0", 11, 0},
    {"Armor Class 12", 12, -1},
    {"Armor Class 0", 0, 5},
    {"Armor Class typed with a minus sign", -3, 6},
    {"Armor Class 5 of the worked example", 5, 2},
    {"Armor Class 7.5: 2.5 rounds to the even 2", 7.5, 1},
};

TEST(AdndToSagaRules, DefenseHalvesTenMinusTheArmorClass) {
  for (const DefenseCase& c : defenseCases) {
    SCOPED_TRACE(c.name);
    AdndToSagaValues values;
    values.armorClass = c.armorClass;
    EXPECT_EQ(defenseRating(values), c.defense);
  }
}

TEST(AdndToSagaRules, TotalDamageIsTheDamageRatingPlusThePhysique) {
  AdndToSagaValues values;
  values.maxDamage = 7;
  values.hitDice = 2;
  values.hdModifier = -1;
  EXPECT_EQ(damageRating(values), 3);
  EXPECT_EQ(physiqueRating(values), 5);
  EXPECT_EQ(totalDamagePerAttack(values), 8);
}

// Physique keeps its fraction, 2.5 x 3 = 7.5, while movement and damage round 2.5 to 2 and halve
// it to 1. The total then carries the fraction of the physique, 1 + 7.5 = 8.5.
TEST(AdndToSagaRules, OnlyTheHalvedValuesAreRounded) {
  AdndToSagaValues values;
  values.hitDice = 2.5;
  values.hdModifier = 0;
  values.maxMovementRating = 2.5;
  values.maxDamage = 2.5;
  EXPECT_EQ(physiqueRating(values), 7.5);
  EXPECT_EQ(coordinationRating(values), 1);
  EXPECT_EQ(damageRating(values), 1);
  EXPECT_EQ(totalDamagePerAttack(values), 8.5);

  values.hdModifier = 0.25;
  EXPECT_EQ(physiqueRating(values), 7.75);
  EXPECT_EQ(totalDamagePerAttack(values), 8.75);
}

TEST(AdndToSagaRules, PhysiqueIsRoundedOnceFromTheExtendedSum) {
  // 3 x (2^52 + 1) is odd and needs 55 bits: rounding it to a double before adding -1 would give
  // 13510798882111492; the extended sum is 13510798882111490, which a double holds exactly.
  AdndToSagaValues values;
  values.hitDice = 4503599627370497.0;
  values.hdModifier = -1;
  EXPECT_EQ(physiqueRating(values), 13510798882111490.0);
  EXPECT_EQ(totalDamagePerAttack(values), 13510798882111490.0);
}

TEST(AdndToSagaRules, ExtendedRangeKeepsAnIntermediateBeyondTheDoubleRange) {
  // 3e308 is no double, but the sum with the modifier is.
  AdndToSagaValues values;
  values.hitDice = 1e308;
  values.hdModifier = -1.5e308;
  EXPECT_EQ(physiqueRating(values), 1.5e308);
}

// The operation both sets its out-of-range input and calls the rule, so the loop can treat rules
// with different inputs alike.
struct OverflowCase {
  const char* name;
  std::function<void(AdndToSagaValues&)> operation;
};

TEST(AdndToSagaRules, OutOfRangeValuesOverflow) {
  // The 32-bit limit applies to the rounded number, so 2147483647.5 fails although its whole part
  // fits: the tie goes to the even 2147483648.
  const OverflowCase cases[] = {
      {"Intelligence 3000000000",
       [](AdndToSagaValues& v) {
         v.maxIntelligenceScore = 3000000000.0;
         deriveIntellect(v);
       }},
      {"Intelligence 2147483647.5 rounds to 2147483648",
       [](AdndToSagaValues& v) {
         v.maxIntelligenceScore = 2147483647.5;
         deriveIntellect(v);
       }},
      {"Intelligence -2147483649.5 rounds to the even -2147483650",
       [](AdndToSagaValues& v) {
         v.maxIntelligenceScore = -2147483649.5;
         deriveIntellect(v);
       }},
      {"Morale 3000000000",
       [](AdndToSagaValues& v) {
         v.maxMoraleRating = 3000000000.0;
         deriveEssence(v);
       }},
      {"Movement 2147483647.5",
       [](AdndToSagaValues& v) {
         v.maxMovementRating = 2147483647.5;
         coordinationRating(v);
       }},
      {"Damage 3000000000",
       [](AdndToSagaValues& v) {
         v.maxDamage = 3000000000.0;
         damageRating(v);
       }},
      {"Damage 3000000000 in the total",
       [](AdndToSagaValues& v) {
         // The total works out the damage rating itself, so the same input overflows here without
         // a separate call to damageRating.
         v.maxDamage = 3000000000.0;
         totalDamagePerAttack(v);
       }},
      {"Armor Class -2147483638: 10 minus it is 2147483648",
       [](AdndToSagaValues& v) {
         v.armorClass = -2147483638.0;
         defenseRating(v);
       }},
      {"Hit Dice 1e308 tripled",
       [](AdndToSagaValues& v) {
         v.hitDice = 1e308;
         physiqueRating(v);
       }},
      {"HD modifier pushing the total beyond the range",
       [](AdndToSagaValues& v) {
         // Tripling gives 1.5e308, which a double can hold; only adding 1.7e308 takes the sum past
         // the largest double, about 1.8e308.
         v.hitDice = 5e307;
         v.hdModifier = 1.7e308;
         totalDamagePerAttack(v);
       }},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh values for every case keep one case's huge input from causing the next one's overflow.
    AdndToSagaValues values;
    EXPECT_TRUE(overflows([&] { c.operation(values); }));
  }
}

// These inputs sit just inside the limits that the overflow cases cross. 2147483647.4 rounds down
// to 2147483647, and the halves are then 1073741823 and -1073741824.
TEST(AdndToSagaRules, EdgesOfTheRoundingRangeDoNotOverflow) {
  AdndToSagaValues values;
  values.maxIntelligenceScore = 2147483647.4;
  values.maxMoraleRating = -2147483648.5;  // ties to the even -2147483648
  values.armorClass = -2147483637;         // 10 minus it is 2147483647
  deriveIntellect(values);
  deriveEssence(values);
  EXPECT_EQ(values.intellectRating, 1073741823);
  EXPECT_EQ(values.essenceRating, -1073741824);
  EXPECT_EQ(defenseRating(values), 1073741823);
}

// The overflow must come before the store, so the ratings 5 and 4 of the worked example survive
// the failed calls.
TEST(AdndToSagaRules, AFailingDerivationStoresNothing) {
  AdndToSagaValues values = workedExample();
  values.maxIntelligenceScore = 3000000000.0;
  values.maxMoraleRating = 2147483647.5;
  EXPECT_TRUE(overflows([&] { deriveIntellect(values); }));
  EXPECT_TRUE(overflows([&] { deriveEssence(values); }));
  EXPECT_EQ(values.intellectRating, 5);
  EXPECT_EQ(values.essenceRating, 4);
}

}  // namespace
}  // namespace quorvath::convert
