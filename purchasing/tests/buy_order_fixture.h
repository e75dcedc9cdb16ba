// The fixture of the purchase order tests: a signed-in buyer at site 001 with both clocks held
// on 15/03/2024, a supplier, employees and users who approve, and builders of an order with its
// items as the entry form fills them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "security/users/user_password.h"

namespace purchasing::test {

class BuyOrderTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    clock_.emplace(vb::DateTime::from_parts(2024, 3, 15, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
    Session().BranchCode = "001";
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_inet_mail)"
        " VALUES ('01000001', '000001', 'AÇOS BRASIL LTDA', ' compras@acos.com.br ')");
    employee("E1", "Bruno Comprador");
  }
  void TearDown() override {
    clock_.reset();
    SessionTest::TearDown();
  }

  void employee(const std::string& key, const std::string& name) {
    conn().execute(
        "INSERT INTO Employee (empl_pkey, empl_desc) VALUES ($1, $2) ON CONFLICT DO NOTHING",
        {db::Value(key), db::Value(name)});
  }
  // An approver: his employee, a user who logs in as `login` with `password`, and his range.
  void approver(const std::string& empl, const std::string& name, int level, const char* start,
                const char* end, const std::string& login = "", const std::string& password = "") {
    employee(empl, name);
    conn().execute(
        "INSERT INTO Buy_Order_Approvers (boap_empl_fkey, boap_hierarquia, boap_start_value,"
        " boap_end_value) VALUES ($1, $2, $3::numeric, $4::numeric)",
        {db::Value(empl), db::Value(level), db::Value(start), db::Value(end)});
    if (login.empty()) return;
    const std::string user = "U" + empl;
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_empl_fkey, cuse_stat)"
        " VALUES ($1, $2, $3, $4, 0)",
        {db::Value(user), db::Value(login), db::Value(name), db::Value(empl)});
    security::set_user_password(conn(), user, password);
  }

  static BuyOrderItem line(const char* product, const char* qty, const char* price) {
    auto item = std::make_shared<Cls_Buy_Order_Iten>();
    item->buoi_prod_fkey = product;
    item->buoi_prod_desc = std::string("PRODUTO ") + product;
    item->buoi_qty = *vb::Currency::parse(qty);
    item->buoi_unit_pric = *vb::Currency::parse(price);
    item->buoi_type = "E";
    return item;
  }
  // A new order of the supplier and buyer E1, total `total`, with `items` lines.
  static Cls_Buy_Order new_order(const char* total, int items = 3) {
    Cls_Buy_Order order;
    order.Dist_Fkey = "01000001";
    order.Buye_Empl_Fkey = "E1";
    order.Regi_Date = vb::DateTime::from_parts(2024, 3, 15);
    order.Tota_Valu = *vb::Currency::parse(total);
    for (int i = 1; i <= items; ++i)
      order.Add_Iten(line(("P" + std::to_string(i)).c_str(), "2", "10.5"));
    return order;
  }
  // Saves a new order as the buyer would, with the number GetCode shows; the stored key.
  std::string save_new(const char* total, int items = 3) {
    Cls_Buy_Order order = new_order(total, items);
    std::string custom, code;
    order.GetCode(custom, code, "");
    order.Docu_numb = custom;
    EXPECT_TRUE(order.Save_BuyOrder());
    return order.Pkey;
  }

  db::Value value(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    return rs.EOF_() ? db::Value() : rs.Fields(0).Value();
  }
  int state_of(const std::string& key) {
    return static_cast<int>(
        value("SELECT buyo_aprovacao FROM Buy_Order WHERE buyo_pkey = $1", {key}).to_long());
  }
  std::string log_of(const std::string& key) {
    std::string out;
    db::Recordset rs = conn().open(
        "SELECT pcapr_status_aprovacao, pcapr_observacoes FROM QIX_Pedidos_Compra_Aprovacoes"
        " WHERE pcapr_buyo_fkey = $1 ORDER BY pcapr_id",
        {key});
    for (; !rs.EOF_(); rs.MoveNext())
      out += (out.empty() ? "" : ";") + rs.Fields(0).Value().to_text() + ":" +
             rs.Fields(1).Value().text_or_empty();
    return out;
  }

  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock_;
};

}  // namespace purchasing::test
