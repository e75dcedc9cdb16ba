/*
 * Reads and rewrites the rows of `Process_Flow` over the session's connection. A route is the set
 * of rows sharing a master and a child product; an own route has a NULL master, which callers pass
 * as "". The readers fill plain structs by column position, so a SELECT list and the indexes below
 * it must change together. `save_step`, `paste_route` and `copy_route_to` run inside a transaction
 * scope and commit after their last statement; the other changes are single statements.
 * `paste_route` and `copy_route_to` share one pair of column lists, so a new step column has to be
 * added to both lists and to `save_step`.
 */
#include "production/routings/critical_route_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace production::routings {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Optional keys and the group are written through this, so "none" is stored as NULL. An own route
// depends on it: the queries find its steps by a NULL master.
db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

// An equipment as the route lists show it: its name, then "[memo]" when it has one.
std::string equipment_text(const char* alias) {
  // COALESCE turns the NULLs of an unmatched LEFT JOIN into "", so a step without that alternate
  // shows an empty text. A name "Lathe" with the memo "2" gives "Lathe[2]", without a space
  // between them.
  const std::string a(alias);
  return "btrim(COALESCE(" + a + ".ouqu_desc::text, '')) || CASE WHEN btrim(COALESCE(" + a +
         ".ouqu_memo::text, '')) <> '' THEN '[' || btrim(" + a +
         ".ouqu_memo::text) || ']'"
         " ELSE '' END";
}

// The condition of the route's steps: $1 the master ("" for an own route), $2 the product.
constexpr const char* kRoute =
    "((($1::text = '') AND f.prfl_master_prod_fkey IS NULL) OR f.prfl_master_prod_fkey = $1)"
    " AND f.prfl_child_prod_fkey = $2";

// The columns a copied step takes from its source `s`, in INSERT order after the keys.
constexpr const char* kCopiedColumns =
    "prfl_oper_code, prfl_oper_fkey, prfl_ouqu_fkey, prfl_ouqu_alter_1_fkey,"
    " prfl_ouqu_alter_2_fkey, prfl_ouqu_alter_3_fkey, prfl_ouqu_alter_4_fkey,"
    " prfl_ouqu_alter_5_fkey, prfl_tempo_padrao, prfl_tempo_padrao_alter_1,"
    " prfl_tempo_padrao_alter_2, prfl_tempo_padrao_alter_3, prfl_tempo_padrao_alter_4,"
    " prfl_tempo_padrao_alter_5, prfl_orientacao_fabricacao, prfl_tempo_padrao_setup,"
    " prfl_tempo_ociosidade, prfl_ignorar_centro_trabalho";
// Matched to `kCopiedColumns` by position alone, so both lists must keep the same order and
// length. Copies are normalised on the way: missing times become 0, the guidance is trimmed and
// the idle time is cut, not rounded, to two decimals (2.159 becomes 2.15). The sequence, operation
// and equipment keys go over unchanged.
constexpr const char* kCopiedValues =
    "s.prfl_oper_code, s.prfl_oper_fkey, s.prfl_ouqu_fkey, s.prfl_ouqu_alter_1_fkey,"
    " s.prfl_ouqu_alter_2_fkey, s.prfl_ouqu_alter_3_fkey, s.prfl_ouqu_alter_4_fkey,"
    " s.prfl_ouqu_alter_5_fkey, COALESCE(s.prfl_tempo_padrao, 0),"
    " COALESCE(s.prfl_tempo_padrao_alter_1, 0), COALESCE(s.prfl_tempo_padrao_alter_2, 0),"
    " COALESCE(s.prfl_tempo_padrao_alter_3, 0), COALESCE(s.prfl_tempo_padrao_alter_4, 0),"
    " COALESCE(s.prfl_tempo_padrao_alter_5, 0), btrim(COALESCE(s.prfl_orientacao_fabricacao,"
    " '')), COALESCE(s.prfl_tempo_padrao_setup, 0), trunc(COALESCE(s.prfl_tempo_ociosidade, 0),"
    " 2), COALESCE(s.prfl_ignorar_centro_trabalho, 0)";

}  // namespace

// Builds the SELECT in three blocks whose positions the reading loop relies on: key, sequence and
// operation at 0-2, six equipment texts at 3-8, six times at 9-14. The main equipment and the
// operation are INNER JOINs, so a step whose row in either table is missing is not listed.
std::vector<RouteStepRow> route_steps(const Route& route, const std::string& group) {
  std::string sql =
      "SELECT f.prfl_pkey, COALESCE(f.prfl_oper_code, 0), btrim(COALESCE(o.oper_desc::text, "
      "'')), " +
      equipment_text("e0");
  // Aliases e1 to e5 are used here before they are defined; the LEFT JOIN loop further down must
  // produce the same names.
  for (int n = 1; n <= 5; ++n) sql += ", " + equipment_text(("e" + std::to_string(n)).c_str());
  sql += ", COALESCE(f.prfl_tempo_padrao, 0)";
  for (int n = 1; n <= 5; ++n)
    sql += ", COALESCE(f.prfl_tempo_padrao_alter_" + std::to_string(n) + ", 0)";
  sql +=
      " FROM Process_Flow f INNER JOIN Our_Equipments e0 ON f.prfl_ouqu_fkey = e0.ouqu_pkey"
      " INNER JOIN Operations_And_Activities o ON f.prfl_oper_fkey = o.oper_pkey";
  // LEFT JOINs, because most alternates may be absent and the step must still appear.
  for (int n = 1; n <= 5; ++n) {
    const std::string a = "e" + std::to_string(n);
    sql += " LEFT JOIN Our_Equipments " + a + " ON f.prfl_ouqu_alter_" + std::to_string(n) +
           "_fkey = " + a + ".ouqu_pkey";
  }
  // An empty $3 switches the group filter off. The registration date and then the key settle the
  // order of steps that share a sequence number, so the list comes out the same on each read.
  sql += std::string(" WHERE ") + kRoute +
         " AND ($3::text = '' OR f.prfl_grupo = $3) ORDER BY f.prfl_oper_code, f.prfl_regi_date,"
         " f.prfl_pkey";
  db::Recordset rs = conn().open(
      sql, {db::Value(route.master), db::Value(route.child), db::Value(vb::Trim(group))});
  std::vector<RouteStepRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    RouteStepRow r;
    r.key = core::text_of(rs, 0);
    r.sequence = rs.Fields(1).Value().to_long();
    r.operation = core::text_of(rs, 2);
    // Index 0 is the main equipment and 1-5 the alternates; `times` uses the same indexes, so
    // `times[2]` belongs to `equipment[2]`.
    for (int n = 0; n < 6; ++n) r.equipment[static_cast<std::size_t>(n)] = core::text_of(rs, 3 + n);
    for (int n = 0; n < 6; ++n) {
      r.times[static_cast<std::size_t>(n)] = rs.Fields(9 + n).Value().to_currency();
    }
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<std::string> route_groups() {
  return core::first_column(
      conn().open("SELECT DISTINCT btrim(prfl_grupo::text) AS g FROM Process_Flow WHERE"
                  " btrim(COALESCE(prfl_grupo::text, '')) <> '' ORDER BY g"));
}

// The steps of one component collapse into a single row. Since they may carry different item keys,
// or none, MAX takes one for each kind; it skips NULLs, so one step with a key is enough for the
// component to have it.
std::vector<RouteComponent> route_components(const std::string& master) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(p.prod_desc::text, '')), btrim(f.prfl_child_prod_fkey::text),"
      " COALESCE(MAX(f.prfl_prit_fkey::text), ''), COALESCE(MAX(f.prfl_prmi_fkey::text), '')"
      " FROM Process_Flow f INNER JOIN Product p ON f.prfl_child_prod_fkey = p.prod_pkey"
      " WHERE f.prfl_master_prod_fkey = $1 GROUP BY f.prfl_child_prod_fkey, p.prod_desc"
      " ORDER BY p.prod_desc, f.prfl_child_prod_fkey",
      {db::Value(master)});
  std::vector<RouteComponent> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back(
        {core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2), core::text_of(rs, 3)});
  }
  return out;
}

// The composition wins whenever the product refers to one: the two halves of the UNION ALL exclude
// each other on `prco`. A composition without items therefore gives an empty list even if the
// product also has a technical sheet. Each half fills its own item key and leaves the other "".
// There is no ORDER BY, so callers cannot count on the order.
std::vector<MadeOfComponent> product_components(const std::string& product) {
  db::Recordset rs = conn().open(
      "WITH p AS (SELECT NULLIF(btrim(COALESCE(prod_prco_fkey::text, '')), '') AS prco,"
      " NULLIF(btrim(COALESCE(prod_prmo_fkey::text, '')), '') AS prmo FROM Product"
      " WHERE prod_pkey = $1)"
      " SELECT btrim(COALESCE(c.prod_bar__code::text, '')), btrim(COALESCE(c.prod_desc::text, '')),"
      " to_char(COALESCE(i.prit_qty, 0), 'FM999999990.000'), btrim(i.prit_prod_fkey::text),"
      " i.prit_pkey::text, '' FROM p JOIN Product_Composition_Iten i ON i.prit_prco_fkey = p.prco"
      " JOIN Product c ON c.prod_pkey = i.prit_prod_fkey WHERE p.prco IS NOT NULL"
      " UNION ALL"
      " SELECT btrim(COALESCE(c.prod_bar__code::text, '')), btrim(COALESCE(c.prod_desc::text, '')),"
      " to_char(COALESCE(m.prmi_qty, 0), 'FM999999990.000'), btrim(m.prmi_prod_fkey::text), '',"
      " m.prmi_pkey::text FROM p JOIN Product_Mount_Iten m ON m.prmi_prmo_fkey = p.prmo"
      " JOIN Product c ON c.prod_pkey = m.prmi_prod_fkey WHERE p.prco IS NULL",
      {db::Value(product)});
  std::vector<MadeOfComponent> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The database formats the quantity with a point and three fixed decimals; the replacement
    // makes it a decimal comma, so 1.5 arrives as "1.500" and leaves as "1,500".
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1),
                   vb::Replace(core::text_of(rs, 2), ".", ","), core::text_of(rs, 3),
                   core::text_of(rs, 4), core::text_of(rs, 5)});
  }
  return out;
}

// Nothing is returned for an unknown key, nor for a step whose main equipment or operation row is
// missing, because both are INNER JOINs. The alternates are read as bare keys without a join, and
// an unknown last user only leaves `updated_by` empty.
std::optional<RouteStep> load_step(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(f.prfl_oper_code, 0), f.prfl_oper_fkey, btrim(COALESCE("
      "o.oper_classification::text, '')) || ' - ' || btrim(COALESCE(o.oper_desc::text, '')),"
      " f.prfl_ouqu_fkey, COALESCE(f.prfl_ouqu_alter_1_fkey::text, ''),"
      " COALESCE(f.prfl_ouqu_alter_2_fkey::text, ''), COALESCE(f.prfl_ouqu_alter_3_fkey::text, ''),"
      " COALESCE(f.prfl_ouqu_alter_4_fkey::text, ''), COALESCE(f.prfl_ouqu_alter_5_fkey::text, ''),"
      " COALESCE(f.prfl_tempo_padrao, 0), COALESCE(f.prfl_tempo_padrao_alter_1, 0),"
      " COALESCE(f.prfl_tempo_padrao_alter_2, 0), COALESCE(f.prfl_tempo_padrao_alter_3, 0),"
      " COALESCE(f.prfl_tempo_padrao_alter_4, 0), COALESCE(f.prfl_tempo_padrao_alter_5, 0),"
      " COALESCE(f.prfl_tempo_padrao_setup, 0), COALESCE(f.prfl_tempo_ociosidade, 0),"
      " btrim(COALESCE(f.prfl_orientacao_fabricacao, '')), btrim(COALESCE(f.prfl_grupo::text, '')),"
      " COALESCE(f.prfl_ignorar_centro_trabalho, 0) <> 0, COALESCE(u.cuse_desc::text, ''),"
      " COALESCE(to_char(f.prfl_upda_date, 'DD/MM/YYYY HH24:MI'), '')"
      " FROM Process_Flow f INNER JOIN Our_Equipments e ON f.prfl_ouqu_fkey = e.ouqu_pkey"
      " INNER JOIN Operations_And_Activities o ON f.prfl_oper_fkey = o.oper_pkey"
      " LEFT JOIN VOQ_User u ON u.cuse_pkey = f.prfl_upda_cuse_fkey WHERE f.prfl_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  RouteStep s;
  s.sequence = rs.Fields(0).Value().to_long();
  s.operation = core::text_of(rs, 1);
  s.operation_text = core::text_of(rs, 2);
  // Columns 3-8 are the equipment keys and 9-14 their times, in the order main, then alternates
  // 1-5; the single fields start at 15.
  for (int n = 0; n < 6; ++n) s.equipment[static_cast<std::size_t>(n)] = core::text_of(rs, 3 + n);
  for (int n = 0; n < 6; ++n)
    s.times[static_cast<std::size_t>(n)] = rs.Fields(9 + n).Value().to_currency();
  s.setup = rs.Fields(15).Value().to_currency();
  s.idle = rs.Fields(16).Value().to_currency();
  s.guidance = core::text_of(rs, 17);
  s.group = core::text_of(rs, 18);
  s.ignore_work_centre = rs.Fields(19).Value().to_bool();
  s.updated_by = core::text_of(rs, 20);
  s.updated_at = core::text_of(rs, 21);
  return s;
}

// Cuts the time to two decimals, unlike `load_step`, which returns it as stored: 12.349 reads as
// 12.34 here. Compare the two only after bringing them to the same precision.
vb::Currency stored_standard_time(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT trunc(COALESCE(prfl_tempo_padrao, 0), 2) FROM Process_Flow WHERE prfl_pkey = $1",
      {db::Value(key)});
  return rs.EOF_() ? vb::Currency() : rs.Fields(0).Value().to_currency();
}

std::string save_step(const std::string& key, const NewStepPlace& place, const RouteStep& step,
                      bool propagate) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmCritical_Process_Flow_AddEvent_New.cmdSalvar_Click()");
  // The order of these pushes fixes the parameter numbers of both statements: sequence and
  // operation are $1-$2, equipment $3-$8, times $9-$14, then guidance, group, setup, idle, the
  // work centre flag and the user as $15-$20. What is pushed afterwards starts at $21 and differs
  // between INSERT and UPDATE. A value inserted in the middle shifts every later number.
  std::vector<db::Value> values = {db::Value(static_cast<long>(step.sequence)),
                                   db::Value(step.operation)};
  for (const std::string& e : step.equipment) values.push_back(text_or_null(e));
  for (const vb::Currency& t : step.times) values.push_back(db::Value(t));
  values.push_back(db::Value(step.guidance));
  values.push_back(text_or_null(vb::Trim(step.group)));
  values.push_back(db::Value(step.setup));
  values.push_back(db::Value(step.idle));
  values.push_back(db::Value(step.ignore_work_centre ? 1 : 0));
  values.push_back(db::Value(Session().UserKey));
  // $1..$21 are the step's columns; the keys follow.
  constexpr const char* kSet =
      "prfl_oper_code = $1, prfl_oper_fkey = $2, prfl_ouqu_fkey = $3,"
      " prfl_ouqu_alter_1_fkey = $4, prfl_ouqu_alter_2_fkey = $5, prfl_ouqu_alter_3_fkey = $6,"
      " prfl_ouqu_alter_4_fkey = $7, prfl_ouqu_alter_5_fkey = $8, prfl_tempo_padrao = $9,"
      " prfl_tempo_padrao_alter_1 = $10, prfl_tempo_padrao_alter_2 = $11,"
      " prfl_tempo_padrao_alter_3 = $12, prfl_tempo_padrao_alter_4 = $13,"
      " prfl_tempo_padrao_alter_5 = $14, prfl_orientacao_fabricacao = $15, prfl_grupo = $16,"
      " prfl_tempo_padrao_setup = $17, prfl_tempo_ociosidade = $18,"
      " prfl_ignorar_centro_trabalho = $19, prfl_upda_cuse_fkey = $20, prfl_upda_date = GETDATE()";
  std::string saved = key;
  // Only a new step takes its master, product and item keys from `place`. A rewritten step stays
  // in the route it was stored in, and there `place` matters just for the product used by
  // `propagate`.
  if (key.empty()) {
    values.push_back(text_or_null(place.route.master));
    values.push_back(db::Value(place.route.child));
    // The sheet item goes first, as $23 for `prfl_prmi_fkey`, and the composition item second, as
    // $24 for `prfl_prit_fkey`; this is the reverse of their order in `NewStepPlace`.
    values.push_back(text_or_null(place.sheet_item));
    values.push_back(text_or_null(place.composition_item));
    db::Recordset rs = c.open(
        "INSERT INTO Process_Flow (prfl_pkey, prfl_master_prod_fkey, prfl_child_prod_fkey,"
        " prfl_regi_date, prfl_prmi_fkey, prfl_prit_fkey, prfl_oper_code, prfl_oper_fkey,"
        " prfl_ouqu_fkey, prfl_ouqu_alter_1_fkey, prfl_ouqu_alter_2_fkey, prfl_ouqu_alter_3_fkey,"
        " prfl_ouqu_alter_4_fkey, prfl_ouqu_alter_5_fkey, prfl_tempo_padrao,"
        " prfl_tempo_padrao_alter_1, prfl_tempo_padrao_alter_2, prfl_tempo_padrao_alter_3,"
        " prfl_tempo_padrao_alter_4, prfl_tempo_padrao_alter_5, prfl_orientacao_fabricacao,"
        " prfl_grupo, prfl_tempo_padrao_setup, prfl_tempo_ociosidade,"
        " prfl_ignorar_centro_trabalho, prfl_upda_cuse_fkey, prfl_upda_date)"
        " VALUES (NEWID(), $21, $22, GETDATE(), $23, $24, $1, $2, $3, $4, $5, $6, $7, $8, $9,"
        " $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20, GETDATE()) RETURNING prfl_pkey",
        values);
    // The key is generated by the database, so RETURNING is the only way the caller learns it.
    saved = core::text_of(rs, 0);
  } else {
    values.push_back(db::Value(key));
    // No row updated means the step was deleted in the meantime. Leaving here also keeps the
    // appointments below untouched, so they never receive the time of a step that was not saved.
    if (c.execute(std::string("UPDATE Process_Flow SET ") + kSet + " WHERE prfl_pkey = $21",
                  values) == 0) {
      tx.rollback();
      return {};
    }
  }
  // Matches by operation and product only, so appointments are changed whatever master or group
  // the step belongs to. The operation is the one just saved, not the one the step had before, and
  // only the main equipment's time, `times[0]`, is pushed.
  if (propagate) {
    c.execute(
        "UPDATE Production_Order_Moviment_Detail SET prmd_tempo_producao_padrao = $1"
        " WHERE prmd_oper_fkey = $2 AND prmd_prod_fkey = $3",
        {db::Value(step.times[0]), db::Value(step.operation), db::Value(place.route.child)});
  }
  tx.commit();
  return saved;
}

std::int64_t delete_step(const std::string& key) {
  return conn().execute("DELETE FROM Process_Flow WHERE prfl_pkey = $1", {db::Value(key)});
}

// Only adds: steps the target already has stay, so pasting twice leaves two copies. Each copy
// keeps its source step's group and sequence but takes the master, product and item keys of the
// target, with a new key and the current user. A source without steps copies nothing and returns
// 0.
std::int64_t paste_route(const Route& source, const NewStepPlace& target) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmCritical_Process_Flow.PasteRoute()");
  const std::int64_t copied = c.execute(
      std::string("INSERT INTO Process_Flow (prfl_pkey, prfl_master_prod_fkey,"
                  " prfl_child_prod_fkey, prfl_regi_date, prfl_prmi_fkey, prfl_prit_fkey,"
                  " prfl_grupo, prfl_upda_cuse_fkey, prfl_upda_date, ") +
          kCopiedColumns +
          ") SELECT NEWID(), $3, $4, GETDATE(), $5, $6, s.prfl_grupo, $7,"
          " GETDATE(), " +
          kCopiedValues +
          " FROM Process_Flow s WHERE ((($1::text = '') AND s.prfl_master_prod_fkey IS NULL)"
          " OR s.prfl_master_prod_fkey = $1) AND s.prfl_child_prod_fkey = $2"
          " ORDER BY s.prfl_oper_code, s.prfl_pkey",
      {db::Value(source.master), db::Value(source.child), text_or_null(target.route.master),
       db::Value(target.route.child), text_or_null(target.sheet_item),
       text_or_null(target.composition_item), db::Value(Session().UserKey)});
  tx.commit();
  return copied;
}

std::int64_t delete_routes_not_in(const std::string& master, const std::vector<std::string>& kept) {
  std::string list;
  // The keys travel as one text parameter joined by the control character 0x1F, which the SQL
  // splits again with chr(31); both sides must use the same separator. With "A" and "B" kept, the
  // steps of component "C" under this master are deleted. Own routes are out of reach, since their
  // NULL master never equals $1.
  for (const std::string& k : kept) list += (list.empty() ? "" : "\x1f") + k;
  return conn().execute(
      "DELETE FROM Process_Flow WHERE prfl_master_prod_fkey = $1 AND NOT"
      " (prfl_child_prod_fkey::text = ANY (string_to_array(NULLIF($2::text, ''), chr(31))))",
      {db::Value(master), db::Value(list)});
}

// The column name is chosen between two fixed literals, as it cannot be a parameter. The backslash
// must be escaped before the wildcards, or the backslashes added for `%` and `_` would be doubled
// in turn: "10%" becomes "10\%" and then gets the trailing `%`, matching codes that start with a
// literal "10%". Rows are sorted by code even when searching by name.
std::vector<ProductRow> find_products(const std::string& text, bool by_code,
                                      const std::string& except) {
  db::Recordset rs = conn().open(
      std::string("SELECT prod_pkey, btrim(COALESCE(prod_bar__code::text, '')),"
                  " btrim(COALESCE(prod_desc::text, '')) FROM Product WHERE ") +
          (by_code ? "prod_bar__code" : "prod_desc") +
          " LIKE replace(replace(replace($1::text, '\\', '\\\\'), '%', '\\%'), '_', '\\_') || '%'"
          " AND prod_pkey <> $2 ORDER BY 2, 1",
      {db::Value(text), db::Value(except)});
  std::vector<ProductRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  }
  return out;
}

std::string product_desc(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT btrim(COALESCE(prod_desc::text, '')) FROM Product WHERE prod_pkey = $1",
                  {db::Value(key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// If several products share the code, the one with the lowest key is taken, so repeated lookups
// agree. The code is trimmed before an exact comparison.
std::optional<ProductRow> product_by_code(const std::string& code) {
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, btrim(COALESCE(prod_bar__code::text, '')),"
      " btrim(COALESCE(prod_desc::text, '')) FROM Product WHERE prod_bar__code = $1"
      " ORDER BY prod_pkey LIMIT 1",
      {db::Value(vb::Trim(code))});
  if (rs.EOF_()) return std::nullopt;
  return ProductRow{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}

std::optional<ProductRow> product_by_key(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, btrim(COALESCE(prod_bar__code::text, '')),"
      " btrim(COALESCE(prod_desc::text, '')) FROM Product WHERE prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return ProductRow{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}

std::int64_t copy_route_to(const std::string& source, const std::string& group,
                           const std::vector<std::string>& targets,
                           const std::string& target_group) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmCritical_Process_Flow_CopyTo.cmdPaste_Click()");
  // Shared by the DELETE and the INSERT below, so both see the same source steps and must number
  // their parameters alike: $1 source, $2 source group, $3 target, $4 target group. Steps without
  // a main equipment or operation row are left out here, whereas `paste_route` copies them too.
  const std::string copied_steps =
      "FROM Process_Flow s INNER JOIN Our_Equipments e ON s.prfl_ouqu_fkey = e.ouqu_pkey"
      " INNER JOIN Operations_And_Activities o ON s.prfl_oper_fkey = o.oper_pkey"
      " WHERE s.prfl_master_prod_fkey IS NULL AND s.prfl_child_prod_fkey = $1"
      " AND ($2::text = '' OR s.prfl_grupo = $2)";
  // The group a copy takes: the one chosen for the targets, else its source step's.
  const std::string copy_group =
      "CASE WHEN $4::text <> '' THEN $4::text ELSE NULLIF(btrim(COALESCE(s.prfl_grupo::text,"
      " '')), '') END";
  std::int64_t per_target = 0;
  // For each target the DELETE runs first, otherwise it would remove the new copies as well. The
  // source must not be among the targets: without a target group its steps would be gone before
  // the INSERT reads them. A target listed twice ends up with one set of copies, because the
  // second round replaces the first.
  for (const std::string& target : targets) {
    // The target's own-route steps of every group the copies take are replaced.
    c.execute(
        "DELETE FROM Process_Flow t WHERE t.prfl_master_prod_fkey IS NULL AND"
        " t.prfl_child_prod_fkey = $3 AND COALESCE(NULLIF(btrim(COALESCE(t.prfl_grupo::text,"
        " '')), ''), chr(31)) IN (SELECT COALESCE(" +
            copy_group + ", chr(31)) " + copied_steps + ")",
        {db::Value(source), db::Value(vb::Trim(group)), db::Value(target),
         db::Value(vb::Trim(target_group))});
    // With no target group and source steps in "A", "B" and no group, the target loses its steps
    // in those three and keeps its "C"; with target group "X" it loses only "X" and all copies
    // land there. The DELETE uses chr(31) for "no group" because a NULL would never match in IN.
    // The copies form an own route, hence the NULL master and item keys. The count is overwritten
    // each round, so the result is per target and not a total, and 0 without targets.
    per_target = c.execute(
        std::string("INSERT INTO Process_Flow (prfl_pkey, prfl_master_prod_fkey,"
                    " prfl_child_prod_fkey, prfl_regi_date, prfl_prmi_fkey, prfl_prit_fkey,"
                    " prfl_grupo, prfl_upda_cuse_fkey, prfl_upda_date, ") +
            kCopiedColumns + ") SELECT NEWID(), NULL, $3, GETDATE(), NULL, NULL, " + copy_group +
            ", $5, GETDATE(), " + kCopiedValues + " " + copied_steps +
            " ORDER BY s.prfl_oper_code, s.prfl_pkey",
        {db::Value(source), db::Value(vb::Trim(group)), db::Value(target),
         db::Value(vb::Trim(target_group)), db::Value(Session().UserKey)});
  }
  tx.commit();
  return per_target;
}

// The NULL master condition spares the steps this product has as a component inside other
// products.
std::int64_t delete_own_route(const std::string& product, const std::string& group) {
  return conn().execute(
      "DELETE FROM Process_Flow WHERE prfl_master_prod_fkey IS NULL AND prfl_child_prod_fkey = $1"
      " AND ($2::text = '' OR prfl_grupo = $2)",
      {db::Value(product), db::Value(vb::Trim(group))});
}

}  // namespace production::routings
