#include "security/login/first_administrator.h"

#include <random>
#include <stdexcept>
#include <string>

#include "platform/vb/strings.h"
#include "security/secrets/VoqCripto.h"
#include "security/users/user_password.h"

namespace security {
namespace {

constexpr std::string_view kInternalUser = "0000000000";

// One plain statement, since every start asks it: a database with users answers at once.
bool has_users(db::Connection& conn) {
  static_assert(kInternalUser.find('\'') == std::string_view::npos);
  static const std::string sql = "SELECT EXISTS (SELECT 1 FROM VOQ_User WHERE cuse_pkey <> '" +
                                 std::string(kInternalUser) + "')";
  return conn.open(sql).Fields(0).Value().to_bool();
}

// "#" and the highest number of the "#" keys plus one, nine digits.
std::string next_user_key(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(MAX(CAST(SUBSTRING(cuse_pkey, 2, 100) AS bigint)), 0) + 1"
      " FROM VOQ_User WHERE cuse_pkey ~ '^#[0-9]{1,18}$'");
  std::string number = std::to_string(rs.Fields(0).Value().to_long());
  if (number.size() < 9) number.insert(0, 9 - number.size(), '0');
  return "#" + number;
}

// He sees the start panel's sales and billing tabs, the ones that have content; without any
// the panel would only tell him to ask the administrator, who is himself.
void insert_administrator(db::Connection& conn, const std::string& key, const std::string& login) {
  conn.execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_ente, cuse_site, cuse_code, cuse_desc, cuse_alia,"
      " cuse_dbms_user, cuse_dbms_pass, cuse_leve, cuse_stat, cuse_ente_wide, cuse_marn_wide,"
      " cuse_alternar_filial, cuse_filial_default, cuse_exportacao_grid, cuse_bom_dia_vendas,"
      " cuse_bom_dia_faturamento)"
      " VALUES ($1, '01', '001', '', 'ADMINISTRADOR', $2, '', '', 99, 0, 0, 0, 1, '', 1, 1, 1)",
      {db::Value(key), db::Value(login)});
  // Every directive that allows; those that block or hide ("BLOQUEAR ABA CUSTO", "OCULTAR
  // COLUNAS DE CUSTO") would take away from him what the others give.
  conn.execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey)"
      " SELECT $1, fuse_pkey FROM VOQ_Function_Security"
      " WHERE fuse_function_name NOT LIKE '%BLOQUEAR%' AND fuse_function_name NOT LIKE 'OCULTAR%'",
      {db::Value(key)});
  conn.execute(
      "INSERT INTO VOQ_Rights (voqr_pkey, voqr_cuse_fkey, voqr_modulo, voqr_msch_fkey,"
      " voqr_tag, voqr_form_name_cadastro)"
      " SELECT NEWID(), $1, 'VoqMarn', msch_pkey, 'HIEDP', COALESCE(msch_form_name_cadastro, '')"
      " FROM VOQ_Menu_Schema",
      {db::Value(key)});
}

}  // namespace

std::string generate_password() {
  static constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string password;
  for (int i = 0; i < 10; ++i) password += kAlphabet[pick(source)];
  return password;
}

std::optional<FirstAdministrator> create_first_administrator(db::Connection& conn,
                                                             std::string_view login,
                                                             std::string_view password) {
  FirstAdministrator admin;
  admin.login = vb::Trim(login);
  if (admin.login.empty()) throw std::invalid_argument("the administrator needs a login name");
  if (VoqCripto::too_long(password))
    throw std::invalid_argument("a password has at most 64 characters");
  // Every start but the first: the database has its users, and no transaction is opened.
  if (has_users(conn)) return std::nullopt;
  std::string chosen = vb::Trim(password);
  if (chosen.empty()) chosen = admin.generated_password = generate_password();

  conn.begin_transaction();
  try {
    if (has_users(conn)) {
      conn.rollback();
      return std::nullopt;
    }
    admin.user_key = next_user_key(conn);
    insert_administrator(conn, admin.user_key, admin.login);
    set_user_password(conn, admin.user_key, chosen);
    if (!admin.generated_password.empty())  // shown once: he changes it at his first login
      conn.execute("UPDATE VOQ_User SET cuse_trocar_senha = 1 WHERE cuse_pkey = $1",
                   {db::Value(admin.user_key)});
    conn.commit();
  } catch (...) {
    conn.rollback();
    throw;
  }
  return admin;
}

}  // namespace security
