// The fixture of the stock engine's tests: a session on the test database with a warehouse,
// products and movement types, and short ways to post and read kardex rows.
#pragma once

#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/vb/datetime.h"
#include "stock/posting/Cls_Stock.h"

namespace stock::test {

class StockTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};  // no branch, hook or cache of an earlier test carries over
    SessionTest::SetUp();
    Session().UserKey = "0000000007";
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal'),"
        " ('W2', 'Filial');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
        " ('IN', 'Compra', 'E', 1), ('OUT', 'Venda', 'S', 1), ('NOIN', 'Remessa', 'E', 0),"
        " ('NOOUT', 'Simples saída', 'S', 0), ('ODD', 'Outro', 'X', 1);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_devo_compra) VALUES ('RET', 'Devolução de compra', 'S', 1, 1);"
        // The exits above may leave the stock negative; FIRM may not.
        "UPDATE Moviment_Type SET moty_stock_negative = 1 WHERE moty_tipo = 'S';"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('FIRM', 'Venda com saldo', 'S', 1, 0)");
    product("P");
  }

  void product(const std::string& key, const std::string& family = "", int service = 0) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey, prod_service)"
        " VALUES ($1::text, $1::text, 'Produto ' || $1::text, NULLIF($2::text, ''), $3::int)",
        {db::Value(key), db::Value(family), db::Value(service)});
  }

  static vb::DateTime at(int day, int hour = 10, int minute = 0, int second = 0) {
    return vb::DateTime::from_parts(2026, 3, day, hour, minute, second);
  }

  // A movement of P in W1 on the 5th.
  static StockMovement movement(const std::string& type, double qty) {
    StockMovement m;
    m.dData_Movimento = at(5);
    m.sMovimentType = type;
    m.sProd_Pkey = "P";
    m.dQtdeRef = qty;
    m.sAlmx_Pkey = "W1";
    return m;
  }
  // Posts a movement through Make_Moviment_New and returns its kardex key.
  std::string post(const std::string& type, double qty, const std::string& cost, vb::DateTime when,
                   const std::string& warehouse = "W1", const std::string& product_key = "P") {
    StockMovement m;
    m.dData_Movimento = when;
    m.sMovimentType = type;
    m.sProd_Pkey = product_key;
    m.dQtdeRef = qty;
    m.dCusto = *vb::Currency::parse(cost);
    m.sAlmx_Pkey = warehouse;
    EXPECT_TRUE(stock.Make_Moviment_New(m));
    return m.sKardPkey;
  }

  // The first column of the first row as text; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  // A kardex row as "balance average cost", numbers trimmed of trailing zeros.
  std::string row(const std::string& key) {
    return scalar(
        "SELECT trim_scale(kard_actu_qtde + kard_lock_qtde) || ' ' || kard_custo_medio || ' ' ||"
        " kard_custo FROM Kardex WHERE kard_pkey = $1::bigint",
        {db::Value(key)});
  }
  // The balance row of P in W1 as "free reserved".
  std::string balance(const std::string& warehouse = "W1", const std::string& product_key = "P") {
    return scalar(
        "SELECT trim_scale(stoc_actu_qty) || ' ' || trim_scale(stoc_lock_qty) FROM Stock"
        " WHERE stoc_prod_fkey = $1::text AND stoc_almx_fkey = $2::text",
        {db::Value(product_key), db::Value(warehouse)});
  }

  Cls_Stock stock;
};

}  // namespace stock::test
