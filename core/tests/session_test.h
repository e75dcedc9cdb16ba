// SessionTest: each test's session works on a connection of its own to the test database, with
// the transaction state reset, and both are gone again when the test ends.
#pragma once

#include <memory>

#include "core/marn_generic_transaction.h"
#include "core/session_context.h"
#include "platform/testing/database.h"

namespace voq::test {

class SessionTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    Session().set_connection(std::make_unique<db::Connection>(params()));
    Marn_Generic::ResetTransactionState();
  }
  void TearDown() override {
    end_session();
    DatabaseTest::TearDown();
  }
  // Forgets the transaction state and closes the session's connection, for a fixture that
  // still has work for conn() afterwards; TearDown does the same.
  void end_session() {
    Marn_Generic::ResetTransactionState();
    Session().set_connection(nullptr);
  }
};

}  // namespace voq::test
