// frmCad_Production_Order_Status, "Status de Ordem de Produção": the register of the manual
// statuses of production orders on the command-bar toolbar: a three-digit code shared by every
// branch, a name and the background colour the order grids paint the status with. A status in
// use by an order cannot be deleted.
#pragma once

#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "registers/screens/simple/simple_register_form.h"

namespace production {

class frmCad_Production_Order_Status : public registers::SimpleRegisterForm {
 public:
  frmCad_Production_Order_Status();

  ui::CommandBars cmbToolbar{this, "cmbToolbar"};
  ui::Label lblInfo{this, "lblInfo",
                    "Utilize este cadastro para criar Status que permitam manualmente informar "
                    "qual a posição da Ordem de Produção, como. Ex: Iniciada, Aguardando "
                    "Material, etc."};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  // The colour picker: the sample shows the colour, the button opens the colour dialog.
  ui::Panel cpkColor{this, "cpkColor"};
  ui::CommandButton cmdCor{this, "cmdCor", "&Escolher..."};
  ui::CommonDialog cdlCor{this, "cdlCor"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool Exist();
  ui::Color Color() const { return color_; }
  void SetColor(ui::Color color);
  void cmdCor_Click();

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  registers::ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
  void reset_untagged() override { SetColor(ui::vbWhite); }

 private:
  ui::Color color_ = ui::vbWhite;
};

}  // namespace production
