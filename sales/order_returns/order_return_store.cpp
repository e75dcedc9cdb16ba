#include "sales/order_returns/order_return_store.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_returns/order_return_titles.h"

namespace sales::order_returns {
namespace {

db::Connection& conn() { return Session().Connection(); }

double cut2(double v) { return std::trunc(v * 100 + (v < 0 ? -1e-7 : 1e-7)) / 100; }

double number(const db::Value& v) { return v.is_null() || v.is_empty() ? 0 : v.to_double(); }

// The columns a copy of a row carries: every one of the table but its identity and generated
// columns, in the table's order; read once a session per table.
struct CopiedColumns {
  std::map<std::string, std::vector<std::string>> by_table;
};

const std::vector<std::string>& copied_columns(const std::string& table) {
  std::vector<std::string>& columns = Session().State<CopiedColumns>().by_table[vb::LCase(table)];
  if (columns.empty())
    columns = core::first_column(conn().open(
        "SELECT column_name::text FROM information_schema.columns WHERE table_schema ="
        " current_schema() AND table_name = lower($1) AND is_identity = 'NO' AND is_generated ="
        " 'NEVER' ORDER BY ordinal_position",
        {db::Value(table)}));
  return columns;
}

// INSERT … SELECT of the rows `from_where` picks, the columns of `changed` taking their
// expression instead of the source value.
std::string copy_statement(const std::string& table, const std::string& from_where,
                           const std::map<std::string, std::string>& changed) {
  std::string names, values;
  for (const std::string& c : copied_columns(table)) {
    names += (names.empty() ? "" : ", ") + c;
    const auto it = changed.find(vb::LCase(c));
    values += (values.empty() ? "" : ", ") + (it == changed.end() ? "s." + c : it->second);
  }
  return "INSERT INTO " + table + " (" + names + ") SELECT " + values + " FROM " + from_where;
}

std::string keys_of(const ReturnPosting& p) {
  std::vector<std::string> keys;
  for (const ReturnLine& l : p.lines) keys.push_back(l.seli_pkey);
  return core::text_array(keys);
}

std::string numbers_of(const ReturnPosting& p, double ReturnLine::*field) {
  std::string out = "{";
  for (const ReturnLine& l : p.lines)
    out += (out.size() > 1 ? "," : "") + fmt::format("{:.2f}", cut2(l.*field));
  return out + "}";
}

// What earlier returns of order $1 took back, by product: returns linked to it, and those of
// its number in its branch posted before returns were linked.
constexpr const char* kReturnedByProduct =
    "returned AS (SELECT i.seli_prod_fkey AS prod, SUM(i.seli_qty -"
    " COALESCE(i.seli_qty_cancelado, 0)) AS qty FROM Sell_Order s INNER JOIN Sell_Order r ON"
    " r.vivi_docu_numb = (RIGHT(btrim(s.vivi_docu_numb), 9) || 'D')::citext AND"
    " (r.vivi_devolucao_vivi_fkey = s.vivi_pkey OR (r.vivi_devolucao_vivi_fkey IS NULL AND"
    " r.vivi_site = s.vivi_site)) INNER JOIN Sell_Order_Iten i ON i.seli_vivi_fkey = r.vivi_pkey"
    " WHERE s.vivi_pkey = $1 GROUP BY i.seli_prod_fkey)";

// The line limits checked again under the source order's lock, against the returns posted
// meanwhile by another workstation.
void check_limits(const ReturnPosting& p) {
  db::Recordset rs = conn().open(
      std::string("WITH source AS (SELECT vivi_pkey FROM Sell_Order WHERE vivi_pkey = $1 FOR"
                  " UPDATE), ") +
          kReturnedByProduct +
          " SELECT i.seli_pkey IS NULL AS foreign_line, l.q > COALESCE(i.seli_qty, 0) +"
          " COALESCE(rt.qty, 0) + 0.000001 AS too_much FROM unnest($2::citext[], $3::numeric[])"
          " AS l(seli, q) CROSS JOIN source LEFT JOIN Sell_Order_Iten i ON i.seli_pkey = l.seli"
          " AND i.seli_vivi_fkey = $1 LEFT JOIN returned rt ON rt.prod = i.seli_prod_fkey",
      {db::Value(p.source_key), db::Value(keys_of(p)),
       db::Value(numbers_of(p, &ReturnLine::quantity))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (rs.Fields("foreign_line").Value().to_bool())
      throw ReturnRefused("O item devolvido não pertence ao pedido.");
    if (rs.Fields("too_much").Value().to_bool())
      throw ReturnRefused(
          "A quantidade devolvida não pode superar a quatidade do pedido somada às "
          "devoluçõe sjá feitas para o item atual.");
  }
}

// The return in one statement: the header (the source order's row with its own key and
// number, the branch, movement type, seller and memo chosen, the value of the returned lines,
// today and this user), the returned lines in the grid's order (minus the returned quantity at
// the return price, and nothing invoiced, released, checked or cancelled, so that later returns
// count exactly what came back) and the participants. The new key comes back.
std::string copy_return(const ReturnPosting& p) {
  const std::map<std::string, std::string> header = {
      {"vivi_pkey", "NEWID()"},
      {"vivi_docu_numb", "RIGHT(btrim(s.vivi_docu_numb), 9) || 'D'"},
      {"vivi_devolucao_vivi_fkey", "$1"},
      {"vivi_valu",
       "(SELECT COALESCE(SUM(-l.q * l.p), 0) FROM unnest($2::numeric[], $3::numeric[]) AS l(q,"
       " p))"},
      {"vivi_site", "$4"},
      {"vivi_regi_date", "GETDATE()"},
      {"vivi_upda_date_time", "GETDATE()"},
      {"vivi_owne_date_time", "GETDATE()"},
      {"vivi_cuse_fkey", "$5"},
      {"vivi_owne_cuse_fkey", "$5"},
      {"vivi_confirmacao_data", "NULL"},
      {"vivi_confirmacao_memo", "NULL"},
      {"vivi_moty_fkey", "$6"},
      {"vivi_sell_fkey", "CASE WHEN $7 <> '' THEN $7 ELSE s.vivi_sell_fkey END"},
      {"vivi_memo", "$8"}};
  const std::map<std::string, std::string> lines = {
      {"seli_pkey", "NEWID()"},
      {"seli_qty", "-l.q"},
      {"seli_qty_total", "-l.q"},
      {"seli_qty_faturado", "0"},
      {"seli_qty_faturar", "0"},
      {"seli_qty_conferido", "0"},
      {"seli_qty_cancelado", "0"},
      {"seli_unit_pric", "l.p"},
      {"seli_vivi_fkey", "(SELECT vivi_pkey FROM h)"}};
  const std::string sql =
      "WITH h AS (" + copy_statement("Sell_Order", "Sell_Order s WHERE s.vivi_pkey = $1", header) +
      " RETURNING vivi_pkey), i AS (" +
      copy_statement("Sell_Order_Iten",
                     "Sell_Order_Iten s INNER JOIN unnest($9::citext[], $2::numeric[],"
                     " $3::numeric[]) WITH ORDINALITY AS l(seli, q, p, n) ON s.seli_pkey = l.seli"
                     " ORDER BY l.n",
                     lines) +
      "), pa AS (INSERT INTO Sell_Order_Participantes (sepa_pkey, sepa_vivi_fkey,"
      " sepa_dist_fkey, sepa_comissao, sepa_tall_fkey, sepa_valor) SELECT NEWID(), (SELECT"
      " vivi_pkey FROM h), sepa_dist_fkey, sepa_comissao, sepa_tall_fkey, sepa_valor FROM"
      " Sell_Order_Participantes WHERE sepa_vivi_fkey = $1 ORDER BY sepa_pkey)"
      " SELECT vivi_pkey FROM h";
  db::Recordset rs = conn().open(
      sql, {db::Value(p.source_key), db::Value(numbers_of(p, &ReturnLine::quantity)),
            db::Value(numbers_of(p, &ReturnLine::price)), db::Value(p.site),
            db::Value(Session().UserKey), db::Value(p.moty_key), db::Value(p.seller_key),
            db::Value(vb::Trim(p.memo)), db::Value(keys_of(p))});
  return rs.Fields(0).Value().text_or_empty();
}

// Non-service products of family "01010101" move to "01440101" when returned there.
void move_families(const ReturnPosting& p) {
  conn().execute(
      "UPDATE Product SET prod_fal3_fkey = '01440101' WHERE prod_pkey IN (SELECT seli_prod_fkey"
      " FROM Sell_Order_Iten WHERE seli_pkey = ANY($1::citext[])) AND prod_fal3_fkey = '01010101'"
      " AND prod_service = 0",
      {db::Value(keys_of(p))});
}

}  // namespace

std::vector<Entry> movement_types(bool all) {
  std::vector<Entry> out;
  for (db::Recordset rs =
           conn().open(std::string("SELECT moty_pkey, moty_code, moty_desc FROM Moviment_Type WHERE"
                                   " moty_stat = 0 AND ") +
                       (all ? "moty_gera_nota = 1" : "moty_venda = 1") +
                       " AND moty_pv = 1 ORDER BY moty_desc, moty_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "moty_code") + " - " + core::trimmed(rs, "moty_desc"),
                   core::trimmed(rs, "moty_pkey")});
  return out;
}

std::optional<SourceHeader> source_header(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT vivi_docu_numb, vivi_regi_date, vivi_valu, cust_alia, vivi_sell_fkey,"
      " vivi_cust_fkey, vivi_site, vivi_moty_fkey FROM Sell_Order"
      " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey WHERE vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  if (rs.EOF_()) return std::nullopt;
  SourceHeader h;
  h.number = core::trimmed(rs, "vivi_docu_numb");
  const db::Value date = rs.Fields("vivi_regi_date").Value();
  if (!date.is_null()) h.date = date.to_date();
  h.total = number(rs.Fields("vivi_valu").Value());
  h.customer_alias = core::trimmed(rs, "cust_alia");
  h.seller_key = core::trimmed(rs, "vivi_sell_fkey");
  h.customer_key = core::trimmed(rs, "vivi_cust_fkey");
  h.site = core::trimmed(rs, "vivi_site");
  h.moty_key = core::trimmed(rs, "vivi_moty_fkey");
  return h;
}

db::Recordset returnable_lines(const std::string& vivi_pkey) {
  return conn().open(
      "SELECT btrim(seli_prod_bar__code) AS \"Código\", seli_prod_desc AS \"Produto\","
      " seli_prod_unit AS \"UN\", seli_qty AS \"Qtde\", seli_unit_pric AS \"Unitário\","
      " 0 AS \"Qtde Devolvida\", seli_unit_pric AS \"Unitário Dev\","
      " almx_desc AS \"Almoxarifado\", seli_pkey AS \"Seli_Pkey\","
      " seli_prod_fkey AS \"Seli_Prod_Fkey\""
      " FROM Sell_Order_Iten INNER JOIN Almoxarifados ON seli_almx_fkey = almx_pkey"
      " WHERE seli_vivi_fkey = $1 AND seli_qty > 0 ORDER BY seli_orde, seli_pkey",
      {db::Value(vivi_pkey)});
}

std::string return_number(const std::string& source_number) {
  return vb::Right(vb::Trim(source_number), 9) + "D";
}

double returned_before(const std::string& vivi_pkey, const std::string& prod_pkey) {
  db::Recordset rs = conn().open(std::string("WITH ") + kReturnedByProduct +
                                     " SELECT COALESCE(SUM(qty), 0) FROM returned WHERE prod = $2",
                                 {db::Value(vivi_pkey), db::Value(prod_pkey)});
  return cut2(number(rs.Fields(0).Value()));
}

std::string seller_alias(const std::string& sell_pkey) {
  db::Recordset rs =
      conn().open("SELECT sell_alia FROM Seller WHERE sell_pkey = $1", {db::Value(sell_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string customer_document(const std::string& cust_pkey) {
  db::Recordset rs =
      conn().open("SELECT cust_docu_01 FROM Customer WHERE cust_pkey = $1", {db::Value(cust_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string supplier_of_document(const std::string& document) {
  db::Recordset rs = conn().open(
      "SELECT dist_pkey FROM Distributor WHERE Fc_QIX_Pegar_Numeros(dist_docu_01) ="
      " Fc_QIX_Pegar_Numeros($1) AND Fc_QIX_Pegar_Numeros($1) <> '' ORDER BY dist_pkey LIMIT 1",
      {db::Value(document)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::vector<Participant> participants(const std::string& vivi_pkey) {
  std::vector<Participant> out;
  for (db::Recordset rs = conn().open(
           "SELECT sepa_dist_fkey, dist_alia, dist_docu_01, sepa_comissao"
           " FROM Sell_Order_Participantes INNER JOIN Distributor ON sepa_dist_fkey = dist_pkey"
           " WHERE sepa_vivi_fkey = $1 ORDER BY sepa_pkey",
           {db::Value(vivi_pkey)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "sepa_dist_fkey"), core::trimmed(rs, "dist_alia"),
                   core::trimmed(rs, "dist_docu_01"), number(rs.Fields("sepa_comissao").Value())});
  return out;
}

std::string customer_of_participant(const Participant& p) {
  // The customer's document is compared as stored, with the participant's digits.
  db::Recordset rs = conn().open(
      "SELECT cust_pkey FROM Customer WHERE cust_docu_01 = Fc_QIX_Pegar_Numeros($1) AND"
      " Fc_QIX_Pegar_Numeros($1) <> '' ORDER BY cust_pkey LIMIT 1",
      {db::Value(p.document)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

PostingResult post_return(const ReturnPosting& p) {
  PostingResult result;
  Marn_Generic::TransactionScope tx("frmPedVenda_Devolucao.cmdAlterar_Click()");
  check_limits(p);
  result.return_key = copy_return(p);
  if (p.quenda) move_families(p);
  if (p.quenda) result.title_failures = make_return_titles(p.source_key, result.return_key);
  tx.commit();
  return result;
}

}  // namespace sales::order_returns
