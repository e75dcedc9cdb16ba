/*
 * Keeps three percentage bands consistent while two of them are edited. Leaving field A or B
 * recomputes C and the cut-off captions, and the OK button recomputes once more before it
 * validates. The getters cut the field values to two decimals, so the captions, the checks and the
 * caller work with the same figures.
 */
#include "analytics/screens/abc/frmCurvaABC_Config.h"

#include <cmath>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"

namespace analytics {

namespace {

constexpr ui::Color kLightBlue = 0xFFFFC0;  // the locked band's background (blue 255, green 255)

// Truncates instead of rounding: 33.339 becomes 33.33.
double cut2(double value) { return std::trunc(value * 100) / 100; }
// A share as the captions show it: the regional number, without blanks.
std::string shown(double value) { return vb::CStr(vb::Variant(value)); }

}  // namespace

frmCurvaABC_Config::frmCurvaABC_Config() : ui::Form("frmCurvaABC_Config") {
  SetCaption(" Curva ABC - Definição de Limites");
  for (ui::NumericEdit* band : {&txtFaixa_A, &txtFaixa_B, &txtFaixa_C}) {
    band->SetAllowNegative(false);
    band->SetFormat("0");
  }
  // C is derived in RecalculaFaixas, so the user cannot type into it.
  txtFaixa_C.SetReadOnly(true);
  txtFaixa_C.SetBackColor(kLightBlue);
  ui::Placement form(*this);
  form.wide(Label1);
  form.row()
      .field("Classificação \"A\": Corresponde a", txtFaixa_A)
      .field(lblTotal_A)
      .field(panFaixa_A);
  form.row()
      .field("Classificação \"B\": Corresponde a", txtFaixa_B)
      .field(lblTotal_B)
      .field(panFaixa_B);
  form.row()
      .field("Classificação \"C\": Corresponde a", txtFaixa_C)
      .field(lblTotal_C)
      .field(panFaixa_C);
  form.buttons({cmdOk});
  txtFaixa_A.LostFocus = [this] { txtFaixa_A_LostFocus(); };
  txtFaixa_B.LostFocus = [this] { txtFaixa_B_LostFocus(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
}

double frmCurvaABC_Config::Faixa_A() const { return cut2(txtFaixa_A.Value()); }
double frmCurvaABC_Config::Faixa_B() const { return cut2(txtFaixa_B.Value()); }
double frmCurvaABC_Config::Faixa_C() const { return cut2(txtFaixa_C.Value()); }

void frmCurvaABC_Config::Form_Load() {
  Voq_Proc::CenterForm(*this);
  txtFaixa_A.SetValue(80);
  txtFaixa_B.SetValue(15);
  RecalculaFaixas();
}

// With A at 80 and B at 15, C becomes 5 and the captions run from 100 to 20, from 20 to 5 and from
// 5 to 0.
void frmCurvaABC_Config::RecalculaFaixas() {
  const double a = Faixa_A(), b = Faixa_B();
  txtFaixa_C.SetValue(100 - (a + b));
  panFaixa_A.SetCaption("De 100% a " + shown(100 - a));
  panFaixa_B.SetCaption("De " + shown(100 - a) + "%  a " + shown(100 - a - b) + "%");
  panFaixa_C.SetCaption("De " + shown(100 - a - b) + "%  a 0%");
}

void frmCurvaABC_Config::txtFaixa_A_LostFocus() { RecalculaFaixas(); }
void frmCurvaABC_Config::txtFaixa_B_LostFocus() { RecalculaFaixas(); }

void frmCurvaABC_Config::cmdOk_Click() {
  // The bands as they stand, C recomputed, so a value typed without leaving its field counts.
  RecalculaFaixas();
  const double a = Faixa_A(), b = Faixa_B(), c = Faixa_C();
  // A at 80 and B at 20 leave C at 0, which is refused here.
  if (a <= 0 || b <= 0 || c <= 0) {
    ui::MsgBox(kBandNotPositive, ui::vbExclamation, core::kAppTitle);
    return;
  }
  // In hundredths, so that shares of two decimals add up exactly.
  if (std::llround(a * 100) + std::llround(b * 100) + std::llround(c * 100) != 10000) {
    ui::MsgBox(kBandsNotHundred, ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Set before hiding, since the modal caller resumes then and asks Sucess. Nothing sets it back
  // to false, so each use needs a fresh form, which the caller gets by unloading the old one
  // first.
  sucess_ = true;
  Hide();
}

}  // namespace analytics
