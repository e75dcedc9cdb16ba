#include "shell/transfer/transfer_config.h"

#include <fmt/format.h>

#include <stdexcept>
#include <tuple>

#include "security/users/user_password.h"

namespace shell::transfer {

namespace {

std::vector<std::string> texts(db::Connection& conn, std::string_view sql,
                               std::initializer_list<db::Value> params) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn.open(sql, params); !rs.EOF_(); rs.MoveNext())
    out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

// A package key as stored: NULL is none; one that the installation's pass phrase does not
// decipher is an error, as for the FTP passwords.
std::string package_key(const db::Recordset& rs, const std::string& owner) {
  const db::Value key = rs.Fields("package_key").Value();
  if (key.is_null() && !rs.Fields("no_key").Value().to_bool())
    throw std::runtime_error(fmt::format(
        "A chave de transferência de \"{}\" não pôde ser decifrada com a frase-senha desta "
        "instalação.",
        owner));
  return key.text_or_empty();
}

std::vector<SendSource> sources(db::Connection& conn, std::string_view where) {
  std::vector<SendSource> out;
  for (db::Recordset rs = conn.open(
           fmt::format("SELECT tdbs_pkey, tdbs_database, tdbs_package_key IS NULL AS no_key,"
                       " CAST(DECRYPTBYPASSPHRASE($1, tdbs_package_key) AS varchar) AS package_key"
                       " FROM VOQ_Transfer_Tables_Send {} ORDER BY tdbs_order, tdbs_pkey",
                       where),
           {db::Value(security::legacy_pass_phrase(conn))});
       !rs.EOF_(); rs.MoveNext()) {
    const std::string key = rs.Fields("tdbs_pkey").Value().text_or_empty();
    out.push_back({key, rs.Fields("tdbs_database").Value().text_or_empty(), package_key(rs, key)});
  }
  return out;
}

std::vector<FtpPlace> places(db::Connection& conn, const std::vector<std::string>& keys) {
  std::vector<FtpPlace> out;
  for (const std::string& k : keys)
    if (auto p = load_ftp_place(conn, k)) out.push_back(std::move(*p));
  return out;
}

}  // namespace

std::vector<SendSource> send_sources(db::Connection& conn) { return sources(conn, ""); }

std::vector<SendSource> local_send_sources(db::Connection& conn) {
  return sources(conn,
                 "WHERE tdbs_pkey IN (SELECT ttls_tdbs_fkey FROM"
                 " VOQ_Transfer_Tables_Send_Destiny_Local)");
}

std::vector<FtpPlace> send_destinations(db::Connection& conn, const std::string& source) {
  return places(conn, texts(conn,
                            "SELECT tdbd_tftp_fkey FROM VOQ_Transfer_Tables_Send_Destiny"
                            " JOIN VOQ_Transfer_Tables_FTP_Place ON tdbd_tftp_fkey = tftp_pkey"
                            " WHERE tdbd_tdbs_fkey = $1 ORDER BY tdbd_tftp_fkey",
                            {db::Value(source)}));
}

std::vector<std::string> local_destinations(db::Connection& conn, const std::string& source) {
  return texts(conn,
               "SELECT ttls_database FROM VOQ_Transfer_Tables_Send_Destiny_Local"
               " WHERE ttls_tdbs_fkey = $1 ORDER BY ttls_database",
               {db::Value(source)});
}

std::vector<ReceiveBox> receive_boxes(db::Connection& conn) {
  std::vector<ReceiveBox> out;
  for (db::Recordset rs = conn.open(
           "SELECT tdbr_pkey, tdbr_tftp_fkey, tdbr_package_key IS NULL AS no_key,"
           " CAST(DECRYPTBYPASSPHRASE($1, tdbr_package_key) AS varchar) AS package_key"
           " FROM VOQ_Transfer_Tables_Receive"
           " JOIN VOQ_Transfer_Tables_FTP_Place ON tdbr_tftp_fkey = tftp_pkey ORDER BY tdbr_pkey",
           {db::Value(security::legacy_pass_phrase(conn))});
       !rs.EOF_(); rs.MoveNext()) {
    auto place = load_ftp_place(conn, rs.Fields("tdbr_tftp_fkey").Value().text_or_empty());
    if (!place) continue;
    const std::string key = rs.Fields("tdbr_pkey").Value().text_or_empty();
    out.push_back({key, std::move(*place), package_key(rs, key),
                   texts(conn,
                         "SELECT trtb_table_name FROM VOQ_Transfer_Tables_Receive_Table"
                         " WHERE trtb_tdbr_fkey = $1 ORDER BY trtb_table_name",
                         {db::Value(key)})});
  }
  return out;
}

std::vector<std::string> box_destinations(db::Connection& conn, const std::string& box) {
  return texts(conn,
               "SELECT tdrd_database FROM VOQ_Transfer_Tables_Receive_Destiny"
               " WHERE tdrd_tdbr_fkey = $1 ORDER BY tdrd_database",
               {db::Value(box)});
}

std::vector<FtpPlace> outbox_places(db::Connection& conn) {
  std::vector<FtpPlace> out;
  for (FtpPlace& p : places(conn, texts(conn,
                                        "SELECT DISTINCT tdbd_tftp_fkey FROM"
                                        " VOQ_Transfer_Tables_Send_Destiny ORDER BY 1",
                                        {}))) {
    bool seen = false;
    for (const FtpPlace& o : out)
      seen = seen || std::tie(o.address, o.user, o.password, o.folder) ==
                         std::tie(p.address, p.user, p.password, p.folder);
    if (!seen) out.push_back(std::move(p));
  }
  return out;
}

std::vector<FtpPlace> all_places(db::Connection& conn) {
  return places(conn,
                texts(conn, "SELECT tftp_pkey FROM VOQ_Transfer_Tables_FTP_Place ORDER BY 1", {}));
}

void save_source_package_key(db::Connection& conn, const std::string& source,
                             const std::string& key) {
  conn.execute(
      "UPDATE VOQ_Transfer_Tables_Send SET tdbs_package_key = ENCRYPTBYPASSPHRASE($1, $2)"
      " WHERE tdbs_pkey = $3",
      {db::Value(security::legacy_pass_phrase(conn)), db::Value(key), db::Value(source)});
}

void save_box_package_key(db::Connection& conn, const std::string& box, const std::string& key) {
  conn.execute(
      "UPDATE VOQ_Transfer_Tables_Receive SET tdbr_package_key = ENCRYPTBYPASSPHRASE($1, $2)"
      " WHERE tdbr_pkey = $3",
      {db::Value(security::legacy_pass_phrase(conn)), db::Value(key), db::Value(box)});
}

}  // namespace shell::transfer
