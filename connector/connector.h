// The connector program: what every subject handler works with (the request as its REQUEST row
// holds it and the answer it gives) and the table of the subjects it answers.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/db/connection.h"

namespace connector {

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

// Every subject the connector does the work of.
HandlerTable subject_table();

// The answer to a subject whose work this connector does not do: a failure that names it.
Answer not_available(const std::string& subject);

// The families, one file each.
void add_boleto_subjects(HandlerTable& table);          // boleto_subjects.cpp
void add_bank_file_subjects(HandlerTable& table);       // bank_file_subjects.cpp
void add_lookup_subjects(HandlerTable& table);          // lookup_subjects.cpp
void add_camera_subjects(HandlerTable& table);          // camera.cpp
void add_product_search_subjects(HandlerTable& table);  // product_search.cpp
void add_xml_import_subjects(HandlerTable& table);      // xml_import_subjects.cpp

}  // namespace connector
