// The fixture of the shipping list tests: a signed-in session, the test Host, products with
// unit weights and sales orders whose lines can go on lists, and a saved list builder.
#pragma once

#include <string>

#include "sales/tests/sell_order_fixture.h"

namespace sales::test {

class ShippingListTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    Session().UserLogin = "ANA";
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia) VALUES ('01000001', '000001',"
        " 'CLIENTE UM'), ('01000002', '000002', 'CLIENTE DOIS');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_peso_liquido,"
        " prod_peso_bruto) VALUES ('PA', 'A1', 'PARAFUSO', 'UN', 0.125, 0.150),"
        " ('PB', 'B1', 'CHAPA', 'KG', 2, 2.5);");
  }
  // An order of customer `cust` with lines (key, product, quantity), priced 10 each.
  void order_with(const std::string& key, const std::string& number, const std::string& cust,
                  std::initializer_list<std::pair<std::string, std::string>> lines, double qty = 10,
                  const std::string& site = "001") {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_site) VALUES"
        " ($1, $2, $3, $4)",
        {db::Value(key), db::Value(number), db::Value(cust), db::Value(site)});
    int n = 0;
    for (const auto& [line, prod] : lines) {
      conn().execute(
          "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
          " seli_prod_bar__code, seli_prod_desc, seli_qty, seli_unit_pric) SELECT $1, $2, $3,"
          " prod_pkey, prod_bar__code, prod_desc, $5::numeric, 10 FROM Product WHERE prod_pkey ="
          " $4",
          {db::Value(line), db::Value(key), db::Value(++n), db::Value(prod), db::Value(qty)});
    }
  }
  // A saved list of those lines, shipping their ordered quantities.
  void list_of(const std::string& key, const std::string& number,
               std::initializer_list<std::string> lines,
               const std::string& created = "2024-03-10") {
    conn().execute(
        "INSERT INTO Romaneio (roma_pkey, roma_docu_numb, roma_regi_date, roma_destino) VALUES"
        " ($1, $2, $3::timestamp, 'CAMPINAS')",
        {db::Value(key), db::Value(number), db::Value(created)});
    for (const std::string& l : lines) {
      conn().execute(
          "INSERT INTO Romaneio_Item (roit_roma_fkey, roit_seli_fkey, roit_prod_fkey, roit_qtde)"
          " SELECT $1, seli_pkey, seli_prod_fkey, seli_qty FROM Sell_Order_Iten WHERE seli_pkey ="
          " $2",
          {db::Value(key), db::Value(l)});
    }
  }
};

}  // namespace sales::test
