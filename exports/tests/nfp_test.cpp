// The Nota Fiscal Paulista screen and its two layouts on the real database: the list of the
// period's printed documents and their marks, the model 1 file of the marked documents record
// by record, the series D file with its installments, the refusals before a file, a file that
// appears whole or not at all, and two screens whose lists never mix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "exports/common/export_file.h"
#include "exports/nfp/Cls_NFP_Mod2.h"
#include "exports/nfp/nfp_store.h"
#include "exports/screens/nfp/frmNFP.h"
#include "exports/tests/export_test_support.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace exports::nfp {
namespace {

namespace fs = std::filesystem;

using test::bytes_of;

std::vector<std::string> lines_of(const std::string& bytes) { return test::records_of(bytes); }

// Fixture with a signed-in session, a scratch folder and four seeded documents: F1 and F2 are
// printed sales, F3 has status 6 and F4 has no number. The expected records below are worked out
// from these rows, so changing a seeded value changes several of them.
class NfpTest : public voq::test::SessionTest {
 protected:
  // The session is replaced before the base SetUp and sign_in, so nothing from an earlier test
  // survives. BranchState is written afterwards, because the reset would wipe it.
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().BranchState = "SP";
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    folder = fs::temp_directory_path() / ("nfp-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // F1 adds up as 7.50 of goods, 100 of service and 0.75 of tax 2, giving 108.25. F2 is the
    // foreign case, with an empty document and address and state EX. The item rows give F1 two
    // lines and F2 one; F3 and F4 have none.
    conn().execute_script(R"SQL(
INSERT INTO Site (site_pkey, site_desc, site_docu_01, site_docu_02, site_docu_03)
VALUES ('01001', 'Matriz', '12.345.678/0001-95', '111.222.333.444', '98.765-4')
ON CONFLICT (site_pkey) DO UPDATE SET site_docu_01 = excluded.site_docu_01,
  site_docu_02 = excluded.site_docu_02, site_docu_03 = excluded.site_docu_03;
INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_gera_nota, moty_venda)
VALUES ('010001', 'VENDA', 'S', 1, 1), ('010009', 'REMESSA', 'S', 1, 0);
UPDATE Fiscal_Classification SET clas_desc = 'VENDA DE MERCADORIA' WHERE clas_pkey = '5.102';
INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default) VALUES ('1', 'SERIE 1', 0, 1);
INSERT INTO Customer (cust_pkey, cust_desc, cust_is___ente) VALUES ('01000001', 'Alfa', 1),
  ('01000002', 'João', 0);
INSERT INTO Product (prod_pkey, prod_desc, prod_fisc_clas, prod_service)
VALUES ('01P1', 'Parafuso', '7318.15.00', 0), ('01P2', 'Montagem', '9999', 1);
INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_stat, fiou_seri, fiou_date,
  fiou_out__date, fiou_moty_fkey, fiou_clas_fkey, fiou_cust_fkey, fiou_cust_docu_01,
  fiou_cust_desc, fiou_deli_adrr, fiou_deli_numb, fiou_deli_neib, fiou_deli_city, fiou_deli_stat,
  fiou_deli_zip, fiou_deli_coun, fiou_cust_phon, fiou_prod_valu, fiou_serv_valu, fiou_valu,
  fiou_tax2_valu, fiou_carr_paid)
VALUES
 ('01F1', '000123456789', '4', '1', '2024-03-05 10:20:30', '2024-03-05 11:00', '010001', '5.102',
  '01000001', '12.345.678/0001-95', 'Alfa Comércio', 'Rua A', '10', 'Centro', 'Campinas', 'SP',
  '13010-100', 'BRASIL', '(19) 3232-1000 r.22', 7.5, 100, 108.25, 0.75, 'E'),
 ('01F2', '000000124', '4', '1', '2024-03-06', NULL, '010001', '5.102', '01000002', '', 'João',
  '', '', '', 'Buenos Aires', 'EX', '', 'ARGENTINA', '', 10, 0, 10, 0, 'D'),
 ('01F3', '000000125', '6', '1', '2024-03-06', NULL, '010001', '5.102', '01000001', '', 'Alfa',
  '', '', '', '', 'SP', '', '', '', 5, 0, 5, 0, ''),
 ('01F4', NULL, '4', '1', '2024-03-06', NULL, '010001', '5.102', '01000001', '', 'Alfa',
  '', '', '', '', 'SP', '', '', '', 5, 0, 5, 0, '');
INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ, fiot_prod_fkey,
  fiot_prod_bar__code, fiot_prod_desc, fiot_prod_unit, fiot_qty, fiot_unit_pric,
  fiot_prod_trib_situ, fiot_tax1_rate, fiot_tax2_rate, fiot_tax3_rate, fiot_clas_fkey)
VALUES ('01I1', '01F1', 1, '01P1', 'PAR1', 'Parafuso sextavado', 'UN', 3, 2.5, '41', 18, 10, 0, '5.102'),
       ('01I2', '01F1', 2, '01P2', 'MON', 'Montagem', 'SV', 1, 100, '102', 0, 0, 5, '5.933'),
       ('01I3', '01F2', 1, '01P1', 'PAR1', 'Parafuso', 'UN', 4, 2.5, '', 0, 0, 0, '7.102');
)SQL");
  }
  // The screen is unloaded while the session and connection still exist, before the base TearDown.
  // The error_code overload keeps a folder that cannot be deleted from throwing here.
  void TearDown() override {
    Forms().unload<frmNFP>();
    std::error_code ec;
    fs::remove_all(folder, ec);
    SessionTest::TearDown();
  }
  // Unloads any earlier instance so that the screen starts fresh, then sets March 2024 and the
  // layout: 0 for the model 1 file, 1 for the series D file. The file answer is queued before
  // cmdBrowse_Click because the dialog asks for it during the click. The list is not built yet;
  // that happens when a test moves to tab 1.
  frmNFP& open(int layout) {
    Forms().unload<frmNFP>();
    frmNFP& f = Forms().get<frmNFP>();
    f.Show();
    f.dtpInicio.SetValue(vb::DateTime::from_parts(2024, 3, 1));
    f.dtpFinal.SetValue(vb::DateTime::from_parts(2024, 3, 31));
    f.cboLayout.SetListIndex(layout);
    host.answer_file((folder / "nfp.txt").string());
    f.cmdBrowse_Click();
    return f;
  }
  fs::path folder;
  ui_test::TestHost host;
};

TEST_F(NfpTest, TheModelOneFileHoldsTheMarkedDocumentsRecordByRecord) {
  frmNFP& f = open(0);
  EXPECT_EQ(f.panPath.Caption(), (folder / "nfp.txt").string());
  f.tabNFP.SetTab(1);
  // Items are counted from 1 in this list: Item(1) is F1 and Item(2) is F2.
  ASSERT_EQ(f.lvwNotas.ItemCount(), 2);  // not the cancelled F3 nor the unnumbered F4
  EXPECT_EQ(f.panQtde.Caption(), "2");
  // 108.25 of F1 plus 10.00 of F2.
  EXPECT_EQ(f.panTotalSelecionado.Caption(), "R$ 118,25");
  // The second as a rectification, then both sent.
  f.lvwNotas.SetSelectedItem(&f.lvwNotas.Item(2));
  // A double click acts on the selected row, so the selection has to be set first. It turns F2
  // from an inclusion into a rectification, which later shows as the R in its record 20.
  f.lvwNotas_DblClick();
  EXPECT_EQ(f.lvwNotas.Item(2).Text(), frmNFP::kRetificacao);
  host.answer("Confirma geração do arquivo?", ui::vbYes);
  host.answer("Arquivo gerado com sucesso!", ui::vbOK);
  f.cmdGerar_Click();

  const std::string bytes = bytes_of(folder / "nfp.txt");
  // This layout is written without a UTF-8 byte order mark, while the series D file must start
  // with one.
  ASSERT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
  const std::vector<std::string> l = lines_of(bytes);
  // One header, five records for F1 (20, two 30, 40, 50), four for F2 with its single item, and
  // one trailer.
  ASSERT_EQ(l.size(), 11u);
  // The branch document comes from the seeded Site row with its punctuation removed, followed by
  // the two dates set on the screen.
  EXPECT_EQ(l[0], "10|1,00|12345678000195|01/03/2024|31/03/2024");
  // The operation of the item of highest value, the assembly service.
  EXPECT_EQ(l[1],
            "20|I||Prestação de serviço tributado pelo ISSQN|0|123456789|05/03/2024 "
            "10:20:30|05/03/2024 11:00:00|1|5933||987654|"
            "12345678000195|Alfa Comércio|Rua A|10||Centro|Campinas|SP|13010100|BRASIL|"
            "1932321000|111222333444");
  // The item's operation code is put before its description, the dots leave the classification and
  // tax situation 41 is padded to 041. The amounts are 3 x 2.50 = 7.50, and 10% of that is 0.75.
  EXPECT_EQ(l[2],
            "30|PAR1|5.102-Parafuso sextavado|73181500|UN|3,0000|2,5000|7,50|041|18,00|10,00|0,75");
  // The service line leaves the classification blank and writes 000, although the item's stored
  // situation is 102.
  EXPECT_EQ(l[3], "30|MON|5.933-Montagem||SV|1,0000|100,0000|100,00|000|0,00|0,00|0,00");
  // 107,50 is goods plus service (7.50 + 100), and 108,25 adds the 0.75 of tax 2.
  EXPECT_EQ(l[4], "40|0,00|0,00|0,00|0,00|107,50|0,00|0,00|0,00|0,75|0,00|108,25|100,00|5,00|0,00");
  // The digit after the record type follows fiou_carr_paid: E on F1 gives 0, while D on F2 gives
  // the 1 checked further down.
  EXPECT_EQ(l[5], "50|0" + std::string(13, '|') + "0,000|0,000");
  // Abroad: no recipient document, the city "EXTERIOR", blanks for the empty address.
  EXPECT_EQ(l[6].substr(0, 5), "20|R|");
  EXPECT_NE(l[6].find("|1|7102||987654||João| | || |EXTERIOR|EX|00000000|ARGENTINA||"),
            std::string::npos)
      << l[6];
  EXPECT_EQ(l[9].substr(0, 5), "50|1|");
  // The trailer counts the records by type, padded to five digits: two of type 20, three of type
  // 30, two each of types 40 and 50, and none for the last counter.
  EXPECT_EQ(l[10], "90|00002|00003|00002|00002|00000");
}

TEST_F(NfpTest, MarksDecideWhatIsSentAndNothingMarkedIsRefused) {
  frmNFP& f = open(0);
  f.tabNFP.SetTab(1);
  // The rectification choice is made before the marks are cleared and outlasts the clearing, which
  // is why checking a row again later brings back R and not I.
  f.cmdRetificacao_Click();
  f.cmdDesmarcar_Click();
  EXPECT_EQ(f.panQtde_Selecionada.Caption(), "0");
  // With nothing marked, the refusal comes before any file is created, so the path must still be
  // absent.
  host.answer("Nenhuma nota foi selecionada para envio.", ui::vbOK);
  f.cmdGerar_Click();
  EXPECT_FALSE(fs::exists(folder / "nfp.txt"));
  // Checking one again writes "R" for it alone.
  f.lvwNotas.user_check(f.lvwNotas.Item(1), true);
  db::Recordset rs = selection_rows(conn(), f.selection());
  std::string functions;
  for (; !rs.EOF_(); rs.MoveNext()) functions += rs.Fields("Funcao").Value().text_or_empty() + ";";
  // The stored rows are read back, not the list on screen: the first holds R and the unmarked
  // second an empty function.
  EXPECT_EQ(functions, "R;;");
  // Back to the first tab and again: a fresh list, every document an inclusion.
  f.tabNFP.SetTab(0);
  // Entering tab 1 again rebuilds the list from the filter, so both the cleared marks and the
  // rectification are lost.
  f.tabNFP.SetTab(1);
  EXPECT_EQ(f.lvwNotas.Item(2).Text(), frmNFP::kInclusao);
  EXPECT_EQ(f.panQtde_Selecionada.Caption(), "2");
  // The screen closed: its rows go.
  const std::string key = f.selection();
  // The selection key was copied beforehand, because it is needed after the screen has closed to
  // show that its rows are gone.
  f.cmdSair_Click();
  EXPECT_EQ(selection_rows(conn(), key).RecordCount(), 0);
}

// Two refusals at different moments: a missing series stops the move to tab 1, and a missing
// folder stops the generation itself.
TEST_F(NfpTest, TheScreenRefusesAMissingSeriesOrAPlaceItCannotWrite) {
  frmNFP& f = open(1);
  host.answer("Aponte corretamente a série de seu documento fiscal.", ui::vbOK);
  f.tabNFP.SetTab(1);
  // The refused move leaves the screen on the first tab, where the series can still be chosen.
  EXPECT_EQ(f.tabNFP.Tab(), 0);
  f.cboSerie.SetListIndex(0);
  f.tabNFP.SetTab(1);
  host.answer_file((folder / "nao-existe" / "nfp.txt").string());
  f.cmdBrowse_Click();
  host.answer("A pasta informada para o arquivo não existe:\r\n" + (folder / "nao-existe").string(),
              ui::vbOK);
  f.cmdGerar_Click();
  // The refusal must not create the missing folder as a side effect.
  EXPECT_FALSE(fs::exists(folder / "nao-existe"));
}

TEST_F(NfpTest, TheSeriesDFileCarriesItemsInstallmentsAndTheGrandTotal) {
  // The two installments add up to F1's 108.25. The first falls due on the issue day and the
  // second a month later, which separates a count of later installments from a count of titles.
  conn().execute_script(R"SQL(
INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_valu, tore_orig_due__date)
VALUES ('01T1', '01F1', 58.25, '2024-03-05'), ('01T2', '01F1', 50, '2024-04-05');
)SQL");
  // Used without a screen and without Temp_Table, the writer picks the documents itself. F4 is
  // therefore included although it has no number, while F3 with status 6 stays out.
  Cls_NFP_Mod2 file;
  file.Data_Inicial(vb::DateTime::from_parts(2024, 3, 1));
  file.Data_Final(vb::DateTime::from_parts(2024, 3, 31));
  file.Serie("1");
  file.Mod2_Serie(1);
  // The cut comes before the trim: the first six characters are a blank and 12345, so the blank
  // uses up one place and 12345 remains.
  file.Mod2_SubSerie(" 12345678 ");
  file.Tipo_22(true);
  file.MakeFile((folder / "d.txt").string());
  const std::string bytes = bytes_of(folder / "d.txt");
  ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
  // Skips the three bytes of the byte order mark. Ten records follow: the header, F2 with one
  // item, F1 with two items and two installments, F4 alone, and the trailer.
  const std::vector<std::string> l = lines_of(bytes.substr(3));
  // By number as text: F2 (000000124), F1 (000123456789), then F4 without a number.
  ASSERT_EQ(l.size(), 10u);
  // The version is written with a point here and with a comma in the model 1 file.
  EXPECT_EQ(l[0], "10|1.00|12345678000195|01/03/2024|31/03/2024");
  // The foreign document: ten blanks for its missing exit date, eleven zeros for no CPF, no
  // titles (payment "2", none counted).
  EXPECT_EQ(l[1],
            "20|1|12345|124|06/03/2024|          |00000000000|João|||||Buenos Aires|EX|||10,00|"
            "0,00|0,00|0,00|0,00||10,00|||2|||||||2|10,00|10,00|0");
  // The subseries cut to six and trimmed; one installment due after the issue day.
  EXPECT_EQ(l[3],
            "20|1|12345|123456789|05/03/2024|05/03/2024|12345678000195|Alfa Comércio|Rua A|10||"
            "Centro|Campinas|SP|13010100|1932321000|7,50|0,00|0,00|0,00|0,00||108,25|||2|||||||1|"
            "7,50|7,50|2");
  // Quantities have three decimals and prices two in this layout, against four for both in model
  // 1.
  EXPECT_EQ(l[4], "21|1|PAR1|1|Parafuso sextavado|UN|3,000|2,50|7,50");
  EXPECT_EQ(l[6], "22|58,25|05/03/2024");
  EXPECT_EQ(l[7], "22|50,00|05/04/2024");
  // A document without a number is written with 0.
  EXPECT_EQ(l[8].substr(0, 12), "20|1|12345|0");
  // Three documents, three items, two installments and 10.00 + 108.25 + 5.00 = 123.25.
  EXPECT_EQ(l[9], "90|3|3|2|123,25");

  // From the screen, only what its list marks: F2 unmarked, F4 never listed.
  SelectionFilter filter{vb::DateTime::from_parts(2024, 3, 1),
                         vb::DateTime::from_parts(2024, 3, 31), "1", true};
  // An empty key asks for a new list. An empty function then unmarks F2, leaving F1 as the one
  // document to send.
  const std::string key = build_selection(conn(), "", filter);
  set_functions(conn(), key, {{"01F2", ""}});
  Cls_NFP_Mod2 marked;
  marked.Data_Inicial(vb::DateTime::from_parts(2024, 3, 1));
  marked.Data_Final(vb::DateTime::from_parts(2024, 3, 31));
  marked.Serie("1");
  marked.Tipo_22(false);
  // The key limits the writer to the marked rows of that list. The trailer becomes one document,
  // two items and 108,25, with no installments because Tipo_22 is off.
  marked.Temp_Table(key);
  marked.MakeFile((folder / "d.txt").string());
  EXPECT_EQ(lines_of(bytes_of(folder / "d.txt").substr(3)).back(), "90|1|2|0|108,25");
}

TEST_F(NfpTest, AnExportThatFailsLeavesTheOlderFileWholeAndNoPartBehind) {
  const fs::path target = folder / "old.txt";
  std::ofstream(target) << "antigo";
  {
    // The inner scope destroys the ExportFile without a commit, which has to discard the new
    // content.
    ExportFile out(target);
    out.line("novo");
  }  // never committed
  EXPECT_EQ(bytes_of(target), "antigo");
  // One entry in the folder means that old.txt is alone and no partial file stayed beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  ExportFile out(target);
  out.line("novo");
  out.commit();
  // The commit replaces the older content, and line() ends the record with CR LF.
  EXPECT_EQ(bytes_of(target), "novo\r\n");
  EXPECT_TRUE(export_path_problem(folder));  // a folder is no file
}

TEST_F(NfpTest, TwoScreensKeepTheirOwnLists) {
  SelectionFilter filter{vb::DateTime::from_parts(2024, 3, 1),
                         vb::DateTime::from_parts(2024, 3, 31), "1", true};
  const std::string a = build_selection(conn(), "", filter);
  const std::string b = build_selection(conn(), "", filter);
  ASSERT_NE(a, b);
  set_functions(conn(), a, {{"01F1", ""}});
  // Passing key a drops its rows. The rebuilt list goes under the key returned here, which the
  // test ignores, so a lookup by the old key finds nothing.
  build_selection(conn(), a, filter);  // a's rebuild drops a's rows only
  db::Recordset rb = selection_rows(conn(), b);
  EXPECT_EQ(rb.RecordCount(), 2);
  // F1 was unmarked in list a, yet its row in b still says I.
  EXPECT_EQ(rb.Fields("Funcao").Value().text_or_empty(), "I");
  EXPECT_EQ(selection_rows(conn(), a).RecordCount(), 0);
}

}  // namespace
}  // namespace exports::nfp
