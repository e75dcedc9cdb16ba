// SQL literals: the one place where a value is written into the text of a statement. Every
// kind of Value gets a literal the server reads back as the same value, whatever the text
// holds (quotes, backslashes, accents, emoji). The connection turns on
// standard_conforming_strings, so a backslash inside '...' is an ordinary character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace db {

// Null and Empty as NULL; booleans as 1 and 0 (flags are smallint); numbers with "." and no
// thousands mark, a negative one between parentheses so that "a -" followed by it never reads
// as a comment; Currency exact; texts as quote_text gives them; dates as
// 'yyyy-MM-dd hh:mm:ss' (with microseconds only when there are any); bytes as '\x..'::bytea.
std::string sql_literal(const Value& value);

// A date literal as SQL Server read one: Null and Empty as NULL, an empty or blank
// text as its empty date 1900-01-01 00:00:00, any other text read as a date by the runtime's
// rules (CDate), a date value as sql_literal writes it.
std::string sql_date_literal(const Value& value);

// The text between single quotes with every quote doubled. A text that is exactly a GUID in
// braces, as SQL Server's key columns handed them out, is written bare and in upper case,
// the form NEWID() gives, so that keys compare alike however the caller got them. A text
// holding the NUL character, which the server cannot store, raises db::Error (22021).
std::string quote_text(std::string_view text);

// A name as a quoted identifier. Unquoted names fold to lower case on the server, so the name
// is folded the same way before quoting: quote_identifier("VOQ_User") names the table that
// VOQ_User names in a statement, and no name can break out of the quotes.
std::string quote_identifier(std::string_view name);

// Whether `name` is a plain identifier or schema.identifier (letters, digits, "_", not
// beginning with a digit), the form table and procedure names take in our statements.
bool is_plain_identifier(std::string_view name);

// The bare upper-case form of a GUID written with braces ("{a1b2...}"), else nullopt.
std::optional<std::string> bare_guid(std::string_view text);

// The statement with each placeholder $n replaced by the SQL literal of params[n - 1], in one
// pass (a literal holding "$n" is never read as a placeholder), for a consumer that takes a
// statement as text, as the report runtime does.
std::string inline_parameters(std::string_view sql, const std::vector<Value>& params);

}  // namespace db
