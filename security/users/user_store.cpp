#include "security/users/user_store.h"

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "security/rights/supervisor_check.h"
#include "security/rights/user_rights.h"

namespace security {
namespace {

using core::flag;
using core::trimmed;

int bit(bool on) { return on ? 1 : 0; }

const char* column_name(UserColumn column) {
  switch (column) {
    case UserColumn::Name:
      return "cuse_desc";
    case UserColumn::Login:
      return "cuse_alia";
    case UserColumn::Employee:
      return "cuse_empl_fkey";
  }
  return "cuse_desc";
}

std::vector<KeyedName> keyed_names(db::Recordset rs, const char* key, const char* name) {
  std::vector<KeyedName> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, key), core::text_of(rs, name)});
  return out;
}

}  // namespace

std::optional<UserRecord> load_user(std::string_view user_key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL("SELECT * FROM VOQ_User WHERE cuse_pkey = $1",
                                              {db::Value(user_key)});
  if (rs.EOF_()) return std::nullopt;
  UserRecord u;
  u.key = core::text_of(rs, "cuse_pkey");
  u.employee = trimmed(rs, "cuse_empl_fkey");
  u.name = trimmed(rs, "cuse_desc");
  u.login = trimmed(rs, "cuse_alia");
  u.memo = trimmed(rs, "cuse_memo");
  const db::Value level = rs.Fields("cuse_leve").Value();
  u.manager = !level.is_null() && level.to_long() == kManagerLevel;
  u.inactive = flag(rs, "cuse_stat");
  u.switch_branch = flag(rs, "cuse_alternar_filial");
  u.grid_export = flag(rs, "cuse_exportacao_grid");
  u.default_branch = trimmed(rs, "cuse_filial_default");
  u.sales_summary = flag(rs, "cuse_bom_dia_vendas");
  u.billing_summary = flag(rs, "cuse_bom_dia_faturamento");
  u.purchases_summary = flag(rs, "cuse_bom_dia_compras");
  u.production_summary = flag(rs, "cuse_bom_dia_producao");
  u.finance_summary = flag(rs, "cuse_bom_dia_financeiro");
  u.good_morning_message = trimmed(rs, "cuse_bom_dia_msg");
  u.good_morning_author = trimmed(rs, "cuse_bom_dia_msg_autor");
  u.has_password = !vb::Trim(core::text_of(rs, "cuse_pass")).empty();
  return u;
}

void write_user(const UserRecord& u, bool is_new) {
  const bool any_summary = u.sales_summary || u.billing_summary || u.purchases_summary ||
                           u.production_summary || u.finance_summary;
  const db::Value null = db::Value::null();
  Cls_Record r;
  r.DatabaseType(Cls_Record::kQuotedDates);
  if (is_new) {
    r.AddNew("VOQ_User");
    r.Fd("cuse_pkey", db::Value(u.key), Cls_Record::kText);
    r.Fd("cuse_ente", db::Value(Session().CompanyCode), Cls_Record::kText);
    r.Fd("cuse_site", db::Value(Session().SiteCode), Cls_Record::kText);
    r.Fd("cuse_code", db::Value(vb::Right(u.employee, 5)), Cls_Record::kText);
  } else {
    r.Edit("VOQ_User", {{"cuse_pkey", db::Value(u.key)}});
  }
  r.Fd("cuse_desc", db::Value(u.name), Cls_Record::kText);
  r.Fd("cuse_alia", db::Value(u.login), Cls_Record::kText);
  r.Fd("cuse_empl_fkey", db::Value(u.employee), Cls_Record::kText);
  r.Fd("cuse_dbms_user", db::Value(""), Cls_Record::kText);
  r.Fd("cuse_dbms_pass", db::Value(""), Cls_Record::kText);
  r.Fd("cuse_leve", db::Value(u.manager ? kManagerLevel : 0));
  r.Fd("cuse_stat", db::Value(bit(u.inactive)));
  r.Fd("cuse_ente_wide", db::Value(0));
  r.Fd("cuse_marn_wide", db::Value(0));
  r.Fd("cuse_memo", db::Value(u.memo), Cls_Record::kText);
  r.Fd("cuse_direct_sell", null);
  r.Fd("cuse_reopen_card", null);
  r.Fd("cuse_expo_date", null);
  r.Fd("cuse_alternar_filial", db::Value(bit(u.switch_branch)));
  r.Fd("cuse_exportacao_grid", db::Value(bit(u.grid_export)));
  r.Fd("cuse_filial_default", db::Value(u.default_branch), Cls_Record::kText);
  r.Fd("cuse_bom_dia", db::Value(bit(any_summary)));
  r.Fd("cuse_bom_dia_vendas", db::Value(bit(u.sales_summary)));
  r.Fd("cuse_bom_dia_faturamento", db::Value(bit(u.billing_summary)));
  r.Fd("cuse_bom_dia_compras", db::Value(bit(u.purchases_summary)));
  r.Fd("cuse_bom_dia_producao", db::Value(bit(u.production_summary)));
  r.Fd("cuse_bom_dia_financeiro", db::Value(bit(u.finance_summary)));
  r.Fd("cuse_bom_dia_msg", db::Value(u.good_morning_message), Cls_Record::kText);
  r.Fd("cuse_bom_dia_msg_autor", db::Value(u.good_morning_author), Cls_Record::kText);
  r.CreateSQL();
  Marn_Generic::ExecuteSQL(r.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
}

bool user_value_taken(UserColumn column, std::string_view value, std::string_view except_key) {
  db::Recordset rs =
      Marn_Generic::ExecuteSQL(std::string("SELECT cuse_pkey FROM VOQ_User WHERE ") +
                                   column_name(column) + " = $1 AND cuse_pkey <> $2 LIMIT 1",
                               {db::Value(value), db::Value(except_key)});
  return !rs.EOF_();
}

std::string login_of(std::string_view user_key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL("SELECT cuse_alia FROM VOQ_User WHERE cuse_pkey = $1",
                                              {db::Value(user_key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, "cuse_alia");
}

std::string user_name_of(std::string_view user_key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL("SELECT cuse_desc FROM VOQ_User WHERE cuse_pkey = $1",
                                              {db::Value(user_key)});
  return rs.EOF_() ? std::string() : trimmed(rs, "cuse_desc");
}

std::vector<KeyedName> users_by_name() {
  return keyed_names(Marn_Generic::ExecuteSQL("SELECT cuse_desc, cuse_pkey FROM VOQ_User"
                                              " ORDER BY cuse_desc, cuse_pkey"),
                     "cuse_pkey", "cuse_desc");
}

std::optional<LoginUser> active_user_by_login(std::string_view login) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT cuse_pkey, cuse_alia, cuse_empl_fkey FROM VOQ_User"
      " WHERE cuse_alia = $1 AND cuse_stat = 0 ORDER BY cuse_pkey",
      {db::Value(login)});
  if (rs.EOF_()) return std::nullopt;
  return LoginUser{core::text_of(rs, "cuse_pkey"), trimmed(rs, "cuse_alia"),
                   trimmed(rs, "cuse_empl_fkey")};
}

std::vector<KeyedName> employees_by_name() {
  return keyed_names(Marn_Generic::ExecuteSQL("SELECT empl_pkey, empl_desc FROM Employee"
                                              " ORDER BY upper(empl_desc), empl_pkey"),
                     "empl_pkey", "empl_desc");
}

std::string employee_name(std::string_view employee_key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL("SELECT empl_desc FROM Employee WHERE empl_pkey = $1",
                                              {db::Value(employee_key)});
  return rs.EOF_() ? std::string() : trimmed(rs, "empl_desc");
}

std::string employee_of(std::string_view user_key) {
  return Marn_Generic::LookupValue("cuse_empl_fkey", "VOQ_User", "cuse_pkey", db::Value(user_key))
      .text_or_empty();
}

bool may_switch_branch(std::string_view user_key) {
  const db::Value v = Marn_Generic::LookupValue("cuse_alternar_filial", "VOQ_User", "cuse_pkey",
                                                db::Value(user_key));
  return !v.is_empty() && !v.is_null() && v.to_bool();
}

db::Value password_changed_on(std::string_view user_key) {
  return Marn_Generic::LookupValue("cuse_expo_date", "VOQ_User", "cuse_pkey", db::Value(user_key));
}

bool must_change_password(std::string_view user_key) {
  const db::Value v =
      Marn_Generic::LookupValue("cuse_trocar_senha", "VOQ_User", "cuse_pkey", db::Value(user_key));
  return !v.is_empty() && !v.is_null() && v.to_long() == 1;
}

void clear_password_change_demand(std::string_view user_key) {
  Marn_Generic::ExecuteSQL("UPDATE VOQ_User SET cuse_trocar_senha = 0 WHERE cuse_pkey = $1",
                           {db::Value(user_key)}, nullptr, Marn_Generic::adExecuteNoRecords);
}

void set_user_inactive(std::string_view user_key, bool inactive) {
  Cls_Record r;
  r.Edit("VOQ_User", {{"cuse_pkey", db::Value(user_key)}});
  r.Fd("cuse_stat", db::Value(bit(inactive)));
  r.CreateSQL();
  Marn_Generic::ExecuteSQL(r.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
}

void delete_user(std::string_view user_key) {
  Marn_Generic::ExecuteSQL("DELETE FROM VOQ_User WHERE cuse_pkey = $1", {db::Value(user_key)},
                           nullptr, Marn_Generic::adExecuteNoRecords);
}

void stamp_password_change(std::string_view user_key) {
  Marn_Generic::ExecuteSQL("UPDATE VOQ_User SET cuse_expo_date = GETDATE() WHERE cuse_pkey = $1",
                           {db::Value(user_key)}, nullptr, Marn_Generic::adExecuteNoRecords);
}

bool is_last_active_administrator(std::string_view user_key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT count(*) FILTER (WHERE cuse_pkey = $1) AS him, count(*) AS active"
      " FROM VOQ_User WHERE cuse_stat = 0 AND cuse_leve >= $2 AND cuse_pkey <> $3",
      {db::Value(user_key), db::Value(kManagerLevel), db::Value(kInternalUserKey)});
  return rs.Fields("him").Value().to_long() > 0 && rs.Fields("active").Value().to_long() == 1;
}

std::vector<PanelRow> users_and_groups(PanelFilter filter) {
  const char* user_filter = "";
  const char* group_filter = "";
  if (filter == PanelFilter::Active) {
    user_filter = " WHERE cuse_stat = 0";
    group_filter = " WHERE cgrp_inativo = 0";
  } else if (filter == PanelFilter::Inactive) {
    user_filter = " WHERE cuse_stat = 1";
    group_filter = " WHERE cgrp_inativo = 1";
  }
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      std::string("SELECT cuse_alia::text AS Login, cuse_desc AS Nome, cuse_stat AS Inativo,"
                  " 'Usuário'::text AS Tipo, cuse_pkey::text AS Pkey FROM VOQ_User") +
      user_filter +
      " UNION SELECT cgrp_name::text, cgrp_desc, cgrp_inativo, 'Grupo'::text,"
      " cgrp_pkey::text FROM VOQ_Groups" +
      group_filter + " ORDER BY Nome, Tipo, Pkey");
  std::vector<PanelRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({core::text_of(rs, "Login"), core::text_of(rs, "Nome"), flag(rs, "Inativo"),
                    core::text_of(rs, "Tipo") == "Grupo", core::text_of(rs, "Pkey")});
  }
  return rows;
}

}  // namespace security
