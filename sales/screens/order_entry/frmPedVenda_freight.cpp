// Freight proposed from the regional rules: a percentage of the products total for the
// customer's state and city, with a minimum.
#include <optional>
#include <tuple>

#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

// An empty state replaces both state and city with the customer's; a given state is used with the
// city as passed, even an empty one.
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
    // Formatting and reading back rounds to cents before the minimum is compared. At 2 percent of
    // 3000.00 the freight is 60.00, and a minimum of 80 raises it to 80.00.
    freight = read_number(
        vb::Format(rule->percent * read_number(panTotal_Produtos.Caption()) / 100, "Standard"));
    if (freight < rule->minimum) freight = rule->minimum;
  }
  txtFrete.SetText(vb::Format(freight, "Standard"));
  // Setting the text moves no focus, so the handler is called by hand to have the new freight
  // treated like a typed one.
  if (txtFrete.LostFocus) txtFrete.LostFocus();
  ui::MsgBox("Frete calculado com base na tabela [" + rule->name + "] - " +
                 vb::Format(freight, "Currency"),
             ui::vbOKOnly | ui::vbInformation, kTitle);
}

std::string frmPedVenda::transport_profile() const {
  if (cboPerfil_Transporte.ListIndex() < 1) return {};
  return vb::Trim(vb::Right(cboPerfil_Transporte.Text(), 10));
}

void frmPedVenda::cboPerfil_Transporte_Click() {
  // Undoes the lock an earlier profile may have set.
  txtFrete.SetLocked(false);
  const std::string profile = transport_profile();
  if (profile.empty() || Session().DatabaseUpper().rfind("DRAVO", 0) != 0) return;
  cmdCalcular_Frete.SetEnabled(false);
  // While a document loads, its stored carrier and freight must not be replaced by proposed ones.
  if (bLoading) return;
  const long id = static_cast<long>(vb::Val(profile));
  if (id != 1 && id != 2 && id != 5) return;
  txtFrete.SetLocked(true);
  std::string state, city;
  // Profile 2 uses a fixed place; 1 and 5 take the customer's state and leave the city empty.
  if (id == 2) {
    state = "SP";
    city = "São Paulo";
  } else {
    state = order_entry::customer_facts(customer_key()).stat;
  }
  const std::string carrier = order_entry::carrier_of_state(state);
  if (carrier.empty()) return;
  perCarrier.SetCode(vb::Right(carrier, 4));
  perCarrier.RaiseLookup(ui::kLookupCode);
  if (id == 5) {
    txtFrete.SetText(vb::Format(0.0, "Standard"));
    txtFrete.LostFocus();
  } else {
    Calculate_Frete_Regiao(state, city);
  }
}

}  // namespace sales
