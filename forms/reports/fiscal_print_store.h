// The statements of the printing of outgoing fiscal documents on pre-printed forms. The number
// a form bears is taken from the series counter ("FIOU" + series + "_ACTU_NUMBER") under a row
// lock, in the same transaction that numbers the document's duplicates, so two workstations
// never print one number; a number given back (a refused print) returns the counter to what
// it held, unless another print took a later number meanwhile. Each routine runs on the
// connection it is given, in a transaction of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace forms {

std::string print_counter_key(const std::string& series);

// The counter of the series, its rows locked until the transaction ends. A series without a
// counter row gets one holding "0", created under the numbering lock, so the first documents
// of a new series are numbered from 1 up and never share a number. Needs an open transaction.
std::string lock_print_counter(db::Connection& conn, const std::string& series);

struct FiscalPrintHeader {
  std::string customer_name;
  std::string series;       // `fiou_seri` as stored
  std::string series_name;  // trimmed
};
FiscalPrintHeader fiscal_print_header(db::Connection& conn, const std::string& document);
// The report template of the series, trimmed; "" for none.
std::string series_template(db::Connection& conn, const std::string& series);

// What a print attempt changed in the receivables, fee payables and bank movements, as the
// rows held before it, to put back when the print is refused.
struct DuplicateUndo {
  struct Receivable {
    db::Value key, number, value, discount;
  };
  struct Payable {
    db::Value key, number, description, memo;
  };
  struct Movement {
    db::Value key, number;
  };
  std::vector<Receivable> receivables;  // the document's and the born ones
  std::vector<Payable> payables;
  std::vector<Movement> movements;
};

// The number an attempt printed with: the counter's text before it was taken (nullopt when the
// counter was not taken: a reprint, or a series without a counter row) and the undo of the
// attempt's duplicates.
struct TakenNumber {
  std::string number;
  std::optional<std::string> previous;
  DuplicateUndo undo;
};

enum class TakeResult { Taken, NumberUsed };

// One print attempt's writes, in one transaction. What an attempt `held` before wrote is put
// back first (its number given back unless it is this one). Unless `reprint`, the counter row
// is locked and the number taken, refused when the counter already reached it (unless
// `allow_lower`); then the duplicates are numbered. `taken` receives the number; a refused
// number changes nothing.
TakeResult begin_print_attempt(db::Connection& conn, const std::string& document,
                               const std::string& series, const std::string& number, bool reprint,
                               bool allow_lower, const std::optional<TakenNumber>& held,
                               std::optional<TakenNumber>& taken);

// A refused print, in one transaction: its duplicates are put back, and the counter goes back
// to what it held before the number was taken when it still holds that number.
void give_back_print_number(db::Connection& conn, const std::string& series,
                            const TakenNumber& taken);

// The document's receivables (not those born from a renegotiation, in due-date order) get
// the duplicate numbers "number/n", their discount folded into the value; the receivables
// born from each get "number/n-Rk", and their fee payables and bank movements that number.
// The rows as they were go to `undo` when given.
void number_duplicates(db::Connection& conn, const std::string& document, const std::string& number,
                       DuplicateUndo* undo = nullptr);
void restore_duplicates(db::Connection& conn, const DuplicateUndo& undo);

struct DuplicateLine {
  std::string number;
  std::optional<vb::DateTime> due;
  db::Value value;
};
// The first `limit` receivables of the document (born ones included), in due-date order.
std::vector<DuplicateLine> document_duplicates(db::Connection& conn, const std::string& document,
                                               int limit);

// Writes the number into a document that has none; true when it did.
bool write_provisional_number(db::Connection& conn, const std::string& document,
                              const std::string& number);
void clear_document_number(db::Connection& conn, const std::string& document);

// The confirmed print, in one transaction: the counter (unless `reprint`), the document's
// number, status '4', print date and exit date (now when `exit_date_now`, else none), and its
// stock movements' number. A number the print does not hold (`held` false) that the counter
// already reached is refused, unless `allow_lower`: false, nothing written.
bool confirm_print(db::Connection& conn, const std::string& document, const std::string& series,
                   const std::string& number, bool reprint, bool held, bool allow_lower,
                   bool exit_date_now);

}  // namespace forms
