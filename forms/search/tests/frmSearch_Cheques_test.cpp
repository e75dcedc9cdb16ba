// The cheque search on the real database: what each filter lists (texts anywhere in the field,
// whole days, a value with its tolerance), the custody balances and the custody switch, the row
// limit, the one search at opening, and the keys of the ticked rows handed back.
#include "forms/screens/search/frmSearch_Cheques.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "forms/screens/search/Cls_Search_Cheques.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"

namespace {

using Strings = std::vector<std::string>;

// A day of 2026 without a time. Used as the end of a range it still takes in rows later that day,
// such as 15:30 or 18:00.
vb::DateTime day(int month, int d) { return vb::DateTime::from_parts(2026, month, d); }

// Checks the cheque search by setting filters on the dialog, refreshing and comparing the keys in
// the grid, then by opening it through Cls_Search_Cheques as a caller would. The inserted rows sit
// just inside or just outside each limit, so a boundary that moves changes an expected list. Rows
// come back by credit date, and the expected keys are in that order. Most tests first undo the
// filters that Load sets, while the last one relies on them.
class ChequeSearchTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute("INSERT INTO Bank (bank_pkey, bank_desc) VALUES ('B1', 'BANCO UM')");
    // By credit date the order is C4, C2, C1, C3. C4 falls one second before 10 March and C3 at
    // the first instant after it, so a search for that day must leave out both. C4 is also one
    // cent above 105 and has no issue date.
    conn().execute(
        "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_sacado, chec_agenc, chec_docu_numb,"
        " chec_cred_date, chec_valo, chec_regi_date) VALUES"
        " ('C1', 'B1', ' José da Silva ', '1234', '000111', '2026-03-10 15:30', 95, '2026-02-01'),"
        " ('C2', 'B1', 'MARIA', '5678', '000222', '2026-03-10 00:00', 105, '2026-02-15 18:00'),"
        " ('C3', 'B1', 'D''ÁGUA LTDA', '0012', '100%', '2026-03-11', 100, '2026-03-01'),"
        " ('C4', 'B1', 'PEDRO', '1200', '000444', '2026-03-09 23:59:59', 105.01, NULL)");
    conn().execute(
        "INSERT INTO Bank_Account (bacc_pkey, bacc_apenas_cheque) VALUES ('A1', 1), ('A2', 0)");
    // C1 enters a cheque-only account once (two receivable rows of one batch); C2 enters and
    // leaves it; C3 enters an ordinary account, then a cheque-only one twice in one payable batch.
    conn().execute(
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu) VALUES"
        " ('M1', 'A1', 95), ('M2', 'A1', 105), ('M3', 'A1', -105), ('M4', 'A2', 100),"
        " ('M5', 'A1', 100), ('M6', 'A1', 100)");
    conn().execute(
        "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey) VALUES"
        " ('M1', 'C1'), ('M2', 'C2'), ('M3', 'C2'), ('M4', 'C3'), ('M5', 'C3'), ('M6', 'C3')");
    conn().execute(
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_bamo_fkey, remo_lote) VALUES"
        " ('R1', 'M1', 'L1'), ('R2', 'M1', 'L1')");
    conn().execute(
        "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_bamo_fkey, pamo_lote) VALUES"
        " ('Q1', 'M5', 'P9'), ('Q2', 'M6', 'P9')");
  }

  // A loaded dialog with no filter set and the custody switch off.
  static void no_filters(frmSearch_Cheques& d) {
    // Load comes first because it sets a credit start and the custody switch itself; clearing them
    // earlier would be undone.
    d.Load();
    d.dtpCredito_Inicio.SetValue(std::nullopt);
    d.chkCustodia.SetValue(ui::vbUnchecked);
  }
  static Strings listed(frmSearch_Cheques& d) {
    Strings out;
    for (int i = 0; i < d.rptCheque.Rows().Count(); ++i) {
      // Item 8 holds the cheque's key.
      out.push_back(d.rptCheque.Rows().Row(i).Record()->Item(8).Value().text_or_empty());
    }
    return out;
  }
  static void tick(frmSearch_Cheques& d, int row) {
    d.rptCheque.user_check(d.rptCheque.Rows().Row(row), d.rptCheque.Columns().Column(0), true);
  }

  ui_test::TestHost host;
};

// The expected lists also pin the order: branch 12 occurs in 1200, 1234 and 0012, and the result
// is C4, C1, C3 by credit date, not by key.
TEST_F(ChequeSearchTest, EachFilterListsTheChequesThatMeetIt) {
  struct Case {
    const char* name;
    std::function<void(frmSearch_Cheques&)> set;
    Strings found;
  } cases[] = {
      {"drawer, accents and case set aside",
       [](frmSearch_Cheques& d) { d.txtSacado.SetText("jose da"); },
       {"C1"}},
      {"drawer with a quote", [](frmSearch_Cheques& d) { d.txtSacado.SetText("d'agua"); }, {"C3"}},
      {"branch anywhere",
       [](frmSearch_Cheques& d) { d.txtAgencia.SetText("12"); },
       {"C4", "C1", "C3"}},
      {"number", [](frmSearch_Cheques& d) { d.txtNumero.SetText("100"); }, {"C3"}},
      {"value with a tolerance, both ends included",
       [](frmSearch_Cheques& d) {
         // 100 with a tolerance of 5 gives 95 to 105, so C1 at 95 and C2 at 105 are in and C4 at
         // 105.01 is out.
         d.txtValor.SetValue(100);
         d.txtValor_Variacao.SetValue(5);
       },
       {"C2", "C1", "C3"}},
      {"value alone", [](frmSearch_Cheques& d) { d.txtValor.SetValue(100.009); }, {"C3"}},
      {"credit on one day, the whole day",
       [](frmSearch_Cheques& d) {
         // Both ends are the same day. C2 at 00:00 and C1 at 15:30 are in.
         d.dtpCredito_Inicio.SetValue(day(3, 10));
         d.dtpCredito_Fim.SetValue(day(3, 10));
       },
       {"C2", "C1"}},
      {"issue range",
       [](frmSearch_Cheques& d) {
         d.dtpEmissao_Inicio.SetValue(day(2, 1));
         // C2 was issued on the 15th at 18:00 and still counts. C4 has no issue date, so a range
         // on it cannot match.
         d.dtpEmissao_Fim.SetValue(day(2, 15));
       },
       {"C2", "C1"}},
      {"awkward text", [](frmSearch_Cheques& d) { d.txtNumero.SetText("x' OR \\ '1'='1"); }, {}},
      {"500 characters",
       [](frmSearch_Cheques& d) { d.txtSacado.SetText(std::string(500, 'a')); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmSearch_Cheques d;
    no_filters(d);
    c.set(d);
    d.cmdLP_RefreshGrid_Click();
    EXPECT_EQ(listed(d), c.found);
    // The label is compared even for an empty result, where it reads 0.
    EXPECT_EQ(d.lblQtde.Caption(), std::to_string(c.found.size()) + " Cheque(s) encontrado(s)...");
  }
  EXPECT_TRUE(host.dialogs().empty()) << "no query failed";
}

// None of these inputs counts as a filter by itself: a tolerance needs a value, the issue end
// needs a start, and blanks are as good as no text. The search is then refused with a message
// instead of listing every cheque.
TEST_F(ChequeSearchTest, WithoutAFilterNothingIsSearched) {
  struct Case {
    const char* name;
    std::function<void(frmSearch_Cheques&)> set;
  } cases[] = {
      {"nothing", [](frmSearch_Cheques&) {}},
      {"a tolerance without a value",
       [](frmSearch_Cheques& d) { d.txtValor_Variacao.SetValue(5); }},
      {"the issue end alone", [](frmSearch_Cheques& d) { d.dtpEmissao_Fim.SetValue(day(3, 1)); }},
      {"blanks", [](frmSearch_Cheques& d) { d.txtSacado.SetText("   "); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmSearch_Cheques d;
    no_filters(d);
    c.set(d);
    // The answer is queued before the click, since the message box comes up during it.
    host.answer("Ao menos um filtro deve ser selecionado.", ui::vbOK);
    d.cmdLP_RefreshGrid_Click();
    EXPECT_EQ(d.rptCheque.Rows().Count(), 0);
  }
}

TEST_F(ChequeSearchTest, TheCustodyBalanceCountsEachBatchOnceAndTheSwitchKeepsHeldCheques) {
  frmSearch_Cheques d;
  no_filters(d);
  // The range of 9 to 11 March takes in all four cheques, so each balance can be compared.
  d.dtpCredito_Inicio.SetValue(day(3, 9));
  d.dtpCredito_Fim.SetValue(day(3, 11));
  d.cmdLP_RefreshGrid_Click();
  ASSERT_EQ(listed(d), (Strings{"C4", "C2", "C1", "C3"}));
  Strings balances;
  for (int i = 0; i < 4; ++i) {
    balances.push_back(d.rptCheque.Rows().Row(i).Record()->Item(7).Value().text_or_empty());
  }
  // C4 never moved and C2 came in and went out, so both stand at 0. C1 counts 95 once, not 190 for
  // its two receivable rows. C3 counts 100 once for the two movements of batch P9, and its entry
  // in the ordinary account A2 adds nothing.
  EXPECT_EQ(balances, (Strings{"0", "0", "95", "100"}));
  EXPECT_NE(d.rptCheque.Rows().Row(3).Record()->Item(7).Caption().find("100,00"),
            std::string::npos);
  // The stored name has blanks around it, which the grid drops.
  EXPECT_EQ(d.rptCheque.Rows().Row(2).Record()->Item(4).Value().text_or_empty(), "José da Silva");
  EXPECT_EQ(d.rptCheque.Rows().Row(2).Record()->Item(5).Caption(), "10/03/2026");

  // With the switch on, the same range loses C4 and C2, whose balance is 0.
  d.chkCustodia.SetValue(ui::vbChecked);
  d.cmdLP_RefreshGrid_Click();
  EXPECT_EQ(listed(d), (Strings{"C1", "C3"}));
  EXPECT_EQ(d.lblQtde.Caption(), "2 Cheque(s) encontrado(s)...");
}

TEST_F(ChequeSearchTest, TheRowLimitTakesTheFirstChequesByCreditDate) {
  // Cheque N001 is credited one second after midnight, N002 two seconds, and so on to N101, so the
  // order by credit date is certain and exactly one row exceeds the limit of 100.
  conn().execute(
      "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_cred_date, chec_valo)"
      " SELECT 'N' || lpad(g::text, 3, '0'), 'B1', '2026-04-01'::timestamp + g * interval '1 s',"
      " 1 FROM generate_series(1, 101) AS g");
  frmSearch_Cheques d;
  no_filters(d);
  d.dtpCredito_Inicio.SetValue(day(4, 1));
  d.dtpCredito_Fim.SetValue(day(4, 1));
  d.cmdLP_RefreshGrid_Click();
  ASSERT_EQ(d.rptCheque.Rows().Count(), 100);
  // N100 at the end shows that the latest cheque, N101, was the one cut off.
  EXPECT_EQ(listed(d).back(), "N100");
  // The entry with key -1 lifts the limit.
  d.cboTop.SetListIndex(ui::find_key(d.cboTop, "-1"));
  d.cmdLP_RefreshGrid_Click();
  EXPECT_EQ(d.rptCheque.Rows().Count(), 101);
}

TEST_F(ChequeSearchTest, TheDialogSearchesOnceWhenItOpensAndHandsBackTheTickedCheques) {
  // Both connections are pinned, the test's own and the session's, so that today is 15 June for
  // each of them.
  voq::test::ClockPin clock(vb::DateTime::from_parts(2026, 6, 15, 23, 45, 0),
                            {&conn(), &Session().Connection()});
  conn().execute(
      "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_cred_date, chec_valo) VALUES"
      " ('T1', 'B1', '2026-06-15 10:00', 50),"
      " ('T2', 'B1', '2026-06-15 11:00', 60),"
      " ('T3', 'B1', '2026-06-15 12:00', 70)");
  // T3 gets no movement and so is not in custody. The movements of T1 and T2 belong to no batch
  // and must still count.
  conn().execute(
      "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu) VALUES"
      " ('M7', 'A1', 50), ('M8', 'A1', 60)");
  conn().execute(
      "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey) VALUES"
      " ('M7', 'T1'), ('M8', 'T2')");
  struct Case {
    const char* name;
    std::function<void(frmSearch_Cheques&)> user;
    Strings keys;
  } cases[] = {
      {"ticked rows, a refused search in between",
       [this](frmSearch_Cheques& d) {
         EXPECT_EQ(listed(d), (Strings{"T1", "T2"})) << "today's cheques in custody";
         // Row 1 is ticked before row 0, yet the keys come back in row order, T1 and then T2.
         tick(d, 1);
         tick(d, 0);
         // Without a credit start no filter is left: the custody switch is still on but does not
         // count as one. The refused search must leave the rows and their ticks as they were.
         d.dtpCredito_Inicio.SetValue(std::nullopt);
         EXPECT_FALSE(d.dtpCredito_Fim.Enabled());
         host.answer("Ao menos um filtro deve ser selecionado.", ui::vbOK);
         d.cmdLP_RefreshGrid.user_click();
         d.user_activate();  // the message box gone: no second search, no second message
         EXPECT_EQ(listed(d), (Strings{"T1", "T2"}));
         d.cmdClose.user_click();
       },
       {"T1", "T2"}},
      {"a tick lost to a new search",
       [](frmSearch_Cheques& d) {
         tick(d, 0);
         // A blank drawer filters nothing, but today's credit date is still set, so this search
         // runs and replaces the ticked row.
         d.txtSacado.SetText(" ");
         d.txtSacado.SetFocus();
         d.user_key(ui::vbKeyReturn);  // Enter in a filter box searches again
         // The double click hands back ticked rows only; the row under the pointer is not added.
         d.rptCheque.user_double_click(d.rptCheque.Rows().Row(1));
       },
       {}},
      {"the close box",
       [](frmSearch_Cheques& d) {
         tick(d, 0);
         // The close box discards the tick, unlike cmdClose.
         d.user_close();
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.on_modal<frmSearch_Cheques>(c.user);
    Cls_Search_Cheques search;
    // ShowSearch reports success only when at least one key comes back.
    EXPECT_EQ(search.ShowSearch(), !c.keys.empty());
    EXPECT_EQ(search.Cheq_Pkey(), c.keys);
  }
}

}  // namespace
