#include "services/console/os_agenda_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_conditions.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace services::agenda {

namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kShown =
    "f.crmf_para_empl_fkey IS NOT NULL AND f.crmf_data_termino > f.crmf_data_inicio";

// The filter's conditions after the fixed ones, each value a parameter.
std::string conditions(const Filter& f, std::vector<db::Value>& params) {
  core::SqlConditions where(params);
  where.add(kShown);
  if (!f.customers.empty()) where.add("o.oser_cust_fkey IN (" + where.list(f.customers) + ")");
  if (f.opened_from) {
    const db::Value to = f.opened_to ? db::Value(vb::DateTime::from_day_number(
                                           f.opened_to->day_number(), 86'399LL * 1'000'000))
                                     : db::Value::null();
    where.add("o.oser_abertura BETWEEN " + where.param(db::Value(f.opened_from->date_part())) +
              " AND " + where.param(to));
  }
  if (!f.type.empty()) where.add("o.oser_osti_fkey = " + where.param(db::Value(f.type)));
  if (!f.status.empty()) where.add("o.oser_osst_fkey = " + where.param(db::Value(f.status)));
  if (f.done >= 0) where.add("COALESCE(f.crmf_concluido, 0) = " + where.param(db::Value(f.done)));
  if (f.future_from)
    where.add("f.crmf_data_inicio >= " + where.param(db::Value(f.future_from->date_part())));
  if (!f.employee.empty())
    where.add("f.crmf_para_empl_fkey = " + where.param(db::Value(f.employee)));
  if (!f.numbers.empty()) where.add("o.oser_docu_numb IN (" + where.list(f.numbers) + ")");
  return where.where();
}

std::vector<Choice> choices(const std::string& sql) {
  std::vector<Choice> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

constexpr const char* kEventColumns =
    "SELECT f.crmf_pkey, f.crmf_oser_fkey, f.crmf_para_empl_fkey, e.empl_desc, o.oser_docu_numb,"
    " c.cust_alia, f.crmf_data_inicio, f.crmf_data_termino, COALESCE(f.crmf_particular, 0) <> 0,"
    " f.crmf_concluido";

Event event_of(const db::Recordset& rs) {
  Event e;
  e.key = core::trimmed(rs, 0);
  e.order_key = core::trimmed(rs, 1);
  e.employee_key = core::trimmed(rs, 2);
  e.employee = core::trimmed(rs, 3);
  e.number = core::trimmed(rs, 4);
  e.customer = core::trimmed(rs, 5);
  e.start = rs.Fields(6).Value().to_date();
  e.end = rs.Fields(7).Value().to_date();
  e.particular = rs.Fields(8).Value().to_bool();
  const db::Value done = rs.Fields(9).Value();
  e.done = done.is_null() ? -1 : static_cast<int>(done.to_long());
  return e;
}

}  // namespace

std::vector<Choice> order_types() {
  return choices("SELECT osti_pkey, osti_desc FROM OS_Tipo ORDER BY osti_desc, osti_pkey");
}
std::vector<Choice> order_statuses() {
  return choices("SELECT osst_pkey, osst_desc FROM OS_Status ORDER BY osst_desc, osst_pkey");
}
std::vector<Choice> active_employees() {
  return choices(
      "SELECT empl_pkey, empl_desc FROM Employee WHERE COALESCE(empl_inativo, 0) = 0"
      " ORDER BY empl_desc, empl_pkey");
}

std::vector<std::string> employees_with_events(const Filter& filter) {
  std::vector<db::Value> params;
  const std::string where = conditions(filter, params);
  return core::first_column(
      conn().open("SELECT DISTINCT f.crmf_para_empl_fkey FROM CRM_Follow_Up f INNER JOIN OS o ON"
                  " o.oser_pkey = f.crmf_oser_fkey" +
                      where,
                  params));
}

std::vector<Event> calendar_events(const Filter& filter, const std::string& employee) {
  std::vector<db::Value> params{db::Value(employee)};
  const std::string where = conditions(filter, params);
  db::Recordset rs = conn().open(
      std::string(kEventColumns) +
          " FROM CRM_Follow_Up f INNER JOIN VOQ_User u ON u.cuse_pkey = f.crmf_owner_cuse_fkey"
          " INNER JOIN OS o ON o.oser_pkey = f.crmf_oser_fkey INNER JOIN Customer c ON"
          " c.cust_pkey = o.oser_cust_fkey INNER JOIN Employee e ON e.empl_pkey ="
          " f.crmf_para_empl_fkey" +
          where + " AND f.crmf_para_empl_fkey = $1 ORDER BY f.crmf_data_inicio",
      params);
  std::vector<Event> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(event_of(rs));
  return out;
}

std::vector<Event> grid_events(const Filter& filter) {
  std::vector<db::Value> params;
  const std::string where = conditions(filter, params);
  db::Recordset rs = conn().open(
      std::string(kEventColumns) +
          ", s.osst_desc, p.prod_desc FROM CRM_Follow_Up f INNER JOIN OS o ON o.oser_pkey ="
          " f.crmf_oser_fkey INNER JOIN Employee e ON e.empl_pkey = f.crmf_para_empl_fkey INNER"
          " JOIN Customer c ON c.cust_pkey = o.oser_cust_fkey LEFT JOIN Product p ON p.prod_pkey"
          " = o.oser_prod_fkey INNER JOIN OS_Status s ON s.osst_pkey = o.oser_osst_fkey" +
          where + " ORDER BY o.oser_docu_numb, f.crmf_data_inicio, e.empl_desc",
      params);
  std::vector<Event> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Event e = event_of(rs);
    e.status = core::trimmed(rs, 10);
    e.product = core::trimmed(rs, 11);
    out.push_back(std::move(e));
  }
  return out;
}

std::string order_of_event(const std::string& event) {
  db::Recordset rs = conn().open("SELECT crmf_oser_fkey FROM CRM_Follow_Up WHERE crmf_pkey = $1",
                                 {db::Value(event)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string owner_of_event(const std::string& event) {
  db::Recordset rs = conn().open(
      "SELECT crmf_owner_cuse_fkey FROM CRM_Follow_Up WHERE crmf_pkey = $1", {db::Value(event)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

bool move_event(const std::string& event, vb::DateTime start, vb::DateTime end) {
  return conn().execute(
             "UPDATE CRM_Follow_Up SET crmf_data_inicio = $2, crmf_data_termino = $3 WHERE"
             " crmf_pkey = $1",
             {db::Value(event), db::Value(start), db::Value(end)}) > 0;
}

std::optional<Customer> customer(const std::string& cust_pkey) {
  db::Recordset rs = conn().open("SELECT cust_code, cust_desc FROM Customer WHERE cust_pkey = $1",
                                 {db::Value(cust_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return Customer{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

}  // namespace services::agenda
