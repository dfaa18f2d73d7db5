#pragma once
// How a monster's SAGA ratings become AD&D statistics. The dialogue runs each stored rule right
// after the input it needs and works the shown-only values out as it writes their lines.

#include <optional>
#include <string_view>

#include "convert/program_state.h"

namespace quorvath::convert {

// Stored results. An overflow stops the program with "Overflow" from inside these.
double hitDice(double physiqueRating);
double intelligence(double intellectRating);
// A rating with no row in the table keeps the previous Armor Class.
double armorClassFor(double defenseRating, double previousArmorClass);

// Shown only, never stored: worked out at the moment their result line is written.
double maxMovementRating(const SagaToAdndValues& values);
double maxHitPoints(const SagaToAdndValues& values);
double morale(const SagaToAdndValues& values);
double maxDamage(const SagaToAdndValues& values);

// Nothing for an intelligence that no row matches (a fraction such as 2.5).
std::optional<std::string_view> intelligenceBandLine(double intelligence);

}  // namespace quorvath::convert
