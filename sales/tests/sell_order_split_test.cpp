// One installation's split of an order by second seller: one order per seller and percentage
// under the source's number, the payment plan divided by the orders' values.
#include <gtest/gtest.h>

#include <string>

#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

class SellOrderSplitTest : public SellOrderTest {
 protected:
  std::string order_of(std::vector<std::tuple<std::string, double, double>> lines) {
    auto o = order("C1", "SERV");
    o->Valu = vb::Currency::from_units(600);
    int n = 0;
    for (auto& [seller, perc, price] : lines) {
      const std::string p = "P" + std::to_string(++n);
      product(p);
      auto l = line(p, 1);
      l->Orde = n;
      l->Unit_Pric = price;
      l->Sell_2_Pkey = seller;
      l->Sell_2_Participacao = perc;
      o->AddItem(l);
    }
    for (int sequ : {1, 2}) {
      auto a = std::make_shared<Cls_Sell_Account>();
      a->Sequ = sequ;
      a->Perc = 50;
      auto card = std::make_shared<Cls_CashDesk_Payment>();
      card->Desdobramento.push_back(
          {.Vencimento = vb::DateTime(), .Percentual = 100, .Valor = 300});
      o->AddAccount(a, card);
    }
    auto p = std::make_shared<Cls_Sell_Participante>();
    p->Dist_Pkey = "D1";
    o->AddParticipante(p);
    EXPECT_TRUE(o->Save());
    return o->Pkey;
  }
};

TEST_F(SellOrderSplitTest, EachSecondSellerGetsAnOrderWithItsShareOfThePlan) {
  const std::string key = order_of({{"", 0, 100}, {"S", 30, 200}, {"T", 50, 300}});
  Cls_Sell_Order().QUENDA_Separar_Pedidos(key);
  EXPECT_EQ(count("Sell_Order"), 3);
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_pkey = $1", {key}), "0");
  EXPECT_EQ(scalar("SELECT string_agg(coalesce(vivi_sell2_fkey, '-') || ':' ||"
                   " trim_scale(vivi_valu) || ':' || vivi_grupo_max || ':' || vivi_docu_numb, ','"
                   " ORDER BY vivi_valu) FROM Sell_Order"),
            "-:100:3:0000000001,S:200:3:0000000001,T:300:3:0000000001");
  // The plan: each order's installments add up to its value, and all of them to the sale.
  EXPECT_EQ(scalar("SELECT string_agg(v || '=' || s, ',' ORDER BY v) FROM (SELECT"
                   " trim_scale(o.vivi_valu) v, trim_scale(SUM(t.seto_valu)) s FROM Sell_Order o"
                   " JOIN Sell_Order_ToReceive t ON t.seto_vivi_fkey = o.vivi_pkey GROUP BY"
                   " o.vivi_valu) x"),
            "100=100,200=200,300=300");
  EXPECT_EQ(number("SELECT SUM(sotd_valor) FROM Sell_Order_ToReceive_Detail"), "600");
  EXPECT_EQ(number("SELECT count(*) FROM Sell_Order_ToReceive_Detail d WHERE NOT EXISTS (SELECT 1"
                   " FROM Sell_Order_ToReceive t WHERE t.seto_pkey = d.sotd_seto_fkey)"),
            "0");
  EXPECT_EQ(count("Sell_Order_Participantes"), 3);
  EXPECT_EQ(count("Sell_Order_Exportacao"), 3);
}

TEST_F(SellOrderSplitTest, OneSecondSellerOnlyGoesIntoTheHeader) {
  const std::string key = order_of({{"S", 30, 100}, {"S", 30, 200}});
  Cls_Sell_Order().QUENDA_Separar_Pedidos(key);
  EXPECT_EQ(scalar("SELECT vivi_sell2_fkey || ' ' || trim_scale(vivi_sell_2_participacao_perc) ||"
                   " ' ' || trim_scale(vivi_sell_1_participacao_perc) || ' [' || vivi_site_2 ||"
                   " ']' FROM Sell_Order WHERE vivi_pkey = $1",
                   {key}),
            "S 30 70 []");
}

}  // namespace
}  // namespace sales::test
