// frmBuyer_Account_Cancel, "Cancelamento de Vale": the items of a voucher that still have a
// pending quantity, each marked and with the quantity to cancel (at first the whole pending
// quantity, never above it). "&Lançar" confirms when at least one marked item has a quantity
// above 0; the voucher screen then cancels those quantities in one transaction.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/numeric_edit.h"

namespace sales::vouchers {

struct CancelLine {
  std::string item;
  double qty = 0;
};

class frmBuyer_Account_Cancel : public ui::Form {
 public:
  frmBuyer_Account_Cancel();

  ui::Label lblInfo{this, "lblInfo"};
  ui::ListView voqGrid{this, "voqGrid"};
  ui::NumericEdit txtQtde{this, "txtQtde", 2};
  ui::CommandButton cmdDefinir{this, "cmdDefinir", "&Definir Quantidade"};
  ui::CommandButton cmdLancar{this, "cmdLancar", "&Lançar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  // Fills the list with the voucher's pending items.
  void VoqLoad(const std::string& voucher);
  bool Sucess() const { return success_; }
  // The marked items with a quantity above 0, in list order.
  std::vector<CancelLine> Lines() const;

  void voqGrid_ItemClick();
  void cmdDefinir_Click();
  void cmdLancar_Click();

 private:
  std::vector<double> pending_;
  bool success_ = false;
};

}  // namespace sales::vouchers
