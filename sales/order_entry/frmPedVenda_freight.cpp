// Freight proposed from the regional rules: a percentage of the products total for the
// customer's state and city, with a minimum.
#include <optional>
#include <tuple>

#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "sales/order_entry/frmPedVenda.h"
#include "sales/order_entry/store/order_entry_store.h"

namespace sales {

void frmPedVenda::Calculate_Frete_Regiao(const std::string& state, const std::string& city) {
  std::string uf = state, place = city;
  if (uf.empty()) std::tie(uf, place) = order_entry::customer_place(customer_key());
  const std::optional<order_entry::FreightRule> rule = order_entry::freight_rule(uf, place);
  if (!rule || (rule->percent <= 0 && rule->minimum <= 0)) {
    ui::MsgBox("Nenhuma configuração de frete para esta UF e/ou UF e Cidade foi encontrada.",
               ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  double freight = rule->minimum;
  if (rule->percent > 0) {
    freight = read_number(
        vb::Format(rule->percent * read_number(panTotal_Produtos.Caption()) / 100, "Standard"));
    if (freight < rule->minimum) freight = rule->minimum;
  }
  txtFrete.SetText(vb::Format(freight, "Standard"));
  if (txtFrete.LostFocus) txtFrete.LostFocus();
  ui::MsgBox("Frete calculado com base na tabela [" + rule->name + "] - " +
                 vb::Format(freight, "Currency"),
             ui::vbOKOnly | ui::vbInformation, kTitle);
}

}  // namespace sales
