// The RPS and NFS-e prints: the RPS number on the document and its titles (all or nothing),
// the municipal standards' two ways of printing, the "DSF" copy kept once, the print mark and
// status only for a print that happened (a cancelled NFS-e stays cancelled), and the bank
// slips of the group document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/printing/nota_fiscal_print.h"
#include "invoicing/tests/printing_fixture.h"

namespace invoicing::printing::test {
namespace {

// Puts issued documents straight into the test database, prints them through Print_RPS and
// Print_NFSE, and judges the outcome by the rows left behind and by what the recorders of
// PrintingTest collected. A test lays down a document, gives it titles where numbers or bank slips
// matter, prints, then reads the result back as one short string. The recorders and open previews
// add up during a test, so a test either clears them between cases or expects the running total.
class PrintingNfseTest : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    // Runs after the base setup, which prepares the database. Titles made by title() carry this
    // payment type, marked for bank collection.
    conn().execute_script(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_cobr_bancaria) VALUES"
        " ('BOL', 'Boleto', 1);");
  }
  // A service document of a series of the standard, its RPS number and status.
  void document(const std::string& key, const std::string& standard, const db::Value& rps,
                const std::string& status = "2", const std::string& nfse_report = "NFSE_DSF.rpt") {
    // A series of its own for the document, "S" plus its key, so documents of different standards
    // and templates can stand side by side in one test.
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo, seri_padrao_nfse, seri_nfse_rps_rpt,"
        " seri_nfse_rpt, seri_url_nfse) VALUES ($1, 'NFSE', $2, 'NFSE_RPS.rpt', $3,"
        " 'https://nfse.example.gov.br/?v=@CODIGO_VERIFICACAO&n=@NUMERO_NOTA')",
        {db::Value("S" + key), db::Value(standard), db::Value(nfse_report)});
    // The print mark starts at 0, so a document left alone reads "2/0" in state(). The number is
    // the same for every document made here, and so is the name of its PDF.
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_site, fiou_date, fiou_stat,"
        " fiou_docu_numb, fiou_nfe_protocolo, fiou_nfe_danfe) VALUES ($1, $2, '001', '2026-01-15',"
        " $3, '0000000777', 'COD1', 0)",
        {db::Value(key), db::Value("S" + key), db::Value(status)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_nfse_numero_rps) VALUES ($1, $2)",
        {db::Value(key), rps});
  }
  void title(const std::string& key, const std::string& doc) {
    // The title starts without a number, so a number seen on it later was put there by a print.
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_acpa_fkey, tore_valu,"
        " tore_due__date) VALUES ($1, $2, 'BOL', 10, '2026-02-10')",
        {db::Value(key), db::Value(doc)});
  }
  std::string state(const std::string& key) {
    return scalar(
        "SELECT fiou_stat || '/' || fiou_nfe_danfe FROM Fiscal_Document_Out WHERE"
        " fiou_pkey = $1",
        {db::Value(key)});
  }
  std::string numbers(const std::string& key) {
    // string_agg skips nulls and gives null when nothing is left, so "-" means that no title of
    // the document has a number: an unprinted document reads "0000000777 -".
    return scalar(
        "SELECT fiou_docu_numb || ' ' || COALESCE((SELECT string_agg(tore_docu_numb, ',' ORDER BY"
        " tore_pkey) FROM Account_ToReceive WHERE tore_fiou_fkey = fiou_pkey), '-') FROM"
        " Fiscal_Document_Out WHERE fiou_pkey = $1",
        {db::Value(key)});
  }
};

TEST_F(PrintingNfseTest, TheRpsNumberGoesOnTheDocumentAndItsTitlesAtEveryPrint) {
  struct Case {
    db::Value rps;
    const char* number;
  };
  // The number is padded to seven digits after "RPS": 123 gives RPS0000123 and a null counts as
  // zero. Padding never cuts, so the nine digits of 123456789 are kept whole.
  const Case cases[] = {{db::Value(123L), "RPS0000123"},
                        {db::Value::null(), "RPS0000000"},
                        {db::Value(123456789L), "RPS123456789"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const std::string key = "R" + std::to_string(++n);
    document(key, "GINFES", c.rps);
    title(key + "T1", key);
    Print_RPS(key, false);
    Print_RPS(key, false);  // the same number the second time
    // The title's number is the document's plus "/1". It is built afresh at each print, so the
    // second one does not leave "/1/1".
    EXPECT_EQ(numbers(key), std::string(c.number) + " " + c.number + "/1");
  }
  // Three cases printed twice each; the previews stay open side by side.
  EXPECT_EQ(previews().size(), 6u);
  EXPECT_EQ(previews().front(), "RPS - PREVIEW");
  EXPECT_NE(last_preview()->crxViewer.Text().find("Nº RPS123456789"), std::string::npos);
  EXPECT_TRUE(boletos.empty());  // not asked
}

TEST_F(PrintingNfseTest, ARenumberingThatFailsOnATitleLeavesTheDocumentsNumber) {
  document("R1", "GINFES", db::Value(5L));
  title("T1", "R1");
  // The trigger refuses any update of a title, so the renumbering breaks off at the title,
  // whichever of the two is written first.
  conn().execute_script(
      "CREATE FUNCTION refuse_title() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'título bloqueado'; END $$;"
      "CREATE TRIGGER refuse_title BEFORE UPDATE ON Account_ToReceive FOR EACH ROW"
      " EXECUTE FUNCTION refuse_title();");
  EXPECT_ANY_THROW(Print_RPS("R1", false));
  // Neither half of the renumbering is kept: RPS0000005 is not on the document, and the title is
  // still without a number. The error reaches the caller before a preview opens.
  EXPECT_EQ(numbers("R1"), "0000000777 -");
  EXPECT_TRUE(previews().empty());
}

TEST_F(PrintingNfseTest, EachStandardPrintsItsOwnWayAndOnlyAPrintMarksTheDocument) {
  struct Case {
    const char* standard;
    const char* status;  // before
    const char* after;   // status / print mark
    size_t pages_opened, previews, pdfs;
  };
  // Four of the standards open a web page, while exactly "DSF" prints from a template and writes a
  // PDF. The comparison is strict: "DSF_v203" goes to the web page, and lower-case "dsf" prints
  // nothing and leaves the document at "2/0", as an empty standard does.
  const Case cases[] = {
      {"GINFES", "2", "4/1", 1, 0, 0},
      {"TIPLAN", "2", "4/1", 1, 0, 0},
      {"DSF_v203", "2", "4/1", 1, 0, 0},
      {"CHAPECO", "2", "4/1", 1, 0, 0},
      {"DSF", "2", "4/1", 0, 1, 1},
      {"dsf", "2", "2/0", 0, 0, 0},
      {"", "2", "2/0", 0, 0, 0},
      // A cancelled NFS-e printed again stays cancelled.
      {"GINFES", "6", "6/1", 1, 0, 0},
      {"DSF", "6", "6/1", 0, 1, 1},
  };
  authorised();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.standard) + " from " + c.status);
    const std::string key = "N" + std::to_string(++n);
    document(key, c.standard, db::Value(1L), c.status);
    opened.clear();
    output_->written.clear();
    frmPreview_Crystal::close_all();
    Print_NFSE(key, false, false, authorised().string() + "/");
    EXPECT_EQ(state(key), c.after);
    EXPECT_EQ(opened.size(), c.pages_opened);
    EXPECT_EQ(previews().size(), c.previews);
    EXPECT_EQ(output_->written.size(), c.pdfs);
    // The cases share the number 0000000777, so a copy left by the first DSF case would keep the
    // last one from writing its own, and its count would be 0 instead of 1.
    fs::remove(authorised() / "NFSE_0000000777.pdf");
  }
  // The address is built from the series' template, with the document's protocol and number in
  // place of the two markers, and is then stored with the document.
  EXPECT_EQ(scalar("SELECT fiex_nfse_url FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = 'N1'"),
            "https://nfse.example.gov.br/?v=COD1&n=0000000777");
}

TEST_F(PrintingNfseTest, TheDsfCopyIsKeptOnceAndAPreparedNfseShowsNothing) {
  document("D1", "DSF", db::Value(1L));
  const std::string folder = authorised().string() + "/";
  // The third argument prepares without showing: no preview opens, yet the copy is written and the
  // document is marked as for a shown print.
  Print_NFSE("D1", false, true, folder);
  EXPECT_TRUE(previews().empty());
  EXPECT_EQ(state("D1"), "4/1");
  ASSERT_EQ(output_->written, std::vector<std::string>{"NFSE_0000000777.pdf"});
  // Different content under the same name shows whether the next print overwrites the copy; the
  // count of written files confirms it did not.
  std::ofstream(authorised() / "NFSE_0000000777.pdf") << "original";
  Print_NFSE("D1", false, false, folder);
  EXPECT_EQ(read(authorised() / "NFSE_0000000777.pdf"), "original");
  EXPECT_EQ(output_->written.size(), 1u);
  // A folder that is not there: printed and marked, no copy, nothing said.
  Print_NFSE("D1", false, true, (root_ / "nowhere").string() + "/");
  EXPECT_EQ(output_->written.size(), 1u);
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(PrintingNfseTest, AnNfseThatCouldNotBePrintedIsNotMarked) {
  // No template named by the series, a template that is missing, no page to open, and a
  // stored address that is no web address.
  document("D1", "DSF", db::Value(1L), "2", "");
  document("D2", "DSF", db::Value(1L), "2", "Falta.rpt");
  document("G1", "GINFES", db::Value(1L));
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = NULL WHERE fiou_pkey = 'G1'");
  // The stored address goes before the one built from the series. G2 still has its protocol and
  // the series' template, which are enough to open a page for G1's standard in the test above, but
  // its print is refused.
  document("G2", "GINFES", db::Value(1L));
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_url = 'file:///etc/passwd'"
      " WHERE fiex_fiou_fkey = 'G2'");
  for (const char* key : {"D1", "D2", "G1", "G2"}) {
    SCOPED_TRACE(key);
    // One answer for each print, as each of the four failures shows one message.
    host.answer(ui::vbOK);
    Print_NFSE(key, false, false, authorised().string() + "/");
    EXPECT_EQ(state(key), "2/0");
  }
  EXPECT_TRUE(opened.empty());
  const std::vector<std::string> texts = host.dialog_texts();
  // Stops here on a wrong count, since the lines below index the list in the order of the keys.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0],
            "A NFS-e não foi impressa: a série da nota não indica o relatório de impressão da "
            "NFS-e.");
  EXPECT_NE(texts[1].find("Relatório Não Encontrado!"), std::string::npos);
  EXPECT_NE(texts[2].find("A NFS-e não foi impressa"), std::string::npos);
  EXPECT_EQ(texts[3], texts[2]);
}

TEST_F(PrintingNfseTest, BankSlipsAreThoseOfTheGroupDocumentWhenThereIsOne) {
  document("R1", "GINFES", db::Value(1L));
  document("R2", "DSF", db::Value(2L));
  // G is a bare document with no series, enough to hold a title. R1 keeps its own title TR1, so
  // asking for the wrong document's slips would show.
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey) VALUES ('G');"
      "UPDATE Fiscal_Document_Out_Ex SET fiex_grupo_fiou_fkey = 'G' WHERE fiex_fiou_fkey = 'R1';");
  title("TR1", "R1");
  title("TG", "G");
  title("TR2", "R2");
  std::string key = "R1";
  Print_RPS(key, true);
  // Turning to the group's titles does not change the caller's key.
  EXPECT_EQ(key, "R1");
  EXPECT_EQ(boletos, std::vector<std::string>{"TG"});
  Print_NFSE("R2", true, true, authorised().string() + "/");
  // R2 has no group, so its own title is used. TG is still there from the first print.
  EXPECT_EQ(boletos, (std::vector<std::string>{"TG", "TR2"}));
}

}  // namespace
}  // namespace invoicing::printing::test
