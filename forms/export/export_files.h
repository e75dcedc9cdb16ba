// The two file forms a table export writes, one file per table, each holding the columns (name
// and type) and then the rows of one query's result. Both are UTF-8 text.
//
// XML (".xml"):
//   <?xml version="1.0" encoding="UTF-8"?>
//   <voqmarn-export version="1" table="Clientes">
//     <columns>
//       <column name="Nome" type="text"/>          (one per column, in the query's order)
//     </columns>
//     <rows>
//       <row><v>Ana</v></row>                      (one <v> per column; <v null="1"/> for NULL)
//     </rows>
//   </voqmarn-export>
// A value whose text holds characters XML cannot carry (control characters other than tab and
// line ends) is written <v encoding="hex">...</v>, the hexadecimal of its UTF-8 bytes.
//
// Compact (".adtg"): lines ending in LF.
//   VOQMARN-EXPORT 1
//   <column count>
//   <name> TAB <type>                             (one line per column)
//   <value> TAB <value> ...                       (one line per row)
// In names and values a backslash is written \\, a tab \t, a line feed \n, a carriage return
// \r; a NULL is \N.
//
// Types: "boolean", "integer", "number", "currency", "datetime", "guid", "binary", "text".
// Values: booleans 1 or 0; numbers with "." as the decimal mark and no thousands mark, money
// exact; dates "yyyy-MM-dd hh:mm:ss" (with microseconds when there are any); binary values as
// the hexadecimal of their bytes; texts as stored.
#pragma once

#include <filesystem>
#include <string>

#include "platform/db/recordset.h"

namespace forms {

// The type name of a field, from its ADO type code.
std::string export_type_name(int ado_type);

// Writes every row of `rs` (from its first) to the file, creating it or replacing what it held.
// `table` names the table in the XML form. A file that cannot be written raises
// vb::RuntimeError 75 with the path in the description.
void write_export_xml(db::Recordset& rs, const std::string& table,
                      const std::filesystem::path& file);
void write_export_compact(db::Recordset& rs, const std::filesystem::path& file);

}  // namespace forms
