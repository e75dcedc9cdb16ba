// The import-declaration text file: a header line of field names separated by ";", then one
// line per declared good. Fields are recognised by name whatever their case and in any order;
// unknown names are skipped. Numbers take the right-most "." or "," as the decimal mark, the
// other one grouping the thousands, and are never negative nor empty; dates are day first
// (dd/MM/yyyy).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "invoicing/manual_document/declaration_text_store.h"

namespace invoicing::manual {

// The rows of the file's text (CR LF, LF or CR line ends), one per line after the header, each
// with the columns its fields fill. A line with more fields than the header, a number field
// that is no number or a date field that is no date raises a run-time error naming the line (and
// the column of a number).
std::vector<DeclarationRow> read_declaration_text(std::string_view text);
// The same of a file, read one at a time after its size was checked against the limit of
// imported files (8-bit text); a file that cannot be read raises std::runtime_error.
std::vector<DeclarationRow> read_declaration_file(const std::filesystem::path& path);

}  // namespace invoicing::manual
