// The receivables' settlements: instant and term titles settled at once by the installation's
// switches, through the cash account when the finance type moves the bank; under cash-desk
// control the payments taken before the transaction become titles of their own that replace the
// instant installment, with their fees, cheques and the installment's write-off; pre-dated
// cheques of a term installment; the down payment that makes no document; prescriptions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/reports/Cls_Crystal.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/reports/page.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/vb/convert.h"

namespace invoicing::test {
namespace {

class RunSettlementsTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    clock = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2024, 4, 1, 10, 0, 0),
        std::initializer_list<db::Connection*>{&Session().Connection()});
    Session().Computer = "CAIXA01";
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_valo_nomina, mofi_valo_liquid,"
        " mofi_gera_banco, mofi_renegociacao) VALUES ('CAIXA', 0, -1, false, 0),"
        " ('BANCO', 0, -1, true, 0), ('TAXA', 0, -1, false, 0), ('RENEG', 0, -1, false, 1);"
        "UPDATE Fiscal_Series SET seri_cash_mofi_fkey = 'CAIXA' WHERE seri_pkey = '1';"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_taxa_mofi_fkey,"
        " acpa_taxa_percentual, acpa_baixa_mofi_fkey, acpa_cheque_pre) VALUES"
        " ('DIN', 'Dinheiro', NULL, NULL, NULL, 0), ('CAR', 'Cartão', 'TAXA', 2.5, NULL, 0),"
        " ('BOL', 'Boleto', NULL, NULL, 'BANCO', 0), ('CHQ', 'Cheque', NULL, NULL, NULL, 1);"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_code) VALUES ('CX1', '1');"
        "INSERT INTO CashDesk_Account_Specific (csac_comp_name, csac_desc, csac_bacc_fkey)"
        " VALUES ('CAIXA01', 'Caixa 1', 'CX1')");
    setting("SELLER_CLASSIFICAR_RECEBIMENTO", "0");
  }

  void TearDown() override {
    clock.reset();  // gives the server's clock back while the connection is still open
    InvoicingTest::TearDown();
  }

  // An order of 100.00 whose installments fall due on the pinned day plus their days, each
  // with its payment type.
  std::string order_of_100(const std::vector<std::pair<int, const char*>>& plan) {
    std::vector<Installment> rows;
    for (const auto& [days, type] : plan) rows.push_back({days, 100.0 / plan.size()});
    const std::string key = released_order({{"P1", 10, 10}}, rows);
    for (const auto& [days, type] : plan) {
      conn().execute(
          "UPDATE Sell_Order_ToReceive SET seto_acpa_fkey = NULLIF($1, ''), seto_date ="
          " '2024-04-01'::timestamp + make_interval(days => $2) WHERE seto_vivi_fkey = $3 AND"
          " seto_days = $2",
          {type, days, key});
    }
    return key;
  }

  static std::shared_ptr<Cls_CashDesk_Payment> paid(const char* type, double value, int days,
                                                    const char* cheque = "") {
    auto p = std::make_shared<Cls_CashDesk_Payment>();
    p->A_Vista = true;
    p->Acpa_Pkey = type;
    p->Valor = value;
    p->Dias = days;
    p->Check_Pkey = cheque;
    return p;
  }

  // A screen under cash-desk control whose desk hands back the payments given.
  InvoicingScreen cash_desk_screen(CashDeskPayments payments) {
    InvoicingScreen screen;
    screen.cash_desk_control = true;
    screen.show_receipt = false;
    screen.cash_desk = [this, payments](vb::Currency amount, bool, CashDeskPayments& out) {
      asked.push_back(amount.to_fixed(2));
      out.insert(out.end(), payments.begin(), payments.end());
      return true;
    };
    return screen;
  }

  bool run_on(InvoicingScreen screen, const std::string& order, std::string& key) {
    InvoicingRun r(std::move(screen));
    std::vector<std::string> requests;
    bool more = false;
    return r.Faturar({order}, key, true, requests, more);
  }

  // Each title: document:sequence:value:net:description, installments before the payment
  // titles ("000000000R").
  std::string titles() {
    return scalar(
        "SELECT string_agg(concat_ws(':', tore_docu_numb, tore_sequ, trim_scale(tore_valu),"
        " trim_scale(tore_valu_liqu), tore_desc), ',' ORDER BY tore_docu_numb, tore_sequ) FROM"
        " Account_ToReceive");
  }

  std::unique_ptr<voq::test::ClockPin> clock;
  std::vector<std::string> asked;
};

TEST_F(RunSettlementsTest, SwitchesSettleInstantAndTermTitlesWithoutACashDesk) {
  setting("SELLER_QUITAR_DUPLICATA_AV", "1");
  setting("SELLER_QUITAR_DUPLICATA_PRAZO", "1");
  const std::string order = order_of_100({{0, "DIN"}, {30, "BOL"}});
  std::string key;
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  // Both settled for their net value: the instant one the plain way with the series' cash
  // type, the term one through a reconciled credit of the workstation's cash account.
  EXPECT_EQ(scalar("SELECT string_agg(tore_sequ || ':' || trim_scale(tore_valu_liqu) || ':' ||"
                   " tore_stat, ',' ORDER BY tore_sequ) FROM Account_ToReceive"),
            "0001:0:42,0002:0:42");
  EXPECT_EQ(scalar("SELECT string_agg(concat_ws(':', t.tore_sequ, m.remo_mofi_fkey,"
                   " trim_scale(m.remo_valu), b.bamo_bacc_fkey, b.bamo_hist, b.bamo_conc), ','"
                   " ORDER BY t.tore_sequ) FROM Account_ToReceive_Moviment m JOIN"
                   " Account_ToReceive t ON t.tore_pkey = m.remo_tore_fkey LEFT JOIN"
                   " Bank_Account_Moviment b ON b.bamo_pkey = m.remo_bamo_fkey WHERE"
                   " m.remo_mofi_fkey <> 'EMIS'"),
            "0001:CAIXA:50,0002:BANCO:50:CX1:RECEBIMENTO DE PARCELA A PRAZO EM Boleto:1");
  // Only the term title goes to the day's invoicing log.
  EXPECT_EQ(scalar("SELECT string_agg(t.tore_sequ, ',') FROM Invoice_Moviment_Day d JOIN"
                   " Account_ToReceive t ON t.tore_pkey = d.invd_tore_fkey"),
            "0002");
}

TEST_F(RunSettlementsTest, TitlesStayOpenWithTheSwitchesOff) {
  const std::string order = order_of_100({{0, "DIN"}, {30, "CAR"}});
  std::string key;
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  // The card title pays its fee (2.5 % of 50.00) and nothing is settled.
  EXPECT_EQ(scalar("SELECT string_agg(tore_sequ || ':' || trim_scale(tore_valu_liqu), ','"
                   " ORDER BY tore_sequ) FROM Account_ToReceive"),
            "0001:50,0002:48.75");
  EXPECT_EQ(scalar("SELECT string_agg(remo_mofi_fkey || ':' || trim_scale(remo_valu), ',') FROM"
                   " Account_ToReceive_Moviment WHERE remo_mofi_fkey <> 'EMIS'"),
            "TAXA:1.25");
}

TEST_F(RunSettlementsTest, CashDeskPaymentsReplaceTheInstantInstallment) {
  struct Case {
    const char* term_switch;
    const char* titles;  // the installment, then the payment titles by their position
  };
  const Case cases[] = {
      // Only the cash payment (0 days) is settled; the card one pays its fee.
      {"0",
       "0000000000:0001:100:0:,000000000R:0001:60:0:PARCELA RECEBIDA NO CAIXA,"
       "000000000R:0002:40:39:PARCELA RECEBIDA NO CAIXA"},
      // With term settlement on, the card payment is settled too.
      {"1",
       "0000000000:0001:100:0:,000000000R:0001:60:0:PARCELA RECEBIDA NO CAIXA,"
       "000000000R:0002:40:0:PARCELA RECEBIDA NO CAIXA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term_switch);
    conn().execute(
        "DELETE FROM Account_ToReceive_Renegotiation; DELETE FROM Invoice_Moviment_Day;"
        "DELETE FROM Account_ToReceive_Moviment; DELETE FROM Account_ToReceive");
    setting("SELLER_QUITAR_DUPLICATA_AV", "1");
    setting("SELLER_QUITAR_DUPLICATA_PRAZO", c.term_switch);
    setting("SELLER_CLASSIFICAR_RECEBIMENTO", "0");
    const std::string order = order_of_100({{0, ""}});
    asked.clear();
    std::string key;
    ASSERT_TRUE(run_on(cash_desk_screen({paid("DIN", 60, 0), paid("CAR", 40, 30)}), order, key))
        << ::testing::PrintToString(host.dialog_texts());
    EXPECT_EQ(asked, (std::vector<std::string>{"100.00"}));
    EXPECT_EQ(titles(), c.titles);
    EXPECT_EQ(scalar("SELECT string_agg(n.tore_docu_numb || '/' || n.tore_sequ, ',' ORDER BY"
                     " n.tore_sequ) FROM Account_ToReceive_Renegotiation r JOIN Account_ToReceive"
                     " n ON n.tore_pkey = r.rere_new__tore_fkey JOIN Account_ToReceive o ON"
                     " o.tore_pkey = r.rere_old__tore_fkey WHERE o.tore_docu_numb = '0000000000'"
                     " AND r.rere_regi_date IS NOT NULL"),
              "000000000R/0001,000000000R/0002");
    // The installment title is written off whole; the payment titles go to the day's log.
    EXPECT_EQ(scalar("SELECT left(remo_memo, 15) || ':' || trim_scale(remo_valu) FROM"
                     " Account_ToReceive_Moviment WHERE remo_mofi_fkey = 'RENEG'"),
              "RENEGOCIAÇÃO - :100");
    EXPECT_EQ(scalar("SELECT string_agg(t.tore_docu_numb || '/' || t.tore_sequ, ',' ORDER BY"
                     " t.tore_sequ) FROM Invoice_Moviment_Day d JOIN Account_ToReceive t ON"
                     " t.tore_pkey = d.invd_tore_fkey"),
              "000000000R/0001,000000000R/0002");
  }
}

TEST_F(RunSettlementsTest, AChequePaidAtTheCashDeskNamesItsNumberInTheBankCredit) {
  setting("SELLER_QUITAR_DUPLICATA_AV", "1");
  conn().execute(
      "INSERT INTO Checks (chec_pkey, chec_docu_numb) VALUES ('CH5', ' 000555 ');"
      "UPDATE Account_Payment_Type SET acpa_baixa_mofi_fkey = 'BANCO' WHERE acpa_pkey = 'CHQ'");
  const std::string order = order_of_100({{0, ""}});
  std::string key;
  ASSERT_TRUE(run_on(cash_desk_screen({paid("CHQ", 100, 0, "CH5")}), order, key))
      << ::testing::PrintToString(host.dialog_texts());
  // Settled through the cash account with the payment type's own settlement type.
  EXPECT_EQ(scalar("SELECT concat_ws('|', m.remo_mofi_fkey, b.bamo_bacc_fkey, b.bamo_hist,"
                   " trim_scale(b.bamo_valu)) FROM Account_ToReceive_Moviment m JOIN"
                   " Bank_Account_Moviment b ON b.bamo_pkey = m.remo_bamo_fkey"),
            "BANCO|CX1|RECEBIMENTO À VISTA EM Cheque - NUM: 000555|100");
  EXPECT_EQ(scalar("SELECT t.tore_docu_numb || '/' || t.tore_acpa_fkey FROM Checks_Account c"
                   " JOIN Account_ToReceive t ON t.tore_pkey = c.chac_tore_fkey WHERE"
                   " c.chac_chec_fkey = 'CH5'"),
            "000000000R/CHQ");
}

TEST_F(RunSettlementsTest, TheCashDeskIsAskedForWhatTheRunInvoicesWithTheOrdersCards) {
  // P2 is invoiced apart: this run invoices it alone, so the cash desk takes its value only.
  conn().execute("UPDATE Product SET prod_nf_isolada = 1 WHERE prod_pkey = 'P2'");
  setting("SELLER_CLASSIFICAR_RECEBIMENTO", "1");
  const std::string order = released_order({{"P1", 10, 10}, {"P2", 1, 50}}, {{0, 100}});
  conn().execute(
      "UPDATE Sell_Order_ToReceive SET seto_acpa_fkey = 'CAR', seto_date = '2024-04-01' WHERE"
      " seto_vivi_fkey = $1",
      {order});
  InvoicingScreen screen = cash_desk_screen({});
  std::vector<std::string> seen;
  screen.cash_desk = [&](vb::Currency amount, bool close_fast, CashDeskPayments& payments) {
    seen.push_back(amount.to_fixed(2) + (close_fast ? " fast" : " dialog"));
    for (const auto& p : payments) seen.push_back(p->Acpa_Pkey + " " + vb::CStr(p->Valor));
    return true;
  };
  std::string key;
  ASSERT_TRUE(run_on(screen, order, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(seen, (std::vector<std::string>{"50.00 dialog", "CAR 50"}));
  // The card payment is the payment title, with its fee; P1 waits for the next run.
  EXPECT_EQ(titles(), "0000000000:0001:50:0:,000000000R:0001:50:48.75:PARCELA RECEBIDA NO CAIXA");
  EXPECT_EQ(scalar("SELECT string_agg(fiot_prod_fkey, ',') FROM Fiscal_Document_Out_Item"), "P2");
}

TEST_F(RunSettlementsTest, ARetriedRunKeepsThePaymentsTakenAtTheCashDesk) {
  // The first title is refused once (a sequence is not rolled back with the run) with an error
  // the handler offers to repeat.
  conn().execute(
      "CREATE SEQUENCE refusals;"
      "CREATE FUNCTION refuse_once() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF nextval('refusals') = 1 THEN RAISE EXCEPTION 'sem memória' USING ERRCODE = '53200';"
      " END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER refuse_once BEFORE INSERT ON Account_ToReceive FOR EACH ROW EXECUTE"
      " FUNCTION refuse_once()");
  const std::string order = order_of_100({{0, ""}});
  host.answer(ui::vbYes);  // repeat
  std::string key;
  ASSERT_TRUE(run_on(cash_desk_screen({paid("DIN", 100, 0)}), order, key))
      << ::testing::PrintToString(host.dialog_texts());
  // Refused once, then both titles of the repeated run: the cash desk was asked only once.
  EXPECT_EQ(scalar("SELECT last_value FROM refusals"), "3");
  EXPECT_EQ(asked, (std::vector<std::string>{"100.00"}));
  EXPECT_EQ(count("Fiscal_Document_Out"), 1);
  EXPECT_EQ(titles(), "0000000000:0001:100:0:,000000000R:0001:100:100:PARCELA RECEBIDA NO CAIXA");
}

TEST_F(RunSettlementsTest, PreDatedChequesAreLinkedToTheirTermTitle) {
  conn().execute(
      "INSERT INTO Checks (chec_pkey, chec_docu_numb) VALUES ('CH1', '000123'), ('CH2', '000124')");
  const std::string order = order_of_100({{0, ""}, {30, "CHQ"}});
  InvoicingScreen screen = cash_desk_screen({paid("DIN", 50, 0)});
  std::vector<std::string> shown;
  screen.cheque_dialog = [&](vb::DateTime due, vb::Currency value) {
    shown.push_back(due.to_sql_text().substr(0, 10) + " " + value.to_fixed(2));
    return std::optional<ChequeEntry>(ChequeEntry{value, {"CH1", "CH2"}});
  };
  std::string key;
  ASSERT_TRUE(run_on(screen, order, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(shown, (std::vector<std::string>{"2024-05-01 50.00"}));
  EXPECT_EQ(scalar("SELECT string_agg(c.chac_chec_fkey || ':' || t.tore_sequ, ',' ORDER BY"
                   " c.chac_chec_fkey) FROM Checks_Account c JOIN Account_ToReceive t ON"
                   " t.tore_pkey = c.chac_tore_fkey"),
            "CH1:0002,CH2:0002");
  // The cheques make no payment title: the cash payment is the first and only one.
  EXPECT_EQ(scalar("SELECT string_agg(tore_docu_numb || '/' || tore_sequ, ',' ORDER BY"
                   " tore_docu_numb, tore_sequ) FROM Account_ToReceive"),
            "0000000000/0001,0000000000/0002,000000000R/0001");
}

TEST_F(RunSettlementsTest, UnpaidOrMissingDialogsInvoiceNothing) {
  conn().execute("INSERT INTO Checks (chec_pkey, chec_docu_numb) VALUES ('CH9', '000999')");
  struct Case {
    const char* name;
    std::function<void(InvoicingScreen&)> change;
    const char* message;  // "" for none
    long cheques_left;
  };
  const Case cases[] = {
      {"no cash desk installed", [](InvoicingScreen& s) { s.cash_desk = nullptr; },
       kCashDeskUnavailableMessage, 1},
      {"the cash desk took nothing",
       [](InvoicingScreen& s) {
         s.cash_desk = [](vb::Currency, bool, CashDeskPayments&) { return false; };
       },
       "", 1},
      {"the cheque dialog closed",
       [](InvoicingScreen& s) {
         s.cheque_dialog = [](vb::DateTime, vb::Currency) { return std::optional<ChequeEntry>(); };
       },
       kChequeRequiredMessage, 1},
      // A collection without an instant payment cannot settle the instant installment: the
      // run is undone and the cheque registered for it is deleted.
      {"no instant payment",
       [](InvoicingScreen& s) {
         s.cash_desk = [](vb::Currency, bool, CashDeskPayments& out) {
           auto cheque = paid("CHQ", 50, 30, "CH9");
           cheque->A_Vista = false;
           out.push_back(cheque);
           return true;
         };
       },
       kCashWalkFailedMessage, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string order = order_of_100({{0, ""}, {30, "CHQ"}});
    InvoicingScreen screen = cash_desk_screen({paid("DIN", 50, 0)});
    screen.cheque_dialog = [](vb::DateTime, vb::Currency v) {
      return std::optional<ChequeEntry>(ChequeEntry{v, {}});
    };
    c.change(screen);
    const std::string before = footprint();
    if (*c.message) host.answer(c.message, ui::vbOK);
    const std::size_t shown = host.dialogs().size();
    std::string key = "unchanged";
    EXPECT_FALSE(run_on(screen, order, key));
    EXPECT_EQ(key, "unchanged");
    EXPECT_EQ(footprint(), before);
    ASSERT_EQ(host.dialogs().size(), shown + (*c.message ? 1 : 0));
    if (*c.message) EXPECT_EQ(host.dialogs().back().text, c.message);
    EXPECT_EQ(count("Checks"), c.cheques_left);
  }
}

TEST_F(RunSettlementsTest, DownPaymentMakesTitlesWithoutDocumentAndReopensTheOrder) {
  setting("SELLER_QUITAR_DUPLICATA_AV", "1");
  const std::string order = order_of_100({{0, ""}});
  conn().execute(
      "UPDATE Sell_Order SET vivi_tipo_fechamento = 1, vivi_docu_numb = '0000000321' WHERE"
      " vivi_pkey = $1",
      {order});
  std::string key = "unchanged";
  ASSERT_TRUE(run_on(cash_desk_screen({paid("DIN", 100, 0)}), order, key))
      << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(key, "");
  EXPECT_EQ(count("Fiscal_Document_Out"), 0);
  EXPECT_EQ(scalar("SELECT concat_ws(':', tore_sequ, trim_scale(tore_valu_liqu), tore_desc,"
                   " COALESCE(tore_fiou_fkey, 'null'), tore_vivi_fkey = $1) FROM"
                   " Account_ToReceive WHERE tore_docu_numb = '000000000R'",
                   {order}),
            "0001:0:SINAL PEDIDO 0000000321:null:t");
  // The order is open again: no closing type, no plan, nothing released, stock as it was.
  EXPECT_EQ(scalar("SELECT vivi_tipo_fechamento || ':' || (SELECT count(*) FROM"
                   " Sell_Order_ToReceive WHERE seto_vivi_fkey = vivi_pkey) || ':' || (SELECT"
                   " trim_scale(sum(seli_qty_faturar)) || '/' || trim_scale(sum(seli_qty_faturado))"
                   " FROM Sell_Order_Iten WHERE seli_vivi_fkey = vivi_pkey) FROM Sell_Order WHERE"
                   " vivi_pkey = $1",
                   {order}),
            "0:0:0/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex WHERE kard_fiou_fkey IS NOT NULL"), "0");

  // Asked again for the same order, the run refuses before the cash desk is asked.
  conn().execute("UPDATE Sell_Order SET vivi_tipo_fechamento = 1 WHERE vivi_pkey = $1", {order});
  asked.clear();
  host.answer(kDownPaymentTakenMessage, ui::vbOK);
  std::string again;
  EXPECT_FALSE(run_on(cash_desk_screen({paid("DIN", 100, 0)}), order, again));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(count("Account_ToReceive"), 2);
}

TEST_F(RunSettlementsTest, AReceiptThatCannotSayWhatWasPaidUndoesTheDownPayment) {
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo, seri_ecf, seri_modelo_ecf) VALUES"
      " ('ECF', '2D', 1, ' sweda ')");
  const std::string order = order_of_100({{0, ""}});
  conn().execute("UPDATE Sell_Order SET vivi_tipo_fechamento = 1 WHERE vivi_pkey = $1", {order});
  const std::string before = footprint();
  host.answer(kReceiptFailedMessage, ui::vbOK);
  std::string key;
  // A payment type the register does not hold: the receipt has no line to show.
  EXPECT_FALSE(run_on(cash_desk_screen({paid("ZZZ", 100, 0)}), order, key));
  EXPECT_EQ(footprint(), before);
  EXPECT_EQ(scalar("SELECT vivi_tipo_fechamento FROM Sell_Order WHERE vivi_pkey = $1", {order}),
            "1");
}

TEST_F(RunSettlementsTest, TheReceiptsTemplatesShowTheirLines) {
  conn().execute("UPDATE Site SET site_alia = 'Matriz' WHERE site_site = '001'");
  const std::string order = released_order({{"P1", 1}});
  conn().execute("UPDATE Sell_Order SET vivi_docu_numb = '0000000777' WHERE vivi_pkey = $1",
                 {order});
  const std::string label_selection = "{Sell_Order.vivi_pkey}='" + order + "'";
  struct Case {
    const char *file, *selection;
    std::vector<std::pair<const char*, const char*>> formulas;
    std::vector<const char*> shown;
  };
  const Case cases[] = {
      {"Sinal.rpt",
       "{Site.site_site}='001'",
       {{"f_historico_01", "'DINHEIRO'"},
        {"f_valor_01", "60.00"},
        {"f_historico_02", "'CARTAO'"},
        {"f_valor_02", "40.00"}},
       {"COMPROVANTE NÃO FISCAL - SINAL", "Matriz", "DINHEIRO  60,00", "CARTAO  40,00"}},
      {"Etiqueta_Encomenda.rpt",
       label_selection.c_str(),
       {{"f_sinal", "12.50"}},
       {"ENCOMENDA Nº 0000000777", "Sinal:", "12,50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Cls_Crystal r;
    r.Report_Directory(voq::test::source_path("invoicing/reports"));
    r.Report_Filename(c.file);
    r.SelectionFormula(c.selection);
    for (const auto& [name, value] : c.formulas) r.AddFormula(name, value);
    auto report = r.ShowReport(false, true, false);
    ASSERT_NE(report, nullptr);
    std::string text;
    for (const std::string& l : reports::page_lines(report->Render(), 0)) text += l + "\n";
    for (const char* s : c.shown) EXPECT_NE(text.find(s), std::string::npos) << text;
  }
}

TEST_F(RunSettlementsTest, PrescriptionsOnePerItemAndPrescriptionRow) {
  setting("SELLER_GERA_RECEITA", "1");
  conn().execute(
      "INSERT INTO Product_Receita (prre_pkey, prre_prod_fkey) VALUES ('R1', 'P1'), ('R2', 'P1'),"
      " ('R3', 'P2');"
      "INSERT INTO padroes (padr_pkey, padr_prod_fkey) VALUES ('PD1', 'P1')");
  const std::string order = released_order({{"P1", 1}, {"P2", 1}});
  std::string key;
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT string_agg(concat_ws(':', rece_prod_fkey, rece_stat,"
                   " COALESCE(rece_padr_fkey, 'none'), (rece_fiou_fkey = $1)::int), ',' ORDER BY"
                   " rece_prod_fkey, rece_padr_fkey) FROM Receitas",
                   {key}),
            "P1:2:PD1:1,P1:2:PD1:1,P2:2:none:1");
  setting("SELLER_GERA_RECEITA", "");
  const std::string other = released_order({{"P1", 1}});
  ASSERT_TRUE(invoice({other}, key));
  EXPECT_EQ(count("Receitas"), 3);
}

}  // namespace
}  // namespace invoicing::test
