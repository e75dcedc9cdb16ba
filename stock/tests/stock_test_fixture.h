// The fixture of the reservation, lot and window tests of the stock area: a session on the test
// database and builders for warehouses, products and balance rows.
#pragma once

#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"

namespace stock::test {

class StockAreaTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};  // no branch, hook or cache of an earlier test carries over
    SessionTest::SetUp();
    Session().UserKey = "0000000007";
    Session().Computer = "ESTACAO-01";
    warehouse(kMain);
  }

  static constexpr const char* kMain = "AAAAAAAA-0000-0000-0000-000000000001";
  static constexpr const char* kOther = "AAAAAAAA-0000-0000-0000-000000000002";

  // The first column of the first row as text; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  // A number compared as text, trailing zeros dropped ("2.3456", "8", "-3").
  std::string number(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    return scalar("SELECT trim_scale((" + sql + ")::numeric)::text", params);
  }

  void warehouse(const std::string& key, const std::string& desc = "Principal",
                 const std::string& production_order = "") {
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_pror_fkey) VALUES ($1, $2, "
        "NULLIF($3, ''))",
        {db::Value(key), db::Value(desc), db::Value(production_order)});
  }
  void product(const std::string& key, const std::string& family = "01010101", int service = 0) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey, prod_service)"
        " VALUES ($1::text, $1::text, 'Produto ' || $1::text, $2, $3::int)",
        {db::Value(key), db::Value(family), db::Value(service)});
  }
  // A balance row with the free quantity given; returns its key.
  std::string stock_row(const std::string& product, const std::string& warehouse,
                        const std::string& free = "0", const std::string& serial = "0") {
    return scalar(
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) VALUES ($1, $2, $3, $4::numeric, 0) RETURNING stoc_pkey",
        {db::Value(product), db::Value(warehouse), db::Value(serial), db::Value(free)});
  }
  // free/reserved of the product's serial "0" row in the warehouse, "<none>" without one.
  std::string balance(const std::string& product, const std::string& warehouse) {
    return scalar(
        "SELECT trim_scale(stoc_actu_qty)::text || '/' || trim_scale(stoc_lock_qty)::text FROM"
        " Stock WHERE stoc_prod_fkey = $1 AND stoc_almx_fkey = $2 AND stoc_seri_numb = '0'",
        {db::Value(product), db::Value(warehouse)});
  }
};

}  // namespace stock::test
