// frmCad_SellOrder_Position: the register of sales order types, the classification a budget or
// order carries and its fiscal document inherits: a three-digit code per company, a name, the
// colour orders of the type are painted in and the suggested delivery lead time in days.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace registers {

class frmCad_SellOrder_Position : public SimpleRegisterForm {
 public:
  frmCad_SellOrder_Position();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::Frame fraLabel{this, "fraLabel"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Panel panColor{this, "panColor"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::CommonDialog Cm{this, "Cm"};
  ui::NumericEdit txtDias{this, "txtDias", 0};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
  void reset_untagged() override;
};

}  // namespace registers
