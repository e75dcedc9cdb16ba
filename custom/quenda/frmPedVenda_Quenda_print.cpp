// The follow-up report of the firm's form: a budget prints its own follow-up, an order the
// follow-up of the budget it was made from (the report selects budgets by their key, so an
// order's own key would select nothing).
#include <string>

#include "custom/quenda/frmPedVenda_Quenda.h"
#include "custom/quenda/quenda_seller_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"

namespace custom {

std::string frmPedVenda_Quenda::Follow_Up_Key() {
  if (CurrentKey().empty()) return {};
  return TipoDocumento() == 1 ? CurrentKey() : quenda::store::order_budget_key(CurrentKey());
}

void frmPedVenda_Quenda::cmdPrint_Quenda_Click() {
  if (CurrentKey().empty()) return;
  const std::string key = Follow_Up_Key();
  if (key.empty()) {
    ui::MsgBox(
        "Este pedido não foi gerado a partir de um orçamento: não há acompanhamento a imprimir.",
        ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  print_follow_up(key);
}

}  // namespace custom
