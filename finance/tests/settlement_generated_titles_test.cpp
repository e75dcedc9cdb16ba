// The titles a receivable settlement generates besides moving the settled one: counterpart
// payables chosen in their dialog and settled at once, and interest and fine booked as
// separate titles with the compensating movement on the settled title.
#include <gtest/gtest.h>

#include "finance/screens/settlement_desk/frmFinance_Baixa_Topa.h"
#include "finance/tests/settlement_desk_fixture.h"
#include "platform/ui/constants.h"

namespace finance::test {
namespace {

// The tests open the settlement desk on receivables inserted in the test database, work its
// controls as a user would, and then compare the form and the stored rows with the expected
// amounts. The fixture seeds the cash flow accounts and the reversal movement type that these
// postings rely on. Answers and modal handlers are handed to the host before the click that raises
// the dialog, because the dialog runs inside that click. Tests that loop over cases share one
// database, so each pass deletes the rows that its unfiltered counts would otherwise pick up
// again.
constexpr const char* kCashFlowReversal = "010009";

class SettlementGeneratedTitlesTest : public SettlementDeskTest {
 public:
  void SetUp() override {
    SettlementDeskTest::SetUp();
    // The compensating movement is posted with this type. One test deletes the row again to make
    // the compensation fail.
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
        " mofi_emissao, mofi_credito, mofi_estorno_fluxo_caixa, mofi_stat) VALUES"
        " ('010009', '0009', 'ESTORNO FLUXO', 0, 0, 0, 0, false, 0, 0, 0, 1, 0)");
    conn().execute("INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_desc) VALUES ('G1', 'DESPESAS')");
    // Only FRETE and COMISSÃO carry the counterpart mark, so the dialog should offer two rows;
    // ALUGUEL is the unmarked control. The last two accounts receive the separate interest and
    // fine titles.
    conn().execute(
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_desc, cafl_natu, cafl_cfgr_fkey,"
        " cafl_contrapartida_pagar) VALUES ('01001A', 'FRETE', 'D', 'G1', 1),"
        " ('01001B', 'COMISSÃO', 'D', 'G1', 1), ('01001C', 'ALUGUEL', 'D', 'G1', 0),"
        " ('01001J', 'JUROS RECEBIDOS', 'I', 'G1', 0), ('01001M', 'MULTAS', 'I', 'G1', 0)");
  }
  // Call this before open(): the desk then comes up with the separate-titles box already ticked.
  // Both accounts are needed, since with the interest one alone the box stays clear.
  void separate_settings() {
    setting("FINA_CAFL_JUROS_AVULSO", "01001J");
    setting("FINA_CAFL_MULTA_AVULSO", "01001M");
  }
  // Types `amounts[i]` on grid row i of the counterpart dialog, then closes it with `close`.
  void counterparts(frmFinance_Baixa& d, std::vector<std::string> amounts, bool launch = true) {
    // The handler is registered first because the click on btnPagar below opens the dialog and
    // runs it.
    host.on_modal<frmFinance_Baixa_Topa>([amounts, launch](frmFinance_Baixa_Topa& t) {
      ui::ReportColumn& value = *t.rptTopa.Columns().Find(frmFinance_Baixa_Topa::kValue);
      for (std::size_t i = 0; i < amounts.size(); ++i)
        t.rptTopa.user_edit(t.rptTopa.Rows().Row(static_cast<int>(i)), value, amounts[i]);
      (launch ? t.cmdOk : t.cmdFechar).user_click();
    });
    d.tabBaixa.SetTab(3);
    d.btnPagar.user_click();
  }
};

TEST_F(SettlementGeneratedTitlesTest, CounterpartDialogListsMarkedAccountsAndLocksTheNoBankAmount) {
  frmFinance_Baixa& d = open(2, {receivable("1000", "D1")});
  host.on_modal<frmFinance_Baixa_Topa>([&](frmFinance_Baixa_Topa& t) {
    // Fatal because rows 0 and 1 are read below; inside the lambda it leaves only the handler, not
    // the test.
    ASSERT_EQ(t.rptTopa.Rows().Count(), 2);  // ALUGUEL is not marked
    EXPECT_EQ(t.rptTopa.Records().Record(0).Item(0).display_text(), "DESPESAS");
    EXPECT_EQ(t.rptTopa.Records().Record(0).Item(1).display_text(), "FRETE");
    EXPECT_EQ(t.panTotal.Caption(), "R$ 0,00");
    ui::ReportColumn& value = *t.rptTopa.Columns().Find(frmFinance_Baixa_Topa::kValue);
    host.answer("Valor inválido.", ui::vbOK);
    // The refused edit returns false and adds nothing: the total checked further down is made of
    // 100 and 40,01 alone.
    EXPECT_FALSE(t.rptTopa.user_edit(t.rptTopa.Rows().Row(0), value, std::string("abc")));
    t.rptTopa.user_edit(t.rptTopa.Rows().Row(0), value, std::string("100"));
    // Amounts are typed with a decimal comma and rounded to cents, so 40,006 becomes 40,01 and the
    // total 100 + 40,01 = 140,01.
    t.rptTopa.user_edit(t.rptTopa.Rows().Row(1), value, std::string("40,006"));
    EXPECT_EQ(t.rptTopa.Records().Record(1).Item(2).display_text(), "40,01");
    EXPECT_EQ(t.panTotal.Caption(), "R$ 140,01");
    t.cmdFechar.user_click();  // closing keeps what was typed, as launching does
  });
  d.tabBaixa.SetTab(3);
  d.btnPagar.user_click();
  EXPECT_EQ(d.btnPagar.Caption(), "A Pagar (2)");
  EXPECT_EQ(d.txtBaixa_Sem_Banco.Text(), "140,01");
  // While counterparts exist, the no-bank amount is their sum, so the box is locked against typing
  // a different figure.
  EXPECT_FALSE(d.txtBaixa_Sem_Banco.Enabled());
  EXPECT_EQ(d.m_Topa_Valor, (std::vector<vb::Currency>{money("100"), money("40.01")}));

  // Reopened, the dialog shows the earlier amounts; cleared, the box is typed again.
  host.on_modal<frmFinance_Baixa_Topa>([&](frmFinance_Baixa_Topa& t) {
    EXPECT_EQ(t.panTotal.Caption(), "R$ 140,01");
    ui::ReportColumn& value = *t.rptTopa.Columns().Find(frmFinance_Baixa_Topa::kValue);
    // A zero amount drops the row from the count on the button, which goes from 2 to 0 and frees
    // the no-bank box.
    t.rptTopa.user_edit(t.rptTopa.Rows().Row(0), value, std::string("0"));
    t.rptTopa.user_edit(t.rptTopa.Rows().Row(1), value, std::string("0"));
    t.cmdOk.user_click();
  });
  d.btnPagar.user_click();
  EXPECT_EQ(d.btnPagar.Caption(), "A Pagar (0)");
  EXPECT_EQ(d.txtBaixa_Sem_Banco.Text(), "0,00");
  EXPECT_TRUE(d.txtBaixa_Sem_Banco.Enabled());
}

TEST_F(SettlementGeneratedTitlesTest, CounterpartPayablesAreCreatedAndSettledOnTheSettlementDate) {
  struct Case {
    const char* order;  // the receivable's sales order number, or none
    const char* document;
  } cases[] = {{"4521", "OC 4521"}, {nullptr, "OC ??"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const std::string t = receivable("1000", "D1");
    if (c.order) {
      conn().execute(
          "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('PV' || $1::text, $1)",
          {c.order});
      conn().execute(
          "UPDATE Account_ToReceive SET tore_vivi_fkey = 'PV' || $2::text WHERE"
          " tore_pkey = $1",
          {t, c.order});
    }
    frmFinance_Baixa& d = open(2, {t});
    // A fixed date with a time of day: the movements are later compared by date alone, so 09:00
    // must not matter.
    d.dtpData_Baixa.SetValue(vb::DateTime::from_parts(2026, 3, 12, 9, 0, 0));
    counterparts(d, {"100", "40"});
    // The counterparts cover 100 + 40 = 140 of the 1000, so the bank has to bring the other 860
    // for the receivable to reach zero.
    d.txtBanco[0]->SetText("860");
    d.cmdBaixar.user_click();
    ASSERT_TRUE(d.Sucess());
    EXPECT_EQ(net(t), money("0"));
    // Both payables must be fully settled, with nothing left in topa_valu_liqu, and described as
    // the document plus the customer, for example "OC 4521 - ACME".
    EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay WHERE topa_dist_fkey = '01000000' AND"
                    " topa_docu_numb = $1 AND topa_desc = $1 || ' - ACME' AND topa_valu_liqu = 0",
                    c.document),
              2);
    EXPECT_EQ(amount("SELECT sum(topa_valu) FROM Account_ToPay WHERE topa_cafl_fkey IN"
                     " ('01001A', '01001B')"),
              money("140"));
    EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Moviment WHERE pamo_mofi_fkey = $1 AND"
                    " pamo_movi_date::date = '2026-03-12'",
                    kSettle),
              2);
    // The sum and the movement count above cover all payables, so leftovers from the first case
    // would turn 140 into 280 in the second.
    conn().execute("DELETE FROM Account_ToPay_Moviment");
    conn().execute("DELETE FROM Account_ToPay");
  }
}

TEST_F(SettlementGeneratedTitlesTest, SeparateInterestAndFineTitlesAreSettledAndCompensated) {
  separate_settings();
  struct Case {
    const char *juros, *multa;
    long long separate;  // separate titles created
  } cases[] = {{"10", "0", 1}, {"10", "2", 2}, {"0", "0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.juros) + "/" + c.multa);
    const std::string t = receivable("1000", "NF9");
    // Fixed dates make the memo text checked below predictable.
    conn().execute(
        "UPDATE Account_ToReceive SET tore_prin_date = '2024-01-05', tore_due__date ="
        " '2024-02-05' WHERE tore_pkey = $1",
        {t});
    frmFinance_Baixa& d = open(2, {t});
    ASSERT_TRUE(d.chkJuros_Multa_Avulso.Visible());
    EXPECT_EQ(d.chkJuros_Multa_Avulso.Value(), 1);
    // Both amounts are set explicitly, zero included, so the result does not hang on what the desk
    // proposes for such an old due date.
    d.txtJuros.SetText(c.juros);
    d.txtMulta.SetText(c.multa);
    d.tabBaixa.SetTab(1);
    d.cmdBanco[0]->user_click();
    d.cmdBaixar.user_click();
    ASSERT_TRUE(d.Sucess());
    EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive WHERE tore_docu_numb LIKE 'JUROS: %'"
                    " OR tore_docu_numb LIKE 'MULTA: %'"),
              c.separate);
    // Each separate title is matched by one reversal on the settled title: interest 10 with fine 2
    // gives two titles and two reversals.
    EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_mofi_fkey ="
                    " '010009' AND remo_tore_fkey = $1",
                    t),
              c.separate);
    // Both cases that create titles include interest, so the lookup by "JUROS: NF9" finds a row; a
    // case with only a fine would need its own branch.
    if (c.separate > 0) {
      const std::string interest =
          text("SELECT tore_pkey FROM Account_ToReceive WHERE tore_docu_numb = 'JUROS: NF9'");
      EXPECT_EQ(amount("SELECT tore_valu FROM Account_ToReceive WHERE tore_pkey = $1", interest),
                money("10"));
      // This is 0 although the interest title of 10 is settled, so do not read the column as the
      // amount received.
      EXPECT_EQ(
          amount("SELECT tore_paid_valu FROM Account_ToReceive WHERE tore_pkey = $1", interest),
          money("0"));
      EXPECT_EQ(net(interest), money("0"));
      EXPECT_EQ(text("SELECT tore_cafl_fkey FROM Account_ToReceive WHERE tore_pkey = $1", interest),
                "01001J");
      EXPECT_EQ(text("SELECT tore_memo FROM Account_ToReceive WHERE tore_pkey = $1", interest),
                "JUROS RECEBIDOS SOBRE TITULO DOC [NF9] - EMISSÃO [05/01/2024] - VENCIMENTO "
                "[05/02/2024] - PKEY [" +
                    t + "]");
    }
    // Without this the second case would find two titles numbered "JUROS: NF9" and count the first
    // case's titles too.
    conn().execute("DELETE FROM Account_ToReceive_Moviment");
    conn().execute("DELETE FROM Account_ToReceive");
    conn().execute("DELETE FROM Bank_Account_Moviment");
  }
}

// A failing compensation would leave the interest counted twice in the cash flow: the whole
// posting is undone and reported, the desk stays open.
TEST_F(SettlementGeneratedTitlesTest, AFailedCompensationUndoesThePosting) {
  separate_settings();
  const std::string t = receivable("1000", "NF9");
  frmFinance_Baixa& d = open(2, {t});
  // Removed only after the desk is open, so the failure comes during posting, when the reversal is
  // written.
  conn().execute("DELETE FROM Moviment_Finance_Type WHERE mofi_pkey = $1", {kCashFlowReversal});
  d.txtJuros.SetText("10");
  // The principal of 1000 plus the interest of 10, so the amounts balance and the missing type is
  // what stops the posting.
  d.txtBanco[0]->SetText("1010");
  host.answer(ui::vbOK);
  d.cmdBaixar.user_click();
  EXPECT_TRUE(d.Visible());
  EXPECT_FALSE(d.Sucess());
  EXPECT_EQ(net(t), money("1000"));
  // Only the original receivable remains: the interest title was rolled back together with the
  // settlement and the bank movement.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 1);
  EXPECT_EQ(bank_movements(), 0);
}

// Only the interest account is configured. The box starts clear, and ticking it brings a message
// and clears it again.
TEST_F(SettlementGeneratedTitlesTest, TheSeparateSwitchNeedsItsSettings) {
  setting("FINA_CAFL_JUROS_AVULSO", "01001J");
  frmFinance_Baixa& d = open(2, {receivable("1000", "D1")});
  EXPECT_EQ(d.chkJuros_Multa_Avulso.Value(), 0);
  host.answer(ui::vbOK);
  d.chkJuros_Multa_Avulso.user_click();
  EXPECT_EQ(d.chkJuros_Multa_Avulso.Value(), 0);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix of
  // the last message shown.
  EXPECT_EQ(host.dialog_texts().back().rfind("Para usar esta opção é necessário", 0), 0u);
}

}  // namespace
}  // namespace finance::test
