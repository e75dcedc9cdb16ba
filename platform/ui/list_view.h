// ListView: a list of items with a text, sub-item texts, key, Tag, check box, icons and
// selection, shown as a report (column headers, one row per item) or as large icons with
// their texts below (lvwIcon: the item's Icon, a key of the Icons image list). Headers, items
// and sub-items count from 1. Sorted lists keep their items in the order of the SortKey
// column (0: the item's text).
//
// The list keeps its rows compactly: an item added with its texts (AddRow) is only those
// texts, in one block the list owns; its ListItem is made when code first asks for it (Item,
// Find, SelectedItem), and from then on holds the row's texts and state. A view reads the
// rows through text_at and made_item without making items. Keys are indexed, so adding a keyed
// item does not look through every item.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/ui/control.h"
#include "platform/vb/variant.h"

namespace ui {

class ImageList;
class ListView;

constexpr int lvwColumnLeft = 0;
constexpr int lvwColumnRight = 1;
constexpr int lvwColumnCenter = 2;
constexpr int lvwAscending = 0;
constexpr int lvwDescending = 1;
constexpr int lvwIcon = 0;
constexpr int lvwSmallIcon = 1;
constexpr int lvwList = 2;
constexpr int lvwReport = 3;

class ColumnHeader {
 public:
  int Index() const;
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  int Width() const { return width_; }
  void SetWidth(int width);
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  const vb::Variant& Tag() const { return tag_; }
  void SetTag(vb::Variant tag) { tag_ = std::move(tag); }

 private:
  friend class ListView;
  ColumnHeader(ListView* view, std::string key, std::string text, int width, int alignment)
      : view_(view),
        key_(std::move(key)),
        text_(std::move(text)),
        width_(width),
        alignment_(alignment) {}
  ListView* view_;
  std::string key_;
  std::string text_;
  int width_;
  int alignment_;
  vb::Variant tag_;
};

class ListItem {
 public:
  int Index() const;
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Sub-items from 1; an index without text gives "". Index 0 or below raises error 380.
  const std::string& SubItems(int index) const;
  void SetSubItems(int index, std::string text);
  const vb::Variant& Tag() const { return tag_; }
  void SetTag(vb::Variant tag) { tag_ = std::move(tag); }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Selected() const { return selected_; }
  void SetSelected(bool selected);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);
  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color color);
  const std::string& SmallIcon() const { return small_icon_; }
  void SetSmallIcon(std::string icon);
  // The key of the item's large icon in the view's Icons list (lvwIcon).
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string icon);
  // Text of column k: 0 the item's text, k >= 1 its sub-item k.
  const std::string& column_text(int k) const;

 private:
  friend class ListView;
  ListItem(ListView* view, std::string key, std::string text)
      : view_(view), key_(std::move(key)), text_(std::move(text)) {}
  ListView* view_;
  mutable int row_hint_ = 0;  // where Index() found it last (0-based)
  std::string key_;
  std::string text_;
  std::vector<std::string> sub_items_;
  vb::Variant tag_;
  bool checked_ = false;
  bool selected_ = false;
  bool bold_ = false;
  Color fore_color_ = kDefaultColor;
  std::string small_icon_;
  std::string icon_;
};

class ListView : public Control {
 public:
  ListView(Form* form, std::string name);
  ~ListView() override;

  ColumnHeader& AddColumn(int index = -1, std::string key = {}, std::string text = {},
                          int width = 1440, int alignment = lvwColumnLeft);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  ColumnHeader& Column(int index);  // 1-based; run-time error 35600 when out of range
  void ClearColumns();

  // Adds at `index` (1-based; -1 at the end, or in order when sorted). A key already used
  // raises run-time error 35602.
  ListItem& AddItem(int index = -1, std::string key = {}, std::string text = {});
  // The same as AddItem(-1, key, texts[0]) and SetSubItems(k, texts[k]) for each further
  // text, with no ListItem made until code asks for one: the way to fill a long list.
  void AddRow(std::string_view key, std::initializer_list<std::string_view> texts);
  int ItemCount() const { return static_cast<int>(rows_.size()); }
  ListItem& Item(int index);  // 1-based; run-time error 35600 when out of range
  ListItem* Find(std::string_view key) const;
  // What a view shows of item `index` (1-based), without making its ListItem: the text of
  // column k (0 its text, k >= 1 sub-item k; "" past its texts), and its item when one was
  // made (nullptr: an item with the defaults: unchecked, unselected, no icon, plain).
  std::string_view text_at(int index, int column) const;
  const ListItem* made_item(int index) const;
  void RemoveItem(int index);
  void ClearItems();

  int View() const { return view_; }
  void SetView(int view);
  bool Checkboxes() const { return checkboxes_; }
  void SetCheckboxes(bool checkboxes);
  bool MultiSelect() const { return multi_select_; }
  void SetMultiSelect(bool multi);
  bool FullRowSelect() const { return full_row_; }
  void SetFullRowSelect(bool full);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  int SortKey() const { return sort_key_; }
  void SetSortKey(int key);
  int SortOrder() const { return sort_order_; }
  void SetSortOrder(int order);
  ListItem* SelectedItem() const;
  void SetSelectedItem(ListItem* item);
  ui::ImageList* SmallIcons() const { return icons_; }
  void SetSmallIcons(ui::ImageList* icons);
  // The large icons of the lvwIcon view.
  ui::ImageList* Icons() const { return large_icons_; }
  void SetIcons(ui::ImageList* icons);
  // The picture drawn faintly behind the items, as on a report grid (ReportControl).
  const std::string& Watermark() const { return watermark_; }
  void SetWatermark(std::string picture, int transparency = 0, int alignment = 0);
  int WatermarkTransparency() const { return watermark_transparency_; }
  int WatermarkAlignment() const { return watermark_alignment_; }

  std::function<void(ListItem& Item)> ItemClick;
  std::function<void(ListItem& Item)> ItemCheck;
  std::function<void(ColumnHeader& ColumnHeader)> ColumnClick;

  // The user clicks an item: focus, selection (only that one), ItemClick, Click.
  void user_click(ListItem& item);
  void user_check(ListItem& item, bool checked);
  void user_click_column(ColumnHeader& column);
  void user_double_click(ListItem& item);

 private:
  friend class ListItem;
  friend class ColumnHeader;
  // One item: its texts in texts_ (key, text, sub-items) until its ListItem is made, which
  // then holds them.
  struct Row {
    std::unique_ptr<ListItem> item;
    std::uint32_t first = 0;  // index of its key's span in spans_
    std::uint32_t count = 0;  // spans: the key and its column texts
  };
  struct Span {
    std::uint32_t offset;
    std::uint32_t size;
  };
  std::string_view row_text(const Row& row, int column) const;
  std::string_view row_key(const Row& row) const;
  ListItem& made(Row& row) const;
  int find_row(std::string_view key) const;  // 0-based, -1 when absent
  void add_key(std::string_view key);
  // Puts the row just added at the end in its place by the sort key.
  void place_last_sorted();
  void sort_items();

  std::string watermark_;
  int watermark_transparency_ = 0;
  int watermark_alignment_ = 0;
  std::vector<std::unique_ptr<ColumnHeader>> columns_;
  mutable std::vector<Row> rows_;
  std::string texts_;
  std::vector<Span> spans_;
  std::unordered_set<std::string> keys_;  // the keys in use, for AddItem's check
  int view_ = lvwReport;
  bool checkboxes_ = false;
  bool multi_select_ = false;
  bool full_row_ = false;
  bool sorted_ = false;
  int sort_key_ = 0;
  int sort_order_ = lvwAscending;
  ui::ImageList* icons_ = nullptr;
  ui::ImageList* large_icons_ = nullptr;
};

}  // namespace ui
