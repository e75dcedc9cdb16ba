#include "core/numbering/mod_shared_codes.h"

#include <fmt/format.h>

#include <functional>
#include <vector>

#include "core/session/session_context.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace mod_Shared {
namespace {

// A table whose document numbers count, with its column prefix.
struct DocTable {
  const char* table;
  const char* alias;
};

constexpr DocTable kBudgets{"Sell_Order_Budget", "sebu"};
constexpr DocTable kOrders{"Sell_Order", "vivi"};

// One numbering: the tables it counts over, the name its numbers are reserved under, the
// expression giving the sequence of a stored number (NULL for a number of another form; {0}
// stands for the number's column), the two-digit year a number must end with (empty: any)
// and how a sequence is written. The sequence goes through `voq_digit_number`, the company and
// branch are compared as lower-case text (as their key type compares them) and the year is a
// parameter, so an index over (`lower(_ente::text)`, `lower(_site::text)`, the sequence)
// serves each read from its end.
struct DocNumbering {
  std::vector<DocTable> tables;
  std::string reservation;
  std::string sequence;
  std::string year;
  std::function<std::string(std::int64_t)> write;
};

constexpr const char* kDigitsSequence = "voq_digit_number(btrim({0}::text))";
constexpr const char* kDigitsFilter = "length(btrim({0}::text)) <= 18";
constexpr const char* kYearSequence =
    "voq_digit_number(substring(upper(btrim({0}::text)) from '^PA([0-9]{{1,15}})/[0-9]{{2}}$'))";

std::string docu_numb(const DocTable& t) { return fmt::format("{}_docu_numb", t.alias); }

// The highest sequence of each table, read from the end of the order of its sequence, and
// the greater of them.
std::int64_t highest_sequence(db::Connection& conn, const DocNumbering& n,
                              const Marn_Generic::CodeHolder& h, std::string_view site) {
  std::vector<db::Value> params{h.company, site};
  if (!n.year.empty()) params.emplace_back(n.year);
  std::string parts;
  for (const DocTable& t : n.tables) {
    if (!parts.empty()) parts += ", ";
    const std::string numb = docu_numb(t);
    const std::string sequence = fmt::format(fmt::runtime(n.sequence), numb);
    std::string filter = n.year.empty() ? fmt::format(fmt::runtime(kDigitsFilter), numb)
                                        : fmt::format("right(btrim({}::text), 2) = $3::text", numb);
    parts += fmt::format(
        "(SELECT {0} FROM {1} WHERE lower({2}_ente::text) = lower($1::text) AND "
        "lower({2}_site::text) = lower($2::text) AND {0} IS NOT NULL AND {3} "
        "ORDER BY {0} DESC LIMIT 1)",
        sequence, t.table, t.alias, filter);
  }
  db::Recordset rs = conn.open("SELECT floor(GREATEST(" + parts + "))::bigint",
                               std::span<const db::Value>(params));
  const db::Value v = rs.Fields(0).Value();
  return v.is_null() || v.is_empty() ? 0 : v.as_integer();
}

bool number_stored(db::Connection& conn, const DocNumbering& n, const Marn_Generic::CodeHolder& h,
                   std::string_view site, std::string_view number) {
  for (const DocTable& t : n.tables) {
    const std::string sql =
        fmt::format("SELECT 1 FROM {0} WHERE {1}_ente = $1 AND {1}_site = $2 AND {2} = $3 LIMIT 1",
                    t.table, t.alias, docu_numb(t));
    if (!conn.open(sql, {h.company, site, number}).EOF_()) return true;
  }
  return false;
}

std::string ten_digits(std::int64_t n) { return fmt::format("{:010}", n); }

DocNumbering numbering_of(int kind, db::Connection& conn) {
  const std::string database = Session().DatabaseUpper();
  if (database == "PALUNDOREX") {
    const std::string year = fmt::format("{:02}", conn.server_now().year() % 100);
    return {{kBudgets, kOrders}, "VIVI_SEBU_PALUN", kYearSequence, year, [year](std::int64_t n) {
              return fmt::format("PA{:03}/{}", n, year);
            }};
  }
  if (database == "GANDREL") {
    return {{kBudgets, kOrders}, "VIVI_SEBU_QXV", kDigitsSequence, {}, ten_digits};
  }
  const DocTable& t = kind == kSellDocBudget ? kBudgets : kOrders;
  return {{t}, t.table, kDigitsSequence, {}, ten_digits};
}

// Proposals checked before giving up: far more than concurrent workstations.
constexpr int kMaxCandidates = 100000;

}  // namespace

std::string GetNextSellDocNumber(int kind, std::string_view site,
                                 const Marn_Generic::CodeHolder& holder) {
  if (kind != kSellDocBudget && kind != kSellDocOrder) return {};
  db::Connection& conn = holder.conn();
  const DocNumbering numbering = numbering_of(kind, conn);
  std::int64_t next = highest_sequence(conn, numbering, holder, site) + 1;
  for (int tries = 0; tries < kMaxCandidates; ++tries, ++next) {
    const std::string number = numbering.write(next);
    if (!Marn_Generic::try_reserve_code(numbering.reservation, number, holder)) continue;
    // Checked after reserving, so a number saved (and released) meanwhile is passed over.
    if (number_stored(conn, numbering, holder, site, number)) continue;
    return number;
  }
  throw vb::RuntimeError(vb::kOverflow, "Nenhum número de documento livre foi encontrado.",
                         "mod_Shared.GetNextSellDocNumber");
}

std::string GetLastCodeSegment(std::string_view code) {
  const auto dot = code.rfind('.');
  return std::string(dot == std::string_view::npos ? code : code.substr(dot + 1));
}

std::string GetParentCode(std::string_view code) {
  const auto dot = code.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(code.substr(0, dot));
}

}  // namespace mod_Shared
