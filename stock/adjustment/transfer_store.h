// The statements and the posting of the warehouse transfer: who may transfer out of a
// warehouse, the open requests that block it, the quantity requested out of it, and the
// posting of a transfer list as movement pairs or as approval requests, with the settlement of
// a request. Each posting and settlement is one transaction on the session's connection that
// takes the posting locks of its products in both warehouses before it reads a balance.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace stock::transfer {

struct Line {
  std::string product, code, description, lot;
  double quantity = 0;
  double cost = 0;
  std::string origin, origin_description;
  std::string destination, destination_description;
  std::string document, remark;
};

struct Run {
  std::string entry_type, exit_type;
  bool approval = false;  // "STOCK_ALMX_APROVACAO": lines become requests
};

struct Result {
  bool negative_allowed = false;
  int posted = 0;
  int skipped = 0;
  std::string document;  // the requests' number in approval mode; "" otherwise
  std::string protocol;  // the lines moved, in direct mode
};

// Whether the user may transfer out of the warehouse: it lists no user, or lists this one.
bool user_may_send(db::Connection& conn, const std::string& warehouse, const std::string& user);
// The open requests into the warehouse issued before the start of the day `days` days before
// the server's current day.
long overdue_requests(db::Connection& conn, const std::string& warehouse, int days);
// The quantity of the product in open requests out of the warehouse, to any destination.
double requested_out(db::Connection& conn, const std::string& product,
                     const std::string& warehouse);

// Posts the list in one transaction. A line whose exit would take more than the origin's
// available quantity is skipped when the exit type does not allow negative stock. A movement
// the engine refuses raises std::runtime_error, and nothing of the list stays.
Result post_transfer(const std::vector<Line>& lines, const Run& run);

// The memos of a line's exit and entry.
std::string exit_memo(const Line& line);
std::string entry_memo(const Line& line);

// Settles an open request: accepted, its movement pair is posted under one transfer key (the
// origin's available quantity permitting, unless the exit type allows negative stock);
// refused, it is only closed. False, with nothing written, when the request is not open any
// more or its stock is short.
bool settle_request(long long id, bool accept, const std::string& remark);

}  // namespace stock::transfer
