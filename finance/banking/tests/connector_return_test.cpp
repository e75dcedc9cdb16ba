// The return files the connector reads for its banks: the account found from the header, the
// titles of the connector's answer listed and settled once, and nothing asked or kept when the
// account or the connector fails.
#include "finance/banking/connector_return.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/interop/Cls_Interop.h"
#include "core/interop/mod_api.h"
#include "core/tests/connector_standin.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/banking/tests/return_fixture.h"

namespace finance::banking::test {
namespace {

namespace fs = std::filesystem;

// A CNAB 240 file header of `bank` with `text` from column `at`.
std::string header240(const char* bank, std::size_t at = 0, const std::string& text = {}) {
  std::string h = std::string(bank) + "00000" + std::string(232, ' ');
  if (!text.empty()) h.replace(at - 1, text.size(), text);
  return h;
}

class ConnectorReturnTest : public ReturnTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    ReturnTest::SetUp();
    Cls_Interop::set_default_program_folder(
        voq::test::connector_standin().parent_path().parent_path() / "app");
    ::unsetenv("COMPANION_SIM_BANCO");
    path_ = fs::temp_directory_path() / ("retorno_conector_" + std::to_string(::getpid()));
    conn().execute_script(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01104', '104', 'CAIXA'),"
        " ('01756', '756', 'SICOOB'), ('01707', '707', 'DAYCOVAL');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
        " bacc_site, bacc_owne_name) VALUES ('01104CEF', '01104', '104', '9876-5', '0001',"
        " 'COBRANÇA CAIXA'), ('01756COOP', '01756', '756', '12345-6', '3069', 'SICOOB'),"
        " ('01707DAY', '01707', '707', '555-1', '0001', 'DAYCOVAL');"
        "INSERT INTO Bank_Account_CNABParameters (bacp_pkey, bacp_bacc_fkey, bacp_cnpa_fkey,"
        " bacp_valu) VALUES ('c1', '01104CEF', 'caixa_240_CodigoBeneficiario', '234567'),"
        " ('d1', '01707DAY', 'Day_400_CodigoCedente', '7654321');"
        "INSERT INTO Bank_ReturnValue (barv_pkey, barv_bank_fkey, barv_type_cnab, barv_code,"
        " barv_desc, barv_quit) VALUES ('0110424006', '01104', '240', '06', 'LIQUIDAÇÃO', true)"
        " ON CONFLICT DO NOTHING;");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove(path_, ec);
    ::unsetenv("COMPANION_SIM_BANCO");
    Cls_Interop::set_default_program_folder({});
    ReturnTest::TearDown();
  }
  // The file: the header, then the records the simulated connector answers, one a line.
  std::string write(const std::string& header, const std::vector<std::string>& records) {
    std::string content = header + "\r\n";
    for (const std::string& r : records) content += r + "\r\n";
    std::ofstream(path_, std::ios::binary) << content;
    return content;
  }
  // A record: credit date, key, occurrence, its text, paid, interest, our-number.
  static std::string record(const std::string& key, const char* occurrence, const char* text,
                            const char* paid = "0,00", const char* interest = "0,00",
                            const char* credit = "15/03/2026") {
    return std::string(credit) + "|x|" + key + "|x|" + occurrence + "|" + text + "|" + paid + "|" +
           interest + "|||" + "|" + "00000123";
  }
  long long requests() {
    return count("SELECT count(*) FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST'");
  }

  fs::path path_;
};

TEST_F(ConnectorReturnTest, ACaixaFileIsListedAndSettledOnceFromTheConnectorsAnswer) {
  const std::string t = receivable();
  // The header's beneficiary code holds the account's parameter as its last six characters.
  const std::string content =
      write(header240("104", 59, "1234567"),
            {record(t, "02", "ENTRADA_CONFIRMADA"), "  ", record("NO-SUCH", "06", "LIQUIDACAO"),
             record(t, "06", "LIQUIDACAO", "100,00", "1,50")});
  const ListedFile listed = cls_Bank_Services(conn()).list_content(content, path_.string());
  ASSERT_TRUE(listed.ok) << listed.message;
  EXPECT_EQ(listed.account_key, "01104CEF");
  EXPECT_EQ(listed.bank_desc, "CAIXA");
  ASSERT_EQ(listed.rows.size(), 2u);
  EXPECT_EQ(listed.rows[0].bank_information, "ENTRADA CONFIRMADA");  // no row: its own text
  EXPECT_EQ(listed.rows[1].bank_information, "LIQUIDAÇÃO");
  EXPECT_EQ(listed.rows[1].reason, "");

  std::string account;  // none given: the header's
  cls_Bank_Services services(conn());
  const ReceiveOutcome out = services.receive_content(content, account, path_.string());
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(account, "01104CEF");
  EXPECT_EQ(out.recorded, 2);
  EXPECT_EQ(out.settled, 1);
  EXPECT_EQ(out.unknown, 1);
  EXPECT_EQ(movements(t), 3);  // issue, interest and settlement
  EXPECT_EQ(text("SELECT string_agg(coalesce(cnft_barv_fkey, '-') || ':' || cnft_payvalue,"
                 " ' ' ORDER BY cnft_pkey) FROM CNAB_File_Tore WHERE cnft_tore_fkey = $1",
                 t),
            "0110424002:0.0000 0110424006:100.0000");
  // The same file again: the connector is not trusted to tell, the content is.
  const ReceiveOutcome again = services.receive_content(content, account, path_.string());
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(movements(t), 3);
}

// A file of many titles settles them together: a title paid in two parts settles each part
// against what the first left open, a record without a credit day leaves its title open while
// the others settle, and a record beyond what its title owes refuses the whole file.
TEST_F(ConnectorReturnTest, TheTitlesOfAFileSettleTogetherEachCheckedAgainstItsTitle) {
  const std::string parts = receivable("100.00"), whole = receivable("80.00"),
                    undated = receivable("50.00");
  const std::string content =
      write(header240("104", 59, "1234567"),
            {record(parts, "06", "LIQUIDACAO", "60,00"), record(whole, "02", "ENTRADA_CONFIRMADA"),
             record(whole, "06", "LIQUIDACAO", "80,00", "0,40"),
             record(undated, "06", "LIQUIDACAO", "50,00", "0,00", ""),
             record(parts, "06", "LIQUIDACAO", "40,00")});
  std::string account;
  cls_Bank_Services services(conn());
  const ReceiveOutcome out = services.receive_content(content, account, path_.string());
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(out.recorded, 5);
  EXPECT_EQ(out.settled, 3);
  EXPECT_EQ(out.not_settled, 1);
  const std::string state =
      "SELECT (SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1)::text || ' ' ||"
      " (SELECT string_agg(cnft_sequ || ':' || cnft_payvalue, ' ' ORDER BY cnft_sequ) FROM"
      " CNAB_File_Tore WHERE cnft_tore_fkey = $1)";
  EXPECT_EQ(text(state, parts), "0.0000 01:60.0000 02:40.0000");
  EXPECT_EQ(movements(parts), 3);  // issue and two settlements
  EXPECT_EQ(movements(whole), 3);  // issue, interest and settlement
  EXPECT_EQ(movements(undated), 1);
  EXPECT_EQ(text(state, undated), "50.0000 01:50.0000");

  const std::string over = receivable("30.00"), fine = receivable("30.00");
  const std::string caixa_credits =
      "SELECT count(*)::text FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1";
  const std::string credits = text(caixa_credits, "01104CEF");
  write(header240("104", 59, "1234567"),
        {record(fine, "06", "LIQUIDACAO", "30,00"), record(over, "06", "LIQUIDACAO", "300,00")});
  std::ifstream in(path_, std::ios::binary);
  const std::string refused_content((std::istreambuf_iterator<char>(in)), {});
  const ReceiveOutcome refused = services.receive_content(refused_content, account, path_.string());
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(movements(fine), 1);
  EXPECT_EQ(movements(over), 1);
  EXPECT_EQ(text(caixa_credits, "01104CEF"), credits);
}

TEST_F(ConnectorReturnTest, TheAccountComesFromEachBanksHeaderOrFromTheOneGiven) {
  const struct {
    std::string header;
    const char* given;
    const char* account;
  } cases[] = {
      {header240("104", 59, "0234567"), "01341ITAU", "01104CEF"},  // always the header's
      {header240("104", 59, "7777777"), "", ""},
      {header240("756", 65, "0123456"), "", "01756COOP"},  // 12345-6 zero-filled to 7
      {header240("756", 65, "9999999"), "", ""},
  };
  BankReturnStore store(conn());
  for (const auto& c : cases) {
    const std::string bank = connector_bank_of(c.header);
    EXPECT_EQ(connector_account(store, bank, c.header, c.given), c.account)
        << c.header.substr(0, 8);
  }
  std::string daycoval = std::string(400, ' ');
  daycoval.replace(0, 19, "02RETORNO01COBRANCA");
  daycoval.replace(76, 3, "707");
  daycoval.replace(28, 7, "7654321");
  EXPECT_EQ(connector_bank_of(daycoval), "707");
  EXPECT_EQ(connector_account(store, "707", daycoval, ""), "01707DAY");
  EXPECT_EQ(connector_account(store, "707", daycoval, "01341ITAU"), "01341ITAU");
  EXPECT_EQ(connector_bank_of(daycoval.substr(0, 399)), "");  // not 400 characters
}

TEST_F(ConnectorReturnTest, NoAccountAsksNothingAndAFailingConnectorKeepsNothing) {
  const std::string t = receivable();
  std::string content = write(header240("104", 59, "7777777"), {record(t, "06", "X", "100,00")});
  std::string account;
  EXPECT_FALSE(cls_Bank_Services(conn()).receive_content(content, account, path_.string()).ok);
  EXPECT_EQ(requests(), 0);
  content = write(header240("104", 59, "1234567"), {record(t, "06", "X", "100,00")});
  ::setenv("COMPANION_SIM_BANCO", "falha", 1);
  const ReceiveOutcome out =
      cls_Bank_Services(conn()).receive_content(content, account, path_.string());
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.message.find("Arquivo de retorno ilegível (simulado)."), std::string::npos);
  EXPECT_EQ(files(), 0);
  ::unsetenv("COMPANION_SIM_BANCO");
  // An answer record of fewer than 12 fields refuses the file whole.
  content = write(header240("104", 59, "1234567"), {"15/03/2026|x|" + t + "|x|06"});
  const ReceiveOutcome short_record =
      cls_Bank_Services(conn()).receive_content(content, account, path_.string());
  EXPECT_FALSE(short_record.ok);
  EXPECT_NE(short_record.message.find("menos de 12 campos"), std::string::npos);
  EXPECT_EQ(files(), 0);
  EXPECT_EQ(movements(t), 1);
}

}  // namespace
}  // namespace finance::banking::test
