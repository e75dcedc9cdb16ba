/*
 * Shows a report grid in a QTreeView and turns mouse presses and finished edits into the model's
 * user actions. The delegate computes each cell's layout once for both painting and hit testing,
 * so a click lands on the part that was drawn there. Changes to the grid's shape mark the binding
 * stale, and flush rebuilds the table later; lighter changes only repaint or reselect. Table row
 * and column numbers hold only until the next rebuild, so the handlers flush before they look up a
 * position. The view's selection and sort arrow are copied from the grid, never the other way
 * round.
 */
#include "platform/ui_qt/report_binding.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "platform/ui/report_control.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/qt_convert.h"
#include "platform/ui_qt/report_model.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"

namespace ui_qt {
namespace {

// Pixels for each level of indent, and also the width of the expander's own slot, so a row with an
// expander has its text one step further in.
constexpr int kIndent = 16;
constexpr int kButtonWidth = 24;

// The value an edited text stands for, of the kind the cell held.
vb::Variant typed_value(const ui::ReportColumn& column, const ui::ReportRecordItem& item,
                        const std::string& text) {
  // Captions of the column's constraints are tried first, so picking a listed entry gives the
  // value behind it, whatever kind the cell held.
  for (const ui::ReportConstraint& c : column.Constraints()) {
    if (c.caption == text) return c.value;
  }
  using Kind = vb::Variant::Kind;
  switch (item.Value().kind()) {
    case Kind::Integer:
      // Only whole numbers stay integers: 12 survives the trip through long long unchanged, while
      // twelve and a half becomes 12, no longer matches, and falls through to plain text.
      if (auto n = vb::parse_number(text);
          n && *n == static_cast<double>(static_cast<long long>(*n))) {
        return vb::Variant(static_cast<long long>(*n));
      }
      break;
    case Kind::Double:
      if (auto n = vb::parse_number(text)) return vb::Variant(*n);
      break;
    case Kind::Currency:
      if (auto c = vb::parse_currency(text)) return vb::Variant(*c);
      break;
    case Kind::Date:
      if (auto d = vb::parse_date(text)) return vb::Variant(*d);
      break;
    default:
      break;
  }
  // Text that does not parse as the cell's kind is handed on as typed rather than dropped.
  return vb::Variant(text);
}

}  // namespace

// --- ReportDelegate ------------------------------------------------------------------------

bool ReportDelegate::has_expander(const QModelIndex& index) const {
  // A group row has its expander in the first column, any other row in the column marked as the
  // tree column. Rows without children have none.
  ui::ReportRow* row = model_.row_at(index.row());
  ui::ReportColumn* column = model_.column_at(index.column());
  if (row == nullptr || column == nullptr || !row->HasChildren()) return false;
  return row->GroupRow() ? index.column() == 0 : column->TreeColumn();
}

// Only the left edge moves. A cell starting at 100 with two levels of indent has its text at 132,
// or at 148 when an expander takes the slot before it.
QRect ReportDelegate::text_rect(const QRect& cell, const QModelIndex& index) const {
  QRect r = cell;
  r.setLeft(r.left() + model_.indent_of(index.row(), index.column()) * kIndent);
  if (has_expander(index)) r.setLeft(r.left() + kIndent);
  return r;
}

// A cell's button is as wide as its caption needs ("Detalhar"), and never narrower than the
// small "..." button.
static int button_width(const ui::ReportRecordItem& item) {
  // The extra 12 pixels are the room around the caption: a caption 50 pixels wide gives a button
  // of 62, one of 9 pixels stays at 24.
  const int text = QFontMetrics(QApplication::font()).horizontalAdvance(to_q(item.ButtonCaption()));
  return std::max(kButtonWidth, text + 12);
}

QRect ReportDelegate::button_rect(const QRect& cell, const QModelIndex& index) const {
  ui::ReportRecordItem* item = model_.item_at(index.row(), index.column());
  if (item == nullptr || item->ButtonCaption().empty()) return {};
  const int width = button_width(*item);
  // QRect's right edge is its last pixel, hence the + 1: in a cell from 100 to 199 a button 24
  // wide runs from 176 to 199. Without a caption the rectangle is null, which contains no point
  // and which paint tests for.
  return QRect(cell.right() - width + 1, cell.top() + 1, width, cell.height() - 2);
}

QSize ReportDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // Measured on an empty rectangle at 0, the left edge is the offset itself: two levels of indent
  // plus an expander give 48. Qt's own hint knows nothing of this or of the button, so both are
  // added to the width.
  int extra = text_rect(QRect(0, 0, 0, 0), index).left();
  // The check box comes with the text's own hint (the model gives its state).
  ui::ReportRecordItem* item = model_.item_at(index.row(), index.column());
  if (item != nullptr && !item->ButtonCaption().empty()) extra += button_width(*item);
  size.setWidth(size.width() + extra);
  return size;
}

ReportDelegate::Part ReportDelegate::part_at(const QRect& cell, const QModelIndex& index,
                                             const QPoint& pos) const {
  // The order settles overlaps: in a narrow cell the button wins over the check box beneath it.
  // Whatever is left, including the indent before the expander, counts as text.
  const QRect text = text_rect(cell, index);
  if (has_expander(index) && pos.x() < text.left() && pos.x() >= text.left() - kIndent) {
    return Part::Expander;
  }
  if (button_rect(cell, index).contains(pos)) return Part::Button;
  ui::ReportRecordItem* item = model_.item_at(index.row(), index.column());
  // The check box answers across the style's indicator width plus 6 pixels, so a 16 pixel box
  // takes clicks over 22.
  const int box = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
  if (item != nullptr && item->HasCheckbox() && pos.x() >= text.left() &&
      pos.x() < text.left() + box) {
    return Part::CheckBox;
  }
  return Part::Text;
}

void ReportDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  const QRect text = text_rect(option.rect, index);
  if (has_expander(index)) {
    ui::ReportRow* row = model_.row_at(index.row());
    QStyleOption branch;
    // The expander fills the slot just left of the text, the same strip part_at tests.
    branch.rect = QRect(text.left() - kIndent, option.rect.top(), kIndent, option.rect.height());
    branch.palette = option.palette;
    branch.state = QStyle::State_Children | QStyle::State_Enabled;
    if (row != nullptr && row->Expanded()) branch.state |= QStyle::State_Open;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter);
  }
  opt.rect = text;
  const QRect button = button_rect(option.rect, index);
  // The text area ends one pixel before the button, so Qt shortens long text there instead of
  // running it underneath.
  if (!button.isNull()) opt.rect.setRight(button.left() - 1);
  QStyledItemDelegate::paint(painter, opt, index);
  if (!button.isNull()) {
    ui::ReportRecordItem* item = model_.item_at(index.row(), index.column());
    QStyleOptionButton push;
    push.rect = button;
    push.text = item != nullptr ? to_q(item->ButtonCaption()) : QString();
    push.state = QStyle::State_Enabled | QStyle::State_Raised;
    push.palette = option.palette;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &push, painter);
  }
}

// The callback captures the constructor's parameter and not the member, because the base class is
// built before binding_ is set.
ReportDelegate::ReportDelegate(ReportBinding& binding, ReportModel& model)
    : CellEditorDelegate([&binding](int row, int section, const QString& text) {
        binding.commit_edit(row, section, text);
      }),
      binding_(binding),
      model_(model) {}

// No list means the column has no constraints and gets a plain editor. The entries are captions
// only; typed_value finds the value again by comparing captions. Typing other text is allowed when
// ConstraintEdit is off.
std::optional<CellChoices> ReportDelegate::choices(const QModelIndex& index) const {
  ui::ReportColumn* column = model_.column_at(index.column());
  if (column == nullptr || column->Constraints().empty()) return std::nullopt;
  CellChoices list;
  list.editable = !column->ConstraintEdit();
  for (const ui::ReportConstraint& c : column->Constraints()) list.entries << to_q(c.caption);
  return list;
}

void ReportDelegate::updateEditorGeometry(QWidget* open, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  // The editor starts where the text does, so the indent and the expander stay visible beside it.
  open->setGeometry(text_rect(option.rect, index));
}

// --- ReportBinding -------------------------------------------------------------------------

ui::ReportControl& ReportBinding::grid() const {
  // The cast is unchecked, so this binding may only be made for a report control.
  return static_cast<ui::ReportControl&>(control());
}

void ReportBinding::create() {
  view_ = new ColumnsWideView<QTreeView>;
  model_ = new ReportModel(grid());
  model_->setParent(this);
  view_->setModel(model_);
  delegate_ = new ReportDelegate(*this, *model_);
  delegate_->setParent(this);
  view_->setItemDelegate(delegate_);
  // The view's own expanding and edit triggers are switched off because the press and double-click
  // handlers decide on both and ask the grid first.
  view_->setRootIsDecorated(false);
  view_->setItemsExpandable(false);
  // Qt then measures one row and uses its height for all, so rows of differing heights would be
  // drawn wrongly.
  view_->setUniformRowHeights(true);
  view_->setAllColumnsShowFocus(true);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // This mode lets show_selection mark any set of rows the grid reports as selected.
  view_->setSelectionMode(QAbstractItemView::MultiSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->header()->setSectionsMovable(false);
  view_->header()->setSectionsClickable(true);
  shares_ = new ColumnShares(*view_->header());
  watermark_ = new Watermark(view_->viewport());
  set_widget(view_);
  // Presses on the cells and on the header arrive at the two viewports, and on_press tells them
  // apart by the target.
  watch(view_);
  watch(view_->viewport());
  watch(view_->header()->viewport());
}

// Changes that can add, remove or rearrange rows or columns wait for a rebuild. The lighter ones
// are skipped while one is pending, since the table may not match the grid yet and flush brings
// cells and selection up to date. The watermark is set regardless, because flush does not touch
// it.
void ReportBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Rows:
    case ui::Prop::Columns:
    case ui::Prop::Items:
    case ui::Prop::Style:
      schedule_rebuild();
      break;
    case ui::Prop::Cells:
      if (!stale()) model_->repaint_all();
      break;
    case ui::Prop::Picture:
      show_watermark();
      if (!stale()) model_->repaint_all();
      break;
    case ui::Prop::Selection:
      if (!stale()) show_selection();
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void ReportBinding::show_watermark() {
  watermark_->set(grid().Watermark(), grid().WatermarkTransparency(), grid().WatermarkAlignment());
}

void ReportBinding::refresh_all() {
  show_watermark();
  // Rows rebuilt by the model come with their own notice; an open editor keeps its cell.
  if (!stale() && model_->shape_matches()) {
    model_->repaint_all();
    show_columns();
    show_selection();
    return;
  }
  // The shape differs, so the table is rebuilt at once instead of waiting for the scheduled flush.
  mark_stale();
  flush();
}

bool ReportBinding::editing() const { return delegate_->editing(); }

void ReportBinding::on_detach() {
  delegate_->forget_editor();
  model_->detach();
}

void ReportBinding::keep_minimum_rows() {
  const int rows = grid().MinimumRows();
  if (rows <= 0) {
    view_->setMinimumHeight(0);
    return;
  }
  // An empty grid has no row to measure, so the font's height plus 6 stands in.
  const int row =
      model_->rowCount() > 0 ? view_->sizeHintForRow(0) : view_->fontMetrics().height() + 6;
  const int header = view_->header()->isHidden() ? 0 : view_->header()->sizeHint().height();
  // The scroll bar's height is counted even when it is hidden, so its appearance does not cover a
  // promised row. Five rows of 20, a header of 24, a frame of 1 and a bar of 16 give 142.
  view_->setMinimumHeight(header + rows * row + 2 * view_->frameWidth() +
                          view_->horizontalScrollBar()->sizeHint().height());
}

void ReportBinding::flush() {
  if (!stale() || !attached()) return;
  // Marked fresh before the work starts, so a flush reached from one of the steps below returns at
  // once instead of rebuilding again.
  mark_fresh();
  model_->reset();
  keep_minimum_rows();
  show_columns();
  // Group rows take the full width. This follows the reset because only the rebuilt table tells
  // which row numbers are group rows.
  for (int r = 0; r < model_->rowCount(); ++r) {
    ui::ReportRow* row = model_->row_at(r);
    if (row != nullptr && row->GroupRow()) view_->setFirstColumnSpanned(r, QModelIndex(), true);
  }
  show_selection();
}

void ReportBinding::show_columns() {
  // The grid's column widths are in pixels.
  QStringList signature;
  // Caption and width of each column together form the signature, so renaming or resizing a column
  // changes it; fit_ uses it to decide whether the widths need fitting again.
  for (int k = 0; k < model_->columnCount(); ++k) {
    ui::ReportColumn* column = model_->column_at(k);
    signature << (column != nullptr ? to_q(column->Caption()) + QString::number(column->Width())
                                    : QString());
  }
  if (fit_.needed(signature, model_->rowCount() > 0)) {
    const auto asked = [&](int k) {
      ui::ReportColumn* column = model_->column_at(k);
      return column != nullptr ? column->Width() : -1;
    };
    // The grid's widths are shares of its width (75 and 25: three quarters and a quarter).
    fit_columns(*view_, *view_->header(), asked, {.asked_are_shares = true});
    shares_->share(asked);
  }
  // The first column of the sort order shows its direction.
  ui::ReportColumnOrder& sort = grid().SortOrder();
  QHeaderView* header = view_->header();
  header->setSortIndicatorShown(sort.Count() > 0);
  if (sort.Count() == 0) return;
  for (int k = 0; k < model_->columnCount(); ++k) {
    // Columns are compared by address, which turns the sort order's first column into its table
    // position. Further sort columns get no arrow.
    if (model_->column_at(k) != &sort.Column(0)) continue;
    header->setSortIndicator(
        k, sort.Column(0).SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
}

void ReportBinding::show_selection() {
  SyncScope scope(*this);
  QItemSelection selection;
  // Without columns this would be -1, so it is held at 0.
  const int last = std::max(0, model_->columnCount() - 1);
  int current = -1;
  ui::ReportRow* focused = grid().FocusedRow();
  for (int r = 0; r < model_->rowCount(); ++r) {
    ui::ReportRow* row = model_->row_at(r);
    if (row == nullptr) continue;
    if (row->Selected()) selection.select(model_->index(r, 0), model_->index(r, last));
    if (row == focused) current = r;
  }
  // The whole selection is replaced in one step, so rows the grid no longer selects are cleared
  // too.
  view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (current >= 0) {
    // NoUpdate moves the current cell to the focused row without changing the selection just made;
    // the default would alter it.
    view_->selectionModel()->setCurrentIndex(model_->index(current, 0),
                                             QItemSelectionModel::NoUpdate);
    view_->scrollTo(model_->index(current, 0));
  }
}

void ReportBinding::commit_pending() {
  // The position is read before the editor is taken, so the text goes to the cell the editor was
  // open on.
  const int row = delegate_->row();
  const int section = delegate_->column();
  QString text;
  if (delegate_->take_editor(&text)) commit_edit(row, section, text);
}

void ReportBinding::commit_edit(int table_row, int section, const QString& text) {
  if (!attached()) return;
  ui::ReportRow* row = model_->row_at(table_row);
  ui::ReportColumn* column = model_->column_at(section);
  ui::ReportRecordItem* item = model_->item_at(table_row, section);
  // A cell that no longer exists by the time its text arrives is skipped and the text is lost.
  if (row == nullptr || column == nullptr || item == nullptr) return;
  const vb::Variant value = typed_value(*column, *item, from_q(text));
  (void)act([&] { grid().user_edit(*row, *column, value); });
}

void ReportBinding::open_editor(int table_row, int section) {
  const QModelIndex index = model_->index(table_row, section);
  // The request comes from code, so it works although the view's edit triggers are off. Cells the
  // model does not flag as editable are left alone, where Qt would print a warning.
  if (!(model_->flags(index) & Qt::ItemIsEditable)) return;
  view_->edit(index);
}

// The result is true on every path, also for a press beside the rows or on a fixed row, which does
// nothing. The part hit decides the action, and only a press on the remaining area selects the
// row.
bool ReportBinding::press_on_cell(const QPoint& pos, bool extend) {
  const QModelIndex index = view_->indexAt(pos);
  if (!index.isValid()) return true;
  bool fixed = false;
  ui::ReportRow* row = model_->row_at(index.row(), &fixed);
  if (row == nullptr || fixed) return true;
  ui::ReportControl& g = grid();
  const ReportDelegate::Part part = delegate_->part_at(view_->visualRect(index), index, pos);
  if (part == ReportDelegate::Part::Expander) {
    (void)act([&] { g.user_expand(*row, !row->Expanded()); });
    return true;
  }
  // A group row has no column of its own here, so its check box and button tests fail and the
  // selection is told of no column.
  ui::ReportColumn* column = row->GroupRow() ? nullptr : model_->column_at(index.column());
  ui::ReportRecordItem* item = model_->item_at(index.row(), index.column());
  if (column != nullptr && item != nullptr && part == ReportDelegate::Part::CheckBox) {
    (void)act([&] { g.user_check(*row, *column, !item->Checked()); });
    return true;
  }
  if (column != nullptr && part == ReportDelegate::Part::Button) {
    (void)act([&] { g.user_click_button(*row, *column); });
    return true;
  }
  // Read before user_select, which can move the focus. The first click on a row therefore only
  // selects it, and a second one opens the editor.
  const bool was_focused = g.FocusedRow() == row;
  const int table_row = index.row();
  const int section = index.column();
  // When act returns false, nothing from before the call is used again.
  if (!act([&] { g.user_select(*row, column, extend); })) return true;
  if (was_focused && g.EditOnClick() && column != nullptr) {
    // Selecting may have left a rebuild pending. Doing it now keeps the editor from opening on a
    // table about to be replaced.
    flush();
    open_editor(table_row, section);
  }
  return true;
}

bool ReportBinding::on_press(QWidget* target, QMouseEvent* event) {
  // Committing the open edit runs the model's code, which may close the form and delete this
  // binding, so a guarded pointer is checked before any member is used.
  QPointer<ReportBinding> self(this);
  commit_pending();
  if (self.isNull() || !attached()) return true;
  // The commit may have changed the rows, so the table is brought up to date before the press is
  // matched to a cell.
  flush();
  const QPoint pos = event->position().toPoint();
  if (target == view_->header()->viewport()) {
    ui::ReportColumn* column = model_->column_at(view_->header()->logicalIndexAt(pos));
    if (column != nullptr) (void)act([&] { grid().user_click_column(*column); });
    return true;
  }
  if (target != view_->viewport()) return true;
  // Holding Ctrl asks the grid to extend the selection instead of replacing it.
  return press_on_cell(pos, (event->modifiers() & Qt::ControlModifier) != 0);
}

bool ReportBinding::on_release(QWidget*, QMouseEvent*) { return true; }

bool ReportBinding::on_double_click(QWidget* target, QMouseEvent* event) {
  if (target != view_->viewport()) return true;
  flush();
  const QModelIndex index = view_->indexAt(event->position().toPoint());
  bool fixed = false;
  ui::ReportRow* row = index.isValid() ? model_->row_at(index.row(), &fixed) : nullptr;
  if (row == nullptr || fixed) return true;
  ui::ReportColumn* column = row->GroupRow() ? nullptr : model_->column_at(index.column());
  // Kept as plain numbers because the model index may no longer be valid after the double-click
  // has run the model's code.
  const int table_row = index.row();
  const int section = index.column();
  if (!act_double_click([&] { grid().user_double_click(*row, column); })) return true;
  // With EditOnClick on, press_on_cell opens the editor, so a double-click opens it only when that
  // setting is off. Group rows have no column here and never open one.
  if (!grid().EditOnClick() && column != nullptr) {
    flush();
    open_editor(table_row, section);
  }
  return true;
}

}  // namespace ui_qt
