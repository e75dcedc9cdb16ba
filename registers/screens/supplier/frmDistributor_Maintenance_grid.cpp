// The supplier browser's grid: the query and its columns, the captions of criticality and
// dates, marks and the column chooser.
#include "core/data/marn_generic_error.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"
#include "registers/screens/supplier/frmDistributor_Maintenance.h"

namespace registers {

namespace sb = supplier_browser;

namespace {

// One pair of mark and key columns for filling, selecting and marking, so that all three read the
// same cells.
constexpr browser_tools::GridKeys kKeys{party::kMarkColumn, party::kKeyColumn};

// A date the statement gave as 1900-01-01 (none stored) reads "N/A", any other "dd/MM/yyyy".
void date_caption(ui::ReportRecordItem& item) {
  const db::Value& v = item.Value();
  // Null becomes empty text, and both that and 1900-01-01 end as "N/A"; 2024-03-05 reads
  // "05/03/2024". The comparison uses the year-first form, the caption the day-first one.
  const std::string shown = v.is_null() ? std::string() : vb::Format(v, "yyyy-MM-dd");
  item.SetCaption(shown.empty() || shown == "1900-01-01" ? "N/A" : vb::Format(v, "dd/MM/yyyy"));
}

}  // namespace

void frmDistributor_Maintenance::cmdRefreshGrid_Click() {
  ui::BusyPointer busy;
  db::Recordset rs;
  std::vector<std::string> levels;
  try {
    // Both reads finish before the grid is touched, so a failing query leaves the previous rows in
    // place.
    rs = sb::open_grid(Montar_Filtro());
    levels = sb::criticality_names();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmDistributor_Maintenance.cmdRefreshGrid_Click()");
    return;
  }
  browser_tools::fill_grid(
      rptDistributor, sb::grid_columns(), rs, kKeys,
      {.left_header_column = sb::kCriticalityColumn,
       .each_record = [&levels](ui::ReportRecord& record) {
         ui::ReportRecordItem& criticality = record.Item(sb::kCriticalityColumn);
         // Null counts as level 0 and reads "<INDEFINIDO>", as does any value outside 1 to 3.
         // Level 2 takes levels[1], so criticality_names() must give at least three names.
         const long level = criticality.Value().is_null() ? 0 : criticality.Value().to_long();
         criticality.SetCaption(level >= 1 && level <= 3
                                    ? std::to_string(level) + " - " + levels[level - 1]
                                    : std::string("<INDEFINIDO>"));
         date_caption(record.Item(sb::kBirthDateColumn));
         date_caption(record.Item(sb::kCertificateColumn));
       }});
  // Applied once fill_grid has set up the columns and before Populate draws the rows.
  Cls_CodeJock().Load_Layout(*this, rptDistributor, "");
  // When the result frame is hidden, the handler of the "Mais Filtros" button is run so that the
  // new rows come into view.
  if (!grid.fraResultado.Visible()) cmdMaisFiltros_Click();
  rptDistributor.Populate();
  // Counts records, not rows, so group headings do not enter the number.
  set_count(rptDistributor.Records().Count());
}

void frmDistributor_Maintenance::cmdField_Click() {
  frmFieldChooser::ShowFor(*this, rptDistributor);
}

std::string frmDistributor_Maintenance::selected_key() const {
  return browser_tools::selected_key(rptDistributor, kKeys);
}

std::string frmDistributor_Maintenance::selected_trade_name() const {
  return browser_tools::selected_text(rptDistributor, party::kTradeNameColumn);
}

std::vector<std::string> frmDistributor_Maintenance::marked_keys() const {
  return browser_tools::marked_keys(rptDistributor, kKeys);
}

// Counted from the grid's rows at each call, so it follows a row removed after a deletion.
int frmDistributor_Maintenance::supplier_count() const {
  return static_cast<int>(browser_tools::data_rows(rptDistributor).size());
}

}  // namespace registers
