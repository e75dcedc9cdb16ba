// The data of a report grid: records holding one item (cell) per column, in the order the
// columns' item indexes address them, and child records under a record. An item keeps a value
// and, apart from it, the caption it shows (no caption: the value's text). Records, items and
// their lists count from 0. Changes to records show after the grid's Populate.
#pragma once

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

  bool Bold() const { return bold_; }
  void SetBold(bool bold);
  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color color);
  Color BackColor() const { return back_color_; }  // kDefaultColor (-1): not set
  void SetBackColor(Color color);
  bool HasCheckbox() const { return has_checkbox_; }
  void SetHasCheckbox(bool has);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  int Icon() const { return icon_; }  // index into the grid's icons, -1 none
  void SetIcon(int icon);
  bool Editable() const { return editable_; }
  void SetEditable(bool editable);
  int Alignment() const { return alignment_; }  // -1: the column's
  void SetAlignment(int alignment);
  const vb::Variant& Tag() const;
  void SetTag(vb::Variant tag);
  // The in-cell button ("" when the cell has none).
  const std::string& ButtonCaption() const;
  void SetButtonCaption(std::string caption);

  int Index() const { return index_; }  // position in its record
  ReportRecord& Record() const { return *record_; }

 private:
  friend class ReportRecord;
  ReportRecordItem(ReportRecord* record, int index, vb::Variant value)
      : record_(record), index_(index), value_(std::move(value)) {}
  void changed();

  // What few cells have, kept apart so that a grid of many cells stays small.
  struct Rare {
    vb::Variant tag;
    std::string button_caption;
  };
  Rare& rare();

  ReportRecord* record_;
  int index_;
  vb::Variant value_;
  std::string caption_;
  Color fore_color_ = kDefaultColor;
  Color back_color_ = kDefaultColor;
  int icon_ = -1;
  int alignment_ = -1;
  bool bold_ = false;
  bool has_checkbox_ = false;
  bool checked_ = false;
  bool editable_ = true;
  std::unique_ptr<Rare> rare_;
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
  ReportRecord* Parent() const { return parent_; }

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
  int ItemCount() const { return static_cast<int>(items_.size()); }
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
  // rather than one per cell.
  struct ItemBlock;
  ReportRecordItem& new_item(vb::Variant value);

  ReportRecords* list_;
  std::vector<ReportRecordItem*> items_;
  std::vector<std::unique_ptr<ItemBlock>> blocks_;
  ReportRecords childs_;
  vb::Variant tag_;
  std::string preview_;
  bool visible_ = true;
  bool expanded_ = true;
};

}  // namespace ui
