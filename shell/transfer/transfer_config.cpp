#include "shell/transfer/transfer_config.h"

#include <tuple>

namespace shell::transfer {

namespace {

std::vector<std::string> texts(db::Connection& conn, std::string_view sql,
                               std::initializer_list<db::Value> params) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn.open(sql, params); !rs.EOF_(); rs.MoveNext())
    out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

std::vector<SendSource> sources(db::Connection& conn, std::string_view sql) {
  std::vector<SendSource> out;
  for (db::Recordset rs = conn.open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields("tdbs_pkey").Value().text_or_empty(),
                   rs.Fields("tdbs_database").Value().text_or_empty()});
  return out;
}

std::vector<FtpPlace> places(db::Connection& conn, const std::vector<std::string>& keys) {
  std::vector<FtpPlace> out;
  for (const std::string& k : keys)
    if (auto p = load_ftp_place(conn, k)) out.push_back(std::move(*p));
  return out;
}

}  // namespace

std::vector<SendSource> send_sources(db::Connection& conn) {
  return sources(conn,
                 "SELECT tdbs_pkey, tdbs_database FROM VOQ_Transfer_Tables_Send"
                 " ORDER BY tdbs_order, tdbs_pkey");
}

std::vector<SendSource> local_send_sources(db::Connection& conn) {
  return sources(conn,
                 "SELECT tdbs_pkey, tdbs_database FROM VOQ_Transfer_Tables_Send"
                 " WHERE tdbs_pkey IN (SELECT ttls_tdbs_fkey FROM"
                 " VOQ_Transfer_Tables_Send_Destiny_Local) ORDER BY tdbs_order, tdbs_pkey");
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
           "SELECT tdbr_pkey, tdbr_tftp_fkey FROM VOQ_Transfer_Tables_Receive"
           " JOIN VOQ_Transfer_Tables_FTP_Place ON tdbr_tftp_fkey = tftp_pkey ORDER BY tdbr_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    auto place = load_ftp_place(conn, rs.Fields("tdbr_tftp_fkey").Value().text_or_empty());
    if (place) out.push_back({rs.Fields("tdbr_pkey").Value().text_or_empty(), std::move(*place)});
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

}  // namespace shell::transfer
