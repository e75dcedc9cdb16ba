// Payables of an order's participants: the base, its split by the payment condition's days
// (the last day taking the remainder), and no second set for a participant already paid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/clock_pin.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

class SellOrderPayablesTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    conn().execute_script(
        "INSERT INTO Installmenting (tall_pkey) VALUES ('T3'), ('T0');"
        "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
        " tald_perc) VALUES ('a', 'T3', '1', 30, 33.33), ('b', 'T3', '2', 60, 33.33),"
        " ('c', 'T3', '3', 90, 33.34);");
    SellOrderServices& s = sell_order_services();
    s.add_participant_payable = [this](db::Connection&, const ParticipantPayable& p) {
      paid.push_back(p);
      return true;
    };
    s.participant_has_payables = [this](db::Connection&, const std::string& vivi,
                                        const std::string& dist) {
      for (const ParticipantPayable& p : paid) {
        if (p.vivi_fkey == vivi && p.dist_fkey == dist) return true;
      }
      return false;
    };
  }
  std::string order_with(std::vector<std::tuple<std::string, std::string, double, double>> who) {
    auto o = order();
    o->Valu = vb::Currency::from_units(1000);
    for (auto& [dist, tall, commission, value] : who) {
      auto p = std::make_shared<Cls_Sell_Participante>();
      p->Dist_Pkey = dist;
      p->Tall_Pkey = tall;
      p->Comissao = commission;
      p->Valor = value;
      o->AddParticipante(p);
    }
    EXPECT_TRUE(o->Save());
    return o->Pkey;
  }
  std::vector<ParticipantPayable> paid;
};

TEST_F(SellOrderPayablesTest, EachParticipantIsPaidByTheDaysOfItsCondition) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 1, 10, 9, 0, 0),
                            {&Session().Connection()});
  const std::string key =
      order_with({{"D1", "T3", 0, 100.01}, {"D2", "T0", 5, 0}, {"D3", "T3", 5, 0}});
  ASSERT_TRUE(Cls_Sell_Order().Gerar_Financeiro_Participantes(key, "", "COMISSÃO SOBRE PEDIDO "));
  std::vector<std::string> got;
  for (const ParticipantPayable& p : paid) {
    got.push_back(p.dist_fkey + " " + p.numero_parcela + " " + p.valor.to_string() + " " +
                  p.vencimento.to_sql_text().substr(0, 10));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"D1 0001 33.33 2024-02-09", "D1 0002 33.33 2024-03-10",
                                           "D1 0003 33.35 2024-04-09",  // the remainder
                                           "D3 0001 16.66 2024-02-09", "D3 0002 16.66 2024-03-10",
                                           "D3 0003 16.68 2024-04-09"}));
  EXPECT_EQ(paid[0].descricao, "COMISSÃO SOBRE PEDIDO 0000000001");

  // Called again: nobody is paid twice.
  ASSERT_TRUE(Cls_Sell_Order().Gerar_Financeiro_Participantes(key, "", ""));
  EXPECT_EQ(paid.size(), 6u);
  EXPECT_TRUE(Cls_Sell_Order().Gerar_Financeiro_Participantes("NENHUM", "", ""));
}

TEST_F(SellOrderPayablesTest, APayableTheEngineRefusesUndoesTheWholeCall) {
  const std::string key = order_with({{"D1", "T3", 5, 0}});
  sell_order_services().add_participant_payable = [](db::Connection&, const ParticipantPayable&) {
    return false;
  };
  host.answer(
      "Não foi possível gerar os títulos dos participantes do pedido! Contacte o suporte "
      "técnico.",
      ui::vbOK);
  EXPECT_FALSE(Cls_Sell_Order().Gerar_Financeiro_Participantes(key, "", ""));
}

}  // namespace
}  // namespace sales::test
