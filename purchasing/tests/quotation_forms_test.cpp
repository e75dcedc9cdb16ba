// The exchange-rate list and the new-rate form: the filter, entering, replacing and deleting a
// rate, the checks of the entry, the rights, the cost recalculation offered for a new rate,
// and two workstations entering the same currency and day.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/screens/inbound/audit/frmQuotation.h"
#include "purchasing/screens/inbound/audit/frmQuotation_Maintance.h"
#include "purchasing/screens/inbound/audit/quotation_commands.h"
#include "shell/commands/command_registry.h"

namespace purchasing::quotations {
namespace {

// Runs the rate forms against a real database with the clock held at 5 March 2026, and checks the
// stored rates and product costs as text. Dialogs are scripted: a test queues its answers in the
// order the dialogs will come, then saves or deletes, and the text of a queued answer says which
// dialog is expected. The forms live in a shared registry, so they are unloaded between tests and
// wherever a fresh entry is needed. The last test runs two processes to see what happens when both
// replace the same rate at once.
constexpr const char* kRecalcQuestion =
    "Cotação Registrada.\n\nDeseja recalcular o custo de todas das mercadorias importadas com "
    "esta moeda?";
// Asked when the currency already has a rate on that day. Yes removes the old row and adds the new
// one; No closes the form and keeps the old rate.
constexpr const char* kReplaceQuestion =
    "Já existe uma cotação para esta Moeda / Data. Deseja substituir ? ";

class QuotationFormsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Both the test's connection and the session's are pinned to the same moment, so "today"
    // agrees between them. This comes after the base SetUp, which has to provide the connections
    // first.
    clock_.emplace(vb::DateTime::from_parts(2026, 3, 5, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
    grant_form_rights({"MNU_FINANC_COTACAO_MOEDAS", "frmQuotation_Maintance"});
    // The description of the dollar has a trailing blank, which the list entry "DOLAR AMERICANO -
    // US$" must not show.
    conn().execute(
        "INSERT INTO Monetary (mone_pkey, mone_desc, mone_symb) VALUES"
        " ('USD', 'DOLAR AMERICANO ', 'US$'), ('EUR', 'EURO', '€')");
  }
  // Undoes the set-up in reverse: the forms go first, while session and clock still exist, then
  // the pin is released before the base class ends the session. The registry outlives a test, so a
  // form left loaded would reach the next one.
  void TearDown() override {
    Forms().unload<frmQuotation>();
    Forms().unload<frmQuotation_Maintance>();
    clock_.reset();
    SessionTest::TearDown();
  }
  // Stores a rate directly, without the form's checks, rights or questions, to prepare a state for
  // a test.
  void rate(const char* currency, const char* day, const char* value) {
    conn().execute(
        "INSERT INTO Monetary_Quotation (moqu_mone_fkey, moqu_dia, moqu_valu) VALUES ($1,"
        " $2::timestamp, $3::numeric)",
        {db::Value(currency), db::Value(day), db::Value(value)});
  }
  // Gives all stored rates in a fixed order, by currency and then day, or an empty text when there
  // are none. Comparing the whole text also shows up a duplicate row for the same day.
  std::string rates() {
    return conn()
        .open(
            "SELECT COALESCE(string_agg(moqu_mone_fkey || ' ' || moqu_dia::date || ' ' ||"
            " moqu_valu, '; ' ORDER BY moqu_mone_fkey, moqu_dia), '') FROM Monetary_Quotation")
        .Fields(0)
        .Value()
        .text_or_empty();
  }
  // Gives the purchase price and the day of the rate it was worked out from, with "-" for a
  // product that was not recalculated.
  std::string product_cost(const char* key) {
    return conn()
        .open(
            "SELECT prod_buy__pric || ' ' || COALESCE(prod_moqu_dia_fkey::date::text, '-')"
            " FROM Product WHERE prod_pkey = $1",
            {db::Value(key)})
        .Fields(0)
        .Value()
        .text_or_empty();
  }
  // Opens the new-rate form, fills it and saves.
  frmQuotation& enter(const char* currency, vb::DateTime day, const char* value) {
    // The form comes from the registry, so the reference can still be asked whether it is loaded
    // after saving has closed it.
    frmQuotation& f = Forms().get<frmQuotation>();
    f.Show();
    // A null currency leaves the box as the form opened it, which is how a missing currency is
    // tested.
    if (currency) f.cboUnidMonetaria.SetListIndex(ui::find_key(f.cboUnidMonetaria, currency));
    f.dtpDataCotacao.SetValue(day);
    f.txtValor.SetText(value);
    // The dialogs come up during this click, so their answers must be queued before enter() is
    // called.
    f.cmdSave.user_click();
    return f;
  }
  static vb::DateTime D(int y, int m, int d) { return vb::DateTime::from_parts(y, m, d); }

  // Optional because the pin can be set only once the connections exist, and has to be released
  // before they go.
  std::optional<voq::test::ClockPin> clock_;
  ui_test::TestHost host;
};

// Narrows four rates step by step by day, currency and start date. The list opens empty although
// two rates exist for today; it fills only on refresh.
TEST_F(QuotationFormsTest, TheMenuCommandOpensTheListEmptyAndTheFilterNarrowsIt) {
  rate("USD", "2026-03-05", "5.1234");
  rate("EUR", "2026-03-05", "6");
  rate("USD", "2026-03-01", "5");
  rate("USD", "2026-02-27", "4.9");
  shell::CommandRegistry commands;
  add_quotation_commands(commands);
  (*commands.find("CALL_Financ_Cotacao_Moedas"))();
  frmQuotation_Maintance& f = Forms().get<frmQuotation_Maintance>();
  ASSERT_TRUE(f.Visible());
  EXPECT_FALSE(f.modal());
  EXPECT_EQ(f.lvwQuotation.ItemCount(), 0);
  EXPECT_EQ(f.cboUnidMonetaria.Text(), "<TODOS>");
  EXPECT_EQ(f.cboUnidMonetaria.List(1), "DOLAR AMERICANO - US$");

  // Today, every currency, newest first.
  f.cmdRefreshGrid.user_click();
  ASSERT_EQ(f.lvwQuotation.ItemCount(), 2);
  EXPECT_EQ(f.panTotal.Caption(), "2");
  // The stored 5.1234 is listed with two decimals.
  EXPECT_EQ(f.lvwQuotation.Item(1).SubItems(2), "5,12");

  // One currency from 1 March to 5 March: the end day counts to its last second.
  f.cboUnidMonetaria.SetListIndex(ui::find_key(f.cboUnidMonetaria, "USD"));
  f.dtpPeriodoInicio.SetValue(D(2026, 3, 1));
  f.cmdRefreshGrid.user_click();
  // The dollar rate of 27 February lies before the start day and drops out, leaving 5 and 1 March.
  ASSERT_EQ(f.lvwQuotation.ItemCount(), 2);
  EXPECT_EQ(f.lvwQuotation.Item(1).Text(), "05/03/2026");
  EXPECT_EQ(f.lvwQuotation.Item(2).Text(), "01/03/2026");
  EXPECT_EQ(f.lvwQuotation.Item(2).SubItems(1), "DOLAR AMERICANO - US$");

  // No start day: every day; a key with a quote is only a value.
  f.dtpPeriodoInicio.SetValue(std::nullopt);
  // Clearing the start day lifts the period altogether, so the end date is disabled. The currency
  // still applies, which gives three dollar rates and not all four.
  EXPECT_FALSE(f.dtpPeriodoFinal.Enabled());
  f.cmdRefreshGrid.user_click();
  EXPECT_EQ(f.lvwQuotation.ItemCount(), 3);
}

// Covers a missing currency, text, an empty value, zero, a negative value and one too large. The
// last is reported as an invalid value, not as one that fails to be above zero. Several faults
// come in a single message.
TEST_F(QuotationFormsTest, BadEntriesAreListedAndNothingIsStored) {
  struct Case {
    const char* currency;
    const char* value;
    const char* message;
  } cases[] = {
      {nullptr, "abc", "Erros encontrados: \n- Unidade Monetária\n- Valor\n"},
      {"USD", "", "Erros encontrados: \n- Valor\n"},
      {"USD", "0", "Erros encontrados: \n- Valor (deve ser maior que zero)\n"},
      {"USD", "-5,2", "Erros encontrados: \n- Valor (deve ser maior que zero)\n"},
      {"USD", "99999999999999999999", "Erros encontrados: \n- Valor\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    host.answer(c.message, ui::vbOK);
    frmQuotation& f = enter(c.currency, D(2026, 3, 5), c.value);
    EXPECT_TRUE(f.Visible());  // the form stays open with the entry
    // The rejected entry is still in the open form, so it is unloaded to let the next case start
    // from a new one.
    Forms().unload<frmQuotation>();
  }
  EXPECT_EQ(rates(), "");
}

// Takes one imported product through four new rates, with a second product in another currency to
// show that only the currency entered is recalculated.
TEST_F(QuotationFormsTest, ANewRateOffersTheRecalculationWhichWritesCostsOnlyOnYes) {
  // The cost and the percentage have more decimals than the calculation keeps. Rounding them to
  // 10.124 and 12.35 instead of cutting them would give 62.5587.
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_mone_fkey, prod_cust_exte,"
      " prod_nacionalizacao, prod_buy__pric) VALUES ('P1', 'P1', 'CHIP', 'USD', 10.1239, 12.349, "
      "1),"
      " ('P2', 'P2', 'CABO', 'EUR', 3, 0, 1)");
  // No: the rate is stored and the products are left as they were.
  host.answer(kRecalcQuestion, ui::vbNo);
  frmQuotation& f = enter("USD", D(2026, 3, 4), "5,00");
  // A stored rate closes the form, whatever the answer about the recalculation.
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(rates(), "USD 2026-03-04 5.0000");
  EXPECT_EQ(product_cost("P1"), "1.0000 -");

  // Yes: 5.5 × 10.123 (cost cut to three decimals) × 1.1234 (12.34 %, cut to two) = 62.54698…,
  // as money 62.5470, stored with the rate's day.
  host.answer(kRecalcQuestion, ui::vbYes);
  enter("USD", D(2026, 3, 5), "5,5");
  EXPECT_EQ(product_cost("P1"), "62.5470 2026-03-05");
  EXPECT_EQ(product_cost("P2"), "1.0000 -");

  // A rate dated after today: the recalculation takes the latest one up to today.
  host.answer(kRecalcQuestion, ui::vbYes);
  enter("USD", D(2026, 3, 9), "9");
  // The rate of 5 March is still the latest up to today, so the same cost is written again; using
  // the new rate of 9 would have given 102.3496.
  EXPECT_EQ(product_cost("P1"), "62.5470 2026-03-05");

  // A currency without any rate up to today says the costs were not recalculated.
  host.answer(kRecalcQuestion, ui::vbYes);
  host.answer("Esta moeda não tem cotação até a data de hoje: os custos não foram recalculados.",
              ui::vbOK);
  enter("EUR", D(2026, 3, 20), "6");
  EXPECT_EQ(product_cost("P2"), "1.0000 -");
}

TEST_F(QuotationFormsTest, ReplacingADaysRateLeavesOneRowAndNoKeepsTheOld) {
  rate("USD", "2026-03-05", "5");
  host.answer(kReplaceQuestion, ui::vbNo);
  // No also closes the form, but writes nothing.
  EXPECT_FALSE(enter("USD", D(2026, 3, 5), "5,2").loaded());
  EXPECT_EQ(rates(), "USD 2026-03-05 5.0000");

  host.answer(kReplaceQuestion, ui::vbYes);
  enter("USD", D(2026, 3, 5), "5,2");
  EXPECT_EQ(rates(), "USD 2026-03-05 5.2000");
  // The two dialogs are the replacement questions of the two saves; any further one would raise
  // the count.
  EXPECT_EQ(host.dialog_texts().size(), 2u);  // no recalculation offered on a replacement
}

// Replacing is a deletion followed by an insertion, and both must stand or fall together. The
// added constraint accepts the old rate of 5 and refuses 150, so the failure comes after the
// deletion.
TEST_F(QuotationFormsTest, AFailedAddDuringTheReplacementKeepsTheOldRate) {
  rate("USD", "2026-03-05", "5");
  // The new row is refused by the server: the deletion is undone with it.
  conn().execute(
      "ALTER TABLE Monetary_Quotation ADD CONSTRAINT test_small CHECK (moqu_valu < 100)");
  host.answer(kReplaceQuestion, ui::vbYes);
  host.answer(
      "A cotação não foi gravada. Outra estação pode ter registrado uma cotação para esta "
      "Moeda / Data; atualize a lista e tente novamente.",
      ui::vbOK);
  // After a failed save the form stays open with the entry, so that the user can try again.
  EXPECT_TRUE(enter("USD", D(2026, 3, 5), "150").Visible());
  EXPECT_EQ(rates(), "USD 2026-03-05 5.0000");
}

// Two currencies have a rate on the same day, and deleting the dollar's must leave the euro's. The
// first answer is No, which must change nothing.
TEST_F(QuotationFormsTest, TheListDeletesTheDaysRatesOfTheCurrencyWithTheRight) {
  rate("USD", "2026-03-05", "5");
  rate("EUR", "2026-03-05", "6");
  frmQuotation_Maintance& f = Forms().get<frmQuotation_Maintance>();
  f.Show();
  f.cboUnidMonetaria.SetListIndex(ui::find_key(f.cboUnidMonetaria, "USD"));
  f.cmdRefreshGrid.user_click();
  ASSERT_EQ(f.lvwQuotation.ItemCount(), 1);
  f.lvwQuotation.SetSelectedItem(&f.lvwQuotation.Item(1));
  host.answer("Deseja apagar a cotação ?", ui::vbNo);
  f.tbrQuotation_ButtonClick("Excluir");
  EXPECT_EQ(rates(), "EUR 2026-03-05 6.0000; USD 2026-03-05 5.0000");

  // The row is selected again before the second attempt, as the deletion works on the selected
  // row.
  f.lvwQuotation.SetSelectedItem(&f.lvwQuotation.Item(1));
  host.answer("Deseja apagar a cotação ?", ui::vbYes);
  f.tbrQuotation_ButtonClick("Excluir");
  EXPECT_EQ(rates(), "EUR 2026-03-05 6.0000");
  // The list is brought up to date after the deletion. It is still filtered by the dollar, so the
  // remaining euro rate does not appear.
  EXPECT_EQ(f.lvwQuotation.ItemCount(), 0);
}

// Takes the rights away in two steps: first those for replacing and deleting, then all of them.
// The same rate must survive every attempt.
TEST_F(QuotationFormsTest, WithoutTheRightsNothingIsInsertedReplacedOrDeleted) {
  conn().execute("DELETE FROM VOQ_Rights");
  grant_form_rights({"MNU_FINANC_COTACAO_MOEDAS", "frmQuotation_Maintance", "HI"});
  rate("EUR", "2026-03-05", "6");
  // The right to replace is checked after the question is answered with Yes, so the question comes
  // first and the refusal second. Deleting below follows the same order.
  host.answer(kReplaceQuestion, ui::vbYes);
  host.answer("Você não possui permissão para substituir cotações.", ui::vbOK);
  enter("EUR", D(2026, 3, 5), "7");

  frmQuotation_Maintance& f = Forms().get<frmQuotation_Maintance>();
  f.Show();
  f.cmdRefreshGrid.user_click();
  f.lvwQuotation.SetSelectedItem(&f.lvwQuotation.Item(1));
  host.answer("Deseja apagar a cotação ?", ui::vbYes);
  host.answer("Você não possui permissão para excluir cotações.", ui::vbOK);
  f.tbrQuotation_ButtonClick("Excluir");
  EXPECT_EQ(rates(), "EUR 2026-03-05 6.0000");

  conn().execute("DELETE FROM VOQ_Rights");
  // Unloaded so that the next entry starts from a new form. The dollar has no rate on this day, so
  // this is an insertion, refused without any question before it.
  Forms().unload<frmQuotation>();
  host.answer("Você não possui permissão para incluir cotações.", ui::vbOK);
  enter("USD", D(2026, 3, 5), "5");
  EXPECT_EQ(rates(), "EUR 2026-03-05 6.0000");
}

// Both processes find the old rate and agree to replace it. Whichever way they overlap, exactly
// one row may remain, and it must belong to a station that was not refused.
TEST_F(QuotationFormsTest, TwoWorkstationsReplacingTheSameDayLeaveOneRate) {
  rate("USD", "2026-03-05", "5");
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const auto& together) {
        become_workstation();
        // Left to the process's end: the refusal may not come, and its answer stays queued.
        auto* station = new ui_test::TestHost;
        // The first answer is for the replacement question. The second names no text and serves
        // the refusal, if it comes.
        station->answer(kReplaceQuestion, ui::vbYes);
        station->answer(ui::vbOK);
        frmQuotation& f = Forms().get<frmQuotation>();
        f.Show();
        f.cboUnidMonetaria.SetListIndex(ui::find_key(f.cboUnidMonetaria, "USD"));
        f.dtpDataCotacao.SetValue(D(2026, 3, 5));
        f.txtValor.SetText(i == 0 ? "5,1" : "5,2");
        // Holds each process until both have filled in their form, so that the two saves run as
        // close together as possible.
        together();
        f.cmdSave.user_click();
        // A failed check inside the child process is returned as 2, apart from the two regular
        // outcomes.
        if (::testing::Test::HasFailure()) return 2;
        // A single dialog means the question alone, so the rate was stored; two mean the question
        // and a refusal.
        return station->dialogs().size() == 2 ? 1 : 0;  // 1: refused, nothing stored
      });
  ASSERT_EQ(outcomes.size(), 2u);
  // Outcomes 0 and 0 mean one save followed the other, and 0 and 1 mean one was refused. Two
  // refusals add up to 2 and fail, as the day's rate would then not have been replaced by anyone.
  EXPECT_LT(outcomes[0] + outcomes[1], 2) << "one of the two must have stored its rate";
  EXPECT_LE(std::max(outcomes[0], outcomes[1]), 1);
  const std::string stored = rates();
  // A refused station must leave the other's value in place. When neither was refused, either
  // value may be the last one written, so the final check accepts both.
  if (outcomes[1] == 1) EXPECT_EQ(stored, "USD 2026-03-05 5.1000");
  if (outcomes[0] == 1) EXPECT_EQ(stored, "USD 2026-03-05 5.2000");
  EXPECT_TRUE(stored == "USD 2026-03-05 5.1000" || stored == "USD 2026-03-05 5.2000") << stored;
}

}  // namespace
}  // namespace purchasing::quotations
