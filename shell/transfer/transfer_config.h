// The transfer configuration as a run reads it: the six tables of the session's database
// (send sources, their FTP and local destinations, receive boxes and their databases), read
// on the connection given. FTP places come with their passwords deciphered, in memory only.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "shell/ftp/ftp_place_store.h"

namespace shell::transfer {

struct SendSource {
  std::string key;          // tdbs_pkey
  std::string database;     // tdbs_database
  std::string package_key;  // tdbs_package_key, deciphered; empty when none is set
};

struct ReceiveBox {
  std::string key;  // tdbr_pkey
  FtpPlace place;
  std::string package_key;          // tdbr_package_key, deciphered; empty when none is set
  std::vector<std::string> tables;  // the tables its packages may write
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

// Stores the package key of a send source or of a receive box, encrypted (the two sites' keys
// are set to the same secret by their administrators).
void save_source_package_key(db::Connection& conn, const std::string& source,
                             const std::string& key);
void save_box_package_key(db::Connection& conn, const std::string& box, const std::string& key);

}  // namespace shell::transfer
