// The details a sales order's save asks for the production orders it made: each item's order
// gets the dialog's answers until the user applies one answer to every remaining item.
#include <gtest/gtest.h>

#include "production/production_services.h"
#include "production/tests/production_fixture.h"
#include "sales/sell_orders/sell_order_services.h"

namespace production::test {
namespace {

class OrderDetailsTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    product("P");
    conn().execute_script(
        "UPDATE Product SET prod_memo_producao = ' Lavar antes ' WHERE prod_pkey = 'P';"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('V1', '900');"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey,"
        " seli_prod_bar__code, seli_prod_desc) VALUES ('S1', 'V1', 'P', ' 001 ', 'Mesa 1 '),"
        " ('S2', 'V1', 'P', '002', 'Mesa 2'), ('S3', 'V1', 'P', '003', 'Mesa 3'),"
        " ('S4', 'V1', 'P', '004', 'Mesa 4')");
    // Orders are added in item order, so orders_[0] to orders_[2] belong to S1 to S3. S4 is left
    // out on purpose to give the service an item without an order.
    for (const char* item : {"S1", "S2", "S3"}) {
      OrderRequest r = request("P", 1);
      r.sDEP_Vivi_Fkey = "V1";
      r.sDEP_Seli_Fkey = item;
      orders_.push_back(add(r));
    }
  }
  std::string details(const std::string& order) {
    // The inspection type can be null, and a null would blank the whole joined string.
    return scalar(
        "SELECT pror_desenho || '|' || pror_desenho_aprv_cli || '|' || pror_inspecao || '|' ||"
        " pror_inspecao_memo || '|' || COALESCE(pror_inspecao_tipo, '') || '|' || pror_rqt ||"
        " '|' || pror_memo FROM Production_Order WHERE pror_pkey = $1",
        {db::Value(order)});
  }
  std::vector<std::string> orders_;
};

TEST_F(OrderDetailsTest, AnswersGoToEachItemsOrderUntilOneIsAppliedToAll) {
  std::vector<std::string> asked;
  // Stands in for the dialog: it records each caption and fills in the options by reference. The
  // first call answers for one item; the second sets Aplicar_Para_Todos, after which no third call
  // may come.
  production_forms().order_detail_dialog = [&](const std::string& caption, clsOP_Opcoes& o) {
    asked.push_back(caption);
    if (asked.size() == 1) {
      o.Desenho = " D-17 ";
      o.Desenho_Aprovacao_Cliente = true;
      o.Inspecao = true;
      o.Inspecao_Observacoes = " Medir ";
      o.Inspecao_Tipo = "VISUAL";
    } else {
      // Starting from empty options ensures that nothing typed for the first item reaches the
      // second, whatever the object holds on arrival.
      o = clsOP_Opcoes{};
      o.Observacoes = " Urgente ";
      o.RQT = true;
      o.Aplicar_Para_Todos = true;
    }
  };
  // S4 has no production order: it is passed over without asking.
  sales::sell_order_services().production_order_details(conn(), {"S1", "S4", "S2", "S3"});
  // S3 is missing because the second answer covered it. Bar code and description are trimmed
  // before they go into the caption.
  EXPECT_EQ(asked, (std::vector<std::string>{"[001] - [Mesa 1]", "[002] - [Mesa 2]"}));
  EXPECT_EQ(details(orders_[0]), "D-17|1|1|Medir|VISUAL|0|Lavar antes");
  // The trimmed remark goes in front of the memo the order already had from its product, with a
  // line break between. The first order got no remark, so its memo stayed as created.
  EXPECT_EQ(details(orders_[1]), "|0|0|||1|Urgente\r\nLavar antes");
  // S3 was never asked about, yet must match S2 in every detail, including a memo built from its
  // own text and not copied twice.
  EXPECT_EQ(details(orders_[2]), details(orders_[1]));
}

}  // namespace
}  // namespace production::test
