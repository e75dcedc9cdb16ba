// The number a new service order gets: per branch by default, per customer and year in one
// installation, with a branch suffix or after a point in two others (chosen by the name of the
// database signed in to). Inside a transaction the rule's numbering lock is taken first, and
// OS's unique index over branch and number refuses a repeated one whatever path wrote it.
#pragma once

#include <string>

#include "core/numbering/marn_generic_codes.h"
#include "platform/db/connection.h"

namespace services {

struct NumberingRule {
  std::string database;             // the database name, upper-cased
  Marn_Generic::CodeHolder holder;  // who reserves the number where the rule reserves it
  static NumberingRule of_session();
};

// "" for an empty branch. The customer key (company code + customer code) counts only in the
// per-customer installation.
std::string service_order_number(db::Connection& c, const NumberingRule& rule,
                                 const std::string& site, const std::string& customer);

}  // namespace services
