#include "platform/ui/list_view.h"

#include <algorithm>

#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace ui {
namespace {

[[noreturn]] void out_of_range() { throw vb::RuntimeError(35600, "Index out of bounds"); }
const std::string kEmpty;

}  // namespace

// --- ColumnHeader ----------------------------------------------------------------------------

int ColumnHeader::Index() const {
  const auto& all = view_->columns_;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].get() == this) return static_cast<int>(i) + 1;
  }
  return 0;
}

void ColumnHeader::SetText(std::string text) {
  text_ = std::move(text);
  view_->changed(Prop::Columns);
}

void ColumnHeader::SetWidth(int width) {
  width_ = width;
  view_->changed(Prop::Columns);
}

void ColumnHeader::SetAlignment(int alignment) {
  alignment_ = alignment;
  view_->changed(Prop::Columns);
}

// --- ListItem --------------------------------------------------------------------------------

int ListItem::Index() const {
  const auto& all = view_->items_;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].get() == this) return static_cast<int>(i) + 1;
  }
  return 0;
}

void ListItem::SetText(std::string text) {
  text_ = std::move(text);
  if (view_->sorted_) view_->sort_items();
  view_->changed(Prop::Items);
}

const std::string& ListItem::SubItems(int index) const {
  if (index < 1) throw vb::RuntimeError(380, "Invalid property value");
  return index <= static_cast<int>(sub_items_.size()) ? sub_items_[index - 1] : kEmpty;
}

void ListItem::SetSubItems(int index, std::string text) {
  if (index < 1) throw vb::RuntimeError(380, "Invalid property value");
  if (index > static_cast<int>(sub_items_.size())) sub_items_.resize(index);
  sub_items_[index - 1] = std::move(text);
  if (view_->sorted_ && view_->sort_key_ == index) view_->sort_items();
  view_->changed(Prop::Items);
}

const std::string& ListItem::column_text(int k) const { return k == 0 ? text_ : SubItems(k); }

void ListItem::SetChecked(bool checked) {
  checked_ = checked;
  view_->changed(Prop::Items);
}

void ListItem::SetSelected(bool selected) {
  if (selected == selected_) return;
  if (selected && !view_->multi_select_) {
    for (auto& other : view_->items_) other->selected_ = false;
  }
  selected_ = selected;
  view_->changed(Prop::Selection);
}

void ListItem::SetBold(bool bold) {
  bold_ = bold;
  view_->changed(Prop::Items);
}

void ListItem::SetForeColor(Color color) {
  fore_color_ = color;
  view_->changed(Prop::Items);
}

void ListItem::SetSmallIcon(std::string icon) {
  small_icon_ = std::move(icon);
  view_->changed(Prop::Items);
}

void ListItem::SetIcon(std::string icon) {
  icon_ = std::move(icon);
  view_->changed(Prop::Items);
}

// --- ListView --------------------------------------------------------------------------------

ListView::ListView(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::ListView) {}

ListView::~ListView() = default;

ColumnHeader& ListView::AddColumn(int index, std::string key, std::string text, int width,
                                  int alignment) {
  if (index == -1) index = ColumnCount() + 1;
  if (index < 1 || index > ColumnCount() + 1) out_of_range();
  std::unique_ptr<ColumnHeader> column(
      new ColumnHeader(this, std::move(key), std::move(text), width, alignment));
  ColumnHeader& ref = *column;
  columns_.insert(columns_.begin() + (index - 1), std::move(column));
  changed(Prop::Columns);
  return ref;
}

ColumnHeader& ListView::Column(int index) {
  if (index < 1 || index > ColumnCount()) out_of_range();
  return *columns_[index - 1];
}

void ListView::ClearColumns() {
  columns_.clear();
  changed(Prop::Columns);
}

ListItem& ListView::AddItem(int index, std::string key, std::string text) {
  if (!key.empty() && Find(key) != nullptr) {
    throw vb::RuntimeError(35602, "Key is not unique in collection");
  }
  if (index == -1) index = ItemCount() + 1;
  if (index < 1 || index > ItemCount() + 1) out_of_range();
  std::unique_ptr<ListItem> item(new ListItem(this, std::move(key), std::move(text)));
  ListItem& ref = *item;
  items_.insert(items_.begin() + (index - 1), std::move(item));
  if (sorted_) sort_items();
  changed(Prop::Items);
  return ref;
}

ListItem& ListView::Item(int index) {
  if (index < 1 || index > ItemCount()) out_of_range();
  return *items_[index - 1];
}

ListItem* ListView::Find(std::string_view key) const {
  for (const auto& item : items_) {
    if (item->key_ == key) return item.get();
  }
  return nullptr;
}

void ListView::RemoveItem(int index) {
  Item(index);
  items_.erase(items_.begin() + (index - 1));
  changed(Prop::Items);
}

void ListView::ClearItems() {
  items_.clear();
  changed(Prop::Items);
}

void ListView::SetView(int view) {
  view_ = view;
  changed(Prop::Style);
}

void ListView::SetCheckboxes(bool checkboxes) {
  checkboxes_ = checkboxes;
  changed(Prop::Style);
}

void ListView::SetMultiSelect(bool multi) {
  multi_select_ = multi;
  changed(Prop::Style);
}

void ListView::SetFullRowSelect(bool full) {
  full_row_ = full;
  changed(Prop::Style);
}

void ListView::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (sorted_) sort_items();
  changed(Prop::Items);
}

void ListView::SetSortKey(int key) {
  sort_key_ = key;
  if (sorted_) sort_items();
  changed(Prop::Items);
}

void ListView::SetSortOrder(int order) {
  sort_order_ = order;
  if (sorted_) sort_items();
  changed(Prop::Items);
}

void ListView::sort_items() {
  // Texts compare without regard to the case of their letters, as the list sorts them.
  const int k = sort_key_;
  const bool descending = sort_order_ == lvwDescending;
  std::stable_sort(items_.begin(), items_.end(), [&](const auto& a, const auto& b) {
    const int order = vb::StrComp(a->column_text(k), b->column_text(k), vb::vbTextCompare);
    return descending ? order > 0 : order < 0;
  });
}

ListItem* ListView::SelectedItem() const {
  for (const auto& item : items_) {
    if (item->selected_) return item.get();
  }
  return nullptr;
}

void ListView::SetSelectedItem(ListItem* item) {
  for (auto& other : items_) other->selected_ = other.get() == item;
  changed(Prop::Selection);
}

void ListView::SetSmallIcons(ui::ImageList* icons) {
  icons_ = icons;
  changed(Prop::Picture);
}

void ListView::SetIcons(ui::ImageList* icons) {
  large_icons_ = icons;
  changed(Prop::Picture);
}

void ListView::user_click(ListItem& item) {
  require_usable("click an item of");
  run_event([&] {
    if (!take_user_focus()) return;
    SetSelectedItem(&item);
    raise(ItemClick, item);
    raise(Click);
  });
}

void ListView::user_check(ListItem& item, bool checked) {
  require_usable("check an item of");
  if (!checkboxes_) throw UserActionError(Name() + " has no check boxes");
  run_event([&] {
    if (!take_user_focus()) return;
    if (item.Checked() == checked) return;
    item.SetChecked(checked);
    raise(ItemCheck, item);
  });
}

void ListView::user_click_column(ColumnHeader& column) {
  require_usable("click a column of");
  run_event([&] { raise(ColumnClick, column); });
}

void ListView::user_double_click(ListItem& item) {
  require_usable("double-click an item of");
  run_event([&] {
    if (!take_user_focus()) return;
    SetSelectedItem(&item);
    raise(ItemClick, item);
    raise(Click);
    raise(DblClick);
  });
}

}  // namespace ui
