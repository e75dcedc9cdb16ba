// What the service order types and statuses registers list besides their own rows: the
// movement types a remittance invoice may take (types that issue a fiscal document and are not
// sales), the active user groups, the service order types, and the statuses a type may take
// (those bound to it and those bound to no type). The registers' own rows are read and written
// through the simple register store.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace services::setup {

struct KeyedText {
  std::string key;
  std::string text;
};

// The service order type and statuses of a new database: the type "SERVIÇO", the status
// "ABERTA" new orders open in and "ENCERRADA", which closes an order. Nothing is written when a
// type or a status exists already; true when they were.
bool seed_first_service_order_setup(db::Connection& conn);

// "code - name" of each movement type that issues a document and is not a sale, by name.
std::vector<KeyedText> remittance_movement_types();
// The groups not marked inactive, by name.
std::vector<KeyedText> active_groups();
// Every service order type, by name.
std::vector<KeyedText> order_types();
// The statuses bound to no type, with those bound to `type_key` when it is not empty, by name.
std::vector<KeyedText> statuses_for_type(const std::string& type_key);

// Every service order status, by name.
std::vector<KeyedText> order_statuses();
// The links of statuses to types, by type then status name: the names and the two keys.
struct StatusLink {
  std::string type, status, type_key, status_key;
};
std::vector<StatusLink> status_links();
// Links the status to the type inside one transaction; false when the link exists already.
bool link_status(const std::string& type_key, const std::string& status_key);
// Removes the link; false when it was gone.
bool unlink_status(const std::string& type_key, const std::string& status_key);
// How many types the status is linked to.
int status_link_count(const std::string& status_key);

}  // namespace services::setup
