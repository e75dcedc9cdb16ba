// Enter and Esc walk through the entry form: Enter moves to the next field (from the unit
// price to the delivery), Esc to the previous one; the multi-line and condition fields keep
// their Enter.
#include <string>

#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace {

constexpr int kEnter = 13, kEsc = 27;

bool keeps_enter(const std::string& name) {
  for (const char* own :
       {"txtMemo", "txtMemo_Interno", "txtObs_Condicoes_Adicionais", "txtObs_Condicoes_Pagamento",
        "txtObs_Politica_Reinvindicacao", "txtObs_Instrucoes_Pagamento"})
    if (name == own) return true;
  return false;
}

}  // namespace

// Enter and Esc in the typed installment: count, days, due date and amount in turn; Enter in
// the amount adds the installment. True when the control is one of them.
bool frmPedVenda::installment_enter_key(int key, const std::string& control) {
  if (key == kEnter) {
    if (control == "txtDuplicatas_Parcelas") {
      const double count = read_number(txtDuplicatas_Parcelas.Text());
      if (count > 0) {
        const double balance = read_number(panDuplicatas_Saldo.Caption());
        txtDuplicatas_Valor.SetText(
            vb::Format(read_number(vb::Format(balance / count, "Standard")), "Standard"));
        txtDuplicatas_Parcelas.SetEnabled(false);
      }
      Voq_Proc::SafeSetFocus(&txtDuplicatas_Dias);
    } else if (control == "txtDuplicatas_Dias") {
      txtDuplicatas_Dias_LostFocus();
      Voq_Proc::SafeSetFocus(&dtpDuplicatas_Vencimento);
    } else if (control == "dtpDuplicatas_Vencimento") {
      Voq_Proc::SafeSetFocus(&txtDuplicatas_Valor);
    } else if (control == "txtDuplicatas_Valor") {
      cmdDuplicatas_ADD_Click();
    } else {
      return false;
    }
    return true;
  }
  if (key == kEsc) {
    if (control == "dtpDuplicatas_Vencimento") {
      Voq_Proc::SafeSetFocus(&txtDuplicatas_Dias);
    } else if (control == "txtDuplicatas_Valor") {
      Voq_Proc::SafeSetFocus(&dtpDuplicatas_Vencimento);
    } else {
      return false;
    }
    return true;
  }
  return false;
}

void frmPedVenda::Handle_Enter_Key(int key, const std::string& control) {
  if (installment_enter_key(key, control)) return;
  if (key == kEnter && control == "txtProfissional_Comissao") {
    cmdAdd_Profissional_Click();
    return;
  }
  if (control == "dtpEmissao") {
    dtpEmissao_KeyDown(key);
    if (key == kEnter) return;
  }
  ui::Control* active = ActiveControl();
  if (key == kEnter) {
    if (control == "txtProd_SellPrice") {
      if (lTipoDocumento == 1)
        txtDeli_Days.SetFocus();
      else
        dtpDeli_Date.SetFocus();
    } else if (!keeps_enter(control)) {
      walk_fields(active, Marn_Generic::kFocusNext);
    }
  } else if (key == kEsc) {
    walk_fields(active, Marn_Generic::kFocusPrevious);
  }
}

// Enter and Esc walk the entry fields: the buttons between them are passed over (Enter on a
// button would press it); Tab still reaches them.
void frmPedVenda::walk_fields(ui::Control* from, int direction) {
  const bool forward = direction == Marn_Generic::kFocusNext;
  ui::Control* next = from;
  for (int i = 0; i < static_cast<int>(Controls().size()); ++i) {
    next = next_control(next, forward);
    if (next == nullptr || next == from || next->kind() != ui::ControlKind::CommandButton) break;
  }
  if (next != nullptr) Voq_Proc::SafeSetFocus(next);
}

// A read-only document withholds every key-down from its controls.
void frmPedVenda::Form_KeyDown(int& KeyCode, int /*Shift*/) {
  if (!bUpdatable || bReadOnly) KeyCode = 0;
}

void frmPedVenda::dtpEmissao_KeyDown(int key_code) {
  if (key_code == kEnter) Voq_Proc::SafeSetFocus(&cboSerie);
}

// The items need the customer and the movement type that their taxes depend on; the
// installments tab puts the focus where the plan of its mode is entered.
void frmPedVenda::tabPedido_Orcamento_Click() {
  try {
    if (tabPedido_Orcamento.Tab() == 1) {
      if (vb::Trim(perCustomer.Description()).empty() || cboTipoMovimento.ListIndex() < 0) {
        ui::MsgBox(std::string("Antes de definir os itens ") +
                       (lTipoDocumento == 1 ? "deste orçamento" : "deste pedido") +
                       " informe corretamente o cliente e o tipo de movimento adotado, pois "
                       "alguns cálculos de imposto sobre os preços líquidos dependem destas "
                       "informações.",
                   ui::vbOKOnly | ui::vbExclamation, kTitle);
        tabPedido_Orcamento.SetTab(0);
        Voq_Proc::SafeSetFocus(&perCustomer);
      } else {
        Voq_Proc::SafeSetFocus(&perProduto);
      }
    } else if (tabPedido_Orcamento.Tab() == 2) {
      if (optDET_Cond_Customizada.Value())
        Voq_Proc::SafeSetFocus(&txtDuplicatas_Dias);
      else
        Voq_Proc::SafeSetFocus(&perInstallmenting);
    }
  } catch (const std::exception&) {
    // A focus the control cannot take leaves it where it is.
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
