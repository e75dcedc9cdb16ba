/*
 * Gives callers the session's stored scope form callback, by reference.
 */
#include "sales/budgets/budget_scope_form.h"

#include "core/session/session_context.h"

namespace sales {

BudgetScopeForm& budget_scope_form() { return Session().State<BudgetScopeForm>(); }

}  // namespace sales
