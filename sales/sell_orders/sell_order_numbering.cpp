#include "sales/sell_orders/sell_order_numbering.h"

#include <fmt/format.h>

#include "core/numbering/numbering.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace sales {
namespace {

std::string lock_name(std::string_view site) { return "Sell_Order/" + vb::LCase(vb::Trim(site)); }

}  // namespace

void lock_order_numbering(db::Connection& conn, std::string_view site) {
  core::lock_numbering(conn, lock_name(site));
}

bool order_number_used(db::Connection& conn, std::string_view site, std::string_view number) {
  return !conn.open("SELECT 1 FROM Sell_Order WHERE vivi_docu_numb = $1 AND vivi_site = $2 LIMIT 1",
                    {db::Value(number), db::Value(site)})
              .EOF_();
}

std::string next_order_number(db::Connection& conn, std::string_view site) {
  // Only all-digit numbers count ("1E5" or "12-A" never do), read as numbers of any size; the
  // condition matches the index over the branch and the number.
  const std::int64_t next =
      core::next_number(conn, {.table = "Sell_Order",
                               .column = "vivi_docu_numb",
                               .condition = "lower(vivi_site::text) = lower($1::text)",
                               .params = {db::Value(site)},
                               .kind = core::NumberColumn::DigitText,
                               .lock_name = lock_name(site)});
  return fmt::format("{:010}", next);
}

}  // namespace sales
