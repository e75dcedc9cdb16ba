// The look-ups of other areas that Find opens on a record form by the active control's Tag
// letter: D customers, [ suppliers, B products, Y the product-family tree. The areas that own
// those dialogs register them here when the program starts; a letter whose search is not
// registered does nothing. Each returns the chosen key trimmed, or "" when nothing was chosen.
#pragma once

#include <functional>
#include <string>

namespace forms {

struct ProductSearchRequest {
  std::string initial_text;      // the active control's text, trimmed ("" for none)
  std::string additional_where;  // the form's FindWhereClause for the control
};

struct RecordSearches {
  std::function<std::string(const std::string& initial_text)> customer;
  std::function<std::string(const std::string& initial_text)> distributor;
  std::function<std::string(const ProductSearchRequest& request)> product;
  // The family code chosen: six characters, two per level.
  std::function<std::string()> family;
};

// The searches of this session.
RecordSearches& record_searches();

}  // namespace forms
