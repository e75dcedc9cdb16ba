// A budget's move to a new position chosen in the position dialog, as the entry form's
// "&Nova Posição" and the budget bar's "Alterar Posição" make it: refused for a budget a
// revision superseded or one in a closed position; otherwise the dialog asks the position and
// what the follow-up entry records (next action, memo, e-mail, phone, competitor and loss
// reason), and the budget object writes both.
#pragma once

#include <string>

namespace sales::budgets {

// Why the budget's position may not change now ("" when it may).
std::string position_change_refusal(const std::string& budget_key);
// True when the move was recorded; false when refused (shown), cancelled or not allowed.
bool ask_new_position(const std::string& budget_key);

}  // namespace sales::budgets
