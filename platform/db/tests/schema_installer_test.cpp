/*
 * Runs db::install_schema against real, empty databases and compares what its report says with
 * what the database then holds. The tests that make up their own schema build a short list of
 * named SQL texts, install it, alter the list or the database, and install again, so what one run
 * left behind decides what the next one does. The report's lists keep apart files run, numbered
 * files whose text differs from the one applied, and function files. The tests at the end take the
 * program's own bundle: one installs it twice, the other just reads its texts.
 */
#include "platform/db/schema_installer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <regex>
#include <thread>

#include "platform/testing/test_cluster.h"

namespace {

using voq::test::TestCluster;

// An empty database of its own, since the template already holds the real schema.
class SchemaInstallerTest : public ::testing::Test {
 protected:
  // The name is kept beside the connection because TearDown needs it to drop the database.
  void SetUp() override {
    name_ = TestCluster::current().create_empty_database();
    conn_ = std::make_unique<db::Connection>(TestCluster::current().params(name_));
  }
  void TearDown() override {
    // PostgreSQL refuses a plain DROP DATABASE while a session is connected, so the connection
    // closes first.
    conn_.reset();
    TestCluster::current().drop_database(name_);
  }
  db::Connection& conn() { return *conn_; }
  // Reads the first column of the first row, so it serves any query that gives one number, SELECT
  // f() as well as count(*).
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

  // The number 001 comes again under another folder and must still count as new: files are told
  // apart by their whole name.
  files.push_back({"b/schema/001_three.sql", "CREATE TABLE three (id int);"});
  auto second = db::install_schema(conn(), files);
  ASSERT_EQ(second.applied.size(), 1u);
  EXPECT_EQ(second.applied[0], "b/schema/001_three.sql");
  EXPECT_EQ(count("SELECT count(*) FROM two"), 2) << "an applied file must not run twice";
  EXPECT_TRUE(db::install_schema(conn(), files).applied.empty());
}

// Two installers at once, on a database installed before and on a new one: the second waits for
// the first's lock, then applies nothing the first applied, so each file runs once and neither
// fails.
TEST_F(SchemaInstallerTest, TwoInstallersAtOnceRunEachFileOnce) {
  for (const bool installed_before : {true, false}) {
    // Each round needs a database of its own, since the second round must start from one never
    // installed into.
    const std::string name = TestCluster::current().create_empty_database();
    const db::ConnectionParams params = TestCluster::current().params(name);
    std::vector<db::SchemaFile> files = {{"a/schema/001_t.sql", "CREATE TABLE t (id int);"}};
    if (installed_before) {
      db::Connection before(params);
      db::install_schema(before, files);
    }
    // The sleep holds the first installer inside this file while the second arrives. The insert
    // counts the runs: a file run twice would leave two rows in t.
    files.push_back({"a/schema/002_slow.sql", "SELECT pg_sleep(0.3); INSERT INTO t VALUES (1);"});
    db::SchemaInstallReport first_report, second_report;
    // An exception leaving a thread's function ends the process, so the thread stores it here for
    // the test to check.
    std::exception_ptr failed;
    std::thread first([&] {
      try {
        db::Connection conn(params);
        first_report = db::install_schema(conn, files);
      } catch (...) {
        failed = std::current_exception();
      }
    });
    // Gives the thread time to connect and get to work. The checks add up both reports, so they do
    // not depend on which installer went first.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    {
      db::Connection conn(params);
      // The macro catches what the installer throws, so control still reaches join(); destroying a
      // thread that is not joined would end the process.
      EXPECT_NO_THROW(second_report = db::install_schema(conn, files)) << installed_before;
      // first_report and failed are written by the thread, so they may be read only after this.
      first.join();
      EXPECT_FALSE(failed) << installed_before;
      // With 001 installed before, just 002 is left and the reports add up to 1; on a new database
      // both files are, which makes 2.
      EXPECT_EQ(first_report.applied.size() + second_report.applied.size(),
                installed_before ? 1u : 2u)
          << installed_before;
      EXPECT_EQ(conn.open("SELECT count(*) FROM t").Fields(0).Value().to_long(), 1)
          << installed_before;
    }
    TestCluster::current().drop_database(name);
  }
}

TEST_F(SchemaInstallerTest, FailingFileLeavesNothingOfItselfAndKeepsEarlierFiles) {
  // The second file breaks halfway: its CREATE TABLE succeeds, then its INSERT names a table that
  // does not exist.
  std::vector<db::SchemaFile> files = {
      {"a/schema/001_ok.sql", "CREATE TABLE ok (id int);"},
      {"a/schema/002_bad.sql", "CREATE TABLE half (id int); INSERT INTO missing VALUES (1);"},
  };
  EXPECT_THROW(db::install_schema(conn(), files), db::Error);
  // A failed transaction left open would make PostgreSQL refuse the queries below.
  EXPECT_EQ(conn().transaction_depth(), 0);
  EXPECT_EQ(count("SELECT count(*) FROM pg_tables WHERE tablename = 'ok'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM pg_tables WHERE tablename = 'half'"), 0);
  // The one record is that of 001_ok.sql; the failed file must leave none, or the next run would
  // skip it.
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
  // Both texts changed, with opposite results: the prelude runs again and is listed as applied,
  // while the table file is listed as changed and t stays as it was. f() giving 2 below shows that
  // the new prelude text took effect.
  EXPECT_EQ(report.applied, std::vector<std::string>{std::string(db::kPreludeFile)});
  EXPECT_EQ(report.changed, std::vector<std::string>{"a/schema/001_t.sql"});
  EXPECT_EQ(count("SELECT f()"), 2);
}

// An older database got a function from a numbered file that restated it; the program now
// keeps it in its own file, which a run applies again whenever the database may not hold its
// text: the files changed, a function changed behind the installer's back (or was dropped),
// or a numbered file ran. A run that finds none of these leaves the functions alone.
TEST_F(SchemaInstallerTest, FunctionFilesAreAppliedAgainWhenAFunctionMayDiffer) {
  std::vector<db::SchemaFile> old_files = {
      {"a/schema/001_t.sql", "CREATE TABLE t (id int);"},
      {"a/schema/002_f.sql",
       "CREATE OR REPLACE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT 1';"},
  };
  db::install_schema(conn(), old_files);
  // 002_f.sql is gone from the list though the database was installed with it, and f now comes
  // from a file under functions/, with a new result to tell the two texts apart.
  std::vector<db::SchemaFile> files = {
      {"a/schema/001_t.sql", "CREATE TABLE t (id int);"},
      {"a/schema/functions/f.sql",
       "CREATE OR REPLACE FUNCTION f() RETURNS int LANGUAGE plpgsql AS $$ BEGIN RETURN 2; END $$;"},
      {"b/schema/functions/g.sql",
       "CREATE OR REPLACE FUNCTION g() RETURNS int LANGUAGE sql AS 'SELECT 7';"},
  };
  auto upgrade = db::install_schema(conn(), files);
  EXPECT_TRUE(upgrade.applied.empty());
  EXPECT_TRUE(upgrade.changed.empty()) << "a numbered file gone from the program is no change";
  EXPECT_EQ(upgrade.functions,
            (std::vector<std::string>{"a/schema/functions/f.sql", "b/schema/functions/g.sql"}));
  EXPECT_EQ(count("SELECT f()"), 2);

  // `before` makes the change, and `applied_again` says whether the run after it must apply the
  // function files.
  struct Case {
    const char* what;
    std::function<void()> before;
    bool applied_again;
  };
  // The order matters: the cases share one database and one list, each starting from what the last
  // one left. h() is not dropped, so the final case also shows that a foreign function causes one
  // new application, not one on every run.
  const std::vector<Case> cases = {
      {"nothing changed", [] {}, false},
      {"a function changed behind the installer's back",
       [&] {
         conn().execute("CREATE OR REPLACE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT 3'");
       },
       true},
      {"a function dropped", [&] { conn().execute("DROP FUNCTION g()"); }, true},
      {"a function of someone else's added",
       [&] { conn().execute("CREATE FUNCTION h() RETURNS int LANGUAGE sql AS 'SELECT 9'"); }, true},
      {"a function file's text changed",
       [&] {
         files[2].sql = "CREATE OR REPLACE FUNCTION g() RETURNS int LANGUAGE sql AS 'SELECT 8';";
       },
       true},
      {"a numbered file added",
       [&] {
         files.push_back({"c/schema/001_u.sql", "CREATE TABLE u (id int);"});
       },
       true},
      {"nothing changed again", [] {}, false},
  };
  for (const Case& c : cases) {
    c.before();
    const auto report = db::install_schema(conn(), files);
    // Both function files or neither: a change to g alone has f applied again too, so the size is
    // 2 or 0. f() must give 2 in each case, also after it was replaced by one giving 3.
    EXPECT_EQ(report.functions.size(), c.applied_again ? 2u : 0u) << c.what;
    EXPECT_EQ(count("SELECT f()"), 2) << c.what;
  }
  EXPECT_EQ(count("SELECT g()"), 8);
  EXPECT_EQ(count("SELECT count(*) FROM voq_schema_applied WHERE name LIKE '%/functions/%'"), 0)
      << "function files are not recorded as applied files";

  // A function file that fails leaves every function and the stamp as they were: the next run,
  // with the file mended, applies them all.
  files.push_back({"d/schema/functions/k.sql", "CREATE FUNCTION broken("});
  // f gets a new text in the same run as the broken k, so f() still giving 2 shows that the
  // failure undid or prevented its change.
  files[1].sql = "CREATE OR REPLACE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT 4';";
  EXPECT_THROW(db::install_schema(conn(), files), db::Error);
  EXPECT_EQ(count("SELECT f()"), 2);
  files.back().sql = "CREATE OR REPLACE FUNCTION k() RETURNS int LANGUAGE sql AS 'SELECT 5';";
  // All three files, f, g and k, count as applied, though g's text is the same as before.
  EXPECT_EQ(db::install_schema(conn(), files).functions.size(), 3u);
  EXPECT_EQ(count("SELECT f()"), 4);
}

TEST_F(SchemaInstallerTest, TheProgramsBundleInstallsAndUpgradesCleanly) {
  const auto& bundle = db::schema_bundle();
  ASSERT_FALSE(bundle.empty());
  EXPECT_EQ(bundle.front().name, db::kPreludeFile);
  auto first = db::install_schema(conn(), bundle);
  // On an empty database each bundled file must end up in one of the two lists, so their sizes add
  // up to the bundle's.
  EXPECT_EQ(first.applied.size() + first.functions.size(), bundle.size());
  EXPECT_FALSE(first.functions.empty());
  auto again = db::install_schema(conn(), bundle);
  // This covers the prelude too: it runs again when its text changes, not on every run.
  EXPECT_TRUE(again.applied.empty());
  EXPECT_TRUE(again.changed.empty());
  EXPECT_TRUE(again.functions.empty()) << "nothing changed: the functions stand as applied";
}

// Each server function has one text: no two schema files of the program create the same one.
TEST_F(SchemaInstallerTest, EveryServerFunctionOfTheProgramIsCreatedInOneFile) {
  // From a function's name and arguments, in lower case, to the first file found creating it.
  std::map<std::string, std::string> first_file;
  for (const db::SchemaFile& file : db::schema_bundle()) {
    const std::regex create(
        R"(CREATE\s+(?:OR\s+REPLACE\s+)?FUNCTION\s+([A-Za-z0-9_.]+)\s*\(([^)]*)\))",
        std::regex::icase);
    // The iterator below refers to this string and to the regex, so both are locals that outlive
    // the loop.
    const std::string sql(file.sql);
    for (std::sregex_iterator m(sql.begin(), sql.end(), create), end; m != end; ++m) {
      // The arguments are part of the key, so overloads such as f() and f(a int) may stand in
      // different files.
      std::string key = (*m)[1].str() + "(" + (*m)[2].str() + ")";
      // PostgreSQL folds unquoted names to lower case, so F() and f() are one function.
      std::transform(key.begin(), key.end(), key.begin(), ::tolower);
      // emplace leaves an existing entry alone: `fresh` is then false and `it` points at the
      // earlier file, which the message names.
      auto [it, fresh] = first_file.emplace(key, std::string(file.name));
      EXPECT_TRUE(fresh) << key << " in " << it->second << " and in " << file.name;
    }
  }
}

}  // namespace
