// frmCad_CRM_Categoria: the register of the categories of CRM events, "Categorias de Eventos -
// CRM e Follow-Up": a three-digit code (or the fixed "AAA" of the where-am-I notes), a name, a
// highlight colour, notes, and whether the event form offers it for free events and for events
// of service orders. Deleting a category leaves the events that use it uncategorised.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

class frmCad_CRM_Categoria : public registers::SimpleRegisterForm {
 public:
  frmCad_CRM_Categoria();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::Label lblLabel{this, "lblLabel"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Panel cpkColor{this, "cpkColor"};
  ui::CommandButton cmdColor{this, "cmdColor", "..."};
  ui::CommonDialog Cm{this, "Cm"};
  ui::Frame fraUso{this, "fraUso", "Categoria pode ser utilizada em"};
  ui::CheckBox chkEventos_Livre{this, "chkEventos_Livre", "Eventos Livres"};
  ui::CheckBox chkEventos_OS{this, "chkEventos_OS", "Eventos Ligados à OS"};
  ui::Frame fraMemo{this, "fraMemo",
                    "Observações (utilize, por exemplo, para descrever a função dessa categoria)"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  std::string AdditionalCodeCondition() override { return "ISNUMERIC(crmc_pkey) = 1"; }

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  registers::ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
  void reset_untagged() override;
};
