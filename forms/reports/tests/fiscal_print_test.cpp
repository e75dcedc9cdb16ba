// The printing of outgoing fiscal documents on pre-printed forms, on the real database: the
// number taken from the series counter under a row lock (two workstations never print one
// number), the duplicates numbered in due-date order with the receivables born from them,
// the verdicts (confirm, new number, give up) and the series layouts not yet installed.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/services/stock_services.h"
#include "core/tests/session_test.h"
#include "forms/reports/fiscal_print_state.h"
#include "forms/reports/fiscal_print_store.h"
#include "forms/screens/reports/frm_Print.h"
#include "platform/ui/ui.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"
#include "stock/posting/stock_store.h"

namespace {

// The start of the print question. The tests append the ten-digit number they expect the dialog to
// propose, so a prompt with any other number does not match the scripted answer.
const char* kQuestion = "Deseja Imprimir a Nota com este Número ?\r\n\r\nNúmero: ";

// Each test starts with both series counters at 41, which makes 0000000042 the next number. D1 on
// series 9 carries the duplicates, the payable, the bank movement and the stock rows; D2 on series
// 1 has none of them, so it suits the tests about the counter and the layouts alone. Answers to
// dialogs are queued on the host before the action that raises them.
class FiscalPrintTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The counters are stored without zero filling while a number taken is written with ten
    // digits. A counter that reads "41" again therefore shows that the earlier text came back, not
    // a recomputed number.
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('FIOU9_ACTU_NUMBER', '41'),"
        " ('FIOU1_ACTU_NUMBER', '41')");
    conn().execute("INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('C1', ' Loja Azul ')");
    // The blanks around the series name, like those around the customer's, are there to prove that
    // the dialog trims what it shows.
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name) VALUES ('9', ' Série Nove '),"
        " ('1', 'Um')");
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey, fiou_seri, fiou_out__date)"
        " VALUES ('D1', 'C1', '9', '2024-01-01'), ('D2', 'C1', '1', NULL)");
    // Two instalments, listed against their due dates; the second was renegotiated into R.
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_valu, tore_disc_valu,"
        " tore_orig_due__date) VALUES ('A', 'D1', 100, 0, '2024-03-10'),"
        " ('B', 'D1', 50, 5, '2024-02-10'), ('R', 'D1', 45, 0, '2024-04-10')");
    // This link makes R the successor of B, so R is numbered after B's position with the suffix
    // -R1 and not as a third instalment.
    conn().execute(
        "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey, rere_new__tore_fkey)"
        " VALUES ('B', 'R')");
    // The payable hangs on R and holds the placeholder @DOCUMENTO in three columns. The tail of
    // the document number is long enough to be cut once the placeholder is replaced.
    conn().execute(
        "INSERT INTO Account_ToPay (topa_pkey, topa_taxa_tore_fkey, topa_docu_numb, topa_desc,"
        " topa_memo) VALUES ('P', 'R', 'T@DOCUMENTO-longer', 'Taxa @DOCUMENTO', 'm @DOCUMENTO')");
    // M is reached from R only through the movement RM, so a number found on it proves that the
    // print followed that link.
    conn().execute("INSERT INTO Bank_Account_Moviment (bamo_pkey) VALUES ('M')");
    conn().execute(
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_bamo_fkey)"
        " VALUES ('RM', 'R', 'M')");
    conn().execute("INSERT INTO Kardex (kard_fiou_fkey) VALUES ('D1'), ('D1')");
    // The print state and the stock services outlive a single test: one test clears the services
    // and others leave the printed flag set, so both are put back here.
    forms::fiscal_print_state() = {};
    stock::install_stock_services();
  }

  // Opens the dialog as the invoice print does; its activation asks the first question.
  std::unique_ptr<frm_Print> open(const std::string& doc, const std::string& series,
                                  const std::string& number, bool reprint = false) {
    // The document, series, number and reprint flag must be set before Show, because the
    // activation already asks about that number and may print. The answers to those questions have
    // to be queued before this helper is called.
    auto f = std::make_unique<frm_Print>();
    f->Load();
    f->FiouPkey(doc);
    f->sSerie = series;
    f->sNumberSeq = number;
    f->Reimpressao(reprint);
    f->Show();
    return f;
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  std::string counter(const char* series = "9") {
    return text(std::string("SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = 'FIOU") + series +
                "_ACTU_NUMBER'");
  }
  // One line for all receivables in key order, each as key=number:value-discount. A missing number
  // shows as "-" and trailing zeros are dropped, so the untouched B reads "B=-:50-5".
  std::string duplicates() {
    return text(
        "SELECT string_agg(tore_pkey || '=' || COALESCE(tore_docu_numb, '-') || ':' || "
        "trim_scale(tore_valu)::text || '-' || trim_scale(tore_disc_valu)::text, ' ' ORDER BY "
        "tore_pkey) FROM Account_ToReceive");
  }

  // As a member it is built with the fixture, before SetUp and before any form opens, so no dialog
  // can appear without it.
  ui_test::TestHost host;
};

// Both connections ask for 42 while the counter stands at 41. The row lock makes the second one
// see the counter already moved, so exactly one call returns Taken. The tally is atomic because
// the calls come from different workstations at once.
TEST_F(FiscalPrintTest, TwoWorkstationsNeverTakeOneNumberAndAGivenBackNumberIsFreeAgain) {
  std::atomic<int> taken{0};
  run_on_workstations(2, [&](int, db::Connection& c) {
    std::optional<forms::TakenNumber> number;
    if (forms::begin_print_attempt(c, "D2", "1", "0000000042", false, false, std::nullopt,
                                   number) == forms::TakeResult::Taken)
      ++taken;
  });
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(counter("1"), "0000000042");
  // The pair is the number taken and the counter text it replaced; giving it back writes the
  // second only while the counter still holds the first.
  forms::give_back_print_number(conn(), "1", {"0000000042", "41"});
  EXPECT_EQ(counter("1"), "41");
  // A number given back after another print took a later one leaves the counter alone.
  std::optional<forms::TakenNumber> number;
  ASSERT_EQ(forms::begin_print_attempt(conn(), "D2", "1", "0000000042", false, false, std::nullopt,
                                       number),
            forms::TakeResult::Taken);
  // Stands for a later print on another workstation. The counter now holds 43 and not the 42 being
  // given back, so restoring 41 would let 42 and 43 be issued again.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '0000000043' WHERE sett_pkey = 'FIOU1_ACTU_NUMBER'");
  forms::give_back_print_number(conn(), "1", *number);
  EXPECT_EQ(counter("1"), "0000000043");
}

TEST_F(FiscalPrintTest, AConfirmedPrintNumbersTheDuplicatesInDueOrderAndRecordsTheNumber) {
  // With this setting at 0 the confirmation is expected to leave the exit date null, although D1
  // starts with 2024-01-01.
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('NF_DATA_SAIDA_AUTOMATICO', '0')");
  host.answer(kQuestion + std::string("0000000042"), ui::vbYes);
  auto f = open("D1", "9", "0000000042");
  EXPECT_EQ(f->panRazao.Caption(), "Loja Azul");
  EXPECT_EQ(f->panSerie.Caption(), "9 - Série Nove");
  EXPECT_TRUE(forms::fiscal_print_state().bNF_Printed);
  // The short number is the last six digits: 0000000042 becomes 000042.
  EXPECT_EQ(forms::fiscal_print_state().sNF_ShortNumber, "000042");
  EXPECT_EQ(counter(), "0000000042");  // taken while the form is printed
  // B is due on 10 February and A on 10 March, so B is number 1 and A number 2 although A comes
  // first by key. R replaces B and becomes 1-R1. The discount of B is folded into its value: 50
  // less 5 gives 45 with a discount of 0.
  EXPECT_EQ(duplicates(), "A=0000000042/2:100-0 B=0000000042/1:45-0 R=0000000042/1-R1:45-0");
  // The replaced document number is cut to 20 characters: "T" and the ten digits make 11, "/1-R1"
  // brings it to 16, and only "-lon" of "-longer" still fits. The description and the memo are not
  // cut here.
  EXPECT_EQ(
      text("SELECT topa_docu_numb || '|' || topa_desc || '|' || topa_memo FROM Account_ToPay"),
      "T0000000042/1-R1-lon|Taxa 0000000042/1-R1|m 0000000042/1-R1");
  EXPECT_EQ(text("SELECT bamo_docu_numb FROM Bank_Account_Moviment"), "0000000042/1-R1");
  f->cmdAction[frm_Print::kConfirm].user_click();
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(counter(), "0000000042");
  // The date test is joined inside the SQL text, so it reads "true" in lower case, unlike a
  // boolean column read back directly.
  EXPECT_EQ(text("SELECT fiou_docu_numb || '|' || fiou_stat || '|' || (fiou_prin_date IS NOT NULL)"
                 " || '|' || COALESCE(fiou_out__date::text, 'null') FROM Fiscal_Document_Out"
                 " WHERE fiou_pkey = 'D1'"),
            "0000000042|4|true|null");
  EXPECT_EQ(text("SELECT string_agg(kard_docu_numb, ',') FROM Kardex"), "0000000042,0000000042");
}

// The stock movements' number is written by the stock engine's service: without it the
// confirmation raises and leaves the counter and the document as they were.
TEST_F(FiscalPrintTest, AConfirmationWithoutTheStockServiceWritesNothing) {
  // Takes away the service that SetUp installed; the next test gets it back from its own SetUp.
  core::stock_services() = {};
  EXPECT_THROW(forms::confirm_print(conn(), "D1", "9", "0000000042", false, false, false, false),
               vb::RuntimeError);
  // The counter is still 41 and the document has neither number nor status, so the confirmation's
  // writes stand or fall together.
  EXPECT_EQ(counter(), "41");
  EXPECT_EQ(text("SELECT COALESCE(fiou_docu_numb, 'null') || '|' || COALESCE(fiou_stat, 'null')"
                 " FROM Fiscal_Document_Out WHERE fiou_pkey = 'D1'"),
            "null|null");
}

// Walks one dialog through two numbers: 42 is printed and spoiled, 77 is printed in its place, and
// giving up then undoes 77 as well. After each undo the counter and the receivables must read as
// they did before the first print.
TEST_F(FiscalPrintTest, ASpoiledFormGivesItsNumberBackAndPrintsWithTheNewOne) {
  host.answer(ui::vbYes);
  auto f = open("D1", "9", "0000000042");
  f->cmdAction[frm_Print::kNewNumber].user_click();
  // The spoiled print goes back whole: its number and its duplicates.
  EXPECT_EQ(counter(), "41");
  EXPECT_EQ(duplicates(), "A=-:100-0 B=-:50-5 R=-:45-0");
  // The full text is back, including the tail that the print had cut off. That tail cannot be
  // worked out from the numbered text, so the undo depends on the earlier text having been kept.
  EXPECT_EQ(text("SELECT topa_docu_numb FROM Account_ToPay"), "T@DOCUMENTO-longer");
  EXPECT_FALSE(f->Frame1.Visible());
  // The proposal is the number just spoiled plus one, 43, and not the restored counter plus one,
  // which would offer 42 again.
  EXPECT_EQ(f->txtNewNumber.Text(), "0000000043");
  // Not a number: refused; any number is zero-filled.
  f->txtNewNumber.SetText("7x");
  // The key is meant for the number box, so the box takes the focus before Enter is sent.
  f->txtNewNumber.SetFocus();
  host.answer("Número não é Válido !!!", ui::vbOK);
  f->user_key(13);
  f->txtNewNumber.SetText("77");
  // The typed 77 is filled to ten digits before the question, so the prompt shows 0000000077.
  host.answer(kQuestion + std::string("0000000077"), ui::vbYes);
  f->user_key(13);  // above the number printed: no question
  EXPECT_EQ(counter(), "0000000077");
  EXPECT_TRUE(f->Frame1.Visible());
  EXPECT_EQ(text("SELECT tore_docu_numb FROM Account_ToReceive WHERE tore_pkey = 'R'"),
            "0000000077/1-R1");
  EXPECT_EQ(text("SELECT topa_desc || '|' || bamo_docu_numb FROM Account_ToPay, "
                 "Bank_Account_Moviment"),
            "Taxa 0000000077/1-R1|0000000077/1-R1");
  // Giving up hands the number back.
  host.answer("Você tem Certeza?", ui::vbYes);
  f->cmdAction[frm_Print::kGiveUp].user_click();
  EXPECT_FALSE(f->loaded());
  // Giving up restores the text that stood before 77 was taken, which is 41 because 42 had already
  // gone back.
  EXPECT_EQ(counter(), "41");
  EXPECT_EQ(duplicates(), "A=-:100-0 B=-:50-5 R=-:45-0");
  // A boolean column read back as text gives "True" with a capital letter.
  EXPECT_EQ(text("SELECT bamo_docu_numb IS NULL FROM Bank_Account_Moviment"), "True");
  EXPECT_FALSE(forms::fiscal_print_state().bNF_Printed);
}

TEST_F(FiscalPrintTest, ANumberAnotherWorkstationTookIsRefusedAndTheNextOneProposed) {
  // The counter already holds the very number the dialog is about to ask for, as if another
  // workstation had printed it a moment before.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '0000000042' WHERE sett_pkey = 'FIOU9_ACTU_NUMBER'");
  // The first answer accepts the print question, the second closes the refusal; they are used in
  // the order queued.
  host.answer(ui::vbYes);
  host.answer(
      "O número 0000000042 já foi utilizado em outra impressão desta série. Informe um "
      "novo número.",
      ui::vbOK);
  auto f = open("D1", "9", "0000000042");
  EXPECT_FALSE(forms::fiscal_print_state().bNF_Printed);
  EXPECT_EQ(f->txtNewNumber.Text(), "0000000043");
  // COUNT over the column skips nulls, so 0 means that no receivable was numbered. The refusal
  // comes before the duplicates are touched.
  EXPECT_EQ(text("SELECT COUNT(tore_docu_numb) FROM Account_ToReceive"), "0");
  // No attempt was completed, so closing the window asks for certainty, and the answer must be
  // waiting beforehand.
  host.answer("Você tem Certeza?", ui::vbYes);
  f->user_close();
}

// Series 1 has neither a template nor a layout at first. The attempt then ends with the counter at
// 41, and confirming is refused until something was really printed. Once a layout is set, the same
// dialog can print the same number.
TEST_F(FiscalPrintTest, ASeriesLayoutNotInstalledIsToldAndNothingIsWritten) {
  host.answer(ui::vbYes);
  host.answer("O layout de impressão da série 1 não está disponível nesta versão.", ui::vbOK);
  auto f = open("D2", "1", "0000000042");
  EXPECT_FALSE(forms::fiscal_print_state().bNF_Printed);
  EXPECT_EQ(counter("1"), "41");
  host.answer("A Nota Fiscal não foi Enviada para Impressora.", ui::vbOK);
  f->cmdAction[frm_Print::kConfirm].user_click();
  EXPECT_TRUE(f->loaded());
  // With a layout installed the series prints through it.
  std::vector<std::string> printed;
  // The layout receives the series number, the document key and an output text, which is empty for
  // a direct print. Returning true reports the form as printed.
  forms::series_layouts().print = [&](int serie, const std::string& doc, const std::string& out) {
    printed.push_back(std::to_string(serie) + ":" + doc + ":" + out);
    return true;
  };
  host.answer(ui::vbYes);
  f->cmdAction[frm_Print::kSameNumber].user_click();
  EXPECT_EQ(printed, (std::vector<std::string>{"1:D2:"}));
  EXPECT_TRUE(forms::fiscal_print_state().bNF_Printed);
  // Closed after a completed attempt: no question; the printed form keeps its number taken.
  f->user_close();
  EXPECT_EQ(counter("1"), "0000000042");
}

// A reprint carries the document's own number, here 30, which lies below the counter at 41. It
// raises no question about a lower number, offers no new number, and confirming it writes 30 to
// the document while the counter stays at 41.
TEST_F(FiscalPrintTest, AReprintAnsweredNoStaysAndItsConfirmationLeavesTheCounter) {
  host.answer(ui::vbNo);
  auto f = open("D1", "9", "0000000030", /*reprint=*/true);
  EXPECT_FALSE(f->cmdAction[frm_Print::kNewNumber].Enabled());
  EXPECT_TRUE(f->Frame1.Visible());
  // The question was answered No, so nothing was sent to the printer and the confirmation is
  // refused; the dialog stays open for another attempt.
  host.answer("A Nota Fiscal não foi Enviada para Impressora.", ui::vbOK);
  f->cmdAction[frm_Print::kConfirm].user_click();
  host.answer(ui::vbYes);
  f->cmdAction[frm_Print::kSameNumber].user_click();
  f->cmdAction[frm_Print::kConfirm].user_click();
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(counter(), "41");
  EXPECT_EQ(text("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = 'D1'"),
            "0000000030");
}

// Refusing the lower number must leave everything as it was, including the number in hand.
// Accepting it leads to the normal print question, and the confirmation moves the counter down
// from 41 to 40.
TEST_F(FiscalPrintTest, ALowerNumberIsAskedForAndConfirmingSetsTheCounterBackToIt) {
  host.answer(ui::vbNo);  // not this number: the new-number panel
  auto f = open("D1", "9", "0000000042");
  EXPECT_TRUE(f->Frame2.Visible());
  EXPECT_EQ(f->txtNewNumber.Text(), "0000000043");
  f->txtNewNumber.SetText("40");
  f->txtNewNumber.SetFocus();
  host.answer("O número informado é inferior ao atual, confirma?", ui::vbNo);
  f->user_key(13);
  EXPECT_TRUE(f->Frame2.Visible());
  // The typed 40 replaces the number in hand only after the user has accepted it.
  EXPECT_EQ(f->sNumberSeq, "0000000042");
  EXPECT_EQ(text("SELECT COUNT(tore_docu_numb) FROM Account_ToReceive"), "0");
  // Two questions follow one Enter: first the lower number, then the print itself. The answers are
  // queued in that order.
  host.answer("O número informado é inferior ao atual, confirma?", ui::vbYes);
  host.answer(kQuestion + std::string("0000000040"), ui::vbYes);
  f->user_key(13);
  EXPECT_TRUE(f->Frame1.Visible());
  EXPECT_EQ(f->txtNewNumber.Text(), "");
  f->cmdAction[frm_Print::kConfirm].user_click();
  EXPECT_EQ(counter(), "0000000040");
  EXPECT_EQ(text("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = 'D1'"),
            "0000000040");
}

TEST_F(FiscalPrintTest, ASeriesTemplateIsPreviewedWithTheDuplicatesAndAProvisionalNumber) {
  namespace fs = std::filesystem;
  // The database name in the folder name keeps runs on different databases from sharing one
  // template.
  const fs::path folder = fs::temp_directory_path() / ("voq_nf_" + database_name());
  fs::create_directories(folder);
  std::string formulas;
  // The form has eight duplicate slots with three formulas each, 24 in all. The template declares
  // them empty so that the print has a place to write each value.
  for (int n = 1; n <= 8; ++n)
    for (const char* f : {"f_DUP_Doc_", "f_DUP_Vencto_", "f_DUP_Valor_"})
      formulas += f + std::to_string(n) + " = ''\n";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the dialog reads it.
  std::ofstream(folder / "NF.rpt")
      << "[report]\ntitle = NF\n[data]\ntables = Fiscal_Document_Out\n"
         "[formulas]\n"
      << formulas << "[details]\ncell 0 20 = {Fiscal_Document_Out.fiou_docu_numb}\n";
  // The setting may already exist, so it is removed first; the insert then leaves a single value.
  conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'REPORT_DIRECTORY'");
  conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('REPORT_DIRECTORY', $1)",
                 {folder.string() + "/"});
  // The blanks around the file name check that it is trimmed before it is joined to the folder.
  conn().execute("UPDATE Fiscal_Series SET seri_rpt = ' NF.rpt ' WHERE seri_pkey = '9'");
  ui_qt::register_page_output();

  std::vector<std::string> seen;
  std::string number_while_previewed, selection;
  // The provisional number stands on the document only during the print, so it is read while the
  // preview is open. The handler has to close the preview itself, or the modal call would not
  // return.
  host.on_modal<frmPreview_Crystal>([&](frmPreview_Crystal& p) {
    for (const char* f : {"f_DUP_Doc_1", "f_DUP_Vencto_1", "f_DUP_Valor_1", "f_DUP_Doc_3",
                          "f_DUP_Valor_3", "f_DUP_Doc_4"})
      seen.push_back(p.report()->FormulaText(f));
    selection = p.report()->RecordSelectionFormula();
    number_while_previewed =
        text("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = 'D1'");
    p.tbrCrystal_C.user_click("Sair");
  });
  host.answer(ui::vbYes);
  // The helper is not used here because the dialog is shown modally. ShowModal returns only once
  // the dialog is closed, so the handler that confirms it is registered first.
  auto f = std::make_unique<frm_Print>();
  f->Load();
  f->FiouPkey("D1");
  f->sSerie = "9";
  // This number has more than six significant digits, so the provisional number differs from the
  // final one.
  f->sNumberSeq = "0001234567";
  f->Reimpressao(false);
  host.on_modal<frm_Print>([&](frm_Print& d) {
    EXPECT_EQ(d.Tag(), "NO_ACTIVATE");
    d.cmdAction[frm_Print::kConfirm].user_click();
  });
  f->ShowModal();
  frmPreview_Crystal::close_all();
  reports::register_page_output(nullptr);
  fs::remove_all(folder);

  // Only the last six digits stand on the form while the document has no number.
  EXPECT_EQ(number_while_previewed, "0000234567");
  EXPECT_EQ(selection, "{Fiscal_Document_Out.fiou_pkey} = 'D1'");
  // Slot 1 is B, due on 10 February, with 50 less 5 as 45,00. Slot 3 is R as 1-R1, after A in slot
  // 2. There are only three receivables, so slot 4 stays an empty literal.
  EXPECT_EQ(seen, (std::vector<std::string>{"'0001234567/1'", "'10/02/2024'", "'45,00'",
                                            "'0001234567/1-R1'", "'45,00'", "''"}));
  // The confirmation replaces the provisional number with the full one.
  EXPECT_EQ(text("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = 'D1'"),
            "0001234567");
}

// Escape returns to the actions with 42 still in hand, although its place in the counter was given
// back. Confirming has to take it again, and here another print was faster. The document must then
// stay untouched and the dialog ask for a new number.
TEST_F(FiscalPrintTest, ConfirmingANumberGivenBackThatAnotherPrintTookIsRefused) {
  host.answer(ui::vbYes);
  auto f = open("D1", "9", "0000000042");
  f->cmdAction[frm_Print::kNewNumber].user_click();  // the number goes back to the counter
  EXPECT_EQ(counter(), "41");
  f->txtNewNumber.SetFocus();
  f->user_key(27);  // Escape: back to the actions, the form printed with 42 in hand
  EXPECT_TRUE(f->Frame1.Visible());
  EXPECT_EQ(f->txtNewNumber.Text(), "");
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '0000000042' WHERE sett_pkey = 'FIOU9_ACTU_NUMBER'");
  host.answer(
      "O número 0000000042 já foi utilizado em outra impressão desta série. Informe um "
      "novo número.",
      ui::vbOK);
  f->cmdAction[frm_Print::kConfirm].user_click();
  EXPECT_TRUE(f->loaded());
  EXPECT_TRUE(f->Frame2.Visible());
  EXPECT_EQ(f->txtNewNumber.Text(), "0000000043");
  // Neither the number nor the status was written, so the refusal comes before any change to the
  // document.
  EXPECT_EQ(text("SELECT COALESCE(fiou_docu_numb, '-') || '|' || COALESCE(fiou_stat, '-') FROM "
                 "Fiscal_Document_Out WHERE fiou_pkey = 'D1'"),
            "-|-");
  host.answer("Você tem Certeza?", ui::vbYes);
  f->user_close();
  EXPECT_EQ(counter(), "0000000042");  // the other print's number stays
}

// The failing layout stands for a report engine error. One code is passed over silently, the other
// asks the user, and a Yes repeats the failed step. In all cases the attempt runs to its end and
// counts as printed.
TEST_F(FiscalPrintTest, ReportEngineErrorsOfThePrintAreSkippedRetriedOrGoneThrough) {
  const std::string printer_question =
      "Impressora não está configurada.\rsem impressora\r\rVocê deseja repetir a operação "
      "(SIM), ignorar o erro (NÃO) ou finalizar o sistema (CANCELAR)?";
  struct Case {
    long error;
    std::vector<int> answers;  // to the printer question, one per failure
    int calls;                 // layout calls made
  } cases[] = {
      {20545, {}, 1},                     // skipped without a word
      {20567, {ui::vbNo}, 1},             // go on with the next step
      {20567, {ui::vbYes, ui::vbNo}, 2},  // repeated once, then gone through
  };
  // The same number 42 serves each round, because giving up at the end hands it back and the
  // counter returns to 41.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    int calls = 0;
    forms::series_layouts().print = [&](int, const std::string&, const std::string&) -> bool {
      ++calls;
      throw vb::RuntimeError(c.error, "sem impressora");
    };
    // The first Yes accepts the print question; the answers to the printer question follow, one
    // for each failure.
    host.answer(ui::vbYes);
    for (int a : c.answers) host.answer(printer_question, a);
    auto f = open("D2", "1", "0000000042");
    EXPECT_EQ(calls, c.calls);
    EXPECT_TRUE(forms::fiscal_print_state().bNF_Printed);  // the attempt ran to its end
    // The icon is checked only where a question was expected, since the silent case shows no error
    // dialog.
    if (!c.answers.empty()) EXPECT_EQ(host.dialogs().back().icon, ui::vbCritical);
    host.answer(ui::vbYes);
    f->cmdAction[frm_Print::kGiveUp].user_click();
    EXPECT_FALSE(f->loaded());
  }
}

}  // namespace
