#include "sales/deliveries/delivery_schedule_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "core/text/value_helpers.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace sales::deliveries {
namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kSortExpressions[] = {
    "vivi_regi_date", "seli_deli_date",    "vivi_docu_numb",
    "prod_desc",      "seli_qty_faturado", "seli_qty - (seli_qty_faturado + seli_qty_cancelado)",
    "seli_qty_total"};

class Builder {
 public:
  void add(const std::string& part) { where_ += (where_.empty() ? "" : " AND ") + part; }
  std::string bind(db::Value v) {
    params_.push_back(std::move(v));
    return "$" + std::to_string(params_.size());
  }
  Condition done() { return {where_, std::move(params_)}; }

 private:
  std::string where_;
  std::vector<db::Value> params_;
};

std::vector<Entry> entries(const char* sql) {
  std::vector<Entry> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1)});
  return out;
}

}  // namespace

Condition schedule_condition(const ScheduleFilter& f) {
  Builder b;
  if (!f.customers.empty())
    b.add("vivi_cust_fkey = ANY(" + b.bind(db::Value(core::text_array(f.customers))) + "::text[])");
  if (f.start && f.period != Period::None) {
    // The whole end day is included: a half-open range up to the next midnight.
    const char* column = f.period == Period::Emission ? "vivi_regi_date" : "seli_deli_date";
    b.add(std::string(column) + " >= " + b.bind(db::Value(f.start->date_part())) + " AND " +
          column + " < " +
          b.bind(db::Value(vb::DateTime::from_day_number(f.end.day_number() + 1))));
  }
  if (!f.seller_key.empty()) b.add("vivi_sell_fkey = " + b.bind(db::Value(f.seller_key)));
  switch (f.position) {
    case Position::Delivered:
      b.add("seli_qty_faturado = seli_qty_total");
      break;
    case Position::Pending:
      b.add("seli_qty_faturado = 0");
      break;
    case Position::Partial:
      b.add("seli_qty_faturado > 0 AND seli_qty_faturado < seli_qty_total");
      break;
    case Position::All:
      break;
  }
  if (!f.moty_key.empty()) b.add("vivi_moty_fkey = " + b.bind(db::Value(f.moty_key)));
  if (!f.orders.empty())
    b.add("vivi_docu_numb = ANY(" + b.bind(db::Value(core::text_array(f.orders))) + "::text[])");
  return b.done();
}

db::Recordset schedule(const ScheduleFilter& filter) {
  const Condition c = schedule_condition(filter);
  std::string sql =
      "SELECT vivi_docu_numb, vivi_regi_date, seli_deli_date, seli_cust_invo, cust_desc,"
      " seli_qty_faturado, seli_qty - (seli_qty_faturado + seli_qty_cancelado) AS pendente,"
      " seli_unit_pric, sell_alia, seli_pkey, seli_orde, vivi_pkey, prod_desc"
      " FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
      " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"
      " INNER JOIN Seller ON vivi_sell_fkey = sell_pkey"
      " INNER JOIN Product ON prod_pkey = seli_prod_fkey";
  if (!c.where.empty()) sql += " WHERE " + c.where;
  // Ties keep one order from run to run: the order, then the line.
  sql += std::string(" ORDER BY ") + kSortExpressions[static_cast<int>(filter.sort)] +
         " NULLS FIRST, vivi_docu_numb, seli_orde, seli_pkey";
  return conn().open(sql, c.params);
}

std::vector<Entry> sellers() {
  std::vector<Entry> out = entries("SELECT sell_pkey, sell_alia FROM Seller ORDER BY sell_pkey");
  for (Entry& e : out) {
    const std::string key = e.text;
    e.text = vb::Mid(key, 6) + " - " + e.key;
    e.key = key;
  }
  return out;
}

std::vector<Entry> invoicing_movements() {
  return entries(
      "SELECT btrim(moty_code) || ' - ' || btrim(COALESCE(moty_desc, '')), moty_pkey"
      " FROM Moviment_Type WHERE moty_gera_nota = 1 ORDER BY moty_pkey");
}

std::string customer_alias(const std::string& cust_pkey) {
  db::Recordset rs =
      conn().open("SELECT cust_alia FROM Customer WHERE cust_pkey = $1", {db::Value(cust_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::string customer_code(const std::string& cust_pkey) {
  db::Recordset rs =
      conn().open("SELECT cust_code FROM Customer WHERE cust_pkey = $1", {db::Value(cust_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

void save_delivery(const std::string& seli_pkey, const vb::DateTime& date,
                   const std::string& customer_order) {
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_deli_date = $2, seli_cust_invo = $3, seli_expo_date = NULL"
      " WHERE seli_pkey = $1",
      {db::Value(seli_pkey), db::Value(date), db::Value(vb::Trim(customer_order))});
}

}  // namespace sales::deliveries
