/*
 * Shows a list view in one of two widgets on the pages of a stack: a tree view over a table model,
 * or a list widget of icons. fill() picks the page from the model's view mode, loads it and ends
 * in show_selection(), which copies the selected items to the widget. Mouse input goes the other
 * way: a position becomes a 1-based item or column, which is handed to the model's user_ methods.
 * The model counts from 1 and Qt from 0, so each crossing adds or subtracts one. create() must
 * come first, as it makes the widgets the rest works on.
 */
#include "platform/ui_qt/list_view_binding.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui_qt/column_widths.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {
namespace {

// The cast is unchecked: the control must be a list view.
ui::ListView& view_of(ui::Control& c) { return static_cast<ui::ListView&>(c); }

Qt::Alignment column_alignment(int alignment) {
  switch (alignment) {
    case ui::lvwColumnRight:
      return Qt::AlignRight | Qt::AlignVCenter;
    case ui::lvwColumnCenter:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// A large icon of the image list; a missing picture shows the style's file icon, so that the
// entry still looks like one.
QIcon large_icon(ui::ImageList* icons, const std::string& key) {
  // Positions in the image list start at 1, so 0 or less means not found. No list, an empty key,
  // an unknown key and a picture that gives no icon all end at the style's icon.
  if (icons != nullptr && !key.empty()) {
    const int at = icons->IndexOf(key);
    if (at > 0) {
      const QIcon icon = load_icon(icons->Item(at).picture);
      if (!icon.isNull()) return icon;
    }
  }
  return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

// The large-icon view asks for room to show its items a few to a row, without scrolling when
// the screen has it.
class IconList : public QListWidget {
 public:
  // Six items give 4 columns and (6 + 4 - 1) / 4 = 2 rows; three items give 3 columns and 1 row.
  // An empty list must leave early, since columns would be 0 and the division would fail.
  QSize sizeHint() const override {
    const QSize cell = gridSize();
    if (!cell.isValid() || count() == 0) return QListWidget::sizeHint();
    const int columns = std::min(count(), kColumns);
    const int rows = (count() + columns - 1) / columns;
    const int frame = 2 * frameWidth() + 4;
    return {cell.width() * columns + frame + verticalScrollBar()->sizeHint().width(),
            cell.height() * rows + frame};
  }

 private:
  static constexpr int kColumns = 4;
};

}  // namespace

// The list's rows as a table: each cell is read from the list when the view draws it, and
// no item of the list is made for it.
class ListRowsModel : public QAbstractTableModel {
 public:
  // Only a reference is kept, so detach() has to run before the list view goes.
  explicit ListRowsModel(ui::ListView& view) : view_(view) {}

  // The list is gone (its form was unloaded or destroyed): the view, which Qt deletes later,
  // may still ask for rows or headers in between, and gets none.
  void detach() {
    beginResetModel();
    // Stays set for good: reset() then does nothing, and data() and headerData() test it before
    // they touch view_.
    detached_ = true;
    columns_ = 0;
    rows_ = 0;
    endResetModel();
  }

  // Takes the list's rows and columns as they now are.
  void reset(int columns, const QFont& font) {
    if (detached_) return;
    beginResetModel();
    // Both counts are snapshots. The view sees them until the next reset, even if the list has
    // grown or shrunk meanwhile.
    columns_ = columns;
    rows_ = view_.ItemCount();
    bold_ = font;
    bold_.setBold(true);
    endResetModel();
  }

  // A valid parent is a row, and rows have no children, which keeps the tree flat.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : columns_;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const int row = index.row() + 1;
    const int c = index.column();
    // The row is also tested against the live count, as rows_ may be older than the list. A row
    // removed since the last reset gives an empty value instead of a read past the end.
    if (detached_ || !index.isValid() || row > view_.ItemCount()) return {};
    // Null for a row whose item was not made. Its text still comes from text_at(), while check
    // mark, font, colour and icon fall back to their defaults.
    const ui::ListItem* item = view_.made_item(row);
    switch (role) {
      case Qt::DisplayRole:
        return to_q(view_.text_at(row, c));
      case Qt::TextAlignmentRole:
        // fill() keeps one table column even when the list has none, so column c may have no
        // counterpart to take an alignment from.
        if (c + 1 <= view_.ColumnCount())
          return static_cast<int>(column_alignment(view_.Column(c + 1).Alignment()));
        return {};
      case Qt::CheckStateRole:
        // Only the first column has a check box; a row without a made item shows it unchecked.
        if (c != 0 || !view_.Checkboxes()) return {};
        return item != nullptr && item->Checked() ? Qt::Checked : Qt::Unchecked;
      case Qt::FontRole:
        return item != nullptr && item->Bold() ? QVariant(bold_) : QVariant();
      case Qt::ForegroundRole:
        if (item != nullptr) {
          // An invalid colour ends in an empty value, which leaves the view's own text colour.
          if (QColor fore = to_q_color(item->ForeColor()); fore.isValid()) return fore;
        }
        return {};
      case Qt::DecorationRole:
        // Unlike large_icon(), a small icon that is not found gets no substitute: the cell shows
        // its text alone.
        if (c == 0 && item != nullptr && !item->SmallIcon().empty()) {
          if (ui::ImageList* icons = view_.SmallIcons(); icons != nullptr) {
            const int at = icons->IndexOf(item->SmallIcon());
            if (at > 0) return load_icon(icons->Item(at).picture);
          }
        }
        return {};
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (detached_ || orientation != Qt::Horizontal || section + 1 > view_.ColumnCount()) return {};
    if (role == Qt::DisplayRole) return to_q(view_.Column(section + 1).Text());
    if (role == Qt::TextAlignmentRole)
      return static_cast<int>(column_alignment(view_.Column(section + 1).Alignment()));
    return {};
  }

 private:
  ui::ListView& view_;
  int columns_ = 1;
  int rows_ = 0;
  bool detached_ = false;
  QFont bold_;
};

void ListViewBinding::on_detach() {
  // rows_ is null if create() never ran. Cutting the model off here keeps later paints of the tree
  // from reading the list through its reference.
  if (rows_ != nullptr) rows_->detach();
}

QWidget* ListViewBinding::focus_widget() const {
  // Follows the page on show; before create() the answer is null.
  return stack_ != nullptr && stack_->currentWidget() == icons_ ? static_cast<QWidget*>(icons_)
                                                                : static_cast<QWidget*>(list_);
}

// Asks the model, not the stack. The two can differ between a change of view and the next fill(),
// and show_selection() goes by the page on show.
bool ListViewBinding::icon_view() const { return view_of(control()).View() == ui::lvwIcon; }

// The page of the view in use; the other one asks for no room, so that the list is sized as
// its view alone would be.
void ListViewBinding::show_page(QWidget* page) {
  for (QWidget* w : {static_cast<QWidget*>(list_), static_cast<QWidget*>(icons_)}) {
    w->setSizePolicy(w == page ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding)
                               : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
  }
  stack_->setCurrentWidget(page);
  page->updateGeometry();
}

// Both pages are built at once, so a change of view only switches between them.
void ListViewBinding::create() {
  stack_ = new QStackedWidget;
  // Grows as a list does.
  stack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  icons_ = new IconList;
  icons_->setViewMode(QListView::IconMode);
  icons_->setMovement(QListView::Static);
  icons_->setResizeMode(QListView::Adjust);
  icons_->setWrapping(true);
  icons_->setWordWrap(true);
  icons_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_ = new ColumnsWideView<QTreeView>;
  rows_ = new ListRowsModel(view_of(control()));
  // setModel() takes no ownership; as a child of the tree, the model is deleted with it.
  rows_->setParent(list_);
  list_->setModel(rows_);
  list_->setRootIsDecorated(false);
  list_->setItemsExpandable(false);
  // With one height for all rows the tree need not measure each one, which matters for long lists.
  list_->setUniformRowHeights(true);
  // Lets the tree show several selected rows at a time, as show_selection() may ask for.
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  list_->header()->setSectionsMovable(false);
  list_->header()->setSectionsClickable(true);
  stack_->addWidget(list_);
  stack_->addWidget(icons_);
  show_page(list_);
  set_widget(stack_);
  watch(list_);
  // Mouse events of a scrolling view arrive at its viewport, and the header has a viewport of its
  // own. on_press() tells them apart by its target.
  watch(list_->viewport());
  watch(list_->header()->viewport());
  watch(icons_);
  watch(icons_->viewport());
  list_watermark_ = new Watermark(list_->viewport());
  icons_watermark_ = new Watermark(icons_->viewport());
}

void ListViewBinding::fill_icons() {
  ui::ListView& view = view_of(control());
  icons_->clear();
  ui::ImageList* images = view.Icons();
  // Without an image list, or with one that gives no size, icons take 32 pixels.
  const int width = images != nullptr && images->ImageWidth() > 0 ? images->ImageWidth() : 32;
  const int height = images != nullptr && images->ImageHeight() > 0 ? images->ImageHeight() : 32;
  icons_->setIconSize(QSize(width, height));
  // Each cell as wide as the longest word of any text (with the item's own margins), and
  // three lines of text under the icon.
  const QFontMetrics metrics = icons_->fontMetrics();
  // With a 32-pixel icon and an average character of 7 pixels the floor is max(96, 84) = 96. A
  // word 100 pixels wide raises the cell to 140.
  int text_width = std::max(width * 3, metrics.averageCharWidth() * 12);
  for (int i = 1; i <= view.ItemCount(); ++i) {
    for (const QString& word : to_q(view.text_at(i, 0)).split(QLatin1Char(' ')))
      text_width = std::max(text_width, metrics.horizontalAdvance(word) + 40);
  }
  // A 32-pixel icon and lines of 15 pixels give a height of 32 + 45 + 16 = 93.
  icons_->setGridSize(QSize(text_width, height + metrics.height() * 3 + 16));
  for (int i = 1; i <= view.ItemCount(); ++i) {
    const ui::ListItem* li = view.made_item(i);
    // An item not made still gets an entry, so that entry i - 1 stands for item i, as item_at()
    // and show_selection() assume.
    auto* item = new QListWidgetItem(large_icon(images, li != nullptr ? li->Icon() : std::string()),
                                     to_q(view.text_at(i, 0)));
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (li != nullptr) {
      if (QColor fore = to_q_color(li->ForeColor()); fore.isValid()) item->setForeground(fore);
    }
    icons_->addItem(item);
  }
  // The page must be switched before show_selection(), which chooses the widget to mark by the
  // current page.
  show_page(icons_);
  show_selection();
}

void ListViewBinding::fill() {
  ui::ListView& view = view_of(control());
  // Both marks are set whichever page is shown, so the hidden one is up to date too.
  for (Watermark* mark : {list_watermark_, icons_watermark_})
    mark->set(view.Watermark(), view.WatermarkTransparency(), view.WatermarkAlignment());
  if (icon_view()) return fill_icons();
  show_page(list_);
  const bool report = view.View() == ui::lvwReport;
  // Outside the report view, and in a report without columns, one column remains to hold the first
  // text of each row.
  const int columns = report ? std::max(1, view.ColumnCount()) : 1;
  rows_->reset(columns, list_->font());
  list_->setHeaderHidden(!report);
  // The columns' texts and widths, in order, are what fit_ goes by. The widths are fitted again
  // only when it says so, not at each refill.
  QStringList signature;
  for (int c = 1; c <= view.ColumnCount() && c <= columns; ++c) {
    signature << to_q(view.Column(c).Text()) << QString::number(view.Column(c).Width());
  }
  if (report && fit_.needed(signature, view.ItemCount() > 0)) {
    // A column of no width holds a key and is not shown.
    fit_columns(*list_, *list_->header(), [&](int c) {
      // Section 0 is column 1 of the list; -1 answers for a section with no column behind it.
      return c + 1 <= view.ColumnCount() ? pixels(view.Column(c + 1).Width()) : -1;
    });
  }
  // Resetting the table model dropped the tree's selection, so it is put back from the list.
  show_selection();
}

void ListViewBinding::show_selection() {
  ui::ListView& view = view_of(control());
  SyncScope scope(*this);
  if (stack_->currentWidget() == icons_) {
    // Bounded by both counts, since the list may have changed after the entries were made.
    for (int i = 1; i <= view.ItemCount() && i <= icons_->count(); ++i) {
      const ui::ListItem* item = view.made_item(i);
      icons_->item(i - 1)->setSelected(item != nullptr && item->Selected());
    }
    if (ui::ListItem* current = view.SelectedItem()) {
      // The selected item may have no entry yet; the range test then skips the scrolling.
      const int row = current->Index() - 1;
      if (row >= 0 && row < icons_->count()) icons_->scrollToItem(icons_->item(row));
    }
    return;
  }
  // Only items the code has made can be selected.
  QItemSelection selection;
  const int rows = rows_->rowCount({});
  for (int i = 1; i <= view.ItemCount() && i <= rows; ++i) {
    const ui::ListItem* item = view.made_item(i);
    // The range runs from the first to the last column, so the whole row is marked.
    if (item != nullptr && item->Selected())
      selection.select(rows_->index(i - 1, 0), rows_->index(i - 1, rows_->columnCount({}) - 1));
  }
  // One call replaces the old selection, which also clears the rows no longer selected in the
  // list.
  list_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (ui::ListItem* current = view.SelectedItem()) {
    const int row = current->Index() - 1;
    if (row >= 0 && row < rows) list_->scrollTo(rows_->index(row, 0));
  }
}

int ListViewBinding::item_at(QWidget* target, const QPoint& pos) {
  // A pending refill has to happen first, or the row under the mouse could belong to an older
  // state of the list.
  flush();
  if (target == icons_->viewport()) {
    QListWidgetItem* item = icons_->itemAt(pos);
    const int row = item != nullptr ? icons_->row(item) : -1;
    return row >= 0 && row < view_of(control()).ItemCount() ? row + 1 : 0;
  }
  const QModelIndex index = list_->indexAt(pos);
  const int row = index.isValid() ? index.row() : -1;
  // Qt row 0 is answered as 1, which leaves 0 free to mean empty space.
  return row >= 0 && row < view_of(control()).ItemCount() ? row + 1 : 0;
}

// Each path returns true and none changes the widget's selection here: what the user sees marked
// follows from the model through show_selection().
bool ListViewBinding::on_press(QWidget* target, QMouseEvent* event) {
  ui::ListView& view = view_of(control());
  const QPoint pos = event->position().toPoint();
  if (target == list_->header()->viewport()) {
    flush();
    // Right of the last section logicalIndexAt() gives -1, so column becomes 0 and the click is
    // dropped.
    const int column = list_->header()->logicalIndexAt(pos) + 1;
    if (column >= 1 && column <= view.ColumnCount()) {
      (void)act([&] { view.user_click_column(view.Column(column)); });
    }
    return true;
  }
  if (target == icons_->viewport()) {
    const int index = item_at(target, pos);
    if (index != 0) (void)act([&] { view.user_click(view.Item(index)); });
    return true;
  }
  // Presses on the watched widgets outside their viewports are taken without effect.
  if (target != list_->viewport()) return true;
  const int index = item_at(target, pos);
  if (index == 0) return true;
  ui::ListItem& item = view.Item(index);
  const QRect rect = list_->visualRect(rows_->index(index - 1, 0));
  // With a 13-pixel indicator the first 19 pixels of the row's first cell toggle the check mark,
  // and a press there does not go to user_click(). The limit is measured from the cell's left
  // edge, so it moves along when the list is scrolled sideways.
  const int box = list_->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
  if (view.Checkboxes() && pos.x() < rect.left() + box) {
    (void)act([&] { view.user_check(item, !item.Checked()); });
  } else {
    (void)act([&] { view.user_click(item); });
  }
  return true;
}

bool ListViewBinding::on_release(QWidget*, QMouseEvent*) { return true; }

bool ListViewBinding::on_double_click(QWidget* target, QMouseEvent* event) {
  if (target != list_->viewport() && target != icons_->viewport()) return true;
  // The item is looked up afresh, because the click before may have run code that changed the
  // list.
  const int index = item_at(target, event->position().toPoint());
  if (index == 0) return true;
  ui::ListView& view = view_of(control());
  (void)act_double_click([&] { view.user_double_click(view.Item(index)); });
  return true;
}

}  // namespace ui_qt
