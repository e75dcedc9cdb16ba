/*
 * Runs the reads of the nationalisation screen on the session's connection, with caller values
 * bound as parameters. Lists of order keys travel as one array through key_array, and the two
 * tax-situation lists share code_entries. open_items is the one read that finishes its work in
 * memory: it fetches the rows, then reorders them by keys kept beside them. The functions hold no
 * state between calls, so each answer reflects the database at that moment.
 */
#include "purchasing/inbound/audit/nationalisation_store.h"

#include "core/data/key_order.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace purchasing::nationalisation {

namespace {

db::Connection& conn() { return Session().Connection(); }

// A null counts as 0, so callers can compare or add without a test of their own.
double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

// One array parameter keeps the statement text the same for one key or fifty; = ANY over an empty
// array matches no row.
db::Value key_array(const std::vector<std::string>& keys) {
  return db::Value(core::text_array(keys));
}

// The code is kept twice: as a number for comparing and inside the caption as written. A key of
// "01" gives number 1 and a caption starting "01 - ".
std::vector<CodeEntry> code_entries(const char* sql) {
  std::vector<CodeEntry> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({static_cast<long>(vb::Val(core::trimmed(rs, 0))), core::text_of(rs, 1)});
  return out;
}

}  // namespace

// An item is listed while ordered exceeds delivered plus cancelled: 10 ordered, 4 delivered and 5
// cancelled stays, with 6 cancelled it goes. The inner join drops items without a product row,
// while a missing order or unit conversion leaves just its own columns empty.
std::vector<OpenItem> open_items(const std::vector<std::string>& orders, const TypeFilter& filter) {
  std::string sql =
      "SELECT i.buoi_buyo_fkey, i.buoi_pkey, p.prod_pkey, o.buyo_docu_numb, p.prod_bar__code,"
      " i.buoi_prod_desc, p.prod_unit, COALESCE(i.buoi_qty, 0) - COALESCE(i.buoi_deli_qty, 0)"
      " AS open_qty, i.buoi_unit_pric, i.buoi_pumc_fkey, c.pumc_dest_unme_fkey,"
      " c.pumc_orig_qtde, c.pumc_dest_qtde"
      " FROM buy_order_iten i INNER JOIN product p ON i.buoi_prod_fkey = p.prod_pkey"
      " LEFT JOIN buy_order o ON o.buyo_pkey = i.buoi_buyo_fkey"
      " LEFT JOIN product_unit_conversion c"
      "   ON c.pumc_pkey = rtrim(i.buoi_pumc_fkey)::citext"
      " WHERE i.buoi_buyo_fkey = ANY($1::citext[])"
      "   AND COALESCE(i.buoi_qty, 0) > COALESCE(i.buoi_deli_qty, 0) + COALESCE(i.buoi_canc_qty, "
      "0)";
  // $1 is the order list. $2 exists only under a Type filter, so the text that names it and the
  // value that fills it are added together.
  std::vector<db::Value> params{key_array(orders)};
  if (filter.kind == TypeFilter::Untyped) {
    // A null type and a blank one both count as untyped.
    sql += " AND COALESCE(rtrim(p.prod_tipr_fkey), '') = ''";
  } else if (filter.kind == TypeFilter::Type) {
    sql += " AND rtrim(p.prod_tipr_fkey) = rtrim($2)";
    params.emplace_back(filter.code);
  }
  // In the order of the product's and the item's keys, put here rather than by the server.
  std::vector<std::vector<std::string>> keys(2);
  std::vector<OpenItem> out;
  db::Recordset rs = conn().open(sql, params);
  // A count that is not positive reserves nothing; a negative one cast to size_t would ask for an
  // enormous block.
  out.reserve(static_cast<size_t>(rs.RecordCount() > 0 ? rs.RecordCount() : 0));
  // Nulls become 0, which is how mask_orig and mask_dest end up 0 when the conversion join finds
  // no row.
  auto num = [&rs](int field) {
    const db::Value v = rs.Fields(field).Value();
    return v.is_null() ? 0.0 : v.to_double();
  };
  // Read by position: the columns in the order the statement lists them.
  for (; !rs.EOF_(); rs.MoveNext()) {
    OpenItem it;
    // The sort keys are stored as read, one entry per row, so keys[0][i], keys[1][i] and out[i]
    // must describe the same row. Product comes first, item second.
    keys[0].emplace_back(rs.text(2));
    keys[1].emplace_back(rs.text(1));
    it.order = core::trimmed(rs, 0);
    it.item = core::trimmed(rs, 1);
    it.product = core::trimmed(rs, 2);
    it.order_number = core::trimmed(rs, 3);
    it.bar_code = core::trimmed(rs, 4);
    it.description = vb::Left(core::trimmed(rs, 5), 120);
    it.unit = core::trimmed(rs, 6);
    it.open_qty = num(7);
    it.unit_price = num(8);
    it.mask = core::trimmed(rs, 9);
    it.mask_unit = core::trimmed(rs, 10);
    it.mask_orig = num(11);
    it.mask_dest = num(12);
    out.push_back(std::move(it));
  }
  std::vector<OpenItem> sorted;
  sorted.reserve(out.size());
  // citext_order yields positions in out; each element is moved from there, so out must not be
  // read afterwards.
  for (const std::size_t i : core::citext_order(conn(), keys)) sorted.push_back(std::move(out[i]));
  return sorted;
}

// Looks at all items of the orders, open or not. A product with one item under a mask and another
// with none has two distinct values, so it counts as a conflict.
bool masks_agree(const std::vector<std::string>& orders) {
  db::Recordset rs = conn().open(
      "SELECT count(*) FROM (SELECT buoi_prod_fkey FROM buy_order_iten"
      " WHERE buoi_buyo_fkey = ANY($1::text[]) GROUP BY buoi_prod_fkey"
      " HAVING count(DISTINCT COALESCE(rtrim(buoi_pumc_fkey), '')) > 1) AS conflicts",
      {key_array(orders)});
  return number(rs, "count") == 0;
}

std::string order_supplier(const std::string& order) {
  db::Recordset rs =
      conn().open("SELECT buyo_dist_fkey FROM buy_order WHERE buyo_pkey = $1", {db::Value(order)});
  return rs.EOF_() ? "" : core::trimmed(rs, 0);
}

std::vector<std::string> inbound_note_types() {
  return core::first_column(conn().open(
      "SELECT COALESCE(moty_code, '') || ' - ' || COALESCE(moty_desc, '') FROM Moviment_Type"
      " WHERE moty_tipo = 'E' AND moty_gera_nota = 1 ORDER BY moty_code, moty_pkey"));
}

std::vector<std::string> product_types() {
  return core::first_column(
      conn().open("SELECT COALESCE(tipr_code, '') || ' - ' || COALESCE(trim(tipr_desc), '')"
                  " FROM Product_Type ORDER BY tipr_code"));
}

std::vector<CodeEntry> pis_situations() {
  return code_entries(
      "SELECT cstp_pkey, trim(cstp_pkey) || ' - ' || COALESCE(cstp_descricao, '')"
      " FROM Situacao_Tributaria_PIS ORDER BY cstp_pkey");
}

std::vector<CodeEntry> cofins_situations() {
  return code_entries(
      "SELECT cstc_pkey, trim(cstc_pkey) || ' - ' || COALESCE(cstc_descricao, '')"
      " FROM Situacao_Tributaria_COFINS ORDER BY cstc_pkey");
}

// A table name cannot be a bound parameter, so the switch picks a fixed statement and binds just
// the code. A new CodeTable value needs its own case, because sql starts as null.
bool code_exists(CodeTable table, const std::string& code) {
  const char* sql = nullptr;
  switch (table) {
    case CodeTable::Origin:
      sql = "SELECT 1 FROM Situacao_Tributaria_A WHERE stra_pkey = $1";
      break;
    case CodeTable::Icms:
      sql = "SELECT 1 FROM Situacao_Tributaria WHERE sitr_pkey = $1";
      break;
    case CodeTable::Ipi:
      sql = "SELECT 1 FROM Situacao_Tributaria_IPI WHERE csti_pkey = $1";
      break;
    case CodeTable::Pis:
      sql = "SELECT 1 FROM Situacao_Tributaria_PIS WHERE cstp_pkey = $1";
      break;
    case CodeTable::Cofins:
      sql = "SELECT 1 FROM Situacao_Tributaria_COFINS WHERE cstc_pkey = $1";
      break;
  }
  return !conn().open(sql, {db::Value(code)}).EOF_();
}

std::string movement_cfop(const std::string& moty_pkey, const std::string& supplier,
                          const std::string& branch_state) {
  db::Recordset rs = conn().open(
      "SELECT moty_cfop_code, moty_cfop_oust, moty_cfop_ouco,"
      " (SELECT upper(trim(dist_stat)) FROM Distributor WHERE dist_pkey = $2) AS state"
      " FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(moty_pkey), db::Value(supplier)});
  if (rs.EOF_()) return "";
  const std::string state = core::trimmed(rs, "state");
  if (state == "EX") return core::trimmed(rs, "moty_cfop_ouco");
  // An empty supplier state is not compared, so a blank branch state cannot match it; such a
  // supplier gets moty_cfop_oust. With branch "sp", supplier "SP" gets moty_cfop_code and "RJ"
  // moty_cfop_oust.
  if (!state.empty() && state == vb::UCase(vb::Trim(branch_state)))
    return core::trimmed(rs, "moty_cfop_code");
  return core::trimmed(rs, "moty_cfop_oust");
}

ProductFiscal product_fiscal(const std::string& prod_pkey) {
  db::Recordset rs =
      conn().open("SELECT prod_fisc_clas, prod_prmo_fkey FROM product WHERE prod_pkey = $1",
                  {db::Value(prod_pkey)});
  if (rs.EOF_()) return {};
  // Filled by position: the column order of the statement must follow ncm, sheet.
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

}  // namespace purchasing::nationalisation
