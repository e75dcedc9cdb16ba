// The schema files compiled into the program: the SQL prelude first, then every area's
// numbered files in the order of building. Names are paths relative to the source root.
#pragma once

#include <string_view>
#include <vector>

namespace db {

struct SchemaFile {
  std::string_view name;
  std::string_view sql;
};

const std::vector<SchemaFile>& schema_bundle();

}  // namespace db
