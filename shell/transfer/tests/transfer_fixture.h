// The transfer tests' fixture: the session on the test's database (the sending site), a second
// database of the test cluster (the receiving site), a work folder of the test's own, the
// headless Host, a small table configured for transfer on both sides, and the key the two
// sites share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "platform/testing/test_cluster.h"
#include "platform/ui_test/test_host.h"

namespace transfer_test {

inline constexpr const char* kPackageKey = "segredo compartilhado entre as filiais";

// Rows of the test table: key, description, value, date, flag, transfer date, local column.
inline constexpr const char* kItemTable =
    "CREATE TABLE Transf_Item (item_pkey citext PRIMARY KEY, item_desc citext,"
    " item_valu numeric(19,4), item_date timestamp, item_flag smallint,"
    " item_transf timestamp, item_local citext)";

class TransferTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    other_name_ = voq::test::TestCluster::current().create_database();
    other_ =
        std::make_unique<db::Connection>(voq::test::TestCluster::current().params(other_name_));
    char pattern[] = "/tmp/voq-transfer-XXXXXX";
    work_ = mkdtemp(pattern);
    conn().execute("UPDATE Site SET site_city = 'Campinas' WHERE site_pkey = '01001'");
    conn().execute(kItemTable);
    other().execute(kItemTable);
    configure("S1", 1, "Transf_Item", "item_transf", "item_pkey", /*update=*/true, "item_local");
  }
  void TearDown() override {
    other_.reset();
    voq::test::TestCluster::current().drop_database(other_name_);
    std::error_code ec;
    std::filesystem::remove_all(work_, ec);
    SessionTest::TearDown();
  }

  db::Connection& other() { return *other_; }
  const std::string& other_name() const { return other_name_; }
  std::string work() const { return work_.string() + "/"; }

  // A configuration row of source `source` in the sending database.
  void configure(const std::string& source, int order, const std::string& table,
                 const std::string& field, const std::string& key, bool update,
                 const std::string& exception = {}, int days_repeat = 0) {
    conn().execute(
        "INSERT INTO VOQ_Transfer_Tables (tran_tdbs_fkey, tran_order, tran_table_name,"
        " tran_field_transfer, tran_days_repeat, tran_field_pkey, tran_field_pkey_type,"
        " tran_execute_update, tran_field1_exception)"
        " VALUES ($1, $2, $3, NULLIF($4, ''), $5, $6, 'T', $7, NULLIF($8, ''))",
        {db::Value(source), db::Value(order), db::Value(table), db::Value(field),
         db::Value(days_repeat), db::Value(key), db::Value(update ? 1 : 0), db::Value(exception)});
  }

  // The tables source `source` of the sending database names: what a receiving site that
  // takes all of them configures.
  std::vector<std::string> configured_tables(const std::string& source = "S1") {
    std::vector<std::string> out;
    for (db::Recordset rs = conn().open(
             "SELECT tran_table_name FROM VOQ_Transfer_Tables WHERE tran_tdbs_fkey = $1",
             {db::Value(source)});
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }

  // The rows of a query as "a|b|c" texts (NULL as "~").
  static std::vector<std::string> rows(db::Connection& c, const std::string& sql) {
    std::vector<std::string> out;
    for (db::Recordset rs = c.open(sql); !rs.EOF_(); rs.MoveNext()) {
      std::string line;
      for (int i = 0; i < rs.field_count(); ++i) {
        const db::Value v = rs.Fields(i).Value();
        line += (i ? "|" : "") + (v.is_null() ? std::string("~") : v.text_or_empty());
      }
      out.push_back(line);
    }
    return out;
  }

  ui_test::TestHost host;

 private:
  std::string other_name_;
  std::unique_ptr<db::Connection> other_;
  std::filesystem::path work_;
};

}  // namespace transfer_test
