/*
 * Builds the sale price of a product from its average cost, a margin and the taxes that are shares
 * of the price. The caller sets product, customer, movement type and branch before showing the
 * form, since Form_Activate fetches the cost and calculates at once. Recalcular then asks for the
 * rates anew on each run, writes them into the locked fields and reads the effective ICMS back
 * from there to form the price. The buttons record the user's choice in success_ and hide the
 * form.
 */
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Brunholt.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "sales/price_formation/gross_up.h"
#include "sales/price_formation/price_formation_store.h"
#include "sales/screens/price_formation/notional_item.h"
#include "stock/posting/Cls_Stock.h"

namespace sales {

namespace {

constexpr const char* kStandardWarehouse = "11111111-1111-1111-1111-111111111111";

std::string standard(double v) { return vb::Format(vb::Variant(v), "STANDARD"); }

}  // namespace

frmFormar_Preco_Venda_Brunholt::frmFormar_Preco_Venda_Brunholt()
    : ui::Form("frmFormar_Preco_Venda_Brunholt") {
  SetCaption("Formação de Preço de Venda");
  // The sum of the 1.65 and 7.60 named in the field's label.
  txtMC_PIS_COFINS.SetValue(9.25);
  txtMC_ICMS_Efetivo.SetFormat("#,##0.000##");
  cmdCusto_Medio.Click = [this] { cmdCusto_Medio_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  for (ui::NumericEdit* field :
       {&txtIPI, &txtMC_Custo_NET, &txtMC_ICMS_Efetivo, &txtMC_Markup, &txtMC_PIS_COFINS})
    field->LostFocus = [this] { Recalcular(); };
  ui::Placement(*this)
      .row()
      .field("  CUSTO MÉDIO", txtMC_Custo_NET)
      .field(cmdCusto_Medio)
      .done()
      .field("  MARGEM (%)", txtMC_Markup)
      .field("  PREÇO LÍQUIDO", panMC_Preco_Liquido)
      .field("  IPI (%)", txtIPI)
      .row()
      .field("  ICMS - BASE e ALÍQUOTA", panMC_ICMS_Base)
      .field(panMC_ICMS_Aliquota)
      .done()
      .field("  ICMS SOBRE IPI", panICMS_Sobre_IPI)
      .field("  ICMS - ALÍQUOTA FINAL EFETIVA (%)", txtMC_ICMS_Efetivo)
      .field("  PIS (1,65%) / COFINS (7,60%)", txtMC_PIS_COFINS)
      .field(" PREÇO DE VENDA COM ICMS / PIS / COFINS:", panMC_Preco_Venda)
      .buttons({cmdOk, cmdFechar});
}

void frmFormar_Preco_Venda_Brunholt::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // These three are not typed: Recalcular overwrites the ICMS and the IPI, and PIS/COFINS stays at
  // the constructor's value.
  txtMC_ICMS_Efetivo.SetReadOnly(true);
  txtMC_PIS_COFINS.SetReadOnly(true);
  txtIPI.SetReadOnly(true);
}

void frmFormar_Preco_Venda_Brunholt::Form_Activate() {
  // The cost has to be in its field before Recalcular reads it.
  cmdCusto_Medio_Click();
  Recalcular();
}

// An unknown product leaves the margin and the origin untouched. A margin of zero or less counts
// as not set and becomes 40.
void frmFormar_Preco_Venda_Brunholt::Prod_Pkey(const std::string& key) {
  prod_pkey_ = key;
  const price_formation::MarginProduct p = price_formation::margin_product(key);
  if (!p.found) return;
  txtMC_Markup.SetValue(p.margin > 0 ? p.margin : 40);
  origin_ = p.origin;
}

void frmFormar_Preco_Venda_Brunholt::cmdCusto_Medio_Click() {
  double average = 0, last = 0;
  stock::Cls_Stock().GetCusto(prod_pkey_, kStandardWarehouse, average, last);
  txtMC_Custo_NET.SetValue(average);
}

void frmFormar_Preco_Venda_Brunholt::Recalcular() {
  const price_formation::PricingCustomer customer = price_formation::pricing_customer(cust_pkey_);
  // Without a movement type or branch there is no document to ask: no IPI, ICMS 0, full base.
  const price_formation::ItemRates rates =
      moty_pkey_.empty() || Filial.empty()
          ? price_formation::ItemRates{}
          : price_formation::notional_item_rates(
                {prod_pkey_, cust_pkey_, moty_pkey_, origin_, Filial}, customer);
  const double ipi = rates.ipi;
  txtIPI.SetValue(ipi);
  // Passing the customer's state as both origin and destination yields its internal rate. Only the
  // rate is replaced; the IPI and the ICMS base still come from the notional document.
  double icms = customer.final_consumer
                    ? mod_Fiscal::Get_Aliquota_Interestadual(customer.state, customer.state, "")
                    : rates.icms;
  panMC_ICMS_Aliquota.SetCaption(standard(icms));
  // ICMS is also due on the IPI, expressed here as extra points of the rate: IPI 10 and ICMS 18
  // give 1.8, so the rate becomes 19.8.
  const double on_ipi = ipi > 0 ? ipi / 100 * icms : 0;
  panICMS_Sobre_IPI.SetCaption(standard(on_ipi) + "%");
  icms += on_ipi;
  // Shown after the IPI points were added to the rate, but the base itself is not affected by
  // them.
  panMC_ICMS_Base.SetCaption(standard(rates.icms_base));
  // The base is a percentage: 100 leaves 19.8 as it is, 50 halves it to 9.9. Five decimals match
  // the precision of the field.
  txtMC_ICMS_Efetivo.SetValue(vb::round_half_away(rates.icms_base * icms / 100, 5));

  const double net = price_formation::net_price(txtMC_Custo_NET.Value(), txtMC_Markup.Value());
  panMC_Preco_Liquido.SetCaption(standard(net));
  // Both taxes are summed before the grossing up because each is a share of the same final price:
  // 19.8 and 9.25 make 29.05.
  const std::optional<double> price =
      price_formation::grossed_up(net, txtMC_ICMS_Efetivo.Value() + txtMC_PIS_COFINS.Value());
  if (!price) return;
  preco_ = *price;
  panMC_Preco_Venda.SetCaption(standard(preco_));
}

// The installation sets no limits: the price is accepted at once.
void frmFormar_Preco_Venda_Brunholt::cmdOk_Click() {
  success_ = true;
  Hide();
}

// The calculated price stays in preco_, so Success tells the caller whether it may be used.
void frmFormar_Preco_Venda_Brunholt::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace sales
