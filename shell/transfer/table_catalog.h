// What a transfer reads of a database's own catalog: the columns of a table, with their types
// as the server writes them, so that statements are built from the database's tables and not
// from names that arrive in a package.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace shell::transfer {

struct TableColumn {
  std::string name;  // as the catalog holds it (lower case for our unquoted names)
  std::string type;  // format_type: "numeric(19,4)", "citext", "timestamp without time zone"
  bool identity_always = false;  // GENERATED ALWAYS AS IDENTITY
};

// The columns of the table in column order; nullopt when `table` is not a plain name or no
// such table exists.
std::optional<std::vector<TableColumn>> table_columns(db::Connection& conn, std::string_view table);

// The column of that name without regard to case, or null.
const TableColumn* find_column(const std::vector<TableColumn>& columns, std::string_view name);

// Appends one element of a PostgreSQL array literal: NULL, or the text between double quotes
// with its quotes and backslashes escaped. The caller writes the braces and the commas.
void append_array_element(std::string& out, const std::optional<std::string>& value);

// Lower case of an ASCII name, as the server folds an unquoted one.
std::string folded(std::string_view name);

}  // namespace shell::transfer
