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
  const auto& rows = view_->rows_;
  const auto at = static_cast<std::size_t>(row_hint_);
  if (at < rows.size() && rows[at].item.get() == this) return row_hint_ + 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].item.get() == this) {
      row_hint_ = static_cast<int>(i);
      return row_hint_ + 1;
    }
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
  // An item never made was never selected: only made items can hold a selection.
  if (selected && !view_->multi_select_) {
    for (auto& row : view_->rows_)
      if (row.item) row.item->selected_ = false;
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

std::string_view ListView::row_key(const Row& row) const {
  if (row.item) return row.item->key_;
  const Span& span = spans_[row.first];
  return std::string_view(texts_).substr(span.offset, span.size);
}

std::string_view ListView::row_text(const Row& row, int column) const {
  if (row.item) {
    if (column == 0) return row.item->text_;
    const auto& subs = row.item->sub_items_;
    return column >= 1 && column <= static_cast<int>(subs.size())
               ? std::string_view(subs[column - 1])
               : std::string_view();
  }
  if (column < 0 || static_cast<std::uint32_t>(column) + 1 >= row.count) return {};
  const Span& span = spans_[row.first + 1 + static_cast<std::uint32_t>(column)];
  return std::string_view(texts_).substr(span.offset, span.size);
}

ListItem& ListView::made(Row& row) const {
  if (!row.item) {
    std::unique_ptr<ListItem> item(new ListItem(
        const_cast<ListView*>(this), std::string(row_key(row)), std::string(row_text(row, 0))));
    if (row.count > 2) {
      item->sub_items_.reserve(row.count - 2);
      for (std::uint32_t k = 1; k + 1 < row.count; ++k)
        item->sub_items_.emplace_back(row_text(row, static_cast<int>(k)));
    }
    item->row_hint_ = static_cast<int>(&row - rows_.data());
    row.item = std::move(item);
  }
  return *row.item;
}

void ListView::add_key(std::string_view key) {
  if (key.empty()) return;
  if (!keys_.emplace(key).second) throw vb::RuntimeError(35602, "Key is not unique in collection");
}

ListItem& ListView::AddItem(int index, std::string key, std::string text) {
  if (!key.empty() && keys_.contains(key)) {
    throw vb::RuntimeError(35602, "Key is not unique in collection");
  }
  if (index == -1) index = ItemCount() + 1;
  if (index < 1 || index > ItemCount() + 1) out_of_range();
  add_key(key);
  Row row;
  row.item.reset(new ListItem(this, std::move(key), std::move(text)));
  ListItem& ref = *row.item;
  const bool at_end = index == ItemCount() + 1;
  rows_.insert(rows_.begin() + (index - 1), std::move(row));
  if (sorted_) {
    if (at_end)
      place_last_sorted();
    else
      sort_items();
  }
  changed(Prop::Items);
  return ref;
}

void ListView::AddRow(std::string_view key, std::initializer_list<std::string_view> texts) {
  add_key(key);
  // The key and every text (at least the item's own, perhaps empty) go to the end of the block
  // at once.
  Row row;
  row.first = static_cast<std::uint32_t>(spans_.size());
  row.count = static_cast<std::uint32_t>(std::max<std::size_t>(texts.size(), 1) + 1);
  auto keep = [this](std::string_view text) {
    spans_.push_back(
        {static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size())});
    texts_.append(text);
  };
  keep(key);
  for (std::string_view text : texts) keep(text);
  if (texts.size() == 0) keep({});
  rows_.push_back(std::move(row));
  if (sorted_) place_last_sorted();
  changed(Prop::Items);
}

ListItem& ListView::Item(int index) {
  if (index < 1 || index > ItemCount()) out_of_range();
  return made(rows_[index - 1]);
}

std::string_view ListView::text_at(int index, int column) const {
  if (index < 1 || index > ItemCount()) out_of_range();
  return row_text(rows_[index - 1], column);
}

const ListItem* ListView::made_item(int index) const {
  if (index < 1 || index > ItemCount()) out_of_range();
  return rows_[index - 1].item.get();
}

int ListView::find_row(std::string_view key) const {
  // A key not in use is not looked for; an empty key finds the first item without one.
  if (!key.empty() && !keys_.contains(std::string(key))) return -1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (row_key(rows_[i]) == key) return static_cast<int>(i);
  }
  return -1;
}

ListItem* ListView::Find(std::string_view key) const {
  const int at = find_row(key);
  return at < 0 ? nullptr : &made(rows_[static_cast<std::size_t>(at)]);
}

void ListView::RemoveItem(int index) {
  if (index < 1 || index > ItemCount()) out_of_range();
  const Row& row = rows_[index - 1];
  if (const std::string_view key = row_key(row); !key.empty()) keys_.erase(std::string(key));
  rows_.erase(rows_.begin() + (index - 1));
  if (rows_.empty()) {
    texts_.clear();
    spans_.clear();
  }
  changed(Prop::Items);
}

void ListView::ClearItems() {
  rows_.clear();
  texts_.clear();
  spans_.clear();
  keys_.clear();
  changed(Prop::Items);
}

void ListView::SetView(int view) {
  view_ = view;
  changed(Prop::Style);
}

void ListView::SetWatermark(std::string picture, int transparency, int alignment) {
  watermark_ = std::move(picture);
  watermark_transparency_ = transparency;
  watermark_alignment_ = alignment;
  changed(Prop::Picture);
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

namespace {

bool before(std::string_view a, std::string_view b, bool descending) {
  // Texts compare without regard to the case of their letters, as the list sorts them.
  const int order = vb::StrComp(a, b, vb::vbTextCompare);
  return descending ? order > 0 : order < 0;
}

}  // namespace

void ListView::sort_items() {
  const int k = sort_key_;
  const bool descending = sort_order_ == lvwDescending;
  std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
    return before(row_text(a, k), row_text(b, k), descending);
  });
}

void ListView::place_last_sorted() {
  // The others are in order already: the new one goes after every item that does not sort
  // after it, where a stable sort of all of them would put it.
  const int k = sort_key_;
  const bool descending = sort_order_ == lvwDescending;
  const auto last = rows_.end() - 1;
  const std::string_view text = row_text(*last, k);
  const auto at = std::upper_bound(
      rows_.begin(), last, text,
      [&](std::string_view t, const Row& r) { return before(t, row_text(r, k), descending); });
  std::rotate(at, last, rows_.end());
}

ListItem* ListView::SelectedItem() const {
  for (const Row& row : rows_) {
    if (row.item && row.item->selected_) return row.item.get();
  }
  return nullptr;
}

void ListView::SetSelectedItem(ListItem* item) {
  for (Row& row : rows_)
    if (row.item) row.item->selected_ = row.item.get() == item;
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
