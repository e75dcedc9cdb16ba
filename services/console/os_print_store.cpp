#include "services/console/os_print_store.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "services/orders/os_sql.h"

namespace services::console {

using os_sql::conn;
using os_sql::money;

namespace {

db::Value number(vb::Currency c) { return db::Value(c.to_string()); }

}  // namespace

std::optional<TaxedOrder> taxed_order(const std::string& order) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(o.oser_faturamento_moty_fkey, '')), COALESCE(o.oser_cust_fkey, ''),"
      " COALESCE(o.oser_site, ''), COALESCE(c.cust_stat, ''),"
      " COALESCE(c.cust_consumidor_final, 0) <> 0 FROM OS o LEFT JOIN Customer c ON"
      " c.cust_pkey = o.oser_cust_fkey WHERE o.oser_pkey = $1",
      {db::Value(order)});
  if (rs.EOF_()) return std::nullopt;
  TaxedOrder o;
  o.movement_type = rs.Fields(0).Value().text_or_empty();
  o.customer = rs.Fields(1).Value().text_or_empty();
  o.site = rs.Fields(2).Value().text_or_empty();
  o.customer_state = rs.Fields(3).Value().text_or_empty();
  o.final_consumer = rs.Fields(4).Value().to_bool();
  return o;
}

std::vector<TaxedItem> taxed_items(const std::string& order) {
  db::Recordset rs = conn().open(
      "SELECT i.osit_pkey, i.osit_prod_fkey, i.osit_qtde_prev, i.osit_unit_price_prev,"
      " i.osit_qtde, i.osit_unit_price, p.prod_defa_tax1, p.prod_defa_tax1_base,"
      " p.prod_defa_tax2, p.prod_defa_tax3, COALESCE(p.prod_trib_situ_a::text, ''),"
      " COALESCE(p.prod_trib_situ::text, '') FROM OS_Itens i JOIN Product p ON p.prod_pkey ="
      " i.osit_prod_fkey WHERE i.osit_oser_fkey = $1 ORDER BY i.osit_pkey",
      {db::Value(order)});
  std::vector<TaxedItem> items;
  for (; !rs.EOF_(); rs.MoveNext()) {
    TaxedItem t;
    t.key = rs.Fields(0).Value().text_or_empty();
    t.product = rs.Fields(1).Value().text_or_empty();
    t.planned_qty = money(rs.Fields(2).Value());
    t.planned_price = money(rs.Fields(3).Value());
    t.qty = money(rs.Fields(4).Value());
    t.price = money(rs.Fields(5).Value());
    t.icms = money(rs.Fields(6).Value());
    t.icms_base = money(rs.Fields(7).Value());
    t.ipi = money(rs.Fields(8).Value());
    t.iss = money(rs.Fields(9).Value());
    t.cst_a = rs.Fields(10).Value().text_or_empty();
    t.cst_b = rs.Fields(11).Value().text_or_empty();
    items.push_back(std::move(t));
  }
  return items;
}

void write_item_taxes(const std::string& item, bool planned, const ItemTaxValues& v) {
  const std::string p = planned ? "osit_prev_" : "osit_real_";
  conn().execute(
      "UPDATE OS_Itens SET " + p + "icms_aliquota = $2::numeric, " + p +
          "icms_valor_base = $3::numeric, " + p + "icms_valor = $4::numeric, " + p +
          "icms_st_iva = $5::numeric, " + p + "icms_st_valor_base = $6::numeric, " + p +
          "icms_st_valor = $7::numeric, " + p + "ipi_aliquota = $8::numeric, " + p +
          "ipi_valor_base = $9::numeric, " + p + "ipi_valor = $10::numeric WHERE osit_pkey = $1",
      {db::Value(item), number(v.icms_rate), number(v.icms_base), number(v.icms), number(v.st_iva),
       number(v.st_base), number(v.st), number(v.ipi_rate), number(v.ipi_base), number(v.ipi)});
}

void write_cylinder_summaries(const std::string& order) {
  conn().execute(
      "UPDATE OS_Itens_Retirada_Detail d SET osrs_resumo_servicos = COALESCE((SELECT"
      " string_agg(btrim(e.exsrc_nome::text), ' / ' ORDER BY e.exsrc_ordem_resumo_rpt,"
      " e.exsrc_id) FROM OS_Itens_Retirada_Detail_Servico_Cilindro s JOIN Extin_Servico_Cilindro"
      " e ON e.exsrc_id = s.ordsc_exsrc_id WHERE s.ordsc_osrs_fkey = d.osrs_pkey), '')"
      " WHERE d.osrs_oser_fkey = $1",
      {db::Value(order)});
}

std::string customer_mail(const std::string& order) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(c.cust_inet_mail::text, '')) FROM OS o JOIN Customer c ON"
      " c.cust_pkey = o.oser_cust_fkey WHERE o.oser_pkey = $1",
      {db::Value(order)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

PrintedOrder printed_order(const std::string& order) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(oser_site::text, '')), btrim(COALESCE(oser_vivi_fkey::text, ''))"
      " FROM OS WHERE oser_pkey = $1",
      {db::Value(order)});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()};
}

void store_items_to_invoice(const std::string& order) {
  conn().execute(
      "UPDATE OS SET oser_joke_texto_01 = btrim(COALESCE((SELECT string_agg(COALESCE("
      "p.prod_desc::text, '') || ';', '' ORDER BY i.osit_pkey) FROM OS_Itens i JOIN Product p ON"
      " p.prod_pkey = i.osit_prod_fkey WHERE i.osit_oser_fkey = $1 AND i.osit_sai_nota = 0),"
      " '')) WHERE oser_pkey = $1",
      {db::Value(order)});
}

PurchasedProduct purchased_product(const std::string& order) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(o.oser_site::text, '')), btrim(COALESCE(o.oser_docu_numb::text,"
      " '')), btrim(COALESCE(o.oser_prod_fkey::text, '')), btrim(COALESCE(p.prod_desc::text,"
      " '')), COALESCE(o.oser_prod_qtde, 0), COALESCE(p.prod_buy__pric, 0) FROM OS o LEFT JOIN"
      " Product p ON p.prod_pkey = o.oser_prod_fkey WHERE o.oser_pkey = $1",
      {db::Value(order)});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty(),
          rs.Fields(2).Value().text_or_empty(), rs.Fields(3).Value().text_or_empty(),
          money(rs.Fields(4).Value()),          money(rs.Fields(5).Value())};
}

namespace {

std::vector<std::pair<std::string, std::string>> entries(const std::string& sql) {
  db::Recordset rs = conn().open(sql);
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty());
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> activities() {
  return entries(
      "SELECT btrim(COALESCE(oper_desc::text, '')), oper_pkey FROM Operations_And_Activities"
      " ORDER BY oper_classification, oper_pkey");
}

std::vector<std::pair<std::string, std::string>> departments() {
  return entries(
      "SELECT btrim(COALESCE(dept_desc::text, '')), dept_pkey FROM Department ORDER BY"
      " dept_desc, dept_pkey");
}

}  // namespace services::console
