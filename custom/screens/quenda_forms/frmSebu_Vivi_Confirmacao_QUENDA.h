// frmSebu_Vivi_Confirmacao_QUENDA: the Quenda installation's record of a customer's acceptance
// of an order or a budget: the standard dialog's date and remark and, for an order, the branch
// that buys for it. Entering an order's acceptance in the firm's database also moves its items
// to position 11. Every save leaves a follow-up event on the document, in the same transaction.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "sales/screens/order_dialogs/frmSebu_Vivi_Confirmacao.h"

namespace custom {

class frmSebu_Vivi_Confirmacao_QUENDA : public sales::frmSebu_Vivi_Confirmacao {
 public:
  frmSebu_Vivi_Confirmacao_QUENDA();

  // The order key, the budget key (which wins when given): shows the stored acceptance and,
  // for an order, its purchase branch.
  void VoqLoad(const std::string& sVivi_Pkey, const std::string& sSebu_Pkey) override;

  ui::ComboBox cboFilial_Faturamento{this, "cboFilial_Faturamento"};

 protected:
  void Form_Load() override;
  void save() override;
};

// Shows the dialog modally on the order (the sales flow's "Confirmar Aceite").
void confirm_quenda_acceptance(const std::string& vivi_pkey);

}  // namespace custom
