// The equipment register (`Equipments`) and the links of customers (`Customer_Equipment`) and
// products (`Product_Equipment`) to an equipment. A link is stored once: the tables' unique
// keys refuse a second one, so two workstations adding the same link store it once. A link is
// written only for an owner and an equipment that exist.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace products::equipment {

// The company code followed by the code trimmed and filled with "0" on the left to 4.
std::string equipment_key(const std::string& code);

struct Equipment {
  std::string key;
  std::string code;
  std::string desc;
  std::string memo;
};
std::optional<Equipment> load_equipment(const std::string& key);
// Inserts (current_key empty, under the key of the code) or updates description and notes;
// rows written (0 when the key was taken meanwhile or the equipment is gone).
std::int64_t save_equipment(const std::string& current_key, const Equipment& e);
std::int64_t delete_equipment(const std::string& key);
// Every equipment by description.
std::vector<Equipment> all_equipment();

enum class Owner { Customer, Product };
struct Linked {
  std::string key;   // the customer's or product's key
  std::string code;  // trimmed
  std::string name;  // trimmed
};
// The customers (products) linked to the equipment.
std::vector<Linked> links_of_equipment(Owner owner, const std::string& equipment);
// The equipment linked (or not) to the owner.
std::vector<Equipment> equipment_of(Owner owner, const std::string& owner_key, bool linked);
// True when the link was stored now; false when it existed or the owner or equipment does not.
bool add_link(Owner owner, const std::string& owner_key, const std::string& equipment);
std::int64_t remove_link(Owner owner, const std::string& owner_key, const std::string& equipment);
std::int64_t remove_all_links(Owner owner, const std::string& owner_key);
// The owner's code and name; nullopt when there is no such customer (product).
std::optional<Linked> owner_of(Owner owner, const std::string& key);

}  // namespace products::equipment
