/*
 * Turns a CSV file or pasted spreadsheet cells into the same kind of code-and-quantity lines, then
 * matches such lines to products with one query. The two readers treat a bad quantity differently:
 * the file reader throws and gives up the whole import, while the paste reader drops that row and
 * goes on. The look-up takes the lines of either reader and writes nothing.
 */
#include "products/technical_sheet/component_list.h"

#include <map>

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/text/strict_reader.h"
#include "platform/vb/strings.h"

namespace products::technical_sheet {

// A typed 0 and a text that is no number both return 0; `numeric` tells them apart. It also turns
// false for a number too large for a double, because std::stod throws then.
double typed_number(std::string_view text, bool* numeric) {
  const std::optional<std::string> n = Marn_Generic::sql_number_text(
      db::Value(vb::Trim(std::string(text))), 2, Marn_Generic::DecimalsRule::KeepAll);
  if (numeric) *numeric = n.has_value();
  if (!n) return 0;
  try {
    return std::stod(*n);
  } catch (const std::exception&) {
    if (numeric) *numeric = false;
    return 0;
  }
}

std::vector<ListedLine> read_csv_file(const std::filesystem::path& path) {
  // A quantity above zero, the right-most "," or "." its decimal mark, as the sheet keeps it.
  static const core::FileNumber kQuantity{.name = "Quantidade",
                                          .decimal = core::kEitherDecimal,
                                          .decimals = 10,
                                          .zero = false,
                                          .max = vb::Currency::from_units(999'999'999)};
  std::vector<ListedLine> out;
  core::each_import_line(path, "CP1252", [&](std::string& line, std::size_t number) {
    std::erase(line, '"');
    const std::size_t semi = line.find(';');
    if (semi == std::string::npos || semi == 0) return;
    const std::string quantity = line.substr(semi + 1);
    const core::NumberRead r = core::read_number(quantity, kQuantity, number, 2);
    // A refused quantity such as "Qty" on the first line is passed over as a heading, but "2x"
    // there holds a digit and throws, and so does an empty quantity.
    if (!r.value) {
      // The first line may name the columns.
      if (number == 1 && !vb::Trim(quantity).empty() &&
          vb::Trim(quantity).find_first_of("0123456789") == std::string::npos)
        return;
      throw std::runtime_error(r.problem);
    }
    out.push_back({vb::Trim(line.substr(0, semi)), std::stod(r.exact)});
  });
  return out;
}

std::vector<ListedLine> parse_pasted(std::string_view text) {
  std::vector<ListedLine> out;
  std::string rest = vb::Trim(std::string(text));
  // Each pass cuts one code and one quantity off the front of `rest`, and the loop ends when no
  // tab is left in it.
  while (!rest.empty()) {
    const std::size_t tab = rest.find('\t');
    if (tab == std::string::npos) break;
    ListedLine line{vb::Trim(rest.substr(0, tab)), 0};
    rest = vb::Trim(rest.substr(tab + 1));
    std::string qty;
    const std::size_t end = rest.find("\r\n");
    if (end == std::string::npos) {
      qty = rest;
      rest.clear();
    } else {
      qty = vb::Trim(rest.substr(0, end));
      rest = vb::Trim(rest.substr(end + 2));
    }
    bool numeric = false;
    line.qty = typed_number(qty, &numeric);
    if (!line.code.empty() && numeric && line.qty > 0) out.push_back(line);
  }
  return out;
}

std::vector<ListedProduct> look_up(db::Connection& conn, const std::vector<ListedLine>& lines) {
  std::vector<std::string> codes;
  for (const ListedLine& l : lines) codes.push_back(l.code);
  std::map<std::string, ListedProduct> found;  // by code in capitals
  // DISTINCT ON with this ORDER BY keeps the lowest prod_pkey of a code that several products
  // share. The match and the map key both ignore case, so a line "ab1" finds product "AB1".
  for (db::Recordset rs = conn.open(
           "SELECT DISTINCT ON (upper(rtrim(prod_bar__code))) prod_bar__code, prod_pkey, prod_desc,"
           " prod_unit FROM Product WHERE rtrim(prod_bar__code)::citext = ANY($1::citext[])"
           " ORDER BY upper(rtrim(prod_bar__code)), prod_pkey",
           {db::Value(core::text_array(codes))});
       !rs.EOF_(); rs.MoveNext())
    found[vb::UCase(core::trimmed(rs, 0))] = {core::trimmed(rs, 0), core::trimmed(rs, 2),
                                              core::trimmed(rs, 3), 0, core::trimmed(rs, 1)};
  std::vector<ListedProduct> out;
  for (const ListedLine& l : lines) {
    const auto f = found.find(vb::UCase(l.code));
    if (f == found.end()) continue;
    // A copy, because two lines may name one code: A1 with 2 and A1 with 3 give two entries with
    // their own quantities.
    ListedProduct p = f->second;
    p.qty = l.qty;
    out.push_back(p);
  }
  return out;
}

}  // namespace products::technical_sheet
