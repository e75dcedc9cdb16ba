#include "sales/price_lists/price_list_import.h"

#include <map>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/text/strict_reader.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "sales/price_lists/price_list_store.h"

namespace sales::price_lists {

namespace {

constexpr const char* kSource = "frmDravo_Lista_Preco_Novo_R2.Importar_Listas()";

struct Branch {
  const char* code;
  int first_field;     // 1-based field of its first price (the list replacing 6)
  const char* suffix;  // after the state in list names
};

constexpr Branch kBranchListBranches[] = {{"007", 27, ""}, {"006", 9, ""},    {"005", 21, ""},
                                          {"004", 15, ""}, {"008", 33, "-2"}, {"009", 39, ""}};
// The base import's branches and the field of each one's base price.
constexpr Branch kBaseBranches[] = {
    {"007", 7, ""}, {"006", 4, ""}, {"005", 6, ""}, {"004", 5, ""}, {"001", 8, ""}};

std::string line_error(size_t line, const std::string& what) {
  return "Linha " + std::to_string(line + 1) + " do arquivo: " + what;
}

void require_fields(const std::vector<std::string>& fields, size_t count, size_t line) {
  if (fields.size() < count)
    throw ImportError(line_error(line, "possui " + std::to_string(fields.size()) +
                                           " campos, eram esperados ao menos " +
                                           std::to_string(count) + "."));
}

std::string state_part(const Branch& b) { return branch_state(b.code) + b.suffix; }

// The branch's list standing for numbered list `m`, rebuilt empty under its number, then
// filled with every active product at 0.
long rebuild_list(const Branch& b, int m, const std::string& description,
                  const std::string& observation, bool fill) {
  const long number = Preparar_Lista_Filial(m, b.code);
  Criar_Lista_Preco({.number = number,
                     .name = branch_list_name(b.code, state_part(b), description),
                     .branch = b.code,
                     .replaced = m,
                     .observation = observation});
  if (fill) fill_with_active_products(number);
  return number;
}

std::string status_of(const char* verb, size_t i, size_t n, const Branch& b) {
  return std::string(verb) + std::to_string(i + 1) + " de " + std::to_string(n) + " - " +
         branch_alias(b.code);
}

}  // namespace

std::vector<std::string> split_fields(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t end = line.find(';', start);
    fields.emplace_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

vb::Currency price_cell(const std::string& cell, size_t line, int field) {
  static const core::FileNumber kPrice{.name = "Preço", .decimal = core::kEitherDecimal};
  const std::string text = vb::Replace(cell, "R$", "", 1, -1, vb::vbBinaryCompare);
  const core::NumberRead r =
      core::read_number(text, kPrice, line + 1, static_cast<std::size_t>(field));
  if (!r.value) throw ImportError(r.problem);
  return *r.value;
}

ImportResult import_branch_lists(const std::vector<std::string>& lines,
                                 const ListDescriptions& descriptions, const Progress& progress) {
  require_list_right();
  ImportResult result;
  Marn_Generic::TransactionScope tx(kSource);
  reset_numbered_prices();
  // The 36 list numbers, looked up once: [branch][m - 1].
  std::array<std::array<long, 6>, std::size(kBranchListBranches)> lists{};
  const size_t n = std::size(kBranchListBranches);
  for (size_t i = 0; i < n; ++i) {
    const Branch& b = kBranchListBranches[i];
    progress(status_of("Abrindo Lista Filial ", i, n, b), static_cast<int>(i), static_cast<int>(n));
    for (int m = 6; m >= 1; --m)
      lists[i][m - 1] = rebuild_list(b, m, descriptions[m - 1], "", true);
  }
  const ProductCodes codes;
  const int total = static_cast<int>(lines.size());
  for (size_t l = 0; l < lines.size(); ++l) {
    progress("Importanto Linha " + std::to_string(l + 1) + " de " + std::to_string(total),
             static_cast<int>(l), total);
    const std::vector<std::string> fields = split_fields(lines[l]);
    require_fields(fields, 8, l);
    const std::string code = vb::Trim(fields[0]);
    const std::string product = code.empty() ? std::string() : codes.find(code);
    if (product.empty()) {
      // The first line is the header: its code is not reported.
      if (l > 0) result.unknown_codes.push_back(fields[0]);
      continue;
    }
    require_fields(fields, 44, l);
    // Fields 3 to 8 are lists 6 down to 1.
    std::vector<vb::Currency> numbered;
    for (int f = 8; f >= 3; --f) numbered.push_back(price_cell(fields[f - 1], l, f));
    set_numbered_prices(product, 1, numbered);
    std::vector<std::pair<long, vb::Currency>> prices;
    for (size_t i = 0; i < n; ++i) {
      for (int m = 1; m <= 6; ++m) {
        const int field = kBranchListBranches[i].first_field + (6 - m);
        prices.emplace_back(lists[i][m - 1], price_cell(fields[field - 1], l, field));
      }
    }
    set_item_prices(product, prices);
  }
  tx.commit();
  return result;
}

ImportResult import_base_lists(const std::vector<std::string>& lines,
                               const ListDescriptions& descriptions,
                               const std::array<vb::Currency, 5>& markups,
                               const Progress& progress) {
  require_list_right();
  ImportResult result;
  Marn_Generic::TransactionScope tx("frmDravo_Lista_Preco_Novo.Importar_Listas()");
  reset_numbered_prices();
  const size_t n = std::size(kBaseBranches);
  std::array<long, std::size(kBaseBranches)> base{};
  const std::string derived_from = "Lista de Preço derivada de: ";
  for (size_t i = 0; i < n; ++i) {
    const Branch& b = kBaseBranches[i];
    progress(status_of("Filial ", i, n, b), static_cast<int>(i), static_cast<int>(n));
    base[i] = rebuild_list(b, 6, descriptions[5], derived_from + descriptions[5], true);
  }
  const ProductCodes codes;
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::vector<std::string> fields = split_fields(lines[l]);
    require_fields(fields, 8, l);
    const std::string code = vb::Trim(fields[0]);
    const std::string product = code.empty() ? std::string() : codes.find(code);
    if (product.empty()) continue;
    set_numbered_prices(product, 6, {price_cell(fields[2], l, 3)});
    std::vector<std::pair<long, vb::Currency>> prices;
    for (size_t i = 0; i < n; ++i)
      prices.emplace_back(base[i], price_cell(fields[kBaseBranches[i].first_field - 1], l,
                                              kBaseBranches[i].first_field));
    set_item_prices(product, prices);
  }
  for (int k = 5; k >= 1; --k) derive_numbered_price(k, 6, markups[k - 1], Cents::Rounded);
  for (size_t i = 0; i < n; ++i) {
    const Branch& b = kBaseBranches[i];
    const std::string base_name = branch_list_name(b.code, state_part(b), descriptions[5]);
    for (int k = 5; k >= 1; --k) {
      progress(status_of("Filial ", i, n, b) + " - Gerando Lista " + std::to_string(k),
               static_cast<int>(i), static_cast<int>(n));
      const long list = rebuild_list(b, k, descriptions[k - 1], derived_from + base_name, false);
      derive_list(list, base[i], markups[k - 1], true);
    }
  }
  tx.commit();
  return result;
}

}  // namespace sales::price_lists
