#include "sales/budgets/budget_rights.h"

#include "security/Cls_Security.h"

namespace sales::budgets {

bool released(const std::string& description, const std::string& function, const std::string& memo,
              const std::string& document) {
  Cls_Security security;
  security.AddPendencia(description, 1, function);
  std::string event;
  return security.VerifyPendencias(memo, document, "", event, false, "");
}

}  // namespace sales::budgets
