/*
 * Puts one release question to Cls_Security as a pending item, and shows the error text when an
 * interception procedure could not run.
 */
#include "sales/budgets/budget_rights.h"

#include "core/session/app_title.h"
#include "platform/vb/interaction.h"
#include "security/rights/Cls_Security.h"

namespace sales::budgets {

bool released(const std::string& description, const std::string& function, const std::string& memo,
              const std::string& document) {
  Cls_Security security;
  security.AddPendencia(description, 1, function);
  // Whatever VerifyPendencias may leave in event is dropped; the caller gets just its result.
  std::string event;
  return security.VerifyPendencias(memo, document, "", event, false, "");
}

void show_interception_failure(const std::string& procedure, const std::string& error) {
  vb::MsgBox("Não foi possível executar o procedimento de interceptação de fluxo " + procedure +
                 "\r\n\r\n" + error,
             vb::vbOKOnly | vb::vbCritical, core::kAppTitle);
}

}  // namespace sales::budgets
