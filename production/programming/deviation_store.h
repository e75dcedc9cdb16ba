// The store of the complement of raw-material deviations: the postings of a period that
// consumed a raw material, the apportioning of an extra consumption over them, and its
// processing in one transaction, as new exits with their history rows or as additions to the
// existing exits followed by the replay of the raw material's kardex.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace production::deviation {

struct Posting {
  vb::DateTime exit_date;
  std::string order_number, product_code, product_desc;
  double produced = 0, consumed = 0, per_unit = 0;
  std::string history, movement_type, order, warehouse;
  double cost = 0;
};
// The raw material's exits of the period (whole days), by date.
std::vector<Posting> postings(db::Connection& conn, const std::string& product, vb::DateTime from,
                              vb::DateTime to);

// The amount (cut to two decimals) spread over the postings in proportion to what each
// consumed, each share kept to two decimals and the last taking the remainder; equal parts
// when nothing was consumed. A negative amount gives negative shares.
std::vector<double> apportion(const std::vector<Posting>& rows, double amount);

struct Run {
  std::string product;  // the raw material
  std::vector<Posting> rows;
  std::vector<double> shares;
  bool edit_existing = false;
  vb::DateTime replay_from;  // edit mode: the kardex is replayed from here
};
enum class RunOutcome { Done, Failed };
RunOutcome process(db::Connection& conn, const Run& run);

}  // namespace production::deviation
