/*
 * Prices a product with its markup taken as a margin on the net price, then adds one commission
 * and the taxes. The form is loaded first, then given the product, parties and branch;
 * Calcular_Valores reads those keys and the fields and leaves the result in preco_. It runs on
 * activation, when an input field loses focus, or by a direct call on a form that is loaded but
 * not shown. There are no price limits here, so accepting just marks success and hides the form.
 */
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Morvil.h"

#include "core/money/Cls_Monetary.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/price_formation_store.h"
#include "sales/price_formation/gross_up.h"
#include "sales/price_formation/price_formation_store.h"
#include "sales/screens/price_formation/imported_product_fill.h"
#include "sales/screens/price_formation/notional_item.h"

namespace sales {

namespace {

std::string standard(double v) { return vb::Format(vb::Variant(v), "STANDARD"); }

}  // namespace

frmFormar_Preco_Venda_Morvil::frmFormar_Preco_Venda_Morvil()
    : ui::Form("frmFormar_Preco_Venda_Morvil") {
  SetCaption("Formação de Preço de Venda (MORVIL BMS/ONDREL)");
  txtMC_Cotacao.SetValue(3.2);
  txtMC_PIS_COFINS.SetValue(9.25);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  for (ui::NumericEdit* field :
       {&txtComissao_1, &txtMC_Cotacao, &txtMC_Custo_NET, &txtMC_Fator_Importacao,
        &txtMC_ICMS_Aliquota, &txtMC_ICMS_Efetivo, &txtMC_Markup, &txtMC_PIS_COFINS})
    field->LostFocus = [this] { Calcular_Valores(); };
  ui::Placement(*this)
      .row()
      .field("  CUSTO NET FABRICANTE", txtMC_Custo_NET)
      .field(lblLabel_Moeda_Custo)
      .done()
      .field("  FATOR IMPORTAÇÃO (%)", txtMC_Fator_Importacao)
      .field("  COTAÇÃO DA MOEDA", txtMC_Cotacao)
      .field("  MARKUP (%)", txtMC_Markup)
      .field("  % COMISSÃO V1", txtComissao_1)
      .field("  PREÇO LÍQUIDO (PVL)", panMC_Preco_Liquido)
      .field("ICMS  % BASE DE CÁLCULO", panMC_ICMS_Base)
      .field("  % ALÍQUOTA", txtMC_ICMS_Aliquota)
      .field("  % IPI NA BASE DO ICMS", panMC_IPI_Sobre_ICMS_Aliquota)
      .field("  % ALÍQUOTA EFETIVA", txtMC_ICMS_Efetivo)
      .field("  PIS / COFINS (%)", txtMC_PIS_COFINS)
      .field(" PREÇO DE VENDA COM ICMS / PIS / COFINS:", panMC_Preco_Venda)
      .buttons({cmdOk, cmdFechar});
}

void frmFormar_Preco_Venda_Morvil::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The returned quotation is not kept, because no limits are measured from it.
  price_formation::quotation_of_the_day(txtMC_Cotacao);
  loaded_ = true;
}

// Must come before the calculation that is to use it: the code also goes into the item's ICMS
// lookup, and the rate into the tax total.
void frmFormar_Preco_Venda_Morvil::Filial(const std::string& code) {
  filial_ = code;
  txtMC_PIS_COFINS.SetValue(code == "001" || code == "002" ? 3.65 : 9.25);
}

void frmFormar_Preco_Venda_Morvil::Prod_Pkey(const std::string& key) {
  prod_pkey_ = key;
  const price_formation::ImportedProduct p = price_formation::fill_imported_product(
      key,
      {lblLabel_Moeda_Custo, txtMC_Custo_NET, txtMC_Fator_Importacao, txtMC_Cotacao, txtMC_Markup},
      price_formation::LocalCurrencyLocks::Unchanged);
  if (!p.found) return;
  origin_ = p.origin;
}

void frmFormar_Preco_Venda_Morvil::Calcular_Valores() {
  // Before Form_Load the quotation is not ready, so a call made too early does nothing.
  if (!loaded_) return;
  // This comes first because the gross-up at the end reads the effective ICMS field handed over
  // here.
  price_formation::show_item_icms(
      {panMC_ICMS_Base, txtMC_ICMS_Aliquota, panMC_IPI_Sobre_ICMS_Aliquota, txtMC_ICMS_Efetivo},
      {prod_pkey_, cust_pkey_, moty_pkey_, origin_, filial_});

  const double markup = txtMC_Markup.Value();
  // At 100 the divisor below would be 0, and above it negative. The refusal keeps the last preco_,
  // which is 0 on a new form.
  if (markup >= 100) {
    // A markup taken as a margin on the price must stay below the whole price.
    price_formation::refuse_price("O markup deve ser menor que 100%");
    return;
  }
  const double cost = txtMC_Custo_NET.Value();
  // Cost 100, factor 20, markup 20 and quotation 3.2 give 120 / 0.8 * 3.2 = 480. A product costed
  // in reais has factor 0 and quotation 1, so the same formula serves it.
  const double net = (cost + cost * txtMC_Fator_Importacao.Value() / 100) / (1 - markup / 100) *
                     txtMC_Cotacao.Value();
  // The commission is added on top of the net price rather than taken as a share of it: 5 % of 480
  // makes 504.
  const double pvl = net + net * txtComissao_1.Value() / 100;
  panMC_Preco_Liquido.SetCaption(standard(pvl));
  const std::optional<double> price =
      price_formation::grossed_up(pvl, txtMC_ICMS_Efetivo.Value() + txtMC_PIS_COFINS.Value());
  // Without a grossed-up price the new net price is shown, but preco_ and its caption stay.
  if (!price) return;
  preco_ = *price;
  panMC_Preco_Venda.SetCaption(standard(preco_));
}

void frmFormar_Preco_Venda_Morvil::cmdOk_Click() {
  success_ = true;
  Hide();
}

void frmFormar_Preco_Venda_Morvil::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace sales
