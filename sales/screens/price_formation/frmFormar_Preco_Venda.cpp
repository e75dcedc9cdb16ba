/*
 * Forms a sale price by one of two independent calculations and hands it back through Preco and
 * Success. The caller supplies cost, ICMS rate and foreign price; Form_Load fills in the
 * quotation, factor, margin and parameters. Leaving a wired field, choosing a line or activating
 * the form runs Recalcular, which works on the shown tab and stores its result in that tab's slot
 * of tab_price_. cmdOk_Click picks the slot of the shown tab, and both buttons just hide the form,
 * so the caller can still read the result.
 */
#include "sales/screens/price_formation/frmFormar_Preco_Venda.h"

#include "core/money/Cls_Monetary.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"

namespace sales {

namespace {

std::string standard(double v) { return vb::Format(vb::Variant(v), "STANDARD"); }
std::string currency(double v) { return vb::Format(vb::Variant(v), "CURRENCY"); }
// A numeric setting; empty or missing counts as 0.
double setting_number(const char* key) {
  const std::string text = Marn_Generic::GetSetting(key);
  return text.empty() ? 0 : vb::Val(text);
}

// The captions, the default values and the three control arrays run in parallel: the same index
// means the same parameter in each.
constexpr const char* kParameterCaptions[7] = {
    "DESP. ADM+COM",           "COMISSÃO",   "DESP. FIN. DIF.ST", "IRPJ+CSLL",
    "ADICIONAL IR TRIMESTRAL", "PIS+COFINS", "MARGEM LUCRO"};
// Percentages of the sale price, not of the cost. They add up to 50.68, which leaves 49.32 % of
// the price for the cost and the ICMS.
constexpr double kParameterValues[7] = {8, 3, 2, 2.28, 1.75, 3.65, 30};
constexpr const char* kStates[] = {"AC - Acre",
                                   "AL - Alagoas",
                                   "AP - Amapá",
                                   "AM - Amazonas",
                                   "BA - Bahia",
                                   "CE - Ceará",
                                   "DF - Distrito Federal",
                                   "ES - Espírito Santo",
                                   "GO - Goiás",
                                   "MA - Maranhão",
                                   "MT - Mato Grosso",
                                   "MS - Mato Grosso do Sul",
                                   "MG - Minas Gerais",
                                   "PA - Pará",
                                   "PB - Paraíba",
                                   "PR - Paraná",
                                   "PE - Pernambuco",
                                   "PI - Piauí",
                                   "RJ - Rio de Janeiro",
                                   "RS - Rio Grande do Sul",
                                   "RN - Rio Grande do Norte",
                                   "RO - Rondônia",
                                   "RR - Roraima",
                                   "SC - Santa Catarina",
                                   "SE - Sergipe",
                                   "SP - São Paulo"};

}  // namespace

frmFormar_Preco_Venda::frmFormar_Preco_Venda() : ui::Form("frmFormar_Preco_Venda") {
  SetCaption("Formação de Preço de Venda");
  tabPreco.SetTabCaption(0, "Moeda Estrangeira (Madro)");
  tabPreco.SetTabCaption(1, "Margem de Constribuição (Tulzo)");
  tabPreco.SetTabCaption(2, "Formação de Preço");
  // Starting values; Form_Load replaces the quotation of the first tab when it finds a positive
  // one.
  txtCotacao.SetValue(3.2);
  txtMC_Cotacao.SetValue(3.2);
  txtMC_PIS_COFINS.SetValue(3.65);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  optLinha_Ansul.Click = [this] { Recalcular(); };
  optLinha_Simplex.Click = [this] { Recalcular(); };
  for (ui::NumericEdit* field : {&txtCotacao, &txtFator, &txtMargem, &txtPreco_Dolar})
    field->LostFocus = [this] { Recalcular(); };
  // The txtMC_ fields have no handler, as Recalcular calculates nothing for the third tab.
  for (ui::NumericEdit& field : txtParametro) field.LostFocus = [this] { Recalcular(); };

  ui::Placement(*this).wide(tabPreco).buttons({cmdOk, cmdFechar});
  ui::Placement foreign(tabPreco, 0);
  foreign.row()
      .field(optLinha_Ansul)
      .field(optLinha_Simplex)
      .done()
      .field("PREÇO EM MOEDA ESTRANGEIRA", txtPreco_Dolar)
      .field("FATOR", txtFator)
      .field("COTAÇÃO DA MOEDA", txtCotacao)
      .field("%MARGEM", txtMargem)
      .field("PREÇO DE VENDA", panMoeda_Extrangeira_Preco_Venda);
  ui::Placement margin(tabPreco, 1);
  margin.field("CUSTO DO PRODUTO", panCusto)
      .row()
      .field("ALÍQUOTA DO ICMS", panAliquota_ICMS)
      .field(panValor_ICMS)
      .done();
  // Each row shows one parameter: its caption, its percentage and the amount it takes of the
  // price.
  for (int i = 0; i < 7; ++i)
    margin.row().field(panParametro[i], txtParametro[i]).field(panResultado[i]).done();
  margin.field("TOTAL (%)", panTotal_Margem).field("PREÇO DE VENDA", panPreco_Venda);
  ui::Placement formation(tabPreco, 2);
  formation.field("CUSTO NET FABRICANTE", txtMC_Custo_NET)
      .field("FATOR IMPORTAÇÃO", txtMC_Fator_Importacao)
      .field("COTAÇÃO DA MOEDA", txtMC_Cotacao)
      .field("MARGEM NEGOCIAÇÃO (NEG)", txtMC_Negociacao)
      .field("MARKUP", txtMC_Markup)
      .field("PREÇO LÍQUIDO (PVL)", panMC_Preco_Liquido)
      .row()
      .field("ICMS = BASE | ALÍQUOTA | ALÍQUOTA EFETIVA", panMC_ICMS_Base)
      .field(panMC_ICMS_Aliquota)
      .field(txtMC_ICMS_Efetivo)
      .done()
      .field("PIS / COFINS", txtMC_PIS_COFINS)
      .field("NCM", panMC_NCM)
      .row()
      .field("CONTRIBUINTE DO ICMS ?", optMC_SIM)
      .field(optMC_NAO)
      .field("UF DE DESTINO", cboUF)
      .done()
      .field("PREÇO DE VENDA COM ICMS / PIS / COFINS:", panMC_Preco_Venda);
}

void frmFormar_Preco_Venda::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (int i = 0; i < 7; ++i) {
    panParametro[i].SetCaption(kParameterCaptions[i]);
    txtParametro[i].SetValue(kParameterValues[i]);
  }
  // A result of zero or less counts as no quotation, and the constructor's 3.2 stays in the field.
  const double quotation = Cls_Monetary().GetLastQuotation("002", vb::Date()).to_double();
  if (quotation > 0) txtCotacao.SetValue(quotation);
  // Without this setting the factor is 0, so the foreign-currency price is 0 and cmdOk_Click
  // refuses it until the user types a factor.
  txtFator.SetValue(setting_number("TRESKFIRE_FORM_PRECO_FATOR"));
  txtMargem.SetValue(setting_number("TRESKFIRE_FORM_PRECO_MARGEM"));
  // The form opens on the tab without a calculation, so the Recalcular of Form_Activate forms no
  // price while that tab is shown.
  tabPreco.SetTab(2);
  for (const char* state : kStates) cboUF.AddItem(state);
  // NewIndex is the item added last, here São Paulo, which becomes the preselected state.
  // Tocantins and Exterior are added afterwards for that reason; moving them up would change the
  // default.
  cboUF.SetListIndex(cboUF.NewIndex());
  cboUF.AddItem("TO - Tocantins");
  cboUF.AddItem("EX - Exterior");
}

// Stores and shows the cost without recalculating; the price follows at the next Recalcular on the
// contribution-margin tab.
void frmFormar_Preco_Venda::Custo(double cost) {
  custo_ = cost;
  panCusto.SetCaption(currency(cost));
}

// The rate is a percentage, 18 for 18 %, and like the cost it takes effect at the next Recalcular.
void frmFormar_Preco_Venda::Aliquota_ICMS(double rate) {
  aliquota_icms_ = rate;
  panAliquota_ICMS.SetCaption(standard(rate));
}

// The tab not shown keeps the price it formed last, so the user can switch between both without
// losing either.
void frmFormar_Preco_Venda::Recalcular() {
  if (tabPreco.Tab() == 0) foreign_currency_price();
  if (tabPreco.Tab() == 1) contribution_margin_price();
}

void frmFormar_Preco_Venda::foreign_currency_price() {
  // With neither line chosen there is no discount.
  const double discount = optLinha_Ansul.Value() ? setting_number("TRESKFIRE_FORM_PRECO_DESC_ANSUL")
                          : optLinha_Simplex.Value()
                              ? setting_number("TRESKFIRE_FORM_PRECO_DESC_SIMPLEX")
                              : 0;
  // The margin is added on top of the converted price, whereas the other tab treats it as a share
  // of the final price. A price of 100, discount 10, factor 1.5, quotation 3.2 and margin 20 give
  // 0.9 × 100 × 1.5 × 3.2 × 1.2 = 518.40.
  const double price = (100 - discount) / 100 * txtPreco_Dolar.Value() * txtFator.Value() *
                       txtCotacao.Value() * (txtMargem.Value() / 100 + 1);
  preco_ = tab_price_[0] = vb::Round(price, 2);
  panMoeda_Extrangeira_Preco_Venda.SetCaption(currency(preco_));
}

void frmFormar_Preco_Venda::contribution_margin_price() {
  // Starts from the ICMS, because the tax is a share of the price just like the seven parameters.
  double total = aliquota_icms_;
  for (const ui::NumericEdit& field : txtParametro) total += field.Value();
  panTotal_Margem.SetCaption(standard(total));
  if (total >= 100) {
    // The ICMS and the parameters are shares of the price: together they stay below it.
    ui::MsgBox(
        "O ICMS somado aos parâmetros atinge 100% do preço; não é possível formar o preço de "
        "venda.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The cost is what remains of the price after all shares, hence the division; the check above
  // keeps the divisor positive. With a cost of 100, ICMS 18 and the default parameters the total
  // is 68.68, and 100 / 0.3132 gives 319.28.
  preco_ = tab_price_[1] = Voq_Proc::RoundValue(custo_ / (1 - total / 100), 2);
  // The amounts are taken from the rounded price, so they must follow its calculation: 18 % of
  // 319.28 shows as 57.47. Each is rounded on its own for display, so their sum can differ from
  // the price by cents.
  panValor_ICMS.SetCaption(currency(aliquota_icms_ / 100 * preco_));
  for (int i = 0; i < 7; ++i)
    panResultado[i].SetCaption(currency(txtParametro[i].Value() / 100 * preco_));
  panPreco_Venda.SetCaption(currency(preco_));
}

void frmFormar_Preco_Venda::cmdOk_Click() {
  // Only the price formed on the tab shown goes back, and only a positive one.
  const int tab = tabPreco.Tab();
  // The tab is tested first because tab_price_ has two slots; index 2 would read past its end.
  if (tab > 1 || tab_price_[tab] <= 0) {
    ui::MsgBox(
        "Forme um preço de venda positivo na aba \"Moeda Estrangeira (Madro)\" ou \"Margem de "
        "Constribuição (Tulzo)\" antes de levar o resultado.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // preco_ holds the latest calculation of either tab, so it is set again from the shown one.
  // After forming a price on the first tab and then on the second, going back to the first must
  // return the first tab's price.
  preco_ = tab_price_[tab];
  success_ = true;
  Hide();
}

// preco_ keeps its last value on cancelling, so a caller has to check Success before using Preco.
void frmFormar_Preco_Venda::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace sales
