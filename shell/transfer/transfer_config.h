// The transfer configuration as a run reads it: the six tables of the session's database
// (send sources, their FTP and local destinations, receive boxes and their databases), read
// on the connection given. FTP places come with their passwords deciphered, in memory only.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "shell/ftp_place_store.h"

namespace shell::transfer {

struct SendSource {
  std::string key;       // tdbs_pkey
  std::string database;  // tdbs_database
};

struct ReceiveBox {
  std::string key;  // tdbr_pkey
  FtpPlace place;
};

// Every send source, by tdbs_order.
std::vector<SendSource> send_sources(db::Connection& conn);
// The send sources that have at least one local destination, by tdbs_order.
std::vector<SendSource> local_send_sources(db::Connection& conn);
// The FTP places a source uploads to.
std::vector<FtpPlace> send_destinations(db::Connection& conn, const std::string& source);
// The databases of this server a source is imported into straight.
std::vector<std::string> local_destinations(db::Connection& conn, const std::string& source);
// The receive boxes, by key.
std::vector<ReceiveBox> receive_boxes(db::Connection& conn);
// The databases a box's packages are imported into.
std::vector<std::string> box_destinations(db::Connection& conn, const std::string& box);
// The places and folders the sources upload to, each once.
std::vector<FtpPlace> outbox_places(db::Connection& conn);
// Every FTP place, by key.
std::vector<FtpPlace> all_places(db::Connection& conn);

}  // namespace shell::transfer
