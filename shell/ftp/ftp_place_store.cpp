#include "shell/ftp/ftp_place_store.h"

#include <fmt/format.h>

#include "security/users/user_password.h"
#include "shell/ftp/ftp_control.h"

namespace shell {

std::optional<FtpPlace> load_ftp_place(db::Connection& conn, std::string_view key) {
  db::Recordset rs = conn.open(
      "SELECT tftp_pkey, tftp_ftp_address, tftp_user, tftp_folder, tftp_pass IS NULL AS no_pass,"
      " CAST(DECRYPTBYPASSPHRASE($1, tftp_pass) AS varchar) AS pass"
      " FROM VOQ_Transfer_Tables_FTP_Place WHERE tftp_pkey = $2",
      {db::Value(security::legacy_pass_phrase(conn)), db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  FtpPlace p;
  p.key = rs.Fields("tftp_pkey").Value().text_or_empty();
  p.address = rs.Fields("tftp_ftp_address").Value().text_or_empty();
  p.user = rs.Fields("tftp_user").Value().text_or_empty();
  p.folder = rs.Fields("tftp_folder").Value().text_or_empty();
  const db::Value pass = rs.Fields("pass").Value();
  if (pass.is_null() && !rs.Fields("no_pass").Value().to_bool())
    throw FtpError(fmt::format(
        "A senha do local FTP \"{}\" não pôde ser decifrada com a frase-senha desta instalação.",
        p.key));
  p.password = pass.text_or_empty();
  return p;
}

void save_ftp_place(db::Connection& conn, const FtpPlace& place) {
  conn.execute(
      "INSERT INTO VOQ_Transfer_Tables_FTP_Place"
      " (tftp_pkey, tftp_ftp_address, tftp_user, tftp_pass, tftp_folder)"
      " VALUES ($1, $2, $3, ENCRYPTBYPASSPHRASE($4, $5), $6)"
      " ON CONFLICT (tftp_pkey) DO UPDATE SET tftp_ftp_address = EXCLUDED.tftp_ftp_address,"
      " tftp_user = EXCLUDED.tftp_user, tftp_pass = EXCLUDED.tftp_pass,"
      " tftp_folder = EXCLUDED.tftp_folder",
      {db::Value(place.key), db::Value(place.address), db::Value(place.user),
       db::Value(security::legacy_pass_phrase(conn)), db::Value(place.password),
       db::Value(place.folder)});
}

}  // namespace shell
