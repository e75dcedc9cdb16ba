// One title added through the engine's bag of its nature: `fill` sets the members both bags
// share, then a payable takes the cost-centre share lines of a list and its supplier, and a
// receivable its customer and, when given, its cost centre. Add runs in the caller's
// transaction; it answers whether the title was written and hands back its key.
#pragma once

#include <string>

#include "core/screens/forms/mod_shared_forms.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/combo_box.h"

namespace finance::titles {

template <class Fill>
bool add_title(Cls_FinanceMoviment& fm, int nature, const std::string& party,
               const ui::ComboBox& share_lines, const std::string& receivable_centre, Fill fill,
               std::string& key) {
  if (nature == 1) {
    for (int i = 0; i < share_lines.ListCount(); ++i) {
      const mod_Shared::AccountShare s = mod_Shared::parse_account_share_line(share_lines.List(i));
      fm.Account_ToPay.Add_Account(s.key, s.percentage);
    }
    fill(fm.Account_ToPay);
    fm.Account_ToPay.Dist_Fkey = party;
    return fm.Account_ToPay.Add(false, key);
  }
  fill(fm.Account_ToReceive);
  fm.Account_ToReceive.Cust_Fkey = party;
  if (!receivable_centre.empty()) fm.Account_ToReceive.CentroCusto_Fkey = receivable_centre;
  return fm.Account_ToReceive.Add(false, key);
}

}  // namespace finance::titles
