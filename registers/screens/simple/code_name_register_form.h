// CodeNameRegisterForm: a simple register of a code and a name per company on the classic
// toolbar (nationalities, marital states): key = company code + the code zero-filled to three
// characters; the code and the name are stored trimmed, and an update writes key and code
// again (the code field is disabled while editing, so they come back unchanged).
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace registers {

struct CodeNameRegister {
  SimpleRegisterForm_Options form;
  const char* desc_caption;  // the name's caption in the validation message
  bool numeric_code;         // the code must be a number
  std::vector<KeyReference> references;
};

class CodeNameRegisterForm : public SimpleRegisterForm {
 public:
  explicit CodeNameRegisterForm(const CodeNameRegister& reg);

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;

 private:
  std::string column(const char* name) const { return std::string(alias_) + "_" + name; }
  const char* alias_;
  const char* desc_caption_;
  bool numeric_code_;
};

}  // namespace registers
