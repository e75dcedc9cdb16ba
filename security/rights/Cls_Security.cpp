// Cls_Security: rights on forms, directives, the older detailed rights rows and the connection
// string. The pending items are in Cls_Security_Pendencias.cpp, the supervisor validation in
// frmValidateUser.cpp.
#include "security/rights/Cls_Security.h"

#include <exception>

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "platform/db/value.h"
#include "platform/vb/strings.h"

using security::FormRights;

namespace {

bool contains(std::string_view text, std::string_view letter) {
  return text.find(letter) != std::string_view::npos;
}

// The product code of the older rights rows.
constexpr const char* kProductCode = "VOQMAR";

// A value of an OLE DB connection string: quoted when it holds what would end or bend it.
std::string connection_value(std::string_view value) {
  if (value.find_first_of(";\"'") == std::string_view::npos &&
      vb::Trim(value).size() == value.size())
    return std::string(value);
  return "\"" + vb::Replace(value, "\"", "\"\"") + "\"";
}

}  // namespace

FormRights Cls_Security::rights_of_tag(std::string_view tag) {
  FormRights r;
  r.Habilitado = contains(tag, security::kRightEnabled);
  r.Inclusao = contains(tag, security::kRightInsert);
  r.Edicao = contains(tag, security::kRightEdit);
  r.Exclusao = contains(tag, security::kRightDelete);
  r.Impressao = contains(tag, security::kRightPrint);
  return r;
}

void Cls_Security::GetAccess_ByTAG(std::string_view sTag, bool& bRet_Habilitado,
                                   bool& bRet_Inclusao, bool& bRet_Edicao, bool& bRet_Exclusao,
                                   bool& bRet_Impressao) {
  const FormRights r = rights_of_tag(sTag);
  bRet_Habilitado = r.Habilitado;
  bRet_Inclusao = r.Inclusao;
  bRet_Edicao = r.Edicao;
  bRet_Exclusao = r.Exclusao;
  bRet_Impressao = r.Impressao;
}

namespace {

// The rights rows of the user ($1) and of the user's groups.
constexpr const char* kUserOrGroups =
    "(voqr_cuse_fkey = $1 OR voqr_cgrp_fkey IN"
    " (SELECT cusg_cgrp_fkey FROM VOQ_Users_Groups WHERE cusg_cuse_fkey = $1))";

}  // namespace

FormRights Cls_Security::rights_on_form(std::string_view form_name, std::string_view user_key) {
  // The union of the user's own rows and his groups' rows (inactive groups count too), on
  // menu items that still exist.
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      std::string("SELECT voqr_tag FROM VOQ_Rights INNER JOIN VOQ_Menu_Schema ON voqr_msch_fkey ="
                  " msch_pkey WHERE voqr_form_name_cadastro = $2 AND ") +
          kUserOrGroups,
      {db::Value(user_key), db::Value(form_name)});
  std::string tags;
  for (; !rs.EOF_(); rs.MoveNext()) tags += rs.Fields(0).Value().text_or_empty();
  return rights_of_tag(tags);
}

bool Cls_Security::holds_menu_item(std::string_view menu_item_key, std::string_view user_key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      std::string("SELECT 1 FROM VOQ_Rights WHERE voqr_msch_fkey = $2 AND ") + kUserOrGroups +
          " LIMIT 1",
      {db::Value(user_key), db::Value(menu_item_key)});
  return !rs.EOF_();
}

void Cls_Security::GetAccess_ByFORM(std::string_view sForm_Name, std::string_view sUser_Pkey,
                                    bool& bRet_Habilitado, bool& bRet_Inclusao, bool& bRet_Edicao,
                                    bool& bRet_Exclusao, bool& bRet_Impressao) {
  const FormRights r = rights_on_form(sForm_Name, sUser_Pkey);
  bRet_Habilitado = r.Habilitado;
  bRet_Inclusao = r.Inclusao;
  bRet_Edicao = r.Edicao;
  bRet_Exclusao = r.Exclusao;
  bRet_Impressao = r.Impressao;
}

bool Cls_Security::HasFunctionAcess(std::string_view sFunction_Name, std::string_view sForm_Name,
                                    std::string_view sMnuName, std::string_view sUser_Pkey) {
  const std::string user = sUser_Pkey.empty() ? Session().UserKey : std::string(sUser_Pkey);
  std::string sql = "SELECT fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $1";
  std::vector<db::Value> params{db::Value(sFunction_Name)};
  if (!sMnuName.empty()) {
    params.emplace_back(sMnuName);
    sql += " AND fuse_menu = $" + std::to_string(params.size());
  }
  if (!sForm_Name.empty()) {
    params.emplace_back(sForm_Name);
    sql += " AND fuse_form_name = $" + std::to_string(params.size());
  }
  sql += " ORDER BY fuse_pkey LIMIT 1";
  db::Recordset rs = Marn_Generic::ExecuteSQL(sql, params);
  if (rs.EOF_()) return false;
  const std::string key = rs.Fields(0).Value().text_or_empty();
  if (key.empty()) return false;

  db::Recordset grants = Marn_Generic::ExecuteSQL(
      "SELECT COUNT(0) FROM VOQ_Function_Security_User WHERE fscu_fuse_fkey = $1"
      " AND fscu_cuse_fkey = $2",
      {db::Value(key), db::Value(user)});
  return grants.Fields(0).Value().to_long() > 0;
}

void Cls_Security::SaveFunctionRight(std::string_view sCuseFkey, std::string_view sFusePkey,
                                     bool bAllow) {
  if (bAllow) {
    Marn_Generic::ExecuteSQL(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) VALUES ($1, $2)",
        {db::Value(sCuseFkey), db::Value(sFusePkey)}, nullptr, Marn_Generic::adExecuteNoRecords);
  } else {
    Marn_Generic::ExecuteSQL(
        "DELETE FROM VOQ_Function_Security_User WHERE fscu_cuse_fkey = $1 AND fscu_fuse_fkey = $2",
        {db::Value(sCuseFkey), db::Value(sFusePkey)}, nullptr, Marn_Generic::adExecuteNoRecords);
  }
}

std::vector<security::DetailedRight> Cls_Security::detailed_rights() {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT * FROM VOQ_DetailedRight WHERE deri_fkey = $1 AND deri_modu = $2",
      {db::Value(Session().UserKey), db::Value(kProductCode)});
  std::vector<security::DetailedRight> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string tag = rs.Fields("deri_righ_tag").Value().text_or_empty();
    out.push_back({vb::Trim(rs.Fields("deri_menu_name").Value().text_or_empty()),
                   contains(tag, "V"), contains(tag, "E")});
  }
  return out;
}

std::string Cls_Security::GetConnString_DB(std::string_view sDatabaseName, bool bCrystal,
                                           std::string_view sSQL_Server, std::string_view sSQL_User,
                                           std::string_view sSQL_Pass) {
  if (bCrystal) {
    return "dsn=" + std::string(sSQL_Server) + ";uid=" + std::string(sSQL_User) +
           ";pwd=" + std::string(sSQL_Pass) + ";dsq=" + std::string(sDatabaseName);
  }
  Session().Server = std::string(sSQL_Server);
  return "Provider=SQLOLEDB.1;Password=" + connection_value(sSQL_Pass) +
         ";Persist Security Info=False;User ID=" + connection_value(sSQL_User) +
         ";Initial Catalog=" + connection_value(sDatabaseName) +
         ";Data Source=" + connection_value(sSQL_Server);
}
