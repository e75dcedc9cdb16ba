// Small readers shared by the production order's files: the session's connection, a number
// field read as 0 when NULL, a single value looked up, and a new key from the server.
#pragma once

#include <initializer_list>
#include <string>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace production::sql {

inline db::Connection& conn() { return Session().Connection(); }

template <class Field>
double number(const db::Recordset& rs, Field field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// The first field of the first row; NULL or no row read as an empty value.
db::Value scalar(const std::string& statement, std::initializer_list<db::Value> params = {});
double scalar_number(const std::string& statement, std::initializer_list<db::Value> params = {});
std::string scalar_text(const std::string& statement, std::initializer_list<db::Value> params = {});

// A new GUID from the server, braces stripped.
std::string new_key();

// A key as a value: NULL when it is blank.
db::Value key_or_null(const std::string& key);

// The ABC class of a component line from its cost and the total cost of its order's lines:
// its own share of the total, against the limits given as numeric parameters $a and $b.
std::string abc_class(const std::string& cost, const std::string& total, int a, int b);
// The two limits of the ABC classes (settings PCP_CURVA_ABC_A and PCP_CURVA_ABC_B).
struct AbcLimits {
  double a = 0, b = 0;
};
AbcLimits abc_limits();

// The text made safe inside a LIKE pattern written with ESCAPE '\'.
std::string like_escaped(const std::string& text);

}  // namespace production::sql
