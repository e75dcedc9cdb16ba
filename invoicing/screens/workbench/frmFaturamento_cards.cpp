// The steps after an invoicing that the workbench owns: the card data of the new document's
// card receivables and the automatic batch withdrawal of its items.
#include "core/session/app_title.h"
#include "invoicing/screens/workbench/dialogs/after_invoicing_steps.h"
#include "invoicing/screens/workbench/dialogs/card_identification.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "platform/vb/interaction.h"

namespace invoicing {

void frmFaturamento::Identificar_Recebimentos_Cartao(const std::string& sFiou_Pkey) {
  workbench::identify_card_receivables(sFiou_Pkey);
}

void frmFaturamento::Baixar_Lotes_Automatico(const std::string& sFiou_Pkey) {
  const std::string shortages =
      workbench::shortage_text(workbench::withdraw_lots_oldest_first(sFiou_Pkey));
  if (!shortages.empty()) vb::MsgBox(shortages, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}

}  // namespace invoicing
