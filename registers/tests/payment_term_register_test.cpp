// The payment-term register: the instalment plan's percentage budget and entry checks, the
// save's questions and refusals, and a term saved or deleted with its instalments and series
// discounts as one unit.
#include <gtest/gtest.h>

#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "registers/screens/finance/frmInstallmenting.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

using finance_register_test::FinanceRegisterTest;
using registers::frmInstallmenting;

// Asked from ValuesValidation when the plan has no instalment. The answer has to be queued with
// exactly this text before validation runs.
constexpr const char* kNoInstalment =
    "ATENÇÃO: Não há nenhuma parcela definida. Confirma o cadastro?";
// The \r breaks the line and 26 blanks indent the second one. They are part of the text the dialog
// is matched against, so they must stay as they are.
const std::string kIncomplete = "O Percentual Ainda Não Está Completamente Informado!\r" +
                                std::string(26, ' ') + "Você tem Certeza?";

// Tests build a term with new_term and add, then store it with save, and check the result in the
// tables or in a second form. Validation may ask questions, so answers are queued before save is
// called. The company is 01 and codes are filled to four digits, so code 7 is stored under 010007.
class PaymentTermRegisterTest : public FinanceRegisterTest {
 protected:
  // A form editing a new term of the code.
  std::unique_ptr<frmInstallmenting> new_term(const std::string& code) {
    // Clearing sCurrentKey leaves no stored term attached to the form, so the save creates one.
    // Tests that update or delete set the key again themselves. The description 30/60/90 is relied
    // on later to show that a failed update changed nothing.
    auto f = open<frmInstallmenting>();
    f->VoqBeforeAction("BNew");
    f->sCurrentKey.clear();
    f->txtCode.SetText(code);
    f->txtDesc.SetText("30/60/90");
    return f;
  }
  // Values are typed as text with a decimal comma, as a user would. A refused entry raises a
  // dialog, so its answer must be queued first. The increment may be left empty and then counts as
  // 0.
  static void add(frmInstallmenting& f, const std::string& days, const std::string& perc,
                  const std::string& incr = {}, int index = 0) {
    f.txtDays.SetText(days);
    f.txtPerc.SetText(perc);
    f.txtIncr.SetText(incr);
    f.cmdAdd_Click(index);
  }
  static std::string column(frmInstallmenting& f, int col) {
    std::string out;
    // Row 0 is the heading, so instalments start at row 1 and Rows() is always one more than their
    // number.
    for (int row = 1; row < f.Grid.Rows(); ++row) {
      out += (row > 1 ? "|" : "") + f.Grid.TextMatrix(row, col);
    }
    return out;
  }
  // The term's saved instalments as "days:perc:incr:ipi:icms" in order.
  std::string saved_days(const std::string& key) {
    // Each instalment is preceded by its sequence and an equals sign, as in
    // 01=30.00:33.33:0.00:0:0. The casts fix two decimals, so the text does not depend on the
    // scale of the columns.
    return scalar(
        "SELECT string_agg(tald_sequ || '=' || tald_days::numeric(9,2) || ':' ||"
        " tald_perc::numeric(9,2) || ':' || tald_incr::numeric(9,2) || ':' || tald_ipi || ':' ||"
        " tald_icms_st, ' ' ORDER BY tald_sequ) FROM Installmenting_Day"
        " WHERE tald_tall_fkey = $1",
        {db::Value(key)});
  }
  // Follows the order the form needs: announce the action, validate, and write only if validation
  // returned no message. False can therefore mean a refused question as well as a failed write.
  bool save(frmInstallmenting& f) {
    f.VoqBeforeAction("BSave");
    if (!f.ValuesValidation().empty()) return false;
    return f.VoqSave();
  }
};

TEST_F(PaymentTermRegisterTest, ThirdsFillThePlanAndTheCodeIsStoredZeroFilled) {
  auto f = new_term("7");
  add(*f, "30", "33,33");
  add(*f, "60", "33,33");
  // Two thirds make 66,66, which is not full; the 33,34 that follows brings the plan to exactly
  // 100.
  EXPECT_FALSE(f->VerifyGridPercentFull());
  add(*f, "90", "33,34", "1,5");
  EXPECT_EQ(column(*f, frmInstallmenting::kItem), "1|2|3");
  EXPECT_TRUE(f->VerifyGridPercentFull());
  EXPECT_EQ(f->panNumber.Caption(), "O 4º pagamento acontece em:");
  EXPECT_EQ(f->tabTall.Tab(), 1);
  ASSERT_TRUE(save(*f));

  // A new term counts calendar days unless business days are chosen.
  EXPECT_EQ(scalar("SELECT tall_code || ' ' || tall_util_day FROM Installmenting"
                   " WHERE tall_pkey = '010007'"),
            "0007 1");
  EXPECT_EQ(saved_days("010007"),
            "01=30.00:33.33:0.00:0:0 02=60.00:33.33:0.00:0:0 03=90.00:33.34:1.50:0:0");
  // A second form has to read everything from the database, so the check does not rest on what the
  // first one still holds in its grid.
  auto again = open<frmInstallmenting>();
  ASSERT_TRUE(again->Search("7"));
  EXPECT_EQ(column(*again, frmInstallmenting::kPerc), "33,33|33,33|33,34");
  EXPECT_EQ(column(*again, frmInstallmenting::kDias), "30|60|90");
}

TEST_F(PaymentTermRegisterTest, APercentageBeyondTheBudgetIsRefused) {
  auto f = new_term("1");
  // Three times 33,33 is 99,99, which already counts as used up. Even 0,01 is then refused,
  // although the total would be exactly 100.
  add(*f, "30", "33,33");
  add(*f, "60", "33,33");
  add(*f, "90", "33,33");
  host.answer("Porcentagem Esgotada!", ui::vbOK);
  add(*f, "120", "0,01");
  // Four rows are the heading and three instalments. The refused value stays in its field for the
  // user to correct.
  EXPECT_EQ(f->Grid.Rows(), 4);
  EXPECT_EQ(f->txtPerc.Text(), "0,01");
}

TEST_F(PaymentTermRegisterTest, AnEntryShownInRedNeverReachesTheGrid) {
  // The percentage may not pass 100, days may not be negative, and an increment of 200 is too
  // high. Days and percentage are required, so leaving all three empty reports two errors, not
  // three.
  struct Case {
    const char* days;
    const char* perc;
    const char* incr;
    const char* message;  // empty: added
  } cases[] = {
      {"30", "abc", "", "Informação inválida no campo\rPorcentagem\r1 erro  foi detectado!"},
      {"30", "101", "", "Informação inválida no campo\rPorcentagem\r1 erro  foi detectado!"},
      {"-1", "10", "", "Informação inválida no campo\rDias\r1 erro  foi detectado!"},
      {"30", "10", "200", "Informação inválida no campo\rAcréscimo\r1 erro  foi detectado!"},
      {"", "", "",
       "Informações inválidas nos campos\rDias, Porcentagem\r2 erros  foram detectados!"},
      {"30", "10", "", ""},
  };
  auto f = new_term("1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.days) + "/" + c.perc + "/" + c.incr);
    const int rows = f->Grid.Rows();
    if (*c.message) host.answer(c.message, ui::vbOK);
    add(*f, c.days, c.perc, c.incr);
    EXPECT_EQ(f->Grid.Rows(), rows + (*c.message ? 0 : 1));
  }
  // One case alone gets through, so the column holds a single value, its empty increment shown as
  // 0.
  EXPECT_EQ(column(*f, frmInstallmenting::kAcrescimo), "0");

  // The colour is the field's validity mark; Enter keeps the focus on a red field.
  f->txtPerc.SetText("101");
  EXPECT_EQ(f->txtPerc.ForeColor(), 255);
  f->txtPerc.SetText("100");
  EXPECT_EQ(f->txtPerc.ForeColor(), 0);
}

TEST_F(PaymentTermRegisterTest, ASaveAsksWhenThePlanIsEmptyOrIncomplete) {
  // The limit for asking lies between the last cases: 50 + 49,5 = 99,5 passes without a question,
  // while 50 + 49,4 = 99,4 asks. Yes saves the plan as it is, and No saves nothing.
  struct Case {
    std::vector<const char*> percentages;
    std::string question;  // empty: none
    int answer;
    bool saved;
  } cases[] = {
      {{}, kNoInstalment, ui::vbYes, true},
      {{}, kNoInstalment, ui::vbNo, false},
      {{"50", "49,5"}, "", 0, true},
      {{"50", "49,4"}, kIncomplete, ui::vbNo, false},
      {{"50", "49,4"}, kIncomplete, ui::vbYes, true},
  };
  int code = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(code);
    // Each case uses its own code, so a term saved by an earlier case cannot affect the count.
    auto f = new_term(std::to_string(code));
    for (const char* perc : c.percentages) add(*f, "30", perc);
    if (!c.question.empty()) host.answer(c.question, c.answer);
    EXPECT_EQ(save(*f), c.saved);
    // Three zeros fill the code to four digits only while it has one digit, which holds for the
    // five cases here.
    const std::string key = "01" + std::string(3, '0') + std::to_string(code);
    EXPECT_EQ(scalar("SELECT count(*) FROM Installmenting WHERE tall_pkey = $1", {db::Value(key)}),
              c.saved ? "1" : "0");
    ++code;
  }
  // A refused save says why; the Adds that follow ask nothing.
  auto f = new_term("9");
  host.answer(kNoInstalment, ui::vbNo);
  f->VoqBeforeAction("BSave");
  EXPECT_NE(f->ValuesValidation().find("Nenhuma condição de pagamento informada"),
            std::string::npos);
  add(*f, "30", "10");
  EXPECT_EQ(f->Grid.Rows(), 2);
}

TEST_F(PaymentTermRegisterTest, AThresholdThatIsNotANumberIsRefusedAndNothingIsSaved) {
  for (const char* typed : {"1;D", "abc", "150"}) {
    SCOPED_TRACE(typed);
    auto f = new_term("3");
    // A full instalment keeps the plan questions out of the way, so the discount field is the only
    // thing validation can report. The value 150 is a number but is out of range, and gets the
    // same message as text.
    add(*f, "30", "100");
    f->txtDescontoMaximo.SetText(typed);
    f->VoqBeforeAction("BSave");
    EXPECT_EQ(f->ValuesValidation(),
              "Informação inválida no campo\rDesconto Médio\r1 erro  foi detectado!");
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Installmenting"), "0");
}

TEST_F(PaymentTermRegisterTest, SeriesDiscountsAreOnePerSeries) {
  auto f = new_term("4");
  add(*f, "30", "100");
  // List index 0 is series 1 and index 1 is series 2, as the saved rows show. The selection
  // survives an add, which is why clicking again at once meets the duplicate check.
  f->cmbSerie.SetListIndex(0);
  f->cpdnumDesconto.SetValue(5.5);
  f->cmdAddDiscount_Click();
  host.answer("Já existe um desconto para esta série!", ui::vbOK);
  f->cmdAddDiscount_Click();
  f->cmbSerie.SetListIndex(1);
  f->cpdnumDesconto.SetValue(10);
  f->cmdAddDiscount_Click();
  ASSERT_EQ(f->lvwDiscount.ItemCount(), 2);
  ASSERT_TRUE(save(*f));
  EXPECT_EQ(scalar("SELECT string_agg(tase_seri_fkey || '=' || tase_discount::numeric(9,2), ' '"
                   " ORDER BY tase_seri_fkey) FROM Installmenting_Fiscal_Series"),
            "1=5.50 2=10.00");
}

TEST_F(PaymentTermRegisterTest, AFailedSaveLeavesTheTermAndItsPlanAsTheyWere) {
  auto f = new_term("5");
  add(*f, "30", "50");
  add(*f, "60", "50");
  f->cmbSerie.SetListIndex(0);
  f->cmdAddDiscount_Click();
  ASSERT_TRUE(save(*f));

  // The update fails on its last statement: a second discount row of the same series.
  f->sCurrentKey = "010005";
  f->txtDesc.SetText("MUDOU");
  f->cmdRemove_Click();
  // Put straight into the list, past the check in cmdAddDiscount_Click, so that the duplicate is
  // met only when the row is written.
  ui::ListItem& twin = f->lvwDiscount.AddItem(-1, {}, "1 - SÉRIE UM");
  twin.SetSubItems(1, "3");
  twin.SetSubItems(2, "1");
  f->VoqBeforeAction("BEdit");
  host.answer(ui::vbOK);  // the shared error handler's report of the duplicate
  EXPECT_FALSE(f->VoqSave());
  // Term, instalments and discounts are all checked, because the earlier statements of the update
  // had already touched them when the last one failed.
  EXPECT_EQ(scalar("SELECT tall_desc FROM Installmenting WHERE tall_pkey = '010005'"), "30/60/90");
  EXPECT_EQ(saved_days("010005"), "01=30.00:50.00:0.00:0:0 02=60.00:50.00:0.00:0:0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Installmenting_Fiscal_Series"), "1");
}

TEST_F(PaymentTermRegisterTest, AnUpdateStampsTheDayAndStoredOddValuesLoadAsTheDefaults) {
  // The clock is pinned half a minute before midnight on both connections, so the date stamped
  // does not depend on the day the test runs.
  voq::test::ClockPin clock(vb::DateTime::from_parts(2026, 4, 30, 23, 59, 30),
                            {&conn(), &Session().Connection()});
  // A day type of 0 and a deviation of dfm are not values the form writes back. They load as the
  // option optDays0 and as switched off, and the save replaces them with 2 and null. It also
  // clears the old tall_expo_date.
  conn().execute(
      "INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc, tall_util_day, tall_desvio,"
      " tall_regi_date, tall_expo_date, tall_acpa_fkey)"
      " VALUES ('010008', '0008', 'ANTIGA', 0, 'dfm', '2020-01-01', '2020-01-02', NULL)");
  // The tax mark on this instalment is what disables chkEmbutir_IPI after loading.
  conn().execute(
      "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
      " tald_perc, tald_ipi) VALUES ('01000801', '010008', '01', 30, 100, 1)");
  auto f = open<frmInstallmenting>();
  ASSERT_TRUE(f->Search("8"));
  EXPECT_TRUE(f->optDays0.Value());
  EXPECT_TRUE(f->optDesvio_Desligado.Value());
  EXPECT_FALSE(f->chkEmbutir_IPI.Enabled());
  EXPECT_EQ(f->cboTipo_Pagamento.ListIndex(), 0);
  ASSERT_TRUE(save(*f));
  EXPECT_EQ(scalar("SELECT tall_util_day || ' ' || coalesce(tall_desvio, 'null') || ' ' ||"
                   " (tall_regi_date = '2026-04-30') || ' ' || coalesce(tall_expo_date::text,"
                   " 'null') FROM Installmenting WHERE tall_pkey = '010008'"),
            "2 null true null");
  EXPECT_EQ(saved_days("010008"), "01=30.00:100.00:0.00:1:0");

  // Removing the tax instalment gives the embed switches back.
  f->Grid.SetRow(1);
  f->cmdRemove_Click();
  EXPECT_TRUE(f->chkEmbutir_IPI.Enabled());
  EXPECT_EQ(f->panNumber.Caption(), "O 1º pagamento acontece em:");
}

TEST_F(PaymentTermRegisterTest, DeletingATermTakesItsInstalmentsAndDiscountsWithIt) {
  auto f = new_term("6");
  add(*f, "30", "100");
  f->cmbSerie.SetListIndex(1);
  f->cmdAddDiscount_Click();
  ASSERT_TRUE(save(*f));
  f->sCurrentKey = "010006";
  EXPECT_TRUE(f->VoqDelete());
  // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
  EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM Installmenting) +"
                   " (SELECT count(*) FROM Installmenting_Day) +"
                   " (SELECT count(*) FROM Installmenting_Fiscal_Series)"),
            "0");
}

}  // namespace
