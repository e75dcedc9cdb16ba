// frmCad_OS_Status: the register of service order statuses, "Status de Ordem de Serviço": a
// three-digit code and a name, with what the service order forms do when an order takes the
// status: its colour on the order, whether it closes the order or fills the withdrawal date,
// whether it is a type's default, the SMS the console offers to send, what a remittance of the
// order's equipment suggests (movement type, next type and status), and the user group that
// alone may choose it. A status that orders, links or transitions still use cannot be deleted.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace services::setup {

class frmCad_OS_Status : public registers::SimpleRegisterForm {
 public:
  frmCad_OS_Status();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::Label lblLabel{this, "lblLabel"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Panel cpkColor{this, "cpkColor"};
  ui::CommandButton cmdColor{this, "cmdColor", "..."};
  ui::CommonDialog Cm{this, "Cm"};
  ui::CheckBox chkFinalizaOS{
      this, "chkFinalizaOS",
      "Estes Status, quando selecionado, preenche a Data de Encerramento automaticamente."};
  ui::CheckBox chkPreencheRetirada{
      this, "chkPreencheRetirada",
      "Estes Status, quando selecionado, preenche a Data de Retirada automaticamente."};
  ui::CheckBox chkDefault{this, "chkDefault", "Status Padrão na Abertura de Ordem de Serviço"};
  ui::Frame fraRemessa{this, "fraRemessa", "Remessas de Produto Objeto da OS"};
  ui::Label lblRemessaMoty{this, "lblRemessaMoty"};
  ui::ComboBox cboMoty{this, "cboMoty"};
  ui::Label lblRemessaTipo{this, "lblRemessaTipo"};
  ui::ComboBox cboOS_Tipo{this, "cboOS_Tipo"};
  ui::ComboBox cboOS_Status{this, "cboOS_Status"};
  ui::Frame fraGrupo{this, "fraGrupo",
                     "Restringir este status a usuários contidos no grupo abaixo"};
  ui::ComboBox cboGrupo{this, "cboGrupo"};
  ui::Frame fraSMS{this, "fraSMS", "Habilitar envio de SMS ao posicionar nesse Status"};
  ui::TextBox txtSMS{this, "txtSMS"};
  ui::Label lblSMS1{this, "lblSMS1"};
  ui::Label lblSMS2{this, "lblSMS2"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqBeforeAction(const std::string& sAction) override;
  // The statuses the chosen remittance type may take.
  void cboOS_Tipo_Click();

 protected:
  void Form_Load() override;
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  registers::ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
  void reset_untagged() override;

 private:
  void fill_lists();
};

}  // namespace services::setup
