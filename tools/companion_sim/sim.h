// What every subject handler of the companion simulator works with: the request as its
// REQUEST row holds it, the answer it gives, and the table that maps each subject to the
// handler file that answers it (one file per subject family; add a family's registration to
// subject_table in handlers.cpp).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/db/connection.h"

namespace companion {

struct Request {
  std::string msg_id;
  std::string subject;
  std::string sended_name;
  std::string sended_value;
  std::string site;
  std::string user_key;
};

struct Answer {
  bool success = true;
  std::string name = "OK";
  std::string value = "OK";

  static Answer error(std::string reason) { return {false, "ERRO", std::move(reason)}; }
};

using Handler = std::function<Answer(const Request&, db::Connection&)>;
using HandlerTable = std::map<std::string, Handler>;

// The environment variable, empty when unset.
std::string env(const char* name);

// Every subject the simulator answers; a subject not in it is answered "OK".
HandlerTable subject_table();

// The families, one file each.
void add_register_subjects(HandlerTable& table);    // subjects_registers.cpp
void add_nfe_subjects(HandlerTable& table);         // subjects_nfe.cpp
void add_event_subjects(HandlerTable& table);       // subjects_events.cpp
void add_xml_import_subjects(HandlerTable& table);  // subjects_xml_import.cpp
void add_banking_subjects(HandlerTable& table);     // subjects_banking.cpp

}  // namespace companion
