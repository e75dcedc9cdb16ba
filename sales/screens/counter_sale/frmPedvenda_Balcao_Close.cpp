/*
 * Collects a customer's name and telephone and reports the outcome through success_. Both ways out
 * hide the form and do not unload it, so its text boxes can still be read afterwards. Enter moves
 * from the name to the telephone and from there into the same checks as the save button.
 */
#include "sales/screens/counter_sale/frmPedvenda_Balcao_Close.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace sales::counter_sale {

frmPedvenda_Balcao_Close::frmPedvenda_Balcao_Close() : ui::Form("frmPedvenda_Balcao_Close") {
  SetCaption("Fechamento de Pedido");
  // Form_KeyPress relies on this: the form sees Enter before the focused text box does.
  SetKeyPreview(true);
  txtNome.SetMaxLength(60);
  txtTelefone.SetMaxLength(20);
  ui::Placement(*this)
      .field("Nome do Cliente:", txtNome)
      .field("Telefone:", txtTelefone)
      .buttons({cmdSalvar, cmdFechar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmPedvenda_Balcao_Close::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmPedvenda_Balcao_Close::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  if (ActiveControl() == &txtNome) {
    KeyAscii = 0;
    Voq_Proc::SafeSetFocus(&txtTelefone);
  } else if (ActiveControl() == &txtTelefone) {
    KeyAscii = 0;
    cmdSalvar_Click();
  }
}

void frmPedvenda_Balcao_Close::cmdSalvar_Click() {
  const auto warn = [](const char* text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  };
  // Blanks alone count as missing; the form then stays open with success_ unchanged.
  if (vb::Trim(txtNome.Text()).empty()) return warn("O nome do cliente é obrigatório.");
  if (vb::Trim(txtTelefone.Text()).empty()) return warn("O telefone do cliente é obrigatório.");
  if (ui::MsgBox("Confirma identificação do Cliente Consumidor?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  success_ = true;
  Hide();
}

void frmPedvenda_Balcao_Close::cmdFechar_Click() {
  // Clears a true left by an earlier confirmed showing.
  success_ = false;
  Hide();
}

}  // namespace sales::counter_sale
