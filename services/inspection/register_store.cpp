/*
 * Tells whether a name is in use by building one SELECT from the caller's table and column names
 * and binding the name and key as values.
 */
#include "services/inspection/register_store.h"

#include <stdexcept>

#include "platform/vb/strings.h"

namespace services::inspection {

namespace {

// Table and column names cannot be bound as parameters, so they are joined into the SQL; anything
// beyond ASCII letters, digits and underscore throws. The result refers to the argument and lives
// no longer than it.
const std::string& identifier(const std::string& name) {
  if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "0123456789_") != std::string::npos)
    throw std::invalid_argument("not a plain identifier: " + name);
  return name;
}

}  // namespace

bool name_taken(db::Connection& c, const std::string& table, const std::string& key_column,
                const std::string& name_column, const std::string& name,
                const std::string& current_key) {
  // An empty current key becomes NULL, and a stored key IS DISTINCT FROM NULL is true, so a new
  // record is compared with every row. A plain <> would give NULL and match none.
  const std::string sql = "SELECT 1 FROM " + identifier(table) + " WHERE " +
                          identifier(name_column) + " = $1 AND " + identifier(key_column) +
                          " IS DISTINCT FROM NULLIF($2, '') LIMIT 1";
  return !c.open(sql, {db::Value(vb::Trim(name)), db::Value(vb::Trim(current_key))}).EOF_();
}

}  // namespace services::inspection
