#include "purchasing/buy_orders/buy_order_numbering.h"

#include <fmt/format.h>

#include "core/numbering/numbering.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace purchasing::buy_orders {
namespace {

std::string six_digits(std::int64_t code) { return Voq_Proc::ZeroFill(std::to_string(code), 6); }

// The code held by the holder under "Buy_Order" for this prefix, when no stored order has it.
std::string own_free_code(const Holder& who, const std::string& prefix) {
  db::Recordset rs = who.conn().open(
      "SELECT right(coda_code::text, 6) FROM VOQ_CodeAllocation WHERE coda_tabl = $1"
      " AND coda_cuse_fkey = $2 AND coda_comp_name = $3 AND length(coda_code::text) = 15"
      " AND lower(left(coda_code::text, 9)) = lower($4::text)"
      " AND NOT EXISTS (SELECT 1 FROM Buy_Order WHERE buyo_pkey = coda_code)"
      " ORDER BY coda_code LIMIT 1",
      {kOrderCodeTable, who.user_key, who.workstation, prefix});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

// The highest stored code of the prefix plus one, as a number.
std::int64_t first_candidate(db::Connection& conn, const std::string& company,
                             const std::string& site, int year) {
  db::Recordset rs = conn.open(
      "SELECT floor(voq_digit_number(btrim(buyo_code::text)))::bigint FROM Buy_Order"
      " WHERE buyo_ente = $1 AND buyo_site = $2 AND buyo_year = $3"
      " AND voq_digit_number(btrim(buyo_code::text)) IS NOT NULL"
      " ORDER BY voq_digit_number(btrim(buyo_code::text)) DESC LIMIT 1",
      {company, site, std::to_string(year)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return 1;
  return rs.Fields(0).Value().as_integer() + 1;
}

// From `candidate` on, the first code whose key neither an order nor somebody else's
// reservation holds; one look-up per candidate.
std::int64_t first_free(const Holder& who, const std::string& prefix, std::int64_t candidate) {
  for (;; ++candidate) {
    const std::string key = prefix + six_digits(candidate);
    const bool taken =
        !who.conn()
             .open(
                 "SELECT 1 WHERE EXISTS (SELECT 1 FROM Buy_Order WHERE buyo_pkey = $1)"
                 " OR EXISTS (SELECT 1 FROM VOQ_CodeAllocation WHERE coda_tabl = $2"
                 " AND coda_code = $1 AND NOT (coda_cuse_fkey = $3 AND coda_comp_name = $4))",
                 {key, kOrderCodeTable, who.user_key, who.workstation})
             .EOF_();
    if (!taken) return candidate;
  }
}

}  // namespace

std::string order_key_prefix(const std::string& company, const std::string& site, int year) {
  return company + site + std::to_string(year);
}

int current_year() { return vb::Date().year(); }

bool custom_numbers_on(db::Connection& conn) {
  const std::string v = vb::UCase(Marn_Generic::GetSetting("CUSTOM_BUY_DOCU_NUMB", &conn));
  return v == "1" || v == "S" || v == "SIM" || v == "TRUE" || v == "VERDADEIRO";
}

std::string next_code(const Holder& who, const std::string& site, bool reserve) {
  const int year = current_year();
  const std::string prefix = order_key_prefix(who.company, site, year);
  if (const std::string own = own_free_code(who, prefix); !own.empty()) return own;
  std::int64_t code = first_candidate(who.conn(), who.company, site, year);
  for (;;) {
    code = first_free(who, prefix, code);
    if (!reserve || Marn_Generic::try_reserve_code(kOrderCodeTable, prefix + six_digits(code), who))
      return six_digits(code);
    ++code;  // another workstation reserved it between the look-up and the reservation
  }
}

std::string custom_number(const Holder& who, const std::string& site, bool reserve) {
  db::Connection& conn = who.conn();
  const vb::DateTime today = vb::Date();
  const std::string prefix = vb::Format(db::Value(today), "ddmmyy");
  db::Recordset counted = conn.open(
      "SELECT count(*) FROM Buy_Order WHERE buyo_site = $1 AND buyo_regi_date >= $2::timestamp"
      " AND buyo_regi_date < $2::timestamp + interval '1 day'",
      {site, today});
  std::int64_t count = counted.Fields(0).Value().as_integer() + 1;
  // The holder's own number is given back while still free.
  db::Recordset own = conn.open(
      "SELECT coda_code FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_cuse_fkey = $2"
      " AND coda_comp_name = $3 AND left(coda_code::text, 6) = $4 ORDER BY coda_code LIMIT 1",
      {kCustomNumberTable, who.user_key, who.workstation, prefix});
  for (;; ++count) {
    const std::string candidate = prefix + std::to_string(count);
    const bool own_one = !own.EOF_() && own.Fields(0).Value().text_or_empty() == candidate;
    const bool held = !own_one && !conn.open(
                                           "SELECT 1 FROM VOQ_CodeAllocation WHERE coda_tabl = $1"
                                           " AND coda_code = $2",
                                           {kCustomNumberTable, candidate})
                                       .EOF_();
    if (held) continue;
    const bool used = !conn.open(
                               "SELECT 1 FROM Buy_Order WHERE buyo_site = $1"
                               " AND left(buyo_docu_numb::text, length($2::text)) = $2::text"
                               " LIMIT 1",
                               {site, candidate})
                           .EOF_();
    if (used) continue;
    if (own_one || !reserve || Marn_Generic::try_reserve_code(kCustomNumberTable, candidate, who))
      return candidate;
  }
}

std::string code_for_new_order(const Holder& who, const std::string& site, int year) {
  db::Connection& conn = who.conn();
  core::lock_numbering(conn, kOrderCodeTable);
  const std::string prefix = order_key_prefix(who.company, site, year);
  if (const std::string own = own_free_code(who, prefix); !own.empty()) return own;
  return six_digits(first_free(who, prefix, first_candidate(conn, who.company, site, year)));
}

void release_reservations(const Holder& who) {
  who.conn().execute(
      "DELETE FROM VOQ_CodeAllocation WHERE coda_tabl IN ($1, $2) AND coda_cuse_fkey = $3"
      " AND coda_comp_name = $4",
      {kOrderCodeTable, kCustomNumberTable, who.user_key, who.workstation});
}

int next_item_number(db::Connection& conn, const std::string& order_key) {
  // The lock every numbering of the items takes (core::next_number's), then the highest
  // number of this order's keys, read through the index on the order.
  core::lock_numbering(conn, "Buy_Order_Iten");
  db::Recordset rs = conn.open(
      "SELECT floor(max(voq_digit_number(substr(buoi_pkey::text, 16, 3))))::bigint"
      " FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1 AND left(buoi_pkey::text, 15) = $1::text",
      {order_key});
  const db::Value highest = rs.Fields(0).Value();
  return highest.is_null() ? 1 : static_cast<int>(highest.as_integer()) + 1;
}

std::string item_code(int number) { return fmt::format("{:03d}", number); }

}  // namespace purchasing::buy_orders
