// Enter and Esc walk through the entry form: Enter moves to the next field (from the unit
// price to the delivery), Esc to the previous one; the multi-line and condition fields keep
// their Enter.
#include <string>

#include "core/marn_generic_forms.h"
#include "sales/order_entry/frmPedVenda.h"

namespace sales {

namespace {

constexpr int kEnter = 13, kEsc = 27;

bool keeps_enter(const std::string& name) {
  for (const char* own : {"perInstallmenting", "txtMemo", "txtMemo_Interno",
                          "txtObs_Condicoes_Adicionais", "txtObs_Condicoes_Pagamento",
                          "txtObs_Politica_Reinvindicacao", "txtObs_Instrucoes_Pagamento"})
    if (name == own) return true;
  return false;
}

}  // namespace

void frmPedVenda::Handle_Enter_Key(int key, const std::string& control) {
  ui::Control* active = ActiveControl();
  if (key == kEnter) {
    if (control == "txtProd_SellPrice") {
      if (lTipoDocumento == 1)
        txtDeli_Days.SetFocus();
      else
        dtpDeli_Date.SetFocus();
    } else if (!keeps_enter(control)) {
      Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusNext);
    }
  } else if (key == kEsc) {
    Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusPrevious);
  }
}

void frmPedVenda::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != kEnter && KeyAscii != kEsc) return;
  const ui::Control* active = ActiveControl();
  const std::string name = active == nullptr ? std::string() : active->Name();
  if (KeyAscii == kEnter && (name == "txtContatos" || keeps_enter(name))) return;
  const int key = KeyAscii;
  KeyAscii = 0;
  // A field that refuses the focus leaves it where it is.
  try {
    Handle_Enter_Key(key, name);
  } catch (const std::exception&) {
  }
}

}  // namespace sales
