// The posting of a programming from the production order form: the destination warehouse
// (quarantine when the order, its type and its finished-goods warehouse all ask for it), the
// posting through the production order core and the product's new replacement cost with its
// log entry, in one transaction that locks the programming and re-checks that it has not been
// posted meanwhile.
#pragma once

#include <string>

#include "production/orders/order_form_dialogs.h"

namespace db {
class Connection;
}

namespace production {

struct PostingRequest {
  std::string order, programming;
  PostingAnswer answer;
  std::string finished_goods, work_in_process;
  std::string product_code;  // as the order form shows it
};

// The warehouse that receives the production of the order.
std::string posting_destination(db::Connection& conn, const std::string& order,
                                const std::string& finished_goods);
// True when posted; false when the programming was already posted (on another workstation)
// or the core refused, with nothing written.
bool post_programming(db::Connection& conn, const PostingRequest& q);

}  // namespace production
