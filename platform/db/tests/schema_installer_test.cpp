#include "platform/db/schema_installer.h"

#include <gtest/gtest.h>

#include "platform/testing/test_cluster.h"

namespace {

using voq::test::TestCluster;

// An empty database of its own, since the template already holds the real schema.
class SchemaInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = TestCluster::current().create_empty_database();
    conn_ = std::make_unique<db::Connection>(TestCluster::current().params(name_));
  }
  void TearDown() override {
    conn_.reset();
    TestCluster::current().drop_database(name_);
  }
  db::Connection& conn() { return *conn_; }
  long count(const std::string& sql) { return conn().open(sql).Fields(0).Value().to_long(); }

  std::string name_;
  std::unique_ptr<db::Connection> conn_;
};

TEST_F(SchemaInstallerTest, SecondRunAppliesOnlyNewFiles) {
  std::vector<db::SchemaFile> files = {
      {"a/schema/001_one.sql", "CREATE TABLE one (id int PRIMARY KEY);"},
      {"a/schema/002_two.sql", "CREATE TABLE two (id int); INSERT INTO two VALUES (1), (2);"},
  };
  auto first = db::install_schema(conn(), files);
  EXPECT_EQ(first.applied.size(), 2u);

  files.push_back({"b/schema/001_three.sql", "CREATE TABLE three (id int);"});
  auto second = db::install_schema(conn(), files);
  ASSERT_EQ(second.applied.size(), 1u);
  EXPECT_EQ(second.applied[0], "b/schema/001_three.sql");
  EXPECT_EQ(count("SELECT count(*) FROM two"), 2) << "an applied file must not run twice";
  EXPECT_TRUE(db::install_schema(conn(), files).applied.empty());
}

TEST_F(SchemaInstallerTest, FailingFileLeavesNothingOfItselfAndKeepsEarlierFiles) {
  std::vector<db::SchemaFile> files = {
      {"a/schema/001_ok.sql", "CREATE TABLE ok (id int);"},
      {"a/schema/002_bad.sql", "CREATE TABLE half (id int); INSERT INTO missing VALUES (1);"},
  };
  EXPECT_THROW(db::install_schema(conn(), files), db::Error);
  EXPECT_EQ(conn().transaction_depth(), 0);
  EXPECT_EQ(count("SELECT count(*) FROM pg_tables WHERE tablename = 'ok'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM pg_tables WHERE tablename = 'half'"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM voq_schema_applied"), 1);

  files[1].sql = "CREATE TABLE half (id int);";  // mended: the next run applies it
  EXPECT_EQ(db::install_schema(conn(), files).applied.size(), 1u);
}

TEST_F(SchemaInstallerTest, ChangedFileIsReportedNotRerunButThePreludeIs) {
  std::vector<db::SchemaFile> files = {
      {db::kPreludeFile, "CREATE OR REPLACE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT 1';"},
      {"a/schema/001_t.sql", "CREATE TABLE t (id int);"},
  };
  db::install_schema(conn(), files);
  files[0].sql = "CREATE OR REPLACE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT 2';";
  files[1].sql = "CREATE TABLE t (id int, more int);";
  auto report = db::install_schema(conn(), files);
  EXPECT_EQ(report.applied, std::vector<std::string>{std::string(db::kPreludeFile)});
  EXPECT_EQ(report.changed, std::vector<std::string>{"a/schema/001_t.sql"});
  EXPECT_EQ(count("SELECT f()"), 2);
}

TEST_F(SchemaInstallerTest, TheProgramsBundleInstallsAndUpgradesCleanly) {
  const auto& bundle = db::schema_bundle();
  ASSERT_FALSE(bundle.empty());
  EXPECT_EQ(bundle.front().name, db::kPreludeFile);
  EXPECT_EQ(db::install_schema(conn(), bundle).applied.size(), bundle.size());
  auto again = db::install_schema(conn(), bundle);
  EXPECT_TRUE(again.applied.empty());
  EXPECT_TRUE(again.changed.empty());
}

}  // namespace
