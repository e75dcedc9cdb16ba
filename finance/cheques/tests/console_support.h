// What the cheque console's tests do on its grid: select a listed row as a click does, and
// read a cell as it is shown.
#pragma once

#include <string>

#include "finance/screens/cheques/forms/frmCheck_Maintenance.h"

namespace finance::cheques::testing {

// `row` counts the grid's rows from 1.
inline void select_row(frmCheck_Maintenance& console, int row) {
  console.rptCheque.user_select(console.rptCheque.Rows().Row(row - 1));
}

inline std::string shown(frmCheck_Maintenance& console, int row, int column) {
  return console.rptCheque.Rows().Row(row - 1).Record()->Item(column).display_text();
}

}  // namespace finance::cheques::testing
