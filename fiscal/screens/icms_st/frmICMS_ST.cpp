#include "fiscal/screens/icms_st/frmICMS_ST.h"

#include <string>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "fiscal/item_tax/item_tax_decimal.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace fiscal {

namespace {

using vb::Currency;

TaxDecimal field(const ui::NumericEdit& edit) { return TaxDecimal::from_double(edit.Value()); }

// What a panel shows, read back as a number.
TaxDecimal shown(const ui::Panel& panel) {
  const std::string text = Marn_Generic::SqlNumber(db::Value(panel.Caption()), 2);
  return TaxDecimal(Currency::parse(text).value_or(Currency()));
}

// Two decimals, halves away from zero, in the given mask ("Standard" or "#0.00").
std::string two_places(TaxDecimal value, const char* mask) {
  return vb::Format(db::Value(value.round2().to_currency()), mask);
}

// "#0.00####": two to six decimals, halves away from zero, no grouping.
std::string up_to_six_places(TaxDecimal value) {
  std::string text = ((value * 10000).round2() / 10000).to_string();
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text + Marn_Generic::DecimalSeparator() + "00";
  text = text.substr(0, point + 7);
  while (text.size() > point + 3 && text.back() == '0') text.pop_back();
  while (text.size() < point + 3) text += '0';
  return text.substr(0, point) + Marn_Generic::DecimalSeparator() + text.substr(point + 1);
}

// A currency amount, never below 0.
TaxDecimal not_negative(TaxDecimal value) {
  const TaxDecimal money(value.to_currency());
  return money < TaxDecimal() ? TaxDecimal() : money;
}

}  // namespace

frmICMS_ST::frmICMS_ST() : ui::Form("frmICMS_ST") {
  SetCaption(" Substituição Tributária");
  tabST.SetTabCaption(0, "Com Diferencial de Alíquota");
  tabST.SetTabCaption(1, "Direto (Sem Diferencial)");
  lblAviso.SetCaption(
      "Esta tela visa auxiliar no cálculo manual do ICMS-ST e NÃO tem como objetivo esgotar o "
      "assunto. Esteja atento ao enquadramento legal de sua empresa e às regulamentações de "
      "cada estado. É responsabilidade dos contribuintes envolvidos na transação comercial o "
      "embasamento legal de todo cálculo utilizado ou tributo destacado.");
  int index = 0;
  for (ui::Panel* p : {&panBase_ICMS_ST0, &panBase_ICMS_ST1, &panBase_ICMS_ST2}) {
    p->SetIndex(index++);
  }
  index = 0;
  for (ui::Panel* p : {&pan_A0, &pan_A1, &pan_A2}) p->SetIndex(index++);
  pan_B0.SetIndex(0);
  pan_B1.SetIndex(1);
  panValor_ICMS_ST0.SetIndex(0);
  panValor_ICMS_ST1.SetIndex(1);
  txtICMS_Destino0.SetIndex(0);
  txtICMS_Destino1.SetIndex(1);
  fraSubsequente0.SetIndex(0);
  fraSubsequente1.SetIndex(1);
  lblNota0.SetIndex(0);
  lblNota1.SetIndex(1);
  txtIVA.SetDecimals(4);
  for (ui::NumericEdit* e : {&txtTotal_Produtos, &txtIPI, &txtDespesas, &txtIVA, &txtICMS_Origem,
                             &txtICMS_Destino0, &txtICMS_Destino1, &txtDesconto}) {
    e->LostFocus = [this] { Calcula_ICMS_ST(); };
  }
  chkIPI.Click = [this] { Calcula_ICMS_ST(); };
  tabST.TabClick = [this](int previous) { tabST_Click(previous); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdOk.SetDefault(true);
  cmdFechar.SetCancel(true);

  ui::Placement(fraBase)
      .row()
      .field("Total dos Produtos:", txtTotal_Produtos)
      .field("%IPI", txtIPI)
      .field("=", panValor_IPI)
      .done()
      .row()
      .field("Frete + Seguro + DA:", txtDespesas)
      .field("% IVA/MVA:", txtIVA)
      .field("BC do ICMS ST:", panBase_ICMS_ST0);
  ui::Placement(fraPropria)
      .field(chkIPI)
      .row()
      .field("BC do ICMS Próprio:", panBC_ICMS_Proprio)
      .field("% ICMS Próprio (*2):", txtICMS_Origem)
      .field("B", pan_B0);
  ui::Placement(fraSubsequente0)
      .row()
      .field("Base de Cálculo do ICMS ST:", panBase_ICMS_ST1)
      .field("% ICMS do ST (*1):", txtICMS_Destino0)
      .field("A", pan_A0);
  ui::Placement(tabST, 0)
      .wide(fraPropria)
      .wide(fraSubsequente0)
      .row()
      .field("A", pan_A1)
      .field("- B", pan_B1)
      .field("ICMS ST:", panValor_ICMS_ST0)
      .done()
      .wide(lblNota0);
  ui::Placement(fraSubsequente1)
      .row()
      .field("Base de Cálculo do ICMS ST:", panBase_ICMS_ST2)
      .field("% ICMS do ST (*1):", txtICMS_Destino1)
      .field("A", pan_A2);
  ui::Placement(fraDesconto)
      .row()
      .field("%Desconto", txtDesconto)
      .field("Valor do Desconto", panDesconto)
      .field("ICMS ST:", panValor_ICMS_ST1);
  ui::Placement(tabST, 1).wide(fraSubsequente1).wide(fraDesconto).wide(lblNota1);
  ui::Placement(*this).wide(lblAviso).wide(fraBase).wide(tabST).buttons({cmdOk, cmdFechar});
}

void frmICMS_ST::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Calcula_ICMS_ST();  // the panels show 0,00 until the caller sets its values
}

void frmICMS_ST::Calcula_ICMS_ST() {
  const TaxDecimal total = field(txtTotal_Produtos);
  const TaxDecimal expenses = field(txtDespesas);
  panValor_IPI.SetCaption(two_places((expenses + total) * field(txtIPI) / 100, "Standard"));
  const TaxDecimal ipi = shown(panValor_IPI);
  const TaxDecimal own_base =
      chkIPI.Value() == ui::vbChecked ? total + expenses + ipi : total + expenses;
  panBC_ICMS_Proprio.SetCaption(two_places(own_base, "Standard"));
  const std::string st_base =
      two_places((total + ipi + expenses) * (field(txtIVA) / 100 + 1), "Standard");
  for (ui::Panel* p : {&panBase_ICMS_ST0, &panBase_ICMS_ST1, &panBase_ICMS_ST2}) {
    p->SetCaption(st_base);
  }
  if (tabST.Tab() == 0) {
    const std::string a =
        two_places(field(txtICMS_Destino0) * shown(panBase_ICMS_ST0) / 100, "#0.00");
    for (ui::Panel* p : {&pan_A0, &pan_A1, &pan_A2}) p->SetCaption(a);
    const std::string b =
        two_places(field(txtICMS_Origem) * shown(panBC_ICMS_Proprio) / 100, "#0.00");
    pan_B0.SetCaption(b);
    pan_B1.SetCaption(b);
    panValor_ICMS_ST0.SetCaption(
        two_places(not_negative(shown(pan_A0) - shown(pan_B0)), "Standard"));
  } else if (tabST.Tab() == 1) {
    const std::string a = up_to_six_places(field(txtICMS_Destino1) * shown(panBase_ICMS_ST0) / 100);
    for (ui::Panel* p : {&pan_A0, &pan_A1, &pan_A2}) p->SetCaption(a);
    panDesconto.SetCaption(two_places(field(txtDesconto) * total / 100, "Standard"));
    panValor_ICMS_ST1.SetCaption(
        two_places(not_negative(shown(pan_A0) - shown(panDesconto)), "Standard"));
  }
}

void frmICMS_ST::SetTotal_Produtos(Currency value) {
  txtTotal_Produtos.SetValue(value.to_double());
}
double frmICMS_ST::IVA() const { return txtIVA.Value(); }
void frmICMS_ST::SetIVA(double value) { txtIVA.SetValue(value); }
Currency frmICMS_ST::Valor_BC_ST() const { return shown(panBase_ICMS_ST0).to_currency(); }

Currency frmICMS_ST::Valor_ICMS_ST() const {
  if (tabST.Tab() == 0) return shown(panValor_ICMS_ST0).to_currency();
  if (tabST.Tab() == 1) return shown(panValor_ICMS_ST1).to_currency();
  return Currency();
}

void frmICMS_ST::SetAliquota_ICMS_Destino(double value) {
  txtICMS_Destino0.SetValue(value);
  txtICMS_Destino1.SetValue(value);
}
void frmICMS_ST::SetAliquota_ICMS_Origem(double value) { txtICMS_Origem.SetValue(value); }

void frmICMS_ST::tabST_Click(int /*previous_tab*/) {
  if (tabST.Tab() == 0) {
    txtICMS_Destino0.SetValue(txtICMS_Destino1.Value());
  } else if (tabST.Tab() == 1) {
    txtICMS_Destino1.SetValue(txtICMS_Destino0.Value());
  }
  Calcula_ICMS_ST();
}

void frmICMS_ST::cmdOk_Click() {
  success_ = true;
  Hide();
}

void frmICMS_ST::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace fiscal
