/*
 * Lets the user choose how marked prices are readjusted and checks the choice before it is
 * accepted. The option buttons and the value field hold the state; kind, value and decimals
 * translate it for the caller. Processing runs the range checks for the chosen kind, then requires
 * a rounding option, and hides the form with sucess_ set.
 */
#include "sales/screens/customer_prices/frmCustomer_Price_Reajuste.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"

namespace sales {

namespace {

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmCustomer_Price_Reajuste::frmCustomer_Price_Reajuste() : ui::Form("frmCustomer_Price_Reajuste") {
  SetCaption("Reajuste de Preço de Contrato");
  // A raise is preselected, while the rounding is left for the user to choose; cmdOk_Click insists
  // on it.
  optAumento.SetValue(true);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(fraTipo).field(optAumento).field(optDecrescimo).field(optEspecifico);
  ui::Placement(fraArredondamento).field(optDecimais_2).field(optDecimais_4);
  ui::Placement(*this)
      .wide(fraTipo)
      .field("Valor:", txtValor)
      .wide(fraArredondamento)
      .buttons({cmdOk, cmdFechar});
}

void frmCustomer_Price_Reajuste::Form_Load() { Voq_Proc::CenterForm(*this); }

// Increase is the fallback when neither of the other two options is set.
customer_prices::Readjust frmCustomer_Price_Reajuste::kind() const {
  if (optDecrescimo.Value()) return customer_prices::Readjust::Decrease;
  if (optEspecifico.Value()) return customer_prices::Readjust::Fixed;
  return customer_prices::Readjust::Increase;
}

vb::Currency frmCustomer_Price_Reajuste::value() const {
  return vb::Currency::from_double(txtValor.Value());
}

void frmCustomer_Price_Reajuste::cmdOk_Click() {
  // Exactly 100 % passes and brings a price to zero; 100.01 % is refused.
  const vb::Currency v = value();
  // Lowering by more than the whole price would make it negative.
  if (kind() == customer_prices::Readjust::Decrease && v > vb::Currency::from_units(100))
    return warn("Percentual de Decréscimo inválido.");
  // Zero is meaningful for a raise alone, where it rounds the prices without changing them
  // otherwise, so the user must confirm it. A decrease or a fixed price must be above zero.
  if (v <= vb::Currency()) {
    switch (kind()) {
      case customer_prices::Readjust::Increase:
        // A negative raise would lower the prices: refused, never taken as 0 %.
        if (v < vb::Currency()) return warn("Percentual de Aumento inválido.");
        if (ui::MsgBox("Se você especificar um aumento de 0%, será aplicado apenas o "
                       "arredondamento, conforme casas decimais. Confirma essa posição?",
                       ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
          return;
        break;
      case customer_prices::Readjust::Decrease:
        return warn("Percentual de Decréscimo inválido.");
      case customer_prices::Readjust::Fixed:
        return warn("Valor inválido.");
    }
  }
  // decimals() answers 4 whenever two places are not chosen, so without this check a missing
  // choice would pass as four places.
  if (!optDecimais_2.Value() && !optDecimais_4.Value())
    return warn("Define o padrão de arredondamento.");
  sucess_ = true;
  Hide();
}

void frmCustomer_Price_Reajuste::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace sales
