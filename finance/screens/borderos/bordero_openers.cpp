/*
 * Checks the user's right and collects the payables before a borderô is created, and opens the
 * console on a freshly loaded form.
 */
#include "finance/screens/borderos/bordero_openers.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/screens/borderos/Cls_Bordero.h"
#include "finance/screens/borderos/frmBordero.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "security/rights/Cls_Security.h"

namespace finance::borderos {

std::optional<std::string> generate_bordero(const std::vector<std::string>& payables) {
  Cls_Security security;
  // This right works in reverse: holding it blocks the user.
  if (security.HasFunctionAcess("BLOQUEAR BOTÃO MOVIMENTAR")) {
    ui::MsgBox("Acesso Negado. Seu usuário não possui permissão para movimentar títulos.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return std::nullopt;
  }
  Cls_Bordero bordero;
  for (const std::string& key : payables) bordero.Adicionar_Titulo(key);
  std::string number;
  // The caller gets the same empty result for a refused right and for a dialog given up.
  if (!bordero.Gerar_Bordero(number)) return std::nullopt;
  return number;
}

void open_bordero_console() {
  // Unloading first keeps filters and rows of an earlier opening out of this one.
  Forms().unload<frmBordero>();
  frmBordero& f = Forms().get<frmBordero>();
  f.Load();
  f.VoqLoad();
  f.ShowModal();
  Forms().unload<frmBordero>();
}

}  // namespace finance::borderos
