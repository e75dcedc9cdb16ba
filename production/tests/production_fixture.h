// The fixture of the production tests: a session on the test database with the production
// area installed, three warehouses, movement types that move stock or not (one that asks for
// child orders), and builders for products, technical sheets, stock, orders and schedules.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/vb/datetime.h"
#include "platform/vb/regional.h"
#include "production/orders/Cls_OP.h"
#include "production/production_services.h"
#include "production/screens/production_install.h"
#include "stock/posting/Cls_Stock.h"

namespace production::test {

class ProductionTest : public voq::test::SessionTest {
 protected:
  static constexpr const char* kMP = "ALMX-MP";
  static constexpr const char* kWIP = "ALMX-WIP";
  static constexpr const char* kPA = "ALMX-PA";

  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    Session().UserKey = "0000000007";
    Session().UserLogin = "ANA";
    Session().Computer = "ESTACAO-01";
    install_production_services();
    point_.decimal_separator = '.';
    point_.thousands_separator = ',';
    vb::set_regional(point_);
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('ALMX-MP', 'Matéria-prima'),"
        " ('ALMX-WIP', 'Em processo'), ('ALMX-PA', 'Acabados');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative, moty_op_cascata) VALUES ('ENT', 'Entrada de produção', 'E', 1, 0, "
        "0),"
        " ('SAI', 'Consumo de produção', 'S', 1, 1, 0), ('SAIC', 'Consumo em cascata', 'S', 1, 1, "
        "1),"
        " ('NOENT', 'Entrada sem estoque', 'E', 0, 0, 0), ('NOSAI', 'Saída sem estoque', 'S', 0, "
        "1, 0),"
        " ('COMPRA', 'Compra', 'E', 1, 0, 0)");
  }
  void TearDown() override {
    vb::set_regional(vb::Regional{});
    SessionTest::TearDown();
  }

  // The first column of the first row as text; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  // A number as text without trailing zeros ("2.48", "10").
  std::string number(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    return scalar("SELECT trim_scale((" + sql + ")::numeric)::text", params);
  }

  // An order of P with one line of A, whose pending quantities the procedure gives as fixed.
  std::string order_with_pending(const std::string& mp, const std::string& wip,
                                 const std::string& used, const std::string& exit = "SAI") {
    conn().execute(
        "INSERT INTO Production_Order (pror_pkey, pror_prod_fkey, pror_qty, pror_saida_moty_fkey,"
        " pror_mp_almx_fkey, pror_wip_almx_fkey) VALUES ('OP1', 'P', 10, $1, 'ALMX-MP',"
        " 'ALMX-WIP')",
        {db::Value(exit)});
    conn().execute(
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey)"
        " VALUES ('L1', 'OP1', 'A')");
    conn().execute_script(
        "CREATE OR REPLACE FUNCTION sp_clsOrdem_Producao_Item_Levantar_Pendencia(p_pror_pkey"
        " citext, p_poit_pkey citext) RETURNS TABLE (poit_pkey citext, poit_prod_fkey citext,"
        " pror_mp_almx_fkey citext, pror_wip_almx_fkey citext, Empenhar_Almx_MP numeric,"
        " Empenhar_Almx_WIP numeric, Utilizado_Romaneio numeric) LANGUAGE sql AS $$ SELECT"
        " 'L1'::citext, 'A'::citext, 'ALMX-MP'::citext, 'ALMX-WIP'::citext, " +
        mp + "::numeric, " + wip + "::numeric, " + used + "::numeric $$");
    return "OP1";
  }
  void product(const std::string& key, double buy_price = 0, double lead_time = 0) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_buy__pric, prod_lead_time)"
        " VALUES ($1::text, 'C-' || $1::text, 'Produto ' || $1::text, $2, $3)",
        {db::Value(key), db::Value(buy_price), db::Value(lead_time)});
  }
  // Inbound document F1 (number 123, series 1) of supplier 000007 with item I1 of 8 of product
  // P, and the non-conformity N1 "Trinca".
  void inbound_document_with_item() {
    product("P");
    conn().execute_script(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000007', '000007',"
        " 'Fornecedor');"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_type, fiin_dist_fkey) VALUES"
        " ('F1', '123', '1', '01000007');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty)"
        " VALUES ('I1', 'F1', 'P', 8);"
        "INSERT INTO Nao_Conformidades (ncon_pkey, ncon_desc) VALUES ('N1', 'Trinca');");
  }
  // The product's technical sheet with its lines (component, quantity) in that order.
  void sheet(const std::string& product, const std::vector<std::pair<std::string, double>>& lines,
             bool phantom = false) {
    const std::string key = "FT-" + product;
    conn().execute("INSERT INTO Product_Mount (prmo_pkey, prmo_use_child) VALUES ($1, $2)",
                   {db::Value(key), db::Value(phantom ? 1 : 0)});
    conn().execute("UPDATE Product SET prod_prmo_fkey = $2 WHERE prod_pkey = $1",
                   {db::Value(product), db::Value(key)});
    int order = 0;
    for (const auto& [component, qty] : lines) {
      conn().execute(
          "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
          " prmi_order) VALUES (NEWID(), $1, $2, $3, $4)",
          {db::Value(key), db::Value(component), db::Value(qty), db::Value(++order)});
    }
  }
  // An entry of stock at a unit cost, through the stock engine.
  void stock_in(const std::string& product, const std::string& warehouse, double qty, double cost) {
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2024, 3, 1, 8);
    m.sMovimentType = "COMPRA";
    m.sProd_Pkey = product;
    m.dQtdeRef = qty;
    m.dCusto = vb::Currency::from_double(cost);
    m.sAlmx_Pkey = warehouse;
    ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
  }
  // free/reserved of the product's row in the warehouse; "<none>" without one.
  std::string balance(const std::string& product, const std::string& warehouse) {
    return scalar(
        "SELECT trim_scale(stoc_actu_qty)::text || '/' || trim_scale(stoc_lock_qty)::text FROM"
        " Stock WHERE stoc_prod_fkey = $1 AND stoc_almx_fkey = $2 AND stoc_seri_numb = '0'",
        {db::Value(product), db::Value(warehouse)});
  }

  // An order request for the product, with the three warehouses and moving types.
  OrderRequest request(const std::string& product, double qty, const std::string& exit = "SAI") {
    OrderRequest r;
    r.sProdPkey = product;
    r.dQtde = qty;
    r.sMoty_Entrada = "ENT";
    r.sMoty_Saida = exit;
    r.dEmissao = vb::DateTime::from_parts(2024, 3, 4, 9);
    r.sMP_Almx_Fkey = kMP;
    r.sWIP_Almx_Fkey = kWIP;
    r.sPA_Almx_Fkey = kPA;
    r.eValorizacao = 2;
    return r;
  }
  // Creates the order and returns its key.
  std::string add(OrderRequest r) {
    Cls_OP op;
    EXPECT_TRUE(op.Add(r));
    return op.Pror_Pkey();
  }
  // A schedule of the order; its consumption records take what each line needs for `qty`.
  std::string schedule(const std::string& order, double qty, const std::string& sequence = "3") {
    const std::string key = scalar(
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty,"
        " prom_regi_date, prom_qty_sequencia) VALUES (NEWID(), $1, $2, '2024-03-05 14:00', $3)"
        " RETURNING prom_pkey",
        {db::Value(order), db::Value(qty), db::Value(sequence)});
    conn().execute(
        "INSERT INTO Production_Order_Moviment_History (prhy_prom_fkey, prhy_prod_fkey,"
        " prhy_poit_fkey, prhy_saldo_alocado, prhy_saldo_utilizado) SELECT $1, poit_prod_fkey,"
        " poit_pkey, poit_qty_estrutura * $2, poit_qty_estrutura * $2 FROM"
        " Production_Order_Moviment_Itens WHERE poit_pror_fkey = $3 AND poit_prom_fkey IS NULL",
        {db::Value(key), db::Value(qty), db::Value(order)});
    return key;
  }
  // The order's lines as "product:requirement:per-unit", by product.
  std::string lines(const std::string& order) {
    return scalar(
        "SELECT COALESCE(string_agg(poit_prod_fkey || ':' || trim_scale(poit_qty_requisitado) || "
        "':'"
        " || trim_scale(poit_qty_estrutura), ' ' ORDER BY poit_prod_fkey), '') FROM"
        " Production_Order_Moviment_Itens WHERE poit_pror_fkey = $1",
        {db::Value(order)});
  }

  static vb::DateTime day(int d, int month = 3) { return vb::DateTime::from_parts(2024, month, d); }

 private:
  vb::Regional point_;
};

}  // namespace production::test
