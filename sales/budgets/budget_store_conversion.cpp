// The budget store's statements of the conversion into an order: the stored rows it reads,
// the products made from provisional ones, what it writes of the new order, and the
// customisation's conversion hook.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/literal.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/Cls_Customer.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_store.h"
#include "sales/budgets/budget_store_sql.h"

namespace sales::budgets {

using namespace store_sql;

void call_budget_to_order_hook(const std::string& procedure, const std::string& session_id,
                               const std::string& budget_key, const std::string& tag) {
  conn().open(
      "SELECT " +
          qualified_procedure(procedure,
                              "frmFluxoVendas_New.Interceptar_Fluxo_Orcamento_Pedido()") +
          "($1::integer, $2::text, $3::uuid)",
      {db::Value(static_cast<long>(vb::Val(session_id))), db::Value(budget_key), db::Value(tag)});
}

std::vector<std::string> items_with_changed_taxpayer(const std::string& budget_key) {
  std::vector<std::string> out;
  db::Recordset rs = conn().open(
      "SELECT i.sebi_orde, i.sebi_prod_bar__code, i.sebi_prod_desc, i.sebi_pric_list FROM"
      " Sell_Order_Budget b JOIN Customer c ON c.cust_pkey = b.sebu_cust_fkey JOIN"
      " Sell_Order_Budget_Iten i ON i.sebi_sebu_fkey = b.sebu_pkey WHERE b.sebu_pkey = $1 AND"
      " upper(btrim(COALESCE(c.cust_stat, '')::text)) <> 'SP' AND"
      " (COALESCE(i.sebi_cust_nao_contribuinte, 0) <> COALESCE(c.cust_consumidor_final, 0) OR"
      " COALESCE(i.sebi_cust_stat, '') <> COALESCE(c.cust_stat, '')) ORDER BY i.sebi_orde,"
      " i.sebi_pkey",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back("ITEM " + core::trimmed(rs, 0) + " | [" + core::trimmed(rs, 1) + "]-[" +
                  core::text_of(rs, 2) + "] | Lista " + core::trimmed(rs, 3));
  }
  return out;
}

bool line_needs_second_seller(const std::string& budget_key) {
  return scalar(
             "SELECT 1 FROM Sell_Order_Budget b JOIN Sell_Order_Budget_Iten i ON"
             " i.sebi_sebu_fkey = b.sebu_pkey JOIN Product p ON p.prod_pkey = i.sebi_prod_fkey"
             " WHERE b.sebu_pkey = $1 AND p.prod_lnprd_id IS NOT NULL AND EXISTS (SELECT 1 FROM"
             " Linha_Produto_Filial f WHERE f.lnprf_lnprd_id = p.prod_lnprd_id) AND NOT EXISTS"
             " (SELECT 1 FROM Linha_Produto_Filial f WHERE f.lnprf_lnprd_id = p.prod_lnprd_id"
             " AND f.lnprf_site = b.sebu_site) AND (btrim(COALESCE(i.sebi_sell2_fkey, '')) = ''"
             " OR COALESCE(i.sebi_sell_2_participacao_perc, 0) <= 0) LIMIT 1",
             {db::Value(budget_key)}) == "1";
}

std::string order_from_budget(long sebu_id) {
  return scalar(
      "SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_sebu_id = $1 ORDER BY vivi_pkey LIMIT 1",
      {db::Value(sebu_id)});
}

db::Value Row::value(const std::string& column) const {
  const auto it = values.find(column);
  return it == values.end() ? db::Value() : it->second;
}

std::string Row::text(const std::string& column) const {
  return vb::Trim(value(column).text_or_empty());
}

double Row::number(const std::string& column) const {
  const db::Value v = value(column);
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

bool Row::flag(const std::string& column) const { return number(column) != 0; }

bool Row::is_null(const std::string& column) const { return value(column).is_null(); }

namespace {

std::vector<Row> rows_of(db::Recordset rs) {
  std::vector<Row> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Row r;
    for (int n = 0; n < rs.field_count(); ++n)
      r.values.emplace(vb::LCase(rs.Fields(n).Name()), rs.Fields(n).Value());
    out.push_back(std::move(r));
  }
  return out;
}

std::optional<Row> first(std::vector<Row> rows) {
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

}  // namespace

std::optional<Row> header(const std::string& budget_key) {
  return first(rows_of(conn().open("SELECT * FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                                   {db::Value(budget_key)})));
}

std::optional<Row> item(const std::string& sebi_pkey) {
  return first(rows_of(conn().open("SELECT * FROM Sell_Order_Budget_Iten WHERE sebi_pkey = $1",
                                   {db::Value(sebi_pkey)})));
}

std::vector<Row> items(const std::string& budget_key) {
  return rows_of(conn().open(
      "SELECT * FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 ORDER BY sebi_orde,"
      " sebi_pkey",
      {db::Value(budget_key)}));
}

std::vector<Row> items_with_stock(const std::string& budget_key) {
  std::vector<Row> rows = rows_of(conn().open(
      "SELECT sebi_pkey, sebi_prod_fkey, sebi_prod_bar__code, sebi_prod_desc, sebi_qty,"
      " sebi_qty_converted, sebi_qty_total, sebi_comprimento, sebi_largura, sebi_almx_fkey FROM"
      " Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 ORDER BY sebi_orde, sebi_pkey",
      {db::Value(budget_key)}));
  // The stock of all the items' products in one grouped read, matched here as the keys
  // compare: without regard to case.
  std::unordered_map<std::string, db::Value> stock;
  db::Recordset rs = conn().open(
      "SELECT lower(stoc_prod_fkey::text) || '|' || lower(COALESCE(stoc_almx_fkey::text, '')),"
      " SUM(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey IN (SELECT sebi_prod_fkey FROM"
      " Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1) GROUP BY 1",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext()) stock.emplace(core::text_of(rs, 0), rs.Fields(1).Value());
  for (Row& r : rows) {
    const auto it =
        stock.find(vb::LCase(r.text("sebi_prod_fkey")) + "|" + vb::LCase(r.text("sebi_almx_fkey")));
    r.values["free_stock"] = it == stock.end() ? db::Value(0) : it->second;
  }
  return rows;
}

std::vector<Row> installments(const std::string& budget_key) {
  return rows_of(conn().open(
      "SELECT * FROM Sell_Order_Budget_ToReceive WHERE setb_sebu_fkey = $1 ORDER BY setb_sequ,"
      " setb_pkey",
      {db::Value(budget_key)}));
}

std::vector<Row> participants(const std::string& budget_key) {
  return rows_of(conn().open(
      "SELECT * FROM Sell_Order_Budget_Participantes WHERE seba_sebu_fkey = $1 ORDER BY seba_pkey",
      {db::Value(budget_key)}));
}

int highest_delivery_days(const std::string& budget_key) {
  return static_cast<int>(vb::Val(
      scalar("SELECT trunc(COALESCE(MAX(sebi_deli_days), 0)) FROM Sell_Order_Budget_Iten WHERE"
             " sebi_sebu_fkey = $1",
             {db::Value(budget_key)})));
}

void set_converted(const std::string& sebi_pkey, double converted) {
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_qty_converted = $2 WHERE sebi_pkey = $1",
                 {db::Value(sebi_pkey), db::Value(converted)});
}

bool wholly_converted(const std::string& budget_key) {
  return scalar(
             "SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM Sell_Order_Budget_Iten WHERE"
             " sebi_sebu_fkey = $1 AND COALESCE(sebi_qty_converted, 0) < COALESCE(sebi_qty, 0))",
             {db::Value(budget_key)}) == "1";
}

void delete_item(const std::string& sebi_pkey) {
  conn().execute("DELETE FROM Sell_Order_Budget_Iten WHERE sebi_pkey = $1", {db::Value(sebi_pkey)});
}

void delete_mount(const std::string& prbm_key) {
  const std::string mount =
      scalar("SELECT prbm_prmo_fkey FROM Product_Mount_Budget_Product WHERE prbm_pkey = $1",
             {db::Value(prbm_key)});
  conn().execute("DELETE FROM Product_Mount_Budget_Product WHERE prbm_pkey = $1",
                 {db::Value(prbm_key)});
  if (mount.empty() ||
      scalar("SELECT 1 FROM Product WHERE prod_prmo_fkey = $1 LIMIT 1", {db::Value(mount)}) == "1")
    return;
  conn().execute("DELETE FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1", {db::Value(mount)});
  conn().execute("DELETE FROM Product_Mount WHERE prmo_pkey = $1", {db::Value(mount)});
}

namespace {

struct ProvisionalTable {
  const char* table;
  const char* prefix;
  const char* link;
};

ProvisionalTable provisional_table(ProvisionalKind kind) {
  return kind == ProvisionalKind::Mount
             ? ProvisionalTable{"Product_Mount_Budget_Product", "prbm_", "prbm_prmo_fkey"}
             : ProvisionalTable{"Product_Composition_Budget_Product", "prbc_", "prbc_prco_fkey"};
}

}  // namespace

std::optional<Row> provisional_product(ProvisionalKind kind, const std::string& key) {
  const ProvisionalTable t = provisional_table(kind);
  std::string columns;
  for (const char* c :
       {"fact_fkey", "fal3_fkey", "desc", "alia", "unit", "gain_perc", "sell_price", "gain_per2",
        "sell_pric2", "gain_per3", "sell_pric3", "gain_per4", "sell_pric4", "buy__pric",
        "defa_tax1", "defa_tax2", "defa_tax1_basi", "trib_situ", "fisc_clas"})
    columns += fmt::format("{}{} AS {}, ", t.prefix, c, c);
  return first(rows_of(conn().open(fmt::format("SELECT {}{} AS link FROM {} WHERE {}pkey = $1",
                                               columns, t.link, t.table, t.prefix),
                                   {db::Value(key)})));
}

std::string code_pattern(ProvisionalKind kind, const std::string& link) {
  return scalar(kind == ProvisionalKind::Mount
                    ? "SELECT prmo_paco_fkey FROM Product_Mount WHERE prmo_pkey = $1"
                    : "SELECT prco_paco_fkey FROM Product_Composition WHERE prco_pkey = $1",
                {db::Value(link)});
}

std::int64_t next_product_code(const std::string& manufacturer, const std::string& family) {
  return core::next_number(
      conn(), {.table = "Product",
               .column = "prod_code",
               .condition = "prod_fact_fkey = $1 AND prod_fal3_fkey = $2",
               .params = {db::Value(manufacturer), db::Value(family)},
               .kind = core::NumberColumn::DigitText,
               .lock_name = "Product_Code/" + vb::LCase(manufacturer) + "/" + vb::LCase(family)});
}

void set_order_total(const std::string& vivi_pkey, double total) {
  conn().execute("UPDATE Sell_Order SET vivi_valu = $2::numeric WHERE vivi_pkey = $1",
                 {db::Value(vivi_pkey), db::Value(total)});
}

void copy_budget_numbers(const std::string& sebu_pkey, const std::string& vivi_pkey) {
  conn().execute(
      "UPDATE Sell_Order SET vivi_joke_numeric_01 = b.n1, vivi_joke_numeric_02 = b.n2 FROM"
      " (SELECT trunc(COALESCE(sebu_joke_numeric_01, 0), 2) AS n1,"
      " trunc(COALESCE(sebu_joke_numeric_02, 0), 2) AS n2 FROM Sell_Order_Budget"
      " WHERE sebu_pkey = $1) b WHERE vivi_pkey = $2",
      {db::Value(sebu_pkey), db::Value(vivi_pkey)});
}

void set_commission_bases(const std::string& vivi_pkey, double base, double base_v2) {
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_comi_base_perc = $2::numeric,"
      " seli_comi_base_perc_v2 = $3::numeric WHERE seli_vivi_fkey = $1",
      {db::Value(vivi_pkey), db::Value(base), db::Value(base_v2)});
}

NumberedOrder first_order_of_number(const std::string& docu_numb) {
  db::Recordset rs = conn().open(
      "SELECT vivi_pkey, vivi_moty_fkey FROM Sell_Order WHERE vivi_docu_numb = $1"
      " ORDER BY vivi_pkey LIMIT 1",
      {db::Value(vb::Trim(docu_numb))});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

}  // namespace sales::budgets
