#include "invoicing/console/console_form_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "registers/party/party_store.h"

namespace invoicing::console_form {

namespace {

db::Connection& conn() { return Session().Connection(); }

std::vector<Entry> entries(db::Recordset rs) {
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1)});
  return out;
}

vb::Currency money(const db::Recordset& rs, int field) {
  return rs.EOF_() || rs.Fields(field).Value().is_null() ? vb::Currency()
                                                         : rs.Fields(field).Value().to_currency();
}

// The condition's own text with the parameters that follow it numbered after its own.
std::string and_condition(const ConsoleCondition& c) {
  return vb::Trim(c.text).empty() ? std::string() : " AND (" + c.text + ")";
}

}  // namespace

std::vector<Entry> movement_types() {
  return entries(conn().open(
      "SELECT upper(COALESCE(moty_code, '') || ' - ' || COALESCE(moty_desc, '')), moty_pkey"
      " FROM Moviment_Type WHERE moty_gera_nota = 1 ORDER BY moty_pkey"));
}

std::vector<Entry> payment_conditions() {
  return entries(conn().open(
      "SELECT COALESCE(tall_code, '') || ' - ' || btrim(COALESCE(tall_desc, '')), tall_pkey"
      " FROM Installmenting ORDER BY tall_desc, tall_pkey"));
}

std::vector<std::string> units() {
  return core::first_column(conn().open(
      "SELECT CASE WHEN btrim(COALESCE(unme_desc, '')) = '' THEN '' ELSE unme_pkey || ' - ' ||"
      " btrim(unme_desc) END FROM Unit_Measure ORDER BY unme_desc, unme_pkey"));
}

std::vector<Entry> customer_types() {
  return entries(
      conn().open("SELECT COALESCE(cuty_desc, ''), cuty_pkey FROM Customer_Type ORDER BY "
                  "cuty_desc, cuty_pkey"));
}

std::vector<std::string> product_types() {
  return core::first_column(
      conn().open("SELECT tipr_code || ' - ' || COALESCE(tipr_desc, '') FROM Product_Type"
                  " ORDER BY tipr_desc, tipr_code"));
}

std::optional<SellerRow> seller(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(sell_restricao_fluxo_tsql, '')), COALESCE(sell_free_fat, 0) <> 0,"
      " btrim(COALESCE(sell_alia, '')) FROM Seller WHERE sell_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return SellerRow{core::text_of(rs, 0), rs.Fields(1).Value().to_bool(), core::text_of(rs, 2)};
}

std::vector<std::string> seller_flow(const std::string& procedure, const std::string& seller) {
  // Only the flow function the database ships runs; the name is data, never statement text.
  if (vb::UCase(vb::Trim(procedure)) != "SP_FLUXO_SELLER_V01") return {};
  try {
    return core::first_column(conn().open("SELECT unnest(SP_FLUXO_SELLER_V01($1, $2))",
                                          {db::Value("FLUXO_VENDAS"), db::Value(seller)}));
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<std::string> seller_groups() {
  return core::first_column(conn().open(
      "SELECT DISTINCT sell_grupo FROM Seller WHERE btrim(COALESCE(sell_grupo, '')) <> ''"
      " ORDER BY sell_grupo"));
}

std::vector<Entry> sellers_of_group(const std::string& group) {
  return entries(conn().open(
      "SELECT btrim(COALESCE(sell_alia, '')), sell_pkey FROM Seller WHERE sell_grupo = $1"
      " ORDER BY sell_pkey",
      {db::Value(group)}));
}

DocumentSeries document_series(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(s.seri_modelo, '')), COALESCE(s.seri_ecf, 0) <> 0, d.fiou_site,"
      " d.fiou_moty_fkey FROM Fiscal_Document_Out d LEFT JOIN Fiscal_Series s ON s.seri_pkey ="
      " d.fiou_seri WHERE d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  DocumentSeries s;
  if (rs.EOF_()) return s;
  s.found = true;
  s.model = core::text_of(rs, 0);
  s.ecf = rs.Fields(1).Value().to_bool();
  s.site = core::trimmed(rs, 2);
  s.moty = core::trimmed(rs, 3);
  return s;
}

void request_nfe_cancellation(const std::string& fiou_pkey) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_ped_canc_date = GETDATE() WHERE"
      " fiou_pkey = $1",
      {db::Value(fiou_pkey)});
}

void enable_reprint(const std::string& fiou_pkey) {
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '2' WHERE fiou_pkey = $1",
                 {db::Value(fiou_pkey)});
}

std::vector<Receivable> receivables(const std::string& fiou_pkey, int limit) {
  db::Recordset rs = conn().open(
      "SELECT tore_docu_numb, tore_orig_due__date, tore_valu FROM Account_ToReceive WHERE"
      " tore_fiou_fkey = $1 ORDER BY tore_orig_due__date, tore_docu_numb, tore_pkey LIMIT $2",
      {db::Value(fiou_pkey), db::Value(static_cast<std::int64_t>(limit))});
  std::vector<Receivable> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Receivable r;
    r.number = core::trimmed(rs, 0);
    if (!rs.Fields(1).Value().is_null()) r.due = rs.Fields(1).Value().to_date();
    r.value = rs.Fields(2).Value().is_null() ? vb::Currency() : rs.Fields(2).Value().to_currency();
    out.push_back(std::move(r));
  }
  return out;
}

std::pair<std::string, std::string> branch_documents(const std::string& site_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(site_docu_01, ''), COALESCE(site_docu_02, '') FROM Site WHERE site_pkey = "
      "$1",
      {db::Value(site_pkey)});
  if (rs.EOF_()) return {};
  return {core::text_of(rs, 0), core::text_of(rs, 1)};
}

std::string branch_alias(const std::string& site_code) {
  db::Recordset rs =
      conn().open("SELECT site_alia FROM Site WHERE site_site = $1 ORDER BY site_pkey LIMIT 1",
                  {db::Value(site_code)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::string document_site(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open("SELECT fiou_site FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                                 {db::Value(fiou_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string kardex_warehouse(const std::string& kard_pkey) {
  db::Recordset rs =
      conn().open("SELECT kard_almx_fkey FROM Kardex WHERE kard_pkey = $1", {db::Value(kard_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

vb::Currency last_purchase_cost(const std::string& product, const std::string& site,
                                const std::string& indu_moty) {
  constexpr const char* kPurchases =
      "SELECT i.fiit_unit_cust AS Custo, d.fiin_date AS Data FROM Fiscal_Document_In_Item i"
      " JOIN Fiscal_Document_In d ON i.fiit_fiin_fkey = d.fiin_pkey JOIN Moviment_Type m ON"
      " d.fiin_moty_fkey = m.moty_pkey WHERE m.moty_compra = 1 AND i.fiit_prod_fkey = $1 AND"
      " d.fiin_site = $2";
  if (indu_moty.empty())
    return money(conn().open(std::string(kPurchases) +
                                 " ORDER BY d.fiin_date DESC NULLS LAST, i.fiit_pkey DESC LIMIT 1",
                             {db::Value(product), db::Value(site)}),
                 0);
  return money(conn().open(std::string("SELECT Custo FROM (") + kPurchases +
                               " UNION ALL SELECT kard_custo, kard_data FROM Kardex WHERE"
                               " kard_prod_fkey = $1 AND kard_moty_fkey = $3 AND kard_tipo = 'E')"
                               " u ORDER BY Data DESC NULLS LAST LIMIT 1",
                           {db::Value(product), db::Value(site), db::Value(indu_moty)}),
               0);
}

vb::Currency last_kardex_cost(const std::string& product, const std::string& warehouse,
                              const std::vector<std::string>& movement_types) {
  return money(
      conn().open("SELECT kard_custo FROM Kardex WHERE kard_prod_fkey = $1 AND ($2 = '' OR"
                  " kard_almx_fkey = $2) AND kard_moty_fkey = ANY(CAST($3 AS citext[])) AND"
                  " kard_tipo = 'E' ORDER BY kard_data DESC NULLS LAST, kard_orde DESC NULLS LAST"
                  " LIMIT 1",
                  {db::Value(product), db::Value(warehouse),
                   db::Value(registers::party::text_array(movement_types))}),
      0);
}

PreExpense pre_expense(const std::string& fiot_pkey, const std::string& fiou_pkey) {
  PreExpense e;
  e.expenses = money(conn().open("SELECT SUM(p.prap_valor) FROM Fiscal_Document_Out_Sell_Order f"
                                 " JOIN Pre_Account_ToPay p ON p.prap_vivi_fkey = f.fise_vivi_fkey"
                                 " WHERE f.fise_fiot_fkey = $1",
                                 {db::Value(fiot_pkey)}),
                     0);
  if (e.expenses <= vb::Currency()) return e;
  e.order_goods = money(
      conn().open("SELECT SUM(seli_qty * seli_unit_pric) FROM Sell_Order_Iten WHERE seli_vivi_fkey"
                  " IN (SELECT fise_vivi_fkey FROM Fiscal_Document_Out_Sell_Order WHERE"
                  " fise_fiot_fkey = $1)",
                  {db::Value(fiot_pkey)}),
      0);
  e.document = money(conn().open("SELECT trunc(COALESCE(fiou_prod_valu, 0) + COALESCE("
                                 "fiou_serv_valu, 0), 2) FROM Fiscal_Document_Out WHERE"
                                 " fiou_pkey = $1",
                                 {db::Value(fiou_pkey)}),
                     0);
  return e;
}

std::vector<MonthBilling> monthly_billing(const ConsoleCondition& condition, vb::DateTime from,
                                          vb::DateTime to, bool units) {
  const vb::DateTime first = vb::DateTime::from_parts(from.year(), from.month(), 1);
  const vb::DateTime after_last =
      vb::DateAdd("m", 1, vb::DateTime::from_parts(to.year(), to.month(), 1));
  std::vector<db::Value> params = condition.params;
  params.emplace_back(first);
  params.emplace_back(after_last);
  const std::string value = units ? "fiot_qty" : "fiot_unit_pric * fiot_qty";
  db::Recordset rs = conn().open(
      "WITH m AS (SELECT generate_series($" + std::to_string(params.size() - 1) + "::timestamp, $" +
          std::to_string(params.size()) +
          "::timestamp - interval '1 month', interval '1 month') AS month), b AS (SELECT"
          " date_trunc('month', fiou_date) AS month, SUM(CASE WHEN moty_venda = 1 THEN " +
          value + " ELSE 0 END) AS sales, SUM(CASE WHEN moty_devo = 1 THEN " + value +
          " ELSE 0 END) AS returns FROM Fiscal_Document_Out_Item JOIN Fiscal_Document_Out ON"
          " fiot_fiou_fkey = fiou_pkey JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey WHERE"
          " fiou_date >= $" +
          std::to_string(params.size() - 1) + " AND fiou_date < $" + std::to_string(params.size()) +
          " AND (moty_venda = 1 OR moty_devo = 1)" + and_condition(condition) +
          " GROUP BY 1) SELECT extract(year FROM m.month)::int, extract(month FROM m.month)::int,"
          " COALESCE(b.sales, 0), COALESCE(b.returns, 0) FROM m LEFT JOIN b ON b.month = m.month"
          " ORDER BY m.month",
      params);
  std::vector<MonthBilling> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({static_cast<int>(rs.Fields(0).Value().to_long()),
                   static_cast<int>(rs.Fields(1).Value().to_long()), money(rs, 2), money(rs, 3)});
  return out;
}

}  // namespace invoicing::console_form
