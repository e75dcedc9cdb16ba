// Reading an apportionment profile's percentages back from the CSV file its export writes
// (UTF-8, optional byte order mark, fields in double quotes with quotes doubled, ";" between
// fields, CR LF or LF between lines; separators and line breaks may stand inside a quoted
// field). Every row must name an item of the profile by classification and cost-centre name
// and carry a percentage from 0 to 100 (digits whose right-most "," or "." is the decimal mark);
// a file with any bad row changes nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace registers::apportionment {

// The records of a CSV text, each a list of fields.
std::vector<std::vector<std::string>> parse_csv(std::string_view text);
// The records of a CSV file, read by blocks after its size was checked against the limit of
// imported files; a file that cannot be read raises std::runtime_error with the reason.
std::vector<std::vector<std::string>> read_csv_file(const std::filesystem::path& path);

struct CsvImport {
  int updated = 0;   // items whose percentage was written
  int bad_line = 0;  // the first refused line of the file (from 1); 0 when all were read
};

// Writes the percentages of the file's rows into the profile's items in one transaction, or
// nothing when a row is refused: a header other than the export's, a row of another item
// count, an unknown or repeated item, or a percentage that is not a number from 0 to 100.
CsvImport import_percentages(std::int64_t profile_id, std::string_view csv_text);
CsvImport import_percentages(std::int64_t profile_id,
                             const std::vector<std::vector<std::string>>& records);

}  // namespace registers::apportionment
