// The data of a report grid: records holding one item (cell) per column, in the order the
// columns' item indexes address them, and child records under a record. An item keeps a value
// and, apart from it, the caption it shows (no caption: the value's text). Records, items and
// their lists count from 0. Changes to records show after the grid's Populate.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/vb/variant.h"

namespace ui {

class ReportControl;
class ReportRecord;
class ReportRecords;

class ReportRecordItem {
 public:
  const vb::Variant& Value() const { return value_; }
  void SetValue(vb::Variant value);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // What the cell shows: its caption, else its value's text ("" for Empty and Null).
  std::string display_text() const;

  bool Bold() const { return (flags_ & kBold) != 0; }
  void SetBold(bool bold);
  Color ForeColor() const { return fore_color_ != kColorApart ? fore_color_ : rare_->fore_color; }
  void SetForeColor(Color color);
  // kDefaultColor (-1): not set
  Color BackColor() const { return back_color_ != kColorApart ? back_color_ : rare_->back_color; }
  void SetBackColor(Color color);
  bool HasCheckbox() const { return (flags_ & kHasCheckbox) != 0; }
  void SetHasCheckbox(bool has);
  bool Checked() const { return (flags_ & kChecked) != 0; }
  void SetChecked(bool checked);
  int Icon() const { return rare_ ? rare_->icon : -1; }  // index into the grid's icons, -1 none
  void SetIcon(int icon);
  bool Editable() const { return (flags_ & kEditable) != 0; }
  void SetEditable(bool editable);
  int Alignment() const { return rare_ ? rare_->alignment : -1; }  // -1: the column's
  void SetAlignment(int alignment);
  const vb::Variant& Tag() const;
  void SetTag(vb::Variant tag);
  // The in-cell button ("" when the cell has none).
  const std::string& ButtonCaption() const;
  void SetButtonCaption(std::string caption);

  int Index() const;  // position in its record
  ReportRecord& Record() const;

 private:
  friend class ReportRecord;
  ReportRecordItem(std::uint16_t slot, vb::Variant&& value)
      : value_(std::move(value)), slot_(slot) {}
  void changed();
  void set_flag(std::uint8_t flag, bool on);
  static const std::string& no_text();

  enum : std::uint8_t { kBold = 1, kHasCheckbox = 2, kChecked = 4, kEditable = 8 };

  // What few cells have, kept apart so that a grid of many cells stays small.
  struct Rare {
    vb::Variant tag;
    std::string button_caption;
    int icon = -1;
    int alignment = -1;
    Color fore_color = kDefaultColor;  // a colour beyond 32 bits
    Color back_color = kDefaultColor;
  };
  Rare& rare();
  // Colours are kept in 32 bits; one that does not fit (or is this mark) lives in rare_.
  static constexpr std::int32_t kColorApart = INT32_MIN;
  void set_color(std::int32_t& kept, Color Rare::*apart, Color color);

  // A grid holds many cells: a cell keeps its value, caption and colours in place and the rest
  // apart, made when first set. Its record and position come from the block it lives in
  // (slot_ is its place there).
  vb::Variant value_;
  std::string caption_;
  std::unique_ptr<Rare> rare_;
  std::int32_t fore_color_ = kDefaultColor;
  std::int32_t back_color_ = kDefaultColor;
  std::uint16_t slot_;
  std::uint8_t flags_ = kEditable;
};

class ReportRecords {
 public:
  ReportRecords(const ReportRecords&) = delete;
  ReportRecords& operator=(const ReportRecords&) = delete;
  ~ReportRecords();

  ReportRecord& Add();
  int Count() const { return static_cast<int>(records_.size()); }
  // Run-time error 9 when out of range.
  ReportRecord& Record(int index) const;
  void RemoveAt(int index);
  void DeleteAll();
  // Puts the records in another order: `order[k]` is the present index of the record that
  // becomes the k-th. Every index appears once (else run-time error 5, nothing moved). The
  // rows follow at the next Populate.
  void Reorder(const std::vector<std::size_t>& order);
  ReportRecord* Parent() const { return parent_; }

  // From this many records, emptying the list frees them on a worker thread.
  static constexpr std::size_t kReleaseApartFrom = 512;

 private:
  friend class ReportControl;
  friend class ReportRecord;
  ReportRecords(ReportControl* control, ReportRecord* parent)
      : control_(control), parent_(parent) {}

  ReportControl* control_;
  ReportRecord* parent_;
  std::vector<std::unique_ptr<ReportRecord>> records_;
};

class ReportRecord {
 public:
  ReportRecord(const ReportRecord&) = delete;
  ReportRecord& operator=(const ReportRecord&) = delete;
  ~ReportRecord();

  ReportRecordItem& AddItem(vb::Variant value = {});
  // The same with its caption set, as SetCaption would.
  ReportRecordItem& AddItem(vb::Variant value, std::string caption);
  int ItemCount() const { return count_; }
  // Run-time error 9 when out of range.
  ReportRecordItem& Item(int index) const;
  ReportRecordItem* find_item(int index) const;
  ReportRecords& Childs() { return childs_; }
  const ReportRecords& Childs() const { return childs_; }
  bool HasChildren() const { return childs_.Count() > 0; }
  ReportRecord* ParentRecord() const { return list_->parent_; }

  const vb::Variant& Tag() const { return tag_; }
  void SetTag(vb::Variant tag) { tag_ = std::move(tag); }
  const std::string& PreviewText() const { return preview_; }
  void SetPreviewText(std::string text);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Whether its child rows show (tree rows).
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  int Index() const;  // position in its list
  ReportControl& control() const { return *list_->control_; }

 private:
  friend class ReportRecords;
  friend class ReportRecordItem;
  friend class ReportRow;
  friend class ReportControl;
  explicit ReportRecord(ReportRecords* list);
  void changed();

  // Items live in blocks that never move, so a reference to one stays good while more are
  // added; the first block holds the grid's columns, so a record usually needs one allocation
  // rather than one per cell. A block starts with its record and the index of its first item.
  struct ItemBlock;
  struct BlockDelete {
    void operator()(ItemBlock* block) const;
  };
  using BlockPtr = std::unique_ptr<ItemBlock, BlockDelete>;
  // Moves `value` into the new item: a grid's fill passes each cell's value on once.
  ReportRecordItem& new_item(vb::Variant&& value);
  ReportRecordItem* item_at(int index) const;

  ReportRecords* list_;
  int count_ = 0;
  BlockPtr first_;
  std::vector<BlockPtr> more_;
  ReportRecords childs_;
  vb::Variant tag_;
  std::string preview_;
  bool visible_ = true;
  bool expanded_ = true;
  // Whether a row was ever built on it: until then its cells are shown nowhere, and a change
  // to them is news to no one but the next Populate.
  bool has_row_ = false;
};

}  // namespace ui
