// The technical scope of a budget ("Requisitos API" of the budget menu in one installation),
// whose form the installation's own area (custom/) has and the program's start installs here.
#pragma once

#include <functional>
#include <string>

namespace sales {

// Shows the scope form modally on the budget.
using BudgetScopeForm = std::function<void(const std::string& budget_key)>;
BudgetScopeForm& budget_scope_form();

}  // namespace sales
