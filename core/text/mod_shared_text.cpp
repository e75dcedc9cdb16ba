#include "core/text/mod_shared_text.h"

#include <fmt/format.h>

#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace mod_Shared {

void SplitWords(std::string_view text, std::vector<std::string>& words) {
  words.clear();
  std::size_t start = 0;
  for (std::size_t blank = text.find(' '); blank != std::string_view::npos;
       blank = text.find(' ', start)) {
    words.emplace_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  words.emplace_back(text.substr(start));
}

namespace {

struct ItemTable {
  const char* table;
  const char* prefix;
};

const ItemTable* item_table(int kind) {
  static const ItemTable kTables[] = {
      {"quotation_distributor_iten", "qdit"},
      {"buy_order_iten", "buoi"},
      {"fiscal_document_out_item", "fiot"},
  };
  return kind >= 1 && kind <= 3 ? &kTables[kind - 1] : nullptr;
}

double number_or_zero(const db::Value& v) { return v.is_null() ? 0 : v.to_double(); }

}  // namespace

double GetUnitConversionFactor(std::string_view unit, double quantity, std::string_view item_key,
                               int kind) {
  const ItemTable* item = item_table(kind);
  if (!item) return -1;
  const std::string sql = fmt::format(
      "select pumc_orig_unme_fkey, pumc_orig_qtde, pumc_dest_qtde from {0}"
      " inner join product_unit_conversion on {1}_pumc_fkey = pumc_pkey where {1}_pkey = $1",
      item->table, item->prefix);
  db::Recordset rs = Session().Connection().open(sql, {db::Value(item_key)});
  if (rs.EOF_()) return 0;

  const std::string origin_unit =
      vb::Trim(rs.Fields("pumc_orig_unme_fkey").Value().text_or_empty());
  if (vb::StrComp(origin_unit, vb::Trim(unit), vb::vbTextCompare) != 0) return -1;
  const double origin_quantity = number_or_zero(rs.Fields("pumc_orig_qtde").Value());
  if (origin_quantity == 1) return quantity * number_or_zero(rs.Fields("pumc_dest_qtde").Value());
  if (origin_quantity == 0) return 0;  // no usable conversion rather than a division by zero
  return quantity / origin_quantity;
}

std::int16_t GetColorR(std::int32_t colour) { return static_cast<std::int16_t>(colour & 0xFF); }
std::int16_t GetColorG(std::int32_t colour) {
  return static_cast<std::int16_t>((colour >> 8) & 0xFF);
}
std::int16_t GetColorB(std::int32_t colour) {
  return static_cast<std::int16_t>((colour >> 16) & 0xFF);
}

}  // namespace mod_Shared
