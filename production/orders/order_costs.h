// The labour and general-cost lines of a production order as its dialog keeps them: read with
// the order's heading, and written back as a whole (the order's lines replaced by the rows on
// screen) in one transaction that locks the order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace production::order_costs {

struct Heading {
  std::string number, product_code, product_desc;
  vb::DateTime issued, forecast;
};
std::optional<Heading> heading(db::Connection& conn, const std::string& order);

// One line: for labour `text` is the technician's key (and `name` the technician's name), for
// general costs the description.
struct Line {
  int sequence = 0;
  std::string text, name, key;
  vb::DateTime date;  // the zero date for none
  double hours = 0, value = 0;
};
std::vector<Line> labour(db::Connection& conn, const std::string& order);
std::vector<Line> general_costs(db::Connection& conn, const std::string& order);
struct Technician {
  std::string key, name;
};
std::vector<Technician> technicians(db::Connection& conn);

// Replaces the order's lines of both kinds; raises with nothing written when a line cannot be
// stored (or the order is gone).
void save(db::Connection& conn, const std::string& order, const std::vector<Line>& labour,
          const std::vector<Line>& general_costs);

}  // namespace production::order_costs
