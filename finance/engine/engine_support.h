// What the movement engine's pieces share: the two title natures with their tables and column
// prefixes, money cut to the decimals the engine writes, optional keys as parameters, the
// day-first date texts of the builders, and the per-account and per-title locks that make
// the engine's numbers safe when several workstations post at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::engine {

// Title nature: 1 payable, 2 receivable.
struct Nature {
  int code;
  const char* title;      // Account_ToPay / Account_ToReceive
  const char* t;          // topa / tore
  const char* movements;  // Account_ToPay_Moviment / Account_ToReceive_Moviment
  const char* m;          // pamo / remo
  const char* link;       // pamo_topa_fkey / remo_tore_fkey
  const char* reversed;   // pamo_mov_estornado_pamo_fkey / remo_mov_estornado_remo_fkey
};

// The nature of `MovimentType`; any other value raises the statement builder's error 800
// ("AddNew ou Edit não especificados."), as nothing can be written for it.
const Nature& nature_of(int MovimentType);

// Substitutes "{t}" and "{m}" and the table names "{title}" and "{movements}" of a statement
// written once for both natures.
std::string sql_for(const Nature& n, std::string_view sql);

// Money cut (not rounded) to `decimals` (0 to 4) decimals.
vb::Currency cut(vb::Currency value, int decimals);

// A key parameter: NULL when the text is empty (`trim` false) or blank (`trim` true).
db::Value key_or_null(const std::string& text, bool trim = true);

// A list of keys as one array parameter (cast it with ::citext[] or ::text[]), so no key is
// ever pasted into a statement.
db::Value key_array(const std::vector<std::string>& keys);

// A whole number typed as text as a parameter: NULL when blank; a text that is not a number
// raises type mismatch (13).
db::Value number_or_null(const std::string& text);

// A date text in the day-first form the builders carry ("dd/MM/yyyy", with or without time);
// a blank text gives 1900-01-01, the date the system stores for "no date"; a text that is not
// a date raises type mismatch (13).
vb::DateTime date_of_text(const std::string& text);
// Blank gives NULL, otherwise as above.
db::Value date_or_null(const std::string& text);
// "dd/MM/yyyy" of a date column, empty for NULL.
std::string date_text(const db::Value& v);

// The money of a column, NULL as 0.
vb::Currency money(const db::Value& v);

// Raises, naming the code, when the issue code of a new title is not registered: checked
// before the title is written.
void require_issue_code(db::Connection& conn, const std::string& code, const char* source);

// The session user's employee (`cuse_empl_fkey`), NULL when the user has none.
db::Value session_employee(db::Connection& conn);

// The workstation's clock (bank movements and the year of title codes) and the server's
// (title movements).
vb::DateTime workstation_now();
vb::DateTime server_now(db::Connection& conn);

// Holds, until the transaction ends, the lock that orders everything written on one bank
// account (its daily numbering and its running balances): postings on other accounts never
// wait for it.
void lock_bank_account(db::Connection& conn, const std::string& account);

// The title key: five characters from the database name, the year and the six-digit code.
std::string title_key(int year, const std::string& code);

}  // namespace finance::engine

namespace finance::engine {

// The columns of one INSERT or UPDATE and their values, built in the order added.
class Columns {
 public:
  void add(std::string name, db::Value value) {
    names_.push_back(std::move(name));
    values_.push_back(std::move(value));
  }
  // INSERT INTO table (names) VALUES ($1...).
  void insert(db::Connection& conn, const std::string& table) const;
  // UPDATE table SET name = $n ... WHERE key_column = key.
  void update(db::Connection& conn, const std::string& table, const std::string& key_column,
              const std::string& key) const;

 private:
  std::vector<std::string> names_;
  std::vector<db::Value> values_;
};

// The columns every new title starts with, named by its table's prefix ("tore", "topa"): key,
// company, year, code, finance code, issue and due dates ("dd/MM/yyyy") and the zeroed amounts.
void add_new_title_columns(Columns& c, const std::string& prefix, const std::string& key, int year,
                           const std::string& code, const std::string& finance_code,
                           const std::string& issue_date, const std::string& due_date);

}  // namespace finance::engine
