// The CNAB 400 remittance: the field formatter, Itaú's records to the position, and the
// remittance sent from the title console through its confirmation screen, recorded, written
// without replacing an earlier file, and read back by the bank's return.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program_services.h"
#include "core/data/marn_generic_transaction.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/mod_api.h"
#include "core/tests/connector_standin.h"
#include "finance/banking/Cls_CNAB400.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/banking/remittance_text.h"
#include "finance/banking/tests/return_fixture.h"
#include "finance/screens/banking/frm_BankServices_SendFile.h"
#include "finance/title_console/title_console_services.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace finance::banking::test {
namespace {

namespace fs = std::filesystem;

// Kind 1 is a number and kind 0 a text. A number keeps its digits alone, so sign, comma and
// punctuation go, and it is zero-filled on the left; when it is too long its rightmost digits stay
// ("123456" in 4 is "3456"). A text is trimmed, blank-filled on the right and cut from the right
// ("ABCDEF" in 4 is "ABCD"). The last case shows that width counts characters and not UTF-8 bytes:
// "AÇÃO" takes four positions and gets two blanks.
TEST(RemittanceFields, NumbersAndTextsAreFilledAndCutToTheirWidth) {
  const struct {
    const char* value;
    int width;
    int kind;
    const char* field;
  } cases[] = {
      {"1234,50", 13, 1, "0000000123450"},
      {"12.345.678/0001-90", 14, 1, "12345678000190"},
      {"COBRANCA", 15, 0, "COBRANCA       "},
      {"123456", 4, 1, "3456"},
      {"ABCDEF", 4, 0, "ABCD"},
      {"-12,5", 5, 1, "00125"},
      {"", 3, 1, "000"},
      {"  AÇÃO ", 6, 0, "AÇÃO  "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cls_CNAB400::Formatar_Campo(c.value, c.width, c.kind), c.field) << c.value;
}

// Adds to the return fixture what a remittance needs: the CNAB settings of the Itaú account, a
// customer with document and address, and a folder of the test's own to write into. Tests either
// fill a Cls_CNAB400 by hand and read its records by offset, or drive the sending screen through
// host.
class RemittanceTest : public ReturnTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  // The base SetUp must run first: it inserts the account and the customer, and the UPDATEs below
  // would otherwise match no row.
  void SetUp() override {
    ReturnTest::SetUp();
    app::install_program_services();
    // The process id keeps test processes running at the same time out of each other's folder. The
    // expected file names depend on this, since a file already there changes the name of the next
    // one.
    folder_ = fs::temp_directory_path() / ("remessa_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    conn().execute(
        "UPDATE Bank_Account SET bacc_type_cnab = '400', bacc_prefixo_cnab = 'ABC',"
        " bacc_cnab_path = $2, bacc_site = '1234' WHERE bacc_pkey = $1",
        {db::Value(std::string(kAccount)), db::Value(folder_.string())});
    // The document is stored with its punctuation, and the records must carry the digits alone. A
    // cust_is___ente of 1 comes out as document type "02"; the Bradesco test sets 0 and gets "01".
    conn().execute(
        "UPDATE Customer SET cust_is___ente = 1, cust_docu_01 = '12.345.678/0001-90',"
        " cust_bill_adrr = 'RUA DAS FLORES', cust_bill_numb = '10', cust_bill_zip = '01234-567',"
        " cust_bill_city = 'SÃO PAULO', cust_bill_stat = 'SP',"
        " cust_email_cobranca = 'financeiro@loja.com.br' WHERE cust_pkey = 'C42'");
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, const char*>>{{"itau_400_NumeroCarteira", "109"},
                                                          {"itau_400_CodigoCarteira", "I"},
                                                          {"itau_400_JurosPorDiaAtraso", "1"},
                                                          {"itau_400_Perc_Multa", "2"},
                                                          {"itau_400_EnvioPorEmail", "s"},
                                                          {"itau_400_PrintBoletoLocal", "S"}})
      conn().execute(
          "INSERT INTO Bank_Account_CNABParameters (bacp_pkey, bacp_bacc_fkey, bacp_cnpa_fkey,"
          " bacp_valu) VALUES ($1 || $2, $1, $2, $3)",
          {db::Value(std::string(kAccount)), db::Value(key), db::Value(value)});
  }
  void TearDown() override {
    // With an error_code remove_all reports a failure instead of throwing, so the base TearDown
    // still runs.
    std::error_code ec;
    fs::remove_all(folder_, ec);
    ReturnTest::TearDown();
  }
  // A receivable due on the day, with its boleto issued on the Itaú account.
  std::string due_receivable(const char* value, vb::DateTime due) {
    // The boleto number differs from the fixture's default, so a record that shows 12345678 took
    // it from this title. The fixed issue date of 01/03/2026 lets a test tell it from the file's
    // date, 15/03/2026.
    const std::string t = receivable(value, "12345678");
    conn().execute(
        "UPDATE Account_ToReceive SET tore_due__date = $2, tore_prin_date = '2026-03-01'"
        " WHERE tore_pkey = $1",
        {db::Value(t), db::Value(due)});
    return t;
  }
  // Binary mode keeps each CR LF and each 8-bit character as written, which the byte-by-byte
  // comparisons need. A file that can't be opened reads as an empty string.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  ui_test::TestHost host;
  fs::path folder_;
};

// Itaú's name is the prefix, RM and the day as ddmmyy. Sicredi's takes the first four digits of
// the beneficiary code 12345, a month character (D for December) and the day, with its own
// extension. The third bank's carries day and month, 09 and 10. Both date arguments get the same
// day, so these cases don't show which of them a name uses.
TEST_F(RemittanceTest, EachBankNamesItsRemittanceFileByItsRule) {
  conn().execute(
      "INSERT INTO Bank_Account_CNABParameters (bacp_pkey, bacp_bacc_fkey, bacp_cnpa_fkey,"
      " bacp_valu) VALUES ('s', 'SIC', 'sicredi_240_CodigoBeneficiario', '12345')");
  cls_Bank_Services services(conn());
  const struct {
    const char* account;
    const char* bank;
    vb::DateTime day;
    const char* name;
  } cases[] = {
      {kAccount, "341", vb::DateTime::from_parts(2024, 1, 5), "ABCRM050124.TXT"},
      {"SIC", "748", vb::DateTime::from_parts(2024, 12, 7), "1234D07.crm"},
      {"DAY", "707", vb::DateTime::from_parts(2024, 10, 9), "91S09101.TXT"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(services.remittance_name(c.account, c.bank, "ABC", c.day, c.day), c.name) << c.name;
}

// One title gives five records: header, title, fine, e-mail and trailer. Offsets here count from
// 0, so offset 37 is column 38 of the layout, the column from which the return fixture's detail
// carries the title's key.
TEST_F(RemittanceTest, ItausRecordsCarryTheTitleFineAndEmailToThePosition) {
  const std::string t = due_receivable("1234.56", vb::DateTime::from_parts(2026, 12, 31));
  Cls_CNAB400 writer(conn());
  writer.mvarAccountToReceive = {*RemittanceStore(conn()).title(t)};
  writer.mvarBankCode = "341";
  writer.mvarEnterprise_Desc = "EMPRESA EXEMPLO";
  writer.mvarEnterprise_Numb = "11.222.333/0001-44";
  writer.mvarBankAccount = "56789";
  writer.mvarBankAccount_DV = "7";
  writer.mvarBankAccountPKEY = kAccount;
  writer.mvarBankAgencia = "1234";
  writer.mvarFile_Date = "150326";
  // In Latin-1 each character is one byte, so size() and substr() count record positions. In UTF-8
  // an accented city such as SÃO PAULO would shift the fields after it.
  const std::vector<std::string> lines =
      cls_Bank_Services::split_lines(to_latin1(writer.MakeFile()));
  // ASSERT and not EXPECT: the checks below index the lines, and going on with fewer would read
  // past the end of the vector.
  ASSERT_EQ(lines.size(), 5u);
  for (const std::string& l : lines) EXPECT_EQ(l.size(), 400u);
  // After the 15-position service name come agency 1234, two zeros, account 56789 and its digit 7,
  // at the columns (27, 33 and 38) where the return fixture's header places them.
  EXPECT_EQ(lines[0].substr(0, 46), "01REMESSA01COBRANCA       123400567897        ");
  EXPECT_EQ(lines[0].substr(76, 24), "341BANCO ITAU SA  150326");
  const std::string& d = lines[1];
  EXPECT_EQ(d.substr(3, 14), "11222333000144");
  // The whole key must fit these 25 positions, left-aligned and blank-filled, because a return
  // finds its title by it.
  EXPECT_EQ(d.substr(37, 25), t + std::string(25 - t.size(), ' '));
  EXPECT_EQ(d.substr(62, 8), "12345678");
  EXPECT_EQ(d.substr(83, 3), "109");
  EXPECT_EQ(d.substr(107, 3), "I01");
  EXPECT_EQ(d.substr(120, 6), "311226");
  EXPECT_EQ(d.substr(126, 13), "0000000123456");
  EXPECT_EQ(d.substr(160, 13), "0000000001234");  // 12,3456 a day, cut to 12,34
  EXPECT_EQ(d.substr(218, 16), "0212345678000190");
  EXPECT_EQ(d.substr(326, 8), "01234567");
  // The fine record holds the due date with a four-digit year, 31122026, where the title record
  // has 311226, and then the 2 percent as 200 hundredths in 13 digits.
  EXPECT_EQ(lines[2].substr(0, 23), "22311220260000000000200");
  EXPECT_EQ(lines[3].substr(0, 23), "5financeiro@loja.com.br");
  const char* numbers[] = {"000001", "000002", "000003", "000004", "000005"};
  // The last six positions of each record, from offset 394, number the lines from 1, header and
  // trailer included.
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(394), numbers[i]);
  EXPECT_EQ(lines[4][0], '9');
}

// Here the fine travels inside the title's record, so two titles give four lines: header, two
// details and trailer. The file's own sequence number stands in the header as MX0000001.
TEST_F(RemittanceTest, BradescosRecordsCarryTheSequenceFineAndDailyCharge) {
  for (const auto& [key, value] :
       std::vector<std::pair<const char*, const char*>>{{"bcd_400_codempresa", "4567"},
                                                        {"bdc_400_idempresa", "00090123400056789"},
                                                        {"bdc_400_PercentualMulta", "2,00"},
                                                        {"bdc_400_PercDiasAtraso", "0,33"},
                                                        {"bdc_400_PrintBoletoLocal", "s"}})
    conn().execute(
        "INSERT INTO Bank_Account_CNABParameters (bacp_pkey, bacp_bacc_fkey, bacp_cnpa_fkey,"
        " bacp_valu) VALUES ($1 || $2, $1, $2, $3)",
        {db::Value(std::string("01237BRAD")), db::Value(key), db::Value(value)});
  // An 11-digit document with flag 0 must come out as type "01" and be zero-filled to 14 digits,
  // as checked at offset 218.
  conn().execute("UPDATE Customer SET cust_is___ente = 0, cust_docu_01 = '123.456.789-01'");
  const std::string a = due_receivable("1000.00", vb::DateTime::from_parts(2026, 4, 10));
  const std::string b = due_receivable("50.00", vb::DateTime::from_parts(2026, 4, 20));
  Cls_CNAB400 writer(conn());
  RemittanceStore store(conn());
  writer.mvarAccountToReceive = {*store.title(a), *store.title(b)};
  writer.mvarBankCode = "237";
  writer.mvarEnterprise_Desc = "EMPRESA EXEMPLO";
  writer.mvarBankAccountPKEY = "01237BRAD";
  writer.mvarFile_Date = "150326";
  // MakeFile runs inside a transaction that is rolled back, so what it may write to the database
  // while numbering the file is undone. The lines are already in memory by then and stay usable.
  Marn_Generic::TransactionScope tx(conn(), "test");
  const std::vector<std::string> lines =
      cls_Bank_Services::split_lines(to_latin1(writer.MakeFile()));
  tx.rollback();
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& l : lines) EXPECT_EQ(l.size(), 400u);
  EXPECT_EQ(lines[0].substr(26, 20), "00000000000000004567");
  EXPECT_EQ(lines[0].substr(108, 9), "MX0000001");
  const std::string& d = lines[1];
  EXPECT_EQ(d.substr(20, 17), "00090123400056789");
  // A "2" followed by the fine of 2,00 percent as 0200, in hundredths of a percent.
  EXPECT_EQ(d.substr(65, 5), "20200");
  EXPECT_EQ(d.substr(70, 12), "12345678    ");
  EXPECT_EQ(d.substr(92, 1), "2");
  // 0,33 percent of 1000,00 is 3,30 a day, written as 330 cents.
  EXPECT_EQ(d.substr(160, 13), "0000000000330");
  EXPECT_EQ(d.substr(150, 6), "010326");  // the title's issue date, not the file's (150326)
  EXPECT_EQ(d.substr(218, 16), "0100012345678901");
  EXPECT_EQ(d.substr(326, 8), "01234567");
  EXPECT_EQ(lines[2].substr(394), "000003");
  EXPECT_EQ(lines[3].substr(394), "000004");
}

// This bank takes header, title, fine and trailer records. The first MakeFile runs before an
// interest percentage exists and must throw; the same writer then succeeds once it is set, so a
// refusal must leave the writer reusable and the percentage must be read on each call.
TEST_F(RemittanceTest, BancoDoBrasilWritesATitleAndAFineRecordAndRefusesAnEmptyInterest) {
  conn().execute(
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BB');"
      "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code) VALUES"
      " ('01001BB', '01001', '001', '12345-6')");
  const auto set = [&](const char* key, const char* value) {
    conn().execute(
        "INSERT INTO Bank_Account_CNABParameters (bacp_pkey, bacp_bacc_fkey, bacp_cnpa_fkey,"
        " bacp_valu) VALUES ($1 || $2, $1, $2, $3) ON CONFLICT (bacp_bacc_fkey, bacp_cnpa_fkey)"
        " DO UPDATE SET bacp_valu = EXCLUDED.bacp_valu",
        {db::Value(std::string("01001BB")), db::Value(key), db::Value(value)});
  };
  set("bb_400_NumConvenio", "1234567");
  set("bb_400_DisplayCarteira", "17");
  set("bb_400_PrintBoletoLocal", "S");
  set("bb_400_PercentualMulta", "2,5");
  // Accented letters in the name are to come out as plain ones: É as E, Ç as C, Ã as A. Offset 234
  // checks it.
  conn().execute("UPDATE Customer SET cust_desc = 'JOSÉ DA CONCEIÇÃO'");
  const std::string t = due_receivable("1000.00", vb::DateTime::from_parts(2025, 12, 31));
  Cls_CNAB400 writer(conn());
  writer.mvarAccountToReceive = {*RemittanceStore(conn()).title(t)};
  writer.mvarBankCode = "001";
  writer.mvarBankAccountPKEY = "01001BB";
  writer.mvarFile_Date = "150326";
  EXPECT_THROW(writer.MakeFile(), vb::RuntimeError);  // no interest percentage
  set("bb_400_JurosMora", "0,03");
  const std::vector<std::string> lines =
      cls_Bank_Services::split_lines(to_latin1(writer.MakeFile()));
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& l : lines) EXPECT_EQ(l.size(), 400u);
  EXPECT_EQ(lines[0].substr(129, 7), "1234567");
  EXPECT_EQ(lines[1].substr(63, 17), "12345678         ");
  // 0,03 percent of 1000,00 is 0,30 a day, written as 30 cents.
  EXPECT_EQ(lines[1].substr(160, 13), "0000000000030");
  EXPECT_EQ(lines[1].substr(234, 20), "JOSE DA CONCEICAO   ");
  // The fine starts on the day after the due date. A title due 31/12/2025 makes that 010126, so
  // both month and year must roll over. The 2,5 percent follows as 250 in twelve digits.
  EXPECT_EQ(lines[2].substr(0, 25), "5992010126000000000250090");
  EXPECT_EQ(lines[3].substr(394), "000004");
}

// Branch 1234, account 56789 and digit 0 join into ten characters for a field of eleven. The
// header fills on the left with a zero, the detail on the right with a blank, so the two can't
// share one formatted value.
TEST_F(RemittanceTest, HsbcJoinsBranchAndAccountZeroFilledInTheHeaderAndBlankFilledInTheDetail) {
  const std::string t = due_receivable("100.00", vb::DateTime::from_parts(2026, 4, 10));
  Cls_CNAB400 writer(conn());
  writer.mvarAccountToReceive = {*RemittanceStore(conn()).title(t)};
  writer.mvarBankCode = "399";
  writer.mvarBankAgencia = "1234";
  writer.mvarBankAccount = "56789";
  writer.mvarBankAccount_DV = "0";
  writer.mvarFile_Date = "150326";
  const std::vector<std::string> lines =
      cls_Bank_Services::split_lines(to_latin1(writer.MakeFile()));
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& l : lines) EXPECT_EQ(l.size(), 400u);
  EXPECT_EQ(lines[0].substr(33, 11), "01234567890");
  EXPECT_EQ(lines[1].substr(24, 11), "1234567890 ");
  // The title does have a boleto number, 12345678, yet this field is expected as zeros.
  EXPECT_EQ(lines[1].substr(62, 11), "00000000000");
  EXPECT_EQ(lines[1].substr(390, 4), "S  9");
  EXPECT_EQ(lines[2].substr(394), "000003");
}

// Each title takes three records, of types 1, 8 and 2, so two titles with header and trailer make
// eight lines. The complement of two characters is refused before the file is made.
TEST_F(RemittanceTest, SantandersTitlesCarryPixAndMessagesAndTheTrailerTheirTotal) {
  conn().execute(
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01033', '033', 'SANTANDER');"
      "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code) VALUES"
      " ('01033SAN', '01033', '033', '1300-1')");
  // The upsert matters here: the complement is set twice in this test, and the second value must
  // replace the first instead of breaking the key.
  const auto set = [&](const char* key, const char* value) {
    conn().execute(
        "INSERT INTO Bank_Account_CNABParameters (bacp_pkey, bacp_bacc_fkey, bacp_cnpa_fkey,"
        " bacp_valu) VALUES ($1 || $2, $1, $2, $3) ON CONFLICT (bacp_bacc_fkey, bacp_cnpa_fkey)"
        " DO UPDATE SET bacp_valu = EXCLUDED.bacp_valu",
        {db::Value(std::string("01033SAN")), db::Value(key), db::Value(value)});
  };
  set("bnp_400_VlrJurosPerPorDia", "0,033");
  set("bnp_400_PercentualMultaAtraso", "2");
  set("bnp_400_SX_Pix_Habilitado", "s");
  set("bnp_400_Msg_Boleto_Local", "NÃO ACEITAR APÓS O VENCIMENTO");
  set("bnp_400_Complemento", "I1");
  const std::string a = due_receivable("1000.00", vb::DateTime::from_parts(2026, 4, 10));
  const std::string b = due_receivable("234.50", vb::DateTime::from_parts(2026, 4, 20));
  Cls_CNAB400 writer(conn());
  RemittanceStore store(conn());
  writer.mvarAccountToReceive = {*store.title(a), *store.title(b)};
  writer.mvarBankCode = "033";
  writer.mvarBankAccountPKEY = "01033SAN";
  writer.mvarFile_Date = "150326";
  EXPECT_THROW(writer.MakeFile(), vb::RuntimeError);  // a complement of two characters
  set("bnp_400_Complemento", "");
  const std::vector<std::string> lines =
      cls_Bank_Services::split_lines(to_latin1(writer.MakeFile()));
  ASSERT_EQ(lines.size(), 8u);
  for (const std::string& l : lines) EXPECT_EQ(l.size(), 400u);
  // The empty string in front makes this a concatenation; adding the chars alone would sum their
  // codes. The fourth character is the second title's first record.
  EXPECT_EQ(std::string() + lines[1][0] + lines[2][0] + lines[3][0] + lines[4][0], "1821");
  EXPECT_EQ(lines[1].substr(77, 5), "40200");
  EXPECT_EQ(lines[1].substr(160, 13), "0000000000033");  // 1000,00 x 0,033 %
  EXPECT_EQ(lines[3].substr(49, 30), "NAO ACEITAR APOS O VENCIMENTO ");
  // After the type 9 come the count of eight records in six digits and the sum of the titles in
  // 13: 1000,00 + 234,50 = 1234,50, or 123450 cents.
  EXPECT_EQ(lines[7].substr(0, 20), "90000080000000123450");
  EXPECT_EQ(lines[7].substr(394), "000008");
}

// The day of the run is 15/03/2026, as the file name shows. The title due that same day already
// counts as overdue and can't be sent; the one due in April goes out, is written twice under two
// names, and is settled by a return that carries back its key.
TEST_F(RemittanceTest, ASentRemittanceIsRecordedWrittenAndItsReturnSettlesEachTitleOnce) {
  const std::string late = due_receivable("50.00", vb::DateTime::from_parts(2026, 3, 15));
  const std::string sent = due_receivable("100.00", vb::DateTime::from_parts(2026, 4, 10));
  const auto send = [&](bool confirm_pending) {
    // The handler runs while the form is open, so it has to be registered before cnab_remittance
    // opens it. Each answer is likewise queued before the click that raises its message.
    // Generating with no account chosen must only bring up a message.
    host.on_modal<frm_BankServices_SendFile>([&](frm_BankServices_SendFile& f) {
      host.answer(
          "Selecione uma conta corrente que possua serviço bancário configurado no "
          "sistema.",
          ui::vbOK);
      f.cmdGerarArquivo_Click();
      // The base fixture has two accounts, but SetUp gives the CNAB type, prefix and folder to the
      // Itaú one alone, and that is the one offered.
      ASSERT_EQ(f.cboBank_Account.ListCount(), 1);
      f.cboBank_Account.SetListIndex(0);
      EXPECT_EQ(f.flxTitulos.TextMatrix(1, 5), "Vencido");
      EXPECT_EQ(f.flxTitulos.TextMatrix(1, 0), "");
      host.answer("Não é possível enviar este título. Verifique a posição do título.", ui::vbOK);
      f.flxTitulos.user_click_cell(1, 0);
      // On the first run the sendable title comes already marked and makes up the total. On the
      // second it awaits its return, so it has to be clicked and confirmed with Yes to go again.
      if (!confirm_pending) {
        EXPECT_EQ(f.flxTitulos.TextMatrix(2, 0), "x");
        EXPECT_EQ(f.panTotal.Caption(), "100,00");
      } else {
        EXPECT_EQ(f.flxTitulos.TextMatrix(2, 5), "Aguardando Retorno");
        host.answer(ui::vbYes);
        f.flxTitulos.user_click_cell(2, 0);
      }
      host.answer(ui::vbOK);  // the console's message once the file is written
      f.cmdGerarArquivo_Click();
    });
    title_console::title_console_services().cnab_remittance({late, sent});
  };
  send(false);
  const std::string first = host.dialogs().back().text;
  const std::string path = (folder_ / "ABCRM150326.TXT").string();
  EXPECT_EQ(first, "Arquivo gerado com sucesso em " + path);
  const std::string content = read(path);
  // The stored bytes must equal the file on disk, so this looks the row up by the whole content.
  EXPECT_EQ(conn()
                .open("SELECT count(*) FROM CNAB_File WHERE cnfi_envi AND cnfi_file = $1::bytea",
                      {db::Value(db::Bytes(content.begin(), content.end()))})
                .Fields(0)
                .Value()
                .as_integer(),
            1);
  EXPECT_NE(content.find("S\xC3O PAULO"), std::string::npos);  // written in the 8-bit code page
  // The overdue title leaves no row here, although it was passed to the console too.
  EXPECT_EQ(text("SELECT cnft_tore_fkey || ' ' || cnft_value FROM CNAB_File_Tore"),
            sent + " 100.0000");

  // A second remittance the same day keeps the first file.
  send(true);
  EXPECT_EQ(host.dialogs().back().text,
            "Arquivo gerado com sucesso em " + (folder_ / "ABCRM150326-2.TXT").string());
  EXPECT_EQ(read(path), content);
  EXPECT_EQ(text("SELECT string_agg(cnfi_sequ, ' ' ORDER BY cnfi_sequ) FROM CNAB_File"),
            "0000000001 0000000002");

  // The bank's return names the title by the key the remittance carried.
  const std::string detail_key = cls_Bank_Services::split_lines(content)[1].substr(37, 25);
  // receive_content takes the account by reference, hence the local copy of the constant.
  const ReceiveOutcome once = [&] {
    cls_Bank_Services services(conn());
    std::string account = kAccount;
    return services.receive_content(file({header(), detail(detail_key, "06", "100.00"), trailer()}),
                                    account);
  }();
  ASSERT_TRUE(once.ok) << once.message;
  EXPECT_EQ(once.settled, 1);
  // The title's issue and one settlement; without interest or fine there is no other movement.
  EXPECT_EQ(movements(sent), 2);
}

// A Sicoob account's remittance is the connector's: asked with the titles' keys, each followed by
// ";", its text recorded and written as it answered; a failing connector leaves nothing.
TEST_F(RemittanceTest, AConnectorBanksRemittanceIsTheConnectorsTextRecordedAndWritten) {
  // The program folder is a process-wide setting, so the last line of the test puts it back for
  // the tests that follow.
  Cls_Interop::set_default_program_folder(
      voq::test::connector_standin().parent_path().parent_path() / "app");
  // Only the bank changes. Prefix and folder stay as SetUp left them, which is why the name still
  // follows the ABCRM pattern.
  conn().execute_script(
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01756', '756', 'SICOOB');"
      "UPDATE Bank_Account SET bacc_bank_fkey = '01756', bacc_bank_code = '756'"
      " WHERE bacc_pkey = '01341ITAU';");
  const std::string a = due_receivable("100.00", vb::DateTime::from_parts(2026, 4, 10));
  const std::string b = due_receivable("50.00", vb::DateTime::from_parts(2026, 4, 20));
  const auto send = [&] {
    host.on_modal<frm_BankServices_SendFile>([&](frm_BankServices_SendFile& f) {
      f.cboBank_Account.SetListIndex(0);
      host.answer(ui::vbOK);
      f.cmdGerarArquivo_Click();
    });
    title_console::title_console_services().cnab_remittance({a, b});
  };
  ::setenv("COMPANION_SIM_BANCO", "falha", 1);
  send();
  ::unsetenv("COMPANION_SIM_BANCO");
  EXPECT_EQ(host.dialogs().back().text,
            "Não foi possível gerar o arquivo:\r\n\r\nConta sem convênio de remessa (simulado).");
  EXPECT_EQ(files(), 0);
  send();
  const std::string path = (folder_ / "ABCRM150326.TXT").string();
  EXPECT_EQ(host.dialogs().back().text, "Arquivo gerado com sucesso em " + path);
  EXPECT_EQ(read(path), "REMESSA SICOOB_REMESSA_240\r\nTITULO " + a + "\r\nTITULO " + b + "\r\n");
  // Both requests stay in the message log, the failed one too, while CNAB_File holds the second
  // run alone.
  EXPECT_EQ(text("SELECT string_agg(itms_sended_value, ' ' ORDER BY itms_datetime, itms_pkey)"
                 " FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST'"),
            a + ";" + b + "; " + a + ";" + b + ";");
  EXPECT_EQ(files(), 1);
  Cls_Interop::set_default_program_folder({});
}

}  // namespace
}  // namespace finance::banking::test
