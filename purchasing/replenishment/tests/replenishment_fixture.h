// A small warehouse for the replenishment tests: products with their levels, stock rows, purchase
// and production orders, quarantine stock and technical sheets, written straight to the tables.
#pragma once

#include <optional>
#include <string>

#include "core/tests/session_test.h"
#include "platform/testing/clock_pin.h"
#include "production/production_services.h"

namespace purchasing::replenishment::testing {

// Gives the replenishment tests a signed-in session with a pinned clock, three warehouses and two
// movement types, and short helpers that insert rows directly. Products and stock rows come first,
// since reserve() looks up an existing stock row; orders, sheets and reservations then refer to
// them by key. The helpers share one counter for generated keys, and text() and needs() turn query
// results into a string to compare. These constants have to match the warehouse keys inserted in
// SetUp.
inline constexpr const char* kWarehouse = "ALMX1";
inline constexpr const char* kOther = "ALMX2";
inline constexpr const char* kQuarantine = "QUAR";

// Tests name just the fields they care about, in the order declared here, as designated
// initializers require. The defaults describe a product that the need run lists, with no levels,
// no lot and no sheet. A null family is stored as NULL.
struct ProductSpec {
  const char* key;
  const char* code = nullptr;  // the key when none
  double min = 0, max = 0, lot = 0;
  const char* sheet = nullptr;  // its technical sheet
  const char* family = "01000001";
  const char* type = "2";
  int service = 0;
};

class ReplenishmentTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The clock is pinned for both the test's own connection and the session's, so dates agree
    // whichever one is used.
    clock_.emplace(vb::DateTime::from_parts(2026, 3, 5, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
    // The open production orders the needs count are read through the production area.
    production::install_production_engine_services();
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_quarentena) VALUES ('ALMX1',"
        " 'PRINCIPAL', false), ('ALMX2', 'FILIAL', false), ('QUAR', 'QUARENTENA', true)");
    // ENT moves stock and SIMPLES does not, which decides whether a purchase order counts as on
    // order.
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_movi_esto) VALUES ('ENT', 1), ('SIMPLES', 0)");
  }
  void product(const ProductSpec& p) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_min__qty, prod_max__qty,"
        " prod_lote_minimo, prod_prmo_fkey, prod_fal3_fkey, prod_type, prod_service, prod_unit)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, 'UN')",
        {db::Value(p.key), db::Value(p.code ? p.code : p.key),
         db::Value(std::string("PRODUTO ") + p.key), db::Value(p.min), db::Value(p.max),
         db::Value(p.lot), p.sheet ? db::Value(p.sheet) : db::Value::null(),
         p.family ? db::Value(p.family) : db::Value::null(), db::Value(p.type),
         db::Value(p.service)});
  }
  // Free and locked are separate columns, so stock("A", 5, 7) means 5 free besides 7 locked, not 5
  // in total.
  void stock(const char* product, double free, double locked = 0,
             const char* warehouse = kWarehouse) {
    conn().execute(
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) VALUES"
        " ($1, $2, $3, $4)",
        {db::Value(product), db::Value(warehouse), db::Value(free), db::Value(locked)});
  }
  void on_order(const char* product, double qty, double delivered = 0, double cancelled = 0,
                const char* movement = "ENT", const char* warehouse = kWarehouse) {
    // The order and its single item share this key, and each call makes a new order.
    const std::string key = "B" + std::to_string(++orders_);
    conn().execute(
        "INSERT INTO Buy_Order (buyo_pkey, buyo_moty_fkey, buyo_almx_fkey) VALUES ($1, $2, $3)",
        {db::Value(key), db::Value(movement), db::Value(warehouse)});
    conn().execute(
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_deli_qty, buoi_canc_qty) VALUES ($1, $1, $2, $3, $4, $5)",
        {db::Value(key), db::Value(product), db::Value(qty), db::Value(delivered),
         db::Value(cancelled)});
  }
  void in_production(const char* product, double qty, const char* warehouse = kWarehouse) {
    // The entry movement is fixed to ENT, and the warehouse is the one the restricted production
    // count compares with.
    conn().execute(
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
        " pror_entrada_moty_fkey, pror_pa_almx_fkey) VALUES ($1, $1, $2, $3, 'ENT', $4)",
        {db::Value("OP" + std::to_string(++orders_)), db::Value(product), db::Value(qty),
         db::Value(warehouse)});
  }
  void sheet_item(const char* sheet, const char* component, double qty) {
    // The sheet's header is made by its first item; later items of the same sheet find it there
    // and skip the insert.
    conn().execute("INSERT INTO Product_Mount (prmo_pkey) VALUES ($1) ON CONFLICT DO NOTHING",
                   {db::Value(sheet)});
    conn().execute(
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty)"
        " VALUES ($1, $2, $3, $4)",
        {db::Value("I" + std::to_string(++orders_)), db::Value(sheet), db::Value(component),
         db::Value(qty)});
  }
  void TearDown() override {
    // The pin was given pointers to both connections, so it is released before the session ends.
    clock_.reset();
    SessionTest::TearDown();
  }
  // A sales order item of its own order ("V" and the item's key) due on `due`.
  void sale(const char* item, const char* due) {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ($1, $1) ON CONFLICT DO"
        " NOTHING",
        {db::Value(std::string("V") + item)});
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_deli_date) VALUES ($1, $2,"
        " $3::timestamp)",
        {db::Value(item), db::Value(std::string("V") + item), db::Value(due)});
  }
  // A reservation of the product's stock in the warehouse, for a sales order item or a
  // production order's component line.
  void reserve(const char* product, double qty, const char* item, const char* line = nullptr) {
    // The row is built from the stock row found in the main warehouse, so without an earlier
    // stock() call nothing is inserted and no error is raised. The locked quantity in Stock is
    // left unchanged.
    conn().execute(
        "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_qty, stol_seli_fkey, stol_poit_fkey)"
        " SELECT stoc_pkey, $2, $3, $4 FROM Stock WHERE stoc_prod_fkey = $1 AND"
        " stoc_almx_fkey = $5",
        {db::Value(product), db::Value(qty), item ? db::Value(item) : db::Value::null(),
         line ? db::Value(line) : db::Value::null(), db::Value(kWarehouse)});
  }
  // Reads the first column of the first row, with NULL as an empty string, so the query has to
  // return a row.
  std::string text(const std::string& sql) {
    return conn().open(sql).Fields(0).Value().text_or_empty();
  }
  // "product need" of every work row, by product.
  std::string needs() {
    // The cast to float8 drops trailing zeros, so 15.000 reads as 15; an empty table gives an
    // empty string.
    return text(
        "SELECT COALESCE(string_agg(prod_pkey || ' ' || Necessidade::float8, '; ' ORDER BY"
        " prod_pkey), '') FROM Report_Necessidade_Compra");
  }

  // Optional because the pin can be built only in SetUp, once the connections exist.
  std::optional<voq::test::ClockPin> clock_;

 private:
  // Shared by purchase orders, production orders and sheet items. It only grows, so keys are not
  // reused after a test deletes rows.
  int orders_ = 0;
};

}  // namespace purchasing::replenishment::testing
