// The posting of a programming from the production order form and from the console: the destination
// warehouse (quarantine when the order, its type and its finished-goods warehouse all ask for it),
// the posting through the production order core and the product's new replacement cost with its log
// entry, in one transaction that locks the programming and re-checks that it has not been posted
// meanwhile.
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
// The posting of the console, into the order's finished-goods warehouse: the same lock,
// components' rows and core posting in one transaction; a programming posted in part may be
// posted again, refused only when another posting was made since the dialog loaded.
bool post_console_programming(db::Connection& conn, const std::string& programming,
                              const PostingAnswer& answer, const std::string& work_in_process,
                              const std::string& finished_goods);

}  // namespace production
