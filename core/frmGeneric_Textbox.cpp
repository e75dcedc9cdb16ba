#include "core/frmGeneric_Textbox.h"

#include "core/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"

using generic_dialogs::cell;

frmGeneric_Textbox::frmGeneric_Textbox() : ui::Form("frmGeneric_Textbox") {
  panMessage.SetAlignment(ui::vbLeftJustify);
  panMessage.set_layout(cell(0, 0, 2));
  txtInformacao.set_layout(cell(1, 0, 2));
  cmdOk.set_layout(cell(2, 0));
  cmdFechar.set_layout(cell(2, 1));
  cmdOk.SetDefault(true);
  cmdFechar.SetCancel(true);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmGeneric_Textbox::cmdOk_Click() {
  std::string text = vb::Trim(txtInformacao.Text());
  if (text.empty()) {
    ui::MsgBox("Conteúdo inválido.", ui::vbExclamation, generic_dialogs::kMessageTitle);
    return;
  }
  txtInformacao.SetText(std::move(text));
  sucess_ = true;
  Hide();
}

void frmGeneric_Textbox::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

void frmGeneric_Textbox::Form_Activate() {
  if (txtInformacao.can_take_focus()) txtInformacao.SetFocus();
}

void frmGeneric_Textbox::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode != ui::vbFormControlMenu) return;
  Cancel = 1;
  cmdFechar_Click();
}
