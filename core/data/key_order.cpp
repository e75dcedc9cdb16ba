#include "core/data/key_order.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <string_view>

#include "core/data/sql_arrays.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace core {

namespace {

bool orders_as_ascii(std::string_view key) {
  for (const char c : key) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum && c != ' ' && c != '-' && c != '.' && c != '/') return false;
  }
  return true;
}

std::string lowered(std::string_view key) {
  std::string out(key);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Whether the database compares texts under the ICU Portuguese collation the program's own
// cluster is made with, the one whose order of those characters is ASCII's; asked once. A
// database made otherwise (a libc collation ignores spaces and signs at first) has the server
// order every key.
bool database_orders_as_ascii(db::Connection& conn) {
  static std::atomic<int> known{-1};
  int k = known.load();
  if (k < 0) {
    db::Recordset rs = conn.open(
        "SELECT datlocprovider = 'i' AND daticulocale ILIKE 'pt%' FROM pg_database"
        " WHERE datname = current_database()");
    k = !rs.EOF_() && rs.value(0).to_bool() ? 1 : 0;
    known = k;
  }
  return k == 1;
}

}  // namespace

std::vector<std::size_t> citext_order(db::Connection& conn,
                                      const std::vector<std::vector<std::string>>& keys) {
  const std::size_t rows = keys.empty() ? 0 : keys.front().size();
  std::vector<std::size_t> order(rows);
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (rows < 2) return order;
  const bool here = std::all_of(keys.begin(), keys.end(),
                                [](const std::vector<std::string>& k) {
                                  return std::all_of(k.begin(), k.end(), orders_as_ascii);
                                }) &&
                    database_orders_as_ascii(conn);
  if (here) {
    std::vector<std::vector<std::string>> low(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
      low[k].reserve(rows);
      for (const std::string& key : keys[k]) low[k].push_back(lowered(key));
    }
    std::stable_sort(order.begin(), order.end(), [&low](std::size_t a, std::size_t b) {
      for (const std::vector<std::string>& k : low) {
        if (k[a] != k[b]) return k[a] < k[b];
      }
      return false;
    });
    return order;
  }
  // "SELECT n - 1 FROM unnest($1::citext[], $2::citext[]) WITH ORDINALITY AS k (k1, k2, n)
  // ORDER BY k1, k2, n"
  std::string arrays, names, by;
  std::vector<db::Value> lists;
  for (std::size_t k = 1; k <= keys.size(); ++k) {
    const std::string n = std::to_string(k);
    arrays += (k > 1 ? ", $" : "$") + n + "::citext[]";
    names += "k" + n + ", ";
    by += "k" + n + ", ";
    lists.emplace_back(text_array(keys[k - 1]));
  }
  db::Recordset rs = conn.open("SELECT n - 1 FROM unnest(" + arrays + ") WITH ORDINALITY AS k (" +
                                   names + "n) ORDER BY " + by + "n",
                               lists);
  std::size_t i = 0;
  for (; !rs.EOF_() && i < rows; rs.MoveNext())
    order[i++] = static_cast<std::size_t>(rs.value(0).as_integer());
  return order;
}

std::string citext_order_by(const std::vector<std::string>& expressions) {
  std::string out;
  for (const std::string& e : expressions)
    out += (out.empty() ? "" : ", ") + ("lower((" + e + ")::text)");
  return out;
}

}  // namespace core
