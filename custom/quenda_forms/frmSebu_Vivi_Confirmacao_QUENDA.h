// frmSebu_Vivi_Confirmacao_QUENDA: the Quenda installation's record of a customer's acceptance
// of an order or a budget: the date, a short remark and, for an order, the branch that buys for
// it. Entering an order's acceptance in the firm's database also moves its items to position 11.
// Every save leaves a follow-up event on the document, in the same transaction.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/text_box.h"

namespace custom {

class frmSebu_Vivi_Confirmacao_QUENDA : public ui::Form {
 public:
  frmSebu_Vivi_Confirmacao_QUENDA();

  // The order key, the budget key (which wins when given): shows the stored acceptance.
  void VoqLoad(const std::string& sVivi_Pkey, const std::string& sSebu_Pkey);

  ui::Frame fraData{this, "fraData", "Aceite confirmado em:"};
  ui::DatePicker dtpDate{this, "dtpDate"};
  ui::Frame fraMemo{this, "fraMemo", "Breve Observação (Até 1000 Caracteres):"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::ComboBox cboFilial_Faturamento{this, "cboFilial_Faturamento"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Cancelar"};

  void cmdSave_Click();
  void cmdClose_Click();
  void dtpDate_Change();

 protected:
  void Form_Load() override;

 private:
  std::string vivi_, sebu_;
};

// Shows the dialog modally on the order (the sales flow's "Confirmar Aceite").
void confirm_quenda_acceptance(const std::string& vivi_pkey);

}  // namespace custom
