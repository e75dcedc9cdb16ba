// The generic search of any code table: the dialog frmSearch on a table, the column matched and
// the column returned. Other areas pick a value through it (the settings editor's look-up
// fields among them).
#pragma once

#include <string>

namespace forms::search {

struct GenericSearch {
  std::string table;          // table, or table with joins, after FROM
  std::string search_field;   // column matched by the typed text
  std::string shown_field;    // when not blank, the first column shown instead of search_field
  std::string return_field;   // column whose value is returned
  std::string where_clause;   // fixed condition written by the program; empty for none
  std::string complement;     // extra columns in the bracket form ("[col]+..."); empty for none
  std::string caption;        // the dialog's caption; empty keeps " Busca Simples: <table>"
  bool fill_at_once = false;  // list every row before the user types
};

// Shows the dialog modally; the chosen row's return value, trimmed, or "" when nothing was
// chosen.
std::string show(const GenericSearch& search);

// The search of `table` matching `search_field` and returning `return_field`, under the caption
// when it is not empty; the chosen key or "".
std::string show_generic(const std::string& table, const std::string& search_field,
                         const std::string& return_field, const std::string& caption = {});

}  // namespace forms::search
