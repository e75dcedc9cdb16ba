// The fixture of the delivery-time index tests: suppliers, purchase orders and their items,
// inbound documents received against them, and class ranges; dates are days from today, which
// both clocks hold at 23:30 of a month's last day.
#pragma once

#include <optional>
#include <string>

#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/testing/clock_pin.h"

namespace purchasing::test {

class IpeTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    clock_.emplace(vb::DateTime::from_parts(2027, 1, 31, 23, 30, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
  }
  void TearDown() override {
    clock_.reset();
    SessionTest::TearDown();
  }
  void supplier(const std::string& key, const std::string& name, const char* state = "SP",
                const char* type = nullptr) {
    if (type)
      conn().execute(
          "INSERT INTO Distributor_Type (dity_pkey, dity_desc) VALUES ($1, $1) ON CONFLICT DO "
          "NOTHING",
          {db::Value(type)});
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_stat, dist_dity_fkey)"
        " VALUES ($1::text, right($1::text, 6), $2, $3, $4)",
        {db::Value(key), db::Value(name), db::Value(state), type ? db::Value(type) : db::Value()});
  }
  void order(const std::string& key, const std::string& supplier_key, const std::string& buyer = "",
             int registered = 0) {
    conn().execute(
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey, buyo_buye_empl_fkey,"
        " buyo_regi_date) VALUES ($1, $1, $2, NULLIF($3, ''), CAST(GETDATE() AS date) + $4::int)",
        {db::Value(key), db::Value(supplier_key), db::Value(buyer), db::Value(registered)});
  }
  // An order item: ordered and cancelled quantity, the first promised date and the supplier's
  // current date (days from today; nullopt: none).
  void item(const std::string& key, const std::string& order_key, const std::string& product,
            const std::string& qty, const char* cancelled, std::optional<int> promised,
            std::optional<int> current = std::nullopt) {
    conn().execute(
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_canc_qty, buoi_data_entrega_orig_forn, buoi_data_entrega_forn) VALUES ($1, $2, $3,"
        " $4::numeric, $5::numeric, CAST(GETDATE() AS date) + $6::int, CAST(GETDATE() AS date) + "
        "$7::int)",
        {db::Value(key), db::Value(order_key), db::Value(product), db::Value(qty),
         cancelled ? db::Value(cancelled) : db::Value(),
         promised ? db::Value(*promised) : db::Value(),
         current ? db::Value(*current) : db::Value()});
  }
  // An inbound document (once) with one item received against the order item.
  void receipt(const std::string& document, const std::string& supplier_key, int issued,
               int entered, const std::string& inbound_item, const std::string& order_item,
               const std::string& qty) {
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_date,"
        " fiin_in___date) VALUES ($1, $1, $2, CAST(GETDATE() AS date) + $3::int, CAST(GETDATE() AS "
        "date) + $4::int"
        " + time '10:30') ON CONFLICT DO NOTHING",
        {db::Value(document), db::Value(supplier_key), db::Value(issued), db::Value(entered)});
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_qty) VALUES ($1, $2,"
        " $3::numeric)",
        {db::Value(inbound_item), db::Value(document), db::Value(qty)});
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiit_fkey, fioi_buoi_fkey)"
        " VALUES ($1, $2)",
        {db::Value(inbound_item), db::Value(order_item)});
  }
  void class_range(const std::string& key, const std::string& upper, const std::string& lower,
                   const std::string& label, const std::string& points = "0") {
    conn().execute(
        "INSERT INTO Report_IPE_Classification VALUES ($1, $2::numeric, $3::numeric, $4,"
        " $5::numeric)",
        {db::Value(key), db::Value(upper), db::Value(lower), db::Value(label), db::Value(points)});
  }

  void product(const std::string& key, const std::string& desc) {
    conn().execute("INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ($1, $1, $2)",
                   {db::Value(key), db::Value(desc)});
  }
  void supplier_type(const std::string& key, const std::string& desc) {
    conn().execute("INSERT INTO Distributor_Type (dity_pkey, dity_desc) VALUES ($1, $2)",
                   {db::Value(key), db::Value(desc)});
  }
  void employee(const std::string& key, const std::string& name, const std::string& code) {
    conn().execute("INSERT INTO Employee (empl_pkey, empl_desc, empl_code) VALUES ($1, $2, $3)",
                   {db::Value(key), db::Value(name), db::Value(code)});
  }
  // The folder the report templates are read from.
  void report_directory(const std::string& folder) {
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'Report_Directory'");
    conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', $1)",
                   {db::Value(folder)});
  }
  // Rows of the index's first level that belong to a run other than `run`.
  long other_runs_rows(const std::string& run) {
    return std::stol(
        scalar("SELECT count(*) FROM Report_IPE_N1 WHERE rip1_run <> $1", {db::Value(run)}));
  }

  // The first column of the first row as text; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  // The rows of a query, each as its columns' texts joined by "|", rows by "; ".
  std::string rows(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    std::string out;
    for (; !rs.EOF_(); rs.MoveNext()) {
      if (!out.empty()) out += "; ";
      for (int c = 0; c < rs.field_count(); ++c) {
        const db::Value v = rs.Fields(c).Value();
        out += (c ? "|" : "") + (v.is_null() ? std::string("<null>") : v.text_or_empty());
      }
    }
    return out;
  }
  long count(const std::string& table) {
    return std::stol(scalar("SELECT count(*) FROM " + table));
  }

 private:
  std::optional<voq::test::ClockPin> clock_;
};

}  // namespace purchasing::test
