// The customer browser's grid: the query and its columns, marks, the column chooser and the
// last-sale columns.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"
#include "registers/screens/customer/frmCustomer_Maintenance.h"

namespace registers {

namespace cb = customer_browser;

namespace {

// Tells the shared grid helpers which columns hold the mark and the customer key. Filling,
// selection and marking must all use this same pair, or the keys would be read from the wrong
// item.
constexpr browser_tools::GridKeys kKeys{party::kMarkColumn, party::kKeyColumn};

using browser_tools::data_rows;

std::string key_of(const ui::ReportRecord& record) { return browser_tools::key_of(record, kKeys); }

// The threshold the user answered: SqlNumber's reading, as a whole number (halves to even)
// kept within 16 bits; 0 for an empty answer, Cancel or no number.
int day_threshold(const std::string& answer) {
  const std::string number = Marn_Generic::SqlNumber(db::Value(answer), 2);
  // Clamping comes before CInt, which raises an overflow outside the 16-bit range. A reading of
  // 40000 becomes 32767; 2.5 rounds to 2 and 3.5 to 4.
  const double value = std::clamp(vb::Val(number), -32768.0, 32767.0);
  return vb::CInt(value);
}

}  // namespace

// Runs the query for the current filters, then rebuilds columns and records, applies the layout,
// shows the grid and updates the count.
void frmCustomer_Maintenance::cmdRefreshGrid_Click() {
  ui::BusyPointer busy;
  db::Recordset rs;
  try {
    // Only the query is guarded. If it fails, the method returns before the grid is touched, so
    // the earlier rows and count stay as they were.
    rs = cb::open_grid(MakeWhere());
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Maintenance.cmdRefreshGrid_Click()");
    return;
  }
  // The key is an item of every record but no column, so no chooser offers it.
  browser_tools::fill_grid(rptCustomer, cb::grid_columns(), rs, kKeys,
                           {.hidden_column = party::kKeyColumn});
  // The layout acts on existing columns, so it has to follow fill_grid; Populate comes later so
  // that the rows are built with it in force.
  Cls_CodeJock().Load_Layout(*this, rptCustomer, "");
  // The further filters take the grid's place. If they are open, the toggle is run once to bring
  // the result area back.
  if (!grid.fraResultado.Visible()) cmdMaisFiltros_Click();
  rptCustomer.Populate();
  shown_count_ = rptCustomer.Records().Count();
  set_count(shown_count_);
}

void frmCustomer_Maintenance::cmdField_Click() { frmFieldChooser::ShowFor(*this, rptCustomer); }

std::string frmCustomer_Maintenance::selected_key() const {
  return browser_tools::selected_key(rptCustomer, kKeys);
}

std::string frmCustomer_Maintenance::selected_trade_name() const {
  return browser_tools::selected_text(rptCustomer, party::kTradeNameColumn);
}

std::vector<std::string> frmCustomer_Maintenance::marked_keys() const {
  return browser_tools::marked_keys(rptCustomer, kKeys);
}

// Counts data rows as the grid currently has them, whereas shown_count_ holds the number of
// top-level records at the last refresh, calculation or delete.
int frmCustomer_Maintenance::customer_count() const {
  return static_cast<int>(data_rows(rptCustomer).size());
}

void frmCustomer_Maintenance::cmdField_Calc_Click() {
  // A leftover dialog is unloaded first, since Add_Column would otherwise add to the columns it
  // already holds.
  Forms().unload<frmCodeJock_ColCalc>();
  frmCodeJock_ColCalc& dialog = Forms().get<frmCodeJock_ColCalc>();
  dialog.Load();
  dialog.FormName(Name());
  dialog.Add_Column(rptCustomer, cb::kLastSaleDateColumn,
                    "Data da última nota de venda emitida para o cliente");
  dialog.Add_Column(rptCustomer, cb::kLastSaleDaysColumn,
                    "Dias passados entre a data atual e a data da última nota de venda emitida "
                    "para o cliente");
  dialog.Add_Column(rptCustomer, cb::kLastSaleNumberColumn,
                    "Número da última nota de venda emitida para o cliente");
  // The columns must be offered before this call. A false result closes the dialog without showing
  // it.
  if (!dialog.Fill_Report()) {
    Forms().unload<frmCodeJock_ColCalc>();
    return;
  }
  dialog.ShowModal();
  // The chosen columns are read while the dialog is still loaded; unloading it first would lose
  // the answer.
  if (dialog.Sucess()) CalculateColumns(dialog.Get_Columns_Selected());
  Forms().unload<frmCodeJock_ColCalc>();
}

// Looks up the last sale of the listed customers in one call and writes all three columns,
// whichever were chosen. The choice decides only which columns become visible and whether the day
// threshold is asked.
void frmCustomer_Maintenance::CalculateColumns(const std::vector<int>& chosen) {
  const std::vector<ui::ReportRow*> rows = data_rows(rptCustomer);
  const bool days_chosen =
      std::find(chosen.begin(), chosen.end(), cb::kLastSaleDaysColumn) != chosen.end();
  std::vector<std::string> keys;
  keys.reserve(rows.size());
  // Built in step with `rows`, so keys[i] belongs to rows[i]; the main loop relies on that.
  for (const ui::ReportRow* row : rows) keys.push_back(key_of(*row->Record()));

  // With no data rows the loop does not run and the value stays -1. Zero and negative values
  // remove nobody.
  int threshold = -1;
  // The question is asked until it gets an answer other than -1; -1 means "not yet asked".
  if (days_chosen)
    for (std::size_t i = 0; i < rows.size() && threshold == -1; ++i)
      threshold = day_threshold(ui::InputBox(
          "Exibir somente registros com Dias da Última Compra superior a \"X\" dias (informe "
          "\"0\" caso queira todos os registros):",
          "Filtro por Número de Dias", "0"));

  Marn_Generic::BusyWork busy("Calculando colunas, aguarde...");
  std::map<std::string, cb::LastSale> sales;
  try {
    sales = cb::last_sales(keys);
  } catch (...) {
    // The busy notice is ended before the error is reported; no cell has been written yet at this
    // point.
    busy.end();
    Marn_Generic::HandleError(true, false, "frmCustomer_Maintenance.CalculateColumns()");
    return;
  }
  // Taken once so that all rows are measured against the same moment, even if midnight passes
  // during the loop.
  const vb::DateTime now = vb::Now();
  // Records are only collected during the loop, because removing them at once would shift
  // positions. With a threshold of 30, a customer at 29 days is collected and one at 30 stays.
  std::vector<ui::ReportRecord*> removed;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ui::ReportRecord& record = *rows[i]->Record();
    const auto found = sales.find(keys[i]);
    // No sale was found. The row gets "N/A" and skips the threshold test, so such customers stay
    // in the grid whatever the answer.
    if (found == sales.end()) {
      for (int c : {cb::kLastSaleDateColumn, cb::kLastSaleDaysColumn, cb::kLastSaleNumberColumn}) {
        record.Item(c).SetValue(std::string("N/A"));
        record.Item(c).SetCaption("N/A");
      }
      continue;
    }
    const cb::LastSale& sale = found->second;
    // DateDiff with "d" counts calendar day changes, not spans of 24 hours: a sale at 23:00
    // yesterday seen at 01:00 today gives 1.
    const long days = static_cast<long>(vb::DateDiff("d", sale.date, now));
    record.Item(cb::kLastSaleDateColumn).SetValue(vb::Format(db::Value(sale.date), "dd/MM/yyyy"));
    // Clears the "N/A" caption that an earlier calculation may have left on the same record.
    record.Item(cb::kLastSaleDateColumn).SetCaption({});
    // The value stays a number while the caption carries the wording, for example 45 and "45
    // Dias".
    record.Item(cb::kLastSaleDaysColumn).SetValue(days);
    record.Item(cb::kLastSaleDaysColumn).SetCaption(std::to_string(days) + " Dias");
    record.Item(cb::kLastSaleNumberColumn).SetValue(sale.number.value_or(""));
    record.Item(cb::kLastSaleNumberColumn).SetCaption({});
    // Customers who bought more recently than the threshold leave the grid.
    if (threshold > 0 && days < threshold) removed.push_back(&record);
  }
  for (int c : chosen)
    if (ui::ReportColumn* column = rptCustomer.Columns().Find(c)) column->SetVisible(true);
  // Removed from the last position back, so the positions of the others stay valid.
  std::sort(
      removed.begin(), removed.end(),
      [](const ui::ReportRecord* a, const ui::ReportRecord* b) { return a->Index() > b->Index(); });
  for (ui::ReportRecord* record : removed) {
    // Index is a position within the record's own list, so a child must be removed from its
    // parent's list. One descending sort serves all the lists, since it is also descending within
    // each.
    ui::ReportRecords& list =
        record->ParentRecord() ? record->ParentRecord()->Childs() : rptCustomer.Records();
    list.RemoveAt(record->Index());
  }
  // Rebuilds the rows, so the row pointers gathered at the start must not be used after this.
  rptCustomer.Populate();
  busy.end();
  shown_count_ = rptCustomer.Records().Count();
  set_count(shown_count_);
  task("Calcular Colunas", "Colunas calculadas com sucesso!", "", 1, 3);
}

}  // namespace registers
