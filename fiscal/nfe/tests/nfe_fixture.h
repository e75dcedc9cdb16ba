// A session with the companion simulator as the NF-e module and the connector, one transmitter
// folder per branch in a fresh temporary folder, and builders for the documents the NF-e
// routines work on.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/interop/mod_api.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/connector_standin.h"
#include "core/tests/session_test.h"
#include "fiscal/nfe/transmitter_files.h"
#include "platform/ui_test/test_host.h"

namespace fiscal::nfe::test {

namespace fs = std::filesystem;

class NfeTest : public voq::test::SessionTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* v : {"COMPANION_SIM_MODE", "COMPANION_SIM_NFE", "COMPANION_SIM_SIT"})
      ::unsetenv(v);
    sign_in();
    const fs::path sim = voq::test::connector_standin();
    ASSERT_TRUE(fs::exists(sim)) << "build companion_sim first: " << sim;
    simulator = fs::canonical(sim);
    Marn_Generic::SaveSetting("NFE_MODULE", "S", simulator.string(), "", "VoqMarn");
    root = fs::temp_directory_path() /
           ("nfe_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    for (const char* v : {"COMPANION_SIM_MODE", "COMPANION_SIM_NFE", "COMPANION_SIM_SIT"})
      ::unsetenv(v);
    std::error_code ec;
    fs::remove_all(root, ec);
    SessionTest::TearDown();
  }

  // The branch's transmitter folder, configured and created (with the log folder when asked).
  fiscal::nfe::TransmitterFolder branch_folder(const std::string& site, bool with_log = true) {
    fiscal::nfe::TransmitterFolder f{root / ("uninfe_" + site)};
    f.create(with_log);
    Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", f.root.string(), "", "NFe", "", site);
    return f;
  }

  // A document of series `series` (model `model`) at branch `site`, dated 10 May 2019, with
  // its extension row.
  void document(const std::string& pkey, const std::string& site = "001",
                const std::string& series = "1", const std::string& model = "55",
                const std::string& number = "", const std::string& key = "") {
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ($1, $2) ON CONFLICT DO NOTHING",
        {db::Value(series), db::Value(model)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_date, fiou_stat,"
        " fiou_valu, fiou_docu_numb, fiou_nfe_chave_acesso, fiou_cust_desc)"
        " VALUES ($1, $2, $3, '2019-05-10 09:00', '4', 100, NULLIF($4, ''), NULLIF($5, ''),"
        " 'CLIENTE TESTE')",
        {db::Value(pkey), db::Value(site), db::Value(series), db::Value(number), db::Value(key)});
    conn().execute("INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ($1)",
                   {db::Value(pkey)});
  }

  // One column of a document, as text ("" for NULL).
  std::string column(const std::string& pkey, const std::string& col,
                     const std::string& table = "Fiscal_Document_Out",
                     const std::string& key_col = "fiou_pkey") {
    db::Recordset rs =
        conn().open("SELECT " + col + "::text FROM " + table + " WHERE " + key_col + " = $1",
                    {db::Value(pkey)});
    return rs.EOF_() ? std::string("<sem linha>") : rs.Fields(0).Value().text_or_empty();
  }
  bool is_null(const std::string& pkey, const std::string& col) {
    db::Recordset rs =
        conn().open("SELECT " + col + " IS NULL FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                    {db::Value(pkey)});
    return rs.Fields(0).Value().to_bool();
  }

  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  ui_test::TestHost host;
  fs::path simulator;
  fs::path root;
};

// A 44-digit access key made of `seed` (for documents that need distinct keys).
inline std::string key_of(int seed) {
  return fiscal::nfe::transmitter::access_key(35, "1905", "11222333000181", "55", 1, seed, 1, seed);
}

}  // namespace fiscal::nfe::test
