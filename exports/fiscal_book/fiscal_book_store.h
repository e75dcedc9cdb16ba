// The fiscal-book store: the only code holding the statements of an item's fiscal-book row
// (QIX_Livro_Fiscal). The row is created once per item from the item's own taxes, numbered by
// the core's numbering, and its corrections are checked and saved under the user's directive.
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace exports::fiscal_book {

inline constexpr const char* kBookDirective = "ALTERAR LIVRO FISCAL DO ITEM";
inline constexpr const char* kBookForm = "frmLivro_Fiscal_Item";

struct BookValues {
  std::string cfop;
  double icms_rate = 0, icms_base = 0, icms_value = 0;
  double ipi_rate = 0, ipi_base = 0, ipi_value = 0;
  double pis_rate = 0, pis_base = 0, pis_value = 0;
  double cofins_rate = 0, cofins_base = 0, cofins_value = 0;
  std::string icms_origin, icms_cst, icms_csosn, ipi_cst, pis_cst, cofins_cst;
};

struct BookRow {
  std::string product_code;
  std::string product_desc;
  BookValues values;
};

// Creates the item's book row from the item when it has none (one transaction; two stations
// opening one item at once create one row); false when the item does not exist.
bool ensure_book_row(db::Connection& conn, const std::string& fiot_pkey);
// The item's book row (the first by key when there are several); nothing when it has none.
std::optional<BookRow> load_book_row(db::Connection& conn, const std::string& fiot_pkey);

// What is wrong with the values, in Portuguese; nothing when they can be saved.
std::optional<std::string> book_values_problem(const BookValues& v);
// Whether the session's user holds the directive that corrects the fiscal book.
bool may_correct_book();
// Writes the values into the item's book rows; raises security::AccessDenied without the
// directive and std::invalid_argument with book_values_problem's text. Returns the rows changed.
long save_book_row(db::Connection& conn, const std::string& fiot_pkey, const BookValues& v);

}  // namespace exports::fiscal_book
