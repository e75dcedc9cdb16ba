/*
 * Prompts for a text and confirms it only when something is left after trimming; a refusal leaves
 * the form open for another try.
 */
#include "core/screens/dialogs/frmGeneric_Textbox.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"

frmGeneric_Textbox::frmGeneric_Textbox() : ui::Form("frmGeneric_Textbox") {
  generic_dialogs::lay_out_prompt(panMessage, {txtInformacao}, cmdOk, cmdFechar);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmGeneric_Textbox::cmdOk_Click() {
  std::string text = vb::Trim(txtInformacao.Text());
  if (text.empty()) {
    ui::MsgBox("Conteúdo inválido.", ui::vbExclamation, generic_dialogs::kMessageTitle);
    return;
  }
  // The trimmed text goes back into the field because the caller reads it there: "  abc " is
  // returned as "abc".
  txtInformacao.SetText(std::move(text));
  sucess_ = true;
  Hide();
}

void frmGeneric_Textbox::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

void frmGeneric_Textbox::Form_Activate() {
  // Puts the cursor in the field on each activation, if it can take the focus.
  if (txtInformacao.can_take_focus()) txtInformacao.SetFocus();
}

void frmGeneric_Textbox::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdFechar_Click();
}
