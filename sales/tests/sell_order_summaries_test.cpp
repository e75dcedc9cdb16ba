// The smaller services around a stored order: position history, steps copy, commission and
// discount figures, the NCM summary and the new-order notice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/strings.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

class SellOrderSummariesTest : public SellOrderTest {
 protected:
  // A stored order (no stock moved) of lines of products with NCM codes.
  std::string order_of(std::vector<std::pair<std::string, std::string>> product_ncm) {
    auto o = order("C1", "SERV");
    int n = 0;
    for (auto& [p, ncm] : product_ncm) {
      if (scalar("SELECT prod_pkey FROM Product WHERE prod_pkey = $1", {p}) == "<none>") {
        product(p);
        conn().execute(
            "UPDATE Product SET prod_fisc_clas = NULLIF($2, 'null') WHERE prod_pkey = $1",
            {db::Value(p), db::Value(ncm)});
      }
      auto l = line(p, 2);
      l->Orde = ++n;
      l->Unit_Pric = 110;
      l->Fator_Liquidez = 1.1;
      l->Prod_Sell_Price = 120;
      o->AddItem(l);
    }
    EXPECT_TRUE(o->Save());
    return o->Pkey;
  }
};

TEST_F(SellOrderSummariesTest, NcmSummaryGroupsTheLineNumbersByCode) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> lines;
    std::string summary;
  } cases[] = {
      {{{"A", "3208.90.10"}, {"A", "3208.90.10"}, {"B", "3214.10.10"}},
       "3208.90.10 Itens 1,2 - 3214.10.10 Itens 3"},
      {{{"C", "3214.10.10"}, {"D", "3208.90.10"}, {"C", "3214.10.10"}},
       "3208.90.10 Itens 2 - 3214.10.10 Itens 1,3"},
      {{{"E", ""}, {"E", ""}, {"A", "3208.90.10"}}, "1,2 - 3208.90.10 Itens 3"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    EXPECT_EQ(Cls_Sell_Order().Get_Class_Fiscal_Resume(order_of(c.lines)), c.summary);
  }
}

TEST_F(SellOrderSummariesTest, TheAverageDiscountComparesLiquidAndListPrices) {
  Cls_Sell_Order o;
  o.VoqLoad(order_of({{"A", "1"}}));
  EXPECT_NEAR(o.getDesconto_Medio_Perc(), 16.6667, 0.0001);
  Cls_Sell_Order empty;
  empty.VoqLoad(order_of({}));
  EXPECT_DOUBLE_EQ(empty.getDesconto_Medio_Perc(), 100);
}

TEST_F(SellOrderSummariesTest, APositionChangeIsRecordedWithItsHistory) {
  conn().execute(
      "INSERT INTO QIX_Posicao_Pedidos (poped_id, poped_descricao) VALUES (7, 'Em"
      " produção')");
  const std::string key = order_of({});
  std::optional<PositionChoice> answer;
  std::vector<std::string> preselected;
  sell_order_services().position_picker = [&](const std::string& current) {
    preselected.push_back(current);
    return answer;
  };
  EXPECT_EQ(Cls_Sell_Order().AddPosition(key), "True");  // cancelled: nothing written
  EXPECT_EQ(count("QIX_Pedido_Historico_Posicao"), 0);
  answer = PositionChoice{"7", "a caminho"};
  Cls_Sell_Order().AddPosition(key);
  answer = PositionChoice{"", ""};
  Cls_Sell_Order().AddPosition(key);
  EXPECT_EQ(preselected, (std::vector<std::string>{"", "", "7"}));
  EXPECT_EQ(scalar("SELECT string_agg(pedhp_id || ':' || coalesce(pedhp_origem_poped_id::text,"
                   " '-') || '>' || coalesce(pedhp_destino_poped_id::text, '-'), ',' ORDER BY"
                   " pedhp_id) FROM QIX_Pedido_Historico_Posicao"),
            "1:->7,2:7>-");
  EXPECT_EQ(scalar("SELECT vivi_poped_id FROM Sell_Order WHERE vivi_pkey = $1", {key}), "<null>");
}

TEST_F(SellOrderSummariesTest, StepsAreCopiedWithTheirDetailLinesUnderNewKeys) {
  conn().execute_script(
      "INSERT INTO Steps (step_pkey, step_name, step_sebu_fkey) VALUES ('S1', 'Corte', 'B1');"
      "INSERT INTO Step_Detail (stdt_pkey, stdt_step_fkey, stdt_name, stdt_prev_date) VALUES"
      " ('D1', 'S1', 'a', '2024-01-01'), ('D2', 'S1', 'b', NULL), ('D3', 'S1', 'c', NULL);");
  Cls_Sell_Order().CopyStep(1, "B1", 2, "PV1");
  EXPECT_EQ(scalar("SELECT step_name || '|' || coalesce(step_sebu_fkey, 'null') FROM Steps WHERE"
                   " step_vivi_fkey = 'PV1'"),
            "Corte|null");
  EXPECT_EQ(scalar("SELECT string_agg(d.stdt_name || '=' || coalesce(d.stdt_prev_date::date::text,"
                   " 'null'), ',' ORDER BY d.stdt_name) FROM Step_Detail d JOIN Steps s ON"
                   " s.step_pkey = d.stdt_step_fkey WHERE s.step_vivi_fkey = 'PV1'"),
            "a=2024-01-01,b=null,c=null");
  Cls_Sell_Order().CopyStep(2, "NENHUM", 1, "B2");
  EXPECT_EQ(count("Steps"), 2);
}

TEST_F(SellOrderSummariesTest, ANewOrderOfTheWatchedCustomerLeavesANotice) {
  setting("VIVI_AVISO_NOVO_PEDIDO_BANCO", vb::UCase(Session().Database));
  setting("VIVI_AVISO_NOVO_PEDIDO_CLIENTE", "C1");
  setting("VIVI_AVISO_NOVO_PEDIDO_MOTY", "OUTRO, SERV");
  std::vector<CrmEvent> events;
  sell_order_services().add_crm_event = [&](db::Connection&, const CrmEvent& e) {
    events.push_back(e);
  };
  const std::string key = order_of({});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].employee_key, "010011000471");
  EXPECT_EQ(events[0].participant_employees,
            (std::vector<std::string>{"010010000003", "010011000789"}));
  ASSERT_TRUE(stored(key)->Save());  // an edited order: no notice
  auto other = order("C2", "SERV");
  ASSERT_TRUE(other->Save());  // another customer
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace sales::test
