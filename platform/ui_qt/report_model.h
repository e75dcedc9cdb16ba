// ReportModel: the report grid's shown rows as a flat Qt table, read live from the grid with
// every index checked against it as it is now: header rows, the rows (group rows with their
// caption, record rows with one cell per visible column) and footer rows. The look of a cell
// comes from the item and, when the form handles BeforeDrawRow, from that event, which is run
// outside painting (a paint finds the colours it has, and asks for the rest on the next turn).
// A block of merged cells shows its first cell's text once.
#pragma once

#include <QAbstractTableModel>
#include <map>
#include <set>
#include <utility>

#include "platform/ui/report_control.h"

namespace ui_qt {

class ReportModel : public QAbstractTableModel {
 public:
  explicit ReportModel(ui::ReportControl& grid);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The rows or columns changed: the view reads the shape again.
  void reset();
  // Whether the table has as many rows and columns as the grid shows now.
  bool shape_matches() const;
  // Cells changed: repaint, with the looks asked again.
  void repaint_all();
  // The grid is going: from now on the table is empty and nothing reads the grid.
  void detach();

  // The grid's row at a table row (null: outside), and whether it is a header or footer row.
  ui::ReportRow* row_at(int table_row, bool* fixed = nullptr) const;
  // The table row of the grid's row `index` in Rows().
  int table_row(int rows_index) const;
  ui::ReportColumn* column_at(int section) const;
  ui::ReportRecordItem* item_at(int table_row, int section) const;
  // How far the cell's text is indented (tree and group levels), in levels.
  int indent_of(int table_row, int section) const;

 private:
  QVariant cell_data(const QModelIndex& index, int role) const;
  int header_count() const;
  int footer_count() const;
  // Whether the cell of the grid's row `rows_index` and item lies in a merged block, not first.
  bool merged_below_first(int rows_index, int item_index) const;
  ui::ReportRowMetrics metrics(int table_row, int section, ui::ReportRow& row,
                               ui::ReportRecordItem& item) const;
  void compute_metrics();

  ui::ReportControl& grid_;
  bool detached_ = false;
  int rows_ = 0;
  int cols_ = 0;
  mutable std::map<std::pair<int, int>, ui::ReportRowMetrics> metrics_;
  mutable std::set<std::pair<int, int>> wanted_;
  mutable bool compute_scheduled_ = false;
};

}  // namespace ui_qt
