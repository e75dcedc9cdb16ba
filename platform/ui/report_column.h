// The columns of a report grid. A column shows the item whose index is its ItemIndex; the
// column list's order is the order shown (Index() is the position, MoveTo moves it). The group
// and sort orders list columns; a column's SortAscending is its direction in either.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/vb/variant.h"

namespace ui {

class ReportControl;
class ReportColumns;

// A value the user may choose in a column's in-place editor.
struct ReportConstraint {
  vb::Variant value;
  std::string caption;
};

class ReportColumn {
 public:
  int ItemIndex() const { return item_index_; }
  int Index() const;  // position in the column list
  void MoveTo(int position);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int Width() const { return width_; }
  void SetWidth(int width);
  bool Resizable() const { return resizable_; }
  void SetResizable(bool resizable);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Whether a field chooser offers the column while it is hidden (keys and flags are not).
  bool ShowInFieldChooser() const { return in_chooser_; }
  void SetShowInFieldChooser(bool offered) { in_chooser_ = offered; }
  int Alignment() const { return alignment_; }  // vbLeftJustify, vbRightJustify, vbCenter
  void SetAlignment(int alignment);
  int HeaderAlignment() const { return header_alignment_; }
  void SetHeaderAlignment(int alignment);
  bool Editable() const { return editable_; }
  void SetEditable(bool editable);
  bool Sortable() const { return sortable_; }
  void SetSortable(bool sortable);
  bool Groupable() const { return groupable_; }
  void SetGroupable(bool groupable);
  bool SortAscending() const { return sort_ascending_; }
  void SetSortAscending(bool ascending);
  // Shows the tree expanders of child records.
  bool TreeColumn() const { return tree_; }
  void SetTreeColumn(bool tree);
  const vb::Variant& Tag() const { return tag_; }
  void SetTag(vb::Variant tag) { tag_ = std::move(tag); }
  // The header's image: an index into the grid's image list (from 0), -1 for none.
  int HeaderIcon() const { return header_icon_; }
  void SetHeaderIcon(int icon);

  // In-place editing: a drop-down of allowed values, optionally the only values accepted.
  const std::vector<ReportConstraint>& Constraints() const { return constraints_; }
  void AddConstraint(vb::Variant value, std::string caption);
  void ClearConstraints();
  bool ConstraintEdit() const { return constraint_edit_; }
  void SetConstraintEdit(bool only_constraints);
  bool ComboButton() const { return combo_button_; }
  void SetComboButton(bool shown);

 private:
  friend class ReportColumns;
  ReportColumn(ReportColumns* list, int item_index, std::string caption, int width, bool resizable)
      : list_(list),
        item_index_(item_index),
        caption_(std::move(caption)),
        width_(width),
        resizable_(resizable) {}
  void changed();

  ReportColumns* list_;
  int item_index_;
  std::string caption_;
  int width_;
  bool resizable_;
  bool visible_ = true;
  int alignment_ = vbLeftJustify;
  int header_alignment_ = vbLeftJustify;
  bool editable_ = true;
  bool sortable_ = true;
  bool groupable_ = true;
  bool in_chooser_ = true;
  bool sort_ascending_ = true;
  bool tree_ = false;
  vb::Variant tag_;
  int header_icon_ = -1;
  std::vector<ReportConstraint> constraints_;
  bool constraint_edit_ = false;
  bool combo_button_ = false;
};

class ReportColumns {
 public:
  ReportColumns(const ReportColumns&) = delete;
  ReportColumns& operator=(const ReportColumns&) = delete;
  ~ReportColumns();

  ReportColumn& Add(int item_index, std::string caption, int width, bool resizable = true);
  int Count() const { return static_cast<int>(columns_.size()); }
  // By position; run-time error 9 when out of range.
  ReportColumn& Column(int position) const;
  // The column showing item `item_index`, or null.
  ReportColumn* Find(int item_index) const;
  void DeleteAll();

 private:
  friend class ReportColumn;
  friend class ReportControl;
  explicit ReportColumns(ReportControl* control) : control_(control) {}

  ReportControl* control_;
  std::vector<std::unique_ptr<ReportColumn>> columns_;
};

// The grouping order or the sort order of a grid: columns in their order of precedence.
class ReportColumnOrder {
 public:
  void Add(ReportColumn& column);  // a column already listed is not added twice
  int Count() const { return static_cast<int>(columns_.size()); }
  ReportColumn& Column(int index) const;          // run-time error 9 when out of range
  int IndexOf(const ReportColumn& column) const;  // -1 when not listed
  void Remove(const ReportColumn& column);
  void DeleteAll();
  const std::vector<ReportColumn*>& columns() const { return columns_; }

 private:
  friend class ReportControl;
  explicit ReportColumnOrder(ReportControl* control) : control_(control) {}
  ReportControl* control_;
  std::vector<ReportColumn*> columns_;
};

}  // namespace ui
