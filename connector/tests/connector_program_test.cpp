// The connector program as the program starts it (build/ZIROK/VOQCONECTOR.EXE): the boletos of
// the five banks issued through the program's boleto run and stored on the receivable, refused
// with their reason and the receivable left not issued, the remittances of three titles asked
// by the remittance writer, and their return files settling exactly the titles they pay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program_services.h"
#include "connector/bank_files.h"
#include "connector/tests/boleto_check.h"
#include "connector/tests/file_lines.h"
#include "connector/tests/return_lines.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/mod_api.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "finance/banking/Cls_Boleto.h"
#include "finance/banking/Cls_CNAB400.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/banking/remittance_store.h"
#include "finance/banking/tests/return_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace connector::test {
namespace {

namespace fs = std::filesystem;
using finance::banking::Cls_Boleto;

// One row of the table that the fixture seeds straight into the database and that each test walks
// through.
struct Bank {
  const char* code;
  const char* account;  // `bacc_pkey`
  const char* params;   // the account's CNAB parameters, as VALUES rows
};

// The keys must match the accounts inserted in SetUp. The first entry, bank 104, is also used
// alone by the tests for numbering and refusals. Its fine of 2 percent and bank 748's interest of
// 3 percent are there for the message checks.
const Bank kBanks[] = {
    {"104", "01104CEF",
     "('01104CEF', 'caixa_240_CodigoBeneficiario', '123456'),"
     " ('01104CEF', 'caixa_240_Msg_Boleto_Corpo', 'NÃO RECEBER APÓS 30 DIAS'),"
     " ('01104CEF', 'caixa_240_MultaPercentual', '2')"},
    {"756", "01756COOP",
     "('01756COOP', 'sicoob_400_Carteira', '1'), ('01756COOP', 'sicoob_400_Modalidade', '01'),"
     " ('01756COOP', 'sicoob_400_CodigoBenef', '456'),"
     " ('01756COOP', 'sicoob_400_CodigoBenef_DV', '7')"},
    {"748", "01748SIC",
     "('01748SIC', 'sicredi_240_CodigoBeneficiario', '123450'),"
     " ('01748SIC', 'sicredi_240_UA_Posto', '05'),"
     " ('01748SIC', 'sicredi_240_JurosMoraPerc', '3')"},
    {"637", "01637SOF",
     "('01637SOF', 'sofisa_240_CodigoCarteira', '121'),"
     " ('01637SOF', 'sofisa_240_CodigoBeneficiario', '1234567'),"
     " ('01637SOF', 'sofisa_240_CodigoConvenio', '0000000000001234567')"},
    {"707", "01707DAY",
     "('01707DAY', 'Day_400_NumeroCarteira', '121'), ('01707DAY', 'Day_400_Operacao', '7654321'),"
     " ('01707DAY', 'Day_400_CodigoCedente', '7654321')"},
};

// Puts the five banks, their accounts and parameters into the database without going through the
// screens. The helpers build on each other: boleto_title makes a receivable, issue runs the boleto
// on it, and remittance writes titles that have been issued.
class ConnectorProgramTest : public finance::banking::test::ReturnTest {
 protected:
  void SetUp() override {
    ReturnTest::SetUp();
    app::install_program_services();
    // The connector is looked for beside the program's own folder, and a missing build stops the
    // fixture before any data is inserted.
    const fs::path connector =
        mod_API::program_folder().parent_path() / "ZIROK" / "VOQCONECTOR.EXE";
    ASSERT_TRUE(fs::exists(connector)) << "build voqmarn-conector first: " << connector;
    Cls_Interop::set_default_program_folder(mod_API::program_folder());
    conn().execute_script(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01104', '104', 'CAIXA'),"
        " ('01756', '756', 'SICOOB'), ('01748', '748', 'SICREDI'), ('01637', '637', 'SOFISA'),"
        " ('01707', '707', 'DAYCOVAL');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
        " bacc_site, bacc_owne_name, bacc_site_fkey) VALUES"
        " ('01104CEF', '01104', '104', '9876-5', '1234', 'CAIXA', '01001'),"
        " ('01756COOP', '01756', '756', '12345-6', '3069', 'SICOOB', '01001'),"
        " ('01748SIC', '01748', '748', '12345-0', '0710', 'SICREDI', '01001'),"
        " ('01637SOF', '01637', '637', '55555-1', '0001', 'SOFISA', '01001'),"
        " ('01707DAY', '01707', '707', '555-1', '0001', 'DAYCOVAL', '01001');"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome, acpa_cobr_bancaria)"
        " VALUES ('P1', '001', 'BOLETO', 1);");
    // The rows are spliced in as SQL text, so a bank's params must stay a valid list of VALUES
    // rows.
    for (const Bank& b : kBanks)
      conn().execute(
          "INSERT INTO Bank_Account_CNABParameters (bacp_bacc_fkey, bacp_cnpa_fkey,"
          " bacp_valu) VALUES " +
          std::string(b.params));
    // Points the reports at the source tree, so the boleto's preview does not depend on an
    // installed report folder.
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                   {db::Value(voq::test::source_path("finance/reports") + "/")});
    path_ = fs::temp_directory_path() / ("retorno_" + std::to_string(::getpid()));
  }
  // The program folder is set through a static call and is cleared so that later tests do not
  // inherit it. Removing with an error code does not throw when a test never wrote the file.
  void TearDown() override {
    std::error_code ec;
    fs::remove(path_, ec);
    Cls_Interop::set_default_program_folder({});
    ReturnTest::TearDown();
  }
  // Issuing a boleto may leave its preview open, so visible previews are unloaded before the next
  // one is issued.
  void close_preview() {
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) p->Unload();
  }
  // Sets the bank collection payment type and fixed dates, so the barcode can be predicted, and
  // clears the boleto's number and account so that the receivable counts as not issued.
  std::string boleto_title(const char* value = "100.00") {
    const std::string t = receivable(value, "");
    conn().execute(
        "UPDATE Account_ToReceive SET tore_acpa_fkey = 'P1', tore_site = '001',"
        " tore_due__date = '2026-04-10', tore_prin_date = '2026-03-01',"
        " tore_boleto_nosso_numero = NULL, tore_boleto_bacc_fkey = NULL WHERE tore_pkey = $1",
        {db::Value(t)});
    return t;
  }
  std::string column(const std::string& t, const char* name) {
    return text("SELECT coalesce(" + std::string(name) +
                    "::text, '') FROM Account_ToReceive WHERE tore_pkey = $1",
                t);
  }
  // A true result does not prove that a boleto exists: the test with the missing parameter also
  // goes through here and expects true. Whether it was issued shows only in the receivable's
  // columns.
  std::string issue(const Bank& b, const char* value = "100.00") {
    const std::string t = boleto_title(value);
    std::string account = b.account, folder;
    EXPECT_TRUE(Cls_Boleto::GeraBoleto(t, account, folder));
    close_preview();
    return t;
  }
  // Titles are read from the store at this moment, so they must have been issued before the call
  // for their numbers to be in the file. Each key must exist, because the lookup is dereferenced
  // unchecked. A refusal comes back as empty text.
  std::string remittance(const Bank& b, const std::vector<std::string>& titles) {
    finance::banking::Cls_CNAB400 writer(conn());
    for (const std::string& t : titles)
      writer.mvarAccountToReceive.push_back(*finance::banking::RemittanceStore(conn()).title(t));
    writer.mvarBankCode = b.code;
    writer.mvarBankAccountPKEY = b.account;
    return writer.MakeFile();
  }

  // Takes the place of the user: it answers the message boxes and keeps their texts for checking.
  ui_test::TestHost host;
  fs::path path_;
};

TEST_F(ConnectorProgramTest, EachBanksBoletoIsIssuedAndStoredOnTheReceivable) {
  for (const Bank& b : kBanks) {
    SCOPED_TRACE(b.code);
    const std::string t = issue(b, "1234.56");
    EXPECT_EQ(column(t, "tore_boleto_bacc_fkey"), b.account);
    const std::string bar = column(t, "tore_boleto_barras");
    const std::string line = column(t, "tore_boleto_ipte");
    EXPECT_EQ(febraban_fault(bar, line), "");
    EXPECT_EQ(bar.substr(0, 3), b.code);
    EXPECT_EQ(bar.substr(5, 14), "14120000123456");  // factor of 2026-04-10, the net value
    EXPECT_NE(column(t, "tore_boleto_nosso_numero"), "");
    EXPECT_NE(column(t, "tore_boleto_carteira"), "");
  }
  // Finding the title by its account works only while each account has issued a single boleto, so
  // this query comes before the second issue for the same account below.
  const std::string caixa =
      text("SELECT tore_pkey FROM Account_ToReceive WHERE tore_boleto_bacc_fkey = '01104CEF'");
  // "14", then the sequence number 1 over 15 digits, then a check digit of 4.
  EXPECT_EQ(column(caixa, "tore_boleto_nosso_numero"), "140000000000000014");
  EXPECT_EQ(column(caixa, "tore_boleto_msg_corpo"), "NÃO RECEBER APÓS 30 DIAS");
  // 2 percent of 1234.56 is 24.6912, shown as 24,69.
  EXPECT_EQ(column(caixa, "tore_msg_multa"), "APOS O VENCIMENTO COBRAR MULTA DE R$ 24,69");
  const std::string sicredi =
      text("SELECT tore_pkey FROM Account_ToReceive WHERE tore_boleto_bacc_fkey = '01748SIC'");
  // 3 percent of 1234.56 is 37.0368 a month; over 30 days that is 1.2346, shown as 1,23.
  EXPECT_EQ(column(sicredi, "tore_msg_mora"), "APOS O VENCIMENTO COBRAR JUROS DE R$ 1,23 AO DIA");
  // The next boleto of the account takes the next number.
  const std::string next = issue(kBanks[0]);
  // Only the first 17 characters are compared: the prefix and the sequence number, now 2, without
  // the check digit.
  EXPECT_EQ(column(next, "tore_boleto_nosso_numero").substr(0, 17), "14000000000000002");
}

TEST_F(ConnectorProgramTest, ABoletoThatCannotBeMadeLeavesTheReceivableNotIssued) {
  // Takes away a parameter that the boleto of bank 104 needs, which makes the connector refuse it.
  conn().execute(
      "DELETE FROM Bank_Account_CNABParameters WHERE bacp_bacc_fkey = '01104CEF'"
      " AND bacp_cnpa_fkey = 'caixa_240_CodigoBeneficiario'");
  const std::string t = issue(kBanks[0]);
  for (const char* c : {"tore_boleto_bacc_fkey", "tore_boleto_nosso_numero", "tore_boleto_barras",
                        "tore_boleto_ipte"})
    EXPECT_EQ(column(t, c), "") << c;
  // The reason is read from the connector's stored response, marked as failed, and must name the
  // missing parameter.
  const std::string answer = text(
      "SELECT itms_returned_value FROM VOQ_Interop_Messages WHERE itms_type = 'RESPONSE'"
      " AND itms_subject = 'CAIXA_BOLETO' AND itms_sucess = 0");
  EXPECT_NE(answer.find("Código Beneficiário"), std::string::npos) << answer;
}

TEST_F(ConnectorProgramTest, ARemittanceOfThreeTitlesIsAFileOfTheBanksLayout) {
  for (const Bank& b : kBanks) {
    SCOPED_TRACE(b.code);
    // A braced list is evaluated from left to right, so the titles are issued in this order and
    // titles[0] is the one on the first detail line.
    const std::vector<std::string> titles = {issue(b, "10.00"), issue(b, "20.00"),
                                             issue(b, "30.05")};
    const auto lines = lines_of(remittance(b, titles));
    // Only bank 707 writes 400 columns here. Bank 756 has parameters named for 400 but its file
    // has 240.
    const bool cnab400 = std::string(b.code) == "707";
    ASSERT_EQ(lines.size(), cnab400 ? 5u : 13u);
    for (const std::string& l : lines) EXPECT_EQ(l.size(), cnab400 ? 400u : 240u);
    if (cnab400) {
      EXPECT_EQ(lines[1].substr(62, 11), column(titles[0], "tore_boleto_nosso_numero"));
      continue;
    }
    // In a file of 13 lines, index 11 is the batch trailer and index 12 the file trailer. The
    // total of 6005 cents is 10.00 + 20.00 + 30.05.
    EXPECT_EQ(lines[11].substr(23, 6), "000003");
    EXPECT_EQ(lines[11].substr(29, 17), "00000000000006005");
    EXPECT_EQ(lines[12].substr(23, 6), "000013");
  }
  // A title without a boleto is refused by name, and nothing is written.
  const std::string bare = boleto_title();
  // Queued beforehand, because the refusal's message box opens inside the writer's run.
  host.answer(ui::vbOK);
  EXPECT_EQ(remittance(kBanks[0], {bare}), "");
  EXPECT_NE(host.dialogs().back().text.find("ainda não tem boleto emitido"), std::string::npos);
}

TEST_F(ConnectorProgramTest, AReturnFileSettlesExactlyTheTitlesItPays) {
  for (const Bank& b : kBanks) {
    SCOPED_TRACE(b.code);
    // Three titles of the same value, so that settling by amount instead of by number would be
    // noticed. The file pays the first, only confirms the second and does not mention the third.
    const std::string paid = issue(b), open = issue(b), other = issue(b);
    const std::string paid_number = column(paid, "tore_boleto_nosso_numero");
    const std::string open_number = column(open, "tore_boleto_nosso_numero");
    const std::string code = b.code;
    // A CNAB 240 header names the account as the remittance does.
    const bool cnab400 = code == "707";
    // The 240 return reuses the header line of a real remittance, while the 400 return gets an
    // empty one. The last argument is the payment in cents, 10000 for the title's 100.00.
    const std::vector<std::string> lines =
        return_lines(code, cnab400, cnab400 ? std::string() : lines_of(remittance(b, {paid}))[0],
                     paid_number, open_number, 10000);
    std::string content;
    for (const std::string& l : lines) content += l + "\r\n";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is handed over.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << content;
    std::string account = b.account;
    finance::banking::cls_Bank_Services services(conn());
    const auto out = services.receive_content(content, account, path_.string());
    ASSERT_TRUE(out.ok) << out.message;
    // The file names two titles but must settle one. On a mismatch the connector's stored answers
    // are printed to show why.
    EXPECT_EQ(out.settled, 1) << text(
        "SELECT string_agg(itms_returned_value, ' / ') FROM"
        " VOQ_Interop_Messages WHERE itms_type = 'RESPONSE'"
        " AND itms_subject LIKE '%RETORNO%'");
    EXPECT_EQ(movements(paid), 2);  // issue and settlement
    EXPECT_EQ(movements(open), 1);
    EXPECT_EQ(movements(other), 1);
  }
}

// What the connector cannot do here is a failure that says so, never a made-up value: no
// camera, no screen for the product search, a subject it does not do.
TEST_F(ConnectorProgramTest, WhatTheConnectorCannotDoIsAFailureThatSaysSo) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  // Each reason is a fragment to be found in the error, not the full text. The display variables
  // are cleared above so that the product search fails in the same way on a machine with a screen.
  const struct {
    const char* subject;
    const char* sent;
    const char* reason;
  } cases[] = {
      {"CAPTURAR_WEBCAM", "1", "Nenhuma câmera foi encontrada"},
      {"QUENDA_F6", "P1||CAD||", "precisa de uma tela gráfica"},
      {"RUVO_MATRIZ_SERVICOS_PV", "X", "não executa a função \"RUVO_MATRIZ_SERVICOS_PV\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject);
    Cls_Interop interop;
    // Filled by the call; each case starts with fresh ones, so an error cannot carry over from the
    // case before.
    std::string id, error;
    EXPECT_FALSE(interop.Send_Message(Cls_Interop::kModuloConector, c.subject, id, "", c.sent,
                                      error, "", true));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace connector::test
