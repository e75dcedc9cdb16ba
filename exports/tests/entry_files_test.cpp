// The accounting-entry files of the bank statement, through the hook the exports install:
// each package's line field by field, its file name and header and closing lines, and the
// entries refused before any file is written (a code longer than its field, a negative value).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/services/accounting_entry_files.h"
#include "core/tests/session_test.h"
#include "exports/entries/Cls_Contmatic_LC.h"
#include "exports/entries/Cls_Dominio_LC.h"
#include "exports/entries/Cls_Folhamatic_LC.h"
#include "exports/entries/Cls_MyExpress_LC.h"
#include "exports/screens/exports_commands.h"
#include "exports/tests/export_test_support.h"
#include "platform/testing/clock_pin.h"
#include "platform/vb/error.h"

namespace exports::entries {
namespace {

namespace fs = std::filesystem;

// records_of adds a test failure when bytes follow the last CR LF, so reading a file through here
// also checks its ending. A file that cannot be opened gives no records and no failure, which
// leaves the size assertion in each test to catch it.
std::vector<std::string> lines_of(const fs::path& p) { return test::records_of(test::bytes_of(p)); }

// The number and the accounts are text, so a test can pass a value longer than its field or a
// letter in place of an account. The date is the last day of the period that request() asks for.
core::AccountingEntry entry(std::string number, double value, std::string debit = "345",
                            std::string credit = "12") {
  core::AccountingEntry e;
  e.number = std::move(number);
  e.date = vb::DateTime::from_parts(2024, 5, 31);
  e.debit = std::move(debit);
  e.credit = std::move(credit);
  e.value = value;
  e.history_code = "8";
  e.complement = "TARIFA BANCARIA ";  // 16 characters
  return e;
}

// Each test fills a request from request(), sends it through write() and reads the file back from
// a folder of its own. The services must be installed before the first write, because write() goes
// through the core hook and names no exporter.
class EntryFilesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    // The session is global to the process, so what an earlier test left in it is cleared before
    // the base fixture sets up and signs in.
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    install_exports_services();
    // The process id keeps test processes running side by side out of each other's folder. Inside
    // one process the name repeats, so TearDown has to empty it for the next test.
    folder = fs::temp_directory_path() / ("entries-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The site row may already be there, in which case only its document number is replaced. The
    // header line of the 123.TXT test expects the digits of this number without punctuation.
    conn().execute(
        "INSERT INTO Site (site_pkey, site_code, site_desc, site_docu_01) VALUES ('01001', '001',"
        " 'Matriz', '12.345.678/0001-90') ON CONFLICT (site_pkey) DO UPDATE SET site_docu_01 ="
        " excluded.site_docu_01");
  }
  void TearDown() override {
    // With an error code remove_all reports a failed delete without throwing, so the base TearDown
    // still runs.
    std::error_code ec;
    fs::remove_all(folder, ec);
    SessionTest::TearDown();
  }
  // The period is the whole of May 2024. Its two dates appear in the header of the 123.TXT test,
  // and a test that needs another alias, account or typist changes the returned copy.
  core::AccountingEntryFileRequest request(core::EntryPackage package) {
    core::AccountingEntryFileRequest q;
    q.package = package;
    q.folder = folder.string();
    q.alias = "EMPRESA";
    q.first = vb::DateTime::from_parts(2024, 5, 1);
    q.last = vb::DateTime::from_parts(2024, 5, 31);
    return q;
  }
  std::string write(const core::AccountingEntryFileRequest& q) {
    return core::accounting_entry_files().write(q);
  }
  fs::path folder;
};

TEST_F(EntryFilesTest, ContmaticWritesSimpleEntriesBeforeMultipleOnes) {
  core::AccountingEntryFileRequest q = request(core::EntryPackage::Contmatic);
  core::MultipleEntry m;
  m.parent = entry("2", 300, "M", "1111");
  m.parent.complement = " DIVERSOS";
  // The letter stands on the debit side in the parent and the first child and on the credit side
  // in the second child, so both account columns are tried with a letter.
  m.children = {entry("2", 100, "m", "2222"), entry("2", 200, "3333", "M")};
  q.multiple = {m};
  // The value 1234.567 has a third decimal to show the rounding to 1234.57, and the account
  // 1234567 fills its seven places exactly.
  q.entries = {entry("1", 1234.5), entry("3", 1234.567, "1234567")};
  const std::string path = write(q);
  EXPECT_EQ(path, (folder / "EMPRESA.M24").string());
  const std::vector<std::string> l = lines_of(path);
  ASSERT_EQ(l.size(), 5u);
  // Simple, parent and child lines share one width, so the offsets below hold for all five.
  for (const std::string& line : l) EXPECT_EQ(line.size(), 332u);
  // The 48 characters are number (7), day and month (5), debit (7), credit (7), value with a
  // decimal point (17) and history code (5). This puts the debit at offset 12, the credit at 19
  // and the value at 26.
  EXPECT_EQ(l[0].substr(0, 48), "000000131/050000345000001200000000001234.5000008");
  EXPECT_EQ(l[0].substr(48, 16), "TARIFA BANCARIA ");
  EXPECT_EQ(l[0].substr(64), std::string(184 + 84, ' '));
  EXPECT_EQ(l[1].substr(12, 24), "123456700000120000000000");  // seven digits stay as they are
  EXPECT_EQ(l[1].substr(26, 17), "00000000001234.57");
  // A letter is padded on the left with blanks, while the numeric account beside it is padded with
  // zeros.
  EXPECT_EQ(l[2].substr(12, 14), "      M0001111");
  // The case of the letter is kept: the child's small m is not raised to the parent's M.
  EXPECT_EQ(l[3].substr(12, 7), "      m");
  EXPECT_EQ(l[4].substr(19, 7), "      M");
}

TEST_F(EntryFilesTest, DominioHasItsHeaderEntriesAndClosingLine) {
  core::AccountingEntryFileRequest q = request(core::EntryPackage::Dominio);
  q.alias = "123";
  q.entries = {entry("1", 1234.5), entry("2", 0.5)};
  const std::string path = write(q);
  EXPECT_EQ(path, (folder / "123.TXT").string());
  const std::vector<std::string> l = lines_of(path);
  ASSERT_EQ(l.size(), 4u);
  // After the record type 01 come the alias 123 padded to seven digits, the site's document number
  // as bare digits, and the first and last day of the period.
  EXPECT_EQ(l[0], "0100001231234567800019001/05/202431/05/2024N0100000118");
  EXPECT_EQ(l[1].size(), 706u);
  // The value follows the date as 15 digits in hundredths with no decimal mark: 1234.5 becomes
  // 123450 behind nine zeros. The 0.5 of the second entry ends in 050 by the same rule.
  EXPECT_EQ(l[1].substr(0, 48), "02000000131/05/202400000000012345000003450000012");
  EXPECT_EQ(l[1].substr(560, 33), "  " + std::string(25, ' ') + "ODLIN" + "0");
  // This slice starts on the final 0 of the one before, at offset 592, where the seven-digit alias
  // begins; the history code follows, also in seven digits.
  EXPECT_EQ(l[1].substr(592, 14), "00001230000008");
  EXPECT_EQ(l[2].substr(19, 15), "000000000000050");
  EXPECT_EQ(l[3], "9" + std::string(99, ' '));
}

TEST_F(EntryFilesTest, FolhamaticLinesCarryTheTypistAndTheFilingNumber) {
  core::AccountingEntryFileRequest q = request(core::EntryPackage::Folhamatic);
  q.typist = "DIGITADOR";
  q.entries = {entry("1", 1234.5)};
  const std::string path = write(q);
  EXPECT_EQ(path, (folder / "EMPRESA.05").string());
  const std::vector<std::string> l = lines_of(path);
  ASSERT_EQ(l.size(), 1u);
  const std::string& s = l[0];
  EXPECT_EQ(s.size(), 342u);
  // The accounts and the history code are padded with blanks here, not zeros. The value takes 12
  // digits in hundredths, ending at offset 58, where the full date starts.
  EXPECT_EQ(s.substr(0, 68),
            "     345               12                8    00000012345031/05/2024");
  // The typist is padded to 20 characters, and the history code comes a second time, now at the
  // left of its field.
  EXPECT_EQ(s.substr(217, 40), "DIGITADOR           8                   ");
  EXPECT_EQ(s.substr(277, 15), std::string(15, '0'));
  EXPECT_EQ(s.substr(327), "N    0000000001");
}

TEST_F(EntryFilesTest, MyExpressWritesItsHeaderAndOneFieldPerText) {
  // The file name carries a date, so the clock is pinned on both connections to the day the test
  // expects.
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 5, 31, 10),
                            {&conn(), &Session().Connection()});
  core::AccountingEntryFileRequest q = request(core::EntryPackage::MyExpress);
  q.alias = "10";
  q.cnpj = "12.345.678/0001-90";
  q.account = "1102";
  core::AccountingEntry e = entry("1", 1234567.891, "1.1.1.02");
  e.history_code = "5";
  // The bar separates the fields of this layout, so one inside a text would add a field. It is
  // written as a blank, which together with its two neighbours gives the three blanks expected
  // below.
  e.complement = "TARIFA | DOC";
  e.side = "D";
  q.entries = {e};
  const std::string path = write(q);
  EXPECT_EQ(path, (folder / "MyExpress_31052024_1102.TXT").string());
  const std::vector<std::string> l = lines_of(path);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], "00|12.345.678/0001-90");
  // The account keeps its points because fields have no fixed width here, and 1234567.891 is
  // rounded and written with Brazilian separators as 1.234.567,89.
  EXPECT_EQ(l[1], "01|10|31/05/2024|1.1.1.02|5|TARIFA   DOC|D|1.234.567,89");
}

TEST_F(EntryFilesTest, AnEntryThatDoesNotFitIsRefusedAndNoFileIsWritten) {
  // One refusal for each package: an eight-digit account for a seven-digit field, a negative
  // value, and an eleven-digit entry number.
  const std::pair<core::EntryPackage, core::AccountingEntry> refused[] = {
      {core::EntryPackage::Contmatic, entry("1", 10, "12345678")},
      {core::EntryPackage::Dominio, entry("1", -5)},
      {core::EntryPackage::Folhamatic, entry("12345678901", 10)},
  };
  for (const auto& [package, e] : refused) {
    core::AccountingEntryFileRequest q = request(package);
    q.entries = {e};
    EXPECT_THROW(write(q), vb::RuntimeError);
  }
  // Checked after all three refusals, so even an empty or half-written file left by one of them
  // would fail here.
  EXPECT_TRUE(fs::is_empty(folder));
  core::AccountingEntryFileRequest none = request(core::EntryPackage::Contmatic);
  // The fixture creates only the parent folder, so this path is absent and the writer must raise
  // an error instead of creating it.
  none.folder = (folder / "nao-existe").string();
  EXPECT_THROW(write(none), vb::RuntimeError);
}

}  // namespace
}  // namespace exports::entries
