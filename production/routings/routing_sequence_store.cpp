/*
 * Reads and changes an order's or a programming's routing sheet through SQL on Process_Flow_Report
 * (the operations) and Process_Flow_Report_Item (their materials). The sheet-wide queries share
 * one row filter built from the scope, with $1 the programming and $2 the order, so a query's own
 * values start at $3. Deleting, moving, renumbering, restarting and assigning lock the sheet's
 * rows first and make their checks under that lock, before the first write. Pending material is
 * not stored but computed as source quantity minus what the item rows hand out, so inserting or
 * deleting item rows is enough to change it. Adding and moving finish with relink, which puts the
 * sequence's links back on its end operations.
 */
#include "production/routings/routing_sequence_store.h"

#include <map>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"

namespace production::routing_sequence {

using core::text_of;
using core::trimmed;

namespace {

// The sheet's rows of `f`, with $1 the programming and $2 the order; written for the one kind
// of sheet, so the planner goes straight to its index.
std::string where(const Scope& s) {
  // Each form selects by one parameter and merely mentions the other in a test that the bound
  // value meets. PostgreSQL must be able to tell the type of every bound parameter, so dropping
  // the idle test would break the queries that pass both.
  return s.prom.empty() ? "(f.flcr_prom_fkey IS NULL AND f.flcr_pror_fkey = $2 AND $1::text = '')"
                        : "(f.flcr_prom_fkey = $1 AND $2::text IS NOT NULL)";
}
// First and last operation of a sequence: by the code read as a number, so that "100" comes
// after "20".
constexpr const char* kByCode =
    "(CASE WHEN trim(f.flcr_oper_code::text) ~ '^[0-9]+(\\.[0-9]+)?$' THEN"
    " trim(f.flcr_oper_code::text)::numeric END) NULLS LAST, f.flcr_order, f.flcr_pkey";

// The programming goes first and the order second, the reverse of their declaration in Scope.
// where() depends on this order.
std::vector<db::Value> params(const Scope& s) { return {db::Value(s.prom), db::Value(s.pror)}; }
// The extra value becomes $3. Queries with more values of their own build the list by hand and
// keep the same first two.
std::vector<db::Value> params(const Scope& s, db::Value v) {
  return {db::Value(s.prom), db::Value(s.pror), std::move(v)};
}
// A NULL column reads as 0, so an unset time and a stored zero look the same to callers.
// Positions, sequences and counts pass through here too and are then cast to int.
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}
db::Value text_or_null(const std::string& v) {
  return v.empty() ? db::Value::null() : db::Value(v);
}

// Locks the sheet's rows in key order: changes of one sheet take turns.
void lock_sheet(db::Connection& conn, const Scope& scope) {
  // Taking the row locks in key order keeps two sessions from each holding a row the other waits
  // for. The locks last until the transaction ends, so this belongs inside an open transaction
  // scope and ahead of the checks that rely on it.
  conn.execute(std::string("SELECT 1 FROM Process_Flow_Report f WHERE ") + where(scope) +
                   " ORDER BY f.flcr_pkey FOR UPDATE",
               params(scope));
}

// Whether an appointment of its programming carries the id of one of the operations the
// condition on `f` selects ($3 its value).
bool appointed(db::Connection& conn, const std::string& condition, db::Value value) {
  // The value is the only one bound here, so the condition must refer to it as $1. The join
  // compares programming keys with =, which a NULL does not satisfy, so an operation without a
  // programming matches no appointment.
  db::Recordset rs = conn.open(
      "SELECT 1 FROM Production_Order_Moviment_Detail d JOIN Process_Flow_Report f ON f.flcr_id"
      " = d.prmd_id AND f.flcr_prom_fkey = d.prmd_prom_fkey WHERE " +
          condition + " LIMIT 1",
      {std::move(value)});
  return !rs.EOF_();
}

// The source rows of the scope with what is assigned of their product and what is pending.
constexpr const char* kPending =
    "WITH src AS (SELECT prhy_prod_fkey AS prod, COALESCE(prhy_saldo_alocado, 0) AS total FROM"
    " Production_Order_Moviment_History WHERE NULLIF($1::text, '') IS NOT NULL AND"
    " prhy_prom_fkey = $1 UNION ALL SELECT poit_prod_fkey, COALESCE(poit_qty_requisitado, 0)"
    " FROM Production_Order_Moviment_Itens WHERE NULLIF($1::text, '') IS NULL AND"
    " poit_pror_fkey = $2), given AS (SELECT i.flcri_prod_fkey AS prod, SUM(i.flcri_qtde) AS q"
    " FROM Process_Flow_Report_Item i JOIN Process_Flow_Report f ON f.flcr_pkey ="
    " i.flcri_flcr_fkey WHERE ";

// Completes the query that kPending leaves open at the WHERE of `given`, then appends the caller's
// statement, which may be a SELECT or an INSERT fed from `rows`. The assigned sum is per product
// over the whole sheet: a source total of 10 with 4 handed out gives 6 pending. The LEFT JOIN
// keeps products with nothing assigned yet, which count as 0. A product with several source rows
// shows the same assigned sum on each of them.
std::string pending_sql(const Scope& scope, const std::string& select) {
  return std::string(kPending) + where(scope) +
         " GROUP BY i.flcri_prod_fkey), rows AS (SELECT s.prod, s.total, COALESCE(g.q, 0) AS"
         " assigned, s.total - COALESCE(g.q, 0) AS pending FROM src s LEFT JOIN given g ON g.prod"
         " = s.prod) " +
         select;
}

}  // namespace

// The marks come from the reverse side of the links: the subquery collects the keys that other
// rows name as divergent or convergent target, and a key named in both ways gets " [C|D]". It
// searches by the order, so scope.pror must be filled even for a programming's sheet, whose own
// rows are found without it.
std::vector<Operation> operations(db::Connection& conn, const Scope& scope, int sequence,
                                  const std::string& product) {
  // The sequence and the product are written as plain comparisons, and the product only when
  // one is asked for: the planner then reads the sheet's index and sees how many rows come,
  // where a COALESCE or an "empty or equal" test would have it plan for a single row.
  std::vector<db::Value> values = params(scope);
  std::string narrowing;
  // Rows with a NULL sequence belong to the main sequence, as they do in the queries elsewhere
  // that read the column through COALESCE.
  if (sequence == 0) {
    narrowing = " AND (f.flcr_sequencia = 0 OR f.flcr_sequencia IS NULL)";
  } else {
    values.emplace_back(sequence);
    narrowing = " AND f.flcr_sequencia = $" + std::to_string(values.size());
  }
  // The placeholder number is the size of the list after the push, so it fits whichever filters
  // are present: sequence 2 with a product gives $3 and $4, while sequence 0 binds no sequence and
  // the product becomes $3.
  if (!product.empty()) {
    values.emplace_back(product);
    narrowing += " AND f.flcr_prod_fkey = $" + std::to_string(values.size());
  }
  db::Recordset rs = conn.open(
      std::string(
          "SELECT f.flcr_pkey, f.flcr_prod_fkey, p.prod_desc, f.flcr_oper_code, CASE WHEN m.d"
          " AND m.c THEN ' [C|D]' WHEN m.d THEN ' [D]' WHEN m.c THEN ' [C]' ELSE '' END,"
          " f.flcr_oper_fkey, o.oper_desc, f.flcr_ouqu_fkey, trim(COALESCE(e.ouqu_desc, '')) ||"
          " ' - ' || trim(COALESCE(e.ouqu_memo, '')), f.flcr_id, f.flcr_prfl_fkey,"
          " f.flcr_tempo_padrao, f.flcr_tempo_setup, COALESCE(f.flcr_ignorar_centro_trabalho, 0)"
          " <> 0, COALESCE(o.oper_bloqueio, 0) <> 0,"
          " f.flcr_order FROM Process_Flow_Report f LEFT JOIN Operations_And_Activities o ON"
          " o.oper_pkey = f.flcr_oper_fkey LEFT JOIN Our_Equipments e ON e.ouqu_pkey ="
          " f.flcr_ouqu_fkey LEFT JOIN Product p ON p.prod_pkey = f.flcr_prod_fkey"
          // The order's link targets, read once: links stay within one order's sheets.
          " LEFT JOIN (SELECT k, bool_or(d) AS d, bool_or(NOT d) AS c FROM (SELECT"
          " flcr_divergente_flcr_fkey AS k, true AS d FROM Process_Flow_Report WHERE"
          " flcr_divergente_flcr_fkey IS NOT NULL AND flcr_pror_fkey = $2 UNION ALL SELECT"
          " flcr_convergente_flcr_fkey, false FROM Process_Flow_Report WHERE"
          " flcr_convergente_flcr_fkey IS NOT NULL AND flcr_pror_fkey = $2) x GROUP BY k) m ON"
          " m.k = f.flcr_pkey WHERE ") +
          where(scope) + narrowing + " ORDER BY f.flcr_order, f.flcr_pkey",
      values);
  std::vector<Operation> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The field numbers follow the SELECT list above, so a column inserted in its middle shifts
    // each one after it.
    Operation o;
    o.key = text_of(rs, 0);
    o.product = text_of(rs, 1);
    o.product_desc = trimmed(rs, 2);
    o.code = trimmed(rs, 3);
    o.marks = text_of(rs, 4);
    o.operation = text_of(rs, 5);
    o.operation_desc = trimmed(rs, 6);
    o.equipment = text_of(rs, 7);
    o.equipment_text = trimmed(rs, 8);
    o.id = trimmed(rs, 9);
    o.step = text_of(rs, 10);
    o.standard_time = number(rs, 11);
    o.setup_time = number(rs, 12);
    o.ignore_work_centre = rs.Fields(13).Value().to_bool();
    o.blocked = rs.Fields(14).Value().to_bool();
    o.position = static_cast<int>(number(rs, 15));
    out.push_back(std::move(o));
  }
  return out;
}

// Both halves of the UNION read the sequence's rows and join to the operation the link names, so a
// blank link or one whose target is gone yields no row and leaves that Link empty. The constant
// 'D' or 'C' in the first column tells the halves apart, since their order in the result is not
// fixed.
std::pair<Link, Link> links(db::Connection& conn, const Scope& scope, int sequence) {
  std::pair<Link, Link> out;
  // The main sequence carries no links of its own: relink writes none for it either.
  if (sequence == 0) return out;
  db::Recordset rs = conn.open(
      std::string("SELECT 'D', l.flcr_pkey, trim(l.flcr_oper_code::text) || ' | ' ||"
                  " trim(COALESCE(o.oper_desc, '')) FROM Process_Flow_Report f JOIN"
                  " Process_Flow_Report l ON l.flcr_pkey = NULLIF(trim(f.flcr_divergente_flcr_fkey"
                  "::text), '') LEFT JOIN Operations_And_Activities o ON o.oper_pkey ="
                  " l.flcr_oper_fkey WHERE ") +
          where(scope) +
          " AND f.flcr_sequencia = $3 UNION ALL SELECT 'C', l.flcr_pkey,"
          " trim(l.flcr_oper_code::text) || ' | ' || trim(COALESCE(o.oper_desc, '')) FROM"
          " Process_Flow_Report f JOIN Process_Flow_Report l ON l.flcr_pkey ="
          " NULLIF(trim(f.flcr_convergente_flcr_fkey::text), '') LEFT JOIN"
          " Operations_And_Activities o ON o.oper_pkey = l.flcr_oper_fkey WHERE " +
          where(scope) + " AND f.flcr_sequencia = $3",
      params(scope, db::Value(sequence)));
  for (; !rs.EOF_(); rs.MoveNext()) {
    // If several rows of the sequence hold a link of the same kind, the last one read stays.
    // relink leaves at most one of each kind.
    Link& l = text_of(rs, 0) == "D" ? out.first : out.second;
    l.key = text_of(rs, 1);
    l.caption = text_of(rs, 2);
  }
  return out;
}

// Builds the same "code | activity" text as links and main_operations, so the three must change
// together. The LEFT JOIN still finds the operation when its activity record is missing, and the
// text then ends after the bar.
std::string caption(db::Connection& conn, const std::string& flcr_pkey) {
  db::Recordset rs = conn.open(
      "SELECT trim(f.flcr_oper_code::text) || ' | ' || trim(COALESCE(o.oper_desc, '')) FROM"
      " Process_Flow_Report f LEFT JOIN Operations_And_Activities o ON o.oper_pkey ="
      " f.flcr_oper_fkey WHERE f.flcr_pkey = $1",
      {db::Value(flcr_pkey)});
  return rs.EOF_() ? std::string() : text_of(rs, 0);
}

// The filter goes by position but the sorting by code read as a number: 20 comes before 100, and a
// code such as "10A", which is not a plain number, comes after the numeric ones.
std::vector<Link> main_operations(db::Connection& conn, const Scope& scope, int after_position) {
  db::Recordset rs = conn.open(
      std::string("SELECT f.flcr_pkey, trim(f.flcr_oper_code::text) || ' | ' ||"
                  " trim(COALESCE(o.oper_desc, '')) FROM Process_Flow_Report f LEFT JOIN"
                  " Operations_And_Activities o ON o.oper_pkey = f.flcr_oper_fkey WHERE ") +
          where(scope) + " AND COALESCE(f.flcr_sequencia, 0) = 0 AND f.flcr_order > $3 ORDER BY " +
          kByCode,
      params(scope, db::Value(after_position)));
  std::vector<Link> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({text_of(rs, 0), text_of(rs, 1)});
  return out;
}

// An aggregate without GROUP BY returns exactly one row even for an empty sheet, so the field is
// read without an EOF test. restart uses the result to see whether branches exist.
int highest_sequence(db::Connection& conn, const Scope& scope) {
  db::Recordset rs = conn.open(
      std::string("SELECT COALESCE(MAX(f.flcr_sequencia), 0) FROM Process_Flow_Report f WHERE ") +
          where(scope),
      params(scope));
  return static_cast<int>(number(rs, 0));
}

// NULL and 0 merge into one entry. An empty sheet gives an empty list here, where highest_sequence
// gives 0.
std::vector<int> sequences(db::Connection& conn, const Scope& scope) {
  db::Recordset rs = conn.open(
      std::string("SELECT DISTINCT COALESCE(f.flcr_sequencia, 0) FROM Process_Flow_Report f"
                  " WHERE ") +
          where(scope) + " ORDER BY 1",
      params(scope));
  std::vector<int> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(static_cast<int>(number(rs, 0)));
  return out;
}

// Grouping is by product key, so two products with the same description stay separate entries; MAX
// only picks the one description each key has. Operations whose product record does not exist drop
// out through the inner join.
std::vector<std::pair<std::string, std::string>> products(db::Connection& conn,
                                                          const Scope& scope) {
  db::Recordset rs = conn.open(
      std::string("SELECT f.flcr_prod_fkey, MAX(trim(p.prod_desc)) FROM Process_Flow_Report f"
                  " JOIN Product p ON p.prod_pkey = f.flcr_prod_fkey WHERE ") +
          where(scope) + " GROUP BY f.flcr_prod_fkey ORDER BY 2, 1",
      params(scope));
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(trimmed(rs, 0), text_of(rs, 1));
  return out;
}

// The 0 for a missing operation, handed on to main_operations as the position, selects every main
// operation with a positive position.
int position_of(db::Connection& conn, const std::string& flcr_pkey) {
  db::Recordset rs = conn.open("SELECT flcr_order FROM Process_Flow_Report WHERE flcr_pkey = $1",
                               {db::Value(flcr_pkey)});
  return rs.EOF_() ? 0 : static_cast<int>(number(rs, 0));
}

// An empty group applies no group filter. The step key is filled and the route stays 0, the
// reverse of what route_operations returns, and that is how the two sources can be told apart
// later. Steps whose activity record is missing are left out by the inner join.
std::vector<SourceOperation> source_operations(db::Connection& conn, const std::string& product,
                                               const std::string& group) {
  db::Recordset rs = conn.open(
      "SELECT f.prfl_oper_code, o.oper_desc, f.prfl_ouqu_fkey, f.prfl_oper_fkey, f.prfl_pkey,"
      " f.prfl_tempo_padrao, f.prfl_tempo_padrao_setup, f.prfl_tempo_ociosidade,"
      " COALESCE(f.prfl_ignorar_centro_trabalho, 0) <> 0 FROM Process_Flow f JOIN"
      " Operations_And_Activities o ON o.oper_pkey = f.prfl_oper_fkey WHERE"
      " f.prfl_child_prod_fkey = $1 AND ($2 = '' OR f.prfl_grupo = $2) ORDER BY f.prfl_oper_code,"
      " f.prfl_pkey",
      {db::Value(product), db::Value(group)});
  std::vector<SourceOperation> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    SourceOperation s;
    s.code = trimmed(rs, 0);
    s.operation_desc = trimmed(rs, 1);
    s.equipment = text_of(rs, 2);
    s.operation = text_of(rs, 3);
    s.step = text_of(rs, 4);
    s.product = product;
    s.standard_time = number(rs, 5);
    s.setup_time = number(rs, 6);
    s.idle_time = number(rs, 7);
    s.ignore_work_centre = rs.Fields(8).Value().to_bool();
    out.push_back(std::move(s));
  }
  return out;
}

// Joins two lists: first the routes linked directly to the order's product or to one of its
// components, then those matched through the product's attribute values. Duplicates are not
// removed, so a route may be offered once as linked and again for each attribute group it
// satisfies, with a caption that tells the reason.
std::vector<RouteEntry> manufacturing_routes(db::Connection& conn, const std::string& pror) {
  std::vector<RouteEntry> out;
  db::Recordset linked = conn.open(
      "SELECT 'ROTA: ' || trim(COALESCE(r.rotaf_nome, '')) || '   ||   ' || trim(COALESCE("
      "p.prod_desc, '')) || ']', trim(l.rtprd_prod_fkey::text), r.rotaf_id FROM"
      " Rota_Fabricacao_Produtos l JOIN Rota_Fabricacao r ON r.rotaf_id = l.rtprd_rotaf_id JOIN"
      " Product p ON p.prod_pkey = l.rtprd_prod_fkey WHERE l.rtprd_prod_fkey IN (SELECT"
      " pror_prod_fkey FROM Production_Order WHERE pror_pkey = $1 UNION SELECT poit_prod_fkey FROM"
      " Production_Order_Moviment_Itens WHERE poit_pror_fkey = $1) ORDER BY p.prod_desc,"
      " r.rotaf_nome, r.rotaf_id",
      {db::Value(pror)});
  // The product of a linked entry is the one the link names, which may be a component rather than
  // the order's own product.
  for (; !linked.EOF_(); linked.MoveNext())
    out.push_back({text_of(linked, 0), text_of(linked, 1), static_cast<int>(number(linked, 2))});
  // Per attribute group the product chose every attribute of: the routes that ask each of
  // those choices and none of whose own conditions the product's values contradict.
  db::Recordset chosen = conn.open(
      "WITH product AS (SELECT pror_prod_fkey AS prod FROM Production_Order WHERE pror_pkey ="
      " $1), choices AS (SELECT DISTINCT d.pagd_patg_fkey AS patg, m.pmat_patd_fkey AS patd,"
      " m.pmat_padv_fkey AS padv FROM Product_Mount_Attributes_Used m JOIN"
      " Product_Attribute_Group_Definition d ON d.pagd_patd_fkey = m.pmat_patd_fkey WHERE"
      " m.pmat_prod_fkey = (SELECT prod FROM product) AND m.pmat_seli_fkey IS NULL), groups AS"
      " (SELECT g.patg_pkey, g.patg_nome, g.patg_order FROM Product_Attribute_Group g WHERE"
      " (SELECT COUNT(*) FROM choices c WHERE c.patg = g.patg_pkey) > 0 AND (SELECT COUNT(*)"
      " FROM choices c WHERE c.patg = g.patg_pkey) = (SELECT COUNT(*) FROM"
      " Product_Attribute_Group_Definition d WHERE d.pagd_patg_fkey = g.patg_pkey)) SELECT"
      " 'ROTA VIA ATRIBUTOS: ' || r.rotaf_id || ' - ' || trim(COALESCE(r.rotaf_nome, '')) || '"
      " [GRUPO: ' || trim(g.patg_nome) || ']', (SELECT trim(prod::text) FROM product),"
      " r.rotaf_id FROM groups g JOIN Rota_Fabricacao r ON NOT EXISTS (SELECT 1 FROM choices c"
      " WHERE c.patg = g.patg_pkey AND NOT EXISTS (SELECT 1 FROM Rota_Fabricacao_Atributos a"
      " WHERE a.rfatr_rotaf_id = r.rotaf_id AND a.rfatr_patd_fkey = c.patd AND a.rfatr_padv_fkey"
      " = c.padv)) WHERE NOT EXISTS (SELECT 1 FROM Rota_Fabricacao_Atributos a WHERE"
      " a.rfatr_rotaf_id = r.rotaf_id AND (NOT EXISTS (SELECT 1 FROM"
      " Product_Mount_Attributes_Used m WHERE m.pmat_prod_fkey = (SELECT prod FROM product) AND"
      " m.pmat_patd_fkey = a.rfatr_patd_fkey) OR EXISTS (SELECT 1 FROM"
      " Product_Mount_Attributes_Used m WHERE m.pmat_prod_fkey = (SELECT prod FROM product) AND"
      " m.pmat_patd_fkey = a.rfatr_patd_fkey AND m.pmat_padv_fkey IS DISTINCT FROM"
      " a.rfatr_padv_fkey))) ORDER BY g.patg_order, r.rotaf_id",
      {db::Value(pror)});
  // A group takes part only when its choices are as many as its defined attributes: 2 choices of 3
  // leave it out. If the group's choices are A=1 and B=2, a route must ask for both. Should the
  // route also ask C=3, the product must have C with the value 3 and no other; lacking C
  // altogether excludes the route as well. These entries carry the order's own product.
  for (; !chosen.EOF_(); chosen.MoveNext())
    out.push_back({text_of(chosen, 0), text_of(chosen, 1), static_cast<int>(number(chosen, 2))});
  return out;
}

// The product is only copied into each step and filters nothing. Route items refer to the activity
// by its id, so the join fetches oper_pkey, the kind of key source_operations also returns. The
// step key stays empty because these rows come from no critical route.
std::vector<SourceOperation> route_operations(db::Connection& conn, int route,
                                              const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT i.rotfi_sequencia, o.oper_desc, i.rotfi_ouqu_fkey, o.oper_pkey,"
      " i.rotfi_tempo_producao, i.rotfi_tempo_setup, i.rotfi_tempo_ociosidade,"
      " COALESCE(i.rotfi_ignorar_centro_trabalho, 0) <> 0 FROM Rota_Fabricacao_Item i JOIN"
      " Operations_And_Activities o ON o.oper_id = i.rotfi_oper_id WHERE i.rotfi_rotaf_id = $1"
      " ORDER BY i.rotfi_sequencia, i.rotfi_id",
      {db::Value(route)});
  std::vector<SourceOperation> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    SourceOperation s;
    s.code = trimmed(rs, 0);
    s.operation_desc = trimmed(rs, 1);
    s.equipment = text_of(rs, 2);
    s.operation = text_of(rs, 3);
    s.product = product;
    s.route = route;
    s.standard_time = number(rs, 4);
    s.setup_time = number(rs, 5);
    s.idle_time = number(rs, 6);
    s.ignore_work_centre = rs.Fields(7).Value().to_bool();
    out.push_back(std::move(s));
  }
  return out;
}

// An unavailability without an end counts as ending in 2100, so it is still included, and it sorts
// last. Only the end is compared with `now`. A product without a tool makes the subquery NULL,
// which matches nothing.
std::string tool_notes(db::Connection& conn, const std::string& product, const std::string& now) {
  db::Recordset rs = conn.open(
      "SELECT trim(COALESCE(u.frind_observacoes, '')) FROM Ferramentas_Indisponibilidade u"
      " WHERE u.frind_ferra_id = (SELECT prod_ferra_id FROM Product WHERE prod_pkey = $1) AND"
      " COALESCE(u.frind_fim, '2100-01-01') > $2::timestamp ORDER BY u.frind_fim NULLS LAST,"
      " u.frind_id",
      {db::Value(product), db::Value(now)});
  std::string out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string note = text_of(rs, 0);
    // The test is on the text gathered so far, not on the first row: blank notes at the start
    // vanish, while a blank note after "A" still adds a line break.
    out = out.empty() ? note : out + "\r\n" + note;
  }
  return out;
}

// The activities are taken by value because each is stamped with the scope and the sequence before
// being inserted, replacing whatever the caller had set there.
std::vector<routing_sheet::AddedActivity> add(db::Connection& conn, const Scope& scope,
                                              int sequence,
                                              std::vector<routing_sheet::NewActivity> operations,
                                              const std::string& divergent,
                                              const std::string& convergent) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_FlowProcess_Sequ.cmdAddFlow_Click()");
  for (routing_sheet::NewActivity& a : operations) {
    a.pror = scope.pror;
    a.prom = scope.prom;
    a.sequence = sequence;
  }
  std::vector<routing_sheet::AddedActivity> out = routing_sheet::add_activities(conn, operations);
  // Must follow the insertion: a new operation may now be the last by code, and the convergent
  // link has to move to it from the former last one.
  relink(conn, scope, sequence, divergent, convergent);
  tx.commit();
  return out;
}

// Numbers the sequence's rows by code and counts them, then writes by that number. Codes 20, 100
// and 10 rank 10, 20, 100: 10 receives the divergent key, 100 the convergent one, and 20 is
// touched only if it still holds a link, which is cleared. A lone operation is both first and last
// and receives both. The keys passed replace what is stored, so a caller that wants to keep the
// present links must pass them again.
void relink(db::Connection& conn, const Scope& scope, int sequence, const std::string& divergent,
            const std::string& convergent) {
  // Lets add and move call this for any sequence without testing for the main one.
  if (sequence == 0) return;
  Marn_Generic::TransactionScope tx(conn, "frmOP_FlowProcess_Sequ.Atualizar_Ligacoes_Sequencia");
  // Only the rows whose links change are written: the first and the last operation (by
  // numeric code) and any other that still holds a link.
  conn.execute(
      std::string("WITH seq AS (SELECT f.flcr_pkey, f.flcr_divergente_flcr_fkey,"
                  " f.flcr_convergente_flcr_fkey, row_number() OVER (ORDER BY ") +
          kByCode + ") AS n, count(*) OVER () AS total FROM Process_Flow_Report f WHERE " +
          where(scope) +
          " AND f.flcr_sequencia = $3) UPDATE Process_Flow_Report r SET"
          " flcr_divergente_flcr_fkey = CASE WHEN s.n = 1 THEN NULLIF($4::text, '') END,"
          " flcr_convergente_flcr_fkey = CASE WHEN s.n = s.total THEN $5::text END FROM seq s"
          " WHERE r.flcr_pkey = s.flcr_pkey AND (s.n = 1 OR s.n = s.total OR"
          " s.flcr_divergente_flcr_fkey IS NOT NULL OR s.flcr_convergente_flcr_fkey IS NOT NULL)",
      {db::Value(scope.prom), db::Value(scope.pror), db::Value(sequence), db::Value(divergent),
       db::Value(convergent)});
  tx.commit();
}

// Refusals are tested in the order missing, link target, appointed, and the first that applies is
// returned. A link the deleted row itself held goes with it, and this function does not put it on
// the new end operation; that is relink's work.
Result delete_operation(db::Connection& conn, const Scope& scope, const std::string& flcr_pkey) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_FlowProcess_Sequ.cmdRemover_Ficha_Click()");
  lock_sheet(conn, scope);
  db::Recordset rs =
      conn.open("SELECT 1 FROM Process_Flow_Report WHERE flcr_pkey = $1", {db::Value(flcr_pkey)});
  if (rs.EOF_()) return Result::NotFound;
  // Looks through the whole table, not just the scope, since deleting the row would leave a link
  // in another row naming an operation that is gone.
  db::Recordset targets = conn.open(
      "SELECT 1 FROM Process_Flow_Report WHERE flcr_divergente_flcr_fkey = $1 OR"
      " flcr_convergente_flcr_fkey = $1 LIMIT 1",
      {db::Value(flcr_pkey)});
  if (!targets.EOF_()) return Result::LinkTarget;
  if (appointed(conn, "f.flcr_pkey = $1", db::Value(flcr_pkey))) return Result::HasAppointments;
  // The material rows go first because they name the operation by its key.
  conn.execute("DELETE FROM Process_Flow_Report_Item WHERE flcri_flcr_fkey = $1",
               {db::Value(flcr_pkey)});
  conn.execute("DELETE FROM Process_Flow_Report WHERE flcr_pkey = $1", {db::Value(flcr_pkey)});
  tx.commit();
  return Result::Done;
}

// The neighbour is the row of the same sequence whose position differs by exactly one, so nothing
// is skipped over: with positions 3 and 5, moving 5 up looks for 4 and returns NotFound, also when
// 4 belongs to another sequence. The moved operation must itself be in the given sequence.
Result move(db::Connection& conn, const Scope& scope, int sequence, const std::string& flcr_pkey,
            bool up, const std::string& divergent, const std::string& convergent) {
  Marn_Generic::TransactionScope tx(
      conn, up ? "frmOP_FlowProcess_Sequ.cmdUp_Click()" : "frmOP_FlowProcess_Sequ.cmdDown_Click()");
  lock_sheet(conn, scope);
  db::Recordset rs = conn.open(
      std::string("SELECT f.flcr_pkey FROM Process_Flow_Report s JOIN Process_Flow_Report f ON"
                  " f.flcr_order = s.flcr_order + $5 WHERE s.flcr_pkey = $4 AND ") +
          where(scope) +
          " AND COALESCE(f.flcr_sequencia, 0) = $3 AND COALESCE(s.flcr_sequencia, 0) ="
          " $3 ORDER BY f.flcr_pkey LIMIT 1",
      {db::Value(scope.prom), db::Value(scope.pror), db::Value(sequence), db::Value(flcr_pkey),
       db::Value(up ? -1 : 1)});
  // Nothing has been written yet at this point, so a move beyond either end leaves the sheet as it
  // was.
  if (rs.EOF_()) return Result::NotFound;
  const std::string neighbour = text_of(rs, 0);
  routing_sheet::swap_positions(conn, flcr_pkey, neighbour, up);
  // The swap may have involved the first or last operation, so the links are placed anew from the
  // keys the caller passed.
  relink(conn, scope, sequence, divergent, convergent);
  tx.commit();
  return Result::Done;
}

// Only the listed operations are numbered, and the UPDATE goes by key alone while the lock covers
// the scope, so the caller should pass every operation to be numbered and only keys of that sheet.
// Operations left out keep their old code and position.
void renumber(db::Connection& conn, const Scope& scope, const std::vector<std::string>& keys) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_FlowProcess_Sequ.cmdRefazer_Sequencia_Click()");
  lock_sheet(conn, scope);
  int position = 0;
  for (const std::string& key : keys) {
    // The third key gets position 3 and code "30". Deriving both from one counter makes sorting by
    // code and by position agree for the listed rows. A key that no longer exists changes nothing
    // but still uses up its number.
    ++position;
    conn.execute(
        "UPDATE Process_Flow_Report SET flcr_oper_code = $2, flcr_order = $3 WHERE flcr_pkey = $1",
        {db::Value(key), db::Value(std::to_string(position * 10)), db::Value(position)});
  }
  tx.commit();
}

// All three refusals come before the first DELETE, so a refused restart leaves the sequence whole.
Result restart(db::Connection& conn, const Scope& scope, int sequence) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_FlowProcess_Sequ.cmdRestartFicha_Click()");
  lock_sheet(conn, scope);
  // The branches converge to main operations, so the main sequence can be cleared only after they
  // are gone.
  if (sequence == 0 && highest_sequence(conn, scope) > 0) return Result::Branches;
  // Shared by the checks and both deletes below, so they cover the same rows. It expects the alias
  // f and the sequence as $3, and COALESCE makes a restart of sequence 0 include rows with a NULL
  // sequence.
  const std::string in_sequence = where(scope) + " AND COALESCE(f.flcr_sequencia, 0) = $3";
  // Another sequence's link into this one would be left naming deleted operations.
  db::Recordset linked = conn.open(
      "SELECT 1 FROM Process_Flow_Report x JOIN Process_Flow_Report f ON f.flcr_pkey IN"
      " (x.flcr_divergente_flcr_fkey, x.flcr_convergente_flcr_fkey) WHERE " +
          in_sequence + " AND COALESCE(x.flcr_sequencia, 0) <> $3 LIMIT 1",
      params(scope, db::Value(sequence)));
  // Links between operations of the same sequence do not count here, since both ends would be
  // deleted together.
  if (!linked.EOF_()) return Result::LinkTarget;
  // Uses the same join as appointed(), which binds a single value and so cannot take the scope's
  // three parameters.
  db::Recordset appointments = conn.open(
      "SELECT 1 FROM Production_Order_Moviment_Detail d JOIN Process_Flow_Report f ON f.flcr_id"
      " = d.prmd_id AND f.flcr_prom_fkey = d.prmd_prom_fkey WHERE " +
          in_sequence + " LIMIT 1",
      params(scope, db::Value(sequence)));
  if (!appointments.EOF_()) return Result::HasAppointments;
  // Must run before the operations are deleted: the subquery finds the material rows through them
  // and would select nothing afterwards.
  conn.execute(
      "DELETE FROM Process_Flow_Report_Item WHERE flcri_flcr_fkey IN (SELECT f.flcr_pkey FROM"
      " Process_Flow_Report f WHERE " +
          in_sequence + ")",
      params(scope, db::Value(sequence)));
  conn.execute("DELETE FROM Process_Flow_Report f WHERE " + in_sequence,
               params(scope, db::Value(sequence)));
  tx.commit();
  return Result::Done;
}

// Goes by key alone, in a single statement without the sheet's lock; a key that no longer exists
// changes nothing.
void set_equipment(db::Connection& conn, const std::string& flcr_pkey,
                   const std::string& ouqu_pkey) {
  conn.execute("UPDATE Process_Flow_Report SET flcr_ouqu_fkey = $2 WHERE flcr_pkey = $1",
               {db::Value(flcr_pkey), db::Value(ouqu_pkey)});
}

// Changes the time on this sheet's row only, not on the critical-route step or manufacturing route
// it was copied from.
void set_standard_time(db::Connection& conn, const std::string& flcr_pkey, double minutes) {
  conn.execute("UPDATE Process_Flow_Report SET flcr_tempo_padrao = $2 WHERE flcr_pkey = $1",
               {db::Value(flcr_pkey), db::Value(minutes)});
}

// One entry per item row, not per product: a product handed over twice appears twice, and each id
// can be passed to remove_material on its own.
std::vector<Material> materials(db::Connection& conn, const std::string& flcr_pkey) {
  db::Recordset rs = conn.open(
      "SELECT i.flcri_id, trim(p.prod_bar__code::text), p.prod_desc, p.prod_unit, i.flcri_qtde"
      " FROM Process_Flow_Report_Item i JOIN Product p ON p.prod_pkey = i.flcri_prod_fkey WHERE"
      " i.flcri_flcr_fkey = $1 ORDER BY i.flcri_id",
      {db::Value(flcr_pkey)});
  std::vector<Material> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({text_of(rs, 0), text_of(rs, 1), trimmed(rs, 2), trimmed(rs, 3), number(rs, 4)});
  return out;
}

// Source rows that are fully handed out are left out, so an empty list means nothing remains to
// distribute in this scope.
std::vector<Pending> pending(db::Connection& conn, const Scope& scope) {
  db::Recordset rs = conn.open(
      pending_sql(scope,
                  "SELECT r.prod, trim(p.prod_bar__code::text), p.prod_desc, p.prod_unit,"
                  " r.total, r.assigned, r.pending FROM rows r JOIN Product p ON p.prod_pkey ="
                  " r.prod WHERE r.pending > 0 ORDER BY p.prod_desc, r.prod"),
      params(scope));
  std::vector<Pending> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({text_of(rs, 0), text_of(rs, 1), trimmed(rs, 2), trimmed(rs, 3), number(rs, 4),
                   number(rs, 5), number(rs, 6)});
  return out;
}

// Works out the remainder of all products first and inserts only when everything fits, so one
// excessive quantity refuses the whole list.
Result assign(db::Connection& conn, const Scope& scope, const std::string& flcr_pkey,
              const std::vector<std::pair<std::string, double>>& quantities) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_FlowProcess_Sequ_Prod.VoqSave()");
  lock_sheet(conn, scope);
  if (conn.open("SELECT 1 FROM Process_Flow_Report WHERE flcr_pkey = $1", {db::Value(flcr_pkey)})
          .EOF_())
    return Result::NotFound;
  // What is pending now, under the sheet's lock: another workstation may have assigned some
  // since the dialog was opened.
  std::map<std::string, double> left;
  // Each source row repeats its product's assigned sum, so the totals are added but the assigned
  // sum is taken once: rows of 5 and 8 with 4 assigned leave 13 - 4 = 9.
  db::Recordset rs = conn.open(
      pending_sql(scope, "SELECT prod, SUM(total) - MAX(assigned) FROM rows GROUP BY prod"),
      params(scope));
  for (; !rs.EOF_(); rs.MoveNext()) left[text_of(rs, 0)] = number(rs, 1);
  // Repeated products add up: with 10 left, 6 and 5 end at -1 and are refused. A product that is
  // no source row of the scope starts at 0 in the map, so a positive quantity of it is refused
  // too.
  for (const auto& [product, quantity] : quantities) left[product] -= quantity;
  // The small tolerance absorbs binary rounding: 0.3 - 0.1 - 0.2 in doubles gives about -2.8e-17,
  // which must not count as exceeding the remainder.
  for (const auto& [product, rest] : left)
    if (rest < -1e-9) return Result::OverPending;
  for (const auto& [product, quantity] : quantities)
    conn.execute(
        "INSERT INTO Process_Flow_Report_Item (flcri_flcr_fkey, flcri_prod_fkey, flcri_qtde)"
        " VALUES ($1, $2, $3)",
        {db::Value(flcr_pkey), db::Value(product), db::Value(quantity)});
  tx.commit();
  return Result::Done;
}

// Computes and inserts in one statement, under the lock, so the quantities need not pass through
// the program. A source row of 10 with 4 assigned gives an item row of 6; rows with nothing
// pending add none.
void assign_remaining(db::Connection& conn, const Scope& scope, const std::string& flcr_pkey) {
  Marn_Generic::TransactionScope tx(
      conn, "frmOP_FlowProcess_Sequ.cmdAdicionar_Materiais_Restantes_Click()");
  lock_sheet(conn, scope);
  conn.execute(pending_sql(scope,
                           "INSERT INTO Process_Flow_Report_Item (flcri_flcr_fkey,"
                           " flcri_prod_fkey, flcri_qtde) SELECT $3, prod, pending FROM rows WHERE"
                           " pending > 0"),
               params(scope, db::Value(flcr_pkey)));
  tx.commit();
}

// The operation itself stays. Its quantities become pending again by themselves, since pending is
// computed from the item rows that exist.
void clear_materials(db::Connection& conn, const std::string& flcr_pkey) {
  conn.execute("DELETE FROM Process_Flow_Report_Item WHERE flcri_flcr_fkey = $1",
               {db::Value(flcr_pkey)});
}

// The id travels as text in Material, so the column is compared as text. As with clear_materials,
// the quantity returns to pending without a further write.
void remove_material(db::Connection& conn, const std::string& flcri_id) {
  conn.execute("DELETE FROM Process_Flow_Report_Item WHERE flcri_id::text = $1",
               {db::Value(flcri_id)});
}

// Compares each component line with the sum over all sheets of the order, with or without a
// programming, where pending() looks at one scope. Too much counts as well as too little: 5
// requested with 6 assigned is a difference. With nothing assigned the sum is NULL, and IS
// DISTINCT FROM still counts a line of 5, where <> would yield NULL and miss it.
int pending_count(db::Connection& conn, const std::string& pror) {
  db::Recordset rs = conn.open(
      "SELECT COUNT(*) FROM Production_Order_Moviment_Itens i WHERE i.poit_pror_fkey = $1 AND"
      " COALESCE(i.poit_qty_requisitado, 0) IS DISTINCT FROM (SELECT SUM(m.flcri_qtde) FROM"
      " Process_Flow_Report_Item m JOIN Process_Flow_Report f ON f.flcr_pkey = m.flcri_flcr_fkey"
      " WHERE f.flcr_pror_fkey = $1 AND m.flcri_prod_fkey = i.poit_prod_fkey)",
      {db::Value(pror)});
  return static_cast<int>(number(rs, 0));
}

}  // namespace production::routing_sequence
