#pragma once
// The program-wide values: created once at start, never reset. Each conversion overwrites the
// fields it reads and computes, so a value a rule leaves alone shows the previous conversion's.

#include <string>

namespace quorvath::convert {

struct SagaToAdndValues {
  double coordinationRating = 0;
  double physiqueRating = 0;
  double intellectRating = 0;
  double essenceRating = 0;
  double damageRating = 0;
  double defenseRating = 0;
  double hitDice = 0;
  double intelligence = 0;
  double armorClass = 0;
};

struct AdndToSagaValues {
  double maxMovementRating = 0;
  double hitDice = 0;
  double hdModifier = 0;
  double maxIntelligenceScore = 0;
  double intellectRating = 0;
  double sorcerySpellPoints = 0;
  double maxMoraleRating = 0;
  double essenceRating = 0;
  double mysticismSpellPoints = 0;
  double maxDamage = 0;
  double armorClass = 0;
};

// The two single-precision counters of the conversion wait, shared by both conversions.
struct ConversionWaitCounters {
  float itemCounter = 0;
  float busyCounter = 0;
};

struct ProgramState {
  double menuChoice = 0;
  std::string answer;
  SagaToAdndValues sagaToAdnd;
  AdndToSagaValues adndToSaga;
  ConversionWaitCounters wait;
};

}  // namespace quorvath::convert
