// The fixture of the service-order tests: a session on the test database signed in at branch
// 001 (whose default warehouse is ALMX-OS), and builders for products, orders, items, stock
// reservations and outgoing documents that bill items.
#pragma once

#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/regional.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/screens/order_screens_install.h"
#include "services/services_install.h"

namespace services::test {

struct ItemFlags {
  bool moves_stock = true;
  bool billed = false;  // osit_sai_nota
};

class ServiceOrderTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().BranchCode = "001";
    Session().Database = "VoqMarn";
    install_service_order_services();
    install_service_order_screens();
    point_.decimal_separator = '.';
    point_.thousands_separator = ',';
    vb::set_regional(point_);
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('ALMX-OS', 'Assistência');"
        "UPDATE Site SET site_almx_padrao = 'ALMX-OS' WHERE site_site = '001';"
        "INSERT INTO Site (site_pkey, site_site, site_code, site_almx_padrao) VALUES"
        " ('01002', '002', '002', 'ALMX-OS')");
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
  // A setting of no branch, written over its seeded value.
  void setting(const std::string& key, const std::string& value) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu",
        {db::Value(key), db::Value(value)});
  }
  long count(const std::string& from_where) {
    return std::stol(scalar("SELECT count(*) FROM " + from_where));
  }

  // A product; `service` marks a service, `family` its FamilyL3 key.
  void product(const std::string& key, bool service = false, const std::string& family = "",
               const std::string& code = "", double sell_price = 0) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service, prod_fal3_fkey,"
        " prod_sell_price) VALUES ($1::text, COALESCE(NULLIF($4::text, ''), 'C-' || $1::text),"
        " 'Produto ' || $1::text, $2, NULLIF($3::text, ''), $5)",
        {db::Value(key), db::Value(service ? 1 : 0), db::Value(family), db::Value(code),
         db::Value(sell_price)});
  }
  // An order of the branch with its number.
  void order(const std::string& key, const std::string& number, const std::string& site = "001",
             const std::string& customer = "01000123") {
    conn().execute(
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_cust_fkey, oser_osti_fkey,"
        " oser_osst_fkey) VALUES ($1, $2, $3, $4, '001', 'AB')",
        {db::Value(key), db::Value(number), db::Value(site), db::Value(customer)});
  }
  void item(const std::string& key, const std::string& order, const std::string& product,
            double qty, ItemFlags f = {}) {
    conn().execute(
        "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
        " osit_movi_estoque, osit_sai_nota) VALUES ($1, $2, $3, $4, $5, $6)",
        {db::Value(key), db::Value(order), db::Value(product), db::Value(qty),
         db::Value(f.moves_stock ? 1 : 0), db::Value(f.billed ? 1 : 0)});
  }
  // An outgoing document of the status billing `qty` of the item.
  void billed(const std::string& doc, const std::string& item, double qty,
              const std::string& status = "1") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat) VALUES ($1, $2)"
        " ON CONFLICT DO NOTHING",
        {db::Value(doc), db::Value(status)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_osit_fkey, fiot_qty)"
        " VALUES (NEWID(), $1, $2, $3)",
        {db::Value(doc), db::Value(item), db::Value(qty)});
  }
  // What the item holds reserved, over every warehouse, as text ("6"); "<none>" without a row.
  std::string reserved(const std::string& item) {
    return scalar(
        "SELECT trim_scale(SUM(stol_qty))::text FROM Stock_Lock WHERE stol_osit_fkey = $1"
        " HAVING count(*) > 0",
        {db::Value(item)});
  }

  ui_test::TestHost host;
  vb::Regional point_;
};

}  // namespace services::test
