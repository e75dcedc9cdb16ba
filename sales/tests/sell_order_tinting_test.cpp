// Production orders for the paint-tinting lines of an order at invoicing, programmed and posted
// at once; lines already served are left alone.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

class SellOrderTintingTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    for (const char* p : {"TINTA", "OUTRA", "COMUM"}) product(p);
    conn().execute(
        "UPDATE Product SET prod_prmo_fkey = 'M1', prod_sc_produto = 1 WHERE"
        " prod_pkey IN ('TINTA', 'OUTRA')");
    SellOrderServices& s = sell_order_services();
    s.line_production_orders = [this](db::Connection&, const std::string& seli) {
      auto it = existing.find(seli);
      return it == existing.end() ? std::vector<LineProductionOrder>{}
                                  : std::vector<LineProductionOrder>{it->second};
    };
    s.add_production_order = [this](db::Connection&, const ProductionOrderRequest& r,
                                    std::string& key) {
      created.push_back(r.sProdPkey + " " + std::to_string(static_cast<int>(r.dQtde)));
      key = "OP-" + r.sProdPkey;
      return true;
    };
    s.program_and_post = [this](db::Connection&, const std::string& pror, double qty,
                                const std::string&, const std::string&) {
      posted.push_back(pror + " " + std::to_string(static_cast<int>(qty)));
      return true;
    };
  }
  std::string order_of(std::vector<std::string> products) {
    auto o = order("C1", "SERV");
    for (const std::string& p : products) o->AddItem(line(p, 12));
    EXPECT_TRUE(o->Save());
    return o->Pkey;
  }
  void configured() {
    movement_type("OPE", true, "moty_tipo = 'E', moty_producao = 1");
    movement_type("OPS", true, "moty_producao = 1");
    for (const char* k :
         {"PCP_VIVI_DEFAULT_ALMX_MP", "PCP_VIVI_DEFAULT_ALMX_PA", "PCP_VIVI_DEFAULT_ALMX_WIP"}) {
      setting(k, "W");
    }
  }
  std::map<std::string, LineProductionOrder> existing;
  std::vector<std::string> created, posted;
};

TEST_F(SellOrderTintingTest, EachTintingLineWithoutAProductionOrderIsProducedAtOnce) {
  configured();
  const std::string key = order_of({"TINTA", "COMUM", "OUTRA"});
  const std::string outra = scalar(
      "SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND seli_prod_fkey ="
      " 'OUTRA'",
      {key});
  existing[outra] = {"OP9", "9", 10, 0};  // another quantity: left alone
  ASSERT_TRUE(Cls_Sell_Order().Generate_Suvinil_OP(key));
  EXPECT_EQ(created, std::vector<std::string>{"TINTA 12"});
  EXPECT_EQ(posted, std::vector<std::string>{"OP-TINTA 12"});

  existing[outra] = {"OP9", "9", 12, 0};  // same quantity, not programmed: posted
  created.clear();
  posted.clear();
  const std::string tinta = scalar(
      "SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND seli_prod_fkey ="
      " 'TINTA'",
      {key});
  existing[tinta] = {"OP-TINTA", "1", 12, 1};  // programmed already
  ASSERT_TRUE(Cls_Sell_Order().Generate_Suvinil_OP(key));
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(posted, std::vector<std::string>{"OP9 12"});
}

TEST_F(SellOrderTintingTest, AnIncompleteSetupStopsTheInvoicing) {
  const std::string key = order_of({"TINTA"});
  host.answer(
      "Os movimentos de entrada e saída para as Ordens de Produção do Sistema Suvinil SelfColor "
      "não estão corretamente definidos.",
      ui::vbOK);
  EXPECT_FALSE(Cls_Sell_Order().Generate_Suvinil_OP(key));
  EXPECT_TRUE(Cls_Sell_Order().Generate_Suvinil_OP(order_of({"COMUM"})));
}

}  // namespace
}  // namespace sales::test
