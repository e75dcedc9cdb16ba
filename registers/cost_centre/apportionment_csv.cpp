#include "registers/cost_centre/apportionment_csv.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/text/strict_reader.h"
#include "registers/cost_centre/apportionment_profiles.h"

namespace registers::apportionment {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string blank_trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A file's percentage read strictly: digits whose right-most "," or "." is the decimal mark, from
// 0 to 100, in "." form cut (not rounded) to two decimals.
std::optional<std::string> file_percentage(const std::string& field, int line) {
  static const core::FileNumber kPercentage{
      .name = "Percentual", .decimal = core::kEitherDecimal, .max = vb::Currency::from_units(100)};
  const core::NumberRead r =
      core::read_number(field, kPercentage, static_cast<std::size_t>(line), 3);
  if (!r.value) return std::nullopt;
  const std::int64_t cents = r.value->raw() / (vb::Currency::kScale / 100);
  return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") +
         std::to_string(cents % 100);
}

// The records of a CSV text handed over in pieces: a quote, a separator or a line end may stand
// on either side of where one piece ends and the next begins.
class CsvRecords {
 public:
  void feed(std::string_view text) {
    for (char c : text) put(c);
  }
  std::vector<std::vector<std::string>> finish() {
    if (any_ || !field_.empty()) end_record();
    return std::move(records_);
  }

 private:
  void put(char c) {
    if (after_cr_) {
      after_cr_ = false;
      if (c == '\n') return;  // CR LF ends one record
    }
    if (quote_in_quotes_) {
      quote_in_quotes_ = false;
      if (c == '"') {
        field_ += '"';
        return;
      }
      quoted_ = false;
    }
    if (quoted_) {
      if (c == '"')
        quote_in_quotes_ = true;
      else
        field_ += c;
      return;
    }
    if (c == '"') {
      quoted_ = true;
      any_ = true;
    } else if (c == ';') {
      record_.push_back(std::move(field_));
      field_.clear();
      any_ = true;
    } else if (c == '\r' || c == '\n') {
      after_cr_ = c == '\r';
      if (any_ || !field_.empty()) end_record();
      field_.clear();
      record_.clear();
      any_ = false;
    } else {
      field_ += c;
      any_ = true;
    }
  }
  void end_record() {
    record_.push_back(std::move(field_));
    records_.push_back(std::move(record_));
    field_.clear();
    record_.clear();
  }

  std::vector<std::vector<std::string>> records_;
  std::vector<std::string> record_;
  std::string field_;
  bool quoted_ = false;
  bool quote_in_quotes_ = false;  // a quote inside quotes: doubled, or the field's end
  bool after_cr_ = false;
  bool any_ = false;  // the current record has begun
};

}  // namespace

std::vector<std::vector<std::string>> parse_csv(std::string_view text) {
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  CsvRecords records;
  records.feed(text);
  return records.finish();
}

std::vector<std::vector<std::string>> read_csv_file(const std::filesystem::path& path) {
  CsvRecords records;
  bool first = true;
  std::string problem;
  const bool read = core::each_import_block(
      path, core::import_file_limit(),
      [&](std::string_view block) {
        if (first && block.substr(0, kBom.size()) == kBom) block.remove_prefix(kBom.size());
        first = false;
        records.feed(block);
      },
      problem);
  if (!read) throw std::runtime_error(problem);
  return records.finish();
}

CsvImport import_percentages(std::int64_t profile_id, std::string_view csv_text) {
  return import_percentages(profile_id, parse_csv(csv_text));
}

CsvImport import_percentages(std::int64_t profile_id,
                             const std::vector<std::vector<std::string>>& records) {
  CsvImport result;
  if (records.empty() ||
      records[0] != std::vector<std::string>{"Classificação", "Centro", "Percentual"}) {
    result.bad_line = 1;
    return result;
  }
  // The profile's items by classification and name; taken once each.
  std::map<std::pair<std::string, std::string>, std::optional<std::int64_t>> items;
  for (db::Recordset rs = open_items(profile_id); !rs.EOF_(); rs.MoveNext()) {
    items[{core::trimmed(rs, 0), core::trimmed(rs, 1)}] = rs.Fields(4).Value().to_long();
  }
  std::vector<std::pair<std::int64_t, std::string>> writes;
  for (std::size_t i = 1; i < records.size(); ++i) {
    const auto& r = records[i];
    const int line = static_cast<int>(i) + 1;
    // The export's footer row: no item, only the total.
    if (r.size() == 3 && blank_trimmed(r[0]).empty() && blank_trimmed(r[1]).empty()) continue;
    auto item =
        r.size() == 3 ? items.find({blank_trimmed(r[0]), blank_trimmed(r[1])}) : items.end();
    const auto percentage = r.size() == 3 ? file_percentage(r[2], line) : std::nullopt;
    if (item == items.end() || !item->second || !percentage) {
      result.bad_line = line;
      return result;
    }
    writes.emplace_back(*item->second, *percentage);
    item->second.reset();
  }
  Marn_Generic::TransactionScope tx("frmAccount_Perfil.cmdImportCSV_Click()");
  for (const auto& [id, percentage] : writes) {
    result.updated += static_cast<int>(update_percentage(id, percentage));
  }
  tx.commit();
  return result;
}

}  // namespace registers::apportionment
