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

struct FiscalPrintHeader {
  std::string customer_name;
  std::string series;       // `fiou_seri` as stored
  std::string series_name;  // trimmed
};
FiscalPrintHeader fiscal_print_header(db::Connection& conn, const std::string& document);
// The report template of the series, trimmed; "" for none.
std::string series_template(db::Connection& conn, const std::string& series);

// A number taken for a print: the counter's text before it, to give it back with.
struct TakenNumber {
  std::string number;
  std::optional<std::string> previous;  // nullopt: the series has no counter row
};

enum class TakeResult { Taken, NumberUsed };

// One print attempt's writes, in one transaction: unless `reprint`, the counter row is locked
// and the number taken (refused when the counter already reached it, unless it is the number
// `held` or `allow_lower`); then the duplicates are numbered. `taken` receives the number.
TakeResult begin_print_attempt(db::Connection& conn, const std::string& document,
                               const std::string& series, const std::string& number, bool reprint,
                               bool allow_lower, const std::optional<TakenNumber>& held,
                               std::optional<TakenNumber>& taken);

// The counter goes back to what it held before the number was taken, when it still holds it.
void give_back_print_number(db::Connection& conn, const std::string& series,
                            const TakenNumber& taken);

// The document's receivables (not those born from a renegotiation, in due-date order) get
// the duplicate numbers "number/n", their discount folded into the value; the receivables
// born from each get "number/n-Rk", and their fee payables and bank movements that number.
void number_duplicates(db::Connection& conn, const std::string& document,
                       const std::string& number);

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
