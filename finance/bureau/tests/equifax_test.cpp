// The credit bureau's positive-data file: the titles of the period in their two layouts to the
// character, the customer-since month, the paid value, an invalid registration number left out
// and counted, and no file at all for a period without titles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "finance/bureau/Cls_Relato_Equifax.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

namespace fs = std::filesystem;

class EquifaxTest : public FinanceTest {
 public:
  // The three customers each drive one path of the writer: a company with a customer-since date, a
  // person without one, and a company whose registration number fails the check. Sale NF1 of
  // 2015-07-20 belongs to the person, so it can stand in for that customer's missing date.
  void SetUp() override {
    FinanceTest::SetUp();
    // The process number in the name keeps test processes running at the same time off each
    // other's file.
    file_ = fs::temp_directory_path() / ("equifax_" + std::to_string(::getpid()) + ".txt");
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda) VALUES ('01V',"
        " 'V', 'VENDA', 1);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_is___ente,"
        " cust_docu_01, cust_bill_adrr, cust_bill_numb, cust_bill_neib, cust_bill_city,"
        " cust_bill_stat, cust_bill_zip, cust_phon, cust_inet_mail, cust_cliente_desde) VALUES"
        " ('01000001', '000001', 'EMPRESA MODELO LTDA', 'MODELO', 1, '11.222.333/0001-81',"
        " 'RUA A', '10', 'CENTRO', 'CAMPINAS', 'SP', '13010-000', '(19) 3232-4545',"
        " 'a@b.com', '2010-03-15'),"
        " ('01000002', '000002', 'JOSE DA SILVA', 'JOSE', 0, '529.982.247-25', 'RUA B', '2',"
        " 'VILA', 'SANTOS', 'SP', '11000-000', '', '', NULL),"
        " ('01000003', '000003', 'ERRADA', 'ERRADA', 1, '11.111.111/1111-11', '', '', '', '',"
        " '', '', '', '', NULL);"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey, fiou_date, fiou_stat,"
        " fiou_moty_fkey) VALUES ('NF1', '01000002', '2015-07-20', '4', '01V')");
  }
  void TearDown() override {
    // The overload with an error code does not throw when the file is absent, which is how the
    // test ends.
    std::error_code ec;
    fs::remove(file_, ec);
    FinanceTest::TearDown();
  }
  // Takes a title from the fixture, then rewrites its customer, number and dates so that it falls
  // in March 2026. The key comes back so that a settlement can be posted on it.
  std::string receivable(const char* customer, const char* value, const char* number) {
    const std::string key = title(2, value);
    conn().execute(
        "UPDATE Account_ToReceive SET tore_cust_fkey = $2, tore_docu_numb = $3, tore_prin_date ="
        " '2026-03-02', tore_due__date = '2026-03-10' WHERE tore_pkey = $1",
        {db::Value(key), db::Value(customer), db::Value(number)});
    return key;
  }
  fs::path file_;
  ui_test::TestHost host;
};

TEST_F(EquifaxTest, TheTitlesOfThePeriodAreWrittenInTheirLayouts) {
  const std::string company = receivable("01000001", "1234.56", "NF 123/1");
  receivable("01000002", "1000", "77");
  receivable("01000003", "10", "88");
  // Settles 150 of 1234.56, so the first title has a payment and is still open.
  post(2, company, kSettle, "150");
  bureau::Cls_Relato_Equifax writer;
  ASSERT_TRUE(writer.MakeFile(file_.string(), vb::DateTime::from_parts(2026, 3, 1),
                              vb::DateTime::from_parts(2026, 3, 31), true));
  EXPECT_EQ(writer.Skipped(), 1);
  std::ifstream in(file_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const std::string j = bytes.substr(0, 387), f = bytes.substr(389, 353);
  // One 387-byte company record and one 353-byte person record, each with its CR LF, make 744
  // bytes, so the skipped title left nothing in the file. The second record starts at 387 + 2 =
  // 389.
  ASSERT_EQ(bytes.size(), 387u + 2 + 353 + 2);
  EXPECT_EQ(bytes.substr(387, 2), "\r\n");
  EXPECT_EQ(j.substr(0, 15), "U11222333000181");  // open and overdue on 15/03/2026
  EXPECT_EQ(j.substr(125, 1), "C");
  EXPECT_EQ(j.substr(126, 30), "RUA A, 10 - CENTRO            ");
  // The postcode loses its hyphen, the area code 19 is filled to four digits and the phone to ten,
  // 22 characters in all.
  EXPECT_EQ(j.substr(228, 22),
            "13010000"
            "0019"
            "0032324545");
  EXPECT_EQ(j.substr(314, 6), "032010");
  // The eight characters of NF 123/1 are filled on the left with zeros to twelve.
  EXPECT_EQ(j.substr(320, 12), "0000NF 123/1");
  EXPECT_EQ(j.substr(332, 31),
            "DR$  00000123456"
            "56"
            "0000012345656");
  // Issue, due and payment dates as day, month and year. The person's title has no settlement, so
  // its paid value below is zeros and its payment date blanks.
  EXPECT_EQ(j.substr(363, 24),
            "02032026"
            "10032026"
            "15032026");
  EXPECT_EQ(f.substr(0, 12), "I52998224725");
  EXPECT_EQ(f.substr(280, 6), "072015");  // the first sale, without a customer-since date
  EXPECT_EQ(f.substr(316, 13), "0000000000000");
  EXPECT_EQ(f.substr(345, 8), std::string(8, ' '));

  // A period without titles writes no file.
  fs::remove(file_);
  // The first file was deleted just above, so one found afterwards could only come from this call.
  EXPECT_FALSE(writer.MakeFile(file_.string(), vb::DateTime::from_parts(2025, 1, 1),
                               vb::DateTime::from_parts(2025, 1, 31), false));
  EXPECT_FALSE(fs::exists(file_));
}

}  // namespace
}  // namespace finance::test
