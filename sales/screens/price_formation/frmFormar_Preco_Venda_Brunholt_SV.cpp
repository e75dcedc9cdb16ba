/*
 * Prices a service: the purchase price raised by a margin is grossed up by ISS and PIS/COFINS. The
 * caller sets product and customer first; Form_Activate then loads the cost and calculates, and
 * leaving a field calculates again. Recalcular sets the ISS itself from the customer's state, so
 * no movement type is needed. The result is read through Preco and Success once a button has
 * hidden the form.
 */
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Brunholt_SV.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/price_formation/gross_up.h"
#include "sales/price_formation/price_formation_store.h"

namespace sales {

namespace {

std::string standard(double v) { return vb::Format(vb::Variant(v), "STANDARD"); }

}  // namespace

frmFormar_Preco_Venda_Brunholt_SV::frmFormar_Preco_Venda_Brunholt_SV()
    : ui::Form("frmFormar_Preco_Venda_Brunholt_SV") {
  SetCaption("Formação de Preço de Venda - Serviço");
  txtMC_PIS_COFINS.SetValue(9.25);
  cmdCusto_Medio.Click = [this] { cmdCusto_Medio_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  for (ui::NumericEdit* field : {&txtISS, &txtMC_Custo_NET, &txtMC_Markup, &txtMC_PIS_COFINS})
    field->LostFocus = [this] { Recalcular(); };
  ui::Placement(*this)
      .row()
      .field("  CUSTO DE REPOSIÇÃO", txtMC_Custo_NET)
      .field(cmdCusto_Medio)
      .done()
      .field("  MARGEM (%)", txtMC_Markup)
      .field("  PREÇO LÍQUIDO", panMC_Preco_Liquido)
      .field("  ISS (%)", txtISS)
      .field("  PIS (1,65%) / COFINS (7,60%)", txtMC_PIS_COFINS)
      .field(" PREÇO DE VENDA COM ISS / PIS / COFINS:", panMC_Preco_Venda)
      .buttons({cmdOk, cmdFechar});
}

void frmFormar_Preco_Venda_Brunholt_SV::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Both rates are given by the form, so the user changes only the cost and the margin.
  txtMC_PIS_COFINS.SetReadOnly(true);
  txtISS.SetReadOnly(true);
}

void frmFormar_Preco_Venda_Brunholt_SV::Form_Activate() {
  cmdCusto_Medio_Click();
  Recalcular();
}

void frmFormar_Preco_Venda_Brunholt_SV::Prod_Pkey(const std::string& key) {
  prod_pkey_ = key;
  const price_formation::MarginProduct p = price_formation::margin_product(key);
  // A product without a positive margin starts at 40; an unknown one leaves the field as it was.
  if (p.found) txtMC_Markup.SetValue(p.margin > 0 ? p.margin : 40);
}

void frmFormar_Preco_Venda_Brunholt_SV::cmdCusto_Medio_Click() {
  txtMC_Custo_NET.SetValue(price_formation::purchase_price(prod_pkey_));
  // The new cost changes the price at once, without waiting for a field to lose focus.
  Recalcular();
}

void frmFormar_Preco_Venda_Brunholt_SV::Recalcular() {
  // Services abroad pay no ISS.
  const bool abroad = vb::UCase(price_formation::pricing_customer(cust_pkey_).state) == "EX";
  // Set on each run, so the rate follows the customer. A state other than EX, even an empty one,
  // gives 4.
  txtISS.SetValue(abroad ? 0 : 4);
  const double net = price_formation::net_price(txtMC_Custo_NET.Value(), txtMC_Markup.Value());
  panMC_Preco_Liquido.SetCaption(standard(net));
  // The shares add up to 13.25 within the country and to 9.25 for a customer abroad.
  const std::optional<double> price =
      price_formation::grossed_up(net, txtISS.Value() + txtMC_PIS_COFINS.Value());
  if (!price) return;
  preco_ = *price;
  panMC_Preco_Venda.SetCaption(standard(preco_));
}

// Takes the price last formed, without checking limits.
void frmFormar_Preco_Venda_Brunholt_SV::cmdOk_Click() {
  success_ = true;
  Hide();
}

// Only success_ marks the cancelling; preco_ keeps its value.
void frmFormar_Preco_Venda_Brunholt_SV::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace sales
