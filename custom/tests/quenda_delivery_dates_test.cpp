// The Quenda confirmation of the delivery dates of the orders made from a budget: the orders of
// the number in the branch of the conversion listed and written, the dates or days typed per
// item, the two proposals, the fixed-dates flag and, in the notified position, the e-mail and
// CRM event that tell purchasing of the items promised in less than their supplier's lead time.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "custom/quenda_forms/quenda_delivery_dates_store.h"
#include "custom/screens/quenda_forms/frmPedVenda_DataEntrega_QUENDA.h"
#include "custom/screens/specific/specific_install.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "sales/screens/budgets/budget_conversion.h"
#include "sales/tests/sell_order_fixture.h"

namespace custom {
namespace {

using E = frmPedVenda_DataEntrega_QUENDA;
namespace qd = quenda_delivery_dates;

class QuendaDeliveryDatesTest : public sales::test::SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    Session().Database = "QUENDA_CAMBUI";
    install_specific_services();
    clock_.emplace(vb::DateTime::from_parts(2026, 3, 10, 9, 30, 0),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
    // Orders 100 of branch 001 (O1 in the notified position, O2 split from it) and of branch
    // 002; order 200 elsewhere. Products registered on the last day left out and the moment
    // after it, with a lead time of 10 days, none, or 0.
    conn().execute_script(
        "UPDATE Customer SET cust_alia = ' CLIENTE UM ' WHERE cust_pkey = 'C1';"
        "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc) VALUES"
        " ('01002', '002', 'ENCOMENDA'), ('01001', '001', 'PRONTA ENTREGA');"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_id, sebu_docu_numb) VALUES"
        " ('B1', 71, '0000000071');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_cust_fkey,"
        " vivi_sopo_fkey, vivi_sebu_id) VALUES"
        " ('O1', '0000000100', '001', 'C1', '01002', 71),"
        " ('O2', '0000000100', '001', 'C1', '01001', 71),"
        " ('O3', '0000000100', '002', 'C1', '01002', NULL),"
        " ('O4', '0000000200', '001', 'C1', '01001', NULL);"
        "INSERT INTO Product (prod_pkey, prod_regi_date) VALUES"
        " ('PV', '2024-07-07 00:00:00'), ('PN', '2024-07-07 00:00:01'), ('PS', '2025-01-01'),"
        " ('PZ', '2025-01-01');"
        "INSERT INTO Product_Extensao (prext_prod_fkey, prext_numeric_03) VALUES"
        " ('PN', 10), ('PZ', 0), ('PV', NULL);"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
        " seli_prod_bar__code, seli_prod_desc, seli_qty, seli_deli_date, seli_joke_numeric_01,"
        " seli_joke_numeric_02) VALUES"
        " ('I1', 'O1', 1, 'PV', ' VELHO ', 'Produto velho', 2, '2026-03-12 08:00', 0, 3),"
        " ('I2', 'O1', 2, 'PN', 'NOVO', 'Produto novo', 1, '2026-03-30', 1, 20),"
        " ('I3', 'O2', 1, 'PN', 'NOVO', 'Produto novo', 4, '2026-03-30', 0, 20),"
        " ('I4', 'O2', 2, 'PS', 'SEM', 'Sem prazo', 1, '2026-04-30', 0, 0),"
        " ('I5', 'O3', 1, 'PZ', 'ZERO', 'Prazo zero', 1, '2026-05-01', 0, 0),"
        " ('I6', 'O4', 1, 'PN', 'NOVO', 'Produto novo', 1, '2026-03-11', 1, 5);"
        "INSERT INTO Email_Conta (emcon_id, emcon_from) VALUES (1, 'vendas@quenda.com.br');"
        "INSERT INTO Email_Caixa (emcai_id, emcai_emcon_id, emcai_saida) VALUES (7, 1, 1);");
  }
  void TearDown() override {
    clock_.reset();
    SellOrderTest::TearDown();
  }
  static bool edit(E& e, int row, int col, const char* typed) {
    return e.rptItens.user_edit(e.rptItens.Rows().Row(row), *e.rptItens.Columns().Find(col),
                                vb::Variant(typed));
  }
  static std::string cell(E& e, int row, int col) {
    return e.rptItens.Records().Record(row).Item(col).Caption();
  }
  static std::string column(E& e, int col) {
    std::string out;
    for (int r = 0; r < e.rptItens.Records().Count(); ++r)
      out += (r ? "," : "") +
             (col < E::kEntrega ? e.rptItens.Records().Record(r).Item(col).Value().text_or_empty()
                                : cell(e, r, col));
    return out;
  }
  // The conversion's call, as the program's start installs it.
  static void convert(const std::string& number, const std::string& order) {
    sales::budgets::conversion_services().delivery_dates_by_number(number, order);
  }
  std::string items() {
    return scalar(
        "SELECT string_agg(seli_pkey || ':' || concat_ws('/', seli_deli_date::date::text,"
        " COALESCE(seli_deli_date_original::date::text, '-'),"
        " COALESCE(seli_entrega_fabrica::date::text, '-'), seli_joke_numeric_01::int), ','"
        " ORDER BY seli_pkey) FROM Sell_Order_Iten");
  }
  std::optional<voq::test::ClockPin> clock_;
};

TEST_F(QuendaDeliveryDatesTest, ShortLeadTimesOfTheNotifiedPositionAreToldToPurchasing) {
  host.on_modal<E>([&](E& e) {
    EXPECT_EQ(e.panPedido.Caption(), "0000000100");
    EXPECT_EQ(e.panCliente.Caption(), "CLIENTE UM");
    EXPECT_TRUE(e.optPrazo_Balizar.Value());
    // The orders of the number in the conversion's branch only, in order.
    EXPECT_EQ(column(e, E::kCodigo), "VELHO,NOVO,NOVO,SEM");
    EXPECT_EQ(column(e, E::kDias), "2,20,20,51");
    host.answer("Valor Inválido.", ui::vbOK);
    EXPECT_FALSE(edit(e, 1, E::kDias, "nove"));
    host.answer("Data Inválida.", ui::vbOK);
    EXPECT_FALSE(edit(e, 1, E::kEntrega, "30/02/2026"));
    EXPECT_EQ(cell(e, 1, E::kDias), "20");
    // 9 days is short of the 10 the supplier asks, 10 is not; 7,6 days hold 7.
    EXPECT_TRUE(edit(e, 1, E::kDias, "9"));
    EXPECT_TRUE(edit(e, 2, E::kEntrega, "20/03/2026"));
    EXPECT_EQ(cell(e, 2, E::kDias), "10");
    EXPECT_TRUE(edit(e, 0, E::kDias, "7,6"));
    EXPECT_EQ(cell(e, 0, E::kEntrega), "17/03/2026");
    EXPECT_EQ(cell(e, 0, E::kDias), "7");
    e.chkData_Imutavel.user_click();
    e.cmdAlterar.user_click();
  });
  convert("0000000100", "O1");
  EXPECT_EQ(items(),
            "I1:2026-03-17/2026-03-17/2026-03-17/1,I2:2026-03-19/2026-03-19/2026-03-19/1,"
            "I3:2026-03-20/2026-03-20/2026-03-20/1,I4:2026-04-30/2026-04-30/2026-04-30/1,"
            "I5:2026-05-01/-/-/0,I6:2026-03-11/-/-/1");
  const std::string subject = "ALTERAÇÃO DE ENTREGA ORÇAMENTO 0000000071 PARA PV 0000000100";
  const std::string body =
      "OS ITENS ABAIXO TIVERAM PRAZO PADRÃO ALTERADO QUANDO O ORÇAMENTO VIROU PEDIDO\r\n"
      "PRAZO PLANILHA FORNECEDOR: 10 DIAS | PRATICADO : 9 DIAS | ITEM: NOVO - Produto novo | \r\n"
      "PRAZO PLANILHA FORNECEDOR: 0 DIAS | PRATICADO : 51 DIAS | ITEM: SEM - Sem prazo | \r\n";
  EXPECT_EQ(scalar("SELECT email_origem || '>' || email_destino || '|' || email_emcai_id || '|' ||"
                   " email_emcon_id || '|' || email_assunto || '|' || email_corpo FROM Email"),
            "vendas@quenda.com.br>compras@quenda.com.br|7|1|" + subject + "|" + body);
  EXPECT_EQ(scalar("SELECT crmf_vivi_fkey || '|' || crmf_assunto || '|' || crmf_memo || '|' ||"
                   " crmf_data_inicio || '|' || crmf_data_termino FROM CRM_Follow_Up"),
            "O1|" + subject + "|" + body + "|2026-03-10 00:00:00|2026-03-11 00:00:00");
}

// The budget's lead times are proposed from today, losing the edits made; outside the notified
// position nothing is told, and a clear box writes 0 over a fixed date.
TEST_F(QuendaDeliveryDatesTest, TheBudgetsLeadTimesAndNoNoticeElsewhere) {
  host.on_modal<E>([&](E& e) {
    EXPECT_EQ(column(e, E::kEntrega), "11/03/2026");
    EXPECT_TRUE(edit(e, 0, E::kDias, "40"));
    e.optPrazo_Originais.user_click();
    EXPECT_EQ(column(e, E::kEntrega), "15/03/2026");
    EXPECT_EQ(column(e, E::kDias), "5");
    e.cmdAlterar.user_click();
  });
  convert("0000000200", "O4");
  EXPECT_EQ(scalar("SELECT seli_deli_date::date || '/' || seli_joke_numeric_01::int FROM"
                   " Sell_Order_Iten WHERE seli_pkey = 'I6'"),
            "2026-03-15/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Email") + scalar("SELECT count(*) FROM CRM_Follow_Up"),
            "00");

  // Closed without confirming: nothing is written.
  host.on_modal<E>([&](E& e) {
    EXPECT_TRUE(edit(e, 0, E::kDias, "1"));
    e.user_close();
  });
  convert("0000000200", "O4");
  EXPECT_EQ(scalar("SELECT seli_deli_date::date::text FROM Sell_Order_Iten WHERE seli_pkey = 'I6'"),
            "2026-03-15");
}

// A notice that cannot be queued undoes the dates too, says so and closes the dialog; the
// conversion goes on.
TEST_F(QuendaDeliveryDatesTest, AFailedNoticeWritesNothingAndIsReported) {
  conn().execute(
      "ALTER TABLE Email ADD CONSTRAINT no_mail CHECK (email_destino <> 'compras@quenda.com.br')");
  host.on_modal<E>([&](E& e) {
    EXPECT_TRUE(edit(e, 1, E::kDias, "1"));
    host.answer(ui::vbOK);
    e.cmdAlterar.user_click();
  });
  convert("0000000100", "O1");
  EXPECT_EQ(scalar("SELECT seli_deli_date::date::text FROM Sell_Order_Iten WHERE seli_pkey = 'I2'"),
            "2026-03-30");
  EXPECT_EQ(scalar("SELECT count(*) FROM CRM_Follow_Up"), "0");
  EXPECT_FALSE(host.dialogs().empty());
}

// Two workstations confirming the orders of one number at once each write their dates and
// queue their own notice under their own e-mail number.
TEST_F(QuendaDeliveryDatesTest, TwoWorkstationsConfirmingAtOnceQueueTheirOwnNotices) {
  voq::test::run_on_workstations(params(), 2, [&](int w, db::Connection& c) {
    qd::Confirmation k;
    k.orders = {"0000000100", "", "002"};
    k.order_number = "0000000100";
    k.items = qd::items(c, k.orders, false);
    k.fixed = w == 1;
    k.today = vb::DateTime::from_parts(2026, 3, 10, 0, 0, 0);
    k.purchasing_mailbox = "compras@quenda.com.br";
    for (int round = 0; round < 5; ++round) qd::confirm(c, k);
  });
  EXPECT_EQ(scalar("SELECT count(DISTINCT email_id) || '/' || count(*) FROM Email"), "10/10");
  EXPECT_EQ(scalar("SELECT count(*) FROM CRM_Follow_Up WHERE crmf_vivi_fkey = 'O3'"), "10");
  EXPECT_EQ(scalar("SELECT seli_deli_date::date::text FROM Sell_Order_Iten WHERE seli_pkey = 'I5'"),
            "2026-05-01");
}

}  // namespace
}  // namespace custom
