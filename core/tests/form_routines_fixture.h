// A small record form for the form-routine tests: a code field, a name, a flag, a kind combo,
// a spare-field label, the classic toolbar and a close button, recording the commands the
// routines run through it.
#pragma once

#include <string>
#include <vector>

#include "core/screens/forms/voq_proc_forms_contract.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace voq::test {

class RegisterForm : public ui::Form, public core::MasterDataForm {
 public:
  RegisterForm() : ui::Form("frmTest_Register") {
    txtCode.SetTag("NUF");
    txtName.SetTag("rlo");
    chkActive.SetTag("RE");
    cboKind.SetTag("Z");
    txtNote.SetTag("lv");
    for (const char* key : {"BNew", "BSave", "BUndo"}) tlbToolBar.AddButton().SetTag(key);
    cboKind.AddItem("A");
    cboKind.AddItem("B");
    sTable = "Test_Register";
    bDefaultEscHandler = true;
  }

  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtName{this, "txtName"};
  ui::CheckBox chkActive{this, "chkActive"};
  ui::ComboBox cboKind{this, "cboKind"};
  ui::TextBox txtNote{this, "txtNote"};
  ui::Label lblJO01{this, "lblJO01"};
  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::CommandButton cmdClose{this, "cmdClose"};

  std::vector<std::string> calls;  // commands and members called, in order
  bool save_succeeds = true;
  bool found = false;  // what Search answers

  bool VoqBeforeAction(const std::string& sAction) override {
    calls.push_back("before " + sAction);
    return true;
  }
  void VoqAfterAction(const std::string& sAction) override { calls.push_back("after " + sAction); }
  std::string NewByCodeKey() override { return "01" + txtCode.Text(); }
  bool Search(const std::string& sCode) override {
    calls.push_back("search " + sCode);
    return found;
  }
  void cmdClose_Click() override { calls.push_back("close"); }
  void tlbToolBar_ButtonClick(ui::ToolbarButton& Button) override {
    calls.push_back(Button.Tag());
    if (Button.Tag() == "BSave" && save_succeeds) bIsEditing = false;
    if (Button.Tag() == "BUndo") bIsEditing = false;
  }
  void HandleEsc() override { calls.push_back("esc"); }
};

}  // namespace voq::test
