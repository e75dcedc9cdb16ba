#include "platform/ui/report_record.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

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

void ReportRecordItem::changed() { record_->changed(); }

void ReportRecordItem::SetValue(vb::Variant value) {
  value_ = std::move(value);
  record_->control().values_changed_ = true;
  changed();
}

void ReportRecordItem::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changed();
}

std::string ReportRecordItem::display_text() const {
  return caption_.empty() ? value_.text_or_empty() : caption_;
}

void ReportRecordItem::SetBold(bool bold) {
  bold_ = bold;
  changed();
}

void ReportRecordItem::SetForeColor(Color color) {
  fore_color_ = color;
  changed();
}

void ReportRecordItem::SetBackColor(Color color) {
  back_color_ = color;
  changed();
}

void ReportRecordItem::SetHasCheckbox(bool has) {
  has_checkbox_ = has;
  changed();
}

void ReportRecordItem::SetChecked(bool checked) {
  checked_ = checked;
  changed();
}

void ReportRecordItem::SetIcon(int icon) {
  icon_ = icon;
  changed();
}

void ReportRecordItem::SetEditable(bool editable) { editable_ = editable; }

void ReportRecordItem::SetAlignment(int alignment) {
  alignment_ = alignment;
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
  static const std::string kNone;
  return rare_ ? rare_->button_caption : kNone;
}

void ReportRecordItem::SetButtonCaption(std::string caption) {
  rare().button_caption = std::move(caption);
  changed();
}

// --- ReportRecords ---------------------------------------------------------------------------

ReportRecords::~ReportRecords() = default;

ReportRecord& ReportRecords::Add() {
  records_.push_back(std::unique_ptr<ReportRecord>(new ReportRecord(this)));
  control_->records_changed(*this);
  return *records_.back();
}

ReportRecord& ReportRecords::Record(int index) const {
  if (index < 0 || index >= Count()) out_of_range();
  return *records_[index];
}

void ReportRecords::RemoveAt(int index) {
  if (index < 0 || index >= Count()) out_of_range();
  control_->forget_records(*this);
  records_.erase(records_.begin() + index);
  control_->records_changed(*this);
}

void ReportRecords::DeleteAll() {
  if (records_.empty()) return;
  control_->forget_records(*this);
  records_.clear();
  control_->records_changed(*this);
}

// --- ReportRecord ----------------------------------------------------------------------------

struct ReportRecord::ItemBlock {
  struct alignas(ReportRecordItem) Slot {
    std::byte bytes[sizeof(ReportRecordItem)];
  };
  explicit ItemBlock(std::size_t size) : slots(new Slot[size]), capacity(size) {}
  ItemBlock(const ItemBlock&) = delete;
  ItemBlock& operator=(const ItemBlock&) = delete;
  ~ItemBlock() {
    for (std::size_t i = 0; i < used; ++i) std::destroy_at(at(i));
  }
  ReportRecordItem* at(std::size_t i) {
    return std::launder(reinterpret_cast<ReportRecordItem*>(slots[i].bytes));
  }

  std::unique_ptr<Slot[]> slots;
  std::size_t capacity;
  std::size_t used = 0;
};

ReportRecord::ReportRecord(ReportRecords* list) : list_(list), childs_(list->control_, this) {}

ReportRecord::~ReportRecord() = default;

ReportRecordItem& ReportRecord::new_item(vb::Variant value) {
  if (blocks_.empty() || blocks_.back()->used == blocks_.back()->capacity) {
    constexpr std::size_t kFewest = 8;
    const std::size_t size =
        blocks_.empty()
            ? std::max<std::size_t>(kFewest, static_cast<std::size_t>(control().Columns().Count()))
            : blocks_.back()->capacity * 2;
    blocks_.push_back(std::make_unique<ItemBlock>(size));
    if (blocks_.size() == 1) items_.reserve(size);
  }
  ItemBlock& block = *blocks_.back();
  ReportRecordItem* item = ::new (static_cast<void*>(block.slots[block.used].bytes))
      ReportRecordItem(this, ItemCount(), std::move(value));
  ++block.used;
  items_.push_back(item);
  return *item;
}

void ReportRecord::changed() { list_->control_->changed(Prop::Cells); }

ReportRecordItem& ReportRecord::AddItem(vb::Variant value) {
  list_->control_->values_changed_ = true;
  ReportRecordItem& item = new_item(std::move(value));
  changed();
  return item;
}

ReportRecordItem& ReportRecord::Item(int index) const {
  if (index < 0 || index >= ItemCount()) out_of_range();
  return *items_[index];
}

ReportRecordItem* ReportRecord::find_item(int index) const {
  return index >= 0 && index < ItemCount() ? items_[index] : nullptr;
}

void ReportRecord::SetPreviewText(std::string text) {
  preview_ = std::move(text);
  changed();
}

void ReportRecord::SetVisible(bool visible) {
  if (visible != visible_) list_->control_->rows_stale();
  visible_ = visible;
}

void ReportRecord::SetExpanded(bool expanded) {
  expanded_ = expanded;
  if (ReportRow* row = list_->control_->row_of(*this)) row->SetExpanded(expanded);
}

int ReportRecord::Index() const {
  const auto& all = list_->records_;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace ui
