#pragma once
// The AD&D-to-SAGA arithmetic. Four results are stored when their inputs arrive; the other five
// are worked out from the inputs each time a results line shows one.

#include <cstdint>
#include <string_view>

#include "convert/program_state.h"

namespace quorvath::convert {

// Stored results. Each is called right after the input it reads has been stored.
void deriveIntellect(AdndToSagaValues& values);
void applySorceryAnswer(AdndToSagaValues& values, std::string_view answer);
void deriveEssence(AdndToSagaValues& values);
void applyMysticismAnswer(AdndToSagaValues& values, std::string_view answer);

// Shown-only values, in the order the results screen shows them.
std::int32_t coordinationRating(const AdndToSagaValues& values);
double physiqueRating(const AdndToSagaValues& values);
std::int32_t damageRating(const AdndToSagaValues& values);
double totalDamagePerAttack(const AdndToSagaValues& values);
std::int32_t defenseRating(const AdndToSagaValues& values);

}  // namespace quorvath::convert
