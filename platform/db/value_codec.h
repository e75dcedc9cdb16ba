// The conversion of values between the server's text form and db::Value: what a field of each
// column type reads as, its ADO type code, and the text a parameter is sent as. The session
// runs with DateStyle ISO and bytea in hex, the forms parsed here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace db {

enum class ColumnKind : std::uint8_t {
  Text,
  Guid,  // text in upper case, as NEWID() gives it
  Boolean,
  Integer,
  Double,
  Numeric,  // Currency when it has at most four decimals and fits, else Double
  Money,
  Date,
  Time,
  Timestamp,
  Bytes,
};

struct ColumnType {
  ColumnKind kind;
  int ado_type;
  long defined_size;  // -1 when unknown or unbounded
};

// Type OIDs of the server's built-in types that the layer treats specially.
namespace oid {
inline constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
                          kOid = 26, kJson = 114, kXml = 142, kFloat4 = 700, kFloat8 = 701,
                          kMoney = 790, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTime = 1083,
                          kTimestamp = 1114, kTimestampTz = 1184, kTimeTz = 1266, kNumeric = 1700,
                          kUuid = 2950, kJsonb = 3802;
// OIDs below this belong to the server's own catalog; above it, to extensions and schemas.
inline constexpr unsigned kFirstNormal = 16384;
}  // namespace oid

// For a built-in type OID (the connection maps citext to text and a domain to its base type)
// and the column's type modifier.
ColumnType column_type(unsigned builtin_oid, int typmod);

// The value of a field from its text form; a NULL never reaches here.
Value decode_value(std::string_view text, ColumnKind kind);

// The text a parameter is sent as, for a parameter the server typed as `param_oid`; nullopt
// sends NULL. An empty text sent as a date is SQL Server's empty date 1900-01-01; a braced
// GUID is sent bare in upper case; a text holding NUL raises db::Error, since it would be cut.
std::optional<std::string> encode_parameter(const Value& value, unsigned param_oid);

}  // namespace db
