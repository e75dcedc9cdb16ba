#include "invoicing/slips/slip_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"

namespace slips {
namespace {

using core::text_of;
using core::trimmed;

// The tables and column prefixes of the two kinds; nullptr for any other kind.
struct KindTables {
  const char* document;        // table of the document
  const char* d;               // its column prefix
  const char* items;           // table of its items
  const char* i;               // their column prefix
  const char* quantity_total;  // the quantity the value multiplies
};

const KindTables* tables_of(int kind) {
  static constexpr KindTables kOrderTables{"Sell_Order", "vivi", "Sell_Order_Iten", "seli",
                                           "seli_qty"};
  static constexpr KindTables kBudgetTables{"Sell_Order_Budget", "sebu", "Sell_Order_Budget_Iten",
                                            "sebi", "sebi_qty_total"};
  return kind == kSalesOrder ? &kOrderTables : kind == kBudget ? &kBudgetTables : nullptr;
}

// The statement with every "@d" and "@i" replaced by the kind's prefixes and "@D", "@I" by
// its tables (fixed names, never outside input).
std::string for_kind(std::string sql, const KindTables& t) {
  const std::pair<const char*, const char*> marks[] = {
      {"@D", t.document}, {"@I", t.items}, {"@d", t.d}, {"@i", t.i}, {"@q", t.quantity_total}};
  for (const auto& [mark, name] : marks)
    for (std::size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at))
      sql.replace(at, 2, name);
  return sql;
}

db::Connection& conn() { return Session().Connection(); }

}  // namespace

std::optional<SlipHeader> slip_header(int kind, const std::string& key, SellerJoin seller) {
  const KindTables* t = tables_of(kind);
  if (!t) return std::nullopt;
  const bool with_seller = seller == SellerJoin::Required;
  db::Recordset rs = conn().open(
      for_kind("SELECT @d_regi_date AS Regi_Date, site_docu_01, site_desc, site_alia, site_addr,"
               " site_numb, site_city, site_stat, site_phon, site_inet_addr, @d_docu_numb,"
               " @d_sell_efet_fkey, @d_cust_desc, @d_cust_phon, " +
                   std::string(with_seller
                                   ? "right(sell_pkey, 4) || '-' || btrim(COALESCE(sell_alia, ''))"
                                   : "NULL") +
                   " AS seller_text, cust_code, cust_desc, cust_adrr, cust_numb, cust_city,"
                   " cust_stat, cust_alia, cust_deli_adrr, cust_deli_numb, cust_deli_city,"
                   " cust_deli_stat, cont_fone, cont_desc"
                   " FROM @D JOIN Site ON site_code = @d_site"
                   " JOIN Customer ON cust_pkey = @d_cust_fkey" +
                   std::string(with_seller ? " JOIN Seller ON sell_pkey = @d_sell_fkey" : "") +
                   " LEFT JOIN LATERAL (SELECT cont_fone, cont_desc FROM Contact"
                   " WHERE cont_fkey = cust_pkey ORDER BY cont_pkey LIMIT 1) c ON true"
                   " WHERE @d_pkey = $1 ORDER BY site_pkey LIMIT 1",
               *t),
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  const std::string d = t->d;
  SlipHeader h;
  h.registered = rs.Fields("Regi_Date").Value();
  h.cnpj = text_of(rs, "site_docu_01");
  h.branch_name = text_of(rs, "site_desc");
  h.branch_alias = text_of(rs, "site_alia");
  h.address = text_of(rs, "site_addr");
  h.number = text_of(rs, "site_numb");
  h.city = text_of(rs, "site_city");
  h.state = text_of(rs, "site_stat");
  h.phone = text_of(rs, "site_phon");
  h.internet = text_of(rs, "site_inet_addr");
  h.document_number = text_of(rs, d + "_docu_numb");
  h.seller_key = text_of(rs, d + "_sell_efet_fkey");
  h.seller_text = text_of(rs, "seller_text");
  h.document_customer_name = text_of(rs, d + "_cust_desc");
  h.document_customer_phone = text_of(rs, d + "_cust_phon");
  h.customer_code = text_of(rs, "cust_code");
  h.company_name = text_of(rs, "cust_desc");
  h.customer_address = text_of(rs, "cust_adrr");
  h.customer_number = text_of(rs, "cust_numb");
  h.customer_city = text_of(rs, "cust_city");
  h.customer_state = text_of(rs, "cust_stat");
  h.contact_phone = text_of(rs, "cont_fone");
  h.contact_name = text_of(rs, "cont_desc");
  h.delivery_alias = text_of(rs, "cust_alia");
  h.delivery_address = text_of(rs, "cust_deli_adrr");
  h.delivery_number = text_of(rs, "cust_deli_numb");
  h.delivery_city = text_of(rs, "cust_deli_city");
  h.delivery_state = text_of(rs, "cust_deli_stat");
  return h;
}

std::vector<SlipItem> slip_items(int kind, const std::string& key) {
  std::vector<SlipItem> items;
  const KindTables* t = tables_of(kind);
  if (!t) return items;
  db::Recordset rs =
      conn().open(for_kind("SELECT btrim(@i_prod_bar__code), @i_prod_desc, @i_prod_unit, @i_qty,"
                           " @i_unit_pric, @q * @i_unit_pric FROM @I WHERE @i_@d_fkey = $1"
                           " ORDER BY @i_orde, @i_pkey",
                           *t),
                  {db::Value(key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    SlipItem item;
    item.code = text_of(rs, 0);
    item.description = text_of(rs, 1);
    item.unit = text_of(rs, 2);
    item.quantity = rs.Fields(3).Value();
    item.unit_price = rs.Fields(4).Value();
    item.value = rs.Fields(5).Value();
    items.push_back(std::move(item));
  }
  return items;
}

std::optional<TermSlipHeader> term_slip_header(int kind, const std::string& key) {
  const KindTables* t = tables_of(kind);
  if (!t) return std::nullopt;
  db::Recordset rs =
      conn().open(for_kind("SELECT @d_docu_numb, sell_alia, @d_regi_date, cust_desc,"
                           " NULLIF(btrim(COALESCE(@d_tall_fkey, '')), '') IS NOT NULL,"
                           " (SELECT tall_desc FROM Installmenting WHERE tall_pkey = @d_tall_fkey)"
                           " FROM @D JOIN Seller ON sell_pkey = @d_sell_fkey"
                           " JOIN Customer ON cust_pkey = @d_cust_fkey WHERE @d_pkey = $1",
                           *t),
                  {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  TermSlipHeader h;
  h.number = text_of(rs, 0);
  h.seller_alias = text_of(rs, 1);
  h.registered = rs.Fields(2).Value();
  h.customer_name = text_of(rs, 3);
  h.has_term = core::flag(rs, 4);
  h.term_description = trimmed(rs, 5);
  return h;
}

std::vector<TermSlipItem> term_slip_items(int kind, const std::string& key) {
  std::vector<TermSlipItem> items;
  const KindTables* t = tables_of(kind);
  if (!t) return items;
  db::Recordset rs = conn().open(
      for_kind("SELECT @i_prod_bar__code, @i_prod_desc, @i_prod_unit, @i_qty_total,"
               " @i_unit_pric, cp.cusp_refe, cp.cusp_prod_desc FROM @I JOIN @D ON @d_pkey ="
               " @i_@d_fkey LEFT JOIN LATERAL (SELECT cusp_refe, cusp_prod_desc FROM"
               " Customer_Product WHERE cusp_prod_fkey = @i_prod_fkey AND cusp_cust_fkey ="
               " @d_cust_fkey ORDER BY cusp_pkey LIMIT 1) cp ON true WHERE @i_@d_fkey = $1"
               " ORDER BY @i_orde, @i_pkey",
               *t),
      {db::Value(key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    TermSlipItem item;
    item.code = text_of(rs, 0);
    item.description = text_of(rs, 1);
    item.unit = text_of(rs, 2);
    item.quantity = rs.Fields(3).Value();
    item.unit_price = rs.Fields(4).Value();
    item.customer_reference = text_of(rs, 5);
    item.customer_description = text_of(rs, 6);
    items.push_back(std::move(item));
  }
  return items;
}

std::string workstation_port(const std::string& setting) {
  db::Recordset rs = conn().open(
      "SELECT btrim(wopo_port) FROM Workstation_Port WHERE wopo_computer = $1 AND"
      " wopo_setting = $2",
      {db::Value(Session().Computer), db::Value(setting)});
  if (!rs.EOF_()) return text_of(rs, 0);
  return Marn_Generic::GetSetting(setting);
}

void save_workstation_port(const std::string& setting, const std::string& port) {
  conn().execute(
      "INSERT INTO Workstation_Port (wopo_computer, wopo_setting, wopo_port) VALUES ($1, $2, $3)"
      " ON CONFLICT (wopo_computer, wopo_setting) DO UPDATE SET wopo_port = EXCLUDED.wopo_port",
      {db::Value(Session().Computer), db::Value(setting), db::Value(port)});
}

}  // namespace slips
