// Deleting a stored order: whole, with what hangs on it but never another order's rows; only
// its never-invoiced part when an invoice uses it; refused while released or while one of its
// production orders is being worked on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

class SellOrderDeleteTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    product("P1", "10");
    product("P2", "10");
  }
  std::string saved(std::vector<std::pair<std::string, double>> lines) {
    auto o = order();
    int n = 0;
    for (auto& [product, qty] : lines) {
      auto l = line(product, qty);
      l->Orde = ++n;
      o->AddItem(l);
    }
    o->AddAccount(std::make_shared<Cls_Sell_Account>());
    auto p = std::make_shared<Cls_Sell_Participante>();
    p->Dist_Pkey = "D1";
    o->AddParticipante(p);
    EXPECT_TRUE(o->Save());
    return o->Pkey;
  }
  std::string line_of(const std::string& order, int orde) {
    return scalar(
        "SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND seli_orde = $2",
        {order, orde});
  }
  long rows_of(const std::string& table, const std::string& column, const std::string& key) {
    return conn()
        .open("SELECT count(*) FROM " + table + " WHERE " + column + " = $1", {db::Value(key)})
        .Fields(0)
        .Value()
        .to_long();
  }
};

TEST_F(SellOrderDeleteTest, AWholeDeletionTakesTheOrdersRowsAndLeavesOtherOrdersAlone) {
  const std::string key = saved({{"P1", 3}});
  const std::string other = saved({{"P2", 2}});
  ASSERT_EQ(balance("P1"), "7/3");
  const std::string mine = line_of(key, 1);
  conn().execute_script(
      "INSERT INTO Romaneio (roma_pkey, roma_docu_numb) VALUES ('SHARED', '1'), ('OWN', '2');"
      "INSERT INTO Romaneio_Item (roit_roma_fkey, roit_seli_fkey) VALUES ('SHARED', '" +
      mine + "'), ('SHARED', '" + line_of(other, 1) + "'), ('OWN', '" + mine +
      "');"
      "INSERT INTO Romaneio_Resume_Unit (rrun_roma_fkey) VALUES ('SHARED'), ('OWN');"
      "INSERT INTO Romaneio_Resume_Pedido (rrpd_roma_fkey, rrpd_docu_numb) SELECT 'SHARED',"
      " vivi_docu_numb FROM Sell_Order;"
      "INSERT INTO Sell_Order_Iten_Fat_Series (sift_seli_fkey) VALUES ('" +
      mine + "'), ('" + line_of(other, 1) + "');");

  ASSERT_TRUE(Cls_Sell_Order().Excluirrr(key, false));
  for (const auto& [table, column] : std::vector<std::pair<std::string, std::string>>{
           {"Sell_Order", "vivi_pkey"},
           {"Sell_Order_Iten", "seli_vivi_fkey"},
           {"Sell_Order_ToReceive", "seto_vivi_fkey"},
           {"Sell_Order_Participantes", "sepa_vivi_fkey"},
           {"Sell_Order_Exportacao", "seloe_vivi_fkey"}}) {
    EXPECT_EQ(rows_of(table, column, key), 0) << table;
    EXPECT_EQ(rows_of(table, column, other), 1) << table;
  }
  EXPECT_EQ(balance("P1"), "10/0");
  EXPECT_EQ(balance("P2"), "8/2");
  EXPECT_EQ(scalar("SELECT string_agg(roma_pkey, ',' ORDER BY roma_pkey) FROM Romaneio"), "SHARED");
  EXPECT_EQ(scalar("SELECT string_agg(roit_seli_fkey, ',') FROM Romaneio_Item"), line_of(other, 1));
  EXPECT_EQ(scalar("SELECT string_agg(rrun_roma_fkey, ',') FROM Romaneio_Resume_Unit"), "SHARED");
  // The shared list keeps the other order's summary row only.
  EXPECT_EQ(scalar("SELECT string_agg(rrpd_docu_numb, ',') FROM Romaneio_Resume_Pedido"),
            scalar("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1", {other}));
  EXPECT_EQ(scalar("SELECT string_agg(sift_seli_fkey, ',') FROM Sell_Order_Iten_Fat_Series"),
            line_of(other, 1));
}

TEST_F(SellOrderDeleteTest, AReleasedOrderIsKeptUnlessTheCallerSaysToIgnoreTheRelease) {
  const std::string key = saved({{"P1", 1}});
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = 1");
  host.answer(
      "Este pedido encontra-se total ou parcialmente liberado para faturamento. Cancele a "
      "liberação antes de tentar excluí-lo.",
      ui::vbOK);
  EXPECT_FALSE(Cls_Sell_Order().Excluirrr(key, false));
  EXPECT_EQ(rows_of("Sell_Order", "vivi_pkey", key), 1);
  EXPECT_TRUE(Cls_Sell_Order().Excluirrr(key, true));
  EXPECT_EQ(rows_of("Sell_Order", "vivi_pkey", key), 0);
}

TEST_F(SellOrderDeleteTest, AnInvoicedOrderLosesOnlyItsNeverInvoicedPartWhenTheUserAgrees) {
  const std::string key = saved({{"P1", 5}, {"P2", 1}});
  conn().execute_script(
      "UPDATE Sell_Order_Iten SET seli_qty_faturado = 3, seli_comprimento = 2, seli_largura = 0.5"
      " WHERE seli_orde = 1;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_docu_numb) VALUES"
      " ('NF1', '2', '');"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey, fise_seli_fkey)"
      " VALUES ('NF1', '" +
      key + "', '" + line_of(key, 1) + "')");
  const std::string question =
      "ATENÇÃO! A Nota Fiscal número <AGUARDANDO FATURAMENTO> utiliza ao menos um dos produtos "
      "deste pedido, o que impede que ele seja excluído completamente. Deseja excluir a parte NÃO "
      "FATURADA deste pedido?";
  host.answer(question, ui::vbNo);
  EXPECT_FALSE(Cls_Sell_Order().Excluirrr(key, false));
  EXPECT_EQ(rows_of("Sell_Order_Iten", "seli_vivi_fkey", key), 2);

  host.answer(question, ui::vbYes);
  ASSERT_TRUE(Cls_Sell_Order().Excluirrr(key, false));
  EXPECT_EQ(scalar("SELECT seli_prod_fkey || ' ' || trim_scale(seli_qty) || ' ' ||"
                   " trim_scale(seli_qty_total) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                   {key}),
            "P1 3 3");  // 0.5 × (2 × 3)
  EXPECT_EQ(rows_of("Sell_Order", "vivi_pkey", key), 1);
  EXPECT_EQ(rows_of("Sell_Order_ToReceive", "seto_vivi_fkey", key), 1);
  EXPECT_EQ(balance("P1"), "10/0");
  EXPECT_EQ(balance("P2"), "10/0");
}

TEST_F(SellOrderDeleteTest, AProductionOrderAlreadyWorkedOnKeepsTheWholeOrder) {
  const std::string key = saved({{"P1", 2}, {"P2", 2}});
  const std::string second = line_of(key, 2);
  SellOrderServices& s = sell_order_services();
  s.line_production_orders = [second](db::Connection&, const std::string& seli) {
    return seli == second ? std::vector<LineProductionOrder>{{"OP2", "000042"}}
                          : std::vector<LineProductionOrder>{};
  };
  s.production_order_started = [](db::Connection&, const std::string&) { return true; };
  host.answer(ui::vbOK);
  EXPECT_FALSE(Cls_Sell_Order().Excluirrr(key, false));
  EXPECT_NE(host.dialogs().back().text.find("gerou a Ordem de Produção [000042]"),
            std::string::npos);
  EXPECT_EQ(balance("P1"), "8/2");
  EXPECT_EQ(rows_of("Sell_Order_Iten", "seli_vivi_fkey", key), 2);
}

}  // namespace
}  // namespace sales::test
