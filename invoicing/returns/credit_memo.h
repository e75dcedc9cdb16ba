// The memo of a customer credit left by a sales return with exchange: 70 fixed columns that
// list the returned goods and, when some were taken, the goods taken, each block with its
// total, laid out in the fixed-column line buffer. Each line ends with CR LF.
#pragma once

#include <string>
#include <vector>

namespace invoicing::returns {

struct MemoLine {
  std::string description;  // the returned product, or the taken product's code
  double quantity = 0;
  double unit_price = 0;
  double total = 0;
};

std::string credit_memo(const std::string& sale_number, const std::vector<MemoLine>& returned,
                        double returned_total, const std::vector<MemoLine>& taken,
                        double taken_total);

}  // namespace invoicing::returns
