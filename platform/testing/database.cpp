/*
 * Gives each test a database of its own between SetUp and TearDown, with every connection opened
 * from params().
 */
#include "platform/testing/database.h"

#include "platform/testing/support.h"
#include "platform/testing/test_cluster.h"

namespace voq::test {

void DatabaseTest::SetUp() {
  database_ = TestCluster::current().create_database();
  conn_ = std::make_unique<db::Connection>(params());
}

void DatabaseTest::own_connection_in_child() {
  (void)conn_.release();  // never closed here: it is the parent's
  conn_ = std::make_unique<db::Connection>(params());
}

void DatabaseTest::clear_seeded(std::initializer_list<const char*> tables) {
  // Deletes run in the order given, which matters where foreign keys link the tables.
  for (const char* table : tables) conn().execute(std::string("DELETE FROM ") + table);
}

void DatabaseTest::TearDown() {
  // Closed first, since PostgreSQL refuses a plain DROP DATABASE while a session is connected.
  conn_.reset();
  // The name is still empty when create_database threw in SetUp.
  if (!database_.empty()) TestCluster::current().drop_database(database_);
}

db::ConnectionParams DatabaseTest::params() const {
  return TestCluster::current().params(database_);
}

void DatabaseTest::run_on_workstations(int n,
                                       const std::function<void(int, db::Connection&)>& fn) const {
  voq::test::run_on_workstations(params(), n, fn);
}

}  // namespace voq::test
