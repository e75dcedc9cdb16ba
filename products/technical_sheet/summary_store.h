// The component summary and the prints of a technical sheet: the explosion of a product into
// its final components (the session's rows of `Report_Ficha_Tecnica_Componentes`), their
// consolidation, the structure rows of the second sheet layout (`Report_Ficha_Tecnica`, kept
// per session) and the sheet lines that use a component, for its replacement.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace products::technical_sheet::summary {

// Appends under the session the final components of `qty` units of the product: the products
// without a sheet below them, each occurrence with the product of the quantities on its path.
// The sheet opened below the product is `frozen_sheet` when it names one (the zero key names
// none), else the product's own. A branch that leads back into itself contributes nothing.
void explode(db::Connection& conn, const std::string& session, const std::string& product,
             double qty, const std::string& frozen_sheet);
// Deletes the session's rows.
void clear(db::Connection& conn, const std::string& session);

struct Line {
  std::string code;
  std::string alias;
  std::string unit;
  double net_weight = 0;
  double qty = 0;
  double buy_price = 0;
  std::string key;
};
// The session's rows summed per component, in the order of the components' descriptions.
std::vector<Line> consolidated(db::Connection& conn, const std::string& session);

struct StructureRow {
  int level = 1;
  bool container = false;
  int order = 0;
  std::string item;
};
// Replaces the session's rows of the printed structure by these, for the product.
void write_structure(db::Connection& conn, const std::string& session, const std::string& product,
                     const std::vector<StructureRow>& rows);
// The item of the parent's sheet whose component is the product (the first by key); "" none.
std::string item_of(db::Connection& conn, const std::string& sheet, const std::string& product);

struct UsingLine {
  std::string item;         // prmi_pkey
  std::string parent_code;  // the assembled product
  std::string parent_description;
  double qty = 0;
  bool offline = false;  // the line is in an off-line copy
};
// Every sheet line that has the component, with the product whose own sheet holds it (or, for
// a line of an off-line copy, the product at the top of that copy).
std::vector<UsingLine> lines_using(db::Connection& conn, const std::string& component);

// Replaces the component of the on-line lines given (each with its new quantity) by `novo`, in
// one transaction; lines of off-line copies are left as they are, and a line whose sheet's
// product `novo` contains (or is) is refused, as it would make that product part of itself.
struct Replaced {
  int changed = 0;
  int refused = 0;
};
Replaced replace_component(db::Connection& conn, const std::vector<std::string>& items,
                           const std::vector<double>& quantities, const std::string& novo);

// Inside the caller's transaction: inactivates the product `replaced` and makes `kept` the
// component of every on-line line that had it, keeping their quantities. Lines of off-line
// copies keep their component; a line whose sheet's product `kept` contains (or is) is refused,
// as it would make that product part of itself.
Replaced consolidate_component(db::Connection& conn, const std::string& replaced,
                               const std::string& kept);

}  // namespace products::technical_sheet::summary
