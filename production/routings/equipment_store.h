// The SQL of the company's equipment and resources (`Our_Equipments`) with their operators,
// activities and shifts, and of the operators (`Techinical_Production`) with their equipment and
// activities. A record and its link lists are written in one transaction that locks the record,
// so a reader never sees an equipment or operator without its links and two workstations saving
// the same record leave one whole version. Every value is a parameter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace production::routings {

// --- Equipment -----------------------------------------------------------------------------

// The session's company code followed by the code filled with "0" on the left to 4.
std::string equipment_key(const std::string& code);

struct EquipmentOperator {
  std::string key;    // tcpr_pkey
  std::string alias;  // trimmed tcpr_alia
  bool holder = false;
};
struct EquipmentActivity {
  std::string key;  // oper_pkey
  std::string desc;
};
struct Shift {
  std::string key;
  std::string desc;
  std::string start;  // "hh:mm"
  std::string end;
  bool days[7] = {};  // Sunday to Saturday
};

struct Equipment {
  std::string code;
  std::string desc;
  std::string memo;
  vb::Currency hour_cost;
  vb::Currency crew;
  bool inactive = false;
  std::vector<EquipmentOperator> operators;
  std::vector<EquipmentActivity> activities;
  std::vector<Shift> shifts;
};

std::optional<Equipment> load_equipment(const std::string& key);
bool equipment_exists(const std::string& key);
// Inserts (current_key empty) or rewrites the equipment of `key` with its three link lists, in
// one transaction. 0 when an insert found the key taken or an update found the row gone.
std::int64_t save_equipment(const std::string& current_key, const std::string& key,
                            const Equipment& e);
// Deletes the equipment with its link rows, in one transaction; rows deleted.
std::int64_t delete_equipment(const std::string& key);
// Where the equipment is still named, in the user's words; empty when nowhere.
std::vector<std::string> equipment_uses(const std::string& key);

struct Choice {
  std::string key;
  std::string text;
};
// Every operator, by alias: key and trimmed alias.
std::vector<Choice> operator_choices();
// Every shift, in its standard order then start.
std::vector<Shift> shift_choices();
std::optional<Shift> load_shift(const std::string& key);

// --- Operators -----------------------------------------------------------------------------

// Company, branch and the employee code filled with "0" on the left to 7: the employee's key.
std::string operator_key(const std::string& employee_code);

struct OperatorEquipment {
  std::string key;   // ouqu_pkey
  std::string desc;  // trimmed name, "-", trimmed memo
  bool holder = false;
};

struct OperatorRecord {
  std::string alias;
  std::string prefix;
  bool work_appointments = false;
  bool check_appointments = false;
  std::string status_key;    // "" for none
  std::string supplier_key;  // company code + 6 digits, "" for none
  std::vector<OperatorEquipment> equipment;
  std::vector<EquipmentActivity> activities;
};

std::optional<OperatorRecord> load_operator(const std::string& key);
struct EmployeeName {
  std::string code;
  std::string name;
};
std::optional<EmployeeName> load_employee(const std::string& key);
// Inserts or rewrites the operator of `key` with its links, in one transaction; 0 when no
// employee has the key.
std::int64_t save_operator(const std::string& key, const OperatorRecord& r);
// Deletes the operator with its link rows (the employee stays); rows deleted.
std::int64_t delete_operator(const std::string& key);
std::vector<std::string> operator_uses(const std::string& key);

// Every equipment, by name: key and "name-memo".
std::vector<Choice> equipment_choices();
// The same, each shown as the routes show it: "name[memo]", or the name alone without memo.
std::vector<Choice> route_equipment_choices();
// Every service-order status, by description.
std::vector<Choice> status_choices();
// The supplier's name of a key, "" when none.
std::string supplier_name(const std::string& key);

}  // namespace production::routings
