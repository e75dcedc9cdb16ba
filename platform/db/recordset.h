// db::Recordset: the rows of one statement, fully fetched and kept on the client, as the
// application reads ADO's client-side cursor: EOF/BOF, the four moves, RecordCount,
// AbsolutePosition, fields by case-insensitive name or by index, and the Filter, Sort and Find
// it applies without asking the server again. Values are converted from the server's rows when
// read, so fetching costs no more than the fetch itself.
//
// Text comparisons here (Filter, Find, Sort) ignore letter case, as the server's citext columns
// do; Sort also puts accented letters beside their plain ones, and NULLs first when ascending
// and last when descending, as SQL Server ordered them.
//
// Copies share the fetched rows and keep their own position, filter and sort. Errors are the
// run-time errors the callers trap: 3265 for a field name or index that is not there, 3021 for
// a field read or a move where there is no current record, 3001 for a criterion or sort that
// cannot be read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

struct pg_result;

namespace db {

class Connection;
class Criteria;
struct RecordsetData;

// ADO's data type codes, by which callers classify a field.
enum DataType : int {
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBoolean = 11,
  adBigInt = 20,
  adGUID = 72,
  adNumeric = 131,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adLongVarBinary = 205,
};

enum class SearchDirection { Forward = 1, Backward = -1 };

// Run-time error numbers of the data access layer.
enum RecordsetError : long {
  kNoCurrentRecord = 3021,
  kBadArguments = 3001,
  kItemNotFound = 3265,
};

// AbsolutePosition when there is no current record.
inline constexpr long adPosBOF = -2;
inline constexpr long adPosEOF = -3;

// One column of the recordset, bound to the record that was current when it was taken.
class Field {
 public:
  const std::string& Name() const;
  int Type() const;           // ADO code
  unsigned type_oid() const;  // the server's own type
  long DefinedSize() const;   // -1 when the column has no declared size
  // The value in the record; 3021 when there was no current record.
  db::Value Value() const;

 private:
  friend class Recordset;
  Field(std::shared_ptr<const RecordsetData> data, int column, long row)
      : data_(std::move(data)), column_(column), row_(row) {}

  std::shared_ptr<const RecordsetData> data_;
  int column_;
  long row_;  // -1: no current record
};

class Recordset {
 public:
  // A closed recordset: no fields, no records.
  Recordset();

  bool is_open() const { return data_ != nullptr; }
  void Close();

  bool EOF_() const;
  bool BOF_() const;
  // MoveFirst and MoveLast raise 3021 on an empty recordset; MoveNext at EOF and
  // MovePrevious at BOF raise it too.
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  // Records in view (after the filter).
  long RecordCount() const;
  // 1-based; adPosBOF or adPosEOF when there is no current record. Setting a value outside
  // 1..RecordCount raises 3001.
  long AbsolutePosition() const;
  void AbsolutePosition(long position);

  int field_count() const;
  Field Fields(int index) const;
  // The current record's value in column `index`, as Fields(index).Value() reads it, without
  // taking a Field: what a loop over every cell of a large result calls.
  Value value(int index) const;
  // The current record's text in a column of a text type, as the server sent it ("" for
  // NULL), without a copy: valid while this recordset or a copy of it lives. A column of
  // another type raises 13, since its value is not its text.
  std::string_view text(int index) const;
  // The current record's text in a numeric column, as the server sent it (an optional '-',
  // digits and '.', or NaN and the infinities), without a copy; nullopt for NULL. What a list that
  // shows many amounts formats straight from (db/numeric_text.h) instead of reading each into a
  // Value. A column of another type raises 13.
  std::optional<std::string_view> numeric_text(int index) const;
  // The current record's number in a column of a numeric, floating or integer type, as
  // value(index).to_double() gives it, without making a Value; nullopt for NULL. A column of
  // another type raises 13.
  std::optional<double> number(int index) const;
  Field Fields(std::string_view name) const;
  Field Fields(const char* name) const { return Fields(std::string_view(name)); }
  Field Fields(const std::string& name) const { return Fields(std::string_view(name)); }

  // Criteria: comparisons `field op value` joined by AND and OR, with parentheses; op is =,
  // <>, <, >, <=, >=, LIKE (wildcards * and %) or IS [NOT] NULL; values 'text' (quotes
  // doubled), numbers, #yyyy-mm-dd [hh:mm:ss]# or #mm/dd/yyyy# dates, NULL, TRUE, FALSE;
  // names may be written [in brackets]. An empty criterion shows every record. The position
  // moves to the first record in view.
  const std::string& Filter() const { return filter_; }
  void Filter(std::string_view criteria);
  // "field [ASC|DESC], ...". An empty text restores the server's order. The position moves
  // to the first record.
  const std::string& Sort() const { return sort_; }
  void Sort(std::string_view fields);
  // From the current record (after skipping `skip` records) in `direction`, moves to the first
  // record that meets the criterion, else to EOF (forward) or BOF (backward).
  void Find(std::string_view criterion, long skip = 0,
            SearchDirection direction = SearchDirection::Forward);

  // The count the server reported for the statement (rows read, or rows written).
  std::int64_t records_affected() const { return affected_; }

 private:
  friend class Connection;
  // Takes ownership of `result`. `effective_oids` holds, per column, the built-in type the
  // column's type stands for (text for citext, the base type of a domain).
  Recordset(pg_result* result, const std::vector<unsigned>& effective_oids);
  // The next of a statement's rows sent one at a time, in place of the current one: the
  // columns are kept when nothing else shares them.
  void take_row(pg_result* result, const std::vector<unsigned>& effective_oids);
  explicit Recordset(std::shared_ptr<const RecordsetData> data);

  long row_at(long position) const { return identity_ ? position : view_[position]; }
  void rebuild_view();
  int resolve(std::string_view name) const;

  std::shared_ptr<const RecordsetData> data_;
  std::vector<long> order_;  // rows in sort order; empty: the server's order
  std::vector<long> view_;   // rows in view; unused while identity_
  bool identity_ = true;
  long count_ = 0;
  long pos_ = 0;  // -1: BOF; count_: EOF
  std::string filter_;
  std::shared_ptr<const Criteria> criteria_;
  std::string sort_;
  std::int64_t affected_ = 0;
};

}  // namespace db
