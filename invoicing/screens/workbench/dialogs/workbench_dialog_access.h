// The bridge between the invoicing workbench and the commands of its dialogs: each context is
// built from the form's chosen rows, pages and refreshes. install_workbench_dialogs puts the
// commands, the recipient dialog, the consolidation dialog and the steps after each invoicing
// into the session's workbench entries.
#pragma once

#include <string>

#include "invoicing/screens/workbench/dialogs/workbench_cancel_commands.h"
#include "invoicing/screens/workbench/dialogs/workbench_order_commands.h"

namespace ui {
class ReportControl;
}

namespace invoicing {

class frmFaturamento;

struct WorkbenchDialogAccess {
  static workbench::CancelContext cancel(frmFaturamento& f);
  static workbench::SeriesContext series(frmFaturamento& f);
  static workbench::PaymentTermsContext payment(frmFaturamento& f);
  // The trimmed text of a column of the grid's first selected row; empty for none or a group.
  static std::string chosen_cell(ui::ReportControl& rpt, int column);
};

void install_workbench_dialogs();

}  // namespace invoicing
