// The credit-bureau Relato: its records to the character, a file written from the selection
// screen through its dialog with the send logged whole, the relationship of a customer sent
// once, a missing folder, and the conciliated copy of a file with CR LF line ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/bureau/Cls_Relato_Serasa.h"
#include "finance/bureau/relato_store.h"
#include "finance/screens/bureau/frmRelato_Serasa.h"
#include "finance/screens/bureau/frmRelato_Serasa_File.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace finance::test {
namespace {

namespace fs = std::filesystem;
using bureau::frmRelato_Serasa;
using bureau::frmRelato_Serasa_File;

// Binary mode keeps CR LF as two bytes, which the offsets in multiples of 132 rely on.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RelatoRecords, EachRecordHoldsItsFieldsInItsPositions) {
  const std::string header =
      bureau::relato_header("12.345.678/0001-90", vb::DateTime::from_parts(2019, 3, 1),
                            vb::DateTime::from_parts(2019, 3, 31), false, 4);
  EXPECT_EQ(header.size(), 130u);
  // The title text fills 22 characters, the registration number without punctuation 14, the two
  // dates 8 each, and the last character tells the period: Q for 4, M for 3.
  EXPECT_EQ(header.substr(0, 53),
            "00RELATO COMP NEGOCIOS12345678000190201903012019033"
            "1Q");
  EXPECT_EQ(header.substr(100, 4), "V.01");
  // A correction writes CORRECAO over the eight characters of the start date. An empty
  // registration number still takes its 14 positions, so the offset stays 36.
  EXPECT_EQ(
      bureau::relato_header("", {}, vb::DateTime::from_parts(2019, 3, 31), true, 3).substr(36, 17),
      "CORRECAO20190331M");

  bureau::TitleRow t;
  t.document = "123.456.789-01";
  t.issued = vb::DateTime::from_parts(2019, 2, 1);
  t.due = vb::DateTime::from_parts(2019, 3, 1);
  t.number = "  NF 123/1 ";
  t.value = money("1234.56");
  std::string r = bureau::relato_title(t);
  EXPECT_EQ(r.size(), 130u);
  // The 11-digit number is filled with blanks to 14, the value is in cents over 13 digits (1234.56
  // gives 0000000123456), and the last eight blanks are the payment date of an unpaid title.
  EXPECT_EQ(r.substr(0, 65), "0112345678901   05          20190201000000012345620190301        ");
  // The number is trimmed and then filled to 32 characters after the #D mark: 8 + 24.
  EXPECT_EQ(r.substr(65, 34), "#DNF 123/1" + std::string(24, ' '));
  t.paid = money("1000");
  t.paid_on = vb::DateTime::from_parts(2019, 3, 20);
  // Forty characters do not fit in 32. The expected text below shows that the end of the number is
  // kept and the eight X are dropped.
  t.number = std::string(8, 'X') + std::string(32, '9');
  r = bureau::relato_title(t);
  // Once paid, the value field carries the 1000 settled instead of the title's 1234.56, and the
  // payment date is filled in.
  EXPECT_EQ(r.substr(36, 29),
            "000000010000020190301"
            "20190320");
  EXPECT_EQ(r.substr(65, 34), "#D" + std::string(32, '9'));

  struct Case {
    vb::DateTime since;
    const char* status;
    char type;
  };
  const vb::DateTime today = vb::DateTime::from_parts(2026, 3, 15);
  // Against 15 March 2026, a customer since 20 April 2025 has less than a year and gets type 2,
  // and one since 1 March 2025 has more and gets 3. With status 2 that same older date gives 1, so
  // the status decides before the age does.
  for (const Case& c : {Case{vb::DateTime::from_parts(2025, 4, 20), "10", '2'},
                        Case{vb::DateTime::from_parts(2025, 3, 1), "10", '3'},
                        Case{vb::DateTime::from_parts(2025, 3, 1), "2", '1'}}) {
    bureau::RelationshipRow row{"01000001", "12345678000190", c.since, c.status};
    const std::string rel = bureau::relato_relationship(row, today);
    EXPECT_EQ(rel.size(), 130u);
    EXPECT_EQ(rel[26], c.type) << c.status;
  }
  // The first count is of relationship records and the second, at position 57, of title records.
  EXPECT_EQ(bureau::relato_trailer(1, 2).substr(0, 13), "9900000000001");
  EXPECT_EQ(bureau::relato_trailer(1, 2).substr(57, 11), "00000000002");
}

class RelatoTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    app::install_program_services();
    // Process number and test name together give each test a folder of its own, so the count of
    // files in it can be exact.
    folder_ = fs::temp_directory_path() /
              ("relato_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia, cust_docu_01, cust_is___ente,"
        " cust_cliente_desde, cust_status) VALUES ('01000001', '000001', 'EMPRESA',"
        " '12.345.678/0001-90', 1, '2020-01-10', '2'), ('01000002', '000002', 'PESSOA',"
        " '123.456.789-01', 0, '2020-01-10', '2');"
        "UPDATE site SET site_docu_01 = '98.765.432/0001-10' WHERE site_pkey = '01001'");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    FinanceTest::TearDown();
  }
  // The branch is set along with the number because the conciliation looks a title up by both.
  std::string receivable(const char* customer, const char* value, const char* number) {
    const std::string key = title(2, value);
    conn().execute(
        "UPDATE Account_ToReceive SET tore_cust_fkey = $2, tore_docu_numb = $3, tore_site = '001',"
        " tore_prin_date = '2026-03-01', tore_due__date = '2026-03-10' WHERE tore_pkey = $1",
        {db::Value(key), db::Value(customer), db::Value(number)});
    return key;
  }
  fs::path folder_;
  ui_test::TestHost host;
};

TEST_F(RelatoTest, TheScreenHandsTheTickedTitlesToTheDialogAndTheSendIsLoggedWhole) {
  const std::string a = receivable("01000001", "1000", "NF 1/1");
  const std::string b = receivable("01000001", "500", "NF 1/2");
  receivable("01000002", "300", "NF 2/1");  // a natural person: never listed
  // The two settlements add up to the whole 1000, so the title's record must show their sum while
  // its log item names a single settlement.
  post(2, a, kSettle, "600");
  post(2, a, kSettle, "400");

  shell::CommandRegistry commands;
  // The screen is opened through its registered command, as the menu would, and then fetched from
  // the shared form instances.
  shell::run_command_providers(commands);
  (*commands.find("CALL_Financ_Relato_Serasa"))();
  frmRelato_Serasa& f = Forms().get<frmRelato_Serasa>();
  f.dtpInicio.SetValue(vb::DateTime::from_parts(2026, 3, 1));
  f.dtpFim.SetValue(vb::DateTime::from_parts(2026, 3, 31));
  f.cmdRefreshGrid.user_click();
  ASSERT_EQ(f.rptTitulos.Records().Count(), 2);
  // Nothing is ticked yet, so the click must stop at this message. Answers are queued before the
  // click that needs them, since the click returns only after the message is closed.
  host.answer("Nenhum título no período foi marcado para envio.", ui::vbOK);
  f.tbrAccount.user_click("Arquivo");

  f.cmdMarcar.user_click();
  std::string written;
  // The handler runs while the dialog is open inside the click on Arquivo further down, so it has
  // to be registered first.
  host.on_modal<frmRelato_Serasa_File>([&](frmRelato_Serasa_File& d) {
    EXPECT_EQ(d.Quantidade(), 2);
    EXPECT_TRUE(d.optSemanal.Value());
    // This folder does not exist. The generation fails after the confirmation, and the zero count
    // that follows shows that no log row outlives a failed file.
    d.panPath.SetCaption((folder_ / "sumiu").string());
    host.answer("Confirma geração do arquivo?", ui::vbYes);
    host.answer("O arquivo de relato não foi gerado.", ui::vbOK);
    d.cmdGerar.user_click();
    EXPECT_EQ(count("SELECT count(*) FROM Serasa_File_Send"), 0);
    // The same dialog is used again with a good folder, this time with the relationship records
    // asked for.
    d.panPath.SetCaption(folder_.string());
    d.chkTempo_Relacionamento.user_click();
    host.answer("Confirma geração do arquivo?", ui::vbYes);
    host.answer(ui::vbOK);
    d.cmdGerar.user_click();
  });
  f.tbrAccount.user_click("Arquivo");
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(folder_)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);  // no work file left behind
  const std::string bytes = read(files[0]);
  // Header, one relationship, two titles and trailer, each 130 characters and CR LF. The two
  // titles share a customer, who is reported once.
  EXPECT_EQ(bytes.size(), 5u * 132);
  EXPECT_EQ(bytes.substr(130, 2), "\r\n");
  EXPECT_EQ(bytes.substr(132, 2), "01");                      // the relationship
  EXPECT_NE(bytes.find("0000000100000"), std::string::npos);  // 600 + 400
  EXPECT_EQ(bytes.substr(4 * 132, 13), "9900000000001");
  // PostgreSQL's escape encoding changes only zero bytes, backslashes and bytes above 127, so for
  // this plain text it can be compared with the file directly.
  EXPECT_EQ(text("SELECT encode(sefs_file, 'escape') FROM Serasa_File_Send"), bytes);
  // Two titles and one relationship. Only the settled title has a settlement key.
  EXPECT_EQ(count("SELECT count(*) FROM Serasa_File_Send_Itens"), 3);
  EXPECT_EQ(count("SELECT count(*) FROM Serasa_File_Send_Itens WHERE sfit_remo_fkey IS NOT NULL"),
            1);
  EXPECT_EQ(
      text("SELECT cust_relacionamento_serasa::text FROM Customer WHERE cust_pkey = '01000001'"),
      "2026-03-15 10:00:00");

  // Sent again, the customer's relationship is not.
  bureau::Cls_Relato_Serasa again;
  again.Add(b);
  // The title is added twice and must be written once.
  again.Add(b);
  again.Data_Inicial(vb::DateTime::from_parts(2026, 3, 1));
  again.Data_Final(vb::DateTime::from_parts(2026, 3, 31));
  clock_->set(vb::DateTime::from_parts(2026, 3, 15, 10, 1, 0));
  std::string path = folder_.string(), name;
  ASSERT_TRUE(again.GerarArquivo(path, name, true));
  // Header, title and trailer only: the relationship was asked for again, but the first send had
  // already marked the customer.
  EXPECT_EQ(read(folder_ / name).size(), 3u * 132);
  Forms().unload<frmRelato_Serasa>();
}

TEST_F(RelatoTest, TheConciliatedCopyCarriesThePaymentDatesKnownNow) {
  const std::string paid = receivable("01000001", "1000", "NF 9/1");
  receivable("01000001", "200", "NF 9/2");
  post(2, paid, kSettle, "100");
  // Moves the settlement off the clock's day, so the date expected below can only come from the
  // movement itself. There is one settlement in this test, so no filter is needed.
  conn().execute("UPDATE Account_ToReceive_Moviment SET remo_movi_date = '2026-03-12'");
  bureau::TitleRow t;
  t.document = "12345678000190";
  t.value = money("1");
  std::string input;
  input += bureau::relato_header("", {}, {}, false, 2) + "\r\n";
  // The three numbers cover the three outcomes: a title with a settlement, one without, and one
  // that does not exist.
  for (const char* number : {"NF 9/1", "NF 9/2", "NF 9/9"}) {
    t.number = number;
    input += bureau::relato_title(t) + "\r\n";
  }
  // The line XX is no known record. Six lines go in and five come out, so it is dropped from the
  // copy.
  input += "XX\r\n" + bureau::relato_trailer(0, 3) + "\r\n";
  {
    // The inner block closes the stream, which puts the text on disk before it is read back.
    std::ofstream out(folder_ / "RELATO.TXT", std::ios::binary);
    out << input;
  }
  const std::string out = bureau::Conciliar((folder_ / "RELATO.TXT").string(), folder_.string());
  // The prefix and a new extension go around the whole original name, so the extension appears
  // twice.
  EXPECT_EQ(fs::path(out).filename(), "CONCILIADO_RELATO.TXT.TXT");
  const std::string copy = read(out);
  ASSERT_EQ(copy.size(), 5u * 132);
  // Position 57 of a title record is the payment date, left blank when the file was built. The
  // first title is the second record, hence 132 + 57.
  EXPECT_EQ(copy.substr(132 + 57, 8), "20260312");
  EXPECT_EQ(copy.substr(2 * 132 + 57, 8), std::string(8, ' '));
  EXPECT_EQ(copy.substr(3 * 132 + 57, 8), std::string(8, ' '));  // no such title: as sent
  EXPECT_EQ(copy.substr(4 * 132, 2), "99");
}

}  // namespace
}  // namespace finance::test
