/*
 * Shows a cell grid in a table view and turns clicks, keys and finished edits into calls on the
 * grid. The model keeps its own row and column counts, which change only in reset() and detach(),
 * while cell contents are read from the grid when the view asks. After a change of shape flush()
 * resets the model, then redraws header, columns and current cell in that order; code that turns a
 * mouse position or the current cell into an index to act on flushes first. Edits pass from the
 * delegate through commit_edit to user_edit. After on_detach the model's cells are empty and the
 * grid is no longer read.
 */
#include "platform/ui_qt/flex_grid_binding.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include "platform/ui/edit_flex.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui_qt/qt_convert.h"
#include "platform/vb/convert.h"

namespace ui_qt {
namespace {

Qt::Alignment flex_alignment(int alignment, const std::string& text) {
  switch (alignment) {
    case ui::flexAlignLeftTop:
      return Qt::AlignLeft | Qt::AlignTop;
    case ui::flexAlignLeftCenter:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case ui::flexAlignLeftBottom:
      return Qt::AlignLeft | Qt::AlignBottom;
    case ui::flexAlignCenterTop:
      return Qt::AlignHCenter | Qt::AlignTop;
    case ui::flexAlignCenterCenter:
      return Qt::AlignCenter;
    case ui::flexAlignCenterBottom:
      return Qt::AlignHCenter | Qt::AlignBottom;
    case ui::flexAlignRightTop:
      return Qt::AlignRight | Qt::AlignTop;
    case ui::flexAlignRightCenter:
      return Qt::AlignRight | Qt::AlignVCenter;
    case ui::flexAlignRightBottom:
      return Qt::AlignRight | Qt::AlignBottom;
    default:
      // General: numbers to the right, text to the left.
      return (vb::parse_number(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  }
}

}  // namespace

// --- FlexGridModel -------------------------------------------------------------------------

int FlexGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

bool FlexGridModel::inside(const QModelIndex& index) const {
  // The index must fit both the shape the view was told and the grid as it is now, which may have
  // shrunk since: with rows_ at 10 and the grid cut to 4, row 7 is refused instead of read past
  // the end. detached_ comes first so that a departing grid is not asked.
  return !detached_ && index.isValid() && index.row() < rows_ && index.column() < cols_ &&
         index.row() < grid_.Rows() && index.column() < grid_.Cols();
}

void FlexGridModel::detach() {
  beginResetModel();
  // Set before endResetModel(), at which the view asks for its contents again: by then the counts
  // are 0 and inside() stops short of the grid.
  detached_ = true;
  rows_ = 0;
  cols_ = 0;
  endResetModel();
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
  // Qt paints from here: nothing the grid raises may escape into it.
  try {
    return cell_data(index, role);
  } catch (const std::exception& e) {
    qWarning("ui_qt: %s: %s", grid_.Name().c_str(), e.what());
    return {};
  }
}

QVariant FlexGridModel::cell_data(const QModelIndex& index, int role) const {
  if (!inside(index)) return {};
  const int r = index.row();
  const int c = index.column();
  const ui::FlexCell& cell = grid_.cell(r, c);
  const bool fixed = r < grid_.FixedRows() || c < grid_.FixedCols();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return to_q(cell.text);
    case Qt::ForegroundRole:
      if (QColor fore = to_q_color(cell.fore_color); fore.isValid()) return fore;
      return {};
    case Qt::BackgroundRole:
      // The cell's own colour wins over the fixed look. An invalid colour falls through, to the
      // button shade for fixed cells and to the view's default for the rest.
      if (QColor back = to_q_color(cell.back_color); back.isValid()) return back;
      if (fixed) return QApplication::palette().button();
      return {};
    case Qt::FontRole:
      if (cell.bold) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    case Qt::TextAlignmentRole: {
      const int alignment = cell.alignment >= 0 ? cell.alignment : grid_.ColAlignment(c);
      return static_cast<int>(flex_alignment(alignment, cell.text));
    }
    default:
      return {};
  }
}

bool FlexGridModel::header_row() const {
  // Exactly one fixed row can serve as the header. With none there are no titles to show, and with
  // two or more they all stay ordinary rows of the table.
  return !detached_ && rows_ >= 1 && grid_.FixedRows() == 1;
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || !header_row() || section < 0 || section >= cols_) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  try {
    switch (role) {
      case Qt::DisplayRole:
      case Qt::TextAlignmentRole:
      case Qt::FontRole:
      case Qt::ForegroundRole:
        // The title is row 0 of the grid, answered by the same code as the cells. BackgroundRole
        // is not in the list, so the header keeps its own background.
        return cell_data(index(0, section), role);
      default:
        return {};
    }
  } catch (const std::exception& e) {
    qWarning("ui_qt: %s: %s", grid_.Name().c_str(), e.what());
    return {};
  }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
  if (!inside(index)) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  if (grid_.kind() == ui::ControlKind::EditFlex && index.row() >= grid_.FixedRows() &&
      static_cast<ui::EditFlex&>(grid_).ColEdit(index.column()) != ui::CellEdit::None) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

void FlexGridModel::reset() {
  if (detached_) return;
  beginResetModel();
  // The counts are replaced inside the reset bracket, so the view drops its old indexes before it
  // meets the new shape.
  rows_ = grid_.Rows();
  cols_ = grid_.Cols();
  endResetModel();
}

void FlexGridModel::repaint_all() {
  if (detached_ || rows_ == 0 || cols_ == 0) return;
  emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
  if (header_row()) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

// --- FlexEditDelegate ----------------------------------------------------------------------

FlexEditDelegate::FlexEditDelegate(FlexGridBinding& binding)
    : CellEditorDelegate([&binding](int row, int col, const QString& text) {
        binding.commit_edit(row, col, text);
      }),
      binding_(binding) {}

std::optional<CellChoices> FlexEditDelegate::choices(const QModelIndex& index) const {
  const auto& grid = static_cast<const ui::EditFlex&>(binding_.control());
  if (grid.ColEdit(index.column()) != ui::CellEdit::List) return std::nullopt;
  CellChoices list;
  for (const ui::ListChoice& choice : grid.ColList(index.column()))
    list.entries << to_q(choice.text);
  return list;
}

// --- FlexGridBinding -----------------------------------------------------------------------

ui::FlexGrid& FlexGridBinding::grid() const { return static_cast<ui::FlexGrid&>(control()); }

void FlexGridBinding::create() {
  table_ = new ColumnsWideView<QTableView>;
  // The model starts at 0 rows and 0 columns and takes the grid's shape at the first flush().
  // setModel and setItemDelegate take no ownership, so model and delegate become children of the
  // binding.
  model_ = new FlexGridModel(grid());
  model_->setParent(this);
  table_->setModel(model_);
  table_->horizontalHeader()->hide();
  table_->horizontalHeader()->setSectionsClickable(false);
  table_->horizontalHeader()->setHighlightSections(false);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setTabKeyNavigation(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  if (control().kind() == ui::ControlKind::EditFlex) {
    delegate_ = new FlexEditDelegate(*this);
    delegate_->setParent(this);
    table_->setItemDelegate(delegate_);
  }
  set_widget(table_);
  watch(table_);
  watch(table_->viewport());
  // Rows scrolled by the user stay where they are when the form shows the grid again.
  connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    // Scrolling done by show_current() runs in a SyncScope and must not come back as the user's.
    if (syncing() || !attached()) return;
    const int top = table_->rowAt(0);
    if (top >= 0) grid().user_scroll_to(top);
  });
}

void FlexGridBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Rows:
    case ui::Prop::Columns:
    case ui::Prop::Items:
      schedule_rebuild();
      break;
    case ui::Prop::Cells:
      // Cells are read live; a repaint shows them.
      table_->viewport()->update();
      table_->horizontalHeader()->viewport()->update();
      break;
    case ui::Prop::Selection:
      // While stale, the model's counts may not match the grid; flush() ends with show_current()
      // anyway.
      if (!stale()) show_current();
      break;
    case ui::Prop::Layout:
      if (!stale()) show_current();
      ControlBinding::refresh(what);
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void FlexGridBinding::refresh_all() {
  const ui::FlexGrid& g = grid();
  if (g.Rows() != model_->rowCount() || g.Cols() != model_->columnCount()) {
    mark_stale();
    flush();
    return;
  }
  table_->viewport()->update();
  table_->horizontalHeader()->viewport()->update();
  show_header_row();
  show_columns();
  show_current();
}

void FlexGridBinding::flush() {
  if (!stale() || !attached()) return;
  mark_fresh();
  model_->reset();
  // The reset loses the view's current cell, so the remembered positions are dropped too; -1
  // matches no valid row or column, which makes show_current() scroll again.
  shown_top_ = shown_row_ = shown_col_ = -1;
  show_header_row();
  show_columns();
  show_current();
}

// The fixed row of the grid's column titles stays in sight while the rows scroll under it: it
// is drawn as the view's header and left out of the rows.
void FlexGridBinding::show_header_row() {
  const bool header = model_->header_row();
  QHeaderView* titles = table_->horizontalHeader();
  // isHidden() tells the explicit setting, unlike isVisible(), which is also false while the
  // window is not shown.
  if (titles->isHidden() == header) titles->setVisible(header);
  if (model_->rowCount() > 0 && table_->isRowHidden(0) != header) table_->setRowHidden(0, header);
}

void FlexGridBinding::show_columns() {
  const ui::FlexGrid& g = grid();
  QStringList signature;
  for (int c = 0; c < g.Cols(); ++c) signature << QString::number(g.ColWidth(c));
  if (!fit_.needed(signature, g.Rows() > g.FixedRows())) return;
  fit_columns(*table_, *table_->horizontalHeader(), [&](int c) {
    const int width = c < g.Cols() ? g.ColWidth(c) : -1;
    // A positive width is kept at 1 pixel or more, so a very narrow column does not round down to
    // nothing; 0 and negative values pass through as they are.
    return width > 0 ? std::max(1, pixels(width)) : width;
  });
}

void FlexGridBinding::show_current() {
  const ui::FlexGrid& g = grid();
  if (g.Row() < 0 || g.Row() >= model_->rowCount() || g.Col() < 0 ||
      g.Col() >= model_->columnCount()) {
    return;
  }
  SyncScope scope(*this);
  const QModelIndex current = model_->index(g.Row(), g.Col());
  table_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  // Only a top row or a current cell the form moved scrolls the rows: the rows the user
  // scrolled to stay in sight when the form is shown again.
  if (g.TopRow() != shown_top_ && g.TopRow() >= 0 && g.TopRow() < model_->rowCount()) {
    table_->scrollTo(model_->index(g.TopRow(), g.Col()), QAbstractItemView::PositionAtTop);
  }
  // Comes after the top row, so the current cell has the last word: if both moved and the new top
  // leaves it out of sight, this brings it back.
  if (g.Row() != shown_row_ || g.Col() != shown_col_) table_->scrollTo(current);
  shown_top_ = g.TopRow();
  shown_row_ = g.Row();
  shown_col_ = g.Col();
}

bool FlexGridBinding::editing() const { return delegate_ != nullptr && delegate_->editing(); }

void FlexGridBinding::on_detach() {
  if (delegate_ != nullptr) delegate_->forget_editor();
  model_->detach();
}

bool FlexGridBinding::editable(int row, int col) const {
  if (!attached() || control().kind() != ui::ControlKind::EditFlex) return false;
  const auto& g = static_cast<const ui::EditFlex&>(control());
  return row >= g.FixedRows() && row < g.Rows() && col >= 0 && col < g.Cols() &&
         g.ColEdit(col) != ui::CellEdit::None;
}

bool FlexGridBinding::open_editor(const QString& first_text) {
  // Flushed first, so that Row() and Col() make an index into the current shape.
  flush();
  const ui::FlexGrid& g = grid();
  if (delegate_ == nullptr || !editable(g.Row(), g.Col())) return false;
  delegate_->first_text = first_text;
  table_->edit(model_->index(g.Row(), g.Col()));
  delegate_->first_text.clear();
  // The view selects what an editor opens with; typing goes on after the first character.
  if (auto* line = qobject_cast<QLineEdit*>(delegate_->editor()); line && !first_text.isEmpty()) {
    // Without this, typing "12" would open the editor with "1" selected and the "2" would replace
    // it.
    line->deselect();
    line->end(false);
  }
  return true;
}

void FlexGridBinding::commit_edit(int row, int col, const QString& text) {
  // Checked again because the grid may have changed while the editor was open.
  if (!attached() || !editable(row, col)) return;
  const std::string value = from_q(text);
  // A refused text leaves the cell as the model has it.
  (void)act([&] { static_cast<ui::EditFlex&>(control()).user_edit(row, col, value); });
}

void FlexGridBinding::commit_pending() {
  if (delegate_ == nullptr) return;
  const int row = delegate_->row();
  const int col = delegate_->column();
  QString text;
  if (delegate_->take_editor(&text)) commit_edit(row, col, text);
}

bool FlexGridBinding::on_key(QKeyEvent* event) {
  if (delegate_ != nullptr) {
    const QString text = event->text();
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    // open_editor() refuses fixed rows and columns that take no edits, and the key then goes on to
    // the base class.
    if (event->key() == Qt::Key_F2 && open_editor()) return true;
    if (!command && text.size() == 1 && text.at(0).isPrint() && open_editor(text)) return true;
  }
  return ControlBinding::on_key(event);
}

bool FlexGridBinding::on_press(QWidget* target, QMouseEvent* event) {
  if (target != table_->viewport()) return true;
  // Committing runs user_edit, whose consequences may include the end of this binding, so the
  // QPointer is checked before a member is used again. The flush follows the commit, since the
  // edit may have changed the rows, and only then is the mouse position turned into a cell.
  QPointer<FlexGridBinding> self(this);
  commit_pending();
  if (self.isNull() || !attached()) return true;
  flush();
  const QModelIndex index = table_->indexAt(event->position().toPoint());
  const ui::FlexGrid& g = grid();
  if (!index.isValid() || index.row() < g.FixedRows() || index.column() < g.FixedCols()) {
    return true;
  }
  const int row = index.row();
  const int col = index.column();
  (void)act([&] { grid().user_click_cell(row, col); });
  // The press ends here, so the view does not move its current cell by itself; show_current()
  // moves it to the grid's Row and Col.
  return true;
}

bool FlexGridBinding::on_release(QWidget*, QMouseEvent*) { return true; }

bool FlexGridBinding::on_double_click(QWidget* target, QMouseEvent* event) {
  if (target != table_->viewport()) return true;
  flush();
  const QModelIndex index = table_->indexAt(event->position().toPoint());
  const ui::FlexGrid& g = grid();
  if (!index.isValid() || index.row() < g.FixedRows() || index.column() < g.FixedCols()) {
    return true;
  }
  const int row = index.row();
  const int col = index.column();
  // The grid hears of the double click first. The editor then opens on the grid's own Row() and
  // Col(), not on row and col, so a handler that moves the current cell moves the editor with it.
  if (!act_double_click([&] { grid().user_double_click_cell(row, col); })) return true;
  open_editor();
  return true;
}

}  // namespace ui_qt
