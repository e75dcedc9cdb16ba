// The fixture of the NFS-e tests: a session of branch 001 with a second branch 002, each with
// its own transmitter folder; NFS-e series of a standard and RPS documents on them; return
// files written into a branch's "nfse/Retorno"; and readers of the documents' columns.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/interop/mod_api.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/connector_standin.h"
#include "core/tests/session_test.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"

namespace invoicing::nfse::test {

namespace fs = std::filesystem;

// The defaults describe a plain document of series S1 in branch 001, so a test sets just the
// fields it is about. NfseTest::document() spreads the values over two tables that share the key.
struct Rps {
  std::string key;
  std::string series = "S1";
  // Zero is stored as the number 0, unlike an empty `number`, which document() turns into NULL.
  long rps = 0;
  std::string site = "001";
  std::string stat = "2";
  std::string number;  // fiou_docu_numb, empty for none
  long batch = 0;      // fiex_nfse_lote_interno
};

class NfseTest : public voq::test::SessionTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  // The folders are made before the settings that name them, and both branches get the same layout
  // under different roots. A return file written for 002 therefore cannot turn up in the folder of
  // 001.
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Session().BranchCode = "001";
    // The conflict clause lets the set-up run on a database that already has the second branch.
    conn().execute(
        "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_alia) VALUES"
        " ('01002', '01', '002', '002', 'FILIAL') ON CONFLICT DO NOTHING");
    // Process id and database name together keep test processes running side by side out of each
    // other's folders.
    root =
        fs::temp_directory_path() / ("nfse_" + std::to_string(::getpid()) + "_" + database_name());
    // Clears what an earlier run with the same process id may have left. Removing a folder that
    // does not exist is no error here.
    fs::remove_all(root);
    for (const char* b : {"001", "002"}) {
      // Creates the whole chain down to "nfse/Retorno", while the setting below names the folder
      // two levels higher.
      fs::create_directories(returns(b));
      Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", folder(b).string(), "", "NFe", "", b);
    }
  }
  // The overload with an error code does not throw when a file cannot be removed, so the base
  // tear-down still runs.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
    SessionTest::TearDown();
  }

  fs::path folder(const std::string& branch) const { return root / ("uninfe_" + branch); }
  fs::path returns(const std::string& branch) const { return folder(branch) / "nfse" / "Retorno"; }

  // The key doubles as the series name, because $1 is used for both columns.
  void series(const std::string& key, const std::string& standard,
              const std::string& branch = "001", const std::string& model = "NFSE") {
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_filial,"
        " seri_padrao_nfse) VALUES ($1, $1, $2, $3, $4)",
        {db::Value(key), db::Value(model), db::Value(branch), db::Value(standard)});
  }
  // Writes the main row first and then its extension row under the same key. Date and value are
  // fixed, the customer name is derived from the key ("R1" gives "Cliente R1"), and the document
  // starts with its e-mail column at 1 and its DANFE column at 0.
  void document(const Rps& d) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_date, fiou_stat,"
        " fiou_valu, fiou_docu_numb, fiou_cust_desc, fiou_nfe_email, fiou_nfe_danfe) VALUES"
        " ($1, $2, $3, '2024-03-05 10:00', $4, 150.25, NULLIF($5::text, ''), $6, 1, 0)",
        {db::Value(d.key), db::Value(d.site), db::Value(d.series), db::Value(d.stat),
         db::Value(d.number), db::Value("Cliente " + d.key)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_nfse_numero_rps,"
        " fiex_nfse_lote_interno) VALUES ($1, $2, $3)",
        {db::Value(d.key), db::Value(static_cast<std::int64_t>(d.rps)),
         db::Value(static_cast<std::int64_t>(d.batch))});
  }
  // Binary mode keeps the bytes and line ends as given. The stream is a temporary, closed at the
  // end of the statement, so the file is complete when the method returns. The folder must exist,
  // which SetUp sees to for 001 and 002.
  void write_return(const std::string& branch, const std::string& name, const std::string& text) {
    std::ofstream(returns(branch) / name, std::ios::binary) << text;
  }
  // Tells whether a return file is still in the folder after the code under test has run.
  bool left(const std::string& branch, const std::string& name) const {
    return fs::exists(returns(branch) / name);
  }
  // A column of the document as text ("NULL" for a null).
  std::string column(const std::string& doc, const std::string& col,
                     const std::string& table = "Fiscal_Document_Out") {
    // Anything but the main table is looked up by the extension table's key, so these two tables
    // are the ones this reader serves.
    const std::string key = table == "Fiscal_Document_Out" ? "fiou_pkey" : "fiex_fiou_fkey";
    db::Recordset rs = conn().open(
        "SELECT " + col + "::text FROM " + table + " WHERE " + key + " = $1", {db::Value(doc)});
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "NULL" : v.to_text();
  }
  std::string ex(const std::string& doc, const std::string& col) {
    return column(doc, col, "Fiscal_Document_Out_Ex");
  }
  std::string scalar_kardex() {
    db::Recordset rs = conn().open("SELECT kard_docu_numb FROM Kardex ORDER BY 1 LIMIT 1");
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  void mail_setting(const std::string& value) {
    Marn_Generic::SaveSetting("NFSE_SEND_MAIL", "S", value, "", "NFe", "", "001");
  }

  fs::path root;
};

// The NFS-e screens' tests: the companion simulator as the connector, the requests it was
// sent, and the rows of a screen's list by document key.
class NfseScreenTest : public NfseTest {
 protected:
  void SetUp() override {
    // The mode is cleared after the base set-up and again in TearDown, so a failure simulated by
    // one test does not reach the next one in the same process.
    NfseTest::SetUp();
    ::unsetenv("COMPANION_SIM_MODE");
    const fs::path sim = voq::test::connector_standin();
    // A fatal failure in SetUp makes the framework skip the test body, so a missing simulator
    // shows up as this message and not as odd results later.
    ASSERT_TRUE(fs::exists(sim)) << "build companion_sim first: " << sim;
  }
  void TearDown() override {
    ::unsetenv("COMPANION_SIM_MODE");
    NfseTest::TearDown();
  }
  // The requests sent to the connector: subject, value and branch.
  std::vector<std::string> requests() {
    std::vector<std::string> out;
    // The branch is coalesced because joining a null with || would make the whole text null. A
    // request without a branch therefore ends in a bare "|".
    for (db::Recordset rs = conn().open(
             "SELECT itms_subject || '|' || itms_sended_value || '|' || coalesce(itms_site, '')"
             " FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST' ORDER BY itms_datetime");
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  // Returns the first record whose key matches. A missing key is recorded as a non-fatal failure
  // and gives a null pointer, so callers have to test the result, as select() does.
  static ui::ReportRecord* record(ui::ReportControl& grid, int key_column, const std::string& key) {
    ui::ReportRecords& records = grid.Records();
    for (int i = 0; i < records.Count(); ++i)
      if (records.Record(i).Item(key_column).Value().text_or_empty() == key)
        return &records.Record(i);
    ADD_FAILURE() << "no row " << key;
    return nullptr;
  }
  static void select(ui::ReportControl& grid, int key_column, const std::string& key) {
    if (ui::ReportRecord* r = record(grid, key_column, key)) grid.user_select(*grid.row_of(*r));
  }
  // Reads the displayed text of a column, where record() compares the underlying value, and keeps
  // the order of the records.
  static std::vector<std::string> listed(ui::ReportControl& grid, int col) {
    std::vector<std::string> out;
    for (int i = 0; i < grid.Records().Count(); ++i)
      out.push_back(grid.Records().Record(i).Item(col).display_text());
    return out;
  }

  ui_test::TestHost host;
};

}  // namespace invoicing::nfse::test
