// Filling the business object of the entry form's document for saving: header, one line per
// item row in the grid's order (new lines under the keys given, one each in turn), the
// installments and the participants.
#pragma once

#include <string>
#include <vector>

#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

class Cls_Sell_Order;

namespace sales {

void fill_order(frmPedVenda& f, Cls_Sell_Order& o, const std::string& previous_key,
                const std::vector<std::string>& new_line_keys);
void fill_budget(frmPedVenda& f, order_entry::BudgetDocument& o, const std::string& previous_key,
                 const std::vector<std::string>& new_line_keys);

}  // namespace sales
