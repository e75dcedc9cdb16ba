// The store of the separation of withdrawn extinguishers (and cylinders) by activity: the
// withdrawn items of an order with their separated units, the activities of an item with the
// units each holds, and the saving of a separation, which adds the units each activity gained
// and the customer's production notes in one transaction under the item's lock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace services::inspection {

enum class SeparationMode { Extinguishers = 0, Cylinders = 1 };

struct SeparationItem {
  std::string osrt_pkey, code, desc;
  double withdrawn = 0;
  long units = 0;  // every unit row of the item
};
struct SeparationList {
  std::vector<SeparationItem> items;  // by product description
  std::string customer, memo;         // of the order's customer; empty without items
};
SeparationList separation_items(db::Connection& c, const std::string& oser_pkey,
                                SeparationMode mode);
std::optional<SeparationItem> separation_item(db::Connection& c, const std::string& osrt_pkey);

// One activity of an item (an operation, or a combination of cylinder services) with the
// units of the item it holds.
struct SeparationActivity {
  std::string desc, key;
  long units = 0;
};
std::vector<SeparationActivity> separation_activities(db::Connection& c,
                                                      const std::string& osrt_pkey,
                                                      SeparationMode mode);

struct SeparationSave {
  std::string oser_pkey, osrt_pkey, customer;
  SeparationMode mode = SeparationMode::Extinguishers;
  // Per activity: the units it held when the item was read and the units it is to hold.
  struct Target {
    std::string key;
    long held = 0;
    long wanted = 0;
  };
  std::vector<Target> targets;
  std::optional<std::string> memo;  // the production notes, when the user changed them
};
struct SeparationOutcome {
  bool saved = false;
  long added = 0;
  std::string message;  // why nothing was saved
};
// Adds the units of every activity up to what it is to hold, and writes the notes, in one
// transaction under the item's lock; when another workstation separated the item meanwhile
// nothing is written.
SeparationOutcome save_separation(db::Connection& c, const SeparationSave& save);

}  // namespace services::inspection
