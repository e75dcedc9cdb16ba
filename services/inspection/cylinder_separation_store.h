// The store of the separation of withdrawn cylinders by service, planned or real: the order's
// cylinder items with the units of the mode, the creation of an item's
// missing units under its lock, a unit's cylinder number, and the saving of the services each
// unit receives with the flags they set and the customer's production notes in one transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace services::inspection {

struct CylinderItem {
  std::string osrt_pkey, code, desc;
  double quantity = 0;  // planned or withdrawn, as the mode reads it
  long units = 0;       // unit rows of the mode
};
struct CylinderItemList {
  std::vector<CylinderItem> items;  // by product description
  std::string customer, memo;       // of the order's customer; empty without items
};
CylinderItemList cylinder_items(db::Connection& c, const std::string& oser_pkey, bool planned);
std::optional<CylinderItem> cylinder_item(db::Connection& c, const std::string& osrt_pkey,
                                          bool planned);

struct CylinderUnit {
  std::string osrs_pkey, product, number;
  std::vector<int> services;  // the services stored for the unit
};
// Creates the unit rows the item lacks up to `wanted` (under the item's lock, so two
// workstations opening it at once create them once) and lists the item's units of the mode,
// by cylinder number. Units beyond `wanted` stay.
std::vector<CylinderUnit> cylinder_units(db::Connection& c, const std::string& oser_pkey,
                                         const std::string& osrt_pkey, bool planned, long wanted);

// Writes a unit's cylinder number; the refusal (a number another unit of the order holds, the
// unit removed meanwhile), or "" when it was written.
std::string set_cylinder_number(db::Connection& c, const std::string& osrs_pkey,
                                const std::string& number);

// The unit's stored cylinder number; "" without one.
std::string stored_cylinder_number(db::Connection& c, const std::string& osrs_pkey);

struct CylinderSeparationSave {
  std::string osrt_pkey, customer;
  struct Unit {
    std::string osrs_pkey;
    std::vector<int> loaded;    // the services the unit held when it was listed
    std::vector<int> services;  // the services it is to hold
  };
  std::vector<Unit> units;
  std::optional<std::string> memo;  // the production notes, when the user changed them
};
struct CylinderSeparationOutcome {
  bool saved = false;
  std::string message;  // why nothing was saved
};
// Replaces the services of every unit whose choice changed and sets its charge, test and
// painting flags from them, and writes the notes, in one transaction; units left as listed
// keep their rows and flags. When another workstation changed or removed one of them meanwhile
// nothing is written.
CylinderSeparationOutcome save_cylinder_separation(db::Connection& c,
                                                   const CylinderSeparationSave& save);

}  // namespace services::inspection
