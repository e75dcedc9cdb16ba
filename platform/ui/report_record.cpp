/*
 * Stores the cells of a report grid and carries each change up to the grid. Cells are constructed
 * inside raw memory blocks that a record adds as it fills, and a cell finds its record and index
 * from its own address in the block. Most setters store first and then call changed(), which
 * passes from the cell to its record and on to the control. The record lists own their records and
 * tell the control before records are destroyed and after the list has changed.
 */
#include "platform/ui/report_record.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

#include "platform/ui/background_release.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_control.h"
#include "platform/vb/error.h"

namespace ui {
namespace {
[[noreturn]] void out_of_range() {
  throw vb::RuntimeError(vb::kSubscriptOutOfRange, "Subscript out of range");
}
}  // namespace

// --- ReportRecordItem ------------------------------------------------------------------------

void ReportRecordItem::changed() { Record().changed(); }

// Callers get a reference, so the empty text must be a static that outlives the call.
const std::string& ReportRecordItem::no_text() {
  static const std::string kNone;
  return kNone;
}

void ReportRecordItem::set_flag(std::uint8_t flag, bool on) {
  flags_ = static_cast<std::uint8_t>(on ? flags_ | flag : flags_ & ~flag);
}

// Unlike SetCaption, this also raises the grid's values_changed_, even when the new value equals
// the old one.
void ReportRecordItem::SetValue(vb::Variant value) {
  value_ = std::move(value);
  Record().control().values_changed_ = true;
  changed();
}

void ReportRecordItem::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changed();
}

// An empty caption counts as none, so setting "" brings the value's text back rather than blanking
// the cell.
std::string ReportRecordItem::display_text() const {
  return caption_.empty() ? value_.text_or_empty() : caption_;
}

void ReportRecordItem::SetBold(bool bold) {
  set_flag(kBold, bold);
  changed();
}

// A colour of 255 stays in the cell; 4294967295 exceeds INT32_MAX, so it goes to Rare and the cell
// keeps the mark. INT32_MIN goes there too, since in place it would read as the mark. Rare is made
// before the mark is stored because the getters follow the mark to rare_ without a null check.
void ReportRecordItem::set_color(std::int32_t& kept, Color Rare::*apart, Color color) {
  if (color > kColorApart && color <= INT32_MAX) {
    kept = static_cast<std::int32_t>(color);
  } else {
    rare().*apart = color;
    kept = kColorApart;
  }
  changed();
}

void ReportRecordItem::SetForeColor(Color color) {
  set_color(fore_color_, &Rare::fore_color, color);
}

void ReportRecordItem::SetBackColor(Color color) {
  set_color(back_color_, &Rare::back_color, color);
}

void ReportRecordItem::SetHasCheckbox(bool has) {
  set_flag(kHasCheckbox, has);
  changed();
}

void ReportRecordItem::SetChecked(bool checked) {
  set_flag(kChecked, checked);
  changed();
}

// Without a Rare the icon already reads as -1, so setting -1 then allocates nothing.
void ReportRecordItem::SetIcon(int icon) {
  if (rare_ || icon != -1) rare().icon = icon;
  changed();
}

void ReportRecordItem::SetEditable(bool editable) { set_flag(kEditable, editable); }

void ReportRecordItem::SetAlignment(int alignment) {
  if (rare_ || alignment != -1) rare().alignment = alignment;
  changed();
}

ReportRecordItem::Rare& ReportRecordItem::rare() {
  if (!rare_) rare_ = std::make_unique<Rare>();
  return *rare_;
}

const vb::Variant& ReportRecordItem::Tag() const {
  static const vb::Variant kNone;
  return rare_ ? rare_->tag : kNone;
}

void ReportRecordItem::SetTag(vb::Variant tag) { rare().tag = std::move(tag); }

const std::string& ReportRecordItem::ButtonCaption() const {
  return rare_ ? rare_->button_caption : no_text();
}

void ReportRecordItem::SetButtonCaption(std::string caption) {
  rare().button_caption = std::move(caption);
  changed();
}

// --- ReportRecords ---------------------------------------------------------------------------

ReportRecords::~ReportRecords() = default;

// The record is allocated apart from the vector, so the returned reference survives later growth
// of the list.
ReportRecord& ReportRecords::Add() {
  records_.push_back(std::unique_ptr<ReportRecord>(new ReportRecord(this)));
  control_->records_changed(*this);
  return *records_.back();
}

ReportRecord& ReportRecords::Record(int index) const {
  if (index < 0 || index >= Count()) out_of_range();
  return *records_[index];
}

// The control must let go of the records while they still exist, hence forget_records before the
// erase.
void ReportRecords::RemoveAt(int index) {
  if (index < 0 || index >= Count()) out_of_range();
  control_->forget_records(*this);
  records_.erase(records_.begin() + index);
  control_->records_changed(*this);
}

void ReportRecords::DeleteAll() {
  if (records_.empty()) return;
  control_->forget_records(*this);
  // A large load is freed on the worker: its records hold only values and texts, and nothing
  // refers to them once the rows built on them are gone.
  if (records_.size() >= kReleaseApartFrom) BackgroundRelease::of(std::move(records_));
  // Frees a list below the threshold here, and leaves the vector in a known empty state after a
  // larger one was moved from.
  records_.clear();
  control_->records_changed(*this);
}

// With records A, B, C the order {2, 0, 1} gives C, A, B. Equal length, indexes in range and no
// repeats together prove a permutation; {0, 0, 1} fails at its second entry. All of this is
// checked before the first move, so a throw leaves the list untouched.
void ReportRecords::Reorder(const std::vector<std::size_t>& order) {
  std::vector<bool> taken(records_.size(), false);
  bool whole = order.size() == records_.size();
  for (std::size_t k = 0; whole && k < order.size(); ++k) {
    whole = order[k] < records_.size() && !taken[order[k]];
    if (whole) taken[order[k]] = true;
  }
  if (!whole)
    throw vb::RuntimeError(vb::kInvalidProcedureCall, "Invalid procedure call or argument");
  bool same = true;
  for (std::size_t k = 0; same && k < order.size(); ++k) same = order[k] == k;
  if (same) return;  // nothing moves: the rows built stand
  std::vector<std::unique_ptr<ReportRecord>> sorted;
  sorted.reserve(records_.size());
  for (const std::size_t i : order) sorted.push_back(std::move(records_[i]));
  records_ = std::move(sorted);
  // The number of records is the same as before, so the counts kept from the last build could not
  // reveal the move.
  control_->rows_stale();
  control_->records_changed(*this);
}

// --- ReportRecord ----------------------------------------------------------------------------

// A block: its head, then `capacity` slots for items, the first `used` of them made.
struct ReportRecord::ItemBlock {
  ReportRecord* record;
  int first;  // the index of its first item in the record
  int capacity;
  int used = 0;

  // The head's size rounded up to the item alignment, so that the first slot is aligned. With
  // 8-byte pointers, 4-byte ints and alignment 8: 20 + 7 = 27, 27 / 8 = 3, 3 * 8 = 24. The sum
  // lists the fields by hand and must follow any change to them.
  static constexpr std::size_t kHead =
      (sizeof(ReportRecord*) + 3 * sizeof(int) + alignof(ReportRecordItem) - 1) /
      alignof(ReportRecordItem) * alignof(ReportRecordItem);

  static ItemBlock* make(ReportRecord* record, int first, int capacity) {
    void* memory =
        ::operator new(kHead + static_cast<std::size_t>(capacity) * sizeof(ReportRecordItem));
    return ::new (memory) ItemBlock{record, first, capacity};
  }
  std::byte* slots() { return reinterpret_cast<std::byte*>(this) + kHead; }
  ReportRecordItem* at(int i) {
    return std::launder(reinterpret_cast<ReportRecordItem*>(
        slots() + static_cast<std::size_t>(i) * sizeof(ReportRecordItem)));
  }
  // Steps back over the slots before the item and then over the head; for slot 3 that is three
  // item sizes plus kHead. It holds only for an item that lives in a block with its true slot_.
  static ItemBlock& of(const ReportRecordItem& item) {
    const std::byte* start = reinterpret_cast<const std::byte*>(&item) -
                             static_cast<std::size_t>(item.slot_) * sizeof(ReportRecordItem) -
                             kHead;
    return *std::launder(reinterpret_cast<ItemBlock*>(const_cast<std::byte*>(start)));
  }
};

// Slots from `used` on were never constructed, so only the ones before it are destroyed. The
// memory came from plain operator new, so destructors run by hand before it is released.
void ReportRecord::BlockDelete::operator()(ItemBlock* block) const {
  for (int i = 0; i < block->used; ++i) std::destroy_at(block->at(i));
  block->~ItemBlock();
  ::operator delete(static_cast<void*>(block));
}

int ReportRecordItem::Index() const {
  const ReportRecord::ItemBlock& block = ReportRecord::ItemBlock::of(*this);
  return block.first + slot_;
}

ReportRecord& ReportRecordItem::Record() const {
  return *ReportRecord::ItemBlock::of(*this).record;
}

ReportRecord::ReportRecord(ReportRecords* list) : list_(list), childs_(list->control_, this) {}

ReportRecord::~ReportRecord() = default;

// With 5 columns the first block has 8 slots and the next ones 16 and 32, each starting at the
// index count_ had when it was made. The counts rise only after the item is constructed, so a slot
// whose construction threw is never destroyed or reached.
ReportRecordItem& ReportRecord::new_item(vb::Variant&& value) {
  ItemBlock* block = more_.empty() ? first_.get() : more_.back().get();
  if (block == nullptr) {
    constexpr int kFewest = 8;
    first_.reset(ItemBlock::make(this, 0, std::max(kFewest, control().Columns().Count())));
    block = first_.get();
  } else if (block->used == block->capacity) {
    // The slot's place in its block is 16 bits wide.
    constexpr int kLargest = 1 << 16;
    more_.emplace_back(ItemBlock::make(this, count_, std::min(kLargest, block->capacity * 2)));
    block = more_.back().get();
  }
  ReportRecordItem* item = ::new (static_cast<void*>(block->at(block->used)))
      ReportRecordItem(static_cast<std::uint16_t>(block->used), std::move(value));
  ++block->used;
  ++count_;
  return *item;
}

// Callers check the index against ItemCount() first; on a record with no items first_ is null.
// With blocks of 8 and 16, index 20 lies below 8 + 16 and is slot 12 of the second block.
ReportRecordItem* ReportRecord::item_at(int index) const {
  if (index < first_->capacity) return first_->at(index);
  for (const BlockPtr& block : more_) {
    if (index < block->first + block->capacity) return block->at(index - block->first);
  }
  return nullptr;
}

void ReportRecord::changed() {
  ReportControl& control = *list_->control_;
  // A record being filled, before its first Populate, tells no one of each cell.
  if (!has_row_) {
    control.content_changed_ = true;
    return;
  }
  control.changed(Prop::Cells);
}

ReportRecordItem& ReportRecord::AddItem(vb::Variant value) {
  list_->control_->values_changed_ = true;
  ReportRecordItem& item = new_item(std::move(value));
  changed();
  return item;
}

// The caption is written directly rather than through SetCaption, so the grid is told once for the
// whole cell.
ReportRecordItem& ReportRecord::AddItem(vb::Variant value, std::string caption) {
  list_->control_->values_changed_ = true;
  ReportRecordItem& item = new_item(std::move(value));
  item.caption_ = std::move(caption);
  changed();
  return item;
}

ReportRecordItem& ReportRecord::Item(int index) const {
  if (index < 0 || index >= ItemCount()) out_of_range();
  return *item_at(index);
}

ReportRecordItem* ReportRecord::find_item(int index) const {
  return index >= 0 && index < ItemCount() ? item_at(index) : nullptr;
}

void ReportRecord::SetPreviewText(std::string text) {
  preview_ = std::move(text);
  changed();
}

// Only a real change makes the rows stale, and the row appears or goes at the next Populate.
void ReportRecord::SetVisible(bool visible) {
  if (visible != visible_) list_->control_->rows_stale();
  visible_ = visible;
}

// The flag is kept even when no row shows the record; an existing row is changed at once.
void ReportRecord::SetExpanded(bool expanded) {
  expanded_ = expanded;
  if (ReportRow* row = list_->control_->row_of(*this)) row->SetExpanded(expanded);
}

// Searches the list from the start, so calling it for each record of a long list takes quadratic
// time.
int ReportRecord::Index() const {
  const auto& all = list_->records_;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace ui
