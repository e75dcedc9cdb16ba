// Helpers of the product card's code groups that other groups of the card call: the list
// search of the customer, supplier and similar lists, the start-up of the group's lists and the
// selection of a stored fuel code.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class ListView;
}

namespace products {

class frmProduct_New;

// The first row whose text (column below 1) or sub-item `iColumnToSearch` equals `sValue`
// exactly; `iReturn_Index_Searced` receives its index (from 1), or 0 when none.
bool IsInList(ui::ListView& objListView, std::string_view sValue, int iColumnToSearch,
              int& iReturn_Index_Searced);

// The columns of the histories, masks and similar lists, the entries of "Quando Usar" and the
// warnings of the two flag boxes; once per form instance (Load_ANP_Codes calls it).
void prepare_code_lists(frmProduct_New& form);

// Selects the entry of a stored fuel code in `cboSPED_ANP`: false for a code outside the list,
// which leaves "<NÃO SE APLICA>" chosen (the load reports it rather than let the save write
// NULL over it).
bool select_fuel_code(frmProduct_New& form, std::string_view stored_code);

}  // namespace products
