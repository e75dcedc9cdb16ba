#include "core/mod_shared_codes.h"

#include <fmt/format.h>

#include <functional>
#include <vector>

#include "core/session_context.h"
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
// pattern a stored number matches (its one group the sequence, in capitals) and how a
// sequence is written.
struct DocNumbering {
  std::vector<DocTable> tables;
  std::string reservation;
  std::string pattern;
  std::function<std::string(std::int64_t)> write;
};

std::string docu_numb(const DocTable& t) { return fmt::format("{}_docu_numb", t.alias); }

std::int64_t highest_sequence(db::Connection& conn, const DocNumbering& n,
                              const Marn_Generic::CodeHolder& h, std::string_view site) {
  std::string parts;
  for (const DocTable& t : n.tables) {
    if (!parts.empty()) parts += " UNION ALL ";
    const std::string numb = fmt::format("upper(btrim({}::text))", docu_numb(t));
    parts += fmt::format(
        "SELECT substring({0} from $3)::numeric AS n FROM {1} WHERE {2}_ente = $1 AND "
        "{2}_site = $2 AND {0} ~ $3",
        numb, t.table, t.alias);
  }
  db::Recordset rs = conn.open("SELECT floor(MAX(n))::bigint FROM (" + parts + ") numbers",
                               {h.company, site, n.pattern});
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
    return {{kBudgets, kOrders},
            "VIVI_SEBU_PALUN",
            "^PA([0-9]{1,15})/" + year + "$",
            [year](std::int64_t n) { return fmt::format("PA{:03}/{}", n, year); }};
  }
  if (database == "GANDREL") {
    return {{kBudgets, kOrders}, "VIVI_SEBU_QXV", "^([0-9]{1,18})$", ten_digits};
  }
  const DocTable& t = kind == kSellDocBudget ? kBudgets : kOrders;
  return {{t}, t.table, "^([0-9]{1,18})$", ten_digits};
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
