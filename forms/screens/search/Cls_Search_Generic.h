// Cls_Search_Generic: the search of any code table through the dialog frmSearch. The caller
// sets the table, the matched and returned columns and optionally a fixed condition and more
// columns (all written by the program, never typed by a user), calls ShowSearch and reads
// GenericPkey: the chosen row's return value, trimmed; empty when nothing was chosen.
#pragma once

#include <string>

class Cls_Search_Generic {
 public:
  std::string Table;               // table, or table with joins, after FROM
  std::string SearchField;         // column matched by the typed text
  std::string SearchField_Custom;  // when not blank, the first column shown instead
  std::string ReturnField;         // column returned
  std::string WHEREClause;         // fixed condition joined with AND; empty for none
  std::string Complement;          // further columns in the bracket form; empty for none

  // Shows a new dialog modally: sCaptiom replaces its caption when not empty, bAutoFill lists
  // every row before the user types. True when a row was chosen. Any failure ends the search
  // with false, the dialog released and GenericPkey as it was.
  bool ShowSearch(const std::string& sCaptiom, bool bAutoFill);

  const std::string& GenericPkey() const { return generic_pkey_; }

 private:
  std::string generic_pkey_;
};
