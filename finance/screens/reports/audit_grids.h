// The two finance audit grids of a period of invoice dates: completed sales invoices against
// the sum of their receivables, with the returns apart ("Total Nota x Soma Duplicatas"), and
// the commission credits and debits carried by the movements of those invoices' titles, month
// by month of due date ("Posição sobre Comissionamento sobre Títulos"). Each fills the grid's
// eight columns, the last (hidden) holding the document or title key of a line. Only the
// documents of the seller are audited when one is given.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace ui {
class FlexGrid;
}

namespace finance::reports {

struct AuditPeriod {
  vb::DateTime first;  // whole days, both included
  vb::DateTime last;
  std::string seller;  // `fiou_sell_fkey`; empty: every seller
};

void MontaGrid_Fat_x_Tore(ui::FlexGrid& grid, const AuditPeriod& period);
void MontaGrid_Tore_Analitico(ui::FlexGrid& grid, const AuditPeriod& period);

}  // namespace finance::reports
