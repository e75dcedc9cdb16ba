// The read side of the service order document's store: the order, its lists and side lists,
// and the look-ups and combo lists of the form.
#include "services/orders/os_document_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "services/orders/os_photo_files.h"
#include "services/orders/os_sql.h"
#include "stock/posting/Cls_Stock.h"

namespace services::document_store {

using os_sql::money;
using os_sql::scalar_text;

namespace {

// Null and Empty both come out as an empty string, so a caller cannot tell a missing value from a
// blank one. Most readers below go through here, which is why tests such as "is the key empty" are
// enough after loading.
std::string trimmed(const db::Value& v) {
  return v.is_null() || v.is_empty() ? std::string() : vb::Trim(v.text_or_empty());
}
// Reads by column name, so the SELECT must expose that exact name or alias; the order of the
// columns does not matter here.
std::string field(const db::Recordset& rs, const char* name) {
  return trimmed(rs.Fields(name).Value());
}
// Amounts as the grids carry them: cut to cents.
vb::Currency cents(const db::Value& v) { return vb::truncate_to(money(v), 2); }
// Null and Empty count as false and return before CBool is reached, so a flag column that was
// never filled reads as not set.
bool flag(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return false;
  return vb::CBool(v);
}

// Runs a two-column query and turns each row into a pair. The first column becomes the first
// member and the second column the second, so the combo queries below select the shown text first
// and the key after it. Row order is whatever the SQL's ORDER BY gives; most queries end it with
// the key, so equal texts keep a stable order.
Entries entries(db::Connection& c, const std::string& sql,
                std::initializer_list<db::Value> p = {}) {
  Entries out;
  for (db::Recordset rs = c.open(sql, p); !rs.EOF_(); rs.MoveNext())
    out.emplace_back(trimmed(rs.Fields(0).Value()), trimmed(rs.Fields(1).Value()));
  return out;
}

// Generic loader for the side lists. The query must take exactly one parameter, $1, which receives
// the key. Values are kept as they come from the database, nulls included, with no trimming or
// cutting to cents.
std::vector<SideRow> side_rows(db::Connection& c, const std::string& sql, const std::string& key) {
  std::vector<SideRow> out;
  for (db::Recordset rs = c.open(sql, {db::Value(key)}); !rs.EOF_(); rs.MoveNext()) {
    SideRow row;
    // Cells follow the SELECT list by position and carry no names, so adding or moving a column in
    // one of the queries shifts the cells its reader sees.
    for (int i = 0; i < rs.field_count(); ++i) row.cells.push_back(rs.Fields(i).Value());
    out.push_back(std::move(row));
  }
  return out;
}

// Shared look-up behind product_by_code and product_by_key. The column name is pasted into the SQL
// because a name cannot be a bound parameter, so it must be a literal from the code; the value
// itself is bound. If several products match, the one with the lowest prod_pkey is taken, which
// keeps the answer the same from call to call.
ProductInfo product_where(db::Connection& c, const char* column, const std::string& value) {
  ProductInfo p;
  db::Recordset rs = c.open(
      fmt::format("SELECT prod_pkey, prod_bar__code, prod_desc, prod_service, prod_sell_price,"
                  " prod_sell_pric2, prod_sell_pric3, prod_sell_pric4, prod_sell_pric5,"
                  " prod_sell_pric6, prod_sell_pric7, prod_sell_pric8, prod_sell_pric9,"
                  " prod_sell_pric10 FROM Product WHERE {} = $1 ORDER BY prod_pkey LIMIT 1",
                  column),
      {db::Value(value)});
  // No match returns the default ProductInfo, before found is set; callers should test found
  // before using the rest.
  if (rs.EOF_()) return p;
  p.found = true;
  p.key = field(rs, "prod_pkey");
  p.code = field(rs, "prod_bar__code");
  p.description = field(rs, "prod_desc");
  p.service = flag(rs.Fields("prod_service").Value());
  // The prices are read by position. Columns 0 to 3 are key, code, description and service flag,
  // so prod_sell_price at column 4 lands in prices[0] and prod_sell_pric10 at column 13 in
  // prices[9]. A column inserted before the prices would shift the whole list.
  for (int i = 0; i < 10; ++i) p.prices[i] = cents(rs.Fields(4 + i).Value());
  return p;
}

}  // namespace

// A column that was not loaded and one that holds null both give an empty string. load_header
// stores the names in lower case, so ask for them in lower case.
std::string StoredOrder::text(const std::string& column) const {
  const auto it = columns.find(column);
  return it == columns.end() ? std::string() : trimmed(it->second);
}

// Returns a reference into the order's map, valid as long as that entry lives, and keeps the raw
// value for callers that need its type or must see a null.
const db::Value& StoredOrder::value(const std::string& column) const {
  // Static, because the reference returned for an unknown column has to outlive the call.
  static const db::Value kNull = db::Value::null();
  const auto it = columns.find(column);
  return it == columns.end() ? kNull : it->second;
}

// Loads the whole OS row into a map by column name, plus the row version and the customer's kind.
// The version is PostgreSQL's xmin, the id of the transaction that wrote the current row, so it
// changes when another transaction updates the order. The inner join means an order whose customer
// row is missing comes back as not found.
StoredOrder load_header(db::Connection& c, const std::string& key) {
  StoredOrder o;
  db::Recordset rs = c.open(
      "SELECT OS.*, OS.xmin::text AS os_row_version, Customer.cust_is___ente FROM OS"
      " INNER JOIN Customer ON oser_cust_fkey = cust_pkey WHERE oser_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return o;
  o.found = true;
  // Names are lowered on the way in so that text and value can find them whatever case the driver
  // reports. The two extra columns of the SELECT go into the same map.
  for (int i = 0; i < rs.field_count(); ++i)
    o.columns[vb::LCase(rs.Fields(i).Name())] = rs.Fields(i).Value();
  // Reads from the map, so it has to come after the loop that fills it.
  o.version = o.text("os_row_version");
  const db::Value kind = o.value("cust_is___ente");
  // A customer with no kind stored is treated as kind 0; customer applies the same rule.
  o.customer_kind = kind.is_null() || kind.is_empty() ? 0 : static_cast<int>(vb::CLng(kind));
  return o;
}

// Gives the same xmin text that load_header keeps in version, so the two can be compared to see
// whether the order was written by another transaction since it was loaded. Two updates inside one
// transaction share one xmin and are not told apart.
std::string current_version(db::Connection& c, const std::string& key) {
  return scalar_text(c, "SELECT xmin::text FROM OS WHERE oser_pkey = $1", {db::Value(key)});
}

// The sent and reserved quantities come from subqueries rather than joins; joining both tables
// would repeat the item once per fiscal line and lock and inflate the sums. Rows with a null
// osit_sai_nota are left out. A row with osit_sai_nota = 0 is listed whatever its product, while
// one with 1 also needs a non-null prod_service.
std::vector<document::LoadedItem> load_items(db::Connection& c, const std::string& key) {
  std::vector<document::LoadedItem> out;
  db::Recordset rs = c.open(
      "SELECT i.*, p.prod_bar__code, p.prod_desc, p.prod_service,"
      " COALESCE((SELECT SUM(f.fiot_qty) FROM Fiscal_Document_Out_Item f"
      "   WHERE f.fiot_osit_fkey = i.osit_pkey), 0) AS qtde_remetida,"
      " COALESCE((SELECT SUM(s.stol_qty) FROM Stock_Lock s WHERE s.stol_osit_fkey = i.osit_pkey),"
      "   0) AS qtde_empenhada"
      " FROM OS_Itens i INNER JOIN Product p ON p.prod_pkey = i.osit_prod_fkey"
      " WHERE i.osit_oser_fkey = $1 AND i.osit_sai_nota IS NOT NULL"
      " AND (i.osit_sai_nota = 0 OR p.prod_service IS NOT NULL)"
      " ORDER BY i.osit_ordem, i.osit_pkey",
      {db::Value(key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    document::LoadedItem it;
    it.row.key = field(rs, "osit_pkey");
    it.row.product = field(rs, "osit_prod_fkey");
    it.row.lot = field(rs, "osit_lote");
    // Quantities are cut to two decimals just like prices, not rounded: a stored 2.999 loads as
    // 2.99.
    it.row.qty = cents(rs.Fields("osit_qtde").Value());
    it.row.price = cents(rs.Fields("osit_unit_price").Value());
    it.row.qty_prev = cents(rs.Fields("osit_qtde_prev").Value());
    it.row.price_prev = cents(rs.Fields("osit_unit_price_prev").Value());
    it.row.moves_stock = flag(rs.Fields("osit_movi_estoque").Value());
    it.row.printed = flag(rs.Fields("osit_sai_impresso").Value());
    it.row.warranty = flag(rs.Fields("osit_garantia").Value());
    it.row.memo = field(rs, "osit_memo");
    it.code = field(rs, "prod_bar__code");
    it.description = field(rs, "prod_desc");
    it.billed = flag(rs.Fields("osit_sai_nota").Value());
    it.service = flag(rs.Fields("prod_service").Value());
    // This sum takes in fiscal lines whatever the status of their document, whereas stock_need
    // leaves out documents with status 6, so the two figures can differ for the same item.
    it.sent = cents(rs.Fields("qtde_remetida").Value());
    it.reserved = cents(rs.Fields("qtde_empenhada").Value());
    out.push_back(std::move(it));
  }
  return out;
}

// Labour lines come in osap_ordem, with the key breaking ties. The inner join drops a line whose
// employee no longer has a row.
std::vector<document::LoadedLabour> load_labour(db::Connection& c, const std::string& key) {
  std::vector<document::LoadedLabour> out;
  db::Recordset rs = c.open(
      "SELECT a.osap_pkey, a.osap_empl_fkey, a.osap_date, a.osap_horas, a.osap_unitario,"
      " a.osap_memo, e.empl_desc FROM OS_Apontamentos a INNER JOIN Employee e"
      " ON a.osap_empl_fkey = e.empl_pkey WHERE a.osap_oser_fkey = $1"
      " ORDER BY a.osap_ordem, a.osap_pkey",
      {db::Value(key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    document::LoadedLabour l;
    l.row.key = field(rs, "osap_pkey");
    l.row.employee = field(rs, "osap_empl_fkey");
    const db::Value day = rs.Fields("osap_date").Value();
    // A null date skips the conversion and leaves the day at its default value.
    if (!day.is_null()) l.row.day = vb::CDate(day);
    l.row.hours = cents(rs.Fields("osap_horas").Value());
    l.row.price = cents(rs.Fields("osap_unitario").Value());
    l.row.memo = field(rs, "osap_memo");
    l.technician = field(rs, "empl_desc");
    out.push_back(std::move(l));
  }
  return out;
}

// Withdrawal lines with their product's code and description. Both quantities are cut to cents,
// and a line whose product row is missing is dropped by the inner join.
std::vector<document::LoadedWithdrawal> load_withdrawals(db::Connection& c,
                                                         const std::string& key) {
  std::vector<document::LoadedWithdrawal> out;
  db::Recordset rs = c.open(
      "SELECT r.osrt_pkey, r.osrt_prod_fkey, r.osrt_qtde, r.osrt_qtde_retirada,"
      " p.prod_bar__code, p.prod_desc FROM OS_Itens_Retirada r INNER JOIN Product p"
      " ON p.prod_pkey = r.osrt_prod_fkey WHERE r.osrt_oser_fkey = $1 ORDER BY r.osrt_ordem, "
      "r.osrt_pkey",
      {db::Value(key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    document::LoadedWithdrawal w;
    w.row.key = field(rs, "osrt_pkey");
    w.row.product = field(rs, "osrt_prod_fkey");
    w.row.to_collect = cents(rs.Fields("osrt_qtde").Value());
    w.row.collected = cents(rs.Fields("osrt_qtde_retirada").Value());
    w.code = field(rs, "prod_bar__code");
    w.description = field(rs, "prod_desc");
    out.push_back(std::move(w));
  }
  return out;
}

// Looks at one appointment, the one with the latest start. PostgreSQL puts nulls first in a
// descending sort, so without NULLS LAST an appointment with no start would be taken as the
// latest. Equal starts are settled by the lower key. An order with no appointments gives false.
bool last_appointment_confirmed(db::Connection& c, const std::string& key) {
  db::Recordset rs = c.open(
      "SELECT a.osap_conferencia FROM OS_Apontamentos a INNER JOIN Employee e"
      " ON a.osap_empl_fkey = e.empl_pkey WHERE a.osap_oser_fkey = $1"
      " ORDER BY a.osap_data_inicio DESC NULLS LAST, a.osap_pkey LIMIT 1",
      {db::Value(key)});
  return !rs.EOF_() && flag(rs.Fields(0).Value());
}

// Asks for many products in one query and returns the service flag by product key. Keys that have
// no Product row are simply absent from the map, so a caller has to tell "absent" from "false".
// The map's keys are in upper case, so look them up in upper case too.
std::map<std::string, bool> service_kinds(db::Connection& c, const std::vector<std::string>& keys) {
  std::map<std::string, bool> out;
  if (keys.empty()) return out;
  std::string list;
  // The keys travel as a single bound parameter, joined by the unit separator, character 31, and
  // split again on the server by string_to_array. Keys "A" and "B" are sent as A, character 31, B.
  // The separator must match chr(31) in the SQL and must not occur inside a key.
  for (const std::string& k : keys) list += (list.empty() ? "" : "\x1f") + k;
  db::Recordset rs = c.open(
      "SELECT prod_pkey, prod_service FROM Product WHERE prod_pkey::text ="
      " ANY (string_to_array($1, chr(31)))",
      {db::Value(list)});
  for (; !rs.EOF_(); rs.MoveNext())
    out[vb::UCase(field(rs, "prod_pkey"))] = flag(rs.Fields("prod_service").Value());
  return out;
}

// An unknown status and a null flag both mean that the status does not close the order.
bool status_closes(db::Connection& c, const std::string& status) {
  db::Recordset rs =
      c.open("SELECT osst_encerra_os FROM OS_Status WHERE osst_pkey = $1", {db::Value(status)});
  return !rs.EOF_() && flag(rs.Fields(0).Value());
}

// The text is shown in upper case but sorted by the stored empl_desc. A null empl_inativo counts
// as active, so employees saved without the flag still appear.
Entries employees(db::Connection& c) {
  return entries(c,
                 "SELECT UPPER(btrim(empl_desc::text)), empl_pkey FROM Employee"
                 " WHERE COALESCE(empl_inativo, 0) = 0 ORDER BY empl_desc, empl_pkey");
}

std::string user_employee(db::Connection& c, const std::string& user_key) {
  return vb::Trim(scalar_text(c, "SELECT cuse_empl_fkey FROM VOQ_User WHERE cuse_pkey = $1",
                              {db::Value(user_key)}));
}

std::vector<TypeEntry> order_types(db::Connection& c) {
  std::vector<TypeEntry> out;
  for (db::Recordset rs = c.open("SELECT osti_pkey, osti_desc, osti_default FROM OS_Tipo"
                                 " ORDER BY osti_desc, osti_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {field(rs, "osti_pkey"), field(rs, "osti_desc"), flag(rs.Fields("osti_default").Value())});
  return out;
}

// A status with no rows in OS_Status_Tipo is offered for every type; once it has at least one row
// there, it is offered just for the types it is linked to. A status linked to type A alone is
// therefore listed for A and not for B. Linking a so far unlinked status to one type removes it
// from the others.
std::vector<StatusEntry> statuses_for_type(db::Connection& c, const std::string& type) {
  std::vector<StatusEntry> out;
  db::Recordset rs = c.open(
      "SELECT DISTINCT s.osst_pkey, s.osst_desc, COALESCE(s.osst_default, 0) AS osst_default"
      " FROM OS_Status s WHERE NOT EXISTS (SELECT 1 FROM OS_Status_Tipo t"
      "   WHERE t.osxx_osst_fkey = s.osst_pkey)"
      " OR EXISTS (SELECT 1 FROM OS_Status_Tipo t WHERE t.osxx_osst_fkey = s.osst_pkey"
      "   AND t.osxx_osti_fkey = $1)"
      " ORDER BY s.osst_desc, s.osst_pkey",
      {db::Value(type)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {field(rs, "osst_pkey"), field(rs, "osst_desc"), flag(rs.Fields("osst_default").Value())});
  return out;
}

// Asks whether the transition table has any row at all, not whether a given transition is
// permitted. LIMIT 1 keeps the check cheap on a large table.
bool status_transitions_exist(db::Connection& c) {
  return !c.open("SELECT 1 FROM OS_Status_Destino LIMIT 1").EOF_();
}

// An unknown status returns the default StatusLook; a known one with no colour stored gets colour
// 0.
StatusLook status_look(db::Connection& c, const std::string& status) {
  StatusLook s;
  db::Recordset rs =
      c.open("SELECT osst_color, osst_preenche_data_retirada FROM OS_Status WHERE osst_pkey = $1",
             {db::Value(status)});
  if (rs.EOF_()) return s;
  const db::Value color = rs.Fields(0).Value();
  s.color = color.is_null() ? 0 : static_cast<long>(vb::CLng(color));
  s.stamps_withdrawal = flag(rs.Fields(1).Value());
  return s;
}

std::string type_problem_text(db::Connection& c, const std::string& type) {
  return vb::Trim(scalar_text(c, "SELECT osti_sugerir_problema FROM OS_Tipo WHERE osti_pkey = $1",
                              {db::Value(type)}));
}

Entries defects(db::Connection& c) {
  return entries(
      c, "SELECT ncon_desc, ncon_pkey FROM Nao_Conformidades ORDER BY ncon_desc, ncon_pkey");
}

Entries defect_causes(db::Connection& c) {
  return entries(c,
                 "SELECT cadef_descricao, cadef_id::text FROM QIX_Causas_Defeito"
                 " ORDER BY cadef_descricao, cadef_id");
}

// The plate is added in brackets when there is one: description VAN with plate ABC1234 shows as
// "VAN [CHAPA: ABC1234]", and with a blank or null plate as "VAN".
Entries company_vehicles(db::Connection& c) {
  return entries(c,
                 "SELECT btrim(COALESCE(veic_desc::text, '')) || CASE WHEN"
                 " btrim(COALESCE(veic_chapa::text, '')) = '' THEN '' ELSE ' [CHAPA: ' ||"
                 " btrim(veic_chapa::text) || ']' END, veic_pkey FROM Veiculos"
                 " ORDER BY veic_desc, veic_pkey");
}

// Movement types with moty_gera_nota = 1. A null moty_stat counts as 0, so types saved without a
// status are still offered.
Entries document_movement_types(db::Connection& c) {
  return entries(c,
                 "SELECT moty_desc, moty_pkey FROM Moviment_Type WHERE moty_gera_nota = 1"
                 " AND COALESCE(moty_stat, 0) = 0 ORDER BY moty_desc, moty_pkey");
}

// Same shape and status rule as document_movement_types, but chosen by moty_venda. A type with
// both flags set appears in both lists.
Entries sale_movement_types(db::Connection& c) {
  return entries(c,
                 "SELECT moty_desc, moty_pkey FROM Moviment_Type WHERE moty_venda = 1"
                 " AND COALESCE(moty_stat, 0) = 0 ORDER BY moty_desc, moty_pkey");
}

// A movement type that does not exist, or has no flag stored, counts as not moving stock.
bool movement_moves_stock(db::Connection& c, const std::string& moty) {
  db::Recordset rs =
      c.open("SELECT moty_movi_esto FROM Moviment_Type WHERE moty_pkey = $1", {db::Value(moty)});
  return !rs.EOF_() && flag(rs.Fields(0).Value());
}

// A series with a blank or null seri_filial belongs to no particular site and is offered
// everywhere; otherwise it has to equal the given site. The label is the trimmed key, " - " and
// the name, and stays "1 - " when series 1 has no name.
Entries fiscal_series(db::Connection& c, const std::string& site) {
  return entries(c,
                 "SELECT btrim(seri_pkey::text) || ' - ' || btrim(COALESCE(seri_name::text, '')),"
                 " seri_pkey FROM Fiscal_Series WHERE COALESCE(seri_inativo, 0) = 0 AND"
                 " (btrim(COALESCE(seri_filial::text, '')) = '' OR seri_filial = $1)"
                 " ORDER BY seri_pkey",
                 {db::Value(site)});
}

// The label is the code followed by the name, or by the description when the name is blank. NULLIF
// turns a blank name into null so that COALESCE moves on: code 10 with a blank name and
// description REPAIR gives "10 - REPAIR". Rows without a code are left out.
Entries fiscal_histories(db::Connection& c) {
  return entries(c,
                 "SELECT btrim(hifs_code::text) || ' - ' || btrim(COALESCE(NULLIF(btrim("
                 " hifs_nome::text), ''), hifs_desc::text, '')), hifs_id::text"
                 " FROM Historicos_Fiscais WHERE btrim(COALESCE(hifs_code::text, '')) <> ''"
                 " AND hifs_show_os = 1 ORDER BY hifs_code, hifs_id");
}

// The id column is cast to text for the comparison, so an id that is empty or not a number matches
// nothing instead of raising a conversion error.
std::string fiscal_history_text(db::Connection& c, const std::string& id) {
  return vb::Trim(scalar_text(
      c, "SELECT hifs_desc FROM Historicos_Fiscais WHERE hifs_id::text = $1", {db::Value(id)}));
}

// Offers texts already used in the same remark column of other orders. Trimming happens before
// DISTINCT, so texts that differ just in outer spaces appear once. The limit applies after
// sorting, so it keeps the first 200 in alphabetical order, not the most recent. A column name
// outside the three gives an empty list without a query, since the name is pasted into the SQL.
std::vector<std::string> earlier_remarks(db::Connection& c, const std::string& column) {
  // The column is one of the three remark columns named by the form, never outside text.
  if (column != "oser_memo_garantia" && column != "oser_memo_validade" &&
      column != "oser_memo_entrega")
    return {};
  std::vector<std::string> out;
  for (db::Recordset rs = c.open(fmt::format(
           "SELECT DISTINCT btrim({0}::text) AS t FROM OS WHERE btrim(COALESCE({0}::text, ''))"
           " <> '' ORDER BY t LIMIT 200",
           column));
       !rs.EOF_(); rs.MoveNext())
    out.push_back(trimmed(rs.Fields(0).Value()));
  return out;
}

std::string sell_order_number(db::Connection& c, const std::string& vivi) {
  return vb::Trim(scalar_text(c, "SELECT vivi_docu_numb FROM sell_order WHERE vivi_pkey = $1",
                              {db::Value(vivi)}));
}

// Fills the customer part of the form from one row. The address comes from the cust_deli_ columns.
// Null texts arrive as empty strings, and an unknown key returns the default block before found is
// set.
CustomerBlock customer(db::Connection& c, const std::string& key) {
  CustomerBlock b;
  db::Recordset rs = c.open(
      "SELECT cust_docu_01, cust_desc, cust_alia, cust_is___ente, cust_deli_adrr, cust_deli_numb,"
      " cust_deli_comp, cust_deli_zip, cust_deli_neib, cust_deli_city, cust_deli_stat,"
      " cust_deli_coun, cust_phon, cust_inet_mail, cust_osti_fkey, cust_celu, cust_status"
      " FROM Customer WHERE cust_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return b;
  b.found = true;
  b.document = field(rs, "cust_docu_01");
  b.name = field(rs, "cust_desc");
  b.alias = field(rs, "cust_alia");
  const db::Value kind = rs.Fields("cust_is___ente").Value();
  b.kind = kind.is_null() || kind.is_empty() ? 0 : static_cast<int>(vb::CLng(kind));
  b.street = field(rs, "cust_deli_adrr");
  b.number = field(rs, "cust_deli_numb");
  b.complement = field(rs, "cust_deli_comp");
  b.zip = field(rs, "cust_deli_zip");
  b.district = field(rs, "cust_deli_neib");
  b.city = field(rs, "cust_deli_city");
  b.state = field(rs, "cust_deli_stat");
  b.country = field(rs, "cust_deli_coun");
  b.phone = field(rs, "cust_phon");
  b.mail = field(rs, "cust_inet_mail");
  b.type = field(rs, "cust_osti_fkey");
  b.mobile = field(rs, "cust_celu");
  b.status = field(rs, "cust_status");
  return b;
}

// VOQ_StatusDescription is keyed by table and status together, so the 'cust' filter is needed to
// avoid picking up another table's text for the same status.
std::string customer_status_text(db::Connection& c, const std::string& status) {
  return vb::Trim(scalar_text(
      c, "SELECT stde_desc FROM VOQ_StatusDescription WHERE stde_tabl = 'cust' AND stde_stat = $1",
      {db::Value(status)}));
}

// Contact rows are tied to their owner by table name and key, so both conditions are needed to
// stay with customers.
std::vector<std::string> customer_contacts(db::Connection& c, const std::string& key) {
  std::vector<std::string> out;
  for (db::Recordset rs =
           c.open("SELECT cont_desc, cont_fone FROM Contact WHERE cont_tabl = 'Customer' AND"
                  " cont_fkey = $1 ORDER BY cont_desc, cont_pkey",
                  {db::Value(key)});
       !rs.EOF_(); rs.MoveNext()) {
    const db::Value phone = rs.Fields("cont_fone").Value();
    // The separator depends on the phone being null, not blank: a contact OFFICE with a null phone
    // shows as "OFFICE", with 555 as "OFFICE - 555", and with a blank stored phone as "OFFICE - ".
    out.push_back(field(rs, "cont_desc") + (phone.is_null() ? "" : " - " + trimmed(phone)));
  }
  return out;
}

// The label is plate, make and model joined by " - ", and blank parts leave their separators in
// place. The inner joins leave out a vehicle whose make row is missing.
Entries customer_vehicles(db::Connection& c, const std::string& key) {
  return entries(c,
                 "SELECT btrim(COALESCE(v.veitr_placa::text, '')) || ' - ' ||"
                 " btrim(COALESCE(m.vemrc_nome::text, '')) || ' - ' ||"
                 " btrim(COALESCE(v.veitr_modelo::text, '')), v.veitr_id::text"
                 " FROM Cliente_Veiculos cv INNER JOIN Veiculos_Terceiros v"
                 " ON cv.clivc_veitr_id = v.veitr_id INNER JOIN Veiculos_Marca m"
                 " ON v.veitr_vemrc_id = m.vemrc_id WHERE cv.clivc_cust_fkey = $1"
                 " ORDER BY v.veitr_placa, v.veitr_id",
                 {db::Value(key)});
}

// Builds the label for one vehicle by its id, whether or not it is linked to the customer. The
// label expression repeats the one in customer_vehicles; change both together, or the same vehicle
// will show under two different texts. An unknown id gives nullopt.
std::optional<std::pair<std::string, std::string>> vehicle_entry(db::Connection& c,
                                                                 const std::string& id) {
  Entries e = entries(c,
                      "SELECT btrim(COALESCE(v.veitr_placa::text, '')) || ' - ' ||"
                      " btrim(COALESCE(m.vemrc_nome::text, '')) || ' - ' ||"
                      " btrim(COALESCE(v.veitr_modelo::text, '')), v.veitr_id::text"
                      " FROM Veiculos_Terceiros v INNER JOIN Veiculos_Marca m"
                      " ON v.veitr_vemrc_id = m.vemrc_id WHERE v.veitr_id::text = $1",
                      {db::Value(id)});
  if (e.empty()) return std::nullopt;
  return e.front();
}

// Nullopt means that there is no such vehicle; a vehicle whose tachograph columns are null still
// gives a value, with empty texts.
std::optional<Tachograph> vehicle_tachograph(db::Connection& c, const std::string& id) {
  db::Recordset rs = c.open(
      "SELECT veitr_tacografo, veitr_tacografo_marca, veitr_tacografo_modelo, veitr_tacografo_k,"
      " veitr_pneu FROM Veiculos_Terceiros WHERE veitr_id::text = $1",
      {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  // Aggregate initialisation goes by position, so these reads must follow the order in which
  // Tachograph declares its members.
  return Tachograph{field(rs, "veitr_tacografo"), field(rs, "veitr_tacografo_marca"),
                    field(rs, "veitr_tacografo_modelo"), field(rs, "veitr_tacografo_k"),
                    field(rs, "veitr_pneu")};
}

ProductInfo product_by_code(db::Connection& c, const std::string& code) {
  return product_where(c, "prod_bar__code", code);
}

ProductInfo product_by_key(db::Connection& c, const std::string& key) {
  return product_where(c, "prod_pkey", key);
}

// Among several non-null prices for the same customer and product, the highest one is taken. The
// result is cut to cents like the prices of ProductInfo, so the two can be compared directly.
vb::Currency contract_price(db::Connection& c, const std::string& customer,
                            const std::string& product) {
  return cents(db::Value(scalar_text(
      c,
      "SELECT cupr_pric FROM customer_price WHERE cupr_cust_fkey = $1 AND cupr_prod_fkey = $2"
      " ORDER BY cupr_pric DESC LIMIT 1",
      {db::Value(customer), db::Value(product)})));
}

// Finds the product that carries a serial number, searching just the default warehouse of the
// given site. If the site is unknown the inner SELECT yields null, the comparison matches nothing
// and the result stays empty. If several products share the number in that warehouse, the lowest
// product key is taken.
SerialProduct product_by_serial(db::Connection& c, const std::string& number,
                                const std::string& site) {
  db::Recordset rs = c.open(
      "SELECT l.loax_prod_fkey, btrim(p.prod_bar__code::text), btrim(p.prod_desc::text),"
      " btrim(l.loax_numero::text) FROM Lote_Almoxarifado l JOIN Product p"
      " ON p.prod_pkey = l.loax_prod_fkey WHERE l.loax_numero = $1 AND l.loax_almx_fkey ="
      " (SELECT btrim(COALESCE(site_almx_padrao::text, '')) FROM Site WHERE site_site = $2"
      " ORDER BY site_pkey LIMIT 1) ORDER BY l.loax_prod_fkey LIMIT 1",
      {db::Value(number), db::Value(site)});
  SerialProduct out;
  if (rs.EOF_()) return out;
  out.key = core::text_of(rs, 0);
  out.code = core::text_of(rs, 1);
  out.description = core::text_of(rs, 2);
  out.number = core::text_of(rs, 3);
  // Found depends on the description and not just on the row: a match whose product has no
  // description fills key, code and number but leaves found false.
  out.found = !out.description.empty();
  return out;
}

// A product can have references from several distributors; the first in sort order is returned, so
// the choice is stable but not tied to a particular distributor.
std::string supplier_reference(db::Connection& c, const std::string& product) {
  return vb::Trim(scalar_text(c,
                              "SELECT disp_refe FROM Distributor_Product WHERE disp_prod_fkey = $1"
                              " ORDER BY disp_refe LIMIT 1",
                              {db::Value(product)}));
}

// An empty value means list 0. Val reads the leading number and ignores what follows it, so odd
// text yields a number instead of an error.
int customer_default_list(db::Connection& c, const std::string& customer) {
  const std::string v = scalar_text(
      c, "SELECT cust_lista_padrao FROM Customer WHERE cust_pkey = $1", {db::Value(customer)});
  return v.empty() ? 0 : static_cast<int>(vb::Val(v));
}

// True when prod_prmo_fkey holds something other than blanks; whether the row it points to exists
// is not checked.
bool has_technical_sheet(db::Connection& c, const std::string& product) {
  return !vb::Trim(scalar_text(c, "SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = $1",
                               {db::Value(product)}))
              .empty();
}

// count(*) returns one row even when nothing matches, so stol gets a number, "0" at the least, for
// an unknown item as well.
long withdrawals_of_item(db::Connection& c, const std::string& item) {
  return std::stol(scalar_text(
      c, "SELECT count(*) FROM OS_Itens_Retirada WHERE osrt_osit_fkey = $1", {db::Value(item)}));
}

// A missing order and an order without a closing date both give nullopt, so this cannot be used to
// test whether the order exists.
std::optional<vb::DateTime> stored_closing(db::Connection& c, const std::string& key) {
  db::Recordset rs =
      c.open("SELECT oser_encerramento FROM OS WHERE oser_pkey = $1", {db::Value(key)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return std::nullopt;
  return vb::CDate(rs.Fields(0).Value());
}

// Works out which withdrawals the order's items call for, in two independent groups, and returns
// them without storing anything. A group is skipped as soon as the order has a withdrawal whose
// product code starts with that group's prefix, so running this again after saving does not
// propose the same group twice. Items count when their planned quantity, osit_qtde_prev, is above
// zero.
std::vector<ProposedWithdrawal> proposed_withdrawals(db::Connection& c, const std::string& key) {
  std::vector<ProposedWithdrawal> out;
  // The percent sign is added to the bound value, so EX0 is searched as EX0% and matches codes
  // that begin with it.
  const auto withdrawn = [&](const char* prefix) {
    return !c.open(
                 "SELECT 1 FROM OS_Itens_Retirada r INNER JOIN Product p ON p.prod_pkey ="
                 " r.osrt_prod_fkey WHERE r.osrt_oser_fkey = $1 AND p.prod_bar__code::text"
                 " LIKE $2 LIMIT 1",
                 {db::Value(key), db::Value(std::string(prefix) + "%")})
                .EOF_();
  };
  // Both queries must expose the names code, description, product and qty, since the rows are read
  // by those aliases. Results are appended, so the first group stays ahead of the second.
  const auto take = [&](db::Recordset rs) {
    for (; !rs.EOF_(); rs.MoveNext())
      out.push_back({field(rs, "code"), field(rs, "description"), field(rs, "product"),
                     cents(rs.Fields("qty").Value())});
  };
  // For items whose product code ends in -CARGA, the product to withdraw is the one named by
  // prod_extin_grade_prod_fkey. Rows are grouped by that product: two items planned at 2 and 3
  // that point to the same product give a single proposal of 5. An item whose product has no such
  // link drops out at the join.
  if (!withdrawn("EX0"))
    take(c.open(
        "SELECT g.prod_pkey AS product, btrim(g.prod_bar__code::text) AS code, g.prod_desc AS"
        " description, SUM(i.osit_qtde_prev) AS qty FROM OS_Itens i INNER JOIN Product p ON"
        " p.prod_pkey = i.osit_prod_fkey INNER JOIN Product g ON g.prod_pkey ="
        " p.prod_extin_grade_prod_fkey WHERE i.osit_oser_fkey = $1 AND i.osit_qtde_prev > 0 AND"
        " p.prod_bar__code::text LIKE '%-CARGA' GROUP BY g.prod_pkey, g.prod_bar__code,"
        " g.prod_desc ORDER BY g.prod_bar__code, g.prod_pkey",
        {db::Value(key)}));
  // For codes that start with MG0 and end in M, the product to withdraw has the same code without
  // the last letter: MG0123M proposes MG0123, if such a product exists. Nothing is summed here, so
  // two items of the same product give two proposals, in item order.
  if (!withdrawn("MG0"))
    take(c.open(
        "SELECT h.prod_pkey AS product, btrim(h.prod_bar__code::text) AS code, h.prod_desc AS"
        " description, i.osit_qtde_prev AS qty FROM OS_Itens i INNER JOIN Product p ON"
        " p.prod_pkey = i.osit_prod_fkey INNER JOIN Product h ON btrim(h.prod_bar__code::text) ="
        " left(btrim(p.prod_bar__code::text), length(btrim(p.prod_bar__code::text)) - 1) WHERE"
        " i.osit_oser_fkey = $1 AND i.osit_qtde_prev > 0 AND p.prod_bar__code::text LIKE 'MG0%M'"
        " ORDER BY i.osit_ordem, i.osit_pkey",
        {db::Value(key)}));
  return out;
}

// Rewrites oser_joke_texto_01 from the descriptions of the items with osit_sai_nota = 0, in item
// order. Each description is followed by a semicolon, the last one too, so items A and B give
// "A;B;". With no such items the outer COALESCE stores an empty text, not null. The previous
// content is replaced, and since this updates the OS row, it also changes the version that
// current_version reads.
void write_label_items(db::Connection& c, const std::string& key) {
  c.execute(
      "UPDATE OS SET oser_joke_texto_01 = (SELECT btrim(COALESCE(string_agg(btrim(COALESCE("
      " p.prod_desc::text, '')) || ';', '' ORDER BY i.osit_ordem, i.osit_pkey), '')) FROM OS_Itens"
      " i INNER JOIN Product p ON p.prod_pkey = i.osit_prod_fkey WHERE i.osit_oser_fkey = $1 AND"
      " i.osit_sai_nota = 0) WHERE oser_pkey = $1",
      {db::Value(key)});
}

// Goes from the order's items through the fiscal lines to their documents. DISTINCT is needed
// because a document with three lines for this order would otherwise be listed three times.
// Documents of any status are listed, with the status as the fourth cell.
std::vector<SideRow> issued_invoices(db::Connection& c, const std::string& key) {
  return side_rows(c,
                   "SELECT DISTINCT d.fiou_docu_numb, d.fiou_date, d.fiou_valu, d.fiou_stat,"
                   " d.fiou_pkey FROM Fiscal_Document_Out d INNER JOIN Fiscal_Document_Out_Item f"
                   " ON f.fiot_fiou_fkey = d.fiou_pkey INNER JOIN OS_Itens i"
                   " ON i.osit_pkey = f.fiot_osit_fkey WHERE i.osit_oser_fkey = $1"
                   " ORDER BY d.fiou_docu_numb, d.fiou_pkey",
                   key);
}

// Leaves the image itself out of the list, so opening an order with many photos stays light;
// photo_picture fetches one by the id in the last cell.
std::vector<SideRow> photos(db::Connection& c, const std::string& key) {
  return side_rows(c,
                   "SELECT osfot_regi_date, osfot_descricao, osfot_id FROM OS_Fotos WHERE"
                   " osfot_oser_fkey = $1 ORDER BY osfot_regi_date NULLS LAST, osfot_id",
                   key);
}

// The database assigns osfot_id, and RETURNING hands it back in the same statement, so no second
// query has to guess which row was added. NEWID and GETDATE are not built into PostgreSQL; the
// database has to provide them.
long add_photo(db::Connection& c, const std::string& key, const std::string& description,
               const db::Bytes& picture) {
  db::Recordset rs = c.open(
      "INSERT INTO OS_Fotos (osfot_pkey, osfot_oser_fkey, osfot_descricao, osfot_regi_date,"
      " osfot_imagem) VALUES (NEWID(), $1, $2, GETDATE(), $3) RETURNING osfot_id",
      {db::Value(key), db::Value(vb::Trim(description)), db::Value(picture)});
  return vb::CLng(rs.Fields(0).Value());
}

// Order key and photo id must both match, so an id that belongs to another order finds nothing. A
// missing photo and one without an image both return empty bytes.
db::Bytes photo_picture(db::Connection& c, const std::string& key, long id) {
  db::Recordset rs =
      c.open("SELECT osfot_imagem FROM OS_Fotos WHERE osfot_oser_fkey = $1 AND osfot_id = $2",
             {db::Value(key), db::Value(id)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return {};
  return rs.Fields(0).Value().as_bytes();
}

// Stores a batch of picture files in one transaction and returns how many were stored, which can
// be fewer than the files given.
int import_photos(db::Connection& c, const std::string& key,
                  const std::vector<std::filesystem::path>& files) {
  Marn_Generic::TransactionScope tx(c, "frmOrdemServico.cmdFoto_Novo_Varias_Click()");
  // Locks the order row first, so a second import for the same order waits here until this one
  // ends. Without the lock both could count the same number of photos and hand out the same
  // numbers.
  c.execute("SELECT 1 FROM OS WHERE oser_pkey = $1 FOR UPDATE", {db::Value(key)});
  // Numbering continues after the photos already there: with 3 stored, the first new one is
  // "IMAGEM 4".
  long n = std::stol(scalar_text(c, "SELECT count(*) + 1 FROM OS_Fotos WHERE osfot_oser_fkey = $1",
                                 {db::Value(key)}));
  int stored = 0;
  for (const std::filesystem::path& file : files) {
    const std::optional<db::Bytes> picture = photo_files::read_picture(file);
    // A file that gives no picture is skipped without stopping the batch or using up a number.
    // With 3 photos stored and the second of three files skipped, the new ones are IMAGEM 4 and
    // IMAGEM 5, and 2 is returned.
    if (!picture) continue;
    add_photo(c, key, "IMAGEM " + std::to_string(n++), *picture);
    ++stored;
  }
  tx.commit();
  return stored;
}

std::string photo_description(db::Connection& c, const std::string& key, long id) {
  return vb::Trim(scalar_text(
      c, "SELECT osfot_descricao FROM OS_Fotos WHERE osfot_oser_fkey = $1 AND osfot_id = $2",
      {db::Value(key), db::Value(id)}));
}

// The order key is part of the condition, so a photo id from another order deletes nothing; no
// error is raised in that case.
void delete_photo(db::Connection& c, const std::string& key, long id) {
  c.execute("DELETE FROM OS_Fotos WHERE osfot_oser_fkey = $1 AND osfot_id = $2",
            {db::Value(key), db::Value(id)});
}

std::string crm_event_owner(db::Connection& c, const std::string& key, const std::string& event) {
  return vb::Trim(
      scalar_text(c,
                  "SELECT crmf_owner_cuse_fkey FROM CRM_Follow_Up WHERE crmf_oser_fkey ="
                  " $1 AND crmf_pkey = $2",
                  {db::Value(key), db::Value(event)}));
}

// Deletes an event and its dependent rows in one transaction. The dependents go first because
// their deletes find the event through CRM_Follow_Up; with the event already gone, those
// subqueries would be empty and the dependents would stay behind.
void delete_crm_event(db::Connection& c, const std::string& key, const std::string& event) {
  Marn_Generic::TransactionScope tx(c, "frmOrdemServico.tbrCRM_ButtonClick()");
  // Template for the subquery that picks the event; the braces take the column the dependent table
  // refers to. Alerts and participants refer to crmf_pkey, the extension table to crmf_id.
  // Checking the order key here too keeps an event of another order untouched.
  const std::string events =
      "(SELECT {} FROM CRM_Follow_Up WHERE crmf_oser_fkey = $1 AND crmf_pkey = $2)";
  // Binds the same two values for each statement, so any statement added here must use both $1 and
  // $2 with the same meaning.
  const auto run = [&](const std::string& sql) {
    c.execute(sql, {db::Value(key), db::Value(event)});
  };
  run("DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN " +
      fmt::format(fmt::runtime(events), "crmf_pkey"));
  run("DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN " +
      fmt::format(fmt::runtime(events), "crmf_pkey"));
  run("DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id IN " +
      fmt::format(fmt::runtime(events), "crmf_id"));
  run("DELETE FROM CRM_Follow_Up WHERE crmf_oser_fkey = $1 AND crmf_pkey = $2");
  tx.commit();
}

// The third cell shows the subject, or the memo when the subject is null; a blank subject is kept
// as it is. An event needs an existing owner to be listed, while a missing employee just leaves
// that cell null.
std::vector<SideRow> crm_events(db::Connection& c, const std::string& key) {
  return side_rows(c,
                   "SELECT f.crmf_data_inicio, f.crmf_upda_datetime,"
                   " btrim(COALESCE(f.crmf_assunto, f.crmf_memo)::text), btrim(e.empl_desc::text),"
                   " btrim(u.cuse_desc::text), f.crmf_pkey FROM CRM_Follow_Up f JOIN VOQ_User u"
                   " ON u.cuse_pkey = f.crmf_owner_cuse_fkey LEFT JOIN Employee e"
                   " ON e.empl_pkey = f.crmf_para_empl_fkey WHERE f.crmf_oser_fkey = $1"
                   " ORDER BY f.crmf_upda_datetime, f.crmf_pkey",
                   key);
}

// Lists the order's events for a calendar, so those without a start are left out. Sorting by
// responsible first keeps each employee's events together, with the unassigned ones, whose
// responsible is an empty text, ahead of the rest.
std::vector<AgendaRow> agenda_events(db::Connection& c, const std::string& key) {
  db::Recordset rs = c.open(
      "SELECT f.crmf_pkey, f.crmf_assunto, btrim(COALESCE(f.crmf_para_empl_fkey, '')) AS"
      " responsavel, e.empl_desc, f.crmf_memo, f.crmf_local, f.crmf_data_inicio,"
      " f.crmf_data_termino, COALESCE(f.crmf_particular, 0) <> 0 FROM CRM_Follow_Up f JOIN"
      " VOQ_User u ON u.cuse_pkey = f.crmf_owner_cuse_fkey LEFT JOIN Employee e ON e.empl_pkey ="
      " f.crmf_para_empl_fkey WHERE f.crmf_oser_fkey = $1 AND f.crmf_data_inicio IS NOT NULL"
      " ORDER BY responsavel, f.crmf_data_inicio, f.crmf_pkey",
      {db::Value(key)});
  std::vector<AgendaRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    AgendaRow r;
    r.event = core::trimmed(rs, 0);
    r.subject = core::trimmed(rs, 1);
    r.responsible = core::text_of(rs, 2);
    r.employee_name = core::trimmed(rs, 3);
    r.memo = core::trimmed(rs, 4);
    r.place = core::trimmed(rs, 5);
    // Needs no null test, because the query already requires crmf_data_inicio to be filled; keep
    // the two together.
    r.start = rs.Fields(6).Value().to_date();
    const db::Value end = rs.Fields(7).Value();
    // An event without an end gets its own start as the end, so it has zero length instead of an
    // undefined one.
    r.end = end.is_null() ? r.start : end.to_date();
    // Column 8 is an expression without an alias and is read by position. COALESCE turns a null
    // into 0, so the value is a plain true or false.
    r.particular = rs.Fields(8).Value().to_bool();
    out.push_back(std::move(r));
  }
  return out;
}

// Sets both start and end, and returns false when no event with that key belongs to the order,
// which lets the caller notice that it has been deleted meanwhile.
bool move_crm_event(db::Connection& c, const std::string& key, const std::string& event,
                    vb::DateTime start, vb::DateTime end) {
  return c.execute(
             "UPDATE CRM_Follow_Up SET crmf_data_inicio = $3, crmf_data_termino = $4 WHERE"
             " crmf_oser_fkey = $1 AND crmf_pkey = $2",
             {db::Value(key), db::Value(event), db::Value(start), db::Value(end)}) > 0;
}

// The left join keeps a payable whose distributor is missing; its name cell is then null. The
// payable's key is the last cell.
std::vector<SideRow> payables(db::Connection& c, const std::string& key) {
  return side_rows(c,
                   "SELECT t.topa_prin_date, t.topa_docu_numb, t.topa_desc, t.topa_due__date,"
                   " d.dist_desc, t.topa_valu, t.topa_pkey FROM Account_ToPay t LEFT JOIN"
                   " Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE t.topa_oser_fkey = $1"
                   " ORDER BY t.topa_prin_date NULLS LAST, t.topa_pkey",
                   key);
}

// A payable holds a single order key, so binding it replaces any order it was bound to before.
void bind_payable(db::Connection& c, const std::string& key, const std::string& title) {
  c.execute("UPDATE Account_ToPay SET topa_oser_fkey = $1 WHERE topa_pkey = $2",
            {db::Value(key), db::Value(title)});
}

// What an item of the order reserved, what went out for it and for the billing lines of its
// product, the branch's warehouse and the product's text, read in one statement.
const char* const kStockNeedSql =
    "SELECT COALESCE((SELECT SUM(stol_qty) FROM Stock_Lock WHERE stol_osit_fkey = $1), 0),"
    " COALESCE((SELECT SUM(f.fiot_qty) FROM Fiscal_Document_Out_Item f INNER JOIN"
    "   Fiscal_Document_Out d ON d.fiou_pkey = f.fiot_fiou_fkey WHERE f.fiot_osit_fkey = $1"
    "   AND COALESCE(d.fiou_stat::text, '') <> '6'), 0),"
    " COALESCE((SELECT SUM(f.fiot_qty) FROM Fiscal_Document_Out_Item f INNER JOIN"
    "   Fiscal_Document_Out d ON d.fiou_pkey = f.fiot_fiou_fkey INNER JOIN OS_Itens i ON"
    "   i.osit_pkey = f.fiot_osit_fkey WHERE i.osit_oser_fkey = $2 AND i.osit_prod_fkey = $3"
    "   AND i.osit_sai_nota = 1 AND COALESCE(d.fiou_stat::text, '') <> '6'), 0),"
    " (SELECT btrim(COALESCE(site_almx_padrao::text, '')) FROM Site WHERE site_site = $4"
    "   ORDER BY site_pkey LIMIT 1),"
    " (SELECT btrim(COALESCE(prod_bar__code::text, '')) || ' - ' || COALESCE(prod_desc::text, '')"
    "   FROM Product WHERE prod_pkey = $3)";

// Compares what an item still needs with what its site's default warehouse can give. Needed is the
// quantity less what went out for the item and for the product's billing lines, leaving out
// documents with status 6. With a quantity of 10, 3 sent for the item and 2 for the billing lines,
// 5 remain. It is not held at zero, so it turns negative when more was sent than asked.
StockNeed stock_need(db::Connection& c, const std::string& order, const std::string& item,
                     const std::string& product, vb::Currency qty, const std::string& site) {
  StockNeed n;
  // The statement is built from scalar subqueries without an outer FROM, so it returns exactly one
  // row and needs no EOF test. The binding order is item, order, product, site, which differs from
  // the order of the function's parameters.
  db::Recordset rs = c.open(
      kStockNeedSql, {db::Value(item), db::Value(order), db::Value(product), db::Value(site)});
  // A row not stored yet has reserved and sent nothing.
  const bool stored = !item.empty();
  const vb::Currency reserved = stored ? money(rs.Fields(0).Value()) : vb::Currency{};
  n.needed = qty;
  // For an item not stored yet the full quantity stays needed, even if other lines of the order
  // already sent the same product.
  if (stored) n.needed -= money(rs.Fields(1).Value()) + cents(rs.Fields(2).Value());
  const std::string warehouse = trimmed(rs.Fields(3).Value());
  n.product_text = trimmed(rs.Fields(4).Value());
  // The item's own reservation is added to the quantity from Cls_Stock, so that what is held for
  // this very item counts as available to it: 4 from the stock and 1 reserved give 5.
  n.available =
      vb::Currency::from_double(stock::Cls_Stock().GetActual_Qty(product, "", warehouse)) +
      reserved;
  return n;
}

}  // namespace services::document_store
