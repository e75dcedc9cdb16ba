/*
 * Fills one grid with either of two audits over a period and an optional seller, and opens the
 * document or title behind the current line. The caller sets the dates and seller first; they feed
 * both the caption and the query. Both analyses share the grid, so the combo's index decides how
 * it is filled and how a line's key is read.
 */
#include "finance/screens/reports/frmFinance_Audit.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "finance/screens/reports/audit_grids.h"
#include "finance/screens/reports/report_openers.h"
#include "finance/screens/titles/title_openers.h"
#include "platform/db/value.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace finance::reports {

frmFinance_Audit::frmFinance_Audit() : ui::Form("frmFinance_Audit") {
  SetCaption("Auditoria");
  tbrFat.AddButton(-1, "Detalhes", "Detalhes");
  ui::Placement form(*this);
  form.row().field("Tipo de Análise", cboTipoAnalise).field(cmdRefreshGridFat).done();
  form.wide(tbrFat).wide(flgGridFat);
  // Changing the analysis empties the grid, because the keys left in it would be opened as the
  // wrong kind of record.
  cboTipoAnalise.Click = [this] { clear_lines(); };
  cmdRefreshGridFat.Click = [this] { cmdRefreshGridFat_Click(); };
  tbrFat.ButtonClick = [this](ui::ToolbarButton& b) { tbrFat_ButtonClick(b.Key()); };
}

void frmFinance_Audit::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboTipoAnalise.Clear();
  // The order of these items is fixed by the indexes tested in cmdRefreshGridFat_Click and
  // tbrFat_ButtonClick.
  cboTipoAnalise.AddItem("Total Nota x Soma Duplicatas");
  cboTipoAnalise.AddItem("Posição sobre Comissionamento sobre Títulos");
  cboTipoAnalise.SetListIndex(0);
}

void frmFinance_Audit::Form_Activate() {
  SetCaption("Auditoria: " + vb::Format(db::Value(first_), "dd/mm/yyyy") + " 00:00:00 até " +
             vb::Format(db::Value(last_), "dd/mm/yyyy") + " 23:59:59");
}

// One row remains, the header.
void frmFinance_Audit::clear_lines() { flgGridFat.SetRows(1); }

void frmFinance_Audit::cmdRefreshGridFat_Click() {
  const AuditPeriod period{first_, last_, seller_};
  switch (cboTipoAnalise.ListIndex()) {
    case 0:
      MontaGrid_Fat_x_Tore(flgGridFat, period);
      break;
    case 1:
      MontaGrid_Tore_Analitico(flgGridFat, period);
      break;
    default:
      break;
  }
}

void frmFinance_Audit::tbrFat_ButtonClick(const std::string& key) {
  const int analysis = cboTipoAnalise.ListIndex();
  if (key != "Detalhes" || analysis < 0) return;
  const int row = flgGridFat.Row();
  // Rejects the header and a row number past the end, as may remain after the grid is emptied.
  if (row < 1 || row >= flgGridFat.Rows()) return;
  // Column 7 holds the key: a document's in analysis 0, a title's in analysis 1.
  const std::string line = flgGridFat.TextMatrix(row, 7);
  if (line.empty()) return;
  if (analysis == 0)
    show_document_read_only(line);
  else
    titles::show_receivable(line);
}

}  // namespace finance::reports
