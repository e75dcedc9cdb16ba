// The printed series "1" to "5" without a template: the installation decides between the
// rental invoice (with or without instalments), nothing, and the warning; the rental invoice
// bears the number being printed only while it is previewed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/screens/nfe_admin/mail_attachments.h"
#include "forms/reports/fiscal_print_state.h"
#include "invoicing/printing/Mod_NotaFiscalOCX.h"
#include "invoicing/screens/printing/printing_install.h"
#include "invoicing/tests/printing_fixture.h"
#include "invoicing/workbench/workbench_hooks.h"

namespace invoicing::printing::test {
namespace {

// Drives the series routines with the session's database name standing for the installation, and
// checks the return value, the open previews, the dialogs and the formulas of the rental invoice.
// The tests change process-wide state: the database name, the fiscal print state and the hooks
// that the print dialog, workbench and mail use. The fixture therefore sets up one document with
// two titles beforehand and puts that state back afterwards.
constexpr const char* kRental = "Fatura de Locação de Bens Móveis - PREVIEW";

// Document F1 has no number of its own and two titles, whose due dates and values fill the
// instalment fields.
class PrintingSeriesTest : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    // Taken before a test renames the database, and put back in TearDown before the base class
    // ends the session.
    saved_database_ = Session().Database;
    forms::fiscal_print_state().sNF_ShortNumber = "654321";
    // T2, due later, is inserted first, so the instalments come out right only if they are sorted
    // and not taken in order of insertion.
    conn().execute_script(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_site, fiou_cust_desc) VALUES"
        " ('F1', '2', '001', 'Locatária Ltda');"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_orig_due__date, tore_valu)"
        " VALUES ('T2', 'F1', '2026-03-10', 1234.5), ('T1', 'F1', '2026-02-10', 100);");
  }
  void TearDown() override {
    Session().Database = saved_database_;
    forms::fiscal_print_state() = {};
    // install_document_printing() fills these hooks for the whole process; emptying them keeps one
    // test's installation out of the next.
    forms::series_layouts() = {};
    workbench_printing() = {};
    fiscal::mail_attachment_makers().export_pdf = {};
    PrintingTest::TearDown();
  }
  std::string formula_or_none(const char* name) {
    frmPreview_Crystal* p = last_preview();
    // The text is the formula as written, quotes included, so an empty field reads '' and can be
    // told from a preview that is not there.
    return p && p->report() ? p->report()->FormulaText(name) : "<no preview>";
  }

 private:
  std::string saved_database_;
};

TEST_F(PrintingSeriesTest, TheInstallationChoosesWhatEachSeriesPrints) {
  struct Case {
    int series;
    const char* database;
    bool result;
    const char* preview;  // nullptr: none
    bool instalments;
    bool warning;
  };
  // The name is matched without regard to case, as "plinoreth" and "Pexoran" show. The result does
  // not say whether something was printed: VELMORUSK returns true with no preview, and PLINORETH
  // under series 2 returns false without a warning, unlike OUTRA.
  const Case cases[] = {
      {1, "plinoreth", true, kRental, false, false},
      {1, "VELMORUSK", true, nullptr, false, false},
      {2, "Pexoran", true, kRental, true, false},
      {2, "NELVAR", true, kRental, false, false},
      {2, "PLINORETH", false, nullptr, false, false},
      {2, "DRUMAVEL", true, nullptr, false, false},
      {3, "RUVO", true, nullptr, false, false},
      {3, "OUTRA", false, nullptr, false, true},
      {4, "TRAMSEL_NOVO", true, kRental, true, false},
      {5, "ULBRANO", true, kRental, true, false},
      {5, "QKB", false, nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.series) + " " + c.database);
    Session().Database = c.database;
    frmPreview_Crystal::close_all();
    host.clear_dialogs();
    // The answer is tied to the full text of the warning, which ends with the database name in
    // upper case, such as "(OUTRA)".
    if (c.warning)
      host.answer("Nenhuma nota fiscal configurada foi encontrada! (" +
                      std::string(Session().DatabaseUpper()) + ")",
                  ui::vbOK);
    EXPECT_EQ(Mod_NotaFiscalOCX::print_series(c.series, "F1", "/tmp/NF_TMP.TXT"), c.result);
    // Comparing the whole list also catches a second preview, not just a wrong caption.
    EXPECT_EQ(previews(),
              c.preview ? std::vector<std::string>{c.preview} : std::vector<std::string>{});
    EXPECT_EQ(host.dialogs().size(), c.warning ? 1u : 0u);
    if (c.preview) {
      // T1 is due first and fills position 1; T2's 1234.5 is in position 2 as 1.234,50. Without
      // instalments the same formulas are empty.
      EXPECT_EQ(formula_or_none("f_dup_vencto_1"), c.instalments ? "'10/02/2026'" : "''");
      EXPECT_EQ(formula_or_none("f_dup_valor_2"), c.instalments ? "'1.234,50'" : "''");
    }
  }
}

TEST_F(PrintingSeriesTest, TheNumberBeingPrintedIsTheDocumentsOnlyDuringThePreview) {
  Session().Database = "PLINORETH";
  EXPECT_TRUE(Mod_NotaFiscalOCX::Print_NF_Serie1("F1", ""));
  const std::string text = last_preview()->crxViewer.Text();
  // The short number 654321 is padded to ten digits. The preview goes on showing it although the
  // row has been set back to null by then.
  EXPECT_NE(text.find("Nº 0000654321"), std::string::npos) << text;
  // COALESCE tells a null from an empty number, which scalar() would both return as "". F1 is the
  // only document, so no key is needed.
  EXPECT_EQ(scalar("SELECT COALESCE(fiou_docu_numb, 'null') FROM Fiscal_Document_Out"), "null");
  // A document with a number keeps it.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = '0000000042'");
  frmPreview_Crystal::close_all();
  EXPECT_TRUE(Mod_NotaFiscalOCX::Print_NF_Serie1("F1", ""));
  EXPECT_NE(last_preview()->crxViewer.Text().find("Nº 0000000042"), std::string::npos);
  EXPECT_EQ(scalar("SELECT fiou_docu_numb FROM Fiscal_Document_Out"), "0000000042");
  // A missing template: the number is taken away again all the same.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = NULL");
  // This is the test's own copy of the template, which SetUp makes anew. The routine still returns
  // true after the message about it.
  fs::remove(reports_folder() / "Fiscal_Document_Out_Fatura.rpt");
  host.answer(ui::vbOK);
  EXPECT_TRUE(Mod_NotaFiscalOCX::Print_NF_Serie1("F1", ""));
  EXPECT_EQ(scalar("SELECT COALESCE(fiou_docu_numb, 'null') FROM Fiscal_Document_Out"), "null");
}

// Once installed, the print dialog reaches the series routines and the workbench and console
// reach the DANFE and RPS prints.
TEST_F(PrintingSeriesTest, TheInstalledPrintsServeThePrintDialogAndTheWorkbench) {
  install_document_printing();
  Session().Database = "PEXORAN";
  // Stops the test here if the hook was not installed, instead of calling an empty one.
  ASSERT_TRUE(forms::series_layouts().print);
  EXPECT_TRUE(forms::series_layouts().print(2, "F1", ""));
  // PEXORAN under series 2 prints with instalments, so T2's due date shows that the hook reached
  // the same routine with the series and document intact.
  EXPECT_EQ(formula_or_none("f_dup_vencto_2"), "'10/03/2026'");
  ASSERT_TRUE(workbench_printing().Print_DANFE);
  ASSERT_TRUE(workbench_printing().Print_RPS);
  ASSERT_TRUE(fiscal::mail_attachment_makers().export_pdf);
  conn().execute_script(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo, seri_nfse_rps_rpt) VALUES"
      " ('S', 'NFSE', 'NFSE_RPS.rpt');"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri) VALUES ('R1', 'S');"
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_nfse_numero_rps) VALUES"
      " ('R1', 9);");
  // The DANFE hook is given a document of an NFSE series and prints its RPS instead: 9 becomes
  // RPS0000009.
  workbench_printing().Print_DANFE("R1", false, false, "", false);
  EXPECT_EQ(scalar("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = 'R1'"),
            "RPS0000009");
  // The rental preview opened earlier is still there, so the new one is looked for at the end.
  EXPECT_EQ(previews().back(), "RPS - PREVIEW");
}

}  // namespace
}  // namespace invoicing::printing::test
