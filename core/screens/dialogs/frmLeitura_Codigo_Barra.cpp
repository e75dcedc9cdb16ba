/*
 * Accepts a bar code only after two equal reads. Enter in the first field checks the length and
 * moves the focus on; Enter in the second repeats that check, compares the texts, stores the code
 * and hides the form. Qtde_Caracteres must be called first, since the expected length starts at 0.
 */
#include "core/screens/dialogs/frmLeitura_Codigo_Barra.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

frmLeitura_Codigo_Barra::frmLeitura_Codigo_Barra() : ui::Form("frmLeitura_Codigo_Barra") {
  SetCaption("Leitura de Código de Barras");
  ui::Placement(*this)
      .field(lblCodigo, txtCodigo)
      .field(lblConfirmacao, txtConfirmacao)
      .buttons({cmdFechar});
  cmdFechar.SetCancel(true);
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  txtCodigo.KeyDown = [this](int& KeyCode, int Shift) { txtCodigo_KeyDown(KeyCode, Shift); };
  txtConfirmacao.KeyDown = [this](int& KeyCode, int Shift) {
    txtConfirmacao_KeyDown(KeyCode, Shift);
  };
}

bool frmLeitura_Codigo_Barra::first_read_valid() {
  // Spaces at the ends do not count: with 5 expected, " 12345 " passes and "1234" is refused.
  if (static_cast<int>(vb::Len(vb::Trim(txtCodigo.Text()))) == expected_length_) return true;
  ui::MsgBox(
      "Quantidade de caracteres inválida (deve ser " + std::to_string(expected_length_) + ")",
      ui::vbExclamation, generic_dialogs::kMessageTitle);
  // The field is emptied and focused so that the next read does not join the refused one.
  txtCodigo.SetText("");
  if (txtCodigo.can_take_focus()) txtCodigo.SetFocus();
  return false;
}

void frmLeitura_Codigo_Barra::txtCodigo_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode != ui::vbKeyReturn) return;
  // Setting the key code to 0 swallows the Enter, by the Visual Basic convention.
  KeyCode = 0;
  if (first_read_valid() && txtConfirmacao.can_take_focus()) txtConfirmacao.SetFocus();
}

// The first read is checked again: a read of the wrong length is never accepted, also when
// the user went to the second field without Enter.
void frmLeitura_Codigo_Barra::txtConfirmacao_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode != ui::vbKeyReturn) return;
  KeyCode = 0;
  if (!first_read_valid()) return;
  const std::string confirmation = vb::Trim(txtConfirmacao.Text());
  if (confirmation != vb::Trim(txtCodigo.Text())) {
    ui::MsgBox("A confirmação de código não bate com o original.", ui::vbExclamation,
               generic_dialogs::kMessageTitle);
    // Only the confirmation is emptied; the first read stays, so the user repeats just the second.
    txtConfirmacao.SetText("");
    return;
  }
  codigo_barras_ = confirmation;
  success_ = true;
  Hide();
}

void frmLeitura_Codigo_Barra::cmdFechar_Click() {
  success_ = false;
  Hide();
}

void frmLeitura_Codigo_Barra::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Other ways of unloading pass through, so code can still unload the form.
  if (UnloadMode != ui::vbFormControlMenu) return;
  Cancel = 1;
  cmdFechar_Click();
}
