// DatabaseTest: the fixture of every test that touches data. Each test gets its own database,
// cloned from the run's template (prelude and all schema files applied), dropped afterwards,
// so tests never share rows and may run in parallel.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/db/connection.h"

namespace voq::test {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  db::Connection& conn() { return *conn_; }
  // The parameters of this test's database, to open a second workstation's connection.
  db::ConnectionParams params() const;
  const std::string& database_name() const { return database_; }
  // Runs fn(i, connection) on n workstations at once, each on its own connection to this
  // test's database; see voq::test::run_on_workstations (support.h).
  void run_on_workstations(int n, const std::function<void(int, db::Connection&)>& fn) const;
  // In a child process of run_as_processes: conn() leaves the parent's connection alone (its
  // socket is shared with the parent and the other children, so a statement sent on it could
  // take another process's answer) and opens one of its own to the same database.
  void own_connection_in_child();
  // Empties reference tables that the schema fills (municipalities, CFOPs, units...) for a test
  // that works on a few rows of its own there.
  void clear_seeded(std::initializer_list<const char*> tables);

 private:
  std::string database_;
  std::unique_ptr<db::Connection> conn_;
};

}  // namespace voq::test
