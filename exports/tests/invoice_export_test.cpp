// The accounting-file export dialog and the native invoice file on the real database: the
// outgoing and incoming passes, each document's totals per CFOP and rate with the items that
// form them, the counts, the refusals before a file, and the targets this version leaves out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "exports/invoices/Cls_ExpoNF_Voq.h"
#include "exports/invoices/accountant_icms.h"
#include "exports/screens/invoices/frm_FileAccountant.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/textfile.h"

namespace exports::invoices {
namespace {

namespace fs = std::filesystem;

// The tests drive the real dialog: they choose a layout by its list index, queue the answers to
// its messages, click the button and compare the files in a folder of their own. ContimaticG5Test
// builds on the same setup with a further document.
class InvoiceExportTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    // The branch's state decides which partners count as out of state: the supplier in RJ differs
    // from SP, which turns the type's CFOP 1102 into 6102 in the native file.
    Session().BranchState = "SP";
    folder = fs::temp_directory_path() / ("invoice-export-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Of the four outgoing documents F1 is the plain case, F2 has the cancelled status 6, F3
    // belongs to series 2, and F4 has an entry type (E) and so goes to the incoming pass. The
    // supplier document is dated in December but entered in January, which tells apart the layouts
    // that select by one date or the other.
    conn().execute_script(R"SQL(
INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_venda, moty_cfop_code)
VALUES ('01X001', 'VENDA', 'S', 1, '5102'), ('01X002', 'COMPRA', 'E', 0, '1102'),
       ('01X003', 'RETORNO', 'E', 0, '1949');
INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_serie, seri_modelo, seri_inativo, seri_default)
VALUES ('1', 'SERIE 1', '1', '01', 0, 1), ('2', 'SERIE 2', '2', '01', 0, 0);
INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000001', 'Alfa');
INSERT INTO Distributor (dist_pkey, dist_desc, dist_docu_01, dist_stat, dist_coun)
VALUES ('01D1', 'Fornecedor | Ltda', '11.222.333/0001-44', 'RJ', 'BRASIL');
INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_stat, fiou_seri, fiou_date,
  fiou_moty_fkey, fiou_cust_fkey, fiou_cust_desc, fiou_cust_docu_01, fiou_deli_stat, fiou_valu,
  fiou_memo)
VALUES ('01F1', '123456789', '4', '1', '2025-01-10', '01X001', '01000001', 'Alfa', '123.456.789-09',
        'SP', 1234.5, E'linha 1\r\nlinha 2'),
       ('01F2', '000000046', '6', '1', '2025-01-11', '01X001', '01000001', 'Alfa', '', 'SP', 10, ''),
       ('01F3', '000000047', '4', '2', '2025-01-12', '01X001', '01000001', 'Alfa', '', 'SP', 10, ''),
       ('01F4', '000000048', '4', '1', '2025-01-15', '01X003', '01000001', 'Alfa', '', 'SP', 5, '');
INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ, fiot_clas_fkey,
  fiot_qty, fiot_unit_pric, fiot_tax1_rate, fiot_tax1_redu, fiot_tax2_rate, fiot_tax3_rate,
  fiot_prod_bar__code, fiot_prod_desc, fiot_prod_unit, fiot_prod_trib_situ)
VALUES ('01I1', '01F1', 1, '5.102', 2, 100, 18, 10, 5, 0, 'P1', 'Parafuso', 'UN', '20'),
       ('01I2', '01F1', 2, '5.405', 1, 1034.5, 0, 0, 0, 0, 'P2', 'Porca', 'UN', '60'),
       ('01I3', '01F1', 3, '5.102', 1, 0, 18, 10, 0, 0, 'P3', 'Brinde', 'UN', '20'),
       ('01I4', '01F4', 1, '', 1, 5, 0, 0, 0, 0, 'P1', 'Parafuso', 'UN', '41');
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_date, fiin_in___date, fiin_valu,
  fiin_moty_fkey, fiin_dist_fkey)
VALUES ('01E1', '5001', '2024-12-28', '2025-01-03', 300, '01X002', '01D1');
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_qty, fiit_unit_pric,
  fiit_tax1_rate, fiit_tax1_redu, fiit_tax2_rate, fiit_tax3_rate, fiit_prod_desc)
VALUES ('01J1', '01E1', 3, 100, 12, 0, 0, 0, 'Chapa');
)SQL");
  }
  void TearDown() override {
    // The dialog is held by the registry between calls, so without the unload the next test would
    // start with this one's layout, period and path.
    Forms().unload<frm_FileAccountant>();
    std::error_code ec;
    fs::remove_all(folder, ec);
    SessionTest::TearDown();
  }
  // Returns the first file the iterator meets, in no set order, so it suits a test that leaves
  // exactly one file in the folder. With no file it records a failure and returns no lines, and
  // the caller's size assertion then stops the test.
  std::vector<std::string> written() {
    for (const auto& e : fs::directory_iterator(folder)) return vb::read_lines(e.path(), "CP1252");
    ADD_FAILURE() << "no file";
    return {};
  }
  fs::path folder;
  ui_test::TestHost host;
};

TEST_F(InvoiceExportTest, TheNativeFileHoldsBothPassesTheirTotalsAndItems) {
  // The file name holds date and time to the second, so the clock is fixed at 14:25:30 on 31
  // January 2025 to make it predictable.
  voq::test::ClockPin clock(vb::DateTime::from_parts(2025, 1, 31, 14, 25, 30),
                            {&conn(), &Session().Connection()});
  frm_FileAccountant& f = Forms().get<frm_FileAccountant>();
  f.Show();
  // The layout is chosen first because it enables the option for both passes, which the default
  // layout leaves disabled.
  f.cboSistema.SetListIndex(5);
  EXPECT_TRUE(f.optAmbas.Enabled());
  f.optAmbas.SetValue(true);
  f.dtpBegin.SetValue(vb::DateTime::from_parts(2025, 1, 1));
  f.dtpEnd.SetValue(vb::DateTime::from_parts(2025, 1, 31));
  f.panPath.SetCaption(folder.string());
  // Only the button is queued here; the text of the message is checked afterwards through
  // dialog_texts.
  host.answer(ui::vbOK);
  f.cmdMake_File_Click();
  ASSERT_EQ(host.dialog_texts().size(), 1u);
  EXPECT_EQ(host.dialog_texts()[0].rfind("Exportação concluída !", 0), 0u);
  EXPECT_TRUE(fs::exists(folder / "Voq_31012025_142530.TXT"));

  const std::vector<std::string> l = written();
  // One opening line, six for F1 (the document, two groups, three items), three each for the
  // supplier document and F4, and the closing line make 14.
  ASSERT_EQ(l.size(), 14u);
  EXPECT_EQ(l[0].rfind("10|", 0), 0u);
  // Outgoing: F1 whole number, its remarks on one line; not the cancelled F2 nor series 2.
  EXPECT_EQ(l[1].rfind("20|S|123456789|1|01|2025-01-10|2025-01-10|", 0), 0u) << l[1];
  // The customer's document number is reduced to its digits, and the value is written with
  // Brazilian separators.
  EXPECT_NE(l[1].find("|1.234,50|E|Alfa|12345678909|"), std::string::npos) << l[1];
  // The line break in the remarks would split the record in two, so CR LF becomes a single blank.
  EXPECT_NE(l[1].find("|linha 1 linha 2|"), std::string::npos) << l[1];
  // Groups by the order of their last item: 5.405 (item 2), then 5.102 (item 3).
  EXPECT_EQ(l[2], "25|123456789|5.405|0,00|0,00|0,00|0,00|0,00");
  EXPECT_EQ(l[3], "30|1,000|1.034,50|5.405|0,00|0,00|0,00|0,00|P2|Porca|UN|0|60");
  // Item 1 is 2 x 100 = 200, reduced by 10 % to a base of 180; 18 % of that is 32.40, and the 5 %
  // IPI on 200 gives 10.00. Item 3 has a price of 0: it adds nothing to the sums but places the
  // group after 5.405.
  EXPECT_EQ(l[4], "25|123456789|5.102|18,00|180,00|32,40|10,00|0,00");
  // The item line gives the share of the base that is kept, 90, not the reduction of 10 that is
  // stored.
  EXPECT_EQ(l[5].rfind("30|2,000|100,00|5.102|18,00|90,00|5,00|0,00|P1|", 0), 0u) << l[5];
  // Incoming by entry date: the supplier document (3 January), then the own entry F4.
  EXPECT_EQ(l[7].rfind("20|E|5001|0||2024-12-28|2025-01-03|", 0), 0u) << l[7];
  // The bar in the supplier's name is replaced by a blank, since it would otherwise be read as a
  // field separator.
  EXPECT_NE(l[7].find("|Fornecedor   Ltda|11222333000144|"), std::string::npos) << l[7];
  // 3 x 100 = 300 at 12 % gives 36.00. The group's CFOP stays empty because the item has none,
  // although the item line below receives a derived one.
  EXPECT_EQ(l[8], "25|5001||12,00|300,00|36,00|0,00|0,00");
  // An item without CFOP of a supplier in another state takes 6 and the type's CFOP.
  EXPECT_EQ(l[9].rfind("30|3,000|100,00|6102|", 0), 0u) << l[9];
  EXPECT_EQ(l[10].rfind("20|E|000000048|", 0), 0u) << l[10];
  // The closing line counts 3 documents, 4 groups and 5 items, that is 2 + 1 + 1 groups and 3 + 1
  // + 1 items.
  EXPECT_EQ(l[13], "90|3|4|5");
}

TEST_F(InvoiceExportTest, NothingInThePeriodAndUnfitChoicesAreToldNotWritten) {
  frm_FileAccountant& f = Forms().get<frm_FileAccountant>();
  f.Show();
  // The dialog opens on a layout that does not offer both passes, with the outgoing pass selected.
  EXPECT_FALSE(f.optAmbas.Enabled());
  EXPECT_TRUE(f.OptSaida.Value());
  f.panPath.SetCaption(folder.string());
  f.dtpBegin.SetValue(vb::DateTime::from_parts(2025, 2, 1));
  // The end is a month before the beginning, which must be refused before the layout is looked at.
  f.dtpEnd.SetValue(vb::DateTime::from_parts(2025, 1, 1));
  host.answer("Informe um período válido: a data final não pode ser anterior à inicial.", ui::vbOK);
  f.cmdMake_File_Click();
  // With the period now valid, the same click gets as far as the selected layout, which has no
  // file format.
  f.dtpEnd.SetValue(vb::DateTime::from_parts(2025, 2, 28));
  host.answer(
      "O formato \"Supersoft  - SSFiscal Versão 5.9\" não tem layout de arquivo definido: nenhum "
      "arquivo foi gerado.",
      ui::vbOK);
  f.cmdMake_File_Click();
  // Checked before the next export, because that one does leave a file.
  EXPECT_TRUE(fs::is_empty(folder));
  f.cboSistema.SetListIndex(5);
  host.answer(ui::vbOK);
  f.cmdMake_File_Click();
  EXPECT_EQ(host.dialog_texts().back().rfind("Não existe movimento neste período", 0), 0u);
  // An empty period is reported, yet the file is still written, with its opening line and a
  // closing line of zero counts.
  const std::vector<std::string> l = written();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1], "90|0|0|0");
  f.panPath.SetCaption((folder / "nao-existe").string());
  host.answer("A pasta informada para o arquivo não existe:\r\n" + (folder / "nao-existe").string(),
              ui::vbOK);
  f.cmdMake_File_Click();
}

// Adds a document of March 2024 whose figures need rounding, a discount and two rates, and runs
// the other layouts on it. The base fixture's documents lie outside March 2024, so they do not
// enter these files.
class ContimaticG5Test : public InvoiceExportTest {
 protected:
  void SetUp() override {
    // The base setup comes first because the script below updates its customer and refers to its
    // movement type and series.
    InvoiceExportTest::SetUp();
    // A discount of 10 on products of 200 gives the net factor 190 / 200 = 0.95. The first item is
    // 2 x 50 at 18 % with a reduction of 33.33 and IPI of 10 %, the second 1 x 100 at rate 0. The
    // customer's state is blank so that a fallback is needed.
    conn().execute_script(R"SQL(
UPDATE Enterprise SET ente_alia = 'ACME' WHERE ente_pkey = '01';
UPDATE Customer SET cust_docu_01 = '12.345.678/0001-95', cust_docu_02 = '111.222', cust_adrr = 'Rua A',
  cust_numb = '10', cust_zip = '13010-100', cust_city = 'Campinas', cust_stat = '' WHERE cust_pkey = '01000001';
INSERT INTO Product (prod_pkey, prod_desc, prod_fisc_clas) VALUES ('01P1', 'Veneno', '3808.91.99'),
  ('01P2', 'Porca', '7318.16.00');
INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_stat, fiou_ente, fiou_site, fiou_seri,
  fiou_date, fiou_moty_fkey, fiou_cust_fkey, fiou_cust_desc, fiou_cust_docu_01, fiou_deli_stat,
  fiou_clas_fkey, fiou_disc_valu, fiou_prod_valu, fiou_tax2_valu, fiou_valu)
VALUES ('01G1', '000000777', '4', '01', '001', '1', '2024-03-05', '01X001', '01000001', 'Alfa',
        '12.345.678/0001-95', 'sp', '5.102', 10, 200, 10, 200);
INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ, fiot_prod_fkey,
  fiot_prod_desc, fiot_qty, fiot_unit_pric, fiot_tax1_rate, fiot_tax1_redu, fiot_tax2_rate)
VALUES ('01K1', '01G1', '1', '01P1', 'Veneno', 2, 50, 18, 33.33, 10),
       ('01K2', '01G1', '2', '01P2', 'Porca', 1, 100, 0, 0, 0);
)SQL");
  }
  // Returns the dialog shown and ready for layout 1 over 5 to 31 March 2024; tests of other
  // layouts change the list index afterwards. Answers may be queued before or after this call, but
  // must be there before the button is clicked.
  frm_FileAccountant& dialog() {
    frm_FileAccountant& f = Forms().get<frm_FileAccountant>();
    f.Show();
    f.cboSistema.SetListIndex(1);
    f.dtpBegin.SetValue(vb::DateTime::from_parts(2024, 3, 5));
    f.dtpEnd.SetValue(vb::DateTime::from_parts(2024, 3, 31));
    f.panPath.SetCaption(folder.string());
    return f;
  }
};

TEST_F(ContimaticG5Test, TheDocumentAndCustomerFilesCarryTheRateSlotsAndItems) {
  host.answer(ui::vbOK);
  dialog().cmdMake_File_Click();
  ASSERT_EQ(host.dialog_texts().size(), 1u);
  EXPECT_EQ(host.dialog_texts()[0].rfind("Exportação concluída !", 0), 0u)
      << host.dialog_texts()[0];
  const std::vector<std::string> l = vb::read_lines(folder / "ACME.S03", "CP1252");
  // One line for the document and one for each of its two items.
  ASSERT_EQ(l.size(), 3u);
  const std::string& r1 = l[0];
  ASSERT_EQ(r1.size(), 595u);
  EXPECT_EQ(r1.substr(0, 35),
            "R10503050300NFF   000777000000"
            "5.102");
  EXPECT_EQ(r1.substr(35, 12), "000000020000");  // IPI 10 + products 190 (factor 0.95)
  // ICMS by rate: 63.34 taxed at 18 % (11.40), 31.66 left out of the base; then the zero rate.
  EXPECT_EQ(r1.substr(47, 54), "000000006334180000000000001140000000003166000000000000");
  // The second slot is the zero rate: 100 x 0.95 = 95.00, placed in the same column as the 31.66
  // of the first slot because none of it is taxed.
  EXPECT_EQ(r1.substr(101, 54), "000000000000000000000000000000000000009500000000000000");
  // Slots without a rate are filled with zeros, so the fields behind them stay in place: five
  // slots of 54 from offset 47 end at 317, where the IPI base starts.
  EXPECT_EQ(r1.substr(155, 54), std::string(54, '0'));
  EXPECT_EQ(r1.substr(317, 12), "000000010000");  // IPI base, not scaled
  EXPECT_EQ(r1.substr(425, 12), "000000010000");  // PIS exempt: the 3808 product
  EXPECT_EQ(r1.substr(437, 3), "016");
  // The document has the state in small letters, and this layout writes it in capitals.
  EXPECT_EQ(r1.substr(539, 2), "SP");
  // Items by rate: the rate-0 item first.
  EXPECT_EQ(l[1].size(), 131u);
  // The product is the second item of the document, which shows that the item lines follow the
  // rate and not the item sequence.
  EXPECT_EQ(l[1].substr(10, 10), "7318.16.00");
  EXPECT_EQ(l[2].substr(45, 24), "000000010000000000001000");
  const std::vector<std::string> c = vb::read_lines(folder / "CLI0503.txt", "CP1252");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].size(), 158u);
  EXPECT_EQ(c[0].substr(0, 14), "12345678000195");
  EXPECT_EQ(c[0].substr(156), "SP");  // no state registered: the branch's
}

TEST_F(ContimaticG5Test, ADocumentOfSixRatesStopsTheExportBeforeAnyFile) {
  // Rates 1 to 4 join the existing 0 and 18, giving six in one document, one more than the record
  // has slots for.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ, fiot_prod_fkey,"
      " fiot_qty, fiot_unit_pric, fiot_tax1_rate) SELECT 'R' || n, '01G1', n + 2, '01P2', 1, 1, n"
      " FROM generate_series(1, 4) n");
  host.answer(ui::vbOK);
  dialog().cmdMake_File_Click();
  ASSERT_EQ(host.dialog_texts().size(), 1u);
  EXPECT_NE(host.dialog_texts()[0].find("comporta cinco"), std::string::npos)
      << host.dialog_texts()[0];
  // The limit is found before anything is opened for writing, so neither the document file nor the
  // customer file is left behind.
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ContimaticG5Test, TheModulosFileHasADocumentLineAndOneLinePerGoodsItem) {
  // Marks the second product as a service, so only the first item is left to be written.
  conn().execute("UPDATE Product SET prod_service = 1 WHERE prod_pkey = '01P2'");
  frm_FileAccountant& f = dialog();
  f.cboSistema.SetListIndex(3);
  host.answer(ui::vbOK);
  f.cmdMake_File_Click();
  const std::vector<std::string> l = vb::read_lines(folder / "MODULOS_05032024.TXT", "CP1252");
  ASSERT_EQ(l.size(), 2u);  // the service item is left out
  EXPECT_EQ(l[0].size(), 443u);
  // The state stays in small letters here, unlike in the first layout, and the customer's document
  // number is written as digits only.
  EXPECT_EQ(l[0].substr(0, 30),
            "0S01A  000777"
            "12345678000195 sp");
  EXPECT_EQ(l[0].substr(88, 15), "000000000020000");
  EXPECT_EQ(l[1].size(), 140u);
  EXPECT_EQ(l[1].substr(0, 8), "10005102");
  // Quantity 2 and price 50 keep a decimal comma and are padded with zeros, whereas the total on
  // the document line is in hundredths without a mark.
  EXPECT_EQ(l[1].substr(75, 36), "Veneno        00002,0000000000050,00");
  // The layout has no incoming documents: nothing is written for "Entrada".
  fs::remove(folder / "MODULOS_05032024.TXT");
  // The file of the outgoing run was removed just before, so the empty folder checked at the end
  // proves that this run wrote nothing.
  f.optEntrada.SetValue(true);
  host.answer(ui::vbOK);
  f.cmdMake_File_Click();
  EXPECT_NE(host.dialog_texts().back().find("apenas notas de saída"), std::string::npos)
      << host.dialog_texts().back();
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ContimaticG5Test, TheAlternativeLayoutHasALinePerDocumentAndOnePerFurtherRate) {
  frm_FileAccountant& f = dialog();
  f.cboSistema.SetListIndex(2);
  // The three inputs are consumed in the order the dialog asks for them. The first one, 12, is
  // padded to four digits and becomes the file name 0012.
  host.answer_input("12");
  host.answer_input("1");
  host.answer_input("NFFX");
  host.answer(ui::vbOK);
  f.cmdMake_File_Click();
  const std::vector<std::string> l = vb::read_lines(folder / "0012.S03", "CP1252");
  ASSERT_EQ(l.size(), 2u);
  ASSERT_EQ(l[0].size(), 320u);
  EXPECT_EQ(l[0].substr(0, 50),
            "0503001000777000000"
            "5.102"
            "000000020000"
            "000000010000"
            "00");
  // The typed NFFX is cut to the three characters of its field.
  EXPECT_EQ(l[0].substr(239, 3), "NFF");
  // The rate-0 figures are on the main line, so this further line carries the 18 %: 100 reduced by
  // 33.33 % is 66.67, the tax 12.00 and the rest 33.33. The discount factor of 0.95 is not applied
  // in this layout.
  EXPECT_EQ(l[1], "*00000000666718000000001200000000003333000000000000");
}

TEST_F(ContimaticG5Test, AsplanWritesADocumentLinePerRateAndTheItemsBehindIt) {
  frm_FileAccountant& f = dialog();
  f.cboSistema.SetListIndex(4);
  host.answer_input("7");
  host.answer_input("1");
  host.answer_input("NF");
  host.answer(ui::vbOK);
  f.cmdMake_File_Click();
  // The typed 7 is padded to 0007 and followed by the month 03; the document lines and the item
  // lines go to separate files.
  const std::vector<std::string> d = vb::read_lines(folder / "MS000703.TXT", "CP1252");
  const std::vector<std::string> i = vb::read_lines(folder / "IS000703.TXT", "CP1252");
  ASSERT_EQ(d.size(), 2u);
  ASSERT_EQ(i.size(), 2u);
  for (const std::string& l : d) EXPECT_EQ(l.size(), 597u);
  for (const std::string& l : i) EXPECT_EQ(l.size(), 202u);
  EXPECT_EQ(d[0].substr(0, 14), "00070000000777");
  EXPECT_EQ(d[0].substr(83, 7), "NF  1  ");
  EXPECT_EQ(d[0].substr(430, 2), "00");
  EXPECT_EQ(d[1].substr(430, 2), "01");
  EXPECT_EQ(d[1].substr(141, 4), "1800");
  // The item carries the number of its rate's document line, which is what ties the two files
  // together.
  EXPECT_EQ(i[1].substr(70, 2), "01");
  // Incoming: the supplier document of December, with the line sequence at the end.
  conn().execute("UPDATE Fiscal_Document_In_Item SET fiit_prod_fkey = '01P2'");
  f.optEntrada.SetValue(true);
  // The supplier document is found in December, so this layout selects by the document's own date,
  // while the native file listed it in January by its entry date.
  f.dtpBegin.SetValue(vb::DateTime::from_parts(2024, 12, 1));
  f.dtpEnd.SetValue(vb::DateTime::from_parts(2024, 12, 31));
  // The incoming run is given one input only, where the outgoing run took three.
  host.answer_input("7");
  host.answer(ui::vbOK);
  f.cmdMake_File_Click();
  const std::vector<std::string> e = vb::read_lines(folder / "ME000712.TXT", "CP1252");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].size(), 455u);
  // The bar stays in the name, because fields are found by position here and not by a separator.
  EXPECT_EQ(e[0].substr(22, 17), "Fornecedor | Ltda");
  // The same columns held the typed document kind in the outgoing file and are blank for incoming
  // documents.
  EXPECT_EQ(e[0].substr(83, 7), "       ");
  EXPECT_EQ(e[0].substr(453), "00");
  const std::vector<std::string> ei = vb::read_lines(folder / "IE000712.TXT", "CP1252");
  ASSERT_EQ(ei.size(), 1u);
  EXPECT_EQ(ei[0].size(), 202u);
}

// The factor is used whole whatever the workstation's decimal mark, and two items of one rate
// reduced by 33.33 keep the reduction 33.33 (not their sum).
TEST_F(ContimaticG5Test, TheIcmsFiguresKeepTheWholeFactorAndTheRatesReduction) {
  // A second item with the same rate and the same reduction: adding the reductions would give
  // 66.66 for the group.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ, fiot_prod_fkey,"
      " fiot_qty, fiot_unit_pric, fiot_tax1_rate, fiot_tax1_redu) VALUES ('01K3', '01G1', '3',"
      " '01P2', 1, 100, 18, 33.33)");
  // The factor has four decimals on purpose. Cut to 0.95 it would give 190 for the 200 at 18 %,
  // not the 190.74 expected below.
  const ProductsIcms icms = products_icms(conn(), "01G1", 0.9537);
  ASSERT_EQ(icms.rows.size(), 2u);
  EXPECT_DOUBLE_EQ(icms.rows[0].rate, 18);
  EXPECT_DOUBLE_EQ(icms.rows[0].redu, 33.33);
  EXPECT_NEAR(icms.rows[0].total_prod, 190.74, 1e-9);
  EXPECT_NEAR(icms.rows[1].total_prod, 95.37, 1e-9);
  // Products of 0 would mean a division by zero, so the factor falls back to 1 and leaves amounts
  // unchanged.
  EXPECT_DOUBLE_EQ(net_factor(10, 0), 1);
  EXPECT_TRUE(products_icms(conn(), "NAO-EXISTE", 1).rows.empty());
}

// Works on plain values without a database. The functions walk the list through a shared index, so
// the items must already be ordered by rate and the calls must follow that order.
TEST(GroupFigures, EachRateGroupSumsItsItemsAndStopsAtTheNextRate) {
  const std::vector<GroupItem> items = {
      {0, 0, 0, 0, 50, 0}, {18, 20, 10, 0, 1000, 5}, {18, 0, 0, 0, 100, 0}, {60, 0, 0, 0, 10, 0}};
  // Both functions take the index by reference and leave it on the first item of the next rate, so
  // it goes from 0 to 1, 3 and 4.
  std::size_t next = 0;
  const GroupFigures untaxed = Calculate(items, next, "5.102", 0);
  EXPECT_EQ(next, 1u);
  EXPECT_DOUBLE_EQ(untaxed.exempt, 50);
  // The 0.1 is a discount share: 1000 and 100 become 900 and 90, which makes the total of 990. The
  // 100 of IPI added further down is 10 % of the 1000 before the discount.
  const GroupFigures taxed = Calculate(items, next, "6.32", 0.1);
  EXPECT_EQ(next, 3u);
  EXPECT_DOUBLE_EQ(taxed.total, 990);
  EXPECT_DOUBLE_EQ(taxed.base, 900 * 0.8 + 90);  // the kept share of the last taxed item
  EXPECT_DOUBLE_EQ(taxed.exempt, 5);
  EXPECT_DOUBLE_EQ(taxed.net_with_ipi, 990 + 100);  // CFOP 6.32 adds the IPI
  const GroupFigures high = Calculate_Entrada(items, next, "1.102", 0);
  EXPECT_DOUBLE_EQ(high.base, 0);  // 50 % and above: all exempt
  EXPECT_DOUBLE_EQ(high.exempt, 10);
  // The index now equals the number of items, which shows that the last group ends at the end of
  // the list.
  EXPECT_EQ(next, 4u);
}

}  // namespace
}  // namespace exports::invoices
