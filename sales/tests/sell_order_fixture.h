// The fixture of the sales order tests: a signed-in session on the test database, the test
// Host, and builders for a customer, products with stock, a movement type and an order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_services.h"

namespace sales::test {

class SellOrderTest : public voq::test::SessionTest {
 protected:
  static constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";
  static constexpr const char* kDefaultWarehouse = "11111111-1111-1111-1111-111111111111";

  void SetUp() override {
    Session() = SessionContext{};  // no hook of an earlier test carries over
    SessionTest::SetUp();
    sign_in();
    Session().BranchCode = "001";
    Session().UserLogin = "ANA";
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_deli_adrr, cust_deli_numb,"
        " cust_deli_city, cust_stat, cust_consumidor_final) VALUES ('C1', 'Cliente Um',"
        " 'Rua A', '10', 'Campinas', 'SP', 1), ('C2', 'Sem Endereço', NULL, NULL, NULL, 'RJ', 0)");
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ($1, 'Principal'),"
        " ($2, 'Padrão')",
        {db::Value(kWarehouse), db::Value(kDefaultWarehouse)});
    movement_type("VENDA", /*moves_stock=*/true);
    movement_type("SERV", /*moves_stock=*/false);
  }

  void movement_type(const std::string& key, bool moves_stock, const std::string& extra = "") {
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto)"
        " VALUES ($1, $1, 'S', $2::int)",
        {db::Value(key), db::Value(moves_stock ? 1 : 0)});
    if (!extra.empty()) {
      conn().execute("UPDATE Moviment_Type SET " + extra + " WHERE moty_pkey = $1",
                     {db::Value(key)});
    }
  }
  // A product with `free` in stock in the main warehouse.
  void product(const std::string& key, const std::string& free = "0",
               const std::string& type = "1") {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey, prod_service,"
        " prod_type, prod_sc_produto, prod_buy__pric, prod_peso_liquido) VALUES ($1::text,"
        " $1::text, 'Produto ' || $1::text, '01010101', 0, $2, 0, 7.5, 1.25)",
        {db::Value(key), db::Value(type)});
    conn().execute(
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) VALUES ($1, $2, '0', $3::numeric, 0)",
        {db::Value(key), db::Value(kWarehouse), db::Value(free)});
  }
  void setting(const std::string& key, const std::string& value) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu",
        {db::Value(key), db::Value(value)});
  }

  static std::shared_ptr<Cls_Sell_Order_Item> line(const std::string& product, double qty,
                                                   const std::string& warehouse = kWarehouse) {
    auto i = std::make_shared<Cls_Sell_Order_Item>();
    i->Prod_Fkey = product;
    i->Prod_Bar__Code = product;
    i->Prod_Desc = "Produto " + product;
    i->Qty = qty;
    i->Qty_Total = qty;
    i->Unit_Pric = 10;
    i->Almx_Pkey = warehouse;
    i->Deli_Date = vb::DateTime::from_parts(2024, 3, 10);
    return i;
  }
  static std::unique_ptr<Cls_Sell_Order> order(const std::string& customer = "C1",
                                               const std::string& movement = "VENDA") {
    auto o = std::make_unique<Cls_Sell_Order>();
    o->Cust_Fkey = customer;
    o->Moty_Fkey = movement;
    o->Regi_Date = vb::DateTime::from_parts(2024, 3, 5, 10, 0, 0);
    o->Valu = vb::Currency::from_units(1000);
    return o;
  }
  // A stored order rebuilt from the database as the entry form hands it to Save: the same
  // key, one item object per stored line with its key (but the line `without`).
  std::unique_ptr<Cls_Sell_Order> stored(const std::string& key, const std::string& without = "") {
    auto o = order();
    o->Pkey = key;
    db::Recordset rs = conn().open(
        "SELECT seli_pkey, seli_prod_fkey, seli_qty_total FROM Sell_Order_Iten"
        " WHERE seli_vivi_fkey = $1 ORDER BY seli_orde, seli_pkey",
        {db::Value(key)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      if (rs.Fields(0).Value().text_or_empty() == without) continue;
      auto i = line(rs.Fields(1).Value().text_or_empty(), rs.Fields(2).Value().to_double());
      i->Pkey = rs.Fields(0).Value().text_or_empty();
      o->AddItem(i);
    }
    return o;
  }

  // The first column of the first row as text; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  // A number as text with trailing zeros dropped ("2.5", "-3").
  std::string number(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    return scalar("SELECT trim_scale((" + sql + ")::numeric)::text", params);
  }
  // free/reserved of the product in the main warehouse.
  std::string balance(const std::string& product) {
    return scalar(
        "SELECT trim_scale(stoc_actu_qty)::text || '/' || trim_scale(stoc_lock_qty)::text FROM"
        " Stock WHERE stoc_prod_fkey = $1 AND stoc_almx_fkey = $2 AND stoc_seri_numb = '0'",
        {db::Value(product), db::Value(kWarehouse)});
  }
  long count(const std::string& table) {
    return conn().open("SELECT count(*) FROM " + table).Fields(0).Value().to_long();
  }

  ui_test::TestHost host;
};

}  // namespace sales::test
