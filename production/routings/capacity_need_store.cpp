/*
 * Works out which materials a set of production orders needs and how far stock, purchases and
 * production cover them. explode must run first: it replaces the session's rows in
 * Report_Ficha_Tecnica_Componentes with the components of the orders' pending quantities. need
 * then sums those rows by product, adds the supply figures and derives the shortage. The two meet
 * only through that table and the session id, so both must run in the same session. order_numbers
 * and project_of give the texts that describe the chosen orders.
 */
#include "production/routings/capacity_need_store.h"

#include <algorithm>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "production/checks/mod_OP.h"
#include "production/orders/Cls_OP.h"

namespace production::capacity_need {

using core::text_of;
using core::trimmed;

namespace {

db::Connection& conn() { return Session().Connection(); }
// Without a session id the rows are kept under NULL. The queries therefore compare with IS NOT
// DISTINCT FROM, because a plain = would never match NULL and old rows would stay behind.
db::Value session_id() {
  return Session().SessionId.empty() ? db::Value::null() : db::Value(Session().SessionId);
}
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

}  // namespace

void explode(const std::vector<std::string>& orders, bool recursive) {
  // The delete and the new rows share one transaction, so another connection does not see the
  // table half filled.
  Marn_Generic::TransactionScope tx("frmOP_Capacidade_Necessidade.VoqLoad()");
  conn().execute(
      "DELETE FROM Report_Ficha_Tecnica_Componentes WHERE rftc_sessa_id IS NOT DISTINCT FROM "
      "$1::bigint",
      {session_id()});
  Cls_OP op;
  for (const std::string& order : orders) {
    const double pending = op.Get_Saldo_Pendente(order);
    // The quantity per unit is truncated to two decimals before it is multiplied: 1.239 with 10
    // pending gives 12.30, not 12.39. Lines that belong to a programming (poit_prom_fkey set) are
    // left out here and in the recursive query below.
    if (!recursive) {
      // Direct components are the lines themselves: one statement writes them all.
      conn().execute(
          "INSERT INTO Report_Ficha_Tecnica_Componentes (rftc_pkey, rftc_prod_fkey, rftc_qtde,"
          " rftc_sessa_id, rftc_memo) SELECT NEWID(), i.poit_prod_fkey, trunc(COALESCE("
          "i.poit_qty_estrutura, 0)::numeric, 2)::float8 * $2::float8, $3::bigint, 'REF OP [' ||"
          " btrim(COALESCE(o.pror_docu_numb::text, '')) || '] ITEM [' ||"
          " btrim(COALESCE(f.prod_bar__code::text, '')) || ']' FROM"
          " Production_Order_Moviment_Itens i JOIN Product c ON c.prod_pkey = i.poit_prod_fkey"
          " JOIN Production_Order o ON o.pror_pkey = i.poit_pror_fkey JOIN Product f ON"
          " f.prod_pkey = o.pror_prod_fkey WHERE i.poit_pror_fkey = $1 AND i.poit_prom_fkey IS"
          " NULL",
          {db::Value(order), db::Value(pending), session_id()});
      continue;
    }
    db::Recordset rs = conn().open(
        "SELECT i.poit_prod_fkey, i.poit_qty_estrutura, o.pror_docu_numb, f.prod_bar__code"
        " FROM Production_Order_Moviment_Itens i JOIN Product c ON c.prod_pkey ="
        " i.poit_prod_fkey JOIN Production_Order o ON o.pror_pkey = i.poit_pror_fkey JOIN"
        " Product f ON f.prod_pkey = o.pror_prod_fkey WHERE i.poit_pror_fkey = $1 AND"
        " i.poit_prom_fkey IS NULL ORDER BY c.prod_desc, i.poit_pkey",
        {db::Value(order)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      // The same text as the direct insert builds in SQL, so change both together. need shows it
      // on service rows when services are split and leaves it blank on summed rows.
      const std::string memo = "REF OP [" + trimmed(rs, 2) + "] ITEM [" + trimmed(rs, 3) + "]";
      const double qty = Marn_Generic::SqlNumberValue(rs.Fields(1).Value(), 2) * pending;
      mod_OP::Explode_Ficha_Tecnica_Report(text_of(rs, 0), qty, "", true, memo);
    }
  }
  tx.commit();
}

// Stock counts only from the one warehouse whose key is fixed in the query, while purchases and
// requisitions count wherever they are for. An order line of 100 with 10 cancelled and 60
// delivered adds 30, and one delivered in excess adds 0, so it cannot hide what other lines still
// bring. `structure` 0 keeps all products, 1 those without a technical sheet and 2 those with one.
std::vector<NeedRow> need(const Options& o) {
  // Stock, purchases and requisitions are summed per product in one statement. A component
  // without a stock row or without families still shows: it is the one most surely short.
  db::Recordset rs = conn().open(
      "WITH x AS (SELECT rftc_prod_fkey AS prod, SUM(rftc_qtde) AS qtde, '' AS memo FROM"
      " Report_Ficha_Tecnica_Componentes r JOIN Product p ON p.prod_pkey = r.rftc_prod_fkey"
      " WHERE rftc_sessa_id IS NOT DISTINCT FROM $1::bigint AND ($2::int = 0 OR "
      "COALESCE(p.prod_service, 0) = 0) GROUP BY"
      " rftc_prod_fkey UNION SELECT rftc_prod_fkey, rftc_qtde, COALESCE(rftc_memo, '') FROM"
      " Report_Ficha_Tecnica_Componentes r JOIN Product p ON p.prod_pkey = r.rftc_prod_fkey"
      " WHERE $2::int = 1 AND rftc_sessa_id IS NOT DISTINCT FROM $1::bigint AND "
      "COALESCE(p.prod_service, 0) = 1),"
      " y AS (SELECT stoc_prod_fkey, SUM(stoc_actu_qty) AS disp, SUM(stoc_lock_qty) AS emp,"
      " SUM(stoc_actu_qty + stoc_lock_qty) AS fis FROM Stock WHERE stoc_almx_fkey ="
      " '11111111-1111-1111-1111-111111111111' AND stoc_prod_fkey IN (SELECT prod FROM x)"
      " GROUP BY stoc_prod_fkey)"
      " SELECT x.prod, btrim(p.prod_bar__code), p.prod_desc, p.prod_unit, x.qtde,"
      " COALESCE(y.disp, 0), COALESCE(y.emp, 0), COALESCE(y.fis, 0),"
      " COALESCE((SELECT SUM(GREATEST(b.buoi_qty - (b.buoi_canc_qty + b.buoi_deli_qty), 0))"
      " FROM Buy_Order_Iten b WHERE b.buoi_prod_fkey = x.prod), 0),"
      " COALESCE((SELECT SUM(q.requ_qtde) FROM Requisition q WHERE q.requ_prod_fkey = x.prod"
      " AND q.requ_buoi_fkey IS NULL AND q.requ_stat = 1), 0), COALESCE(p.prod_service, 0),"
      " x.memo, f1.fal1_desc, f2.fal2_desc, f3.fal3_desc FROM x JOIN Product p ON p.prod_pkey ="
      " x.prod LEFT JOIN y ON y.stoc_prod_fkey = x.prod LEFT JOIN FamilyL3 f3 ON f3.fal3_pkey ="
      " p.prod_fal3_fkey LEFT JOIN FamilyL2 f2 ON f2.fal2_pkey = f3.fal3_fal2_fkey LEFT JOIN"
      " FamilyL1 f1 ON f1.fal1_pkey = f2.fal2_fal1_fkey WHERE ($3::int = 0 OR ($3::int = 1 AND"
      " p.prod_prmo_fkey IS NULL) OR ($3::int = 2 AND p.prod_prmo_fkey IS NOT NULL)) ORDER BY"
      " p.prod_desc, x.prod, x.memo",
      {session_id(), db::Value(o.split_services ? 1 : 0), db::Value(o.structure)});
  std::vector<NeedRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    NeedRow r;
    r.product = text_of(rs, 0);
    r.code = trimmed(rs, 1);
    r.desc = text_of(rs, 2);
    r.unit = trimmed(rs, 3);
    r.required = number(rs, 4);
    r.available = number(rs, 5);
    r.reserved = number(rs, 6);
    r.physical = number(rs, 7);
    r.ordered = number(rs, 8);
    r.requisitioned = number(rs, 9);
    r.service = rs.Fields(10).Value().to_long() == 1;
    r.memo = text_of(rs, 11);
    r.family1 = trimmed(rs, 12);
    r.family2 = trimmed(rs, 13);
    r.family3 = trimmed(rs, 14);
    // Adds the need back to the free stock: -30 available with 100 required gives 70. The shortage
    // below is measured against this figure.
    r.available_adjusted = r.available + r.required;
    out.push_back(std::move(r));
  }
  // Production in progress and what programmings still need, of every material in one
  // statement each.
  std::vector<std::string> materials;
  // Services are left out, so this list is shorter than `out` when there are any. Its order must
  // stay that of `out`, because the results are read back by position.
  for (const NeedRow& r : out)
    if (!r.service) materials.push_back(r.product);
  Cls_OP op;
  const std::vector<double> in_production = op.Get_Saldos_EmProducao(materials);
  const std::vector<double> programmed = op.Get_Requeridos_Programados(materials);
  size_t m = 0;
  for (NeedRow& r : out) {
    // A service has no stock to draw on, so its whole quantity is short. Skipping it without
    // moving m keeps the next material paired with its own figures.
    if (r.service) {
      r.shortage = r.to_requisition = r.required;
      continue;
    }
    r.in_production = in_production[m];
    // m moves on here, after in_production has been read with the same index; reading either list
    // after this line would take the next material's figure.
    r.physical_less_programmed =
        Marn_Generic::SqlNumberValue(db::Value(r.physical), 2) - programmed[m++];
    // With 100 required, 70 adjusted, 5 requisitioned, 5 ordered and nothing in production, 20 are
    // short. A surplus gives 0, not a negative shortage.
    r.shortage = std::max(
        0.0, r.required - (r.available_adjusted + r.requisitioned + r.ordered + r.in_production));
    r.to_requisition = r.shortage;
  }
  return out;
}

std::string order_numbers(const std::vector<std::string>& orders) {
  std::string out;
  for (const std::string& order : orders) {
    db::Recordset rs = conn().open(
        "SELECT pror_docu_numb FROM Production_Order WHERE pror_pkey = $1", {db::Value(order)});
    // The separator depends on the text so far, so nothing precedes the first number. An order not
    // found after that still adds its separator, with no number behind it.
    if (!out.empty()) out += " / ";
    out += rs.EOF_() ? std::string() : trimmed(rs, 0);
  }
  return out;
}

// The first order in the given sequence that has a project decides, and the rest are not read. A
// project id without a row in Projetos still returns, with an empty name; a pair of empty texts
// means that no order has a project.
std::pair<std::string, std::string> project_of(const std::vector<std::string>& orders) {
  for (const std::string& order : orders) {
    db::Recordset rs = conn().open(
        "SELECT o.pror_proj_id, j.proj_nome FROM Production_Order o LEFT JOIN Projetos j ON"
        " j.proj_pkey::text = o.pror_proj_id::text WHERE o.pror_pkey = $1 AND"
        " btrim(COALESCE(o.pror_proj_id::text, '')) <> ''",
        {db::Value(order)});
    if (!rs.EOF_()) return {trimmed(rs, 0), trimmed(rs, 1)};
  }
  return {};
}

}  // namespace production::capacity_need
