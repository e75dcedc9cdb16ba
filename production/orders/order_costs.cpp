#include "production/orders/order_costs.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/lines/cost_line.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"

namespace production::order_costs {

namespace {

vb::DateTime date_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::DateTime{} : v.to_date();
}

std::vector<Line> lines(db::Connection& conn, const CostLineTable& t, const std::string& order,
                        const std::string& name_expression) {
  db::Recordset rs = conn.open(
      std::string("SELECT ") + t.sequence + ", " + t.text + ", " + name_expression + ", " + t.key +
          ", " + t.date + ", COALESCE(" + t.hours + ", 0), COALESCE(" + t.value + ", 0) FROM " +
          t.table + " WHERE " + t.order + " = $1 ORDER BY " + t.sequence + ", " + t.key,
      {db::Value(order)});
  std::vector<Line> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({static_cast<int>(sql::number(rs, 0)), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 3), date_of(rs, 4), sql::number(rs, 5), sql::number(rs, 6)});
  }
  return out;
}

void write(db::Connection& conn, const CostLineTable& t, const std::string& order,
           const std::vector<Line>& rows, const vb::DateTime& now) {
  conn.execute(std::string("DELETE FROM ") + t.table + " WHERE " + t.order + " = $1",
               {db::Value(order)});
  for (const Line& l : rows) {
    conn.execute(std::string("INSERT INTO ") + t.table + " (" + t.key + ", " + t.order + ", " +
                     t.sequence + ", " + t.text + ", " + t.registered + ", " + t.date + ", " +
                     t.hours + ", " + t.value + ") VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7)",
                 {db::Value(order), db::Value(l.sequence), db::Value(l.text), db::Value(now),
                  l.date.micros() == 0 ? db::Value::null() : db::Value(l.date.date_part()),
                  db::Value(taken2(l.hours)), db::Value(taken2(l.value))});
  }
}

}  // namespace

std::optional<Heading> heading(db::Connection& conn, const std::string& order) {
  db::Recordset rs = conn.open(
      "SELECT o.pror_docu_numb, p.prod_bar__code, p.prod_desc, o.pror_regi_date,"
      " o.pror_prev_date FROM Production_Order o LEFT JOIN Product p ON p.prod_pkey ="
      " o.pror_prod_fkey WHERE o.pror_pkey = $1",
      {db::Value(order)});
  if (rs.EOF_()) return std::nullopt;
  return Heading{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2), date_of(rs, 3),
                 date_of(rs, 4)};
}

std::vector<Line> labour(db::Connection& conn, const std::string& order) {
  return lines(conn, kServiceLines, order,
               "(SELECT tecn_desc FROM Techinical WHERE tecn_pkey = prse_tecn_fkey)");
}

std::vector<Line> general_costs(db::Connection& conn, const std::string& order) {
  return lines(conn, kGeneralCostLines, order, "''");
}

std::vector<Technician> technicians(db::Connection& conn) {
  std::vector<Technician> out;
  for (db::Recordset rs = conn.open("SELECT tecn_pkey, tecn_desc FROM Techinical ORDER BY"
                                    " tecn_desc, tecn_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

void save(db::Connection& conn, const std::string& order, const std::vector<Line>& labour,
          const std::vector<Line>& general_costs) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_Service_Cust.cmdSalvar_Click()");
  if (conn.open("SELECT 1 FROM Production_Order WHERE pror_pkey = $1 FOR UPDATE",
                {db::Value(order)})
          .EOF_())
    throw vb::RuntimeError(5, "A Ordem de Produção não existe mais.", "frmOP_Service_Cust");
  const vb::DateTime now = Marn_Generic::GetServerDate();
  write(conn, kServiceLines, order, labour, now);
  write(conn, kGeneralCostLines, order, general_costs, now);
  tx.commit();
}

}  // namespace production::order_costs
