// What the export reads and writes: the movements of the period without francesinha, one row
// per movement, with the fine and interest booked with each part payment of a title; the
// statement and cost-centre files of the grid, quoted so that they read back field by field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "finance/reconciliation/tests/reconciliation_fixture.h"
#include "platform/ui/constants.h"

namespace finance::test {
namespace {

namespace fs = std::filesystem;

class ExportTest : public ReconciliationTest {
 public:
  void SetUp() override {
    ReconciliationTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes whole.
    folder_ = fs::temp_directory_path() / ("reconciliation-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The error_code overload does not throw, so a failed removal cannot keep the base class's
    // TearDown from running.
    std::error_code ec;
    fs::remove_all(folder_, ec);
    ReconciliationTest::TearDown();
  }
  static std::string read(const fs::path& p) {
    // Binary mode keeps the line ends as written, since the tests compare the \r\n too.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path folder_;
};

TEST_F(ExportTest, APartPaymentCarriesOnlyTheExtrasBookedWithIt) {
  const std::string payable = title(1, "1000");
  // First part: 500 with a fine of 20 in batch 1; second part: 530 with interest of 30 in 2.
  post(1, payable, kFine, "20", {}, 1);
  post(1, payable, kSettle, "520", kBank, 1);
  post(1, payable, kInterest, "30", {}, 2);
  post(1, payable, kSettle, "530", kBank, 2);
  conn().execute("UPDATE Bank_Account_Moviment SET bamo_numero_francesinha = NULL");
  reconciliation::StatementStore store;
  std::vector<reconciliation::ExportRow> rows =
      store.export_rows({kBank, day(1), day(31), 3}, false);
  // One row per bank movement, although four postings were made to the title. Were the extras
  // summed over the title, both rows would show 20 and 30.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].value, money("-520"));
  EXPECT_EQ(rows[0].fine, money("20"));
  EXPECT_EQ(rows[0].interest, money("0"));
  EXPECT_EQ(rows[1].fine, money("0"));
  EXPECT_EQ(rows[1].interest, money("30"));
  EXPECT_EQ(rows[0].bank_ledger, "0");

  conn().execute(
      "UPDATE Bank_Account_Moviment SET bamo_numero_francesinha = '4' WHERE"
      " bamo_valu = -530");
  // The flag chooses between movements without a francesinha number (false) and those with one
  // (true). After the update there is one of each.
  EXPECT_EQ(store.export_rows({kBank, day(1), day(31), 3}, false).size(), 1u);
  EXPECT_EQ(store.export_rows({kBank, day(1), day(31), 3}, true).size(), 1u);
  // Nature 1 reads compensated movements, and neither part payment is compensated.
  EXPECT_EQ(store.export_rows({kBank, day(1), day(31), 1}, false).size(), 0u);
}

TEST_F(ExportTest, TheStatementFilesFollowTheGridWithTheCostCentreShares) {
  const std::string payable = title(1, "100");
  post(1, payable, kSettle, "100", kBank);
  movement(kBank, day(11), "25.5");
  // The history holds a semicolon and quotes on purpose: the separator must stay inside the quoted
  // field and the quotes must be doubled. The second cost centre has no classification, to show
  // what is written in its place.
  conn().execute_script(
      "INSERT INTO Account (acco_pkey, acco_desc, acco_classificacao) VALUES"
      " ('A1', 'ADMINISTRATIVO', '1.01'), ('A2', 'COMERCIAL \"SUL\"', NULL);"
      "UPDATE Bank_Account_Moviment SET bamo_hist = 'PAGO; \"NF\" 1' WHERE bamo_valu = -100;");
  conn().execute(
      "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey, toac_percent)"
      " VALUES ('K1', $1, 'A1', 60), ('K2', $1, 'A2', 40)",
      {payable});
  Screen& f = open(1, day(1), day(31));
  ASSERT_EQ(f.rptBank.Records().Count(), 2);
  std::string written = folder_.string();
  ASSERT_TRUE(f.Gerar_Extrato_Centros_Custo(written));
  // The file name carries the workstation's date, 15/03/2026. The first field is the index of the
  // grid row.
  EXPECT_EQ(read(folder_ / "VOQ_EXTRATO_15032026.CSV"),
            "\"0\";\"\";\"\";\"PAGO; \"\"NF\"\" 1\";\"\";\"-100\";\"0\";\"\";\r\n"
            "\"1\";\"\";\"\";\"MOVIMENTO\";\"\";\"25,5\";\"0\";\"\";\r\n");
  // The shares are 60% and 40% of -100. The leading "0" points back to row 0 of the statement
  // file; row 1 has no title and so no lines here. A missing classification is written as "0".
  EXPECT_EQ(read(folder_ / "VOQ_EXTRATO_CC_15032026.CSV"),
            "\"0\";\"1.01\";\"ADMINISTRATIVO\";\"-60,0000\";\r\n"
            "\"0\";\"0\";\"COMERCIAL \"\"SUL\"\"\";\"-40,0000\";\r\n");
  // No temporary file may stay beside the finished one.
  EXPECT_FALSE(fs::exists(folder_ / "VOQ_EXTRATO_15032026.CSV.tmp"));
}

TEST_F(ExportTest, AStatementFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  movement(kBank, day(11), "10");
  Screen& f = open(1, day(1), day(31));
  std::string missing = (folder_ / "nao-existe").string();
  // The message names the folder with a slash at its end, so the expected text is put together
  // from the path before the call.
  host.answer("Não foi possível gravar os arquivos do extrato na pasta " + missing +
                  "/. Verifique se a pasta existe e se há permissão de gravação.",
              ui::vbOK);
  EXPECT_FALSE(f.Gerar_Extrato_Centros_Custo(missing));
  // The parent folder stays empty, so the missing folder was not created and no part of a file was
  // left.
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace finance::test
