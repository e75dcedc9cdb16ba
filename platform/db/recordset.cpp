/*
 * Wraps a libpq result in a shared, reference-counted block and lets each recordset look at it
 * through its own window of row numbers. Positions count records in view, and row_at turns a
 * position into a row of the result before a cell is read. Sort fills order_ with a permutation of
 * all rows, Filter stores parsed criteria, and both end in rebuild_view, which derives view_,
 * count_ and the position from them. Cells are decoded on each read, so the numeric readers can
 * work on the server's text directly.
 */
#include "platform/db/recordset.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <unordered_map>

#include "platform/db/criteria.h"
#include "platform/db/text_fold.h"
#include "platform/db/value_codec.h"
#include "platform/vb/error.h"

namespace db {

struct RecordsetData {
  struct Column {
    std::string name;
    unsigned oid;
    ColumnType type;
  };

  std::unique_ptr<PGresult, void (*)(PGresult*)> result{nullptr, PQclear};
  std::vector<Column> columns;
  long rows = 0;

  // Up to this many columns a name is found by scanning folded_; beyond it index_ is built and
  // used. Both paths must test the same limit, or a look-up would consult an index never filled.
  static constexpr std::size_t kLinearLookup = 16;

  // Returns -1 for an unknown name. When several columns share a name, the first one wins on both
  // paths.
  int find(std::string_view name) const {
    // The names are folded, and a wide result indexed, on the first look-up by name: most
    // results are read by position only.
    std::call_once(names_once_, [this] {
      folded_.reserve(columns.size());
      for (const Column& c : columns) folded_.push_back(fold_case(c.name));
      if (columns.size() > kLinearLookup) {
        // Runs from the last column to the first so that the lowest index is written last: with
        // "id" at columns 3 and 9, index_ holds 9, then 3.
        for (int i = static_cast<int>(columns.size()) - 1; i >= 0; --i)
          index_[folded_[static_cast<std::size_t>(i)]] = i;
      }
    });
    std::string folded = fold_case(name);
    if (columns.size() <= kLinearLookup) {
      for (std::size_t i = 0; i < folded_.size(); ++i) {
        if (folded_[i] == folded) return static_cast<int>(i);
      }
      return -1;
    }
    auto it = index_.find(folded);
    return it == index_.end() ? -1 : it->second;
  }

  Value value(long row, int column) const {
    // NULL must be tested first, because libpq hands back an empty string for it, just as for an
    // empty text.
    if (PQgetisnull(result.get(), row, column)) return Value::null();
    return decode_value(std::string_view(PQgetvalue(result.get(), row, column),
                                         PQgetlength(result.get(), row, column)),
                        columns[column].type.kind);
  }

 private:
  // The look-up caches are mutable because the block is shared as const; the once flag lets
  // recordsets sharing it on different threads make their first look-up together.
  mutable std::once_flag names_once_;
  mutable std::vector<std::string> folded_;             // for the case-insensitive look-up
  mutable std::unordered_map<std::string, int> index_;  // only for wide results
};

namespace {

[[noreturn]] void raise_no_current_record() {
  throw vb::RuntimeError(kNoCurrentRecord,
                         "Either BOF or EOF is True, or the current record has been deleted. "
                         "Requested operation requires a current record.",
                         "ADODB.Recordset");
}

[[noreturn]] void raise_item_not_found() {
  throw vb::RuntimeError(kItemNotFound,
                         "Item cannot be found in the collection corresponding to the requested "
                         "name or ordinal.",
                         "ADODB.Recordset");
}

// The values of one sort field, with the sort keys of its texts made once.
struct SortColumn {
  std::vector<Value> values;
  // Parallel to values; an entry is filled only where the value is a text and stays empty
  // otherwise, so compare reads keys only when both sides are texts.
  std::vector<std::string> keys;
  bool descending = false;

  int compare(long a, long b) const {
    const Value& x = values[static_cast<std::size_t>(a)];
    const Value& y = values[static_cast<std::size_t>(b)];
    int c = (x.kind() == Value::Kind::Text && y.kind() == Value::Kind::Text)
                ? keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)])
                : compare_for_sort(x, y);
    // Reversing the whole result also moves NULLs to the other end for a descending field.
    return descending ? -c : c;
  }
};

const RecordsetData::Column& column_of(const std::shared_ptr<const RecordsetData>& d, int c) {
  return d->columns[static_cast<std::size_t>(c)];
}

}  // namespace

// Field

const std::string& Field::Name() const { return column_of(data_, column_).name; }
int Field::Type() const { return column_of(data_, column_).type.ado_type; }
unsigned Field::type_oid() const { return column_of(data_, column_).oid; }
long Field::DefinedSize() const { return column_of(data_, column_).type.defined_size; }

// The row was fixed when the field was taken, so moving, sorting or filtering the recordset
// afterwards does not change what is read here.
Value Field::Value() const {
  if (row_ < 0) raise_no_current_record();
  return data_->value(row_, column_);
}

// Recordset: construction

Recordset::Recordset() = default;

// Needs one entry in effective_oids per column. The column keeps the server's own type for
// type_oid, while decoding and the ADO type follow the effective one.
Recordset::Recordset(pg_result* result, const std::vector<unsigned>& effective_oids) {
  auto data = std::make_shared<RecordsetData>();
  data->result.reset(result);
  int n = PQnfields(result);
  data->columns.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    data->columns.push_back(
        {PQfname(result, i), PQftype(result, i),
         column_type(effective_oids[static_cast<std::size_t>(i)], PQfmod(result, i))});
  }
  data->rows = PQntuples(result);
  const char* tuples = PQcmdTuples(result);
  // libpq gives an empty string for a command that carries no count; the number of fetched rows
  // stands in then.
  affected_ = (tuples && *tuples) ? std::strtoll(tuples, nullptr, 10) : data->rows;
  count_ = data->rows;
  pos_ = 0;
  data_ = std::move(data);
}

void Recordset::take_row(pg_result* result, const std::vector<unsigned>& effective_oids) {
  // A copy of the recordset or a Field still held counts as another owner; the new row then gets a
  // block of its own and theirs stays as it was.
  if (!data_ || data_.use_count() != 1) {
    *this = Recordset(result, effective_oids);
    return;
  }
  // Only this recordset holds the data: no copy can see it change.
  auto& data = const_cast<RecordsetData&>(*data_);
  // Frees the previous row, so views taken from it by text or numeric_text end here. The columns
  // and their folded names stay in use, which requires the new result to have the same columns.
  data.result.reset(result);
  data.rows = PQntuples(result);
  *this = Recordset(std::move(data_));
}

// Starts a fresh window over the block: no filter, no sort, first record.
Recordset::Recordset(std::shared_ptr<const RecordsetData> data) : data_(std::move(data)) {
  count_ = data_->rows;
  affected_ = data_->rows;
}

void Recordset::Close() { *this = Recordset(); }

// Navigation

bool Recordset::EOF_() const { return pos_ >= count_; }
// An empty recordset is at BOF and EOF at once, whatever its position.
bool Recordset::BOF_() const { return pos_ < 0 || count_ == 0; }

void Recordset::MoveFirst() {
  if (count_ == 0) raise_no_current_record();
  pos_ = 0;
}

void Recordset::MoveLast() {
  if (count_ == 0) raise_no_current_record();
  pos_ = count_ - 1;
}

// Leaving the last record is allowed and lands on EOF; only a further move raises. From BOF it
// goes to the first record.
void Recordset::MoveNext() {
  if (EOF_()) raise_no_current_record();
  ++pos_;
}

void Recordset::MovePrevious() {
  if (BOF_()) raise_no_current_record();
  --pos_;
}

long Recordset::RecordCount() const { return count_; }

long Recordset::AbsolutePosition() const {
  if (pos_ < 0) return adPosBOF;
  if (pos_ >= count_) return adPosEOF;
  return pos_ + 1;
}

void Recordset::AbsolutePosition(long position) {
  if (position < 1 || position > count_) raise_bad_arguments();
  pos_ = position - 1;
}

// Fields

int Recordset::field_count() const { return data_ ? static_cast<int>(data_->columns.size()) : 0; }

Field Recordset::Fields(int index) const {
  if (index < 0 || index >= field_count()) raise_item_not_found();
  // Without a current record the field is still given, with row -1, so its name and type can be
  // read on an empty result; only its value raises.
  bool current = pos_ >= 0 && pos_ < count_;
  return Field(data_, index, current ? row_at(pos_) : -1);
}

Value Recordset::value(int index) const {
  if (index < 0 || index >= field_count()) raise_item_not_found();
  if (pos_ < 0 || pos_ >= count_) raise_no_current_record();
  return data_->value(row_at(pos_), index);
}

std::string_view Recordset::text(int index) const {
  if (index < 0 || index >= field_count()) raise_item_not_found();
  if (pos_ < 0 || pos_ >= count_) raise_no_current_record();
  if (data_->columns[static_cast<std::size_t>(index)].type.kind != ColumnKind::Text)
    throw vb::RuntimeError(vb::kTypeMismatch, "Type mismatch");
  const long row = row_at(pos_);
  return std::string_view(PQgetvalue(data_->result.get(), row, index),
                          PQgetlength(data_->result.get(), row, index));
}

std::optional<double> Recordset::number(int index) const {
  if (index < 0 || index >= field_count()) raise_item_not_found();
  if (pos_ < 0 || pos_ >= count_) raise_no_current_record();
  const ColumnKind kind = data_->columns[static_cast<std::size_t>(index)].type.kind;
  if (kind != ColumnKind::Numeric && kind != ColumnKind::Double && kind != ColumnKind::Integer)
    throw vb::RuntimeError(vb::kTypeMismatch, "Type mismatch");
  const long row = row_at(pos_);
  if (PQgetisnull(data_->result.get(), row, index)) return std::nullopt;
  const std::string_view s(PQgetvalue(data_->result.get(), row, index),
                           PQgetlength(data_->result.get(), row, index));
  // A numeric read as a Currency gives the double nearest to its decimal value, as reading
  // its text as a double does; the special values and the out-of-range read as value() does.
  double d = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  // Accepted only if the whole text was consumed and the number was in range; "12.50" returns 12.5
  // here, and whatever fails either test goes through the full decoding.
  if (ec == std::errc() && end == s.data() + s.size()) return d;
  return data_->value(row, index).to_double();
}

std::optional<std::string_view> Recordset::numeric_text(int index) const {
  if (index < 0 || index >= field_count()) raise_item_not_found();
  if (pos_ < 0 || pos_ >= count_) raise_no_current_record();
  if (data_->columns[static_cast<std::size_t>(index)].type.kind != ColumnKind::Numeric)
    throw vb::RuntimeError(vb::kTypeMismatch, "Type mismatch");
  const long row = row_at(pos_);
  if (PQgetisnull(data_->result.get(), row, index)) return std::nullopt;
  return std::string_view(PQgetvalue(data_->result.get(), row, index),
                          PQgetlength(data_->result.get(), row, index));
}

int Recordset::resolve(std::string_view name) const {
  // A closed recordset has no columns, so every name raises 3265, also when it comes from a
  // filter, sort or find text.
  int index = data_ ? data_->find(name) : -1;
  if (index < 0) raise_item_not_found();
  return index;
}

Field Recordset::Fields(std::string_view name) const { return Fields(resolve(name)); }

// Filter, Sort and Find

void Recordset::rebuild_view() {
  long rows = data_ ? data_->rows : 0;
  if (!criteria_) {
    // With neither filter nor sort, positions are row numbers and view_ is not consulted.
    identity_ = order_.empty();
    view_ = order_;
  } else {
    identity_ = false;
    view_.clear();
    for (long i = 0; i < rows; ++i) {
      // Walking the rows in sort order keeps the filtered view sorted: with order_ {2, 0, 1} and
      // rows 0 and 2 matching, view_ becomes {2, 0}.
      long row = order_.empty() ? i : order_[static_cast<std::size_t>(i)];
      if (criteria_->matches([&](int column) { return data_->value(row, column); })) {
        view_.push_back(row);
      }
    }
  }
  count_ = identity_ ? rows : static_cast<long>(view_.size());
  pos_ = 0;
}

void Recordset::Filter(std::string_view criteria) {
  // Parsed before any member changes, so a criterion that raises leaves the current filter and
  // position in place.
  auto parsed = std::make_shared<Criteria>(
      Criteria::parse(criteria, [this](std::string_view n) { return resolve(n); }));
  bool empty = criteria.find_first_not_of(" \t\r\n") == std::string_view::npos;
  filter_ = empty ? std::string() : std::string(criteria);
  criteria_ = empty ? nullptr : std::move(parsed);
  rebuild_view();
}

void Recordset::Sort(std::string_view fields) {
  auto keys = parse_sort(fields, [this](std::string_view n) { return resolve(n); });
  order_.clear();
  if (!keys.empty()) {
    // Every row is sorted, including those the filter hides, so that lifting or changing the
    // filter later keeps the order.
    long rows = data_->rows;
    std::vector<SortColumn> columns(keys.size());
    for (std::size_t f = 0; f < keys.size(); ++f) {
      SortColumn& c = columns[f];
      c.descending = keys[f].descending;
      c.values.reserve(static_cast<std::size_t>(rows));
      c.keys.resize(static_cast<std::size_t>(rows));
      for (long r = 0; r < rows; ++r) {
        c.values.push_back(data_->value(r, keys[f].column));
        if (c.values.back().kind() == Value::Kind::Text) {
          c.keys[static_cast<std::size_t>(r)] = sort_key(c.values.back().as_text());
        }
      }
    }
    order_.resize(static_cast<std::size_t>(rows));
    // Begins from the server's order, not the previous sort, and the stable sort keeps that order
    // among records equal in every field.
    std::iota(order_.begin(), order_.end(), 0L);
    std::stable_sort(order_.begin(), order_.end(), [&](long a, long b) {
      for (const SortColumn& c : columns) {
        // The first field that differs decides; later fields only break ties.
        if (int r = c.compare(a, b)) return r < 0;
      }
      return false;
    });
  }
  sort_ = keys.empty() ? std::string() : std::string(fields);
  rebuild_view();
}

void Recordset::Find(std::string_view criterion, long skip, SearchDirection direction) {
  Criteria c = Criteria::parse(criterion, [this](std::string_view n) { return resolve(n); });
  auto matches = [&](long p) {
    // Positions are those in view, so records hidden by the filter are never found.
    long row = row_at(p);
    return c.matches([&](int column) { return data_->value(row, column); });
  };
  if (direction == SearchDirection::Forward) {
    // From BOF the search begins at the first record. The current record is tested too unless skip
    // passes it: at position 2, skip 1 starts at 3. The check inside the loop covers a negative
    // skip.
    for (long p = std::max(pos_, 0L) + skip; p < count_; ++p) {
      if (p >= 0 && matches(p)) {
        pos_ = p;
        return;
      }
    }
    pos_ = count_;
  } else {
    // From EOF the search begins at the last record: with 5 records and pos_ 5 it starts at 4, or
    // at 3 with skip 1.
    for (long p = std::min(pos_, count_ - 1) - skip; p >= 0; --p) {
      if (p < count_ && matches(p)) {
        pos_ = p;
        return;
      }
    }
    pos_ = -1;
  }
}

}  // namespace db
