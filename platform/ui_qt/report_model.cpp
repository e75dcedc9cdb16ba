/*
 * Serves a report grid to Qt as a flat table: header rows first, then the grid's rows, then footer
 * rows. The counts given to Qt are a snapshot in rows_ and cols_, taken by reset() and zeroed by
 * detach(), while contents are read from the grid at each request, so a lookup can come back null
 * for an index Qt still holds. Looks that need the form's handler take two passes: a paint leaves
 * the missing cells in wanted_, compute_metrics() fills metrics_ on a later turn, and dataChanged
 * makes the view ask again. Until the first reset() the table is empty.
 */
#include "platform/ui_qt/report_model.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QTimer>

#include "platform/ui/image_list.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {

ReportModel::ReportModel(ui::ReportControl& grid) : grid_(grid) {}

int ReportModel::header_count() const {
  return grid_.ShowHeaderRows() ? grid_.HeaderRows().Count() : 0;
}

int ReportModel::footer_count() const {
  return grid_.ShowFooterRows() ? grid_.FooterRows().Count() : 0;
}

int ReportModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells have no children here; answering 0 is what keeps the tree
  // view flat.
  return parent.isValid() || detached_ ? 0 : rows_;
}

int ReportModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || detached_ ? 0 : cols_;
}

void ReportModel::detach() {
  beginResetModel();
  // Set inside the reset, so that the view already reads an empty table when the reset ends. A
  // timer still pending from metrics() finds the flag in compute_metrics() and does nothing.
  detached_ = true;
  rows_ = 0;
  cols_ = 0;
  metrics_.clear();
  wanted_.clear();
  endResetModel();
}

// Subtracts each section's length in turn. With 1 header, 3 rows and 2 footers, table row 0 is the
// header, 1 to 3 are rows 0 to 2, 4 and 5 are footers 0 and 1, and 6 gives null. `fixed` is
// written on every path, null results included.
ui::ReportRow* ReportModel::row_at(int table_row, bool* fixed) const {
  if (fixed != nullptr) *fixed = false;
  if (table_row < 0 || detached_) return nullptr;
  const int headers = header_count();
  if (table_row < headers) {
    if (fixed != nullptr) *fixed = true;
    return &grid_.HeaderRows().Row(table_row);
  }
  const auto& rows = grid_.Rows().rows();
  const int r = table_row - headers;
  if (r < static_cast<int>(rows.size())) return rows[r];
  const int f = r - static_cast<int>(rows.size());
  if (f < footer_count()) {
    if (fixed != nullptr) *fixed = true;
    return &grid_.FooterRows().Row(f);
  }
  return nullptr;
}

// Merges are given in indexes of Rows(), not in table rows. A block with row_from 2 and row_to 4
// answers true for rows 3 and 4 and false for row 2, which keeps its text.
bool ReportModel::merged_below_first(int rows_index, int item_index) const {
  for (const ui::ReportMerge& m : grid_.merges()) {
    if (item_index >= m.col_from && item_index <= m.col_to && rows_index > m.row_from &&
        rows_index <= m.row_to) {
      return true;
    }
  }
  return false;
}

int ReportModel::table_row(int rows_index) const { return header_count() + rows_index; }

// A section counts visible columns only: with columns shown, hidden, shown, section 1 is the
// column at index 2. Go through here before using ItemIndex(), which is what finds the cell in a
// record.
ui::ReportColumn* ReportModel::column_at(int section) const {
  if (section < 0 || detached_) return nullptr;
  ui::ReportColumns& columns = grid_.Columns();
  int shown = 0;
  for (int i = 0; i < columns.Count(); ++i) {
    ui::ReportColumn& c = columns.Column(i);
    if (!c.Visible()) continue;
    if (shown++ == section) return &c;
  }
  return nullptr;
}

ui::ReportRecordItem* ReportModel::item_at(int table_row, int section) const {
  ui::ReportRow* row = row_at(table_row);
  ui::ReportColumn* column = column_at(section);
  // A row without a record has no items, so callers must expect null even for a row and column
  // that exist.
  if (row == nullptr || column == nullptr || row->Record() == nullptr) return nullptr;
  return row->Record()->find_item(column->ItemIndex());
}

int ReportModel::indent_of(int table_row, int section) const {
  ui::ReportRow* row = row_at(table_row);
  ui::ReportColumn* column = column_at(section);
  if (row == nullptr || column == nullptr) return 0;
  if (row->GroupRow()) return section == 0 ? row->GroupLevel() : 0;
  // Record rows sit under their group rows; child records indent in the tree column.
  int depth = 0;
  // Counts the ancestors, so a record row with two rows above it in the chain is at depth 2.
  for (ui::ReportRow* p = row->ParentRow(); p != nullptr; p = p->ParentRow()) ++depth;
  if (column->TreeColumn()) return depth;
  // Outside the tree column only the first section is indented, by one level for each column in
  // the grouping order.
  return section == 0 ? grid_.GroupsOrder().Count() : 0;
}

ui::ReportRowMetrics ReportModel::metrics(int table_row, int section, ui::ReportRow& row,
                                          ui::ReportRecordItem& item) const {
  if (!grid_.BeforeDrawRow) return {item.ForeColor(), item.BackColor(), item.Bold()};
  // The key is a table position, not a row object, so cached looks are worthless once rows move;
  // reset() and repaint_all() therefore empty the cache.
  auto it = metrics_.find({table_row, section});
  if (it != metrics_.end()) return it->second;
  (void)row;
  // Handlers never run while painting: this cell is asked for on the next turn.
  wanted_.insert({table_row, section});
  // One timer serves all the cells a paint asks for. The model is the timer's context object, so
  // the call is dropped if the model is destroyed first.
  if (!compute_scheduled_) {
    compute_scheduled_ = true;
    QTimer::singleShot(0, const_cast<ReportModel*>(this),
                       [this] { const_cast<ReportModel*>(this)->compute_metrics(); });
  }
  return {item.ForeColor(), item.BackColor(), item.Bold()};
}

void ReportModel::compute_metrics() {
  // Cleared before any handler runs, so that cells asked for meanwhile can schedule another turn.
  // The set is moved to a local for the same reason: new requests go into wanted_ and do not
  // disturb the loop.
  compute_scheduled_ = false;
  if (detached_) return;
  const auto wanted = std::move(wanted_);
  wanted_.clear();
  int top = rows_;
  int bottom = -1;
  for (const auto& [r, k] : wanted) {
    ui::ReportRow* row = row_at(r);
    ui::ReportRecordItem* item = item_at(r, k);
    // The grid may have changed since the paint, and positions that no longer hold an item are
    // skipped.
    if (row == nullptr || item == nullptr) continue;
    metrics_[{r, k}] = grid_.draw_metrics(*row, *item);
    top = std::min(top, r);
    bottom = std::max(bottom, r);
  }
  // One signal covers the span: cells (3,1) and (7,0) repaint rows 3 to 7 over all columns. If
  // nothing was computed, bottom is still -1 and nothing is sent. The test against rows_ covers a
  // table that became shorter while the handlers ran.
  if (bottom >= top && bottom < rows_) {
    emit dataChanged(index(top, 0), index(bottom, std::max(0, cols_ - 1)));
  }
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
  // Qt paints from here: nothing the grid raises may escape into it.
  try {
    return cell_data(index, role);
  } catch (const std::exception& e) {
    qWarning("ui_qt: %s: %s", grid_.Name().c_str(), e.what());
    return {};
  }
}

QVariant ReportModel::cell_data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || index.column() >= cols_) return {};
  bool fixed = false;
  ui::ReportRow* row = row_at(index.row(), &fixed);
  ui::ReportColumn* column = column_at(index.column());
  if (row == nullptr || column == nullptr) return {};
  // Group rows are answered completely here, since they have no item to read; the caption goes in
  // the first section alone.
  if (row->GroupRow()) {
    if (role == Qt::DisplayRole && index.column() == 0) return to_q(row->Caption());
    if (role == Qt::FontRole) {
      QFont font;
      font.setBold(true);
      return font;
    }
    if (role == Qt::BackgroundRole) return QApplication::palette().alternateBase();
    return {};
  }
  ui::ReportRecordItem* item = row->Record()->find_item(column->ItemIndex());
  if (item == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
      // The cells below the first of a merged block show as one cell with the first's text.
      if (!fixed && merged_below_first(index.row() - header_count(), column->ItemIndex())) {
        return QString();
      }
      return to_q(item->display_text());
    case Qt::EditRole:
      return to_q(item->display_text());
    case Qt::CheckStateRole:
      if (!item->HasCheckbox()) return {};
      return item->Checked() ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole: {
      ui::ImageList* icons = grid_.Icons();
      if (icons == nullptr || item->Icon() < 0 || item->Icon() >= icons->Count()) return {};
      // Icon() counts from 0 and Item() from 1: with 3 images, icons 0 to 2 are valid and icon 2
      // is Item(3).
      return load_icon(icons->Item(item->Icon() + 1).picture);
    }
    case Qt::TextAlignmentRole: {
      // A negative alignment on the item means that the column decides.
      const int alignment = item->Alignment() >= 0 ? item->Alignment() : column->Alignment();
      return static_cast<int>(to_q_alignment(alignment));
    }
    case Qt::ToolTipRole:
      if (grid_.PreviewMode() && !row->Record()->PreviewText().empty()) {
        return to_q(row->Record()->PreviewText());
      }
      return {};
    default:
      break;
  }
  // Other roles stop here, so that they never reach metrics() and queue a handler run for nothing.
  if (role != Qt::ForegroundRole && role != Qt::BackgroundRole && role != Qt::FontRole) return {};
  const ui::ReportRowMetrics m = metrics(index.row(), index.column(), *row, *item);
  if (role == Qt::ForegroundRole) {
    if (QColor fore = to_q_color(m.ForeColor); fore.isValid()) return fore;
    return {};
  }
  if (role == Qt::BackgroundRole) {
    if (QColor back = to_q_color(m.BackColor); back.isValid()) return back;
    // A header or footer row takes the button colour only when its item has no valid back colour
    // of its own.
    if (fixed) return QApplication::palette().button();
    return {};
  }
  // Without a reason to differ no font is returned, and the view keeps its own.
  if (m.FontBold || m.FontStrikeOut || fixed) {
    QFont font;
    font.setBold(m.FontBold || fixed);
    font.setStrikeOut(m.FontStrikeOut);
    return font;
  }
  return {};
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section >= cols_) return {};
  ui::ReportColumn* column = column_at(section);
  if (column == nullptr) return {};
  if (role == Qt::DisplayRole) return to_q(column->Caption());
  if (role == Qt::TextAlignmentRole) {
    return static_cast<int>(to_q_alignment(column->HeaderAlignment()));
  }
  if (role == Qt::DecorationRole) {
    ui::ImageList* icons = grid_.Icons();
    const int icon = column->HeaderIcon();
    if (icons == nullptr || icon < 0 || icon >= icons->Count()) return {};
    return load_icon(icons->Item(icon + 1).picture);
  }
  return {};
}

Qt::ItemFlags ReportModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= rows_ || index.column() >= cols_) return Qt::NoItemFlags;
  // Selectable, so that the view can show the model's selection (the user selects through it).
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  ui::ReportColumn* column = column_at(index.column());
  ui::ReportRecordItem* item = item_at(index.row(), index.column());
  if (item != nullptr && item->HasCheckbox()) flags |= Qt::ItemIsUserCheckable;
  // Grid, column and item must all allow editing; a single refusal makes the cell read-only.
  if (item != nullptr && column != nullptr && grid_.AllowEdit() && column->Editable() &&
      item->Editable()) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

namespace {
// Must use the same visibility test as column_at(), or cols_ would promise sections that have no
// column.
int visible_columns(ui::ReportControl& grid) {
  int n = 0;
  for (int i = 0; i < grid.Columns().Count(); ++i) {
    if (grid.Columns().Column(i).Visible()) ++n;
  }
  return n;
}
}  // namespace

bool ReportModel::shape_matches() const {
  // A detached table reports a match, so that a caller has no cause to rebuild it from the grid.
  if (detached_) return true;
  return rows_ == header_count() + grid_.Rows().Count() + footer_count() &&
         cols_ == visible_columns(grid_);
}

void ReportModel::reset() {
  if (detached_) return;
  beginResetModel();
  metrics_.clear();
  wanted_.clear();
  rows_ = header_count() + grid_.Rows().Count() + footer_count();
  cols_ = visible_columns(grid_);
  endResetModel();
}

// Keeps the shape, unlike reset(): use it when contents changed but the counts did not.
void ReportModel::repaint_all() {
  metrics_.clear();
  if (detached_) return;
  if (rows_ == 0 || cols_ == 0) return;
  emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

}  // namespace ui_qt
