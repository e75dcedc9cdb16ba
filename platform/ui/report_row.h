// The rows a report grid lists, built by Populate from its records: group rows (no record, a
// caption "Column: value", child rows) and record rows (a record, its child records' rows).
// The grid's Rows() list is what is shown: top-level rows, and the child rows of expanded rows,
// in display order; expanding or collapsing a row changes it at once. Rows count from 0 and are
// rebuilt by every Populate.
#pragma once

#include <string>
#include <vector>

namespace ui {

class ReportControl;
class ReportRecord;
class ReportRow;

class ReportRows {
 public:
  int Count() const { return static_cast<int>(rows_.size()); }
  ReportRow& Row(int index) const;  // run-time error 9 when out of range
  const std::vector<ReportRow*>& rows() const { return rows_; }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  friend class ReportControl;
  friend class ReportRow;
  std::vector<ReportRow*> rows_;
};

class ReportRow {
 public:
  ReportRow(const ReportRow&) = delete;
  ReportRow& operator=(const ReportRow&) = delete;

  // Null for a group row.
  ReportRecord* Record() const { return record_; }
  bool GroupRow() const { return record_ == nullptr; }
  // The group row's caption ("" for record rows).
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const ReportRows& Childs() const { return childs_; }
  bool HasChildren() const { return childs_.Count() > 0; }
  ReportRow* ParentRow() const { return parent_; }
  int GroupLevel() const { return level_; }

  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  bool Selected() const { return selected_; }
  void SetSelected(bool selected);
  // Position in the grid's Rows() list, -1 when not listed (under a collapsed row).
  int Index() const;
  void EnsureVisible();
  ReportControl& control() const { return *control_; }

 private:
  friend class ReportControl;
  friend class ReportSelectedRows;
  ReportRow(ReportControl* control, ReportRecord* record, ReportRow* parent);

  ReportControl* control_;
  ReportRecord* record_;
  ReportRow* parent_;
  std::string caption_;
  ReportRows childs_;
  int level_ = 0;
  bool expanded_ = true;
  bool selected_ = false;
};

// The selected rows of a grid.
class ReportSelectedRows {
 public:
  int Count() const { return static_cast<int>(rows_.size()); }
  ReportRow& Row(int index) const;  // run-time error 9 when out of range
  void Add(ReportRow& row);
  void DeleteAll();
  bool Contains(const ReportRow& row) const;

 private:
  friend class ReportControl;
  friend class ReportRow;
  explicit ReportSelectedRows(ReportControl* control) : control_(control) {}
  ReportControl* control_;
  std::vector<ReportRow*> rows_;
};

}  // namespace ui
