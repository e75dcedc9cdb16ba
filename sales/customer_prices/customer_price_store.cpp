#include "sales/customer_prices/customer_price_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "registers/customer/customer_price_store.h"
#include "security/rights/record_rights.h"

namespace sales::customer_prices {

namespace {

using security::RecordChange;

db::Connection& conn() { return Session().Connection(); }

vb::Currency stored_price_for_update(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(cupr_pric, 0) FROM Customer_Price WHERE cupr_pkey = $1 FOR UPDATE",
      {db::Value(key)});
  if (rs.EOF_()) return {};
  return rs.Fields(0).Value().to_currency();
}

// Writes the new price and its history row inside the caller's transaction; nothing for a key
// without a row.
void write_price(const std::string& key, vb::Currency price) {
  const auto old = registers::customer_price(conn(), key);
  if (!old) return;
  registers::change_customer_price(conn(), key, *old, db::Value(price), Session().UserKey);
}

void update_column(const std::string& key, const char* statement, const db::Value& value) {
  security::require_record_right(kForm, RecordChange::Edit);
  conn().execute(statement, {db::Value(key), value});
}

}  // namespace

// The newest history row (by insertion) of each price gives its last update, price and user.
const char* const kPricesQuery =
    "SELECT ''::text AS s, c.cust_code, COALESCE(r.cusp_refe, '') AS cusp_refe,"
    " btrim(c.cust_alia) AS cust_alia, btrim(p.prod_bar__code) AS prod_bar__code, p.prod_desc,"
    " COALESCE(cp.cupr_pric, 0) AS cupr_pric,"
    " COALESCE(cp.cupr_dias_renovacao, 0) AS cupr_dias_renovacao,"
    " COALESCE(h.cprh_regi_date, TIMESTAMP '1900-01-01')"
    "   + COALESCE(cp.cupr_dias_renovacao, 0) * INTERVAL '1 day' AS proxima_revisao,"
    " COALESCE(h.cprh_regi_date, TIMESTAMP '1900-01-01') AS ultima_atualizacao,"
    " COALESCE(h.cprh_preco_antigo, 0) AS ultimo_preco,"
    " CASE WHEN h.cprh_cupr_fkey IS NULL THEN 'N/A' ELSE COALESCE(u.cuse_desc, '') END"
    "   AS usuario,"
    " COALESCE(cp.cupr_perc_comissao, 0) AS cupr_perc_comissao, cp.cupr_prod_fkey,"
    " cp.cupr_cust_fkey, cp.cupr_pkey"
    " FROM Customer_Price cp"
    " INNER JOIN Customer c ON c.cust_pkey = cp.cupr_cust_fkey"
    " INNER JOIN Product p ON p.prod_pkey = cp.cupr_prod_fkey"
    " LEFT JOIN LATERAL (SELECT cprh_cupr_fkey, cprh_regi_date, cprh_preco_antigo,"
    "   cprh_cuse_fkey FROM Customer_Price_History WHERE cprh_cupr_fkey = cp.cupr_pkey"
    "   ORDER BY cprh_seq DESC LIMIT 1) h ON true"
    " LEFT JOIN VOQ_User u ON u.cuse_pkey = h.cprh_cuse_fkey"
    " LEFT JOIN LATERAL (SELECT cusp_refe FROM Customer_Product"
    "   WHERE cusp_cust_fkey = cp.cupr_cust_fkey AND cusp_prod_fkey = cp.cupr_prod_fkey"
    "   ORDER BY cusp_pkey LIMIT 1) r ON true";

std::string price_key(const std::string& product_key, const std::string& customer_key) {
  return product_key + customer_key;
}

db::Recordset open_prices(const PriceFilter& filter) {
  std::string sql = kPricesQuery;
  std::vector<db::Value> params;
  std::vector<std::string> conditions;
  if (!filter.customer_key.empty()) {
    params.emplace_back(filter.customer_key);
    conditions.push_back("cp.cupr_cust_fkey = $1");
  }
  if (!filter.product_keys.empty()) {
    std::string in;
    for (const std::string& key : filter.product_keys) {
      params.emplace_back(key);
      in += (in.empty() ? "$" : ", $") + std::to_string(params.size());
    }
    conditions.push_back("cp.cupr_prod_fkey IN (" + in + ")");
  }
  for (size_t i = 0; i < conditions.size(); ++i)
    sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
  sql += " ORDER BY c.cust_desc, cp.cupr_pric, cp.cupr_pkey";
  return conn().open(sql, params);
}

void change_price(const std::string& key, vb::Currency price) {
  security::require_record_right(kForm, RecordChange::Edit);
  Marn_Generic::TransactionScope tx("Cls_Product.Atualiza_Preco_Contrato()");
  write_price(key, price);
  tx.commit();
}

void set_renewal_days(const std::string& key, long days) {
  update_column(key, "UPDATE Customer_Price SET cupr_dias_renovacao = $2 WHERE cupr_pkey = $1",
                db::Value(days));
}

void set_commission(const std::string& key, vb::Currency percent) {
  update_column(key, "UPDATE Customer_Price SET cupr_perc_comissao = $2 WHERE cupr_pkey = $1",
                db::Value(percent));
}

void set_next_review(const std::string& key, vb::DateTime review) {
  security::require_record_right(kForm, RecordChange::Edit);
  Marn_Generic::TransactionScope tx("frmCustomer_Price.rptContrato_ValueChanged()");
  conn().execute(
      "INSERT INTO Customer_Price_History (cprh_pkey, cprh_cupr_fkey, cprh_preco_antigo,"
      " cprh_novo_preco, cprh_cuse_fkey, cprh_regi_date)"
      " SELECT NEWID(), cupr_pkey, COALESCE(cupr_pric, 0), COALESCE(cupr_pric, 0), $2,"
      " $3::timestamp - COALESCE(cupr_dias_renovacao, 0) * INTERVAL '1 day'"
      " FROM Customer_Price WHERE cupr_pkey = $1",
      {db::Value(key), db::Value(Session().UserKey), db::Value(review)});
  tx.commit();
}

int create_prices(const std::vector<std::string>& product_keys, const std::string& customer_key) {
  security::require_record_right(kForm, RecordChange::Insert);
  Marn_Generic::TransactionScope tx("frmCustomer_Price.cmdNovo_Click()");
  int created = 0;
  for (const std::string& product : product_keys) {
    created += static_cast<int>(conn().execute(
        "INSERT INTO Customer_Price (cupr_pkey, cupr_prod_fkey, cupr_cust_fkey, cupr_pric,"
        " cupr_expo_date) VALUES ($1, $2, $3, 0.01, NULL) ON CONFLICT (cupr_pkey) DO NOTHING",
        {db::Value(price_key(product, customer_key)), db::Value(product),
         db::Value(customer_key)}));
  }
  tx.commit();
  return created;
}

std::vector<std::string> covered_products(const std::string& product_key) {
  std::vector<std::string> keys{product_key};
  db::Recordset code = conn().open("SELECT btrim(prod_bar__code) FROM Product WHERE prod_pkey = $1",
                                   {db::Value(product_key)});
  const std::string text = code.EOF_() ? std::string() : code.Fields(0).Value().text_or_empty();
  // Case-sensitive on purpose: only upper-case "EX" codes are extinguishers.
  if (vb::Len(text) != 6 || text.rfind("EX", 0) != 0) return keys;
  db::Recordset ops = conn().open(
      "SELECT oper_pkey FROM Operations_And_Activities WHERE oper_servico_prod_fkey IS NOT NULL"
      " OR oper_os_extin_gera_produto = 1 ORDER BY oper_classification, oper_pkey");
  std::vector<std::string> operations;
  for (; !ops.EOF_(); ops.MoveNext()) operations.push_back(ops.Fields(0).Value().text_or_empty());
  products::Cls_Product product;
  for (std::string operation : operations) {
    std::string charge, service;
    if (!product.Extin_Create_Or_Get_Grade(product_key, operation, "", charge, service)) continue;
    if (!charge.empty()) keys.push_back(charge);
    if (!service.empty()) keys.push_back(service);
  }
  return keys;
}

std::string product_description(const std::string& product_key) {
  db::Recordset rs = conn().open("SELECT btrim(prod_desc) FROM Product WHERE prod_pkey = $1",
                                 {db::Value(product_key)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

namespace {

// The trimmed texts of the first row of `sql` (empty texts without a row).
std::vector<std::string> trimmed_row(const char* sql, const std::string& key, size_t count) {
  std::vector<std::string> out(count);
  db::Recordset rs = conn().open(sql, {db::Value(key)});
  if (rs.EOF_()) return out;
  for (size_t i = 0; i < count; ++i)
    out[i] = vb::Trim(rs.Fields(static_cast<int>(i)).Value().text_or_empty());
  return out;
}

}  // namespace

BudgetCustomer budget_customer(const std::string& customer_key) {
  const auto v = trimmed_row(
      "SELECT cust_moty_fkey, cust_deli_adrr, cust_deli_numb, cust_deli_comp, cust_deli_zip,"
      " cust_deli_neib, cust_deli_city, cust_deli_stat, cust_deli_coun FROM Customer"
      " WHERE cust_pkey = $1",
      customer_key, 9);
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
}

BudgetProduct budget_product(const std::string& product_key) {
  const auto v = trimmed_row(
      "SELECT prod_desc, prod_alia, prod_unit, prod_bar__code, prod_trib_situ FROM Product"
      " WHERE prod_pkey = $1",
      product_key, 5);
  return {v[0], v[1], v[2], v[3], v[4]};
}

void delete_price(const std::string& key) {
  security::require_record_right(kForm, RecordChange::Delete);
  Marn_Generic::TransactionScope tx("frmCustomer_Price.cmdExcluir_Click()");
  conn().execute("DELETE FROM Customer_Price_History WHERE cprh_cupr_fkey = $1", {db::Value(key)});
  conn().execute("DELETE FROM Customer_Price WHERE cupr_pkey = $1", {db::Value(key)});
  tx.commit();
}

vb::Currency readjusted(Readjust kind, vb::Currency price, vb::Currency value, int decimals) {
  if (kind == Readjust::Fixed) return vb::round_half_away(value, decimals);
  // price × (100 ± value) / 100 worked out exactly in ten-thousandths, then rounded once to
  // the decimals asked, halves away from zero.
  const __int128 percent = 100 * vb::Currency::kScale;
  const __int128 factor =
      kind == Readjust::Increase ? percent + value.raw() : percent - value.raw();
  const __int128 numerator = static_cast<__int128>(price.raw()) * factor;
  __int128 unit = percent;
  for (int d = decimals; d < 4; ++d) unit *= 10;
  const __int128 magnitude = (numerator < 0 ? -numerator : numerator) + unit / 2;
  __int128 steps = magnitude / unit;
  if (numerator < 0) steps = -steps;
  __int128 raw = steps;
  for (int d = decimals; d < 4; ++d) raw *= 10;
  return vb::Currency::from_raw(static_cast<std::int64_t>(raw));
}

void readjust(const std::vector<std::string>& price_keys, Readjust kind, vb::Currency value,
              int decimals) {
  security::require_record_right(kForm, RecordChange::Edit);
  Marn_Generic::TransactionScope tx("frmCustomer_Price.cmdReajuste_Click()");
  for (const std::string& key : price_keys) {
    write_price(key, readjusted(kind, stored_price_for_update(key), value, decimals));
  }
  tx.commit();
}

}  // namespace sales::customer_prices
