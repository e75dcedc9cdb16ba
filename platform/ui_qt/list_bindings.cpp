#include "platform/ui_qt/list_bindings.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>

#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {
namespace {

ui::ComboBox& combo_of(ui::Control& c) { return static_cast<ui::ComboBox&>(c); }
ui::ListBox& list_of(ui::Control& c) { return static_cast<ui::ListBox&>(c); }

// What a drop-down list shows of an entry: the programs keep a code after a long run of blanks
// at its end ("text", 200 blanks, "code"), out of sight; the list shows the text before it.
QString shown_entry(const std::string& entry) {
  constexpr std::size_t kHidingBlanks = 50;
  const std::size_t run = entry.find(std::string(kHidingBlanks, ' '));
  return to_q(run == std::string::npos ? entry : entry.substr(0, run));
}

}  // namespace

// --- ComboBox ------------------------------------------------------------------------------

void ComboBoxBinding::create() {
  combo_ = new QComboBox;
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setMaxVisibleItems(16);
  // The box grows with entries filled in after the form is shown (a list loaded on opening),
  // so a chosen entry is never cut; the form's layout keeps it within the screen.
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  set_widget(combo_);
  show_style();
  watch(combo_);
  // The user picked an entry in the drop-down: the model chooses it (DropDown, Click).
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    if (syncing()) return;
    (void)act([&] { combo_of(control()).user_select(index); });
  });
}

void ComboBoxBinding::show_style() {
  ui::ComboBox& combo = combo_of(control());
  const bool editable = combo.Style() != ui::vbComboDropdownList;
  if (combo_->isEditable() != editable) {
    combo_->setEditable(editable);
    if (QLineEdit* edit = combo_->lineEdit()) {
      edit->setDragEnabled(false);
      watch(edit);
    }
  }
  if (QLineEdit* edit = combo_->lineEdit()) edit->setReadOnly(combo.Locked());
}

void ComboBoxBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Items:
      show_items();
      show_selection();
      show_text();
      break;
    case ui::Prop::Selection:
      show_selection();
      show_text();
      break;
    case ui::Prop::Text:
      show_text();
      break;
    case ui::Prop::Style:
    case ui::Prop::Locked:
      show_style();
      show_text();
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void ComboBoxBinding::refresh_all() {
  show_style();
  show_items();
  show_selection();
  show_text();
}

void ComboBoxBinding::show_items() {
  ui::ComboBox& combo = combo_of(control());
  QStringList entries;
  entries.reserve(combo.ListCount());
  const bool list_only = combo.Style() == ui::vbComboDropdownList;
  for (int i = 0; i < combo.ListCount(); ++i)
    entries << (list_only ? shown_entry(combo.List(i)) : to_q(combo.List(i)));
  bool same = entries.size() == combo_->count();
  for (int i = 0; same && i < combo_->count(); ++i) same = combo_->itemText(i) == entries[i];
  if (same) return;
  combo_->clear();
  combo_->addItems(entries);
}

void ComboBoxBinding::show_selection() { combo_->setCurrentIndex(combo_of(control()).ListIndex()); }

void ComboBoxBinding::show_text() {
  QLineEdit* edit = combo_->lineEdit();
  if (edit == nullptr) return;
  const QString text = to_q(combo_of(control()).Text());
  if (edit->text() != text) edit->setText(text);
}

bool ComboBoxBinding::on_key(QKeyEvent* event) {
  // F4 and Alt+Down open the list.
  const bool opens = event->key() == Qt::Key_F4 ||
                     (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
  if (opens && !combo_of(control()).Locked()) {
    combo_->showPopup();
    return true;
  }
  return ControlBinding::on_key(event);
}

// --- ListBox -------------------------------------------------------------------------------

void ListBoxBinding::create() {
  list_ = new QListWidget;
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setUniformItemSizes(true);
  set_widget(list_);
  watch(list_);
  watch(list_->viewport());
}

void ListBoxBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Items:
    case ui::Prop::Style:
      show_items();
      show_selection();
      break;
    case ui::Prop::Selection:
      show_selection();
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void ListBoxBinding::refresh_all() {
  show_items();
  show_selection();
}

void ListBoxBinding::show_items() {
  ui::ListBox& box = list_of(control());
  const bool checks = box.Style() == ui::vbListBoxCheckbox;
  // Entries built again only when they changed: a rebuild would lose the scroll position.
  bool same = list_->count() == box.ListCount();
  for (int i = 0; same && i < box.ListCount(); ++i) {
    const QListWidgetItem* item = list_->item(i);
    same = item->text() == to_q(box.List(i)) &&
           ((item->flags() & Qt::ItemIsUserCheckable) != 0) == checks;
  }
  if (same) return;
  list_->clear();
  for (int i = 0; i < box.ListCount(); ++i) {
    auto* item = new QListWidgetItem(to_q(box.List(i)));
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (checks) flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);
    list_->addItem(item);
  }
}

void ListBoxBinding::show_selection() {
  ui::ListBox& box = list_of(control());
  const bool checks = box.Style() == ui::vbListBoxCheckbox;
  const QPalette palette = list_->palette();
  for (int i = 0; i < box.ListCount() && i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    // Drawn by hand: the view's own selection would follow Qt's rules, not the model's.
    const bool marked = checks ? i == box.ListIndex() : box.Selected(i);
    item->setBackground(marked ? palette.highlight() : QBrush());
    item->setForeground(marked ? palette.highlightedText() : QBrush());
    if (checks) item->setCheckState(box.Selected(i) ? Qt::Checked : Qt::Unchecked);
  }
  if (box.ListIndex() >= 0 && box.ListIndex() < list_->count()) {
    list_->scrollToItem(list_->item(box.ListIndex()));
  }
}

bool ListBoxBinding::on_check_box(int row, const QPoint& pos) const {
  const QRect rect = list_->visualItemRect(list_->item(row));
  const int box = list_->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                  2 * list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4;
  return pos.x() < rect.left() + box;
}

bool ListBoxBinding::on_press(QWidget* target, QMouseEvent* event) {
  if (target != list_->viewport()) return true;
  const QPoint pos = event->position().toPoint();
  QListWidgetItem* item = list_->itemAt(pos);
  if (item == nullptr) return true;
  const int row = list_->row(item);
  ui::ListBox& box = list_of(control());
  if (box.Style() == ui::vbListBoxCheckbox && on_check_box(row, pos)) {
    (void)act([&] { box.user_check(row, !box.Selected(row)); });
  } else {
    (void)act([&] { box.user_select(row); });
  }
  return true;
}

bool ListBoxBinding::on_release(QWidget*, QMouseEvent*) { return true; }

bool ListBoxBinding::on_double_click(QWidget* target, QMouseEvent* event) {
  if (target != list_->viewport() || list_->itemAt(event->position().toPoint()) == nullptr) {
    return true;
  }
  (void)act_double_click([&] { control().user_double_click(); });
  return true;
}

}  // namespace ui_qt
