// The table package: the file in which the rows of one send source's tables travel from one
// site's database to another's. It carries data only, never a statement.
//
// A package is a zip file (libzip) holding:
//   - "MANIFEST": UTF-8 text lines, each field separated by one TAB:
//       VOQ-PACKAGE <TAB> <format version>          the first line; this program writes 1
//       source <TAB> <send source key>
//       site <TAB> <site prefix of the sending branch>
//       member <TAB> <member name> <TAB> <table name> <TAB> <row count> <TAB> <SHA-256, hex>
//     one "member" line per other member of the zip, in their order; the configuration member
//     "VOQ_Transfer_Tables.rows" names the table VOQ_Transfer_Tables;
//       mac <TAB> <HMAC-SHA-256, hex>                the last line
//     the HMAC, under the key the two sites share, of every byte of the manifest before that
//     line: as the manifest holds each member's SHA-256, it authenticates the whole package.
//   - one member per table, in the row format below: first the configuration rows of the
//     source (the columns the receiving side needs to merge, no SQL text), then one member
//     "<file base name>.rows" per table that had rows to send.
//
// Row format of a member (bytes, UTF-8 text values):
//   VOQROWS 1\n
//   <column count>\n
//   <name> TAB <type as the source server writes it>\n        one line per column
//   <row count>\n
//   then each row: per column either "~" (NULL) or the value's byte length in decimal, ":" and
//   the value as the source server writes it as text; the row ends with "\n".
// Values are the server's own text output, so numbers, dates and texts come back exactly.
//
// Reading checks everything: a zip that cannot be opened, a manifest whose HMAC the reader's
// key does not give (a package from anybody who lacks the key, or altered on the way), a
// member missing or more than the manifest lists, a SHA-256 or row count that does not match,
// another format version or a member that does not parse is refused with PackageError, whose
// text is a message in Portuguese for the user.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace shell::transfer {

inline constexpr int kPackageFormatVersion = 2;
inline constexpr const char* kConfigMember = "VOQ_Transfer_Tables.rows";
inline constexpr const char* kConfigTable = "VOQ_Transfer_Tables";
inline constexpr const char* kRowsExtension = ".rows";

class PackageError : public std::runtime_error {
 public:
  explicit PackageError(const std::string& message) : std::runtime_error(message) {}
};

struct RowColumn {
  std::string name;
  std::string type;
};

// The rows of one member: values as text, NULL as nullopt.
struct RowTable {
  std::vector<RowColumn> columns;
  std::vector<std::vector<std::optional<std::string>>> rows;

  // The column's position, without regard to case; -1 when there is none.
  int column(std::string_view name) const;
};

std::string encode_rows(const RowTable& table);
// Raises PackageError naming `member` when the bytes are not a whole member.
RowTable decode_rows(std::string_view bytes, std::string_view member);

struct PackageMember {
  std::string name;   // inside the zip
  std::string table;  // the table its rows belong to
  RowTable rows;
};

struct Package {
  std::string source;
  std::string site;
  std::vector<PackageMember> members;  // the configuration member first
};

// Writes the package file (replacing one of that name), authenticated under `key`, which may
// not be empty.
void write_package(const std::string& path, const Package& package, std::string_view key);
// Reads and checks the whole package (see above) under `key`; an empty key refuses it.
Package read_package(const std::string& path, std::string_view key);

// The lower-case hex SHA-256 of the bytes.
std::string sha256_hex(std::string_view bytes);
// The lower-case hex HMAC-SHA-256 of the bytes under `key`.
std::string hmac_sha256_hex(std::string_view key, std::string_view bytes);
// A fresh random key (256 bits as hex), for a package that never leaves this program's run.
std::string random_package_key();

}  // namespace shell::transfer
