// frmCad_Veiculos, "Nossos Veículos": the company's own vehicles (a three-digit code, a name,
// the plate and its state, the cost centre and the employee who uses it, notes) and, on the
// second tab, the odometer readings of the vehicle shown, written at once by their buttons.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace services::setup {

class frmCad_Veiculos : public registers::SimpleRegisterForm {
 public:
  frmCad_Veiculos();

  void Carregar_Km(const std::string& veic_pkey);
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdBrowse_Click();
  void perEmployee_Search(std::string& key, bool& found, int mode);
  bool VoqBeforeAction(const std::string& sAction) override;

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TabControl tabVeiculo{this, "tabVeiculo", 2};
  ui::TextBox txtChapa{this, "txtChapa"};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::Panel panCentroCusto{this, "panCentroCusto"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::CodeDescription perEmployee{this, "perEmployee"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::NumericEdit txtKM{this, "txtKM", 2};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::ReportControl rptKm{this, "rptKm"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  void Form_Load() override;
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  registers::ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
  void reset_untagged() override;
};

}  // namespace services::setup
