// Cls_CodeJock_Report: builds one row of a report grid. The caller adds cells in any order and
// for any subset of the columns (column index, value, and the text shown: given, the value's
// own text, or the value in a display format); one Update call then adds the row with exactly
// one cell per column of the grid, in column order, so that cell c of the record is the cell of
// the column with item index c. The value stays the cell's value (totals read it); the caption
// is only what is shown. A builder serves one row: the Update that adds it empties the builder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/variant.h"

namespace ui {
class ReportControl;
class ReportRecord;
class ReportRecords;
}  // namespace ui

// One pending cell.
class Cls_CodeJock_Rpt_Item {
 public:
  short Coluna() const { return coluna_; }
  void SetColuna(short coluna) { coluna_ = coluna; }
  const vb::Variant& Valor() const { return valor_; }
  void SetValor(vb::Variant valor) { valor_ = std::move(valor); }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

 private:
  short coluna_ = 0;
  vb::Variant valor_;
  std::string caption_;
};

class Cls_CodeJock_Report {
 public:
  // Adds the row at the top level (no parent) or as a child of `objParent`, repopulates the
  // grid and returns the new record; null, with nothing changed, when no cell was added.
  ui::ReportRecord* UpdateItem(ui::ReportControl& objReport, ui::ReportRecord* objParent = nullptr);
  // The same among the grid's header (footer) records when there is no parent; their cells are
  // not editable.
  ui::ReportRecord* UpdateItemHeader(ui::ReportControl& objReport,
                                     ui::ReportRecord* objParent = nullptr);
  ui::ReportRecord* UpdateItemFooter(ui::ReportControl& objReport,
                                     ui::ReportRecord* objParent = nullptr);
  // The caption shown: the value in `sFormato` when a format is given (sCaption is then
  // ignored), else sCaption when not empty, else the value's text (Null raises error 94).
  void AddItem(short iColuna, vb::Variant vValor, std::string_view sCaption = {},
               std::string_view sFormato = {});

  const std::vector<Cls_CodeJock_Rpt_Item>& pending() const { return items_; }

 private:
  enum class Target { Records, Header, Footer };
  ui::ReportRecord* update(ui::ReportControl& report, ui::ReportRecord* parent, Target target);
  const Cls_CodeJock_Rpt_Item* FindPendingItem(int iColuna) const;

  std::vector<Cls_CodeJock_Rpt_Item> items_;
};
