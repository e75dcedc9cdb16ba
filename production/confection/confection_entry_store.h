// The stock entry of confected and assembled products: what a product is made of per unit
// (the older composition model, a confection sheet with its base line, or an assembly sheet),
// the movement types the entry posts with, and the posting itself: the base product and the
// inputs issued and the product entered in the main warehouse, in one transaction that keeps
// nothing when any of them cannot be posted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace production::confection {

// One input of a unit of the product.
struct EntryInput {
  std::string product;
  std::string code, description;
  std::string orientation;  // "C", "L", "N" or empty
  std::string centre;       // as stored; empty when there is none
  double pieces = 0;        // the number of pieces (or the quantity when there is no size)
  double size = 0;          // 0: no size
  double per_unit = 0;      // quantity issued per unit made
  vb::Currency unit_cost;   // its replacement cost
};
struct EntryComposition {
  bool older = false;  // the older composition model
  std::string base, base_code, base_description, base_unit;
  double base_qty = 0, length = 0, width = 0;
  double base_per_unit = 0;  // base quantity issued per unit made
  vb::Currency base_cost;
  std::vector<EntryInput> inputs;
};
// The confected product with that code: one that still has an older composition, or whose
// sheet has a base line. Its key; none when no such product has the code.
std::optional<std::string> confected_product(db::Connection& conn, const std::string& code);
// What one unit of the product takes: its older composition when it has one, else its
// confection sheet; none when it has neither (or, with `assembly`, its sheet without a base line).
std::optional<EntryComposition> entry_composition(db::Connection& conn, const std::string& product,
                                                  bool assembly);

// One component of a unit of an assembled product, as the entry by assembly lists it:
// components whose own sheet is a phantom are replaced by that sheet's components, their
// quantities multiplied through, at any depth.
struct AssemblyComponent {
  std::string product, description, unit;
  double size = 0;  // 0: none
  double qty = 0;   // per unit of the assembled product
  vb::Currency unit_cost;
};
struct AssemblyComponents {
  std::vector<AssemblyComponent> components;
  bool cycle = false;  // a phantom sheet contains itself: the expansion stopped there
};
AssemblyComponents assembly_components(db::Connection& conn, const std::string& product);
// The assembled product with that code (it has a sheet); its key, description and unit.
struct AssembledProduct {
  std::string key, description, unit;
};
std::optional<AssembledProduct> assembled_product(db::Connection& conn, const std::string& code);
// The code of the product of that key, trimmed; empty when there is none.
std::string product_code(db::Connection& conn, const std::string& prod_pkey);

// The description of a movement type of that kind ("E" or "S"); empty when there is none.
std::string movement_type_description(db::Connection& conn, const std::string& key,
                                      const char* kind);

struct EntryRequest {
  std::string product;
  double quantity = 0;
  std::string document;
  std::string entry_type, exit_type;   // full keys
  std::string source;                  // the form and routine, for the transaction log
  std::string issue_memo, entry_memo;  // written on the kardex rows
};
enum class EntryOutcome { Posted, BaseShort, InputsShort, BaseFailed, InputFailed, EntryFailed };
struct EntryResult {
  EntryOutcome outcome = EntryOutcome::Posted;
  std::vector<bool> short_inputs;  // per input: lacked balance
};
// Posts the entry of `quantity` units of the product in one transaction. The products it
// moves are locked in key order first, so two workstations entering products that share
// inputs check and post one after the other. Each issue is costed at the input's replacement
// cost and the entry at what was issued per unit. Nothing is kept unless Posted.
EntryResult post_entry(db::Connection& conn, const EntryComposition& composition,
                       const EntryRequest& request);

}  // namespace production::confection
