// frmSell_Order_Prorrogation_New: the postponements of one order line's delivery. Each one
// records a new expected date, a reason, a memo, its day and its user; recording one may leave
// a follow-up reminder for the order's people (in the same transaction). Postponements can be
// removed; the line's own delivery date is not touched.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace sales {

class frmSell_Order_Prorrogation_New : public ui::Form {
 public:
  frmSell_Order_Prorrogation_New();

  // Keeps the line's key and lists its postponements (loading the dialog first when needed).
  void SetSeli_Pkey(std::string key);

  ui::Panel SSPanel1{this, "SSPanel1"};
  ui::Frame grpLabel{this, "grpLabel", "Nova Prorrogação"};
  ui::ComboBox cboReason{this, "cboReason", ui::vbComboDropdown};
  ui::DatePicker dtpDeli_Date{this, "dtpDeli_Date"};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CheckBox chkLembrete{this, "chkLembrete",
                           "Emitir Lembrete em evento de Follow-Up aos usuários criadores e de "
                           "última alteração deste Pedido de Venda"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ListView lvwProrrogacao{this, "lvwProrrogacao"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Fechar"};

  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdSair_Click();

 protected:
  void Form_Load() override;

 private:
  void fill_reasons();
  void fill_list();

  std::string seli_;
};

}  // namespace sales
