// Releases a budget operation asks for: one pending item under a function right, shown in the
// pending-authorisation window; true when a user holding the right released it. And the
// message of an installation's interception procedure that could not run.
#pragma once

#include <string>

namespace sales::budgets {

bool released(const std::string& description, const std::string& function, const std::string& memo,
              const std::string& document);
void show_interception_failure(const std::string& procedure, const std::string& error);

}  // namespace sales::budgets
