// The imports of the branch price lists from a file, through their forms.
#include "sales/price_lists/price_list_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sales/screens/price_lists/frmDravo_Lista_Preco_Novo.h"
#include "sales/screens/price_lists/frmDravo_Lista_Preco_Novo_R2.h"
#include "sales/screens/price_lists/price_list_run.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

namespace pl = price_lists;

constexpr const char* kDone = "Listas geradas com sucesso.";

// A cell is a price as a spreadsheet writes it, or the import stops naming its line and field.
TEST(PriceListCells, TakeASpreadsheetsPricesAndRefuseAnyOtherCell) {
  // A comma makes the dots thousands separators, so "1.234,5" is 1234.5, while a single dot with
  // no comma is the decimal point, so "12.5" stays 12.5. The "R$ " prefix is dropped.
  const struct {
    const char *cell, *expected;
  } taken[] = {{"R$ 1.234,56", "1234.56"}, {"1.234,5", "1234.5"}, {"12.5", "12.5"}, {"0", "0"}};
  for (const auto& c : taken)
    EXPECT_EQ(pl::price_cell(c.cell, 0, 3), *vb::Currency::parse(c.expected)) << c.cell;
  // "NaN" and "1e5" are here because general floating-point parsers take them. The currency prefix
  // counts only in capitals, and in "1.23,4" the dot is followed by two digits instead of a group
  // of three.
  const struct {
    const char *cell, *problem;
  } refused[] = {{"", "o campo está vazio"},
                 {"abc", "não é um número"},
                 {"12abc", "não é um número"},
                 {"r$ 10", "não é um número"},
                 {"-5", "é negativo"},
                 {"NaN", "não é um número"},
                 {"1e5", "não é um número"},
                 {"12.34.56", "não é um número"},
                 {"1.23,4", "a separação dos milhares está errada"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.cell);
    try {
      // The line index counts from 0 and the column from 1: 4 and 9 must be reported as "Linha 5,
      // coluna 9".
      pl::price_cell(c.cell, 4, 9);
      // Without this, a cell wrongly taken would raise nothing and its case would pass unnoticed.
      ADD_FAILURE() << "taken";
    } catch (const pl::ImportError& e) {
      EXPECT_NE(std::string(e.what()).find("Linha 5, coluna 9 (Preço): "), std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
}

// Each test writes a file, clicks the form's button with the answers already queued, and reads the
// result back from the tables as text through lists(), item() and numbered().
class PriceListImportTest : public CustomerPriceTest {
 protected:
  void SetUp() override {
    CustomerPriceTest::SetUp();
    // The right is registered under frmDravo_Lista_Preco, although the tests open the _Novo and
    // _Novo_R2 forms; ImportsNeedTheRightAndTheAnswer revokes this same row.
    grant_form_rights({.menu = "MNU_DRAVO_LISTA_PRECO", .form = "frmDravo_Lista_Preco"});
    // P2 starts with prices 6 and 7 filled so that the tests can tell a price set to 0 from one
    // left alone.
    conn().execute_script(
        "UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'P3';"
        "UPDATE Product SET prod_sell_pric7 = 77, prod_sell_pric6 = 5 WHERE prod_pkey = 'P2';"
        "INSERT INTO Site (site_pkey, site_site, site_alia, site_stat) VALUES"
        " ('01007', '007', 'SETE', 'SP'), ('01008', '008', 'OITO', 'PR');");
    // The database name in the file name keeps runs on different databases from overwriting each
    // other's file.
    path_ = (std::filesystem::temp_directory_path() / (database_name() + ".csv")).string();
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    CustomerPriceTest::TearDown();
  }
  // Binary mode leaves the "\r\n" of the tests as written on every platform. The temporary stream
  // closes at the end of the statement, so the file is complete before the import reads it.
  void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  // A line of the per-branch file: code, then 42 prices counting up from `base`.
  static std::string r2_line(const std::string& code, int base) {
    // The code is field 1 and the description field 2, so each price tells its own field: with
    // base 0, field 27 holds 27,50, and with base 100 it holds 127,50.
    std::string line = code + ";desc";
    for (int f = 3; f <= 44; ++f) line += ";" + std::to_string(base + f) + ",50";
    return line;
  }
  std::string lists() {
    // COALESCE keeps a list without a branch visible as "60::"; a NULL would make its whole entry
    // NULL and string_agg would drop it. With no lists at all the aggregate is NULL, read here as
    // "".
    return conn()
        .open(
            "SELECT string_agg(prolp_id || ':' || COALESCE(prolp_filial, '') || ':' ||"
            " COALESCE(prolp_joke_01, ''), ' ' ORDER BY prolp_id) FROM Produto_Lista_Preco")
        .Fields(0)
        .Value()
        .text_or_empty();
  }
  // "-" means that the list has no item for the product, which differs from an item priced "0.00".
  // The cast rounds to cents, so more exact stored prices compare as two decimals.
  std::string item(long list, const std::string& product) {
    db::Recordset rs = conn().open(
        "SELECT plpit_preco::numeric(19,2)::text FROM Produto_Lista_Preco_Item WHERE"
        " plpit_prolp_id = $1 AND plpit_prod_fkey = $2",
        {db::Value(list), db::Value(product)});
    return rs.EOF_() ? "-" : rs.Fields(0).Value().text_or_empty();
  }
  std::string numbered(const std::string& product) {
    return conn()
        .open(
            "SELECT concat_ws(' ', prod_sell_price::numeric(19,2), prod_sell_pric2::numeric(19,2),"
            " prod_sell_pric3::numeric(19,2), prod_sell_pric4::numeric(19,2),"
            " prod_sell_pric5::numeric(19,2), prod_sell_pric6::numeric(19,2),"
            " prod_sell_pric7::numeric(19,2)) FROM Product WHERE prod_pkey = $1",
            {db::Value(product)})
        .Fields(0)
        .Value()
        .text_or_empty();
  }
  // Runs the import with the file, answering the question Yes and then `after` in order.
  void run_r2(std::initializer_list<std::string> after) {
    frmDravo_Lista_Preco_Novo_R2 f;
    f.Show();
    // The answers must be queued before the click, since the import asks for them while the click
    // is running.
    host.answer_file(path_);
    host.answer(pl::kImportQuestion, ui::vbYes);
    for (const std::string& text : after) host.answer(text, ui::vbOK);
    f.cmdPreco_Click();
    // This holds for completed and cancelled imports alike, as both go through this helper.
    EXPECT_TRUE(f.cmdPreco.Enabled());
  }
  std::string path_;
};

TEST_F(PriceListImportTest, BranchImportBuildsThirtySixListsUnderStableNumbers) {
  write("CODIGO;DESC;L6;L5;L4;L3;L2;L1\r\n" + r2_line("A100", 0) + "\r\n" + r2_line("NADA", 0) +
        "\r\n");
  run_r2({"Produto citado na planilha mas não localizado no sistema: NADA", kDone});

  const std::string expected_lists = lists();
  // Six entries of 8 characters and five spaces make 53. Numbers 11 to 46 are the 36 lists, six in
  // a row for each branch.
  EXPECT_EQ(expected_lists.substr(0, 53), "11:007:6 12:007:5 13:007:4 14:007:3 15:007:2 16:007:1");
  EXPECT_EQ(expected_lists.substr(expected_lists.size() - 8), "46:009:1");
  EXPECT_EQ(conn()
                .open("SELECT prolp_nome FROM Produto_Lista_Preco WHERE prolp_id = 11")
                .Fields(0)
                .Value()
                .text_or_empty(),
            "007 SP | #Lista Fixa 06");
  // 35 = 11 + 4 × 6, the first list of the fifth branch block, hence list 6 of 008.
  EXPECT_EQ(conn()
                .open("SELECT prolp_nome FROM Produto_Lista_Preco WHERE prolp_id = 35")
                .Fields(0)
                .Value()
                .text_or_empty(),
            "008 PR-2 | #Lista Fixa 06");
  // Fields 3 to 8 are lists 6 to 1; list 7 and the products not in the file: 0 or untouched.
  EXPECT_EQ(numbered("P1"), "8.50 7.50 6.50 5.50 4.50 3.50 0.00");
  // P2 is not in the file: its price 6 falls from 5 to 0, while price 7 keeps its 77.
  EXPECT_EQ(numbered("P2"), "0.00 0.00 0.00 0.00 0.00 0.00 77.00");
  // Branch 007 is fields 27 (list 6) to 32 (list 1); 006 fields 9 to 14.
  EXPECT_EQ(item(11, "P1"), "27.50");
  EXPECT_EQ(item(16, "P1"), "32.50");
  EXPECT_EQ(item(17, "P1"), "9.50");
  // An active product missing from the file still gets an item, at price 0.
  EXPECT_EQ(item(11, "P2"), "0.00");
  EXPECT_EQ(item(11, "P3"), "-");  // inactive: no item

  // A second run keeps every number, and a list of no branch that documents point to.
  conn().execute("INSERT INTO Produto_Lista_Preco (prolp_id, prolp_nome) VALUES (60, 'PROMO')");
  run_r2({"Produto citado na planilha mas não localizado no sistema: NADA", kDone});
  EXPECT_EQ(lists(), expected_lists + " 60::");
}

TEST_F(PriceListImportTest, ShortLineCancelsTheWholeImport) {
  write(r2_line("A100", 0) + "\r\n");
  run_r2({kDone});
  const std::string before = lists();

  write(r2_line("A100", 100) + "\r\nB200;x;1\r\n");
  run_r2(
      {"Ocorreu um erro e a importação foi cancelada.\r\n\r\nLinha 2 do arquivo: possui 3 "
       "campos, eram esperados ao menos 8."});
  EXPECT_EQ(lists(), before);
  EXPECT_EQ(numbered("P1"), "8.50 7.50 6.50 5.50 4.50 3.50 0.00");
  EXPECT_EQ(item(11, "P1"), "27.50");

  // A short line of a product found needs all 44 fields.
  write(r2_line("A100", 0) + "\r\nB200;x;1;2;3;4;5;6\r\n");
  run_r2(
      {"Ocorreu um erro e a importação foi cancelada.\r\n\r\nLinha 2 do arquivo: possui 8 "
       "campos, eram esperados ao menos 44."});

  // So does a price that is no number, named by its line and field.
  std::string bad = r2_line("B200", 100);
  // With base 100, field 3 is "103,50". The semicolon is put back, so the line keeps its 44 fields
  // and fails on the price, not on its length.
  bad.replace(bad.find(";103,50"), 7, ";NaN");
  write(r2_line("A100", 100) + "\r\n" + bad + "\r\n");
  run_r2(
      {"Ocorreu um erro e a importação foi cancelada.\r\n\r\nLinha 2, coluna 3 (Preço): \"NaN\" "
       "não é um número: a coluna aceita dígitos e uma só vírgula ou ponto decimal."});
  EXPECT_EQ(item(11, "P1"), "27.50");
}

TEST_F(PriceListImportTest, ImportsNeedTheRightAndTheAnswer) {
  write(r2_line("A100", 0) + "\r\n");
  frmDravo_Lista_Preco_Novo_R2 f;
  f.Show();
  host.answer_file(path_);
  host.answer(pl::kImportQuestion, ui::vbNo);
  f.cmdPreco_Click();
  // The form is already open when the right is taken away, so the refusal has to come from the
  // click.
  conn().execute(
      "UPDATE VOQ_Rights SET voqr_tag = 'H' WHERE voqr_form_name_cadastro ="
      " 'frmDravo_Lista_Preco'");
  host.answer_file(path_);
  host.answer(ui::vbOK);  // access denied
  f.cmdPreco_Click();
  EXPECT_EQ(lists(), "");
  // An import would have set P2's price 6 to 0 even though the file does not name it; 5.00 shows
  // that neither click wrote anything.
  EXPECT_EQ(numbered("P2"), "0.00 0.00 0.00 0.00 0.00 5.00 77.00");
}

TEST_F(PriceListImportTest, BaseImportDerivesListsByMarkups) {
  // Field 3 is the base of the product's own prices, field 7 the base of branch 007 and field 8
  // that of 001; the values differ so that a swapped column shows.
  write("A100;desc;100;61;41;51;71;11\r\nNADA;x;1;1;1;1;1;1\r\n");
  frmDravo_Lista_Preco_Novo f;
  f.Show();
  // Only markups 1 and 5 are set; prices 2 to 4 then stay equal to the base of 100.
  f.txtPerc_1.SetValue(-10);
  f.txtPerc_5.SetValue(12.345);
  host.answer_file(path_);
  host.answer(pl::kImportQuestion, ui::vbYes);
  host.answer("Listas geradas com sucesso.", ui::vbOK);  // unknown codes are skipped silently
  f.cmdPreco_Click();

  // Bases 11 (007) to 15 (001); then 007's lists 5 to 1 are 16 to 20.
  EXPECT_EQ(lists().substr(0, 44), "11:007:6 12:006:6 13:005:6 14:004:6 15:001:6");
  // 100 × 0.9 = 90 and 100 × 1.12345 = 112.345, shown as 112.35 by the cast; price 6 is the base
  // itself.
  EXPECT_EQ(numbered("P1"), "90.00 100.00 100.00 100.00 112.35 100.00 0.00");
  EXPECT_EQ(item(11, "P1"), "71.00");
  EXPECT_EQ(item(15, "P1"), "11.00");
  EXPECT_EQ(item(16, "P1"), "79.76");  // 71 × 1.12345 = 79.76495
  // List 20 is 007's list 1: 71 × 0.9 = 63.90.
  EXPECT_EQ(item(20, "P1"), "63.90");
  EXPECT_EQ(conn()
                .open("SELECT prolp_observacoes FROM Produto_Lista_Preco WHERE prolp_id = 16")
                .Fields(0)
                .Value()
                .text_or_empty(),
            "Lista de Preço derivada de: 007 SP | #Lista Fixa 06");
}

}  // namespace
}  // namespace sales::test
