// Payables from tagged service orders: the payable form opens once per item that is not billed
// on the invoice, pre-filled with the item's branch, number, description and value; the user
// completes and saves each one there. The closing message says how many were saved.
#include <fmt/format.h>

#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "services/console/os_finance_store.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace mod_frmOS_Maintenance {

namespace {

constexpr const char* kWorking = "Gerando títulos a pagar...";

bool quenda() { return vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI"; }

PayablePrefill prefill_of(const services::console::PayableItem& item) {
  PayablePrefill p;
  p.site = item.site;
  p.document = "OS" + item.number;
  p.description = "OS" + item.number + " -[" + item.product + "]";
  p.value = vb::Format(db::Value(item.value.to_double()), "Standard");
  if (quenda()) {
    p.cash_flow_code = "0092";
    p.cost_centre = services::console::branch_cost_centre(item.site);
  }
  return p;
}

}  // namespace

void OS_Gerar_Financeiro_Pagar(const std::string& sTag) {
  if (vb::MsgBox("Confirma geração dos Títulos?", vb::vbYesNo | vb::vbQuestion, core::kAppTitle) !=
      vb::vbYes)
    return;
  const auto& form = console_openers().payable;
  if (!form) {
    vb::MsgBox("Recurso não liberado ou indisponível.", vb::vbOKOnly | vb::vbExclamation,
               core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy(kWorking);
  const std::vector<services::console::PayableItem> items = services::console::payable_items(sTag);
  if (items.empty()) {
    busy.end();
    vb::MsgBox("Não existem títulos a serem gerados!", vb::vbOKOnly | vb::vbExclamation,
               core::kAppTitle);
    return;
  }
  std::size_t saved = 0;
  for (const auto& item : items) {
    busy.end();
    if (form(prefill_of(item))) ++saved;
    busy.message(kWorking);
  }
  busy.end();
  // Success is told only for what was saved: closing every form without saving is no success.
  if (saved == 0) {
    vb::MsgBox("Nenhum título a pagar foi gerado.", vb::vbOKOnly | vb::vbExclamation,
               core::kAppTitle);
  } else if (saved == items.size()) {
    vb::MsgBox("Títulos gerados com sucesso!", vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
  } else {
    vb::MsgBox(fmt::format("{} de {} títulos a pagar foram gerados.", saved, items.size()),
               vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
  }
}

}  // namespace mod_frmOS_Maintenance
