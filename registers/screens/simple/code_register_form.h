// CodeRegisterForm: the record form of a register of a code and a text per company (banks,
// financial history texts) on the classic toolbar: the code field looks records up, the text
// is edited, and CodeRegisterStore holds the SQL. A register says how its code is checked and
// what its fields are called.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/command_button.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/simple/code_register_store.h"

namespace registers {

struct CodeRegisterForm_Options {
  const char* form_name;
  const char* caption;
  const char* desc_label;    // the text field's label
  const char* desc_caption;  // the text field's name in the validation message
  int desc_length;
  bool numeric_code;  // the code must read as a number
  bool multi_line_desc;
  const char* legend;  // a fixed text shown below the fields; empty: none
};

class CodeRegisterForm : public forms::MasterForm {
 public:
  CodeRegisterForm(const CodeRegisterForm_Options& options, CodeRegister reg);

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Label lblLegend{this, "lblLegend"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void ReportSortFields() override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void cmdClose_Click() override;
  void txtDesc_LostFocus();

 protected:
  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  CodeRegisterForm_Options options_;
  CodeRegister reg_;
  CodeRegisterStore store_;
};

}  // namespace registers
