/*
 * Builds one grid row at a time: cell contents are gathered by column in a pending list, then
 * written together as a new record. AddItem calls come first, then one of the three update
 * methods, which differ only in the record list they target and share a single routine. That
 * routine gives the record one cell per grid column, blank where nothing is pending, and empties
 * the list, so the same object can build the next row.
 */
#include "core/screens/reports/Cls_CodeJock_Report.h"

#include "platform/ui/report_control.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"

void Cls_CodeJock_Report::AddItem(short iColuna, vb::Variant vValor, std::string_view sCaption,
                                  std::string_view sFormato) {
  Cls_CodeJock_Rpt_Item item;
  item.SetColuna(iColuna);
  if (!sFormato.empty()) {
    // A format wins over a given caption, and the value's own text is the last resort. The caption
    // is made before vValor is moved into the item.
    item.SetCaption(vb::Format(vValor, sFormato));
  } else if (!sCaption.empty()) {
    item.SetCaption(std::string(sCaption));
  } else {
    item.SetCaption(vValor.to_text());  // Null: invalid use of Null, to the caller
  }
  item.SetValor(std::move(vValor));
  items_.push_back(std::move(item));
}

// With a column added twice, the first item wins.
const Cls_CodeJock_Rpt_Item* Cls_CodeJock_Report::FindPendingItem(int iColuna) const {
  for (const auto& item : items_) {
    if (item.Coluna() == iColuna) return &item;
  }
  return nullptr;
}

ui::ReportRecord* Cls_CodeJock_Report::UpdateItem(ui::ReportControl& objReport,
                                                  ui::ReportRecord* objParent) {
  return update(objReport, objParent, Target::Records);
}

ui::ReportRecord* Cls_CodeJock_Report::UpdateItemHeader(ui::ReportControl& objReport,
                                                        ui::ReportRecord* objParent) {
  return update(objReport, objParent, Target::Header);
}

ui::ReportRecord* Cls_CodeJock_Report::UpdateItemFooter(ui::ReportControl& objReport,
                                                        ui::ReportRecord* objParent) {
  return update(objReport, objParent, Target::Footer);
}

ui::ReportRecord* Cls_CodeJock_Report::update(ui::ReportControl& report, ui::ReportRecord* parent,
                                              Target target) {
  if (items_.empty()) return nullptr;
  // Checked before anything is added, so a wrong parent leaves the grid and the pending items as
  // they were.
  if (parent != nullptr && &parent->control() != &report) {
    throw vb::RuntimeError(
        vb::kInvalidProcedureCall,
        "Invalid procedure call or argument: the parent row is not a row of " + report.Name());
  }
  ui::ReportRecords* list = nullptr;
  // A parent decides the list whatever the target; the target then only governs whether cells can
  // be edited.
  if (parent != nullptr) {
    list = &parent->Childs();
  } else if (target == Target::Header) {
    list = &report.HeaderRecords();
  } else if (target == Target::Footer) {
    list = &report.FooterRecords();
  } else {
    list = &report.Records();
  }
  ui::ReportRecord& record = list->Add();
  const int columns = report.Columns().Count();
  // c is matched against each item's column number, so an item numbered at or beyond the column
  // count is not written.
  for (int c = 0; c < columns; ++c) {
    const Cls_CodeJock_Rpt_Item* pending = FindPendingItem(c);
    ui::ReportRecordItem& cell =
        record.AddItem(pending != nullptr ? pending->Valor() : vb::Variant());
    cell.SetCaption(pending != nullptr ? pending->Caption() : std::string());
    // Opening balances and totals are shown, never typed over.
    if (target != Target::Records) cell.SetEditable(false);
  }
  report.Populate();
  items_.clear();
  // The record belongs to the grid; callers can pass it back as the parent of child rows.
  return &record;
}
