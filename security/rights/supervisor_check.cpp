#include "security/rights/supervisor_check.h"

#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"
#include "security/users/user_password.h"

namespace security {
namespace {

bool flag_set(const db::Value& v) { return !v.is_null() && !v.is_empty() && v.to_long() == 1; }

// A blank prefix marks nothing: every entry is then a login name.
bool is_employee_code(const SupervisorRequest& r) {
  if (r.employee_prefix.empty()) return false;
  return vb::UCase(vb::Left(r.typed_user, vb::Len(r.employee_prefix))) ==
         vb::UCase(r.employee_prefix);
}

db::Recordset find_user(db::Connection& conn, const SupervisorRequest& r) {
  static constexpr const char* kColumns =
      "SELECT cuse_pkey, cuse_stat, cuse_leve, cuse_direct_sell, cuse_reopen_card FROM VOQ_User";
  if (is_employee_code(r)) {
    const std::string code =
        Voq_Proc::ZeroFill(vb::Mid(r.typed_user, vb::Len(r.employee_prefix) + 1), 5);
    return conn.open(std::string(kColumns) + " WHERE cuse_code = $1 ORDER BY cuse_pkey",
                     {db::Value(code)});
  }
  const std::string login = vb::Trim(r.typed_user);
  if (vb::Trim(r.forced_branch).empty()) {
    return conn.open(std::string(kColumns) +
                         " WHERE cuse_alia = $1 AND cuse_ente = $2 AND cuse_site = $3"
                         " ORDER BY cuse_pkey",
                     {db::Value(login), db::Value(r.company), db::Value(r.branch)});
  }
  return conn.open(std::string(kColumns) +
                       " WHERE cuse_alia = $1 AND (cuse_filial_default = $2"
                       " OR cuse_filial_default IS NULL OR btrim(cuse_filial_default) = '')"
                       " ORDER BY cuse_pkey",
                   {db::Value(login), db::Value(r.forced_branch)});
}

}  // namespace

SupervisorResult check_supervisor(db::Connection& conn, const SupervisorRequest& request) {
  SupervisorResult result;
  if (vb::Trim(request.typed_user).empty()) return result;
  db::Recordset rs = find_user(conn, request);
  if (rs.EOF_()) return result;
  // An inactive user has had his access withdrawn: he confirms nothing.
  if (flag_set(rs.Fields("cuse_stat").Value())) return result;
  const std::string key = rs.Fields("cuse_pkey").Value().text_or_empty();
  if (check_user_password(conn, key, request.typed_password, PasswordColumn::Legacy) !=
      PasswordCheck::Match)
    return result;

  result.password_matched = true;
  result.allow_direct_sell = flag_set(rs.Fields("cuse_direct_sell").Value());
  result.allow_reopen_card = flag_set(rs.Fields("cuse_reopen_card").Value());
  const db::Value level = rs.Fields("cuse_leve").Value();
  const bool manager = !level.is_null() && level.to_long() >= kManagerLevel;
  if (request.not_check_skill || manager) {
    result.confirmed = true;
    result.user_key = key;
  }
  return result;
}

}  // namespace security
