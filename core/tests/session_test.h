// SessionTest: each test's session works on a connection of its own to the test database, with
// the transaction state reset, and both are gone again when the test ends. It also signs in the
// user most form tests work as, and gives her the rights on a form.
#pragma once

#include <memory>
#include <string>

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/work_window.h"
#include "core/screens/reports/report_screens.h"
#include "core/session/session_context.h"
#include "platform/testing/database.h"

namespace voq::test {

// A user of the test database: her VOQ_User row's key, alias and name.
struct TestUser {
  std::string key = "0000000001";
  std::string alias = "ANA";
  std::string name = "Ana";
};

// The rights `tag` of `user` on the register form `form`, reached through the menu row `menu`.
struct FormRights {
  std::string menu;
  std::string form;
  std::string tag = "HIEDP";
  std::string user = "0000000001";
};

class SessionTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    Session().set_connection(std::make_unique<db::Connection>(params()));
    Marn_Generic::ResetTransactionState();
    // The busy state, the wait window and the report windows show on the desktop, as the
    // program's start installs them.
    Marn_Generic::InstallWorkWindow();
    install_report_screens();
  }
  void TearDown() override {
    end_session();
    DatabaseTest::TearDown();
  }
  // In a child process of run_as_processes: the session and conn() leave the parent's
  // connections alone (never closed here, as they are the parent's) and work on connections of
  // their own, as another workstation on the same database.
  void become_workstation() {
    own_connection_in_child();
    (void)Session().release_connection().release();
    Session().set_connection(std::make_unique<db::Connection>(params()));
    Marn_Generic::ResetTransactionState();
  }
  // Writes the user's VOQ_User row (kept when she is there already).
  void add_user(const TestUser& user = {}) {
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ($1, $2, $3)"
        " ON CONFLICT DO NOTHING",
        {db::Value(user.key), db::Value(user.alias), db::Value(user.name)});
  }
  // The user, added, becomes the session's at workstation ESTACAO1 of company 01, site `site`
  // (the session's site left as it is when empty).
  void sign_in(const TestUser& user = {}, const std::string& site = "001") {
    Session().UserKey = user.key;
    Session().Computer = "ESTACAO1";
    Session().CompanyCode = "01";
    if (!site.empty()) Session().SiteCode = site;
    add_user(user);
  }
  void grant_form_rights(const FormRights& rights) {
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ($1, $2, $3, $4)",
        {db::Value(rights.user), db::Value(rights.menu), db::Value(rights.tag),
         db::Value(rights.form)});
  }
  // Forgets the transaction state and closes the session's connection, for a fixture that
  // still has work for conn() afterwards; TearDown does the same.
  void end_session() {
    Marn_Generic::ResetTransactionState();
    Session().set_connection(nullptr);
  }
};

}  // namespace voq::test
