/*
 * Prices a product from its cost, negotiation margin and four commissions, with field locks and
 * limits that depend on the user's group. Loading sets the locks and the base quotation, the
 * product key then fills the cost fields, and activation calculates and fixes the limits once.
 * Recalcular also runs when an input field loses focus and keeps the rounded price in preco_.
 * cmdOk_Click checks the markup, quotation and negotiation margin against those limits before it
 * marks success.
 */
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tolva.h"

#include <optional>

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "sales/price_formation/gross_up.h"
#include "sales/screens/price_formation/imported_product_fill.h"
#include "sales/screens/price_formation/notional_item.h"

namespace sales {

namespace {

// The captions of the limited fields; a pending authorisation names them as they stand.
const char* const kMarkupLabel = "  MARKUP";
const char* const kQuotationLabel = "  COTAÇÃO DA MOEDA";
const char* const kNegotiationLabel = "  MARGEM NEGOCIAÇÃO (NEG)";
// One constant serves both the field locks and the limits, so the two rest on the same group.
const char* const kFreeGroup = "TOLVAFIRE_FORM_PRECO_LIVRE";

std::string standard(double v) { return vb::Format(vb::Variant(v), "STANDARD"); }

}  // namespace

frmFormar_Preco_Venda_Tolva::frmFormar_Preco_Venda_Tolva()
    : ui::Form("frmFormar_Preco_Venda_Tolva") {
  SetCaption("Formação de Preço de Venda (TOLVA)");
  txtMC_Cotacao.SetValue(3.2);
  // Counts as a 5 % share of the net price until the user or a remembered formation value replaces
  // it.
  txtMC_Negociacao.SetValue(5);
  txtMC_PIS_COFINS.SetValue(9.25);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  for (ui::NumericEdit* field :
       {&txtComissao_1, &txtComissao_2, &txtComissao_3, &txtComissao_4, &txtMC_Cotacao,
        &txtMC_Custo_NET, &txtMC_Fator_Importacao, &txtMC_ICMS_Aliquota, &txtMC_ICMS_Efetivo,
        &txtMC_Markup, &txtMC_Negociacao, &txtMC_PIS_COFINS})
    field->LostFocus = [this] { Recalcular(); };
  ui::Placement(*this)
      .row()
      .field("  CUSTO NET FABRICANTE", txtMC_Custo_NET)
      .field(lblLabel_Moeda_Custo)
      .done()
      .field("  FATOR IMPORTAÇÃO (%)", txtMC_Fator_Importacao)
      .field(kQuotationLabel, txtMC_Cotacao)
      .field(kNegotiationLabel, txtMC_Negociacao)
      .field(kMarkupLabel, txtMC_Markup)
      .row()
      .field("  % COMISSÃO V1", txtComissao_1)
      .field("  % COMISSÃO V2", txtComissao_2)
      .done()
      .row()
      .field("  % COMISSÃO V3", txtComissao_3)
      .field("  % COMISSÃO V4", txtComissao_4)
      .done()
      .field("  PREÇO LÍQUIDO (PVL)", panMC_Preco_Liquido)
      .field("ICMS  % BASE DE CÁLCULO", panMC_ICMS_Base)
      .field("  % ALÍQUOTA", txtMC_ICMS_Aliquota)
      .field("  % IPI NA BASE DO ICMS", panMC_IPI_Sobre_ICMS_Aliquota)
      .field("  % ALÍQUOTA EFETIVA", txtMC_ICMS_Efetivo)
      .field("  PIS / COFINS (%)", txtMC_PIS_COFINS)
      .field(" PREÇO DE VENDA COM ICMS / PIS / COFINS:", panMC_Preco_Venda)
      .buttons({cmdOk, cmdFechar});
}

bool frmFormar_Preco_Venda_Tolva::free_member() const {
  return price_formation::in_group_of_setting(kFreeGroup);
}

void frmFormar_Preco_Venda_Tolva::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Kept apart from the field so that the limits do not follow a quotation the user types.
  base_quotation_ = price_formation::quotation_of_the_day(txtMC_Cotacao);
  loaded_ = true;
  for (ui::NumericEdit* field :
       {&txtMC_Custo_NET, &txtMC_Fator_Importacao, &txtMC_ICMS_Efetivo, &txtMC_PIS_COFINS})
    field->SetReadOnly(true);
  // Members of the free group may edit the nominal ICMS and the PIS/COFINS. The second call must
  // follow the loop, which has just locked PIS/COFINS for everyone; the net cost and the effective
  // ICMS stay locked for members too.
  const bool locked = !free_member();
  txtMC_ICMS_Aliquota.SetReadOnly(locked);
  txtMC_PIS_COFINS.SetReadOnly(locked);
}

void frmFormar_Preco_Venda_Tolva::Form_Activate() {
  Recalcular();
  // The limits are taken once, after the fields have been filled. Doing it at each activation
  // would turn an edited negotiation margin into the new base.
  if (limits_set_) return;
  limits_ =
      price_formation::formation_limits(kFreeGroup, "TOLVAFIRE_FORM_PRECO_RESTRITO", base_markup_,
                                        base_quotation_, txtMC_Negociacao.Value());
  limits_set_ = true;
}

// The form must be loaded already, because Form_Load locks the import factor that a free member
// gets unlocked here.
void frmFormar_Preco_Venda_Tolva::Prod_Pkey(const std::string& key) {
  prod_pkey_ = key;
  const price_formation::ImportedProduct p = price_formation::fill_imported_product(
      key,
      {lblLabel_Moeda_Custo, txtMC_Custo_NET, txtMC_Fator_Importacao, txtMC_Cotacao, txtMC_Markup},
      price_formation::LocalCurrencyLocks::Locked);
  if (!p.found) return;
  // Placed after the fill, since a costing in reais locks the factor. Members can then edit it in
  // that case as well, while the quotation stays locked.
  if (free_member()) txtMC_Fator_Importacao.SetReadOnly(false);
  origin_ = p.origin;
  // The limits measure from this markup, not from the product's own one that the field may show.
  base_markup_ = p.markup;
}

void frmFormar_Preco_Venda_Tolva::Recalcular() {
  if (!loaded_) return;
  // The item is looked up at branch "001". The call precedes the price because the gross-up reads
  // the effective ICMS field.
  price_formation::show_item_icms(
      {panMC_ICMS_Base, txtMC_ICMS_Aliquota, panMC_IPI_Sobre_ICMS_Aliquota, txtMC_ICMS_Efetivo},
      {prod_pkey_, cust_pkey_, moty_pkey_, origin_, "001"});
  // Cost 200, factor 10, quotation 3.5 and markup 25 give 1.1 * 200 * 3.5 * 1.25 = 962.50.
  const double cost = (txtMC_Fator_Importacao.Value() / 100 + 1) * txtMC_Custo_NET.Value() *
                      txtMC_Cotacao.Value() * (txtMC_Markup.Value() / 100 + 1);
  // The five shares are summed before dividing: 5 + 3 + 2 + 1.5 + 1 = 12.5 turns 962.50 into
  // 962.50 / 0.875 = 1100.
  const std::optional<double> pvl = price_formation::over_shares(
      cost, txtMC_Negociacao.Value() + txtComissao_1.Value() + txtComissao_2.Value() +
                txtComissao_3.Value() + txtComissao_4.Value());
  // No net price means no new result: the price captions and preco_ keep their last values.
  if (!pvl) return;
  panMC_Preco_Liquido.SetCaption(standard(*pvl));
  const std::optional<double> price =
      price_formation::grossed_up(*pvl, txtMC_ICMS_Efetivo.Value() + txtMC_PIS_COFINS.Value());
  if (!price) return;
  // The price is held to one decimal but shown with two, so 1250.34 is kept as 1250.3.
  preco_ = vb::Round(*price, 1);
  panMC_Preco_Venda.SetCaption(standard(preco_));
}

void frmFormar_Preco_Venda_Tolva::cmdOk_Click() {
  // The captions go along with the fields because an authorisation request names them. When
  // refused, the form stays open with its values.
  if (!price_formation::within_limits_or_released(
          {txtMC_Markup, txtMC_Cotacao, txtMC_Negociacao, kMarkupLabel, kQuotationLabel,
           kNegotiationLabel},
          limits_))
    return;
  success_ = true;
  Hide();
}

void frmFormar_Preco_Venda_Tolva::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace sales
