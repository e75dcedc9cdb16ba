// The SQL that reaches the program as data, written in SQL Server's dialect: stored
// price and cost formulas and the custom queries of reports. translate_sql turns such a query
// into PostgreSQL's; translate_expression does the same for a formula and refuses anything
// that is not one expression; evaluate_expression runs a formula where it cannot write.
//
// What is translated: TOP n (to LIMIT n), + between texts (to ||), [bracketed] and "quoted"
// names, N'...' literals, ISNULL, IIF, CONVERT (with the usual date styles), CAST and CONVERT
// type names (varchar(max), datetime, money ...), ROUND (on numeric, so halves go away from
// zero), LOG, CHAR, REPLICATE, SPACE, the unquoted date part of DATEADD and its kin, ^ (exclusive
// or), !< and !>, table hints such as WITH (NOLOCK) and the dbo. prefix. Functions the SQL
// prelude gives (GETDATE, LEN, CHARINDEX, DATEDIFF, YEAR ...) pass unchanged. Quoted texts are
// never touched.
//
// The + rule: the types of columns are not known from the text, so a chain of + and - is taken
// as text when one of its terms is a quoted literal or the result of a text function (LTRIM,
// UPPER, SUBSTRING, LEFT, REPLACE, CAST(... AS VARCHAR) ...); then each of its + becomes ||.
// Two text columns joined by + alone stay + and the server reports the error; so does a text
// that SQL Server would have converted to a number ('5' + 1 gives '51' here, 6 there).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/db/error.h"
#include "platform/db/value.h"

namespace db {

class Connection;

// Parentheses and CASE nest at most this deep in a formula or query; deeper text is refused.
inline constexpr int kMaxSqlNesting = 200;

// A formula or query refused before it reaches the server, reported as the syntax error the
// server would have given (SQLSTATE 42601), with a message for the user in Portuguese.
class DialectError : public Error {
 public:
  DialectError(std::string message, std::string text);
};

// A whole statement, such as a report's custom query with its ORDER BY already appended (a TOP
// becomes a LIMIT at the end of its statement). It must be one SELECT (or WITH ... SELECT) and
// may end with one semicolon; statements that write, SELECT INTO and functions with side
// effects are refused. Comments are dropped.
std::string translate_sql(std::string_view query);

// A stored formula: one expression, evaluated as "SELECT " + expression. Refused: semicolons,
// comments, subqueries and clauses (SELECT, FROM, WITH, INTO ...), commas and AS outside
// parentheses, writing keywords, functions with side effects and unresolved @placeholders.
std::string translate_expression(std::string_view expression);

// Translates the formula and returns its value (Null included). It runs in a read-only
// transaction of its own, or, inside the caller's transaction, under a read-only savepoint
// that is rolled back afterwards, so the caller's transaction survives a failing formula.
// `params` fill $1, $2 ... in the expression. Server errors raise db::Error.
Value evaluate_expression(Connection& conn, std::string_view expression,
                          std::span<const Value> params = {});

}  // namespace db
