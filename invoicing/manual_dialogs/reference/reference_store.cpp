#include "invoicing/manual_dialogs/reference/reference_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace invoicing::reference {

namespace {

using core::text_of;
using core::trimmed;

db::Connection& conn() { return Session().Connection(); }

double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}
double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

db::Value keys_param(const std::vector<std::string>& keys) {
  return db::Value(core::text_array(keys));
}

// The 21 cells of a grid row, in the grid's order, from every source's SELECT.
constexpr const char* kIncomingLines =
    "SELECT btrim(i.fiit_prod_bar__code::text), btrim(i.fiit_prod_desc::text), p.prod_unit,"
    " i.fiit_tax1_rate, 100 - COALESCE(i.fiit_tax1_redu, 0), i.fiit_tax2_rate, i.fiit_unit_pric,"
    " COALESCE(i.fiit_qty, 0) - COALESCE((SELECT sum(r.fiot_qty) FROM Fiscal_Document_Out_Item r"
    " WHERE r.fiot_retorno_remessa_fiit_fkey = i.fiit_pkey), 0), 0, 0, i.fiit_perc_iva,"
    " i.fiit_valor_base_icms_st, i.fiit_subst_trib_rate, i.fiit_prod_trib_situ, i.fiit_pkey, '',"
    " '', p.prod_pkey, i.fiit_clas_fkey, '', ''"
    " FROM Fiscal_Document_In_Item i JOIN Product p ON p.prod_pkey = i.fiit_prod_fkey"
    " WHERE i.fiit_fiin_fkey = $1 ORDER BY i.fiit_id, i.fiit_pkey";

// $1 the note, $2 whether its ICMS-ST and CST are carried; a demonstration counts only the
// returns of notes not cancelled and lists only what is still open.
constexpr const char* kOutgoingLines =
    "SELECT * FROM (SELECT btrim(o.fiot_prod_bar__code::text), btrim(o.fiot_prod_desc::text),"
    " p.prod_unit, o.fiot_tax1_rate, 100 - COALESCE(o.fiot_tax1_redu, 0), o.fiot_tax2_rate,"
    " o.fiot_unit_pric, COALESCE(o.fiot_qty, 0) - COALESCE((SELECT sum(r.fiot_qty) FROM"
    " Fiscal_Document_Out_Item r JOIN Fiscal_Document_Out d ON d.fiou_pkey = r.fiot_fiou_fkey"
    " WHERE r.fiot_retorno_remessa_fiot_fkey = o.fiot_pkey AND r.fiot_pkey <> o.fiot_pkey"
    " AND (NOT $3 OR COALESCE(d.fiou_stat::text, '') <> '6')), 0) AS pending, 0, 0,"
    " CASE WHEN $2 THEN o.fiot_perc_iva ELSE 0 END,"
    " CASE WHEN $2 THEN o.fiot_icms_valor_base_subst_trib ELSE 0 END,"
    " CASE WHEN $2 THEN o.fiot_icms_valor_subst_trib ELSE 0 END,"
    " CASE WHEN $2 THEN o.fiot_prod_trib_situ ELSE p.prod_trib_situ END, '', o.fiot_pkey, '',"
    " p.prod_pkey, o.fiot_clas_fkey,"
    " CASE WHEN $3 THEN '' ELSE COALESCE(o.fiot_cust_invo::text, '') END,"
    " CASE WHEN $3 THEN '' ELSE COALESCE(o.fiot_num_item_pc::text, '') END, o.fiot_id AS seq"
    " FROM Fiscal_Document_Out_Item o JOIN Product p ON p.prod_pkey = o.fiot_prod_fkey"
    " WHERE o.fiot_fiou_fkey = $1) t WHERE NOT $3 OR pending > 0 ORDER BY seq";

constexpr const char* kReportsWithOrigin =
    "SELECT btrim(i.fiit_prod_bar__code::text), btrim(i.fiit_prod_desc::text), p.prod_unit,"
    " i.fiit_tax1_rate, p.prod_defa_tax1_base, i.fiit_tax2_rate, i.fiit_unit_pric, i.fiit_qty,"
    " q.rrqd_qtde, COALESCE(i.fiit_qty, 0) * COALESCE(i.fiit_unit_pric, 0), 0, 0, 0,"
    " i.fiit_prod_trib_situ, i.fiit_pkey, '', q.rrqd_pkey, p.prod_pkey, i.fiit_clas_fkey, '', ''"
    " FROM RQD q JOIN Fiscal_Document_In_Item i ON i.fiit_pkey = q.rrqd_origem_fiit_fkey"
    " JOIN Product p ON p.prod_pkey = i.fiit_prod_fkey"
    " WHERE q.rrqd_pkey = ANY($1::text[]) AND NOT EXISTS (SELECT 1 FROM RQD_Disposicao d"
    " WHERE d.rqdd_rrqd_fkey = q.rrqd_pkey)"
    " ORDER BY array_position($1::text[], q.rrqd_pkey::text), i.fiit_id";

constexpr const char* kReportsWithoutOrigin =
    "SELECT btrim(p.prod_bar__code::text), btrim(p.prod_desc::text), p.prod_unit,"
    " p.prod_defa_tax1, p.prod_defa_tax1_base, p.prod_defa_tax2, 0, q.rrqd_qtde, q.rrqd_qtde, 0,"
    " 0, 0, 0, p.prod_trib_situ, '', '', q.rrqd_pkey, p.prod_pkey, '', '', ''"
    " FROM RQD q JOIN Product p ON p.prod_pkey = q.rrqd_prod_fkey"
    " WHERE q.rrqd_pkey = ANY($1::text[]) AND NOT EXISTS (SELECT 1 FROM RQD_Disposicao d"
    " WHERE d.rqdd_rrqd_fkey = q.rrqd_pkey)"
    " ORDER BY array_position($1::text[], q.rrqd_pkey::text)";

constexpr const char* kInventoryLines =
    "SELECT btrim(p.prod_bar__code::text), btrim(p.prod_desc::text), p.prod_unit, 0, 0, 0,"
    " c.ivt1_custo, c.ivt1_coun_qty, 0, 0, 0, 0, 0, p.prod_trib_situ, '', '', '', p.prod_pkey,"
    " '', '', '' FROM Inventory_Count_1 c JOIN Product p ON p.prod_pkey = c.ivt1_prod_fkey"
    " WHERE c.ivt1_inve_fkey = $1 ORDER BY p.prod_bar__code, p.prod_pkey";

constexpr const char* kSellOrderLines =
    "SELECT btrim(p.prod_bar__code::text), btrim(p.prod_desc::text), p.prod_unit, 0, 0, 0,"
    " s.seli_unit_pric, s.seli_qty, 0, 0, 0, 0, 0, p.prod_trib_situ, '', '', '', p.prod_pkey,"
    " '', '', '' FROM Sell_Order_iten s JOIN Product p ON p.prod_pkey = s.seli_prod_fkey"
    " WHERE s.seli_vivi_fkey = ANY($1::text[])"
    " ORDER BY array_position($1::text[], s.seli_vivi_fkey::text), s.seli_orde, s.seli_pkey";

SourceHeader outgoing_header(const db::Recordset& rs) {
  SourceHeader h;
  h.key = text_of(rs, "fiou_pkey");
  h.party = trimmed(rs, "fiou_cust_desc");
  h.date = rs.Fields("fiou_date").Value();
  h.total = number(rs, "fiou_valu");
  return h;
}

}  // namespace

std::optional<PartyName> party(bool customer, const std::string& key) {
  db::Recordset rs =
      conn().open(customer ? "SELECT cust_code, cust_desc FROM Customer WHERE cust_pkey = $1"
                           : "SELECT dist_code, dist_alia FROM Distributor WHERE dist_pkey = $1",
                  {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return PartyName{trimmed(rs, 0), trimmed(rs, 1)};
}

std::vector<SourceHeader> outgoing_candidates(const std::string& series, const std::string& numb) {
  db::Recordset rs = conn().open(
      "SELECT fiou_pkey, fiou_cust_desc, fiou_date, fiou_valu FROM Fiscal_Document_Out"
      " WHERE fiou_seri = $1 AND fiou_docu_numb = $2 ORDER BY fiou_date, fiou_docu_numb,"
      " fiou_pkey",
      {db::Value(series), db::Value(numb)});
  std::vector<SourceHeader> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(outgoing_header(rs));
  return out;
}

std::optional<SourceHeader> outgoing_note(const std::string& key, bool demo) {
  db::Recordset rs = conn().open(
      "SELECT fiou_pkey, fiou_cust_desc, fiou_date, fiou_valu, fiou_deli_stat,"
      " fiou_nfe_chave_acesso FROM Fiscal_Document_Out WHERE fiou_pkey = $1"
      " AND (NOT $2 OR fiou_moty_fkey = $3)",
      {db::Value(key), db::Value(demo), db::Value(kDemoMovementType)});
  if (rs.EOF_()) return std::nullopt;
  SourceHeader h = outgoing_header(rs);
  h.access_key = trimmed(rs, "fiou_nfe_chave_acesso");
  h.state = trimmed(rs, "fiou_deli_stat");
  return h;
}

std::optional<SourceHeader> incoming_note(bool customer, const std::string& party_key,
                                          const std::string& series, const std::string& numb) {
  db::Recordset rs = conn().open(
      "SELECT f.fiin_pkey, c.cust_desc, d.dist_desc, f.fiin_date, f.fiin_valu,"
      " f.fiin_nfe_chave_acesso, c.cust_stat, d.dist_stat FROM Fiscal_Document_In f"
      " LEFT JOIN Distributor d ON d.dist_pkey = f.fiin_dist_fkey"
      " LEFT JOIN Customer c ON c.cust_pkey = f.fiin_cust_fkey"
      " WHERE CASE WHEN $1 THEN f.fiin_cust_fkey ELSE f.fiin_dist_fkey END = $2"
      " AND f.fiin_type = $3 AND f.fiin_code = $4 ORDER BY f.fiin_date, f.fiin_pkey LIMIT 1",
      {db::Value(customer), db::Value(party_key), db::Value(series), db::Value(numb)});
  if (rs.EOF_()) return std::nullopt;
  SourceHeader h;
  h.key = text_of(rs, "fiin_pkey");
  h.party = trimmed(rs, customer ? "cust_desc" : "dist_desc");
  h.state = trimmed(rs, customer ? "cust_stat" : "dist_stat");
  h.date = rs.Fields("fiin_date").Value();
  h.total = number(rs, "fiin_valu");
  h.access_key = trimmed(rs, "fiin_nfe_chave_acesso");
  return h;
}

std::optional<ReportsFound> reports(const std::vector<std::string>& numbers) {
  db::Recordset rs = conn().open(
      "SELECT * FROM (SELECT q.rrqd_pkey::text AS rrqd_pkey, f.fiin_cust_fkey::text AS"
      " fiin_cust_fkey, c.cust_desc::text AS cust_desc, d.dist_desc::text AS dist_desc,"
      " f.fiin_date, f.fiin_valu, f.fiin_nfe_chave_acesso::text AS fiin_nfe_chave_acesso,"
      " 0 AS kind, q.rrqd_docu_numb::text AS numb FROM RQD q"
      " JOIN Fiscal_Document_In_Item i ON i.fiit_pkey = q.rrqd_origem_fiit_fkey"
      " JOIN Fiscal_Document_In f ON f.fiin_pkey = i.fiit_fiin_fkey"
      " LEFT JOIN Distributor d ON d.dist_pkey = f.fiin_dist_fkey"
      " LEFT JOIN Customer c ON c.cust_pkey = f.fiin_cust_fkey"
      " WHERE q.rrqd_docu_numb = ANY($1::text[]) AND NOT EXISTS (SELECT 1 FROM RQD_Disposicao"
      " x WHERE x.rqdd_rrqd_fkey = q.rrqd_pkey)"
      " UNION SELECT q.rrqd_pkey::text, '0', $2, '', NULL, 0, 'N/A', 1, q.rrqd_docu_numb::text"
      " FROM RQD q WHERE q.rrqd_docu_numb = ANY($1::text[]) AND q.rrqd_origem_fiit_fkey IS NULL"
      " AND q.rrqd_origem_prom_fkey IS NULL AND NOT EXISTS (SELECT 1 FROM RQD_Disposicao x"
      " WHERE x.rqdd_rrqd_fkey = q.rrqd_pkey)) u ORDER BY kind, numb, rrqd_pkey",
      {keys_param(numbers), db::Value(kRqdWithoutOrigin)});
  if (rs.EOF_()) return std::nullopt;
  ReportsFound found;
  SourceHeader& h = found.header;
  h.party = trimmed(rs, trimmed(rs, "fiin_cust_fkey").empty() ? "dist_desc" : "cust_desc");
  h.date = rs.Fields("fiin_date").Value();
  h.total = number(rs, "fiin_valu");
  h.access_key = trimmed(rs, "fiin_nfe_chave_acesso");
  found.without_origin = trimmed(rs, "cust_desc") == kRqdWithoutOrigin;
  for (; !rs.EOF_(); rs.MoveNext()) found.keys.push_back(text_of(rs, "rrqd_pkey"));
  return found;
}

bool inventory_available() {
  db::Recordset rs = conn().open(
      "SELECT to_regclass('inventory') IS NOT NULL AND to_regclass('inventory_count_1') IS NOT"
      " NULL");
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

std::vector<InventoryListing> inventory_listings(vb::DateTime from, vb::DateTime to) {
  // The whole last day: its base dates up to the next midnight, not to 23:59.
  db::Recordset rs = conn().open(
      "SELECT n.inve_desc, n.inve_star_date, a.almx_desc, n.inve_pkey FROM Inventory n"
      " JOIN Almoxarifados a ON a.almx_pkey = n.inve_almx_fkey"
      " WHERE COALESCE(n.inve_contagem_real, 0) = 0 AND n.inve_star_date >= $1::date"
      " AND n.inve_star_date < $2::date + 1 ORDER BY a.almx_desc, n.inve_star_date, n.inve_pkey",
      {db::Value(from), db::Value(to)});
  std::vector<InventoryListing> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    InventoryListing l;
    l.key = text_of(rs, "inve_pkey");
    l.description = trimmed(rs, "inve_desc");
    l.warehouse = trimmed(rs, "almx_desc");
    l.base_date = rs.Fields("inve_star_date").Value().to_date();
    out.push_back(l);
  }
  return out;
}

std::vector<std::string> sell_orders(const std::vector<std::string>& numbers) {
  return core::first_column(
      conn().open("SELECT vivi_pkey FROM Sell_Order WHERE vivi_docu_numb = ANY($1::text[])"
                  " ORDER BY array_position($1::text[], vivi_docu_numb::text), vivi_pkey",
                  {keys_param(numbers)}));
}

const char* source_sql(SourceKind kind) {
  switch (kind) {
    case SourceKind::Incoming:
      return kIncomingLines;
    case SourceKind::Own:
    case SourceKind::Demo:
      return kOutgoingLines;
    case SourceKind::ReportsWithOrigin:
      return kReportsWithOrigin;
    case SourceKind::ReportsWithoutOrigin:
      return kReportsWithoutOrigin;
    case SourceKind::Inventory:
      return kInventoryLines;
    case SourceKind::SellOrders:
      break;
  }
  return kSellOrderLines;
}

std::vector<SourceLine> source_lines(SourceKind kind, const std::string& key,
                                     const std::vector<std::string>& keys, bool copy_taxes) {
  const char* sql = source_sql(kind);
  db::Recordset rs = [&] {
    switch (kind) {
      case SourceKind::Own:
      case SourceKind::Demo:
        return conn().open(
            sql, {db::Value(key), db::Value(copy_taxes), db::Value(kind == SourceKind::Demo)});
      case SourceKind::ReportsWithOrigin:
      case SourceKind::ReportsWithoutOrigin:
      case SourceKind::SellOrders:
        return conn().open(sql, {keys_param(keys)});
      default:
        return conn().open(sql, {db::Value(key)});
    }
  }();
  std::vector<SourceLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    SourceLine l;
    l.code = text_of(rs, 0);
    l.description = text_of(rs, 1);
    l.unit = trimmed(rs, 2);
    l.icms = number(rs, 3);
    l.icms_base = number(rs, 4);
    l.ipi = number(rs, 5);
    l.unit_price = number(rs, 6);
    l.pending = number(rs, 7);
    l.referenced = number(rs, 8);
    l.total = number(rs, 9);
    l.iva = number(rs, 10);
    l.st_base = number(rs, 11);
    l.st_value = number(rs, 12);
    l.cst = trimmed(rs, 13);
    l.fiit_key = text_of(rs, 14);
    l.fiot_key = text_of(rs, 15);
    l.rqd_key = text_of(rs, 16);
    l.product = text_of(rs, 17);
    l.cfop = trimmed(rs, 18);
    l.order_ref = trimmed(rs, 19);
    l.order_item = trimmed(rs, 20);
    out.push_back(std::move(l));
  }
  return out;
}

std::map<std::string, ProductPrice> product_prices(const std::set<std::string>& keys) {
  std::map<std::string, ProductPrice> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT btrim(prod_pkey::text), prod_fisc_clas, prod_sell_price, prod_buy__pric,"
      " prod_sell_pric2, prod_sell_pric3, prod_sell_pric4 FROM Product"
      " WHERE prod_pkey = ANY($1::text[])",
      {keys_param({keys.begin(), keys.end()})});
  for (; !rs.EOF_(); rs.MoveNext())
    out[vb::UCase(text_of(rs, 0))] = {trimmed(rs, 1), number(rs, 2), number(rs, 3),
                                      number(rs, 4),  number(rs, 5), number(rs, 6)};
  return out;
}

std::map<std::string, std::string> return_cfops(const std::set<std::string>& classifications) {
  std::map<std::string, std::string> out;
  if (classifications.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT btrim(clas_pkey::text), btrim(cfop_devolucao::text) FROM Fiscal_Classification"
      " WHERE clas_pkey = ANY($1::text[]) AND btrim(COALESCE(cfop_devolucao::text, '')) <> ''",
      {keys_param({classifications.begin(), classifications.end()})});
  for (; !rs.EOF_(); rs.MoveNext()) out[vb::UCase(text_of(rs, 0))] = text_of(rs, 1);
  return out;
}

std::string quarantine_warehouse() {
  db::Recordset rs = conn().open(
      "SELECT upper(btrim(almx_pkey::text)) FROM Almoxarifados WHERE almx_quarentena"
      " ORDER BY almx_pkey LIMIT 1");
  return rs.EOF_() ? std::string() : text_of(rs, 0);
}

}  // namespace invoicing::reference
