// The SAGA-to-AD&D rules: Hit Dice by rounding ties to even and truncating, the Armor Class
// table that keeps the previous value, the intelligence bands, and the overflows.

#include "convert/saga_to_adnd_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/conversions/stop_checks.h"

namespace quorvath::convert {
namespace {

using testing::overflows;

// Checks the rules behind the SAGA-to-AD&D dialogue with tables of inputs and exact results. Some
// rules take a single number and return what the caller stores, such as Hit Dice, intelligence and
// Armor Class; others take the whole SagaToAdndValues and compute a value for display. The Armor
// Class rule also needs the previous value, because a defense without a table row leaves it
// unchanged, and the band line is chosen from the doubled intelligence, not from the intellect.
// The overflow tests probe both sides of the 32-bit and double limits.
struct HitDiceCase {
  double physique;
  double hitDice;
  double maxHitPoints;
};

TEST(SagaToAdndHitDice, RoundsTiesToEvenThenTruncatesTheThird) {
  // Rounding comes first, then a division by 3 that drops the fraction. 11.5 rounds to 12 and
  // gives 4, while 10.5 rounds to 10 and gives 3. Negative numbers truncate toward zero: -8.5
  // rounds to -8 and gives -2. Hit points are 8 per Hit Die, and in the last two rows they exceed
  // 32 bits.
  const HitDiceCase cases[] = {
      {9, 3, 24},
      {11, 3, 24},
      {12, 4, 32},
      {2, 0, 0},
      {6.5, 2, 16},
      {7.5, 2, 16},
      {11.5, 4, 32},
      {10.5, 3, 24},
      {-7, -2, -16},
      {-0.4, 0, 0},
      {-2.5, 0, 0},
      {-8.5, -2, -16},
      {2147483647, 715827882, 5726623056},
      {-2147483648.5, -715827882, -5726623056},
  };
  for (const HitDiceCase& c : cases) {
    SCOPED_TRACE("physique " + std::to_string(c.physique));
    SagaToAdndValues values;
    values.physiqueRating = c.physique;
    values.hitDice = hitDice(values.physiqueRating);
    EXPECT_EQ(values.hitDice, c.hitDice);
    EXPECT_EQ(maxHitPoints(values), c.maxHitPoints);
  }
}

TEST(SagaToAdndHitDice, PhysiqueBeyondThe32BitRangeIsOverflow) {
  // The limit is tested after rounding. 2147483647.5 goes to the even 2147483648 and fails,
  // whereas -2147483648.5 in the table above goes to -2147483648 and still fits.
  const double physiques[] = {2147483647.5, 3000000000, -2147483649, 1e300, -1e300};
  for (double physique : physiques) {
    SCOPED_TRACE("physique " + std::to_string(physique));
    EXPECT_TRUE(overflows([physique] { hitDice(physique); }));
  }
}

// The previous value is an input of its own, so the table can tell a row that gives 0 from a row
// that keeps 0.
struct ArmorClassCase {
  double defense;
  double previous;
  double armorClass;
};

TEST(SagaToAdndArmorClass, FollowsTheTableAndKeepsThePreviousValueOtherwise) {
  // Whole defenses from 0 to 10 give 10 minus twice the defense, so 3 gives 4. From 10 upward the
  // result stays at -10, fractions included. Negative numbers and fractions below 10 match
  // nothing: 9.999 keeps the previous -8 and is not rounded up to 10.
  const ArmorClassCase cases[] = {
      {0, 0, 10},
      {1, 0, 8},
      {2, 0, 6},
      {3, 0, 4},
      {4, 0, 2},
      {5, 0, 0},
      {6, 0, -2},
      {7, 0, -4},
      {8, 0, -6},
      {9, 0, -8},
      {10, 0, -10},
      {11, 0, -10},
      {10.5, 0, -10},
      {1e300, 0, -10},
      // No row applies: the first conversion of a run keeps the starting 0, a later one keeps
      // what the conversion before it ended with.
      {2.5, 0, 0},
      {-1, 0, 0},
      {2.5, 4, 4},
      {-1, 4, 4},
      {9.999, -8, -8},
      // A row that applies replaces whatever was there.
      {3, -10, 4},
      {0, 4, 10},
  };
  for (const ArmorClassCase& c : cases) {
    SCOPED_TRACE("defense " + std::to_string(c.defense) + " after " + std::to_string(c.previous));
    EXPECT_EQ(armorClassFor(c.defense, c.previous), c.armorClass);
  }
}

struct IntelligenceCase {
  double intellect;
  double intelligence;
  const char* band;  // nullptr: no band line
};

TEST(SagaToAdndIntelligence, DoublesTheIntellectAndNamesItsBand) {
  // Between 0 and 21 only whole doubled values have a band, so 2.5 gets none although it lies
  // between 2 and 4, and 20.5 falls between the last two bands. The ends are open: everything
  // below 0 counts as Non- and everything from 21 up as Godlike.
  const IntelligenceCase cases[] = {
      {0.5, 1, "The monster's Intelligence Rating is Animal (1)"},
      {10.5, 21, "The monster's Intelligence Rating is Godlike (21+)"},
      {11, 22, "The monster's Intelligence Rating is Godlike (21+)"},
      {-0.5, -1, "The monster's Intelligence Rating is Non- (0)"},
      {0.25, 0.5, nullptr},
      {0, 0, "The monster's Intelligence Rating is Non- (0)"},
      {1, 2, "The monster's Intelligence Rating is Semi- (2-4)"},
      {2, 4, "The monster's Intelligence Rating is Semi- (2-4)"},
      {2.5, 5, "The monster's Intelligence Rating is Low (5-7)"},
      {3.5, 7, "The monster's Intelligence Rating is Low (5-7)"},
      {5, 10, "The monster's Intelligence Rating is Avg (8-10)"},
      {5.5, 11, "The monster's Intelligence Rating is Very (11-12)"},
      {6.5, 13, "The monster's Intelligence Rating is High (13-14)"},
      {7.5, 15, "The monster's Intelligence Rating is Exceptional (15-16)"},
      {9, 18, "The monster's Intelligence Rating is Genius (17-18)"},
      {10, 20, "The monster's Intelligence Rating is Supra-Genius (19-20)"},
      // The other whole values inside each band.
      {1.5, 3, "The monster's Intelligence Rating is Semi- (2-4)"},
      {3, 6, "The monster's Intelligence Rating is Low (5-7)"},
      {4, 8, "The monster's Intelligence Rating is Avg (8-10)"},
      {4.5, 9, "The monster's Intelligence Rating is Avg (8-10)"},
      {6, 12, "The monster's Intelligence Rating is Very (11-12)"},
      {7, 14, "The monster's Intelligence Rating is High (13-14)"},
      {8, 16, "The monster's Intelligence Rating is Exceptional (15-16)"},
      {8.5, 17, "The monster's Intelligence Rating is Genius (17-18)"},
      {9.5, 19, "The monster's Intelligence Rating is Supra-Genius (19-20)"},
      {1e300, 2e300, "The monster's Intelligence Rating is Godlike (21+)"},
      // A negative zero is zero; a fraction above 21 is above 21.
      {-0.0, 0, "The monster's Intelligence Rating is Non- (0)"},
      {10.75, 21.5, "The monster's Intelligence Rating is Godlike (21+)"},
      {1.25, 2.5, nullptr},
      {10.25, 20.5, nullptr},
      {-1e300, -2e300, "The monster's Intelligence Rating is Non- (0)"},
  };
  for (const IntelligenceCase& c : cases) {
    SCOPED_TRACE("intellect " + std::to_string(c.intellect));
    const double stored = intelligence(c.intellect);
    EXPECT_EQ(stored, c.intelligence);
    // The band is looked up from the doubled value; passing the intellect 5 instead of 10 would
    // name Low and not Avg.
    const auto band = intelligenceBandLine(stored);
    if (c.band == nullptr) {
      // The band is dereferenced only when the check fails, which is exactly when it holds a
      // value.
      EXPECT_FALSE(band.has_value()) << *band;
    } else {
      // ASSERT leaves the test here if there is no band, since the next line dereferences it.
      ASSERT_TRUE(band.has_value());
      EXPECT_EQ(*band, c.band);
    }
  }
}

TEST(SagaToAdndShownValues, AreTwiceTheirRatings) {
  SagaToAdndValues values;
  values.coordinationRating = 6;
  values.essenceRating = 7;
  values.damageRating = 4;
  EXPECT_EQ(maxMovementRating(values), 12);
  EXPECT_EQ(morale(values), 14);
  EXPECT_EQ(maxDamage(values), 8);
  // Doubling neither rounds nor rejects negative numbers: -0.75 becomes -1.5.
  values.coordinationRating = -0.75;
  EXPECT_EQ(maxMovementRating(values), -1.5);
}

// Half the largest double doubles to the largest double; the next double above it doubles past
// the range.
TEST(SagaToAdndDoubling, BeyondTheDoubleRangeIsOverflow) {
  constexpr double largest = std::numeric_limits<double>::max();
  // Halving the largest double is exact, so doubling it again must give back precisely the largest
  // double and no overflow.
  const double half = largest / 2;
  const double aboveHalf = std::nextafter(half, largest);
  // Guards the test's own boundary before the checks that rely on it.
  ASSERT_NEAR(half, 8.99e307, 0.01e307);

  EXPECT_EQ(intelligence(half), largest);
  EXPECT_EQ(intelligence(-half), -largest);

  using Rule = double (*)(const SagaToAdndValues&);
  // Pairs each rating with the rule that doubles it; setting the wrong field would leave the rule
  // working on an untouched rating.
  struct DoublingCase {
    const char* name;
    double SagaToAdndValues::*rating;
    Rule rule;
  };
  const DoublingCase cases[] = {
      {"coordination", &SagaToAdndValues::coordinationRating, maxMovementRating},
      {"essence", &SagaToAdndValues::essenceRating, morale},
      {"damage", &SagaToAdndValues::damageRating, maxDamage},
  };
  for (const DoublingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SagaToAdndValues values;
    values.*c.rating = half;
    EXPECT_EQ(c.rule(values), largest);
    values.*c.rating = aboveHalf;
    EXPECT_TRUE(overflows([&] { c.rule(values); }));
    values.*c.rating = -aboveHalf;
    EXPECT_TRUE(overflows([&] { c.rule(values); }));
  }
  // The intelligence rule takes a plain number, not the whole struct, so it does not fit the table
  // and is checked separately.
  EXPECT_TRUE(overflows([&] { intelligence(aboveHalf); }));
  EXPECT_TRUE(overflows([&] { intelligence(-aboveHalf); }));
}

}  // namespace
}  // namespace quorvath::convert
