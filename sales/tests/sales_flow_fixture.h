// The sales flow screen's tests: a signed-in session with a product of three family levels,
// two customers, two sellers, a series and a movement type, and builders of orders, items and
// budgets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"

namespace sales::test {

class SalesFlowTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Session().Database = "VOQMARN";
    Session().EmployeeKey.clear();
    conn().execute_script(
        "INSERT INTO FamilyL1 (fal1_pkey, fal1_desc) VALUES ('F1', 'Família 1');"
        "INSERT INTO FamilyL2 (fal2_pkey, fal2_fal1_fkey, fal2_desc) VALUES ('F2', 'F1', 'F 2');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal2_fkey, fal3_desc) VALUES ('F3', 'F2', 'F 3');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey) VALUES"
        " ('P1', '000001', 'Parafuso', 'F3'), ('P2', '000002', 'Porca', 'F3');"
        "INSERT INTO Customer (cust_pkey, cust_alia, cust_desc) VALUES ('C1', 'Alfa', 'Alfa Ltda'),"
        " ('C2', 'Beta', 'Beta SA');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'Vera'), ('S2', 'Vera'),"
        " ('S3', 'Rui');"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name) VALUES ('1', 'UNICA');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_tipo,"
        " moty_gera_nota) VALUES ('010001', '1', 'VENDA', 1, 'S', 1);");
  }

  // An order of `number` for the customer and seller, dated 2024-05-`day`.
  void order(const std::string& key, const std::string& number, const std::string& customer,
             const std::string& seller, int day, const std::string& extra = "") {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
        " vivi_seri, vivi_moty_fkey, vivi_regi_date, vivi_valu, vivi_site) VALUES ($1, $2, $3, $4,"
        " '1', '010001', make_timestamp(2024, 5, $5, 10, 0, 0), 100, '001')",
        {db::Value(key), db::Value(number), db::Value(customer), db::Value(seller),
         db::Value(day)});
    if (!extra.empty())
      conn().execute("UPDATE Sell_Order SET " + extra + " WHERE vivi_pkey = $1", {db::Value(key)});
  }
  void item(const std::string& key, const std::string& order, const std::string& product,
            double qty, double price, const std::string& extra = "") {
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_qty_total, seli_unit_pric, seli_qty_cancelado, seli_qty_faturar,"
        " seli_qty_faturado, seli_almx_fkey, seli_orde, seli_prod_bar__code, seli_prod_desc)"
        " SELECT $1, $2, $3, $4, $4, $5, 0, 0, 0, 'A1', (SELECT COUNT(*) + 1 FROM Sell_Order_Iten"
        " WHERE seli_vivi_fkey = $2), prod_bar__code, prod_desc FROM Product"
        " WHERE prod_pkey = $3",
        {db::Value(key), db::Value(order), db::Value(product), db::Value(qty), db::Value(price)});
    if (!extra.empty())
      conn().execute("UPDATE Sell_Order_Iten SET " + extra + " WHERE seli_pkey = $1",
                     {db::Value(key)});
  }
  void budget(const std::string& key, const std::string& number, const std::string& seller,
              const std::string& extra = "") {
    conn().execute(
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_cust_fkey, sebu_sell_fkey,"
        " sebu_seri, sebu_moty_fkey, sebu_regi_date, sebu_valu, sebu_site) VALUES ($1, $2, 'C1',"
        " $3, '1', '010001', '2024-05-10 09:00', 200, '001')",
        {db::Value(key), db::Value(number), db::Value(seller)});
    conn().execute(
        "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_prod_fkey, sebi_qty,"
        " sebi_qty_total, sebi_unit_pric, sebi_qty_converted, sebi_orde) VALUES ($1 || '-1', $1,"
        " 'P1', 2, 2, 100, 0, 1)",
        {db::Value(key)});
    if (!extra.empty())
      conn().execute("UPDATE Sell_Order_Budget SET " + extra + " WHERE sebu_pkey = $1",
                     {db::Value(key)});
  }

  ui_test::TestHost host;
};

}  // namespace sales::test
