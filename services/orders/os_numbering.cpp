// The number of a new service order under each installation's rule.
#include "services/orders/os_numbering.h"

#include <fmt/format.h>

#include <cstdlib>

#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"
#include "services/orders/os_sql.h"

namespace services {

using os_sql::scalar_text;

namespace {

// A text that reads as a plain decimal number; what the highest-number queries compare.
constexpr const char* kPlainNumber = "'^\\s*[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)\\s*$'";

std::int64_t whole_part_plus_one(const std::string& highest) {
  const double value = std::strtod(highest.c_str(), nullptr);
  return static_cast<std::int64_t>(value < 0 ? 0 : value) + 1;
}

// The value of an order number that is a plain number; NULL otherwise. The same expression
// as OS's index os_branch_number_value, so the highest is read from the index.
constexpr const char* kNumberValue =
    "(CASE WHEN btrim(oser_docu_numb::text) ~ '^\\s*[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)\\s*$'"
    " THEN trunc(btrim(oser_docu_numb::text)::numeric) END)";

// The highest value, by number, of the branch's order numbers (or of their first 8
// characters) that are plain numbers; "0" without one.
std::string highest_of_branch(db::Connection& c, const std::string& site, bool first_eight) {
  if (!first_eight) {
    const std::string highest =
        scalar_text(c,
                    fmt::format("SELECT {0}::text FROM OS WHERE oser_site = $1 AND {0} IS NOT NULL"
                                " ORDER BY {0} DESC LIMIT 1",
                                kNumberValue),
                    {db::Value(site)});
    return highest.empty() ? "0" : highest;
  }
  const std::string value = "left(btrim(oser_docu_numb::text), 8)";
  return scalar_text(c,
                     fmt::format("SELECT COALESCE(MAX(CASE WHEN {0} ~ {1} THEN"
                                 " trunc(({0})::numeric) END), 0)::text FROM OS"
                                 " WHERE oser_site = $1 AND btrim(oser_docu_numb::text) ~ {1}",
                                 value, kPlainNumber),
                     {db::Value(site)});
}

bool number_taken(db::Connection& c, const std::string& number) {
  return !c.open("SELECT 1 FROM OS WHERE oser_docu_numb = $1 LIMIT 1", {db::Value(number)}).EOF_();
}

// Customer prefix, the server's two-digit year and a counter of at least three digits,
// counted over every branch.
std::string per_customer_number(db::Connection& c, const std::string& customer) {
  const std::string prefix = vb::Right(customer, 5);
  const auto year_of_server = [&c] { return vb::Right(std::to_string(c.server_now().year()), 2); };
  const std::string year = year_of_server();
  auto n = static_cast<std::int64_t>(std::stod(scalar_text(
      c,
      "SELECT COALESCE(MAX(substr(oser_docu_numb::text, 8)::numeric), 0)::text FROM OS"
      " WHERE left(oser_docu_numb::text, 5) = $1 AND substr(oser_docu_numb::text, 6, 2) = $2"
      " AND substr(oser_docu_numb::text, 8) ~ '^[0-9]+$'",
      {db::Value(prefix), db::Value(year)})));
  for (;;) {
    ++n;
    const std::string number = prefix + year_of_server() + Voq_Proc::ZeroFill(std::to_string(n), 3);
    if (!number_taken(c, number)) return number;
  }
}

// Counter followed by the branch's last two characters, past every number another holder has
// reserved, and reserved for the user (replacing the user's earlier reservation).
std::string counter_with_branch_suffix(db::Connection& c, const std::string& site,
                                       Marn_Generic::CodeHolder holder) {
  holder.connection = &c;
  std::int64_t n = whole_part_plus_one(highest_of_branch(c, site, true));
  for (;;) {
    const std::string number = Voq_Proc::ZeroFill(std::to_string(n) + vb::Right(site, 2), 10);
    const bool reserved =
        !c.open(
              "SELECT 1 FROM VOQ_CodeAllocation WHERE coda_code = $1 AND coda_tabl = 'OS'"
              " AND NOT (coda_cuse_fkey IS NOT DISTINCT FROM $2 AND"
              " coda_comp_name IS NOT DISTINCT FROM $3) LIMIT 1",
              {db::Value(number), db::Value(holder.user_key), db::Value(holder.workstation)})
             .EOF_();
    if (!reserved && !number_taken(c, number) &&
        Marn_Generic::try_reserve_code("OS", number, holder))
      return number;
    ++n;
  }
}

}  // namespace

std::string service_order_number(db::Connection& c, const NumberingRule& rule,
                                 const std::string& site, const std::string& customer) {
  if (site.empty()) return "";
  const std::string& database = rule.database;
  const bool per_customer = database == "BRASEVO" && !customer.empty();
  // The lock is held until the caller's transaction ends, so a second workstation reads the
  // highest number only after this one's insert is committed.
  if (c.transaction_depth() > 0)
    core::lock_numbering(c, per_customer ? std::string("OS") : "OS/" + vb::UCase(site));
  if (per_customer) return per_customer_number(c, customer);
  if (database == "QIX_SOVRENA") return counter_with_branch_suffix(c, site, rule.holder);
  const std::int64_t n = whole_part_plus_one(highest_of_branch(c, site, false));
  if (vb::Left(database, 13) == "QUENDA_CAMBUI") {
    const std::string branch = vb::Trim(site);
    const bool digits =
        !branch.empty() && branch.find_first_not_of("0123456789") == std::string::npos;
    return std::to_string(n) + "." + (digits ? std::to_string(std::stoll(branch)) : "0");
  }
  return Voq_Proc::ZeroFill(std::to_string(n), 10);
}

NumberingRule NumberingRule::of_session() {
  return {Session().DatabaseUpper(), Marn_Generic::CodeHolder::of_session()};
}

}  // namespace services
