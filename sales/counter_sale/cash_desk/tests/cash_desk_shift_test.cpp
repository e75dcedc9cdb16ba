// The cash desk's shifts on the real database: who may open one, the opening dialog with its
// counter and balance adjustment and the one installation's checks before it, two workstations
// opening at once, the closing with a zeroed balance and the summary of a shift's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/screens/reports/frmGeneric_Report.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cash_desk/Cls_CashDesk.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "products/screens/labels/frmEtiquetas_New.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"
#include "sales/screens/counter_sale/cash_desk/frmCash_Open.h"

namespace sales::cash_desk::test {
namespace {

// Each test works Cls_CashDesk from outside: dialog handlers and answers are queued on the host
// first, because OpenCash runs its dialogs before it returns, and then the rows and the balance it
// left are read from the database.
class CashDeskShiftTest : public CashDeskFixture {
 protected:
  void SetUp() override {
    CashDeskFixture::SetUp();
    install_cash_desk_services();  // the opening dialog
  }
  // Opens through the dialog with `change` typed, giving the answers listed.
  bool open_with_change(const std::string& change, Cls_CashDesk& desk,
                        std::initializer_list<int> answers) {
    // The handler stays registered after this helper returns, so it holds its own copy of the
    // text.
    host.on_modal<frmCash_Open>([change](frmCash_Open& d) {
      d.txtTrocoInicial.SetText(change);
      d.cmdOpen_Click();
    });
    // Answers are queued in the order the questions come. One too few or too many for the path
    // under test changes its outcome.
    for (int a : answers) host.answer(a);
    // The caller owns the desk, so the key of the shift can be read from it afterwards.
    return desk.OpenCash();
  }
};

TEST_F(CashDeskShiftTest, OnlyARegisteredCashierOnARegisteredWorkstationMayOpen) {
  // Each case breaks a single condition and then restores it, so the refusal can have no other
  // cause: the employee is no cashier, the cashier is inactive, or the workstation has no cash
  // account.
  struct Case {
    const char* setup;
    const char* undo;
    const char* message;
  } cases[] = {
      {"UPDATE Cashier SET cash_pkey = 'OUTRO'", "UPDATE Cashier SET cash_pkey = '010010000032'",
       "O usuário logado não está habilitado como um operador de caixa. Não será possível "
       "prosseguir com abertura."},
      {"UPDATE Cashier SET cash_stat = 0", "UPDATE Cashier SET cash_stat = 1",
       "O usuário logado não está habilitado como um operador de caixa. Não será possível "
       "prosseguir com abertura."},
      {"UPDATE CashDesk_Account_Specific SET csac_comp_name = 'OUTRA'",
       "UPDATE CashDesk_Account_Specific SET csac_comp_name = 'ESTACAO1'",
       "Esta estação de trabalho não possui permissão para operar como Caixa."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    conn().execute(c.setup);
    host.clear_dialogs();
    host.answer(ui::vbOK);
    Cls_CashDesk desk;
    EXPECT_FALSE(desk.OpenCash());
    // Comparing the whole list also shows that the opening dialog was not followed by some other
    // message: the refusal is the one text shown.
    EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(desk.CashDesk_Pkey().empty());
    conn().execute(c.undo);
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Cash_Desk"), "0");
}

TEST_F(CashDeskShiftTest, AnOpeningRaisesTheCounterAndBringsTheBalanceToTheChange) {
  // A balance of 100 against a change of 150 leaves 50 for the opening to post.
  post("CAIXA", 100, 1, "SALDO");
  Cls_CashDesk desk;
  // Two answers are needed, one for the opening and one for the difference in the balance.
  ASSERT_TRUE(open_with_change("150,00", desk, {ui::vbYes, ui::vbYes}));
  // The counter goes on from last year's count; the key is the cashier's plus the code.
  EXPECT_EQ(desk.CashDesk_Pkey(), std::string(kEmployee) + "20260042");
  // The new code is stored on the cashier as well as on the shift, so the next opening counts on
  // from 0042.
  EXPECT_EQ(scalar("SELECT cash_oper_code FROM Cashier"), "20260042");
  // trim_scale drops trailing zeros, so the amount reads 150 whatever the column's scale. The
  // start is the pinned 10:00.
  EXPECT_EQ(scalar("SELECT cade_oper_code || '|' || cade_comp_name || '|' || cade_bacc_fkey ||"
                   " '|' || trim_scale(cade_init_chan) || '|' || cade_star_time FROM Cash_Desk"),
            "20260042|ESTACAO1|CAIXA|150|2026-03-10 10:00:00");
  EXPECT_EQ(scalar("SELECT trim_scale(bamo_valu) || '|' || bamo_hist FROM Bank_Account_Moviment"
                   " WHERE bamo_hist LIKE 'ABERTURA%'"),
            "50|ABERTURA DE CAIXA - 10/03/2026 10:00:00");
  EXPECT_EQ(balance("CAIXA"), "150.00");
  // Open already: the same shift, no dialog.
  host.clear_dialogs();
  // A new object knows nothing of the first one, so it must find the open shift in the database.
  // No answer is queued, because no question may be asked.
  Cls_CashDesk again;
  EXPECT_TRUE(again.OpenCash());
  EXPECT_EQ(again.CashDesk_Pkey(), desk.CashDesk_Pkey());
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(CashDeskShiftTest, ALowerChangeTakesTheRestOutAndAHiddenBalanceTakesNothing) {
  post("CAIXA", 100, 1, "SALDO");
  Cls_CashDesk desk;
  // The change of 80 is below the balance of 100, so 20 is taken out.
  ASSERT_TRUE(open_with_change("80", desk, {ui::vbYes, ui::vbYes}));
  EXPECT_EQ(balance("CAIXA"), "80.00");
  // Closing without the flag leaves the 80 in the account for the next part. The shift has to be
  // closed, or the next OpenCash would just return it.
  ASSERT_TRUE(desk.Close_Cash(false));

  Marn_Generic::SaveSetting("CASH_TROCO_OCULTO", "S", "1", "", "VoqMarn");
  Cls_CashDesk hidden;
  // With the balance hidden there is one question fewer, hence a single Yes.
  ASSERT_TRUE(open_with_change("300", hidden, {ui::vbYes}));
  // The change of 300 differs from the 80 in the account, yet no adjustment is posted; the 300 is
  // recorded on the shift alone.
  EXPECT_EQ(balance("CAIXA"), "80.00");
  EXPECT_EQ(scalar("SELECT trim_scale(cade_init_chan) FROM Cash_Desk WHERE cade_pkey = '" +
                   hidden.CashDesk_Pkey() + "'"),
            "300");
}

TEST_F(CashDeskShiftTest, ACancelledOrFailedOpeningWritesNothingAndSaysSo) {
  host.on_modal<frmCash_Open>([](frmCash_Open& d) { d.cmdCancelar.Click(); });
  host.answer(ui::vbOK);
  Cls_CashDesk desk;
  EXPECT_FALSE(desk.OpenCash());
  // The text ends in blank lines because a cancelled opening has no reason to add after them.
  EXPECT_EQ(host.dialog_texts().back(), "Não foi possível realizar a abertura de caixa.\r\n\r\n");
  // A counter that does not end in a number fails the opening as a whole.
  conn().execute("UPDATE Cashier SET cash_oper_code = '2025ABCD'");
  // Gives the failed opening something to undo: bringing 10 up to the typed 20 would post another
  // 10.
  post("CAIXA", 10, 1, "SALDO");
  host.clear_dialogs();
  // The third answer closes the failure notice, which comes after both confirmations.
  EXPECT_FALSE(open_with_change("20", desk, {ui::vbYes, ui::vbYes, ui::vbOK}));
  EXPECT_NE(host.dialog_texts().back().find("contador de aberturas"), std::string::npos);
  // Shift, balance and counter are checked together, since an opening that fails halfway must
  // leave none of its writes behind.
  EXPECT_EQ(scalar("SELECT count(*) FROM Cash_Desk"), "0");
  EXPECT_EQ(balance("CAIXA"), "10.00");
  EXPECT_EQ(scalar("SELECT cash_oper_code FROM Cashier"), "2025ABCD");
}

// The code is four digits of year and four of count. A new year replaces the first part but does
// not restart the second: 20240057 becomes 20250058 in 2025. An empty result means the code could
// not be read, either because it was empty or because its count is not a number, as in 2025X001.
TEST_F(CashDeskShiftTest, TheOpeningCounterFollowsTheYearAndTheCount) {
  EXPECT_EQ(next_oper_code("20250041", 2025), "20250042");
  EXPECT_EQ(next_oper_code("20240057", 2025), "20250058");
  EXPECT_EQ(next_oper_code("20250000", 2025), "20250001");
  EXPECT_EQ(next_oper_code("", 2025), "");
  EXPECT_EQ(next_oper_code("2025X001", 2025), "");
}

TEST_F(CashDeskShiftTest, TwoCashiersOpeningOneWorkstationAtOnceOpenItOnce) {
  // The second cashier needs an employee, a user tied to it and an active cashier row; with one of
  // them missing he would be refused for that, and not for the race.
  conn().execute(
      "INSERT INTO Employee (empl_pkey, empl_desc, empl_code, empl_ente) VALUES"
      " ('010010000033', 'Davi', '0000033', '01');"
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_empl_fkey) VALUES ('0000000002', 'DAVI',"
      " '010010000033');"
      "INSERT INTO Cashier (cash_pkey, cash_alia, cash_stat, cash_oper_code) VALUES"
      " ('010010000033', 'DAVI', 1, '20260000')");
  // Real processes are used, so each has its own session and the two openings meet only in the
  // database.
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const auto& together) {
        become_workstation();
        // Each process needs its own host for its dialogs. It is not deleted here, so it lasts as
        // long as the process.
        ui_test::TestHost& station = *new ui_test::TestHost;
        if (i == 1) Session().UserKey = "0000000002";
        station.on_modal<frmCash_Open>([&](frmCash_Open& d) {
          // The two wait for each other with the dialog already up, past the check for an open
          // shift. Waiting earlier could let one finish before the other looks, and the race would
          // not be tested.
          together();
          d.txtTrocoInicial.SetText("0");
          d.cmdOpen_Click();
        });
        station.answer(ui::vbYes);
        station.answer(ui::vbOK);  // the one that comes second is told the desk is open
        Cls_CashDesk desk;
        // Zero for the process that opened the desk, one for the one refused.
        return desk.OpenCash() ? 0 : 1;
      });
  // Either process may win, so the outcomes are compared in sorted order.
  std::vector<int> sorted = outcomes;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1}));
  EXPECT_EQ(scalar("SELECT count(*) FROM Cash_Desk WHERE cade_end__time IS NULL"), "1");
}

TEST_F(CashDeskShiftTest, ClosingWithTheFlagPostsWhatZeroesTheBalance) {
  struct Case {
    double balance;
    const char* posted;  // bamo_valu of the closing movement
  } cases[] = {{150, "-150"}, {-20, "20"}, {0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    // post() takes an unsigned value, so the sign of the balance becomes nature 1 or 2. For zero
    // nothing is posted.
    if (c.balance != 0) post("CAIXA", std::abs(c.balance), c.balance > 0 ? 1 : 2, "SALDO");
    open_shift_row("S1", "2026-03-10 08:00");
    Cls_CashDesk desk;
    EXPECT_TRUE(desk.Close_Cash(true));
    EXPECT_EQ(balance("CAIXA"), "0.00");
    EXPECT_EQ(scalar("SELECT trim_scale(bamo_valu) FROM Bank_Account_Moviment WHERE bamo_hist"
                     " LIKE 'FECHAMENTO DE CAIXA - %'"),
              c.posted);
    EXPECT_EQ(scalar("SELECT cade_end__time::text FROM Cash_Desk"), "2026-03-10 10:00:00");
    // The next pass uses key S1 again and counts on an empty account, so both tables are cleared.
    conn().execute_script("DELETE FROM Bank_Account_Moviment; DELETE FROM Cash_Desk");
  }
  // No open shift: nothing is closed or posted.
  post("CAIXA", 40, 1, "SALDO");
  Cls_CashDesk desk;
  // Without an open shift the call returns false even with the flag set, and the 40 stay in the
  // account.
  EXPECT_FALSE(desk.Close_Cash(true));
  EXPECT_EQ(balance("CAIXA"), "40.00");
}

TEST_F(CashDeskShiftTest, TheSummaryCoversTheShiftsWindowAndTellsSuppliesFromWithdrawals) {
  // Set around a shift from 08:15 to 02:00 the next day: M0 is too early, M4 too late and M5 on
  // another account, while M1, M2 and M3 fall inside. M3 has no payment type of its own, but R1
  // links it to title T1, which has one and a card.
  conn().execute_script(
      "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_refe, bamo_valu,"
      " bamo_acpa_fkey) VALUES"
      " ('M0', 'CAIXA', '2026-03-10 07:00', 5, NULL),"
      " ('M1', 'CAIXA', '2026-03-10 09:00', 25, ' DIN '),"
      " ('M2', 'CAIXA', '2026-03-10 10:00', 0.004, NULL),"
      " ('M3', 'CAIXA', '2026-03-11 01:00', 60, NULL),"
      " ('M4', 'CAIXA', '2026-03-11 03:00', -7, NULL),"
      " ('M5', 'OUTRA', '2026-03-10 09:00', 99, NULL);"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_acpa_fkey, tore_crca_fkey) VALUES"
      " ('T1', 'CRT', 'VISA');"
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_bamo_fkey, remo_tore_fkey) VALUES"
      " ('R1', 'M3', 'T1');");
  open_shift_row("S1", "2026-03-10 08:15", "2026-03-11 02:00");
  // Reads the summary in date order, one text per row. COALESCE is needed because joining with a
  // NULL would make the whole text NULL.
  const auto rows = [&] {
    std::vector<std::string> out;
    for (db::Recordset rs = conn().open(
             "SELECT trim_scale(csdrs_valor) || '|' || csdrs_suprimento || '|' || csdrs_sangria ||"
             " '|' || COALESCE(csdrs_acpa_fkey, '-') || '|' || COALESCE(csdrs_crca_fkey, '-') ||"
             " '|' || csdrs_site FROM Cashdesk_Resume WHERE csdrs_cade_fkey = 'S1' ORDER BY"
             " csdrs_data");
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  };
  Cls_CashDesk desk;
  desk.Gerar_Resumo("S1");
  // ' DIN ' comes out trimmed, and M3 takes CRT and VISA from its title. M2's 0.004 is positive
  // but less than a cent, and is told as a withdrawal.
  EXPECT_EQ(rows(), (std::vector<std::string>{"25|true|false|DIN|-|001", "0.004|false|true|-|-|001",
                                              "60|false|false|CRT|VISA|001"}));
  // Whole days: from the start day's midnight to the end of the end day; rebuilt, not added.
  Marn_Generic::SaveSetting("ECF_REDUZAO_Z_VINCULADA", "S", "1", "", "VoqMarn");
  desk.Gerar_Resumo("S1");
  desk.Gerar_Resumo("S1");
  // Whole days take in M0 at 07:00 and M4 at 03:00, so five rows; M5 stays out for its account.
  // The second call would make ten if it added to the first.
  EXPECT_EQ(rows().size(), 5u);
  EXPECT_EQ(rows().front(), "5|true|false|-|-|001");
  EXPECT_EQ(rows().back(), "-7|false|true|-|-|001");
  // An open shift ends with its start day; an unknown shift writes nothing.
  conn().execute("UPDATE Cash_Desk SET cade_end__time = NULL");
  desk.Gerar_Resumo("S1");
  // With no end the window stops at the close of 10 March, which leaves M0, M1 and M2. The
  // whole-day setting is still on, so M0 remains.
  EXPECT_EQ(rows().size(), 3u);
  desk.Gerar_Resumo("NENHUM");
  EXPECT_EQ(scalar("SELECT count(*) FROM Cashdesk_Resume WHERE csdrs_cade_fkey = 'NENHUM'"), "0");
}

TEST_F(CashDeskShiftTest, TheInstallationWarnsOfOldPickUpsAndOffersTheChangedPricesLabels) {
  // Set after SetUp, which resets the session; the extra checks of the opening depend on this
  // database name.
  Session().Database = "QIX_SOVRENA";
  // Each check gets rows that pass and rows that must not. O1 is old enough, O2 is too recent and
  // O3 is of branch 002. P1 costs 12.5 against a logged 10, while P2 is still at 3. Of P1's lots,
  // L1 and L2 are in W1, the branch's default store, and L3 is in W2.
  conn().execute_script(
      "UPDATE Site SET site_almx_padrao = 'W1' WHERE site_code = '001';"
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
      " ('01000123', '000123', 'Mercado Bom Preço', 'MERCADO');"
      "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_osst_fkey, oser_abertura,"
      " oser_cust_fkey) VALUES ('O1', '0000000007', '001', '015', '2025-12-01', '01000123'),"
      " ('O2', '0000000008', '001', '015', '2025-12-20', '01000123'),"
      " ('O3', '0000000009', '002', '015', '2025-01-01', '01000123');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_sell_price) VALUES"
      " ('P1', '789001', 'Furadeira', 12.5), ('P2', '789002', 'Broca', 3);"
      "INSERT INTO Produto_Etiqueta_Log (pretl_prod_fkey, pretl_preco) VALUES ('P1', 10),"
      " ('P2', 3);"
      "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero) VALUES"
      " ('W1', 'P1', 'L2'), ('W1', 'P1', 'L1'), ('W1', 'P2', 'L9'), ('W2', 'P1', 'L3')");
  // Declining comes first because it writes nothing, so the second pass starts from the same data.
  for (const bool labels : {false, true}) {
    SCOPED_TRACE(labels);
    host.clear_dialogs();
    std::vector<std::string> listed;
    host.on_modal<frmGeneric_Report>([&](frmGeneric_Report& r) {
      for (int i = 0; i < r.rptGeneric.Records().Count(); ++i)
        listed.push_back(r.rptGeneric.Records().Record(i).Item(1).Value().text_or_empty() + ":" +
                         r.rptGeneric.Records().Record(i).Item(3).Value().text_or_empty());
      r.cmdFechar_Click();
    });
    std::vector<std::string> batches;
    // The label form is given a handler only in the pass that accepts the reprint; when it is
    // declined, the form is not expected.
    if (labels) {
      host.on_modal<products::labels::frmEtiquetas_New>([&](products::labels::frmEtiquetas_New& f) {
        batches.push_back(std::to_string(f.rptEtiq.Records().Count()));
        f.Hide();
      });
    }
    host.on_modal<frmCash_Open>([&](frmCash_Open& d) {
      d.txtTrocoInicial.SetText("0,00");
      d.cmdOpen_Click();
      // Declining the labels leaves the dialog open with nothing written.
      if (!labels) {
        // The click has returned by now, so a dialog still visible shows that the declined opening
        // did not close it. It is then cancelled to end the modal call.
        EXPECT_TRUE(d.Visible());
        d.cmdCancelar.Click();
      }
    });
    host.answer(ui::vbYes);  // the opening confirmed
    host.answer(
        "ATENÇÃO! Há Ordens de Serviço no status 015-PRONTO PARA RETIRADA há mais de 90 dias, "
        "cujas peças devem ser remetidas à central.",
        ui::vbOK);
    host.answer("Alguns produtos sofreram alteração de preço, deseja reimprimir as etiquetas?",
                labels ? ui::vbYes : ui::vbNo);
    if (!labels) host.answer(ui::vbOK);  // the caller's notice of the cancelled opening
    Cls_CashDesk desk;
    EXPECT_EQ(desk.OpenCash(), labels);
    // Opened 99 days ago; 80 days is not old enough, nor is another branch's.
    EXPECT_EQ(listed, std::vector<std::string>{"0000000007:99"});
    // The label form opens once with two rows, one for each of P1's lots in W1. P2 has no new
    // price and L3 is in another store.
    EXPECT_EQ(batches, labels ? std::vector<std::string>{"2"} : std::vector<std::string>{});
    EXPECT_EQ(scalar("SELECT count(*) FROM Cash_Desk"), labels ? "1" : "0");
  }
}

}  // namespace
}  // namespace sales::cash_desk::test
