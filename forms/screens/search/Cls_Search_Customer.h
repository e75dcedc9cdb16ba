// Cls_Search_Customer: the customer search through frmSearch_Customer. InitialText goes into
// the search box, AditionalWhereClause (a condition written by the program, beginning with
// "AND") narrows every search; ShowSearch(true) lets the user tick several customers.
#pragma once

#include <string>
#include <vector>

class Cls_Search_Customer {
 public:
  std::string InitialText;
  std::string AditionalWhereClause;
  std::string Complement;  // kept; the customer search lists no further columns

  // True when a customer was chosen. Any failure ends the search with false.
  bool ShowSearch(bool bMultiSelect);

  // The key the dialog handed back, untrimmed; "" when nothing was chosen.
  const std::string& CustomerKey() const { return customer_key_; }
  // The keys chosen in the last search (the ticked ones in multi-select mode), trimmed.
  const std::vector<std::string>& Colecao_CustomerPkey() const { return colecao_; }

 private:
  std::string customer_key_;
  std::vector<std::string> colecao_;
};
