#include "sales/budgets/budget_rights.h"

#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "security/rights/Cls_Security.h"

namespace sales::budgets {

bool released(const std::string& description, const std::string& function, const std::string& memo,
              const std::string& document) {
  Cls_Security security;
  security.AddPendencia(description, 1, function);
  std::string event;
  return security.VerifyPendencias(memo, document, "", event, false, "");
}

void show_interception_failure(const std::string& procedure, const std::string& error) {
  ui::MsgBox("Não foi possível executar o procedimento de interceptação de fluxo " + procedure +
                 "\r\n\r\n" + error,
             ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
}

}  // namespace sales::budgets
