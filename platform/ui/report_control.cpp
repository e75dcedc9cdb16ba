/*
 * Turns the grid's records into rows and carries out what the user does to them. Populate keeps,
 * extends or rebuilds a tree of group, record and child rows; all_rows_ owns them, top_rows_ and
 * each row's childs_ point at them, and Rows() flattens the open part into shown_ on demand.
 * Header and footer rows are owned and listed apart. Changes to records or columns set flags that
 * the next Populate reads. The user actions check first and throw UserActionError, then raise
 * events; handlers may replace the rows, so several actions find the row again by its record.
 */
#include "platform/ui/report_control.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/ui/background_release.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/field_chooser.h"

namespace ui {
namespace {

// Orders two cells by value; values that do not compare (a text and a number) by their text.
int compare_items(const ReportRecordItem* a, const ReportRecordItem* b) {
  // Stands in for the value of a missing cell, so a record without the item still has a place in
  // the order.
  static const vb::Variant empty;
  const vb::Variant& va = a != nullptr ? a->Value() : empty;
  const vb::Variant& vb_ = b != nullptr ? b->Value() : empty;
  try {
    const auto order = va.compare(vb_);
    if (order < 0) return -1;
    if (order > 0) return 1;
    return 0;
  } catch (...) {
    // Reached when compare() throws. Text order differs from number order: "10" comes before "9"
    // here.
    const std::string ta = a != nullptr ? a->display_text() : std::string();
    const std::string tb = b != nullptr ? b->display_text() : std::string();
    return ta < tb ? -1 : (tb < ta ? 1 : 0);
  }
}

}  // namespace

ReportControl::ReportControl(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::ReportControl),
      columns_(this),
      records_(this, nullptr),
      header_records_(this, nullptr),
      footer_records_(this, nullptr),
      groups_order_(this),
      sort_order_(this),
      selected_(this) {}

ReportControl::~ReportControl() {
  // The chooser keeps a plain pointer back to the grid, which would dangle once the grid is gone.
  if (field_chooser_ != nullptr) field_chooser_->report_ = nullptr;
}

// --- Building the rows -----------------------------------------------------------------------

void ReportControl::Populate() {
  const bool same_lists = records_.Count() == built_records_ &&
                          header_records_.Count() == built_header_ &&
                          footer_records_.Count() == built_footer_;
  // Nothing changed since the last build and no group row closed: a rebuild would give these
  // rows.
  bool unchanged = !rows_stale_ && !content_changed_ && same_lists;
  for (size_t i = 0; unchanged && i < all_rows_.size(); ++i) {
    const ReportRow& row = *all_rows_[i];
    if (row.record_ == nullptr && !row.expanded_) unchanged = false;
  }
  // With no grouping or sorting and no list shorter than at the last build, old rows keep their
  // places: 100 records built and 103 now means rows for records 100 to 102 only. A shorter list
  // needs a full rebuild.
  const bool appended_only = !rows_stale_ && groups_order_.Count() == 0 &&
                             sort_order_.Count() == 0 && records_.Count() >= built_records_ &&
                             header_records_.Count() >= built_header_ &&
                             footer_records_.Count() >= built_footer_;
  if (unchanged) {
    // The rows stand as they are.
  } else if (appended_only) {
    append_new_rows();
  } else {
    rebuild_rows();
  }
  rows_stale_ = false;
  content_changed_ = false;
  // These counts are what the next call compares with, and where append_new_rows starts.
  built_records_ = records_.Count();
  built_header_ = header_records_.Count();
  built_footer_ = footer_records_.Count();
  changed(Prop::Rows);
}

void ReportControl::rebuild_rows() {
  // Selection and focus are remembered by record, because the row objects are about to be
  // destroyed. Group rows have no record, so theirs is lost.
  std::set<const ReportRecord*> selected_records;
  for (ReportRow* row : selected_.rows_) {
    if (row->record_ != nullptr) selected_records.insert(row->record_);
  }
  const ReportRecord* focused_record = focused_ != nullptr ? focused_->record_ : nullptr;

  // The lists that point at rows are emptied before all_rows_ and the owned lists, which destroy
  // them.
  selected_.rows_.clear();
  focused_ = nullptr;
  top_rows_.clear();
  header_rows_.rows_.clear();
  footer_rows_.rows_.clear();
  all_rows_.clear();
  header_owned_.clear();
  footer_owned_.clear();

  // The order of the records changes only with their values or the sort keys: while neither
  // did (a grid whose captions or colours changed), the last order stands.
  std::vector<std::pair<const ReportColumn*, bool>> keys;
  // Grouping keys come before sort keys, the same precedence sort_records uses. The direction is
  // part of the key, so reversing a column is enough to sort again.
  for (const ReportColumnOrder* order : {&groups_order_, &sort_order_}) {
    for (const ReportColumn* c : order->columns_) keys.emplace_back(c, c->SortAscending());
  }
  if (values_changed_ || keys != sorted_keys_) {
    sorted_records_.clear();
    for (const auto& r : records_.records_) {
      if (r->Visible()) sorted_records_.push_back(r.get());
    }
    sort_records(sorted_records_, 0);
    sorted_keys_ = std::move(keys);
    values_changed_ = false;
  }
  // The list is passed by value, so sorted_records_ stays whole for the next rebuild.
  build_record_rows(sorted_records_, nullptr, 0, top_rows_);
  build_plain_rows(header_records_, 0, header_owned_, header_rows_);
  build_plain_rows(footer_records_, 0, footer_owned_, footer_rows_);

  // Walks the new rows in build order, so the restored selection is in row order, whatever order
  // the rows were selected in. A record that got no row drops out of it.
  auto restore = [&](const std::vector<std::unique_ptr<ReportRow>>& rows) {
    for (const auto& row : rows) {
      if (row->record_ == nullptr) continue;
      if (selected_records.count(row->record_) != 0) {
        row->selected_ = true;
        selected_.rows_.push_back(row.get());
      }
      if (row->record_ == focused_record) focused_ = row.get();
    }
  };
  restore(all_rows_);
  restore(header_owned_);
  restore(footer_owned_);
  // shown_ still lists the destroyed rows; clearing the flag makes Rows() fill it anew before it
  // is read.
  shown_valid_ = false;
}

void ReportControl::append_new_rows() {
  // Neither grouped nor sorted: the new records' rows come after the rows already built, in
  // record order, as a rebuild would put them.
  std::vector<ReportRecord*> records;
  records.reserve(static_cast<size_t>(records_.Count() - built_records_));
  // built_records_ counts hidden records too, so it is the index of the first new record, not a
  // number of rows.
  for (int i = built_records_; i < records_.Count(); ++i) {
    ReportRecord* record = records_.records_[i].get();
    if (record->Visible()) records.push_back(record);
  }
  std::vector<ReportRow*> added;
  build_record_rows(std::move(records), nullptr, 0, added);
  top_rows_.insert(top_rows_.end(), added.begin(), added.end());
  // A flat list already in use is extended at its end; otherwise Rows() builds it whole when
  // asked.
  if (shown_valid_) flatten(added, shown_.rows_);
  build_plain_rows(header_records_, built_header_, header_owned_, header_rows_);
  build_plain_rows(footer_records_, built_footer_, footer_owned_, footer_rows_);
}

// Sorts by the grouping columns from from_level on, then by the sort columns. Level 0 serves the
// top records; child records pass the number of grouping columns and so follow the sort order
// alone.
void ReportControl::sort_records(std::vector<ReportRecord*>& records, size_t from_level) const {
  std::vector<const ReportColumn*> keys;
  for (size_t i = from_level; i < groups_order_.columns_.size(); ++i) {
    keys.push_back(groups_order_.columns_[i]);
  }
  for (const ReportColumn* c : sort_order_.columns_) keys.push_back(c);
  if (keys.empty() || records.size() < 2) return;
  // Each record's key cells are looked up once, into one flat table, and record positions are
  // sorted; ties keep the record order, as a stable sort does.
  const size_t n = keys.size();
  // The cell of record r for key k sits at r * n + k: with 3 keys, record 2 and key 1 give slot 7.
  // A null entry is a missing cell and compares as empty.
  std::vector<const ReportRecordItem*> items(records.size() * n);
  for (size_t r = 0; r < records.size(); ++r) {
    for (size_t k = 0; k < n; ++k) items[r * n + k] = records[r]->find_item(keys[k]->ItemIndex());
  }
  std::vector<bool> descending(n);
  for (size_t k = 0; k < n; ++k) descending[k] = !keys[k]->SortAscending();
  std::vector<std::uint32_t> order(records.size());
  for (size_t r = 0; r < order.size(); ++r) order[r] = static_cast<std::uint32_t>(r);
  // The first key that differs decides. std::sort is not stable, so equal records fall back to
  // their original positions; that last test is not reversed for descending keys.
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    for (size_t k = 0; k < n; ++k) {
      int c = compare_items(items[a * n + k], items[b * n + k]);
      if (descending[k]) c = -c;
      if (c != 0) return c < 0;
    }
    return a < b;
  });
  std::vector<ReportRecord*> sorted(records.size());
  for (size_t r = 0; r < order.size(); ++r) sorted[r] = records[order[r]];
  records = std::move(sorted);
}

// Builds one level of the tree and recurses for the next. While grouping columns remain it makes
// group rows, below them record rows. all_rows_ takes ownership of each row and out receives those
// of this level, so the caller decides whether they hang under a parent or at the top.
void ReportControl::build_record_rows(std::vector<ReportRecord*> records, ReportRow* parent,
                                      int level, std::vector<ReportRow*>& out) {
  if (level < groups_order_.Count()) {
    // Records arrive sorted by the grouping columns: each run of one caption is a group.
    const ReportColumn& column = *groups_order_.columns_[level];
    // The cells' captions are read in place; only cells without one get a text made.
    std::vector<std::string> made;
    // The views in texts may point into these strings, and growing the vector would move them. At
    // most one text is made per record, so this reserve rules out a reallocation.
    made.reserve(records.size());
    std::vector<std::string_view> texts;
    texts.reserve(records.size());
    for (ReportRecord* r : records) {
      const ReportRecordItem* item = r->find_item(column.ItemIndex());
      if (item != nullptr && !item->Caption().empty()) {
        texts.push_back(item->Caption());
      } else {
        made.push_back(item != nullptr ? item->display_text() : std::string());
        texts.push_back(made.back());
      }
    }
    size_t i = 0;
    while (i < records.size()) {
      // Records i to j - 1 form the run. Texts A, A, B under a column City give the groups "City:
      // A" with two records and "City: B" with one. Only neighbours are joined, which is why the
      // records must arrive sorted.
      size_t j = i;
      while (j < records.size() && texts[j] == texts[i]) ++j;
      all_rows_.push_back(std::unique_ptr<ReportRow>(new ReportRow(this, nullptr, parent)));
      // The recursion adds to all_rows_ too and may reallocate it; the row itself stays where it
      // is on the heap, so this pointer holds.
      ReportRow* group = all_rows_.back().get();
      group->caption_ = column.Caption() + ": " + std::string(texts[i]);
      group->level_ = level;
      // The run is split again by the next grouping column, or becomes record rows when none is
      // left.
      build_record_rows({records.begin() + i, records.begin() + j}, group, level + 1,
                        group->childs_.rows_);
      out.push_back(group);
      i = j;
    }
    return;
  }
  for (ReportRecord* record : records) {
    all_rows_.push_back(std::unique_ptr<ReportRow>(new ReportRow(this, record, parent)));
    ReportRow* row = all_rows_.back().get();
    row->level_ = level;
    // Record rows take their open state from the record, so it survives the destruction of the
    // rows.
    row->expanded_ = record->Expanded();
    if (record->childs_.records_.empty()) {
      out.push_back(row);
      continue;
    }
    std::vector<ReportRecord*> children;
    for (const auto& child : record->childs_.records_) {
      if (child->Visible()) children.push_back(child.get());
    }
    // Skips all grouping keys: children stay under their own record and need just the sort order.
    sort_records(children, groups_order_.columns_.size());
    // Child records are tree rows under their record, never grouped.
    const int saved = level;
    for (ReportRecord* child : children) {
      std::vector<ReportRow*> one;
      // The level must not fall below the number of grouping columns, or the call would make
      // groups. With two groupings a record sits at level 2 and its children at 3.
      build_record_rows({child}, row, std::max(saved + 1, groups_order_.Count()), one);
      row->childs_.rows_.insert(row->childs_.rows_.end(), one.begin(), one.end());
    }
    out.push_back(row);
  }
}

// Makes one row per record from index from on, in list order, with no sorting, grouping or child
// rows and without looking at Visible(). A start above 0 adds to the rows already there.
void ReportControl::build_plain_rows(const ReportRecords& records, int from,
                                     std::vector<std::unique_ptr<ReportRow>>& owned,
                                     ReportRows& out) {
  for (int i = from; i < records.Count(); ++i) {
    owned.push_back(
        std::unique_ptr<ReportRow>(new ReportRow(this, records.records_[i].get(), nullptr)));
    out.rows_.push_back(owned.back().get());
  }
}

// Depth first: a row, then its children if it is open. A closed row hides its whole subtree, so a
// closed group of three records followed by an open group of two gives four rows.
void ReportControl::flatten(const std::vector<ReportRow*>& rows,
                            std::vector<ReportRow*>& out) const {
  for (ReportRow* row : rows) {
    out.push_back(row);
    if (row->expanded_) flatten(row->childs_.rows_, out);
  }
}

// The flat list is built on the first call after a change and reused until shown_valid_ is
// cleared, so opening several rows in turn costs one flattening.
const ReportRows& ReportControl::Rows() const {
  if (!shown_valid_) {
    shown_.rows_.clear();
    flatten(top_rows_, shown_.rows_);
    shown_valid_ = true;
  }
  return shown_;
}

// Searches the owned rows, not the shown ones, so a row under a closed parent is found too. The
// cost grows with the number of rows; null means the record has no row at present.
ReportRow* ReportControl::row_of(const ReportRecord& record) const {
  for (const auto* rows : {&all_rows_, &header_owned_, &footer_owned_}) {
    for (const auto& row : *rows) {
      if (row->record_ == &record) return row.get();
    }
  }
  return nullptr;
}

void ReportControl::property_changed(Prop what) {
  // This only stops Populate from keeping the rows unchecked; whether to sort again is decided in
  // rebuild_rows. Prop::Rows is not among these, so Populate's own signal does not set the flag
  // again.
  if (what == Prop::Cells || what == Prop::Items || what == Prop::Columns) content_changed_ = true;
  // The bound chooser lists the hidden columns: it shows again whenever they change.
  if (what == Prop::Columns && field_chooser_ != nullptr) field_chooser_->changed(Prop::Items);
}

void ReportControl::records_changed(const ReportRecords& list) {
  // Makes the next rebuild collect and sort the records afresh. Records added at the top level
  // need no stale mark, because Populate sees the changed count.
  values_changed_ = true;
  // A child record changes the rows of a record already built: rebuilt at the next Populate.
  if (list.parent_ != nullptr) rows_stale_ = true;
  changed(Prop::Items);
}

void ReportControl::rows_changed() {
  // Only the flat list is out of date; the tree stands, so no rebuild is needed.
  shown_valid_ = false;
  changed(Prop::Rows);
}

void ReportControl::forget_records(const ReportRecords& records) {
  // sorted_records_ points at records as well, so it must be collected again before rows are built
  // from it.
  values_changed_ = true;
  // Rows point at records: once records go, their rows go too until the next Populate. The
  // header and footer rows stand alone, so emptying one of those lists leaves the other rows.
  auto forget = [&](std::vector<std::unique_ptr<ReportRow>>& owned, ReportRows& rows) {
    // Focus and selection let go of each row before its owner destroys it.
    for (const auto& row : owned) {
      if (focused_ == row.get()) focused_ = nullptr;
      std::erase(selected_.rows_, row.get());
    }
    rows.rows_.clear();
    owned.clear();
  };
  if (&records == &header_records_) {
    forget(header_owned_, header_rows_);
    // With the count at 0, a refilled header can still take the append path and starts from its
    // first record.
    built_header_ = 0;
  } else if (&records == &footer_records_) {
    forget(footer_owned_, footer_rows_);
    built_footer_ = 0;
  } else {
    // Taken for the main list and for child lists alike. The built counts need no reset here,
    // since rows_stale_ rules out the append path.
    selected_.rows_.clear();
    focused_ = nullptr;
    top_rows_.clear();
    header_rows_.rows_.clear();
    footer_rows_.rows_.clear();
    if (all_rows_.size() >= ReportRecords::kReleaseApartFrom)
      BackgroundRelease::of(std::move(all_rows_));
    // After a hand-over the vector is in an unspecified state; clear() leaves it empty in either
    // case.
    all_rows_.clear();
    header_owned_.clear();
    footer_owned_.clear();
    shown_valid_ = false;
    rows_stale_ = true;
    // Merged blocks join cells of these rows: a grid filled again starts without them.
    merges_.clear();
  }
  changed(Prop::Rows);
}

// --- Properties ------------------------------------------------------------------------------

void ReportControl::SetFocusedRow(ReportRow* row) {
  // The focused row also becomes the whole selection, and null clears both. FocusChanging is not
  // raised here, so a handler has no chance to refuse as it has in user_select.
  focused_ = row;
  selected_.DeleteAll();
  if (row != nullptr) selected_.Add(*row);
}

void ReportControl::SetShowHeaderRows(bool show) {
  show_header_rows_ = show;
  changed(Prop::Style);
}

void ReportControl::SetShowFooterRows(bool show) {
  show_footer_rows_ = show;
  changed(Prop::Style);
}

void ReportControl::SetShowGroupBox(bool show) {
  show_group_box_ = show;
  changed(Prop::Style);
}

void ReportControl::SetMinimumRows(int rows) {
  // A negative count is held at 0.
  minimum_rows_ = rows < 0 ? 0 : rows;
  changed(Prop::Style);
}

void ReportControl::SetMultipleSelection(bool multiple) {
  multiple_selection_ = multiple;
  changed(Prop::Style);
}

void ReportControl::SetAllowEdit(bool allow) {
  allow_edit_ = allow;
  changed(Prop::Style);
}

void ReportControl::SetEditOnClick(bool on_click) { edit_on_click_ = on_click; }

void ReportControl::SetPreviewMode(bool preview) {
  preview_mode_ = preview;
  changed(Prop::Style);
}

void ReportControl::SetAllowColumnSort(bool allow) { allow_column_sort_ = allow; }

void ReportControl::SetWatermark(std::string picture, int transparency, int alignment) {
  watermark_ = std::move(picture);
  watermark_transparency_ = transparency;
  watermark_alignment_ = alignment;
  changed(Prop::Picture);
}

void ReportControl::SetColumnStyle(int style) {
  column_style_ = style;
  changed(Prop::Style);
}

void ReportControl::SetIcons(ui::ImageList* icons) {
  icons_ = icons;
  changed(Prop::Picture);
}

void ReportControl::SetFieldChooser(FieldChooser* chooser) {
  // The link runs both ways, so the old chooser is released first. If the same chooser is set
  // again, this clears its report_ and the code below simply links it anew.
  if (field_chooser_ != nullptr) field_chooser_->report_ = nullptr;
  field_chooser_ = chooser;
  if (chooser != nullptr) {
    // A chooser serves one grid at a time: the grid that had it loses its pointer too.
    if (chooser->report_ != nullptr) chooser->report_->field_chooser_ = nullptr;
    chooser->report_ = this;
    chooser->changed(Prop::Items);
  }
}

void ReportControl::MergeCells(int row_from, int row_to, int col_from, int col_to) {
  // Blocks add up from call to call; forget_records drops them when the main records go.
  merges_.push_back({row_from, row_to, col_from, col_to});
  changed(Prop::Cells);
}

void ReportControl::Redraw() { changed(Prop::Cells); }

// --- User actions ----------------------------------------------------------------------------

void ReportControl::require_row(const ReportRow& row, std::string_view action) const {
  // Refuses a row of another grid and one whose Index() is negative, before the caller raises any
  // event.
  if (&row.control() != this || row.Index() < 0) {
    throw UserActionError(Name() + ": cannot " + std::string(action) + " a row that is not listed");
  }
}

ReportRecordItem& ReportControl::item_for(ReportRow& row, ReportColumn& column,
                                          std::string_view action) const {
  // A group row has no record and so no cell in any column; it ends in the same error as a record
  // without the item.
  ReportRecordItem* item =
      row.Record() != nullptr ? row.Record()->find_item(column.ItemIndex()) : nullptr;
  if (item == nullptr) {
    throw UserActionError(Name() + ": cannot " + std::string(action) + " in column \"" +
                          column.Caption() + "\": the row has no cell there");
  }
  return *item;
}

// Bad calls throw, while a refused focus or a handler that cancels FocusChanging returns false
// with selection and focus untouched. The other user actions on cells go through here first and
// stop on false.
bool ReportControl::user_select(ReportRow& row, ReportColumn* column, bool extend) {
  require_usable("select a row of");
  require_row(row, "select");
  bool done = false;
  run_event([&] {
    if (!take_user_focus()) return;
    ReportRecordItem* item = column != nullptr && row.Record() != nullptr
                                 ? row.Record()->find_item(column->ItemIndex())
                                 : nullptr;
    bool cancel = false;
    raise(FocusChanging, row, column, item, cancel);
    if (cancel) return;
    // Kept to tell whether the selection really changed: clicking the one selected row again
    // raises Click but no SelectionChanged.
    const std::vector<ReportRow*> before = selected_.rows_;
    // Extending toggles the row and leaves the others alone. Without extend, or when the grid
    // allows one row only, the row replaces the selection.
    if (extend && multiple_selection_) {
      if (row.Selected()) {
        row.SetSelected(false);
      } else {
        selected_.Add(row);
      }
    } else if (!(selected_.Count() == 1 && row.Selected())) {
      selected_.DeleteAll();
      selected_.Add(row);
    }
    focused_ = &row;
    changed(Prop::Selection);
    if (selected_.rows_ != before) raise(SelectionChanged);
    raise(Click);
    done = true;
  });
  return done;
}

// Selects the row first, with the events of a single click, and goes no further if that was
// refused.
void ReportControl::user_double_click(ReportRow& row, ReportColumn* column) {
  if (!user_select(row, column)) return;
  ReportRecord* record = row.Record();
  run_event([&] {
    // A record's row is looked up again after the click events; a group row has no record to find
    // it by, so the given row is used.
    ReportRow* current = record != nullptr ? row_of(*record) : &row;
    if (current == nullptr) return;  // a handler rebuilt the rows without it
    ReportRecordItem* item =
        column != nullptr && record != nullptr ? record->find_item(column->ItemIndex()) : nullptr;
    raise(RowDblClick, *current, item);
    raise(DblClick);
  });
}

// Returns true only if the value was stored. Checks on the arguments throw before any event; after
// that the row is selected, RequestEdit may refuse, ValueChanging may refuse or replace the value,
// and ValueChanged follows the store.
bool ReportControl::user_edit(ReportRow& row, ReportColumn& column, vb::Variant value) {
  require_usable("edit a cell of");
  require_row(row, "edit");
  ReportRecordItem& item = item_for(row, column, "edit");
  if (!allow_edit_ || !column.Editable() || !item.Editable()) {
    throw UserActionError(Name() + ": the cell in column \"" + column.Caption() +
                          "\" is not editable");
  }
  // Tests the value passed in, before the events. A column limited to its choices but with none
  // listed refuses every value.
  if (column.ConstraintEdit()) {
    bool allowed = false;
    for (const ReportConstraint& c : column.Constraints()) allowed = allowed || c.value == value;
    if (!allowed) throw UserActionError(Name() + ": the value is not one of the column's choices");
  }
  if (!user_select(row, &column)) return false;
  // The record is held rather than the row, because handlers run from here on may destroy the row.
  ReportRecord& record = item.Record();
  bool stored = false;
  run_event([&] {
    // Handlers may rebuild the rows: the record's row is looked up again after each event.
    ReportRow* current = row_of(record);
    if (current == nullptr) return;
    bool cancel = false;
    raise(RequestEdit, *current, column, item, cancel);
    if (cancel || (current = row_of(record)) == nullptr) return;
    vb::Variant new_value = std::move(value);
    // A copy, compared after the store: if caption "10,00" is still there when 10 has become 20,
    // it is cleared, or the cell would go on showing the old text.
    const std::string caption_before = item.Caption();
    raise(ValueChanging, *current, column, item, new_value, cancel);
    if (cancel) return;
    item.SetValue(std::move(new_value));
    // The cell shows the new value, unless the handler gave it a caption of its own.
    if (item.Caption() == caption_before) item.SetCaption({});
    stored = true;
    // The value stays stored even when the row is gone by now; only the event is left out.
    if ((current = row_of(record)) != nullptr) raise(ValueChanged, *current, column, item);
  });
  return stored;
}

void ReportControl::user_check(ReportRow& row, ReportColumn& column, bool checked) {
  require_usable("tick a cell of");
  require_row(row, "tick");
  ReportRecordItem& item = item_for(row, column, "tick");
  // The cell needs a check box, and grid, column and cell must all allow editing.
  if (!item.HasCheckbox() || !allow_edit_ || !column.Editable() || !item.Editable()) {
    throw UserActionError(Name() + ": the cell in column \"" + column.Caption() +
                          "\" has no check box the user can tick");
  }
  if (!user_select(row, &column)) return;
  ReportRecord& record = item.Record();
  run_event([&] {
    // Ticking a cell that already has this state still selects the row but raises no ItemCheck.
    if (item.Checked() == checked) return;
    item.SetChecked(checked);
    if (ReportRow* current = row_of(record)) raise(ItemCheck, *current, item);
  });
}

void ReportControl::user_click_button(ReportRow& row, ReportColumn& column) {
  require_usable("click a cell button of");
  require_row(row, "click a button in");
  ReportRecordItem& item = item_for(row, column, "click a button");
  // A cell has a button only if its button caption is not empty.
  if (item.ButtonCaption().empty()) {
    throw UserActionError(Name() + ": the cell in column \"" + column.Caption() +
                          "\" has no button");
  }
  if (!user_select(row, &column)) return;
  ReportRecord& record = item.Record();
  run_event([&] {
    if (ReportRow* current = row_of(record)) raise(InplaceButtonDown, *current, column, item);
  });
}

void ReportControl::user_click_column(ReportColumn& column) {
  require_usable("click a column of");
  run_event([&] {
    // Raised before the sort and even for columns that do not sort, so a handler can still change
    // the column's flags or the sort order.
    raise(ColumnClick, column);
    if (!allow_column_sort_ || !column.Sortable()) return;
    // A click on the first sort column reverses it; any other becomes the only sort column,
    // ascending. Sorted by Name, a click on Name turns it descending, and a click on Date then
    // sorts by Date alone. Grouping is not touched.
    if (sort_order_.Count() > 0 && &sort_order_.Column(0) == &column) {
      column.SetSortAscending(!column.SortAscending());
    } else {
      sort_order_.DeleteAll();
      sort_order_.Add(column);
      column.SetSortAscending(true);
    }
    // Runs last, once column and direction are both set, so the rows are sorted once.
    Populate();
  });
}

void ReportControl::user_expand(ReportRow& row, bool expanded) {
  require_usable("expand a row of");
  require_row(row, "expand");
  if (!row.HasChildren()) throw UserActionError(Name() + ": the row has no child rows");
  run_event([&] {
    // Asking for the state the row already has raises nothing. RowExpanded is raised for closing
    // as well as opening, after the change.
    if (row.Expanded() == expanded) return;
    row.SetExpanded(expanded);
    raise(RowExpanded, row);
  });
}

ReportRowMetrics ReportControl::draw_metrics(ReportRow& row, ReportRecordItem& item) {
  // Starts from the cell's own colours and weight; what handlers of BeforeDrawRow change goes into
  // the returned copy and leaves the cell as it is.
  ReportRowMetrics metrics{item.ForeColor(), item.BackColor(), item.Bold()};
  run_event([&] { raise(BeforeDrawRow, row, item, metrics); });
  return metrics;
}

void ReportControl::key_down_default(int key_code, int) {
  if (key_code != vbKeyUp && key_code != vbKeyDown) return;
  const auto& shown = Rows().rows();
  if (shown.empty()) return;
  // With no focused row the index starts at -1, so Down goes to the first row and Up leads to -2
  // and does nothing. At either end of the list the key has no effect.
  int index = focused_ != nullptr ? focused_->Index() : -1;
  index = key_code == vbKeyDown ? index + 1 : index - 1;
  if (index < 0 || index >= static_cast<int>(shown.size())) return;
  ReportRow& row = *shown[index];
  bool cancel = false;
  // The keyboard moves a row, not a cell, so no column or item is passed. If not cancelled, the
  // new row replaces the whole selection, even where several rows were selected, and no Click
  // follows.
  raise(FocusChanging, row, nullptr, nullptr, cancel);
  if (cancel) return;
  selected_.DeleteAll();
  selected_.Add(row);
  focused_ = &row;
  raise(SelectionChanged);
}

}  // namespace ui
