/*
 * Looks up the signed-in user's edit right on the product form and returns it as a yes or no. The
 * refusal message is shown before false comes back, so a caller needs no message of its own.
 */
#include "products/mass_change/mass_change_rights.h"

#include "core/session/session_context.h"
#include "platform/vb/interaction.h"
#include "products/pricing/Cls_Product.h"
#include "security/rights/Cls_Security.h"

namespace products::mass_change {

bool may_change_products() {
  if (Cls_Security().rights_on_form(kProductForm, Session().UserKey).Edicao) return true;
  vb::MsgBox(
      "Acesso Negado.\r\nVocê não tem Privilégios para Executar esta Operação!\r\n\r\n"
      "Solicite ao administrador do sistema a liberação necessária para essa função.",
      vb::vbExclamation, "Acesso Negado!");
  return false;
}

}  // namespace products::mass_change
