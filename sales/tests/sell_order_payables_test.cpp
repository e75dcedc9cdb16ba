// Payables of an order's participants: the base, its split by the payment condition's days
// (the last day taking the remainder), and no second set for a participant already paid; the
// Quenda installation's rule over the orders of one number, its offset and its vouchers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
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

class SellOrderQuendaPayablesTest : public SellOrderPayablesTest {
 protected:
  void SetUp() override {
    SellOrderPayablesTest::SetUp();
    Session().Database = "quenda_cambui_loja";
    conn().execute("UPDATE Site SET site_default_acco_fkey = 'CC-LOJA' WHERE site_code = '001'");
    sell_order_services().offset_technical_reserve = [this](db::Connection&,
                                                            const std::string& key) {
      offsets.push_back(key);
      return false;  // the engine could not post it: the offset alone is undone
    };
  }
  // Two orders under one number (600.00 and 400.00, the second registered later); the first
  // has the participants.
  std::string split_order() {
    const std::string first =
        order_with({{"D1", "T0", 10, 0}, {"D2", "T0", 1, 250}, {"D3", "T0", 0, 50}});
    auto second = order();
    EXPECT_TRUE(second->Save());
    conn().execute(
        "UPDATE Sell_Order SET vivi_docu_numb = f.vivi_docu_numb, vivi_valu = 400,"
        " vivi_regi_date = '2024-03-08 11:00' FROM Sell_Order f WHERE f.vivi_pkey = $1"
        " AND Sell_Order.vivi_pkey = $2",
        {db::Value(first), db::Value(second->Pkey)});
    conn().execute("UPDATE Sell_Order SET vivi_valu = 600 WHERE vivi_pkey = $1",
                   {db::Value(first)});
    group_key = scalar("SELECT max(vivi_pkey) FROM Sell_Order");
    return first;
  }
  void installments(const std::string& key, int n) {
    conn().execute("DELETE FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1", {db::Value(key)});
    conn().execute(
        "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey) SELECT NEWID(), $1"
        " FROM generate_series(1, $2::int)",
        {db::Value(key), db::Value(n)});
  }
  std::vector<std::string> payables() const {
    std::vector<std::string> out;
    for (const ParticipantPayable& p : paid) {
      out.push_back(p.dist_fkey + " " + p.numero_parcela + " " + p.valor.to_string() + " " +
                    p.vencimento.to_sql_text().substr(0, 10) + " " + p.payment_type_fkey);
    }
    return out;
  }
  std::vector<std::string> offsets;
  std::string group_key;
};

TEST_F(SellOrderQuendaPayablesTest, TheOrdersOfOneNumberArePaidByTheInstallmentsOfTheOrder) {
  const std::string key = split_order();
  struct Case {
    int installments;
    std::vector<std::string> expected;
  } cases[] = {
      {0, {}},
      {1, {"D1 0001 100 2024-03-15 010", "D2 0001 250 2024-03-15 010"}},
      {4, {"D1 0001 100 2024-04-07 010", "D2 0001 250 2024-04-07 010"}},
      {6,
       {"D1 0001 50 2024-04-07 010", "D1 0001 50 2024-05-07 010", "D2 0001 125 2024-04-07 010",
        "D2 0001 125 2024-05-07 010"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.installments);
    installments(key, c.installments);
    paid.clear();
    ASSERT_TRUE(Cls_Sell_Order().Gerar_Financeiro_Participantes(key, "", "COMISSÃO SOBRE PEDIDO "));
    EXPECT_EQ(payables(), c.expected);
  }
  const std::string number =
      scalar("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1", {key});
  ASSERT_FALSE(paid.empty());
  EXPECT_EQ(paid[0].vivi_fkey, group_key);  // the group's greatest key
  EXPECT_EQ(paid[0].cost_centre, "CC-LOJA");
  EXPECT_EQ(paid[0].descricao, "COMISSÃO SOBRE PEDIDO " + number);
  EXPECT_EQ(paid[0].emissao.to_sql_text().substr(0, 10), "2024-03-08");  // the latest order
  EXPECT_TRUE(offsets.empty());  // no technical-reserve receivable: nothing to offset
}

TEST_F(SellOrderQuendaPayablesTest, AReserveReceivableMakesDiscountPayablesAndTheirVouchers) {
  const std::string key = split_order();
  installments(key, 2);
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_vivi_fkey, tore_acpa_fkey) VALUES"
      " ('R1', $1, '007')",
      {db::Value(key)});
  conn().execute(
      "INSERT INTO Account_ToPay (topa_pkey, topa_vivi_fkey, topa_acpa_fkey) VALUES"
      " ('TP-1', $1, '020'), ('TP-2', $1, '020'), ('TP-OTHER', 'X', '020')",
      {db::Value(key)});
  setting("Report_Directory", voq::test::source_path("sales/reports") + "/");
  ASSERT_TRUE(Cls_Sell_Order().Gerar_Financeiro_Participantes(key, "", ""));
  EXPECT_EQ(payables(),
            (std::vector<std::string>{"D1 0001 100 2024-03-15 020", "D2 0001 250 2024-03-15 020"}));
  EXPECT_EQ(offsets, std::vector<std::string>{key});
  int vouchers = 0;
  for (ui::Form* f : host.forms()) {
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(f);
        p && p->Visible() && p->Caption() == "Reserva Técnica - PREVIEW") {
      ++vouchers;
    }
  }
  EXPECT_EQ(vouchers, 2);  // the order's own payables, the other order's not
}

}  // namespace
}  // namespace sales::test
