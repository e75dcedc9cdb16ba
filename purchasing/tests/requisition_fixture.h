// The fixture of the requisition tests: a signed-in user, both clocks pinned, and builders for
// products, sales orders, requisitions and their releases.
#pragma once

#include <optional>
#include <string>

#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/vb/currency.h"
#include "purchasing/requisitions/requisition_store.h"

namespace purchasing::test {

// Gives each test a signed-in session with time held still, and the rows it starts from. Products,
// customers and sales orders are inserted with plain SQL, while requisitions and releases go
// through requisition_store, so their numbers and status come from the store's own code. A test
// passes product keys to requisition, then hands the key it returns to release, row, status or
// number. The clock is pinned before sign-in and let go before the base teardown.
inline vb::Currency qty(const char* text) { return *vb::Currency::parse(text); }

class RequisitionTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Time is held on the test's connection and on the session's, so both see the same day.
    // Expected values depend on it: the number 0503261 opens with 05/03/26.
    clock_.emplace(vb::DateTime::from_parts(2026, 3, 5, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
  }
  void TearDown() override {
    // The pin was built on pointers to both connections, so it goes before the base teardown can
    // end them.
    clock_.reset();
    SessionTest::TearDown();
  }
  void product(const std::string& key, const std::string& desc, const char* family = "01000001",
               const char* unit = "UN") {
    // The key also serves as the bar code, and a null family is stored as SQL NULL.
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey, prod_unit)"
        " VALUES ($1, $1, $2, $3, $4)",
        {db::Value(key), db::Value(desc), family ? db::Value(family) : db::Value::null(),
         db::Value(unit)});
  }
  void customer(const std::string& key, const std::string& name) {
    // Repeated keys are ignored, so several sales orders can share customer C1.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_alia) VALUES ($1, $2, $2)"
        " ON CONFLICT DO NOTHING",
        {db::Value(key), db::Value(name)});
  }
  // A sales order with one item of `product`.
  void sell_order(const std::string& key, const std::string& number, const std::string& item,
                  const std::string& product, const std::string& cust = "C1") {
    customer(cust, "CLIENTE " + cust);
    // A second call with the same order key and a new item key adds an item to the existing order,
    // whose number and customer stay as first given.
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey) VALUES ($1, $2, $3)"
        " ON CONFLICT DO NOTHING",
        {db::Value(key), db::Value(number), db::Value(cust)});
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey) VALUES ($1, $2,"
        " $3)",
        {db::Value(item), db::Value(key), db::Value(product)});
  }
  // A requisition created through the store.
  std::string requisition(const std::string& product, const char* quantity,
                          const std::string& sell_order = {}, const std::string& item = {},
                          const std::string& site = "001") {
    requisition_store::NewRequisition r;
    r.site = site;
    r.product = product;
    r.quantity = qty(quantity);
    r.sell_order = sell_order;
    r.sell_item = item;
    r.user = Session().UserKey;
    // Without a product key the requisition is described only by this free text.
    if (product.empty()) r.free_text = "PARAFUSO ESPECIAL";
    return requisition_store::create(conn(), r);
  }
  void release(const std::string& key, const char* quantity, int status = -1) {
    requisition_store::add_release(conn(), {key, qty(quantity), "T", {}, status, {}, {}, "U"});
  }
  db::Recordset row(const std::string& key) {
    return conn().open("SELECT * FROM Requisition WHERE requ_pkey = $1", {db::Value(key)});
  }
  long status(const std::string& key) { return row(key).Fields("requ_stat").Value().to_long(); }
  std::string number(const std::string& key) {
    return row(key).Fields("requ_docu_numb").Value().text_or_empty();
  }
  long count(const std::string& sql) { return conn().open(sql).Fields(0).Value().to_long(); }

  // The report templates are read from the area's folder.
  void report_directory() {
    // Removing the old row first leaves the inserted folder as the setting's one value.
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'Report_Directory'");
    conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', $1)",
                   {db::Value(voq::test::source_path("purchasing/reports"))});
  }

  // Optional, so that the pin can start after the base SetUp and end before its TearDown.
  std::optional<voq::test::ClockPin> clock_;
};

}  // namespace purchasing::test
