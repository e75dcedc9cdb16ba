#include "finance/titles/pre_expenses/pre_expense_store.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::pre_expenses {
namespace {

db::Connection& conn() { return Session().Connection(); }

db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

std::string text(const db::Recordset& rs, const char* field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}

// "$n, $n+1, ..." for the keys, appended to the parameters.
std::string placeholders(const std::vector<std::string>& keys, std::vector<db::Value>& params) {
  std::string out;
  for (const std::string& k : keys) {
    params.emplace_back(k);
    out += (out.empty() ? "$" : ", $") + std::to_string(params.size());
  }
  return out;
}

// A text as a string literal of the report formula language.
std::string formula_text(const std::string& v) {
  std::string out = "'";
  for (char c : v) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

std::string formula_date(const vb::DateTime& d) {
  return fmt::format("DATE({:04},{:02},{:02})", d.year(), d.month(), d.day());
}

}  // namespace

std::optional<PreExpense> load(const std::string& key) {
  db::Recordset rs = conn().open("SELECT * FROM Pre_Account_ToPay WHERE prap_pkey = $1", {key});
  if (rs.EOF_()) return std::nullopt;
  PreExpense p;
  p.key = text(rs, "prap_pkey");
  p.supplier = text(rs, "prap_dist_fkey");
  p.employee = text(rs, "prap_empl_fkey");
  if (!rs.Fields("prap_regi_date").Value().is_null())
    p.issued = rs.Fields("prap_regi_date").Value().to_date();
  p.document = text(rs, "prap_documento");
  p.subject = text(rs, "prap_descricao");
  p.category = text(rs, "prap_categoria");
  p.memo = text(rs, "prap_memo");
  if (!rs.Fields("prap_valor").Value().is_null())
    p.value = rs.Fields("prap_valor").Value().to_currency();
  p.title = text(rs, "prap_topa_fkey");
  return p;
}

std::string save(const PreExpense& p) {
  std::vector<db::Value> v{
      db::Value(p.supplier), text_or_null(p.employee),     db::Value(p.issued),
      db::Value(p.document), db::Value(p.subject),         db::Value(p.category),
      db::Value(p.value),    db::Value(Session().UserKey), db::Value(p.memo)};
  if (p.key.empty()) {
    db::Recordset rs = conn().open(
        "INSERT INTO Pre_Account_ToPay (prap_pkey, prap_dist_fkey, prap_empl_fkey,"
        " prap_regi_date, prap_documento, prap_descricao, prap_categoria, prap_valor,"
        " prap_cuse_fkey, prap_memo) VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7, $8, $9)"
        " RETURNING prap_pkey",
        v);
    return rs.Fields(0).Value().text_or_empty();
  }
  v.emplace_back(p.key);
  conn().execute(
      "UPDATE Pre_Account_ToPay SET prap_dist_fkey = $1, prap_empl_fkey = $2,"
      " prap_regi_date = $3, prap_documento = $4, prap_descricao = $5, prap_categoria = $6,"
      " prap_valor = $7, prap_cuse_fkey = $8, prap_memo = $9 WHERE prap_pkey = $10",
      v);
  return p.key;
}

void remove(const std::string& key) {
  conn().execute("DELETE FROM Pre_Account_ToPay WHERE prap_pkey = $1", {key});
}

std::vector<std::string> categories() {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(
           "SELECT MAX(prap_categoria) AS Cat FROM Pre_Account_ToPay GROUP BY prap_categoria"
           " ORDER BY MAX(prap_categoria)");
       !rs.EOF_(); rs.MoveNext())
    if (!rs.Fields(0).Value().is_null()) out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

FilterText build_filter(const Filter& f) {
  FilterText t;
  std::string sql, formula;
  const auto add = [&](const std::string& condition, const std::string& formula_condition) {
    sql += condition + " AND ";
    formula += formula_condition + " AND ";
  };
  const auto param = [&](db::Value v) {
    t.params.push_back(std::move(v));
    return "$" + std::to_string(t.params.size());
  };
  const std::string field = "{pre_account_topay.";
  if (f.from) {
    const std::string a = param(db::Value(f.from->date_part()));
    const std::string b = param(db::Value(vb::DateTime::from_day_number(f.to.day_number() + 1)));
    add("prap_regi_date >= " + a + " AND prap_regi_date < " + b,
        field + "prap_regi_date} >= " + formula_date(*f.from) + " AND " + field +
            "prap_regi_date} <= " + formula_date(f.to));
  }
  if (f.position == Position::Open)
    add("prap_topa_fkey IS NULL", "ISNULL(" + field + "prap_topa_fkey})");
  if (f.position == Position::Closed)
    add("prap_topa_fkey IS NOT NULL", "NOT ISNULL(" + field + "prap_topa_fkey})");
  if (!f.employee.empty())
    add("prap_empl_fkey = " + param(db::Value(f.employee)),
        field + "prap_empl_fkey} = " + formula_text(f.employee));
  if (!f.supplier.empty())
    add("prap_dist_fkey = " + param(db::Value(f.supplier)),
        field + "prap_dist_fkey} = " + formula_text(f.supplier));
  if (!f.category.empty())
    add("prap_categoria = " + param(db::Value(f.category)),
        field + "prap_categoria} = " + formula_text(f.category));
  if (!vb::Trim(f.document).empty())
    add("prap_documento LIKE '%' || " + param(db::Value(f.document)) + " || '%'",
        // The report language's like takes "*" for any run of characters.
        field + "prap_documento} LIKE " + formula_text("*" + f.document + "*"));
  if (!sql.empty()) {
    t.sql = sql.substr(0, sql.size() - 5);
    t.formula = formula.substr(0, formula.size() - 5);
  }
  return t;
}

std::vector<Row> list(const Filter& f) {
  static const std::vector<std::string> orders = {"prap_regi_date", "prap_categoria", "prap_valor"};
  const std::string order =
      std::find(orders.begin(), orders.end(), f.order) != orders.end() ? f.order : orders[0];
  const FilterText t = build_filter(f);
  std::vector<Row> rows;
  for (db::Recordset rs =
           conn().open("SELECT p.prap_pkey, p.prap_regi_date, p.prap_documento, d.dist_desc,"
                       " p.prap_categoria, p.prap_valor, p.prap_topa_fkey FROM Pre_Account_ToPay p"
                       " LEFT JOIN Distributor d ON d.dist_pkey = p.prap_dist_fkey" +
                           (t.sql.empty() ? std::string() : " WHERE " + t.sql) + " ORDER BY p." +
                           order + ", p.prap_pkey",
                       t.params);
       !rs.EOF_(); rs.MoveNext()) {
    Row r;
    r.key = rs.Fields(0).Value().text_or_empty();
    if (!rs.Fields(1).Value().is_null()) r.issued = rs.Fields(1).Value().to_date();
    r.document = vb::Trim(rs.Fields(2).Value().text_or_empty());
    r.supplier_name = vb::Trim(rs.Fields(3).Value().text_or_empty());
    r.category = vb::Trim(rs.Fields(4).Value().text_or_empty());
    if (!rs.Fields(5).Value().is_null()) r.value = rs.Fields(5).Value().to_currency();
    r.open = rs.Fields(6).Value().is_null();
    rows.push_back(std::move(r));
  }
  return rows;
}

std::string supplier_of(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT prap_dist_fkey FROM Pre_Account_ToPay WHERE prap_pkey = $1", {key});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

vb::Currency total_of(const std::vector<std::string>& keys) {
  if (keys.empty()) return {};
  std::vector<db::Value> params;
  const std::string in = placeholders(keys, params);
  db::Recordset rs = conn().open(
      "SELECT COALESCE(SUM(prap_valor), 0) FROM Pre_Account_ToPay WHERE prap_pkey IN (" + in + ")",
      params);
  return rs.Fields(0).Value().to_currency();
}

bool close_into(db::Connection& c, const std::vector<std::string>& keys,
                const std::string& payable) {
  if (keys.empty()) return false;
  std::vector<db::Value> params;
  const std::string in = placeholders(keys, params);
  // The rows stay locked until the caller's transaction ends: a second closing waits and then
  // finds them closed.
  const long long open =
      c.open("SELECT COUNT(*) FROM (SELECT prap_pkey FROM Pre_Account_ToPay WHERE prap_pkey IN (" +
                 in + ") AND prap_topa_fkey IS NULL FOR UPDATE) o",
             params)
          .Fields(0)
          .Value()
          .as_integer();
  if (open != static_cast<long long>(keys.size())) return false;
  params.emplace_back(payable);
  c.execute("UPDATE Pre_Account_ToPay SET prap_topa_fkey = $" + std::to_string(params.size()) +
                ", prap_close_date = GETDATE() WHERE prap_pkey IN (" + in + ")",
            params);
  return true;
}

}  // namespace finance::pre_expenses
