#include "core/screens/reports/Cls_CodeJock.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmCodeJock_SubTotal.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_control.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

// --- Reading a cell as a number ----------------------------------------------------------

namespace {

// A number held as a number reads as its regional text would read through SqlNumber: its 15
// significant digits with four decimals rounded half to even (under the regional ",", where
// SqlNumber keeps the decimals as written), or cut to two (under "."). Nullopt when it does not
// fit; the text path then decides.
std::optional<vb::Currency> number_value(const vb::Variant& value) {
  const bool comma = vb::regional().decimal_separator == ',';
  switch (value.kind()) {
    case vb::Variant::Kind::Integer:
      if (value.as_integer() > 900000000000000 || value.as_integer() < -900000000000000) return {};
      return vb::Currency::from_units(value.as_integer());
    case vb::Variant::Kind::Currency:
      return comma ? value.as_currency() : vb::truncate_to(value.as_currency(), 2);
    case vb::Variant::Kind::Double: {
      // Most amounts have at most four decimals: below 1e10 their 15 digits are exactly that
      // figure, found without writing the text.
      const double d = value.as_double();
      const double scaled = d * 10000.0;
      const double whole = std::nearbyint(scaled);
      if (comma && std::fabs(d) < 1e10 && std::fabs(scaled - whole) < 1e-6) {
        return vb::Currency::from_raw(static_cast<std::int64_t>(whole));
      }
      const auto raw = comma
                           ? vb::scale_to_integer(value.as_double(), 4, vb::RoundingRule::HalfEven)
                           : vb::scale_to_integer(value.as_double(), 2, vb::RoundingRule::Cut);
      if (!raw || *raw > 9000000000000000 || *raw < -9000000000000000) return {};
      return vb::Currency::from_raw(comma ? *raw : *raw * 100);
    }
    default:
      return {};
  }
}

}  // namespace

vb::Currency Cls_CodeJock::cell_number(const ui::ReportRecordItem* cell) {
  if (cell == nullptr) return {};
  const vb::Variant& value = cell->Value();
  if (auto number = number_value(value)) return *number;
  const std::string text = value.text_or_empty();
  const std::string number = Marn_Generic::SqlNumber(db::Value(text), 2);
  // SqlNumber gives a plain decimal ("-1234.56"); parse rounds further decimals half to even
  // at the fourth. A figure written with an exponent is read as Val reads it.
  if (auto exact = vb::Currency::parse(number)) return *exact;
  return vb::Currency::from_double(vb::Val(number));
}

// --- Footer totals -----------------------------------------------------------------------

void Cls_CodeJock::AddSubtotal(short iColuna, std::string_view sFormato,
                               std::string_view sCustomValue) {
  Cls_CodeJock_Rpt_SubTotal s;
  s.SetColuna(iColuna);
  s.SetFormato(std::string(sFormato));
  s.SetCustomValue(std::string(sCustomValue));
  footer_.push_back(std::move(s));
}

void Cls_CodeJock::AddSubtotalOf(short iColuna, vb::Currency sum, std::string_view sFormato) {
  AddSubtotal(iColuna, sFormato);
  footer_.back().SetKnownSum(sum);
}

const Cls_CodeJock_Rpt_SubTotal* Cls_CodeJock::FindSubtotal(int column) const {
  for (const auto& s : footer_) {
    if (s.Coluna() == column) return &s;
  }
  return nullptr;
}

void Cls_CodeJock::DoSubtotal(ui::ReportControl& objReport) {
  if (footer_.empty()) return;
  objReport.SetShowFooterRows(true);
  objReport.FooterRecords().DeleteAll();
  objReport.Populate();
  ui::ReportRecord& footer = objReport.FooterRecords().Add();
  std::set<int> written;
  // A footer cell for every item a column shows, also past a key item that has no column.
  int columns = objReport.Columns().Count();
  for (int k = 0; k < objReport.Columns().Count(); ++k)
    columns = std::max(columns, objReport.Columns().Column(k).ItemIndex() + 1);
  for (int c = 0; c < columns; ++c) {
    const Cls_CodeJock_Rpt_SubTotal* def = FindSubtotal(c);
    if (def == nullptr) {
      footer.AddItem().SetEditable(false);
      continue;
    }
    written.insert(c);
    if (!def->CustomValue().empty()) {
      ui::ReportRecordItem& cell = footer.AddItem(def->CustomValue());
      cell.SetCaption(def->CustomValue());
      cell.SetEditable(false);
      continue;
    }
    vb::Currency sum;
    if (def->KnownSum()) {
      sum = *def->KnownSum();
    } else {
      for (ui::ReportRow* row : objReport.Rows()) {
        if (!row->GroupRow()) sum += cell_number(row->Record()->find_item(c));
      }
    }
    ui::ReportRecordItem& cell = footer.AddItem(sum);
    if (!def->Formato().empty()) cell.SetCaption(vb::Format(sum, def->Formato()));
    cell.SetEditable(false);
  }
  objReport.Populate();
  if (objReport.FooterRows().Count() > 0) {
    ui::ReportRecord* record = objReport.FooterRows().Row(0).Record();
    for (int c : written) {
      if (ui::ReportRecordItem* cell = record->find_item(c)) cell->SetBold(true);
    }
  }
  objReport.Populate();
  footer_.clear();
}

// --- Group subtotals ---------------------------------------------------------------------

void Cls_CodeJock::AddGroupSubTotal(ui::ReportControl& objReport, short iColuna,
                                    std::string_view sFormato, long eSubType) {
  ui::ReportColumn* column = objReport.Columns().Find(iColuna);
  if (column == nullptr) return;
  groups_.push_back({column->Caption(), iColuna, std::string(sFormato), eSubType});
}

void Cls_CodeJock::DoGroupSubtotal(ui::ReportControl& objReport) {
  bool grouped = false;
  for (ui::ReportRow* row : objReport.Rows()) grouped = grouped || row->GroupRow();
  if (!grouped) {
    Voq_Proc::ShowTaskDialog(nullptr, "Totalizar Agrupamentos",
                             "Não há grupos disponíveis para totalização", "",
                             Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, 1, 1, 3);
    return;
  }
  auto dialog = std::make_unique<frmCodeJock_SubTotal>();
  dialog->Load();
  ui::ReportControl& grid = dialog->rptColunas;
  dialog->prepare_columns();
  for (const Cls_CodeJock_Grp_SubTotal& g : groups_) {
    Cls_CodeJock_Report row;
    row.AddItem(0, vb::Variant());
    row.AddItem(1, g.ColumnName);
    if (g.SubTotal_Type == 1) row.AddItem(2, "SOMA");
    row.AddItem(3, static_cast<int>(g.ColumnIndex));
    row.AddItem(4, g.SubTotal_Format);
    row.UpdateItem(grid, nullptr);
  }
  for (int i = 0; i < grid.Records().Count(); ++i) {
    ui::ReportRecordItem& tick = grid.Records().Record(i).Item(0);
    tick.SetHasCheckbox(true);
    tick.SetChecked(false);
  }
  grid.Populate();
  dialog->ShowModal();
  if (!dialog->Sucess()) {
    dialog->Unload();
    return;
  }
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    Cls_CodeJock().Clear_ReportGroup_SubTotal(objReport);
    for (ui::ReportRow* row : grid.Rows()) {
      ui::ReportRecord* r = row->Record();
      if (r == nullptr || !r->Item(0).Checked()) continue;
      Set_ReportGroup_SubTotal(objReport, static_cast<short>(r->Item(3).Value().to_int()),
                               r->Item(4).Value().text_or_empty(),
                               r->Item(1).Value().text_or_empty());
    }
    Report_CollapseGroups(objReport.Rows());
  }
  dialog->Unload();
}

void Cls_CodeJock::Set_ReportGroup_SubTotal(ui::ReportControl& objReport,
                                            short iIndex_Column_To_Totalize,
                                            std::string_view sFormat,
                                            std::string_view sColumnName) {
  Report_ExpandGroups(objReport);
  // The texts change cell captions only, never the rows: the list stays as it was taken.
  const std::vector<ui::ReportRow*> rows = objReport.Rows().rows();
  for (ui::ReportRow* row : rows) {
    if (!row->GroupRow()) continue;
    const vb::Currency sum = SumGroupRows(row->Childs(), iIndex_Column_To_Totalize);
    const int grouped = GroupColumnIndexOfCaption(objReport, row->Caption());
    // A caption that names no grouped column has no cell to carry the text: left alone.
    if (grouped < 0) continue;
    AppendGroupSubtotalText(row->Childs(), grouped, sum, sFormat, sColumnName);
  }
  objReport.Populate();
}

vb::Currency Cls_CodeJock::SumGroupRows(const ui::ReportRows& rows, int column) const {
  vb::Currency sum;
  for (ui::ReportRow* row : rows) {
    if (row->GroupRow()) {
      sum += SumGroupRows(row->Childs(), column);
    } else {
      sum += cell_number(row->Record()->find_item(column));
    }
  }
  return sum;
}

int Cls_CodeJock::GroupColumnIndexOfCaption(ui::ReportControl& report,
                                            std::string_view caption) const {
  const size_t colon = caption.find(':');
  if (colon == std::string_view::npos) return -1;
  const std::string head = vb::Trim(caption.substr(0, colon));
  for (ui::ReportColumn* column : report.GroupsOrder().columns()) {
    if (vb::UCase(column->Caption()) == vb::UCase(head)) return column->ItemIndex();
  }
  return -1;
}

void Cls_CodeJock::AppendGroupSubtotalText(const ui::ReportRows& rows, int grouped_column,
                                           vb::Currency sum, std::string_view format,
                                           std::string_view column_name) const {
  const std::string text = " | SOMA " + std::string(column_name) + ": " + vb::Format(sum, format);
  for (ui::ReportRow* row : rows) {
    if (row->HasChildren()) {
      AppendGroupSubtotalText(row->Childs(), grouped_column, sum, format, column_name);
    } else if (row->Record() != nullptr) {
      if (ui::ReportRecordItem* cell = row->Record()->find_item(grouped_column)) {
        cell->SetCaption(cell->display_text() + text);
      }
    }
  }
}

void Cls_CodeJock::Clear_ReportGroup_SubTotal(ui::ReportControl& objReport) {
  Report_ExpandGroups(objReport);
  for (ui::ReportRow* row : objReport.Rows()) {
    if (row->GroupRow()) continue;
    ui::ReportRecord& record = *row->Record();
    for (int i = 0; i < record.ItemCount(); ++i) {
      ui::ReportRecordItem& cell = record.Item(i);
      if (cell.Caption().find('|') != std::string::npos) {
        cell.SetCaption(cell.Value().text_or_empty());
      }
    }
  }
  objReport.Populate();
}

void Cls_CodeJock::Report_ExpandGroups(ui::ReportControl& objReport) {
  // Every closed group row listed is opened, then the list is read again for the rows that
  // opening showed, until none is closed: one pass per level, not one per group.
  bool expanded_one = true;
  while (expanded_one) {
    expanded_one = false;
    const std::vector<ui::ReportRow*> rows = objReport.Rows().rows();
    for (ui::ReportRow* row : rows) {
      if (row->GroupRow() && !row->Expanded()) {
        row->SetExpanded(true);
        expanded_one = true;
      }
    }
  }
  objReport.Populate();
}

void Cls_CodeJock::Report_CollapseGroups(const ui::ReportRows& objRows) {
  // Collapsing changes the grid's row list: the rows are taken before the walk.
  const std::vector<ui::ReportRow*> rows = objRows.rows();
  for (ui::ReportRow* row : rows) {
    try {
      if (!row->HasChildren()) continue;
      Report_CollapseGroups(row->Childs());
      row->SetExpanded(false);
    } catch (const std::exception&) {
      // A row that cannot be collapsed stays open; the others still are.
    }
  }
}
