// The fixture of the security tests: a fresh database as the session's global connection, a
// session user and workstation, and builders for users, groups, menu items, rights and grants.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/data/marn_generic_transaction.h"
#include "core/screens/reports/report_screens.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/testing/database.h"
#include "security/users/user_password.h"

namespace security_test {

struct UserSpec {
  std::string key{};
  std::string alia{};
  std::optional<std::string> password{};  // none: both columns stay empty
  int level = 0;
  int stat = 0;
  std::string code{};
  std::string ente = "01";
  std::string site = "001";
  std::optional<std::string> filial_default{};
  int direct_sell = 0;
  int reopen_card = 0;
};

class SecurityTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    Session() = SessionContext{};
    Session().set_connection(std::make_unique<db::Connection>(params()));
    Marn_Generic::ResetTransactionState();
    install_report_screens();  // the report windows, as the program's start installs them
    Session().UserKey = "#000000009";
    Session().Computer = "ESTACAO-01";
    // The tests build the menus they need; the menu a new installation starts with is not one.
    conn().execute("DELETE FROM VOQ_Menu_Schema");
  }
  void TearDown() override {
    Marn_Generic::ResetTransactionState();
    Session() = SessionContext{};
    DatabaseTest::TearDown();
  }

  db::Connection& global() { return Session().Connection(); }

  void add_user(const UserSpec& u) {
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_leve, cuse_stat, cuse_code,"
        " cuse_ente, cuse_site, cuse_filial_default, cuse_direct_sell, cuse_reopen_card)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
        {db::Value(u.key), db::Value(u.alia), db::Value("Usuário " + u.key), db::Value(u.level),
         db::Value(u.stat), db::Value(u.code), db::Value(u.ente), db::Value(u.site),
         u.filial_default ? db::Value(*u.filial_default) : db::Value::null(),
         db::Value(u.direct_sell), db::Value(u.reopen_card)});
    if (u.password) security::set_user_password(conn(), u.key, *u.password);
  }

  std::string add_group(const std::string& name, bool inactive = false) {
    const std::string key = conn().open("SELECT NEWID()").Fields(0).Value().text_or_empty();
    conn().execute(
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name, cgrp_inativo) VALUES ($1, $2, $3)",
        {db::Value(key), db::Value(name), db::Value(inactive ? 1 : 0)});
    return key;
  }
  void add_member(const std::string& group, const std::string& user) {
    conn().execute("INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ($1, $2)",
                   {db::Value(group), db::Value(user)});
  }
  std::string add_menu_item(const std::string& form_name) {
    const std::string key = conn().open("SELECT NEWID()").Fields(0).Value().text_or_empty();
    conn().execute(
        "INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_menu_name, msch_form_name_cadastro)"
        " VALUES ($1, $2, $2)",
        {db::Value(key), db::Value(form_name)});
    return key;
  }
  // A rights row of a user (owner_is_group false) or of a group.
  void add_right(const std::string& owner, bool owner_is_group, const std::string& menu_item,
                 const std::string& form_name, const std::string& tag) {
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_pkey, voqr_cuse_fkey, voqr_cgrp_fkey, voqr_modulo,"
        " voqr_msch_fkey, voqr_tag, voqr_form_name_cadastro)"
        " VALUES (NEWID(), $1, $2, 'VoqMarn', $3, $4, $5)",
        {owner_is_group ? db::Value::null() : db::Value(owner),
         owner_is_group ? db::Value(owner) : db::Value::null(), db::Value(menu_item),
         db::Value(tag), db::Value(form_name)});
  }
  // The key of a directive; a new row when the name is not registered yet.
  std::string directive(const std::string& name, const std::string& menu = {},
                        const std::string& form = {}) {
    db::Recordset rs =
        conn().open("SELECT fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $1",
                    {db::Value(name)});
    if (!rs.EOF_()) return rs.Fields(0).Value().text_or_empty();
    const std::string key = conn().open("SELECT NEWID()").Fields(0).Value().text_or_empty();
    conn().execute(
        "INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_menu,"
        " fuse_form_name) VALUES ($1, $2, $3, $4)",
        {db::Value(key), db::Value(name), menu.empty() ? db::Value::null() : db::Value(menu),
         form.empty() ? db::Value::null() : db::Value(form)});
    return key;
  }
  void grant(const std::string& user, const std::string& function_name) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) VALUES ($1, $2)",
        {db::Value(user), db::Value(directive(function_name))});
  }
  void set_setting(const std::string& key, const std::string& value) {
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = $1", {db::Value(key)});
    conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)",
                   {db::Value(key), db::Value(value)});
  }
  long count(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    return conn().open(sql, params).Fields(0).Value().to_long();
  }
  std::string text(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    return conn().open(sql, params).Fields(0).Value().text_or_empty();
  }
};

}  // namespace security_test
