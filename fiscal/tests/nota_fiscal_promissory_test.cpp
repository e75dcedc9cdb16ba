// The promissory notes of an issued document: amounts in words written into the receivables
// whose payment type prints notes, the notes previewed, and the debt term after them when the
// report folder holds one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/tests/session_test.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/testing/support.h"
#include "platform/ui_test/test_host.h"

namespace fiscal {
namespace {

namespace fs = std::filesystem;

class NotaFiscalPromissoryTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    folder_ = fs::temp_directory_path() / ("voq-promissory-" + database_name());
    fs::create_directories(folder_);
    fs::copy_file(fs::path(voq::test::source_path("fiscal/reports")) / "Finance_Promissoria.rpt",
                  folder_ / "Finance_Promissoria.rpt", fs::copy_options::overwrite_existing);
    // No trailing separator: the term is still found.
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                   {db::Value(folder_.string())});
    conn().execute_script(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_print_promissoria) VALUES "
        "('PROM', 'Promissória', 1), ('BOL', 'Boleto', 0);"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_acpa_fkey, tore_valu, "
        "tore_docu_numb, tore_due__date) VALUES "
        "('T1', 'NF', 'PROM', 1.239, '0000000042/1', '2026-02-10'), "
        "('T2', 'NF', 'BOL', 50, '0000000042/2', '2026-03-10'), "
        "('T3', 'OTHER', 'BOL', 50, '0000000043/1', '2026-03-10');");
  }
  void TearDown() override {
    frmPreview_Crystal::close_all();
    std::error_code ec;
    fs::remove_all(folder_, ec);
    SessionTest::TearDown();
  }
  std::vector<std::string> previews() {
    std::vector<std::string> out;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) out.push_back(p->Caption());
    return out;
  }
  std::string words(const char* key) {
    db::Recordset rs = conn().open(
        "SELECT COALESCE(tore_extenso, '-') FROM Account_ToReceive WHERE tore_pkey = $1", {key});
    return rs.Fields(0).Value().text_or_empty();
  }

  fs::path folder_;
  ui_test::TestHost host;
};

TEST_F(NotaFiscalPromissoryTest, NotesOfThePromissoryReceivablesAreWrittenInWordsAndPreviewed) {
  Cls_NotaFiscal::Imprimir_Promissorias("NF");
  EXPECT_EQ(words("T1"), "um Real e vinte e três Centavos");  // 1.239 read as 1.23
  EXPECT_EQ(words("T2"), "-");
  ASSERT_EQ(previews(), (std::vector<std::string>{"Notas Promissórias - PREVIEW"}));
  frmPreview_Crystal* notes = nullptr;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) notes = p;
  const std::string text = notes->crxViewer.Text();
  EXPECT_NE(text.find("0000000042/1"), std::string::npos) << text;
  EXPECT_EQ(text.find("0000000042/2"), std::string::npos) << text;
}

TEST_F(NotaFiscalPromissoryTest, AKeyWithAQuoteSelectsOnlyItsOwnNotes) {
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_acpa_fkey, tore_valu, "
      "tore_docu_numb, tore_due__date) VALUES ('T4', 'N''F', 'PROM', 10, '0000000044/1', "
      "'2026-02-10')");
  Cls_NotaFiscal::Imprimir_Promissorias("N'F");
  std::string text;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) text = p->crxViewer.Text();
  EXPECT_NE(text.find("0000000044/1"), std::string::npos) << text;
  EXPECT_EQ(text.find("0000000042/1"), std::string::npos) << text;
}

TEST_F(NotaFiscalPromissoryTest, TheDebtTermFollowsTheNotesWhenTheFolderHoldsIt) {
  std::ofstream(folder_ / "Termo_Confissao_Dvida.rpt")
      << "[report]\ntitle = Termo\n[data]\ntables = Fiscal_Document_Out\n[details]\n"
         "cell 0 20 = {Fiscal_Document_Out.fiou_pkey}\n";
  Cls_NotaFiscal::Imprimir_Promissorias("NF");
  EXPECT_EQ(previews(), (std::vector<std::string>{"Notas Promissórias - PREVIEW",
                                                  "Termo de Confissão de Dívida - PREVIEW"}));
}

TEST_F(NotaFiscalPromissoryTest, ADocumentWithoutPromissoryReceivablesWritesAndShowsNothing) {
  Cls_NotaFiscal::Imprimir_Promissorias("OTHER");
  EXPECT_EQ(words("T3"), "-");
  EXPECT_TRUE(previews().empty());
}

}  // namespace
}  // namespace fiscal
