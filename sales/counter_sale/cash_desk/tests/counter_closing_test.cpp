// The closing dialog of a counter sale on the real database, with the services the program's
// start installs: the checks of a normal closing and of an advance payment, the credit and
// term authorisations, the lines drawn from a condition or divided automatically, the cell
// edits, a saved order's instalments and the customer typed by code.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento.h"
#include "security/pending/PendingDialog.h"
#include "security/tests/listed_pending_items.h"

namespace sales::cash_desk::test {
namespace {

using Closing = counter_sale::frmPedVenda_Balcao_Fechamento;

// The tests open the closing dialog for a sale of a given total, change its cash and term lines as
// an operator would, and then press one of the closing buttons. The cash lines and the instalments
// together have to cover the total, and most checks look at what is still pending or at the
// message that refused the closing. Requests for authorisation are caught by a replacement pending
// dialog, which leaves their texts in a list the tests read. Dates count from the fixture's fixed
// day, 10/03/2026.
class CounterClosingTest : public CashDeskFixture {
 protected:
  void SetUp() override {
    CashDeskFixture::SetUp();
    install_cash_desk_services();
    // The factory is replaced for the whole process and its lambda captures this fixture, so the
    // previous one is kept for TearDown to put back. ListedItems receives the pending list by
    // which a test sees what would have been asked.
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(pending); });
    // The data holds the cases the tests rely on: 000000 is the generic consumer, payment type 005
    // is inactive, and the three shares of the condition add up to 99.99 and not 100.
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_phon, cust_status) VALUES"
        " ('01000000', '000000', 'CONSUMIDOR', '', '2'),"
        " ('01000123', '000123', 'Mercado Bom Preço', ' 19 3333-4444 ', '2');"
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_inativo) VALUES ('01001001', 'ANA', 0);"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome, acpa_tipo_uso,"
        " acpa_inativo, acpa_tipo_uso_pagar_receber) VALUES ('001', '001', 'DINHEIRO', 1, 0, 0),"
        " ('002', '002', 'BOLETO', 2, 0, 0), ('005', '005', 'CREDIÁRIO ANTIGO', 2, 1, 0);"
        "INSERT INTO Installmenting (tall_pkey, tall_desc) VALUES ('01030', '30/60/90');"
        "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
        " tald_perc) VALUES ('D1', '01030', '1', 30, 33.33), ('D2', '01030', '2', 60, 33.33),"
        " ('D3', '01030', '3', 90, 33.33)");
  }
  void TearDown() override {
    // The factory goes back before the base is torn down, because the installed one refers to this
    // object.
    security::set_pending_dialog_factory(std::move(saved_));
    CashDeskFixture::TearDown();
  }
  // The dialog for a sale of `total` to customer `code` by the seller, with no line yet.
  Closing& open(double total, const std::string& code = "000123") {
    Forms().unload<Closing>();
    Closing& d = Forms().get<Closing>();
    d.Load();
    d.Total = total;
    // The customer key is the company prefix 01 followed by the six-digit code. A code without a
    // row, such as 999999, leaves the sale without a valid customer.
    d.SetCust_Pkey("01" + code);
    d.SetSell_Pkey("01001001");
    d.Modo_Operacao = 1;
    // With an empty list the dialog covers the whole total with a single cash line, which the
    // tests then edit or remove.
    d.Definir_Parcelas({});
    d.Show();
    return d;
  }
  // An instalment becomes days|due date|amount|payment type, so a whole plan compares as a list of
  // strings. A line without a payment type ends in a bare bar.
  static std::vector<std::string> terms(const Closing& d) {
    std::vector<std::string> out;
    for (const counter_sale::Parcela& p : d.Prazo())
      out.push_back(std::to_string(p.days) + "|" + vb::Format(p.due, "dd/MM/yyyy") + "|" +
                    p.amount.to_fixed(2) + "|" + p.payment_type);
    return out;
  }
  std::vector<std::string> pending;
  PendingDialogFactory saved_;
};

TEST_F(CounterClosingTest, ANormalClosingNeedsTheWholeValueCoveredExactly) {
  struct Case {
    const char* amount;
    const char* message;
  } cases[] = {
      {"99,99",
       "Há valor pendente de definição. Defina o recebimento de todo o valor antes de "
       "prosseguir."},
      {"100,01", "Os valores informados superam o total do pedido."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Closing& d = open(100);
    ASSERT_EQ(d.cash_lines().size(), 1u);  // what nothing covers is one cash line
    // The two amounts miss the total by one cent on either side: 99,99 leaves 0,01 undefined and
    // 100,01 exceeds it by 0,01.
    d.rptAV.user_edit(d.rptAV.Rows().Row(0), *d.rptAV.Columns().Find(Closing::kAvValor), c.amount);
    // The earlier dialogs are cleared so that the comparison below proves that exactly one message
    // appeared.
    host.clear_dialogs();
    host.answer(ui::vbOK);
    d.cmdSalvar_Click();
    EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{c.message});
    EXPECT_FALSE(d.Sucess());
  }
  // The untouched cash line of 100 covers the sale, so this closing succeeds, and mode 0 marks it
  // as a normal one.
  Closing& d = open(100);
  d.cmdSalvar_Click();
  EXPECT_TRUE(d.Sucess());
  EXPECT_EQ(d.Modo_Fechamento(), 0);
}

TEST_F(CounterClosingTest, TheCustomerTheSellerAndTheAdvancePaymentAreChecked) {
  // The mode picks the button: 1 presses the advance payment, anything else the normal save.
  // Customer 000000 appears under both, because the two closings refuse it with different
  // messages.
  struct Case {
    const char* code;
    bool seller;
    int mode;
    bool term;
    const char* message;
  } cases[] = {
      {"999999", true, 0, false, "A definição do cliente é obrigatória."},
      {"000000", true, 0, false,
       "As configurações atuais não permitem a utilização do cliente 000000-CONSUMIDOR."},
      {"000000", true, 1, false, "É obrigatório identificar o cliente para recebimento de sinal."},
      {"000123", false, 0, false, "A definição do vendedor é obrigatória."},
      {"000123", true, 1, true,
       "Não é possível receber sinal com parcelas a prazo, somente parcelas à vista."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Closing& d = open(100, c.code);
    // Index -1 leaves the list with nothing selected, which clears the seller that open() had set.
    if (!c.seller) d.cboDET_Vendedor.SetListIndex(-1);
    if (c.term) d.cmdPrazo_Adicionar_Click();
    host.clear_dialogs();
    host.answer(ui::vbOK);
    c.mode == 1 ? d.cmdSinal_Click() : d.cmdSalvar_Click();
    EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{c.message});
    EXPECT_FALSE(d.Sucess());
  }
  // An advance payment of part of the value, in cash only, closes as an advance.
  Closing& d = open(200);
  // The 50 leaves 150 of the 200 undefined. A normal closing would refuse that, but an advance may
  // cover part of the value.
  d.rptAV.user_edit(d.rptAV.Rows().Row(0), *d.rptAV.Columns().Find(Closing::kAvValor), "50");
  d.cmdSinal_Click();
  EXPECT_TRUE(d.Sucess());
  EXPECT_EQ(d.Modo_Fechamento(), 1);
}

TEST_F(CounterClosingTest, TermsBeyondTheCreditLimitOrTheMaximumDaysAskForAuthorisation) {
  // A limit of 1000 with 900 still open leaves 100, less than the 200 this sale puts on terms.
  conn().execute_script(
      "INSERT INTO Customer_Credit_Limit (cucl_pkey, cucl_cust_fkey, cucl_valu, cucl_date) VALUES"
      " ('L1', '01000123', 1000, '2026-01-01');"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_valu_liqu) VALUES"
      " ('T1', '01000123', 900)");
  Marn_Generic::SaveSetting("ERP_PV_BALCAO_TORE_MAX_DAYS", "S", "30", "", "VoqMarn");
  Closing& d = open(200);
  // The remove button acts on the focused row, so the focus is set first. Without the cash line
  // the whole 200 has to go on terms.
  d.rptAV.SetFocusedRow(&d.rptAV.Rows().Row(0));
  d.cmdAV_Remover_Click();
  ASSERT_TRUE(d.cash_lines().empty());
  d.cmdPrazo_Adicionar_Click();
  ui::ReportRow& row = d.rptPrazo.Rows().Row(0);
  d.rptPrazo.user_edit(row, *d.rptPrazo.Columns().Find(Closing::kPrValor), "200");
  // The setting above allows 30 days, so 31 is the smallest excess.
  d.rptPrazo.user_edit(row, *d.rptPrazo.Columns().Find(Closing::kPrDias), "31");
  // The authorisation is not granted: the dialog stays open with everything entered.
  host.answer(ui::vbOK);
  d.cmdSalvar_Click();
  // Both reasons are collected in one request: the check of the days still runs after the credit
  // check has found its excess.
  EXPECT_EQ(pending,
            (std::vector<std::string>{
                "Esta venda excede o limite de crédito atual do cliente para vendas a prazo: "
                "Limite Nominal: R$ 1.000,00 - Títulos Pendentes: R$ 900,00 = Limite Atual: "
                "R$ 100,00.",
                "Uma ou mais parcelas a prazo ultrapassam o máximo de dias permitido de 30 "
                "dias."}));
  EXPECT_FALSE(d.Sucess());
  // With the pending titles above the limit nothing is left.
  conn().execute("UPDATE Account_ToReceive SET tore_valu_liqu = 1200");
  // The list still holds the texts of the first attempt; clearing it makes front() belong to the
  // second one.
  pending.clear();
  host.answer(ui::vbOK);
  d.cmdSalvar_Click();
  ASSERT_FALSE(pending.empty());
  // The limit less the titles is now 1000 - 1200 = -200, and the text shows the word for blocked
  // in place of a negative amount.
  EXPECT_NE(pending.front().find("Limite Atual: BLOQUEADO."), std::string::npos);
}

TEST_F(CounterClosingTest, AConditionFillsTheLinesAndTheLastTakesWhatTheSharesLeave) {
  Closing& d = open(100);
  // Index 0 stands for no condition, so 1 is the seeded 30/60/90. Choosing it replaces the cash
  // line with the three instalments.
  d.cboDET_Condicao_Pagamento.SetListIndex(1);
  EXPECT_TRUE(d.cash_lines().empty());
  // Three shares of 33.33 make 99.99. The last line takes 100 - 66.66 = 33.34, so nothing stays
  // pending.
  EXPECT_EQ(terms(d), (std::vector<std::string>{"30|09/04/2026|33.33|", "60|09/05/2026|33.33|",
                                                "90|08/06/2026|33.34|"}));
  EXPECT_EQ(d.pending(), vb::Currency());
  // A line added by hand only says the lines no longer follow the condition.
  d.cmdAV_Adicionar_Click();
  EXPECT_EQ(d.cboDET_Condicao_Pagamento.ListIndex(), 0);
  // Clearing the condition does not discard the instalments it drew.
  EXPECT_EQ(d.Prazo().size(), 3u);
}

TEST_F(CounterClosingTest, TheDivisionSplitsTheValueEvenlyWithTheRestInTheLast) {
  Closing& d = open(100);
  d.rptAV.SetFocusedRow(&d.rptAV.Rows().Row(0));
  d.cmdAV_Remover_Click();
  ASSERT_TRUE(d.cash_lines().empty());
  // The answers are used in the order the dialog asks: the value, the number of instalments and
  // the days between them.
  host.answer_input("100,00");
  host.answer_input("3");
  host.answer_input("30");
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& c) {
    EXPECT_EQ(c.cboGeneric.ListCount(), 2);  // the inactive type is not offered
    c.cboGeneric.SetListIndex(0);            // BOLETO
    c.cmdOk_Click();
  });
  d.cmdDividir_Click();
  // 100 divided by 3 gives 33.33 for the first two lines and 33.34 for the last. The days grow in
  // steps of 30, and all three lines carry the payment type chosen in the combo.
  EXPECT_EQ(terms(d),
            (std::vector<std::string>{"30|09/04/2026|33.33|002", "60|09/05/2026|33.33|002",
                                      "90|08/06/2026|33.34|002"}));
  // Invalid figures are refused with their own messages and add nothing.
  struct Case {
    const char* value;
    const char* count;
    const char* days;
    const char* message;
  } cases[] = {{"0", "", "", "Informe um valor válido para parcelamento."},
               {"10", "1", "", "Informe uma quantidade de parcelas maior ou igual a dois (2)."},
               {"10", "2", "150", "Informe uma quantidade de dias válida."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    host.clear_dialogs();
    host.answer(ui::vbOK);  // nothing is pending
    host.answer_input(c.value);
    // Answers are queued just for the questions that will be asked, since the first invalid figure
    // ends the sequence.
    if (*c.count) host.answer_input(c.count);
    if (*c.days) host.answer_input(c.days);
    host.answer(ui::vbOK);
    d.cmdDividir_Click();
    // The notice that nothing is pending comes first, so the refusal is the last dialog shown.
    EXPECT_EQ(host.dialog_texts().back(), c.message);
    EXPECT_EQ(d.Prazo().size(), 3u);
  }
}

TEST_F(CounterClosingTest, CellEditsAreCutOrRefusedAndADueDateGivesItsDays) {
  Closing& d = open(100);
  ui::ReportRow& cash = d.rptAV.Rows().Row(0);
  ui::ReportColumn& value = *d.rptAV.Columns().Find(Closing::kAvValor);
  // The extra decimal is cut and not rounded: 10,129 gives 10.12, where rounding would give 10.13.
  EXPECT_TRUE(d.rptAV.user_edit(cash, value, "10,129"));
  EXPECT_EQ(d.cash_lines()[0].valor.to_fixed(2), "10.12");
  host.answer("Valor inválido.", ui::vbOK);
  EXPECT_FALSE(d.rptAV.user_edit(d.rptAV.Rows().Row(0), value, "abc"));
  EXPECT_EQ(d.cash_lines()[0].valor.to_fixed(2), "10.12");
  d.cmdPrazo_Adicionar_Click();
  ui::ReportRow& term = d.rptPrazo.Rows().Row(0);
  EXPECT_TRUE(
      d.rptPrazo.user_edit(term, *d.rptPrazo.Columns().Find(Closing::kPrVenc), "05/03/2026"));
  // The 5th lies five days before the fixed 10th, so an earlier due date is accepted and gives
  // negative days.
  EXPECT_EQ(d.Prazo()[0].days, -5);
  host.answer("Data inválida.", ui::vbOK);
  EXPECT_FALSE(d.rptPrazo.user_edit(d.rptPrazo.Rows().Row(0),
                                    *d.rptPrazo.Columns().Find(Closing::kPrVenc), "32/13/2026"));
}

TEST_F(CounterClosingTest, ASavedOrderLoadsItsInstalmentsDueFromToday) {
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_cust_desc, vivi_cust_phon) VALUES ('V1', 'Beto',"
      " '1234');"
      "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_sequ, seto_days,"
      " seto_perc, seto_valu, seto_acpa_fkey) VALUES ('S1', 'V1', '1', 0, 40, 40, '001'),"
      " ('S2', 'V1', '2', 30, 60, 60, '002')");
  Closing& d = open(100, "000000");
  // The instalment of 0 days becomes a cash line and the one of 30 days a term line. Their 40 and
  // 60 cover the total of 100.
  d.VoqLoad("V1");
  ASSERT_EQ(d.cash_lines().size(), 1u);
  EXPECT_EQ(d.cash_lines()[0].payment_name, "DINHEIRO");
  EXPECT_EQ(d.cash_lines()[0].detail, nullptr);
  EXPECT_EQ(terms(d), std::vector<std::string>{"30|09/04/2026|60.00|002"});
  // The order is for the generic consumer, so the name shown is the one stored on the order.
  EXPECT_EQ(d.txtCust_Desc.Text(), "Beto");
  EXPECT_EQ(d.pending(), vb::Currency());
}

TEST_F(CounterClosingTest, ATypedCustomerCodeIsZeroFilledAndBringsItsTelephone) {
  Closing& d = open(100, "000000");
  d.perDET_Customer.SetCode("123");
  d.perDET_Customer.RaiseLookup(1);
  // The lookup fills the code to six digits, and the telephone loses the blanks it is stored with.
  // The free name field is hidden because the customer now has a registered name.
  EXPECT_EQ(d.perDET_Customer.Code(), "000123");
  EXPECT_EQ(d.perDET_Customer.Description(), "Mercado Bom Preço");
  EXPECT_EQ(d.txtTelefone.Text(), "19 3333-4444");
  EXPECT_FALSE(d.txtCust_Desc.Visible());
}

}  // namespace
}  // namespace sales::cash_desk::test
