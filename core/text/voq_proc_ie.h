// Voq_Proc::ValidateIE: whether a state registration (inscrição estadual) is valid for a
// Brazilian state, by the length, fixed prefixes and check digits that each state's tax office
// publishes for its numbers. "ISENTO" is valid everywhere. Masks and punctuation in the number
// are ignored (only the digits count, plus the leading "P" of a São Paulo rural producer);
// an unknown state, an empty number, Null or a number of the wrong shape is invalid. Never
// raises.
#pragma once

#include "platform/db/value.h"

namespace Voq_Proc {

// `state` is the two-letter code ("SP"); a longer text such as "SP - São Paulo" counts by its
// first two letters, in any letter case.
bool ValidateIE(const db::Value& state, const db::Value& number);

}  // namespace Voq_Proc
