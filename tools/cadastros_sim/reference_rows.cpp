#include "tools/cadastros_sim/reference_rows.h"

#include <sstream>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace cadastros_sim {
namespace {

registers::SimpleRegisterStore store_of(const ReferenceTable& table) {
  return registers::SimpleRegisterStore(
      {table.table, table.key_column, table.scope, table.code_width, table.references});
}

std::vector<std::string> split_fields(const std::string& line) {
  const char separator = line.find(';') != std::string::npos ? ';' : ',';
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == separator && !quoted) {
      fields.push_back(vb::Trim(field));
      field.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  fields.push_back(vb::Trim(field));
  return fields;
}

}  // namespace

std::string key_prefix(registers::KeyScope scope) {
  std::string prefix;
  if (scope != registers::KeyScope::Code) prefix = Session().CompanyCode;
  if (scope == registers::KeyScope::CompanySite) prefix += Session().SiteCode;
  return prefix;
}

std::string code_of_key(const ReferenceTable& table, const std::string& key) {
  const std::string prefix = key_prefix(table.scope);
  return key.rfind(prefix, 0) == 0 ? key.substr(prefix.size()) : key;
}

std::vector<std::string> invalid_row(const ReferenceTable& table, const std::string& code,
                                     const std::string& desc, const std::string& parent_code) {
  std::vector<std::string> invalid;
  const std::string typed = vb::Trim(code);
  if (typed.empty() || (table.code_width > 0 && vb::Len(typed) > table.code_width))
    invalid.emplace_back("Código");
  if (vb::Trim(desc).empty() || vb::Len(vb::Trim(desc)) > table.desc_length)
    invalid.emplace_back("Descrição");
  if (table.parent_name != nullptr) {
    const ReferenceTable* parent = find_table(table.parent_name);
    const std::string key = store_of(*parent).key_of(parent_code);
    if (vb::Trim(parent_code).empty() || !store_of(*parent).load(key)) {
      invalid.emplace_back("Nível acima");
    } else if (table.level_code_width > 0 && invalid.empty()) {
      // A family's code starts with the code of its level above ("0105" under "01").
      const std::string above = registers::filled_code(parent_code, parent->code_width);
      if (registers::filled_code(typed, table.code_width).rfind(above, 0) != 0)
        invalid.emplace_back("Código (deve começar pelo código do nível acima, " + above + ")");
    }
  }
  return invalid;
}

registers::ColumnValues row_values(const ReferenceTable& table, const std::string& code,
                                   const std::string& desc, const std::string& parent_code,
                                   bool inserting) {
  registers::ColumnValues v;
  if (inserting && table.ente_column != nullptr)
    v.emplace_back(table.ente_column, db::Value(Session().CompanyCode));
  if (inserting && table.site_column != nullptr)
    v.emplace_back(table.site_column, db::Value(Session().SiteCode));
  if (table.code_column != nullptr)
    v.emplace_back(
        table.code_column,
        db::Value(table.level_code_width > 0 ? vb::Right(code, table.level_code_width) : code));
  v.emplace_back(table.desc_column, db::Value(desc));
  if (table.parent_column != nullptr) {
    const ReferenceTable* parent = find_table(table.parent_name);
    v.emplace_back(table.parent_column, db::Value(store_of(*parent).key_of(parent_code)));
  }
  return v;
}

std::string import_summary(const ImportResult& result) {
  const auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return count(result.inserted, "registro incluído", "registros incluídos") + " e " +
         count(result.updated, "alterado", "alterados") + ".";
}

ImportResult import_csv(const ReferenceTable& table, const std::string& text) {
  struct Row {
    std::string code, desc, parent;
  };
  ImportResult result;
  std::vector<Row> rows;
  std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::vector<std::string> f = split_fields(line);
    if (f.size() == 1 && f[0].empty()) continue;
    const std::string first = vb::UCase(vb::Left(f[0], 3));
    if (number == 1 && (first == "COD" || first == "CÓD")) continue;  // the line naming the columns
    f.resize(3);
    const std::vector<std::string> invalid = invalid_row(table, f[0], f[1], f[2]);
    if (!invalid.empty()) {
      std::string fields;
      for (const std::string& i : invalid) fields += (fields.empty() ? "" : ", ") + i;
      result.errors.push_back("Linha " + std::to_string(number) + ": " + fields + " inválido.");
      continue;
    }
    rows.push_back({f[0], f[1], f[2]});
  }
  if (!result.errors.empty()) return result;
  const registers::SimpleRegisterStore store = store_of(table);
  Marn_Generic::TransactionScope tx("cadastros_sim.import_csv()");
  for (const Row& r : rows) {
    const std::string code = registers::filled_code(r.code, table.code_width);
    const std::string key = store.key_of(r.code);
    if (store.load(key)) {
      store.update(key, row_values(table, code, r.desc, r.parent, false));
      ++result.updated;
    } else {
      store.insert(key, row_values(table, code, r.desc, r.parent, true));
      ++result.inserted;
    }
  }
  tx.commit();
  return result;
}

}  // namespace cadastros_sim
