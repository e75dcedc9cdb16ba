// The boleto issue from the title console: the only configured account chosen, the first issue
// numbering the boleto from the account's sequence and storing it, a second copy taking no
// number, titles that cannot carry a boleto, and two workstations never sharing a number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/program_services.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/mod_api.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/tests/connector_standin.h"
#include "finance/banking/Cls_Boleto.h"
#include "finance/banking/tests/return_fixture.h"
#include "finance/title_console/title_console_services.h"
#include "platform/reports/page_output.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace finance::banking::test {
namespace {

// Adds to the return fixture what an issue needs: one configured Itaú account, a payment type
// collected by the bank and one that is not, and the folder of the report templates.
class BoletoIssueTest : public ReturnTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  // The base set-up comes first, because the UPDATE below changes an account that this fixture
  // does not insert.
  void SetUp() override {
    ReturnTest::SetUp();
    app::install_program_services();
    // The sequence is stored as '12a3' on purpose: the issue has to drop the letter and count on
    // from 123. P1 is collected by the bank and P2 is not.
    conn().execute_script(
        "UPDATE Bank_Account SET bacc_site_fkey = '01001' WHERE bacc_pkey = '01341ITAU';"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome, acpa_cobr_bancaria)"
        " VALUES ('P1', '001', 'BOLETO', 1), ('P2', '002', 'DINHEIRO', 0);"
        "INSERT INTO Bank_Account_CNABParameters (bacp_pkey, bacp_bacc_fkey, bacp_cnpa_fkey,"
        " bacp_valu) VALUES ('a', '01341ITAU', 'itau_400_PrintBoletoLocal', 'S'),"
        " ('b', '01341ITAU', 'itau_400_NumeroCarteira', '109'),"
        " ('c', '01341ITAU', 'itau_400_SequencialNossoNum', '12a3'),"
        " ('d', '01341ITAU', 'itau_400_JurosPorDiaAtraso', '1'),"
        " ('e', '01341ITAU', 'itau_400_Msg_Boleto_40_Pos', 'NÃO RECEBER APÓS 30 DIAS');");
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                   {db::Value(voq::test::source_path("finance/reports") + "/")});
  }
  // The boleto previewed: its pages drawn, then closed.
  void expect_preview() {
    // Finds the visible preview among the open forms, the last one if there are several.
    frmPreview_Crystal* preview = nullptr;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
    // A fatal assertion, since the pointer is used right below; it leaves this helper but not the
    // test that called it.
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Caption(), "BOLETO BANCÁRIO - PREVIEW");
    EXPECT_EQ(preview->page_count(), 1);
    // Closing it matters for tests that issue twice: a preview left open could be taken for the
    // next one.
    preview->Unload();
  }
  // Makes a receivable that looks never issued, with both its our-number and its boleto account
  // NULL. The payment type decides whether it can carry a boleto.
  std::string boleto_title(const char* value = "100.00", const char* payment = "P1") {
    const std::string t = receivable(value, "");
    conn().execute(
        "UPDATE Account_ToReceive SET tore_acpa_fkey = $2, tore_site = '001',"
        " tore_due__date = '2026-04-10', tore_boleto_nosso_numero = NULL,"
        " tore_boleto_bacc_fkey = NULL WHERE tore_pkey = $1",
        {db::Value(t), db::Value(payment)});
    return t;
  }
  // The name is pasted into the statement, so it must be a column name written in the test. The
  // cast lets dates and numbers compare as text, and a NULL column reads as "".
  std::string column(const std::string& t, const char* name) {
    return text(
        "SELECT " + std::string(name) + "::text FROM Account_ToReceive WHERE tore_pkey = $1", t);
  }
  // No account condition is needed, as the fixture stores this parameter for one account alone.
  std::string sequence() {
    return text(
        "SELECT bacp_valu FROM Bank_Account_CNABParameters"
        " WHERE bacp_cnpa_fkey = 'itau_400_SequencialNossoNum'");
  }
  ui_test::TestHost host;
};

// Follows one title through both paths: the first issue takes a number and stores everything
// printed, and the second copy reads those stored values back.
TEST_F(BoletoIssueTest, TheFirstIssueNumbersAndStoresTheBoletoAndASecondCopyTakesNoNumber) {
  const std::string t = boleto_title();
  title_console::title_console_services().boletos({t}, false);
  expect_preview();
  EXPECT_EQ(column(t, "tore_boleto_bacc_fkey"), kAccount);
  // '12a3' reads as 123, the next number is 124, and the title stores it padded to eight digits
  // while the sequence keeps it unpadded.
  EXPECT_EQ(column(t, "tore_boleto_nosso_numero"), "00000124");
  EXPECT_EQ(sequence(), "124");
  EXPECT_EQ(column(t, "tore_boleto_carteira"), "109");
  EXPECT_EQ(column(t, "tore_msg_mora"), "APOS O VENCIMENTO COBRAR JUROS DE R$ 1,00 AO DIA");
  EXPECT_EQ(column(t, "tore_msg_multa"), "");
  EXPECT_EQ(column(t, "tore_boleto_msg_corpo"), "NÃO RECEBER APÓS 30 DIAS");
  EXPECT_EQ(column(t, "tore_bank_fkey"), "01341");
  // The second-copy time stays empty after a first issue; the later call is what fills it.
  EXPECT_EQ(column(t, "tore_boleto_2a_via_datetime"), "");

  // The parameters change; a second copy prints what was stored.
  conn().execute(
      "UPDATE Bank_Account_CNABParameters SET bacp_valu = '999'"
      " WHERE bacp_cnpa_fkey = 'itau_400_NumeroCarteira'");
  // The account is passed in without a choice and comes back as the one stored on the title.
  std::string account, folder;
  EXPECT_TRUE(Cls_Boleto::GeraBoleto(t, account, folder));
  expect_preview();
  EXPECT_EQ(account, kAccount);
  EXPECT_EQ(column(t, "tore_boleto_nosso_numero"), "00000124");
  // Still 109, although the parameter is now 999: the portfolio comes from the title, so a reprint
  // matches the boleto already handed out.
  EXPECT_EQ(column(t, "tore_boleto_carteira"), "109");
  EXPECT_EQ(sequence(), "124");
  EXPECT_NE(column(t, "tore_boleto_2a_via_datetime"), "");
}

// Every boleto template prints the payer's billing address, or the commercial one where the
// customer has no billing street, and never a separator standing for an empty part.
TEST_F(BoletoIssueTest, EveryBoletoPrintsThePayersAddressWithoutBareSeparators) {
  // The account is set directly instead of issuing, since this test renders the templates itself
  // and needs no number.
  const std::string t = boleto_title();
  conn().execute("UPDATE Account_ToReceive SET tore_boleto_bacc_fkey = $2 WHERE tore_pkey = $1",
                 {db::Value(t), db::Value(kAccount)});
  struct Case {
    const char* customer;  // the SET of its address columns
    const char* line;      // the address line printed; empty when none is
  };
  // In order: a full commercial address; a billing street that brings its own city, so CAMPINAS
  // gives way to SANTOS; blank streets, where the billing number 9 is ignored and the commercial
  // city remains; and no address at all.
  const Case cases[] = {
      {"cust_adrr = 'RUA COMERCIAL', cust_numb = '100', cust_neib = 'CENTRO',"
       " cust_city = 'SÃO PAULO', cust_stat = 'SP', cust_zip = '01001000'",
       "RUA COMERCIAL, 100 - CENTRO - SÃO PAULO/SP CEP 01001000"},
      {"cust_adrr = 'RUA COMERCIAL', cust_city = 'CAMPINAS', cust_bill_adrr = 'AV COBRANCA',"
       " cust_bill_numb = '7', cust_bill_city = 'SANTOS', cust_bill_stat = 'SP'",
       "AV COBRANCA, 7 - SANTOS/SP"},
      {"cust_adrr = ' ', cust_bill_adrr = ' ', cust_bill_numb = '9', cust_city = 'CAMPINAS'",
       "CAMPINAS"},
      {"cust_bill_adrr = NULL", ""},
  };
  // Picks out the address by words found in the cases' expected lines. A template that printed one
  // of them elsewhere would add a second entry and fail the comparison.
  const auto payer_line = [](const std::string& line) {
    return line.find("RUA") != std::string::npos || line.find("AV ") != std::string::npos ||
           line.find("CAMPINAS") != std::string::npos;
  };
  for (const char* file :
       {"boletoitau.rpt", "boletobb.rpt", "boletobradesco.rpt", "boletosantander.rpt",
        "boletocaixa.rpt", "boletosicoob.rpt", "boletosicredi.rpt", "boletosofisa.rpt",
        "boletodaycoval.rpt", "Finance_Boleto.rpt"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(file) + ": " + c.customer);
      // All address columns are cleared first, so that nothing from the previous case remains. The
      // case's text completes the second UPDATE, which has no condition and so changes every
      // customer.
      conn().execute_script(
          "UPDATE Customer SET cust_adrr = NULL, cust_numb = NULL, cust_neib = NULL,"
          " cust_city = NULL, cust_stat = NULL, cust_zip = NULL, cust_bill_adrr = NULL,"
          " cust_bill_numb = NULL, cust_bill_neib = NULL, cust_bill_city = NULL,"
          " cust_bill_stat = NULL, cust_bill_zip = NULL;"
          "UPDATE Customer SET " +
          std::string(c.customer));
      auto report = reports::Report::open(voq::test::source_path("finance/reports/") + file);
      report->LogOn(&conn());
      report->SetRecordSelectionFormula("{Account_ToReceive.tore_pkey} = '" + t + "'");
      std::vector<std::string> printed;
      // Drops leading and trailing blanks and reduces inner runs to one, so the comparison does
      // not depend on how a template spaces its fields.
      for (std::string line : reports::page_lines(report->Render(), 0)) {
        std::string squeezed;
        for (char ch : line)
          if (ch != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += ch;
        while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
        // Also true for a blank line, where find_first_not_of finds nothing; the next check
        // therefore asks for a comma or slash as well. A line of dashes alone passes, while ", -
        // /" fails.
        const bool separators_only = squeezed.find_first_not_of(" ,-/") == std::string::npos;
        EXPECT_FALSE(separators_only && squeezed.find_first_of(",/") != std::string::npos) << line;
        if (payer_line(squeezed)) printed.push_back(squeezed);
      }
      if (*c.line == '\0') {
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(printed.empty()) << printed.front();
      } else {
        // Comparing the whole list also proves that the address is printed once.
        EXPECT_EQ(printed, std::vector<std::string>{c.line});
      }
    }
  }
}

// Both refusals come before anything is stored: the title keeps no account and the sequence is
// untouched.
TEST_F(BoletoIssueTest, ATitleThatCannotCarryABoletoTakesNoNumber) {
  // Payment type P2 is not collected by the bank.
  const std::string cash = boleto_title("100.00", "P2");
  std::string account, folder;
  EXPECT_FALSE(Cls_Boleto::GeraBoleto(cash, account, folder));
  EXPECT_EQ(column(cash, "tore_boleto_bacc_fkey"), "");

  const std::string settled = boleto_title("0.00");
  // The refusal of the zero-value title shows a message, so its answer has to be queued before the
  // call.
  host.answer(ui::vbOK);
  EXPECT_FALSE(Cls_Boleto::GeraBoleto(settled, account, folder));
  // rfind with position 0 tests that the message starts with this text; what follows it is left
  // open.
  EXPECT_EQ(host.dialogs().back().text.rfind("O boleto não foi gerado:", 0), 0u);
  EXPECT_EQ(column(settled, "tore_boleto_bacc_fkey"), "");
  // Still the stored text with its letter, so the sequence was not even rewritten in a cleaned
  // form.
  EXPECT_EQ(sequence(), "12a3");
}

// Real processes compete for the same account's sequence, each with its own title, so a number
// read by both before either wrote it would show up as a duplicate.
TEST_F(BoletoIssueTest, TwoWorkstationsIssuingAtOnceNeverShareAnOurNumber) {
  const std::string a = boleto_title(), b = boleto_title();
  const std::vector<std::string> titles = {a, b};
  // The result of each process is a number, hence the 1 or 0 returned for the issue.
  const std::vector<int> results = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    std::string account = kAccount, folder;
    // Called once the set-up is done and right before the issue, to bring the two issues as close
    // together as possible.
    together();
    return Cls_Boleto::GeraBoleto(titles[i], account, folder) ? 1 : 0;
  });
  EXPECT_EQ(results, (std::vector<int>{1, 1}));
  // Sorting by number makes the expected text the same whichever process came first.
  EXPECT_EQ(text("SELECT string_agg(tore_boleto_nosso_numero, ' ' ORDER BY"
                 " tore_boleto_nosso_numero) FROM Account_ToReceive WHERE tore_boleto_bacc_fkey"
                 " IS NOT NULL"),
            "00000124 00000125");
  // Two issues from 123 end at 125, so no number was skipped either.
  EXPECT_EQ(sequence(), "125");
}

// The workstation's PDF writer, faked: it writes a stand-in file where the PDF goes.
class PdfFiles : public reports::PageOutput {
 public:
  void write_pdf(const reports::RenderedReport&, const std::filesystem::path& path) override {
    // The stream is a temporary, so the file is written and closed before the call returns and can
    // be attached at once.
    std::ofstream(path) << "%PDF";
  }
  std::vector<std::shared_ptr<reports::Printer>> printers() override { return {}; }
  std::shared_ptr<reports::Printer> choose_printer(const reports::RenderedReport&,
                                                   const std::shared_ptr<reports::Printer>&,
                                                   reports::PrinterChoice) override {
    return nullptr;
  }
};

// Boletos by e-mail: of several titles, those collected by the bank are issued as PDF files
// and go attached to one new mail to the first customer's billing address.
TEST_F(BoletoIssueTest, BoletosByMailGoInOneNewMailOfTheDesktopsClient) {
  // The blanks around the address are deliberate; the command expected below has it trimmed.
  conn().execute("UPDATE Customer SET cust_email_cobranca = ' financeiro@loja.com.br '");
  std::vector<std::vector<std::string>> launched;
  // Records the command instead of starting a mail program. The lambda refers to a local of this
  // test, so it has to be removed before the test ends.
  frmPreview_Crystal::set_launcher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  reports::register_page_output(std::make_shared<PdfFiles>());
  // The cash title goes along to show that it is left out without stopping the other one.
  const std::string a = boleto_title(), cash = boleto_title("50.00", "P2");
  title_console::title_console_services().boletos({a, cash}, true);
  expect_preview();
  // The launcher and the page output are shared beyond this test, so both are put back.
  frmPreview_Crystal::set_launcher({});
  reports::register_page_output(nullptr);
  // The attachment is named after the title's key, in the private temporary folder.
  const std::string pdf = mod_API::GetPrivateTempFolder() + "Boleto_" + a + ".pdf";
  // Fatal, because launched[0] is read next; a size of 1 also proves that a single mail was
  // opened.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-email", "--utf8", "--attach", pdf,
                                                   "financeiro@loja.com.br"}));
  EXPECT_EQ(column(cash, "tore_boleto_bacc_fkey"), "");
  std::filesystem::remove(pdf);
}

// A Sicoob account, whose boletos the connector issues and stores on the receivable.
class ConnectorBoletoTest : public BoletoIssueTest {
 protected:
  // Runs the Itaú set-up first and adds a second account at bank 756, so the tests here name their
  // account themselves.
  void SetUp() override {
    BoletoIssueTest::SetUp();
    Cls_Interop::set_default_program_folder(
        voq::test::connector_standin().parent_path().parent_path() / "app");
    ::unsetenv("COMPANION_SIM_BANCO");
    conn().execute_script(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01756', '756', 'SICOOB');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
        " bacc_site, bacc_owne_name, bacc_site_fkey) VALUES ('01756COOP', '01756', '756',"
        " '12345-6', '3069', 'COBRANÇA SICOOB', '01001');");
  }
  // The environment variable and the program folder belong to the whole process, so they are reset
  // here, before the base fixture is taken down, and do not reach the next test.
  void TearDown() override {
    ::unsetenv("COMPANION_SIM_BANCO");
    Cls_Interop::set_default_program_folder({});
    BoletoIssueTest::TearDown();
  }
  // Expects and closes a preview whatever the issue returned, so that a second call starts with
  // none open. The account may be replaced by the one stored on the title.
  bool issue(const std::string& t, std::string& account) {
    std::string folder;
    const bool ok = Cls_Boleto::GeraBoleto(t, account, folder);
    expect_preview();
    return ok;
  }
  // Counts the requests queued for the connector, which shows whether an issue asked it or used
  // stored data.
  long long requests() {
    return count(
        "SELECT count(*) FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST'"
        " AND itms_subject = 'SICOOB_BOLETO'");
  }
};

// The first issue must leave one request behind and the second copy none, since by then the
// receivable holds what the connector stored.
TEST_F(ConnectorBoletoTest, TheConnectorIssuesTheFirstBoletoAndASecondCopyAsksNothing) {
  const std::string t = boleto_title();
  std::string account = "01756COOP";
  EXPECT_TRUE(issue(t, account));
  EXPECT_EQ(requests(), 1);
  EXPECT_EQ(column(t, "tore_boleto_bacc_fkey"), "01756COOP");
  EXPECT_EQ(column(t, "tore_boleto_bank_fkey"), "01756");
  EXPECT_NE(column(t, "tore_boleto_1a_via_datetime"), "");
  EXPECT_EQ(column(t, "tore_boleto_2a_via_datetime"), "");
  EXPECT_EQ(column(t, "tore_boleto_nosso_numero"), "123456");
  // Kept to show below that the second copy does not move the time of the first.
  const std::string first = column(t, "tore_boleto_1a_via_datetime");
  std::string other = "01341ITAU";
  EXPECT_TRUE(issue(t, other));
  EXPECT_EQ(other, "01756COOP");  // the stored account replaces the one given
  EXPECT_EQ(requests(), 1);
  EXPECT_NE(column(t, "tore_boleto_2a_via_datetime"), "");
  EXPECT_EQ(column(t, "tore_boleto_1a_via_datetime"), first);
}

// After a failure the receivable must look as if it had never been issued, because a stored
// account would make the next run a second copy that asks for nothing.
TEST_F(ConnectorBoletoTest, AFailedRequestLeavesTheReceivableNotIssuedAndTheNextRunAsksAgain) {
  const std::string t = boleto_title();
  std::string account = "01756COOP";
  ::setenv("COMPANION_SIM_BANCO", "falha", 1);
  // The call returns true and shows a preview even though the request fails, so the result does
  // not tell whether a boleto was issued; the columns below do.
  EXPECT_TRUE(issue(t, account));
  for (const char* c : {"tore_boleto_bacc_fkey", "tore_boleto_bank_fkey",
                        "tore_boleto_1a_via_datetime", "tore_boleto_nosso_numero"})
    EXPECT_EQ(column(t, c), "") << c;
  ::unsetenv("COMPANION_SIM_BANCO");
  // With the failure switched off, the same title goes through as a first issue.
  EXPECT_TRUE(issue(t, account));
  // The failed request stays in the table and counts as one of the two.
  EXPECT_EQ(requests(), 2);
  EXPECT_EQ(column(t, "tore_boleto_nosso_numero"), "123456");
}

}  // namespace
}  // namespace finance::banking::test
