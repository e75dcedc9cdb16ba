// What a generic search of a code table asks for: the table, the column matched and the column
// returned. A store can describe a search this way; the screens show it (generic_search.h).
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

}  // namespace forms::search
