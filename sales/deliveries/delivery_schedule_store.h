// The delivery schedule's data: the order lines a filter selects (every value bound), the
// lists its filters offer, and the one write of the delivery date dialog (a line's delivery
// date and customer order number).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace sales::deliveries {

enum class Period { None, Emission, Delivery };
enum class Position { All = 0, Delivered = 1, Pending = 2, Partial = 3 };

// The sort entries in their list order: "Emissao" … "Qtde Pedida".
enum class ScheduleSort { Emission, Delivery, Number, Description, Invoiced, Pending, Ordered };

struct ScheduleFilter {
  std::vector<std::string> customers;  // customer keys
  Period period = Period::Emission;
  std::optional<vb::DateTime> start;  // no period condition without a start
  vb::DateTime end;
  std::string seller_key;  // empty for all
  Position position = Position::All;
  std::string moty_key;             // empty for all
  std::vector<std::string> orders;  // order numbers as listed
  ScheduleSort sort = ScheduleSort::Emission;
};

// The WHERE clause of the filter ("" when nothing is set) and the values it binds.
struct Condition {
  std::string where;
  std::vector<db::Value> params;
};
Condition schedule_condition(const ScheduleFilter& filter);

// The lines: vivi_docu_numb, vivi_regi_date, seli_deli_date, seli_cust_invo, cust_desc,
// seli_qty_faturado, pendente, seli_unit_pric, sell_alia, seli_pkey, seli_orde, vivi_pkey,
// prod_desc.
db::Recordset schedule(const ScheduleFilter& filter);

struct Entry {
  std::string text, key;
};
// "code - alias" of every seller (key `sell_pkey`), in the server's order.
std::vector<Entry> sellers();
// "code - description" of the movement types that issue an invoice (key `moty_pkey`).
std::vector<Entry> invoicing_movements();
// The customer's alias (empty when there is none), its code.
std::string customer_alias(const std::string& cust_pkey);
std::string customer_code(const std::string& cust_pkey);

// Writes the line's delivery date and customer order number (trimmed; empty stays empty) and
// clears its export date.
void save_delivery(const std::string& seli_pkey, const vb::DateTime& date,
                   const std::string& customer_order);

}  // namespace sales::deliveries
