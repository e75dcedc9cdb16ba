// frmMonetary: the register of currencies, keyed on a code of three characters (up to five
// typed) with no company part, with its name and symbol; products, orders, imported purchases
// and the daily exchange rates point to it. Letters typed anywhere come out in capitals.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace registers {

class frmMonetary : public SimpleRegisterForm {
 public:
  frmMonetary();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtSymbol{this, "txtSymbol"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  void Form_KeyPress(int& KeyAscii) override;
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
};

}  // namespace registers
