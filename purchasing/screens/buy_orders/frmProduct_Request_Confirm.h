// frmProduct_Request_Confirm: records that the supplier acknowledged a purchase order ("Confirmação
// de Envio de Pedido ao Fornecedor"): the date he confirmed it and a short remark, which stays
// only together with a date. Unticking the date withdraws the confirmation. Saving needs the
// user's right to change purchase orders.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/text_box.h"

class frmProduct_Request_Confirm : public ui::Form {
 public:
  frmProduct_Request_Confirm();

  // Shows the order's confirmation; an order that is not there leaves the dialog as opened.
  void VoqLoad(const std::string& order_key);

  ui::Frame fraDate{this, "fraDate", "O Recebimento do Pedido foi acusado pelo Fornecedor em:"};
  ui::DatePicker dtpDate{this, "dtpDate"};
  ui::Frame fraMemo{this, "fraMemo", "Breve Observação (Até 1000 Caracteres):"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Cancelar"};

  void cmdSave_Click();
  void cmdClose_Click() { Unload(); }

 protected:
  void Form_Load() override;

 private:
  // While no date is picked the remark is emptied and locked.
  void apply_date_rule();

  std::string order_key_;
};
