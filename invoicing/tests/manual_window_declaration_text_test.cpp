// The import-declaration text file: how its lines are read, and that a load replaces only the
// workstation's own lines, in one piece.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/screens/forms/form_instances.h"
#include "invoicing/manual_document/declaration_text_store.h"
#include "invoicing/manual_window/declaration_text.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"

namespace invoicing::test {
namespace {

using manual::DeclarationRow;
using manual::read_declaration_text;

// Exercises the reading of import-declaration text on literal strings, then the window's import
// against the database. Parsed rows are maps keyed by nfpm_ column names, and text_of turns a cell
// into text in which an absent column, a null and a value stay distinct. The load test writes one
// temporary file per import and compares the whole table, flattened to a single string, after each
// step. Imported lines are filed under Session().Computer, so that name is set before the first
// import.
std::string text_of(const DeclarationRow& row, const std::string& column) {
  const auto it = row.find(column);
  if (it == row.end()) return "<none>";
  if (it->second.is_null()) return "<null>";
  return it->second.is_number() ? fmt::format("{}", it->second.to_double()) : it->second.to_text();
}

TEST(DeclarationTextTest, ReadsFieldsByNameWhateverTheirCaseAndOrder) {
  // The dot groups thousands and the comma marks decimals, so 1.234,56 and 1234,56 both give
  // 1234.56. The line ends are mixed on purpose: CRLF, LF and a lone CR, which closes an empty
  // third data line and makes the count four.
  const std::vector<DeclarationRow> rows = read_declaration_text(
      "qtde;DESCRICAO;Fob ;Base Pis/Cofins;Data DI;adicao\r\n"
      "1.234,56;Parafuso d'aço;99;1.000,00;05/02/2024;3\r\n"
      "1234,56;01/02/2024;;12\n"
      "\r"
      "12;10,5\r\n");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(text_of(rows[0], "nfpm_qtde"), "1234.56");
  EXPECT_EQ(text_of(rows[0], "nfpm_produto_descricao"), "Parafuso d'aço");
  EXPECT_EQ(text_of(rows[0], "nfpm_fob"), "<none>") << "a name with a blank is not recognised";
  // One header name feeds two columns: the single field 1.000,00 becomes 1000 in both the PIS and
  // the COFINS base.
  EXPECT_EQ(text_of(rows[0], "nfpm_pis_valor_base"), "1000");
  EXPECT_EQ(text_of(rows[0], "nfpm_cofins_valor_base"), "1000");
  // Dates are read day first, so 05/02/2024 is 5 February.
  EXPECT_EQ(rows[0].at("nfpm_data_di").to_date(), vb::DateTime::from_parts(2024, 2, 5));
  EXPECT_EQ(text_of(rows[0], "nfpm_adicao"), "3");
  // Fewer fields fill only theirs; a date-like description stays text; an empty field of an
  // unknown name is passed over.
  EXPECT_EQ(text_of(rows[1], "nfpm_qtde"), "1234.56");
  EXPECT_EQ(text_of(rows[1], "nfpm_produto_descricao"), "01/02/2024");
  EXPECT_EQ(text_of(rows[1], "nfpm_pis_valor_base"), "12");
  EXPECT_EQ(text_of(rows[1], "nfpm_data_di"), "<none>");
  EXPECT_TRUE(rows[2].empty()) << "an empty line holds only its key";
  EXPECT_EQ(text_of(rows[3], "nfpm_qtde"), "12");
  // The type follows the column and not the look of the field: 10,5 under DESCRICAO keeps its
  // comma, where a number would come out of text_of as 10.5.
  EXPECT_EQ(text_of(rows[3], "nfpm_produto_descricao"), "10,5");
}

TEST(DeclarationTextTest, HeaderOnlyOrEmptyFileGivesNoRows) {
  EXPECT_TRUE(read_declaration_text("").empty());
  EXPECT_TRUE(read_declaration_text("Nr.DI;Qtde\r\n").empty());
}

TEST(DeclarationTextTest, ABadLineIsAnErrorNamingIt) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"Qtde;NCM\r\n1;2\r\n1;2;3\r\n", "Linha 3"},
      {"Qtde\r\n1\r\nabc\r\n", "Linha 3, coluna 1 (Qtde): \"abc\" não é um número"},
      {"NCM;Fob\r\n1;\r\n", "Linha 2, coluna 2 (Fob): o campo está vazio"},
      {"Acrescimo\r\n-1,5\r\n", "é negativo"},
      {"Adicao\r\n1,5\r\n", "não é um número"},
      {"Data DI\r\n31/02/2024\r\n", "não é uma data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      read_declaration_text(c.text);
      // Reached only when the text was accepted; without it a case that raises nothing would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const vb::RuntimeError& e) {
      EXPECT_NE(e.description().find(c.message), std::string::npos) << e.description();
    }
  }
}

class DeclarationLoadTest : public InvoicingTest {
 protected:
  void TearDown() override {
    // The window goes before the base fixture is torn down. Removing the file does not depend on a
    // test having written it, since remove just returns false for a missing path.
    Forms().unload<frmManual_Document_MDIFree>();
    std::filesystem::remove(path_);
    InvoicingTest::TearDown();
  }
  std::string file(const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed before the path is returned.
    // Binary mode keeps the CRLF pairs as written, and each call overwrites the previous text.
    std::ofstream(path_, std::ios::binary) << text;
    return path_.string();
  }
  std::string lines() {
    return scalar(
        "SELECT string_agg(nfpm_comp_name || ':' || COALESCE(nfpm_produto_descricao, '-'), ','"
        " ORDER BY nfpm_comp_name, nfpm_linha) FROM Importacao_NF_TXT");
  }
  // The process id in the name keeps test processes running at the same time from overwriting each
  // other's file.
  std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                ("declaracao_" + std::to_string(::getpid()) + ".txt");
};

TEST_F(DeclarationLoadTest, ALoadReplacesOnlyThisWorkstationsLinesAndFailsWhole) {
  Session().Computer = "ESTACAO-A";
  // The other workstation's line is stored directly, without a file, as the witness that later
  // loads must leave alone.
  manual::replace_declaration_lines("ESTACAO-B", {{{"nfpm_produto_descricao", db::Value("B1")}}});
  frmManual_Document_MDIFree& f = open_manual_document_window();
  f.Importar_TXT_DI(file("Descricao;Qtde\r\nA1;1\r\nA2;2\r\n"));
  EXPECT_EQ(lines(), "ESTACAO-A:A1,ESTACAO-A:A2,ESTACAO-B:B1");
  // The table holds three lines at this point; the count of two shows that it covers the current
  // workstation only.
  EXPECT_EQ(manual::declaration_line_count(), 2);
  db::Recordset listed = manual::declaration_repository_list();
  ASSERT_FALSE(listed.EOF_());
  listed.MoveNext();
  EXPECT_EQ(listed.Fields("Qtde").Value().to_double(), 2);

  f.Importar_TXT_DI(file("Descricao;Qtde\r\nA3;3\r\n"));
  EXPECT_EQ(lines(), "ESTACAO-A:A3,ESTACAO-B:B1");
  // A bad third line keeps the earlier load whole: nothing of the new file is stored.
  EXPECT_THROW(f.Importar_TXT_DI(file("Descricao;Qtde\r\nA4;4\r\nA5;x\r\n")), vb::RuntimeError);
  EXPECT_EQ(lines(), "ESTACAO-A:A3,ESTACAO-B:B1");
  // A file that cannot be opened must also leave the stored lines as they were, so the old ones
  // may not be lost before the new text has been read.
  EXPECT_ANY_THROW(f.Importar_TXT_DI((path_.string() + ".nao-existe")));
  EXPECT_EQ(lines(), "ESTACAO-A:A3,ESTACAO-B:B1");
}

}  // namespace
}  // namespace invoicing::test
