/*
 * Works out a product's sale price from its cost fields and the item's tax rates, and lets it
 * through when the limits allow. The caller loads the form and then sets the product, customer and
 * movement keys; activation runs Recalcular, and so does leaving an input field. Recalcular keeps
 * its result in preco_, which the caller reads after cmdOk_Click has set success_ and hidden the
 * form. The limits are fixed at the first activation from the base markup, the base quotation and
 * the negotiation margin then shown.
 */
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Dalvor.h"

#include <optional>

#include "core/money/Cls_Monetary.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/price_formation/gross_up.h"
#include "sales/price_formation/price_formation_store.h"
#include "sales/screens/price_formation/imported_product_fill.h"
#include "sales/screens/price_formation/notional_item.h"

namespace sales {

namespace {

std::string standard(double v) { return vb::Format(vb::Variant(v), "STANDARD"); }

}  // namespace

frmFormar_Preco_Venda_Dalvor::frmFormar_Preco_Venda_Dalvor()
    : ui::Form("frmFormar_Preco_Venda_Dalvor") {
  SetCaption("Formação de Preço de Venda");
  txtMC_Cotacao.SetValue(3.2);
  // No method of this class changes the rate later and Form_Load locks the field, so 3.65 goes
  // into the tax total.
  txtMC_PIS_COFINS.SetValue(3.65);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  for (ui::NumericEdit* field :
       {&txtComissao_1, &txtComissao_2, &txtMC_Cotacao, &txtMC_Custo_NET, &txtMC_Fator_Importacao,
        &txtMC_ICMS_Efetivo, &txtMC_Markup, &txtMC_Negociacao, &txtMC_PIS_COFINS})
    field->LostFocus = [this] { Recalcular(); };
  ui::Placement(*this)
      .row()
      .field("  CUSTO NET FABRICANTE", txtMC_Custo_NET)
      .field(lblLabel_Moeda_Custo)
      .done()
      .field("  FATOR IMPORTAÇÃO (%)", txtMC_Fator_Importacao)
      .field("  COTAÇÃO DA MOEDA", txtMC_Cotacao)
      .field("  MARKUP (%)", txtMC_Markup)
      .field("  MARGEM NEGOCIAÇÃO (NEG) (%)", txtMC_Negociacao)
      .field("  % COMISSÃO V1", txtComissao_1)
      .field("  % COMISSÃO V2", txtComissao_2)
      .field("  PREÇO LÍQUIDO (PVL)", panMC_Preco_Liquido)
      .row()
      .field("  ICMS = BASE | ALÍQUOTA | ALÍQUOTA EFETIVA", panMC_ICMS_Base)
      .field(panMC_ICMS_Aliquota)
      .field(txtMC_ICMS_Efetivo)
      .done()
      .field("  PIS / COFINS (%)", txtMC_PIS_COFINS)
      .field(" PREÇO DE VENDA COM ICMS / PIS / COFINS:", panMC_Preco_Venda)
      .buttons({cmdOk, cmdFechar});
}

void frmFormar_Preco_Venda_Dalvor::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The returned quotation is kept apart from the field as the base of the limits, so typing
  // another quotation does not move them.
  base_quotation_ = price_formation::quotation_of_the_day(txtMC_Cotacao);
  limits_set_ = false;
  loaded_ = true;
  // The locks go on before the product is read: Prod_Pkey unlocks the import factor for a foreign
  // cost, and loading the form after it would lock the factor again.
  for (ui::NumericEdit* field :
       {&txtMC_Custo_NET, &txtMC_Fator_Importacao, &txtMC_ICMS_Efetivo, &txtMC_PIS_COFINS})
    field->SetReadOnly(true);
}

void frmFormar_Preco_Venda_Dalvor::Form_Activate() {
  Recalcular();
  // A later activation recalculates but keeps the first limits. Taking them again would make a
  // negotiation margin typed meanwhile its own base.
  if (limits_set_) return;
  limits_ = price_formation::formation_limits("TRESKFIRE_FORM_PRECO_LIVRE",
                                              "TRESKFIRE_FORM_PRECO_RESTRITO", base_markup_,
                                              base_quotation_, txtMC_Negociacao.Value());
  limits_set_ = true;
}

// Needs a loaded form, since Form_Load sets the locks and the quotation that a product costed in
// reais then overrides. An unknown product leaves the fields, origin and base markup as they were.
void frmFormar_Preco_Venda_Dalvor::Prod_Pkey(const std::string& key) {
  prod_pkey_ = key;
  const price_formation::ImportedProduct p = price_formation::fill_imported_product(
      key,
      {lblLabel_Moeda_Custo, txtMC_Custo_NET, txtMC_Fator_Importacao, txtMC_Cotacao, txtMC_Markup},
      price_formation::LocalCurrencyLocks::LockedOrFactorUnlocked);
  if (!p.found) return;
  origin_ = p.origin;
  // The limits start from this markup even when the field shows the product's own.
  base_markup_ = p.markup;
}

void frmFormar_Preco_Venda_Dalvor::Recalcular() {
  if (!loaded_) return;
  const price_formation::PricingCustomer customer = price_formation::pricing_customer(cust_pkey_);
  // The rates are those of a notional item at branch "001"; without a movement type there is no
  // lookup and default rates stand in.
  const price_formation::ItemRates rates =
      moty_pkey_.empty() ? price_formation::ItemRates{}
                         : price_formation::notional_item_rates(
                               {prod_pkey_, cust_pkey_, moty_pkey_, origin_, "001"}, customer);
  // A final consumer of another state pays its internal rate.
  const double rate =
      vb::UCase(customer.state) != "SP" && customer.final_consumer
          ? mod_Fiscal::Get_Aliquota_Interestadual(customer.state, customer.state, "")
          : rates.icms;
  panMC_ICMS_Aliquota.SetCaption(standard(rate));
  panMC_ICMS_Base.SetCaption(standard(rates.icms_base));
  // The effective rate is the nominal one reduced to the taxed base: a base of 80 at 18 gives
  // 14.40. The gross-up below reads it back from this field.
  txtMC_ICMS_Efetivo.SetValue(Voq_Proc::RoundValue(rates.icms_base * rate / 100, 2));

  // A cost of 100 with factor 20, quotation 3.2 and markup 50 gives 1.2 * 100 * 3.2 * 1.5 = 576.
  const double cost = (txtMC_Fator_Importacao.Value() / 100 + 1) * txtMC_Custo_NET.Value() *
                      txtMC_Cotacao.Value() * (txtMC_Markup.Value() / 100 + 1);
  // Negotiation and commissions are shares of the net price, so they are summed and divided out: 5
  // + 3 + 2 turns 576 into 576 / 0.9 = 640.
  const std::optional<double> net = price_formation::over_shares(
      cost, txtMC_Negociacao.Value() + txtComissao_1.Value() + txtComissao_2.Value());
  // With no net price, preco_ and both price captions keep their last values.
  if (!net) return;
  const double pvl = *net;
  panMC_Preco_Liquido.SetCaption(standard(pvl));
  const std::optional<double> price =
      price_formation::grossed_up(pvl, txtMC_ICMS_Efetivo.Value() + txtMC_PIS_COFINS.Value());
  if (!price) return;
  preco_ = vb::Round(*price, 1);
  panMC_Preco_Venda.SetCaption(standard(preco_));
}

void frmFormar_Preco_Venda_Dalvor::cmdOk_Click() {
  // A refusal leaves the form open and success_ untouched, so the user can change the values and
  // try again.
  if (!price_formation::within_limits_or_released(
          {txtMC_Markup, txtMC_Cotacao, txtMC_Negociacao, "MARKUP", "COTAÇÃO DA MOEDA",
           "MARGEM NEGOCIAÇÃO (NEG)"},
          limits_))
    return;
  success_ = true;
  // Hiding ends the modal call but keeps the object, from which the caller still reads the price
  // and fields.
  Hide();
}

void frmFormar_Preco_Venda_Dalvor::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace sales
