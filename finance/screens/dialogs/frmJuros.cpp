/*
 * Works out the interest to add to one title, either from a monthly amount and a number of days or
 * typed by hand. Each edit refreshes the corrected value from the title's value kept in original_.
 * Juros reads the amount back from the panel caption or the typed field, depending on the selected
 * tab, so the user confirms the figure on screen. The caller sets the title's value before showing
 * the form and reads the result after it hides.
 */
#include "finance/screens/dialogs/frmJuros.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace {

// A shown or typed amount read to two decimals, further decimals cut.
double two(const std::string& text) {
  return std::stod(Marn_Generic::SqlNumber(db::Value(text), 2));
}

std::string currency(double v) { return vb::Format(db::Value(v), "Currency"); }

}  // namespace

frmJuros::frmJuros() : ui::Form("frmJuros") {
  SetCaption("Cálculo de Juros");
  tabJuros.SetTabCaption(0, "Por Dia");
  tabJuros.SetTabCaption(1, "Manual");
  ui::Placement form(*this);
  form.wide(tabJuros)
      .field("Valor Original:", panValor_Original)
      .field("Valor Corrigido:", panValor_Corrigido)
      .buttons({cmdRenegociar, cmdCancelar});
  ui::Placement day(tabJuros, 0);
  day.field("Taxa Mensal:", txtTaxa_Mensal)
      .field("Dias Atraso:", txtDias_Atraso)
      .field("Valor Juros:", panValor_Juros);
  ui::Placement(tabJuros, 1).field("Valor Juros:", txtValor_Juros);
  txtTaxa_Mensal.SetAllowNegative(true);
  txtDias_Atraso.SetAllowNegative(true);
  const auto by_day = [this] {
    // Clamped before the cast, so an oversized entry cannot overflow the int; 12.9 days counts as
    // 12.
    const double days = std::clamp(std::trunc(txtDias_Atraso.Value()), -32768.0, 32767.0);
    panValor_Juros.SetCaption(vb::Format(
        db::Value(Calcular_Juros(txtTaxa_Mensal.Value(), static_cast<int>(days))), "Standard"));
    Atualizar_Valor_Corrigido();
  };
  txtTaxa_Mensal.Change = by_day;
  txtDias_Atraso.Change = by_day;
  txtValor_Juros.Change = [this] { Atualizar_Valor_Corrigido(); };
  cmdRenegociar.Click = [this] { cmdRenegociar_Click(); };
  cmdCancelar.Click = [this] { Hide(); };
}

void frmJuros::Form_Load() {
  Voq_Proc::CenterForm(*this);
  panValor_Juros.SetCaption(vb::Format(db::Value(0.0), "Standard"));
}

void frmJuros::Valor_Original(double value) {
  Load();
  original_ = value;
  panValor_Original.SetCaption(currency(value));
  panValor_Corrigido.SetCaption(currency(value));
}

// An amount per month: the title's value takes no part. Rounded to cents, halves away from 0.
double frmJuros::Calcular_Juros(double monthly, int days) {
  // With 45.50 a month and 10 days, 45.50 / 30 * 10 gives 15.1666..., returned as 15.17.
  const double v = monthly / 30 * days;
  return std::round(v * 100) / 100;
}

double frmJuros::Juros() const {
  if (tabJuros.Tab() == 0) return two(panValor_Juros.Caption());
  // A typed 12.349 is cut to 12.34, whereas the by-day amount was already rounded.
  if (tabJuros.Tab() == 1) return two(fmt::format("{:.4f}", txtValor_Juros.Value()));
  return 0;
}

void frmJuros::Atualizar_Valor_Corrigido() {
  if (tabJuros.Tab() != 0 && tabJuros.Tab() != 1) return;
  panValor_Corrigido.SetCaption(currency(Juros() + original_));
}

void frmJuros::cmdRenegociar_Click() {
  const double interest = Juros();
  // The fields accept negative entries and preview them, but only a positive amount can be
  // confirmed.
  if (interest <= 0) {
    ui::MsgBox("Nenhum valor para juros foi especificado.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma o aumento do título em " + currency(interest) + "?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // Set only after a Yes; Cancel just hides the form.
  success_ = true;
  Hide();
}
