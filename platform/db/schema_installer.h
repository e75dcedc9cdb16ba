// The schema installer: brings a database up to the schema compiled into the program. Each
// numbered file runs in a transaction of its own and is recorded in `voq_schema_applied`, so a
// later run applies only files it has not seen: an existing database is upgraded, never
// dropped. The prelude is written to be re-run and is applied again whenever its text changed.
// Server functions live one per file under an area's `schema/functions/` (CREATE OR REPLACE,
// never restated in a numbered file); the installer applies all of them again after the
// numbered files, in one transaction, so each function has the one text of its file whatever an
// older database held. A stamp kept with the applied files (the files' digest and the
// database's digest of its functions) spares that when nothing changed since the last run:
// not the files, not a function in the database, and no numbered file was run now.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/schema_bundle.h"

namespace db {

struct SchemaInstallReport {
  std::vector<std::string> applied;  // files run now, in order
  // Files already applied whose text has since changed: they are not run again (a change to
  // an applied schema belongs in a new file), and the caller may warn about them.
  std::vector<std::string> changed;
  std::vector<std::string> functions;  // function files applied again now, in order
};

// Called before each file with its position (1-based), the count and the name.
using SchemaProgress =
    std::function<void(std::size_t index, std::size_t count, const std::string& name)>;

// Installs or upgrades. Two workstations upgrading at once wait for each other on an advisory
// lock. A failing file raises db::Error; files before it stay applied, nothing of it remains.
SchemaInstallReport install_schema(Connection& conn, const std::vector<SchemaFile>& files,
                                   const SchemaProgress& progress = {});

// The name of the prelude among the files, applied again whenever its text changed.
inline constexpr std::string_view kPreludeFile = "platform/db/prelude.sql";

// True for a server function's file (`<area>/schema/functions/<name>.sql`).
bool is_function_file(std::string_view name);

}  // namespace db
