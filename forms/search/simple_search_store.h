// The simple search's read: the rows of a table (or joined tables) whose column starts with the
// typed text. The table, the columns and the extra condition are code written by the calling
// program; the typed text is bound as $1.
#pragma once

#include <string>

#include "platform/db/recordset.h"

namespace forms::search::simple {

struct SimpleSearchRequest {
  std::string table;         // table, or table with joins, after FROM
  std::string field;         // column matched by the typed text
  std::string first_column;  // the first column shown
  std::string complement;    // extra columns as a list and a blank, "" for none
  std::string return_field;  // the last column
  std::string where;         // condition joined with AND; "" for none
};

// The statement the search runs; $1 is the typed text.
std::string simple_search_statement(const SimpleSearchRequest& request);

// Runs the statement with the typed text (a backslash stands for itself); errors go to the
// caller.
db::Recordset find_rows(const SimpleSearchRequest& request, const std::string& typed);

}  // namespace forms::search::simple
