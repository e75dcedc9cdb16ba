// Numbers read back from the inbound stores' queries: an exact number read as it is gives the
// very value its text through SqlNumber and Val gives, cut under a "." workstation and whole
// under a "," one, and as money the same amount.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/vb/regional.h"
#include "purchasing/inbound/store/store_reads.h"

namespace purchasing::inbound::store {
namespace {

TEST(InboundStoreReadsTest, ExactNumbersReadAsTheirTextWouldBe) {
  std::vector<db::Value> values{db::Value::null(), db::Value()};
  for (const char* t : {"12.3456", "-12.3456", "0.0001", "-0.0099", "0.29", "1234567.8999", "0",
                        "-5", "922337203685477.5807", "-922337203685477.5807"})
    values.push_back(*vb::Currency::parse(t));
  for (std::int64_t i : {std::int64_t{7}, std::int64_t{-3}, std::int64_t{1} << 40})
    values.push_back(db::Value(static_cast<long long>(i)));
  for (char mark : {'.', ','}) {
    vb::Regional r;
    r.decimal_separator = mark;
    r.thousands_separator = mark == '.' ? ',' : '.';
    vb::RegionalScope scope(r);
    for (const db::Value& v : values) {
      for (int decimals : {0, 2, 3, 4, 6}) {
        const double through_text = vb::Val(Marn_Generic::SqlNumber(v, decimals));
        EXPECT_EQ(read_number(v, decimals), through_text)
            << v.to_text() << " with " << decimals << " decimals under '" << mark << "'";
        // Money within a double's exact range reads as the same amount.
        if (std::abs(through_text) < 1e11)
          EXPECT_EQ(read_money(v, decimals), vb::Currency::from_double(through_text))
              << v.to_text() << " with " << decimals << " decimals under '" << mark << "'";
      }
    }
  }
}

}  // namespace
}  // namespace purchasing::inbound::store
