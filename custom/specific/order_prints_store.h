// The reads of the sales order prints of the installations and of the trade bills of their
// receivables: the order's number and currency, the orders bearing one number, their
// technical-reserve payables and trade-bill receivables, the branch's country.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace custom::order_prints_store {

struct OrderHead {
  bool found = false;
  std::string number;    // `vivi_docu_numb`, trimmed
  std::string currency;  // `vivi_mone_fkey`, trimmed; empty for the national currency
};
OrderHead order_head(db::Connection& conn, const std::string& order_key);

// Items with a negative quantity over every order bearing the number.
long negative_items(db::Connection& conn, const std::string& number);
// The payables of every order bearing the number outside the cash-flow account `excluded`,
// by key.
std::vector<std::string> reserve_payables(db::Connection& conn, const std::string& number,
                                          const std::string& excluded);
// The receivables of every order bearing the number that get a trade bill: payment type one of
// `types`, or `late_type` due after its issue day; by key.
std::vector<std::string> trade_bill_receivables(db::Connection& conn, const std::string& number,
                                                const std::vector<std::string>& types,
                                                const std::string& late_type);

struct Receivable {
  std::string key;
  double value = 0;  // `tore_valu`
};
// The receivables named, with their values, in the order given (those that exist).
std::vector<Receivable> receivables(db::Connection& conn, const std::vector<std::string>& keys);
// Every receivable of the order, by key.
std::vector<Receivable> order_receivables(db::Connection& conn, const std::string& order_key);

// The description of the currency, upper-cased by the caller.
std::string currency_description(db::Connection& conn, const std::string& currency);
// `site_coun` of the branch whose `site_code` is `branch`.
std::string branch_country(db::Connection& conn, const std::string& branch);

}  // namespace custom::order_prints_store
