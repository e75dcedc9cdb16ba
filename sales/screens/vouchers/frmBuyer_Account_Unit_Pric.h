// frmBuyer_Account_Unit_Pric, "Conflito de Preço Unitário": the voucher items whose product
// is found at more than one unit price among the vouchers chosen for billing with joined
// products; it only lists them and closes.
#pragma once

#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "sales/vouchers/voucher_store.h"

namespace sales::vouchers {

class frmBuyer_Account_Unit_Pric : public ui::Form {
 public:
  frmBuyer_Account_Unit_Pric();

  ui::Label lblAviso{this, "lblAviso"};
  ui::ListView lvwBuyer{this, "lvwBuyer"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void Fill(const std::vector<PriceConflict>& conflicts);
};

}  // namespace sales::vouchers
