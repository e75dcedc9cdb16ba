// The store of the serial-number count of a lot inventory: every number read is one lot row
// under the count line of its product in the first count, and the line's quantity is always
// the sum of its lot rows. The count is compared with the warehouse's stock at the base date,
// the last second of the day before the inventory's start; the units that held stock then and
// have left since are counted automatically.
//
// Every change (the choice of the reading type, the automatic count, a registration, a
// removal) is one transaction that first locks the inventory row, so two workstations counting
// one inventory take turns and never count a number twice; nothing changes once the inventory
// was posted. The restriction is applied from its stored values with bound parameters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"
#include "stock/inventory/inventory_restriction.h"

namespace stock::inventory::serial {

struct SerialProcess {
  std::string key;
  std::string warehouse;
  std::string warehouse_description;
  std::string cost_suggestion;  // "M" average cost, else the replacement cost
  int reading_type = 0;         // 0 none chosen yet, 1 serial number
  vb::DateTime start;
  bool posted = false;
};
std::optional<SerialProcess> load(db::Connection& conn, const std::string& key);

// The last second of the day before `start`.
vb::DateTime base_date(vb::DateTime start);

// What the restriction dialog gives: the families of one level and the code range and
// manufacturers (empty in a serial count).
struct RestrictionChoice {
  int level = 3;  // 1, 2 or 3: the level the families belong to
  std::vector<std::string> families;
  std::string code_from, code_to;
  std::vector<std::string> manufacturers;
};

// Stores the restriction and the reading type, once: false when a type was already stored
// (another workstation chose first) or the inventory was posted; nothing is written then.
bool choose_type(db::Connection& conn, const std::string& key, int type,
                 const RestrictionChoice& choice);

// The restriction as the screen shows it: "Família Nível N: " and the stored keys, or "N/A".
// Writes the condition text to inve_restricao_where for the stored row's readers; the
// statements here never run that text.
std::string show_restriction(db::Connection& conn, const std::string& key);

// The rows of the warehouse's lot balances within the restriction.
long long serials_in_restriction(db::Connection& conn, const std::string& key);

// The automatic count: the numbers whose first movement in the warehouse after the base date
// is an exit, not counted yet, within the restriction, each added as one unit (with its
// product's count line when it has none, at the product's purchase price, user "0000000000").
// Nothing for a posted inventory. Returns the numbers added.
int auto_count(db::Connection& conn, const std::string& key);

// The counted items, by product and number (columns "Código", "Produto", "UN", "Lote", "Qtde",
// "Familia", "Observações", "ivt1_pkey") or by product ("N° Lotes" in place of "Lote").
db::Recordset counted_items(db::Connection& conn, const std::string& key, bool by_lot);

// Removes the number from the count line and rewrites the line's quantity; a line left
// without numbers is deleted. False when the inventory was posted (nothing changes).
bool remove_number(db::Connection& conn, const std::string& key, const std::string& line,
                   const std::string& number);

// The products that have the number as a lot, within the restriction.
struct LotOwner {
  std::string product, code, description;
};
std::vector<LotOwner> lot_owners(db::Connection& conn, const std::string& key,
                                 const std::string& number);

// "code - description" of the product the number is counted under in the inventory.
std::optional<std::string> counted_under(db::Connection& conn, const std::string& key,
                                         const std::string& number);

// The warehouse and date checks of a number found among the lots: "" when it may be counted,
// else the warning that refuses it.
std::string check_number(db::Connection& conn, const SerialProcess& process,
                         const std::string& number);

// The unit cost a new count line of the product gets by the cost suggestion.
double unit_cost(db::Connection& conn, const SerialProcess& process, const std::string& product);

enum class Registered { Done, Duplicate, Posted };
// Registers the number as `quantity` units of the product: the product's count line is made
// with its first number (by the session's user, at `cost`), the lot row added and the line's
// quantity rewritten. The duplicate check is repeated under the inventory's lock.
Registered register_number(db::Connection& conn, const std::string& key, const std::string& product,
                           const std::string& number, double quantity,
                           std::optional<vb::DateTime> validity, double cost);

// The differences lot by lot: while the inventory is open, the count against the stock at
// the base date; once posted, the figures the posting recorded. Columns "Código", "Ref. Forn",
// "Produto", "Lote", "Contado", "Em Estoque", "Diferença".
db::Recordset differences(db::Connection& conn, const std::string& key, bool only_different);

// The description of a family of level 1, 2 or 3, trimmed; "" when there is no such family.
std::string family_description(db::Connection& conn, int level, const std::string& key);

// The restriction as a condition of the product search dialog (over Product's columns, the
// keys as literals); "" without one.
std::string product_search_condition(db::Connection& conn, const std::string& key);

}  // namespace stock::inventory::serial
