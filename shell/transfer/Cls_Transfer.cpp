#include "shell/transfer/Cls_Transfer.h"

#include <fmt/format.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "core/session/session_context.h"
#include "platform/db/literal.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "shell/transfer/table_catalog.h"
#include "shell/transfer/table_package.h"

namespace fs = std::filesystem;

namespace shell::transfer {

const std::vector<std::string>& price_columns() {
  static const std::vector<std::string> kColumns = {
      "prod_gain_perc", "prod_sell_price", "prod_gain_per2", "prod_sell_pric2",
      "prod_gain_per3", "prod_sell_pric3", "prod_gain_per4", "prod_sell_pric4"};
  return kColumns;
}

}  // namespace shell::transfer

namespace {

using namespace shell::transfer;

// The configuration columns a package carries: what the receiving side needs to merge, and
// no SQL text.
const std::vector<std::string>& carried_config_columns() {
  static const std::vector<std::string> kColumns = {
      "tran_order",          "tran_table_name",       "tran_filename",
      "tran_field_transfer", "tran_field1_exception", "tran_force_exported",
      "tran_field_pkey",     "tran_field_pkey_type",  "tran_execute_update"};
  return kColumns;
}

void set_progress(RunProgress* bar, double value, double max = -1) {
  if (!bar) return;
  if (max >= 0) bar->set_max(max);
  bar->set_value(value);
}

void status(RunStatus* list, const std::string& text) {
  if (list) list->dated(text);
}

std::string text_of(const db::Recordset& rs, const char* name) {
  return rs.Fields(name).Value().text_or_empty();
}

void empty_folder(const fs::path& folder, bool only_rows_members = false) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec)) continue;
    if (only_rows_members && e.path().extension() != kRowsExtension) continue;
    fs::remove(e.path(), ec);
  }
}

// The first three letters of the session's branch city, upper-cased, read in `conn`.
std::string site_prefix(db::Connection& conn) {
  const SessionContext& s = Session();
  db::Recordset rs = conn.open("SELECT site_city FROM Site WHERE site_pkey = $1",
                               {db::Value(s.CompanyCode + s.BranchCode)});
  if (rs.EOF_()) return {};
  return vb::Left(vb::UCase(vb::Trim(rs.Fields(0).Value().text_or_empty())), 3);
}

std::string two(int n) { return fmt::format("{:02}", n); }

std::string package_name(const std::string& prefix, const vb::DateTime& at, int days) {
  std::string name = prefix + "_" + two(at.day()) + two(at.month()) +
                     fmt::format("{:04}", at.year()) + "_" + two(at.hour()) + two(at.minute()) +
                     two(at.second());
  if (days != 0) name += "_RETR_" + std::to_string(days);
  return name + ".VOQ";
}

[[noreturn]] void bad_config(const std::string& table, const std::string& what) {
  throw std::runtime_error(
      fmt::format("A configuração de transferência da tabela \"{}\" {}.", table, what));
}

}  // namespace

void Cls_Transfer::Path(const std::string& folder) {
  path_ = vb::Trim(folder);
  if (!path_.empty() && path_.back() != '/') path_ += '/';
}

bool Cls_Transfer::Export(db::Connection& source, const std::string& source_key,
                          std::string& file_name, double& file_length, RunProgress* progress,
                          RunStatus* list, int days) {
  const std::string prefix = site_prefix(source);
  if (path_.empty())
    throw vb::RuntimeError(-1, "A propriedade PATH não foi especificada.", "Cls_Transfer.Export()");
  if (key_.empty())
    throw vb::RuntimeError(
        -2,
        fmt::format("A origem de envio \"{}\" não tem chave de transferência configurada "
                    "(tdbs_package_key): sem ela o pacote não pode ser assinado.",
                    source_key),
        "Cls_Transfer.Export()");
  fs::create_directories(path_);
  empty_folder(path_);
  file_name.clear();
  file_length = 0;
  exported_source_ = source_key;
  exported_tables_.clear();
  stamps_.clear();

  db::Recordset config =
      source.open("SELECT * FROM VOQ_Transfer_Tables WHERE tran_tdbs_fkey = $1 ORDER BY tran_order",
                  {db::Value(source_key)});
  Package package;
  package.source = source_key;
  package.site = prefix;
  PackageMember config_member{kConfigMember, kConfigTable, {}};
  for (const std::string& c : carried_config_columns())
    config_member.rows.columns.push_back({c, "text"});
  package.members.push_back(std::move(config_member));
  std::set<std::string> member_names = {folded(kConfigMember)};

  set_progress(progress, 0, config.RecordCount() + 1);
  for (long position = 1; !config.EOF_(); config.MoveNext(), ++position) {
    set_progress(progress, position);
    std::vector<std::optional<std::string>> carried;
    for (const std::string& c : carried_config_columns()) {
      const db::Value v = config.Fields(c).Value();
      carried.push_back(v.is_null() ? std::nullopt : std::optional<std::string>(vb::CStr(v)));
    }
    package.members.front().rows.rows.push_back(std::move(carried));

    const std::string table = vb::Trim(text_of(config, "tran_table_name"));
    exported_tables_.push_back(table);
    const std::string field = vb::Trim(text_of(config, "tran_field_transfer"));
    const std::string key = vb::Trim(text_of(config, "tran_field_pkey"));
    const std::string where = vb::Trim(text_of(config, "tran_where_clause"));
    const std::string order = vb::Trim(text_of(config, "tran_order_clause"));
    std::string base = vb::Trim(text_of(config, "tran_filename"));
    if (base.empty()) base = table;

    const auto columns = table_columns(source, table);
    if (!columns) bad_config(table, "nomeia uma tabela que não existe neste banco de dados");
    const TableColumn* field_column = field.empty() ? nullptr : find_column(*columns, field);
    if (!field.empty() && !field_column)
      bad_config(table,
                 fmt::format("nomeia a coluna de transferência \"{}\", que não existe", field));
    const TableColumn* key_column = find_column(*columns, key);
    if (field_column && !key_column) bad_config(table, "não informa uma coluna chave existente");

    std::string sql = "SELECT ";
    for (size_t i = 0; i < columns->size(); ++i)
      sql += (i ? ", " : "") +
             fmt::format("CAST({} AS text)", db::quote_identifier((*columns)[i].name));
    sql += " FROM " + db::quote_identifier(table);
    std::vector<std::string> conditions;
    std::vector<db::Value> params;
    if (field_column) {
      const std::string f = db::quote_identifier(field_column->name);
      // A row without days of its own sends unstamped rows only.
      const db::Value repeat = config.Fields("tran_days_repeat").Value();
      const long window = days != 0          ? days
                          : repeat.is_null() ? 0
                                             : static_cast<long>(repeat.to_long());
      if (window != 0) {
        conditions.push_back(fmt::format(
            "({0} IS NULL OR {0} >= CAST(GETDATE() AS date) - CAST($1 AS integer))", f));
        params.emplace_back(static_cast<long>(window));
      } else {
        conditions.push_back(f + " IS NULL");
      }
    }
    // The sending site's own condition and order, from its own configuration.
    if (!where.empty()) conditions.push_back("(" + where + ")");
    for (size_t i = 0; i < conditions.size(); ++i) sql += (i ? " AND " : " WHERE ") + conditions[i];
    if (!order.empty()) sql += " ORDER BY " + order;

    status(list, " - Exportando [" + table + "]");
    db::Recordset rows = source.open(sql, params);
    if (rows.EOF_()) {
      status(list, " - Sem Registros Novos [" + table + "]");
      continue;
    }
    status(list, fmt::format(" - {} Registros Novos [{}]", rows.RecordCount(), table));
    PackageMember member{base + kRowsExtension, table, {}};
    if (!member_names.insert(folded(member.name)).second)
      bad_config(table, fmt::format("usa o nome de arquivo \"{}\" de outra tabela", base));
    for (const TableColumn& c : *columns) member.rows.columns.push_back({c.name, c.type});
    Stamp stamp;
    if (field_column) stamp = {table, field_column->name, key_column->name, key_column->type, {}};
    const int key_index = key_column ? static_cast<int>(key_column - columns->data()) : -1;
    const int count = rows.field_count();
    member.rows.rows.reserve(static_cast<size_t>(rows.RecordCount()));
    for (; !rows.EOF_(); rows.MoveNext()) {
      std::vector<std::optional<std::string>> row;
      row.reserve(static_cast<size_t>(count));
      for (int c = 0; c < count; ++c) {
        const db::Value v = rows.Fields(c).Value();
        row.push_back(v.is_null() ? std::nullopt : std::optional<std::string>(v.text_or_empty()));
      }
      if (field_column && row[static_cast<size_t>(key_index)])
        stamp.keys.push_back(*row[static_cast<size_t>(key_index)]);
      member.rows.rows.push_back(std::move(row));
    }
    if (field_column) stamps_.push_back(std::move(stamp));
    package.members.push_back(std::move(member));
  }

  if (package.members.size() == 1) return true;
  file_name = package_name(prefix, source.server_now(), days);
  status(list, " - Gerando pacote [" + file_name + "]");
  write_package(path_ + file_name, package, key_);
  status(list, " - Pacote gerado.");
  file_length = static_cast<double>(fs::file_size(path_ + file_name));
  return true;
}

bool Cls_Transfer::Update_Data_Transfered(db::Connection& source, const std::string& source_key,
                                          RunProgress* progress) {
  if (vb::UCase(source_key) != vb::UCase(exported_source_)) return true;
  set_progress(progress, 0, static_cast<double>(stamps_.size()) + 1);
  source.begin_transaction();
  try {
    long position = 0;
    for (const Stamp& s : stamps_) {
      set_progress(progress, static_cast<double>(++position));
      if (s.keys.empty()) continue;
      std::string keys = "{";
      for (size_t i = 0; i < s.keys.size(); ++i) {
        if (i) keys += ',';
        append_array_element(keys, s.keys[i]);
      }
      keys += '}';
      const std::string f = db::quote_identifier(s.column);
      source.execute(
          fmt::format("UPDATE {} SET {} = GETDATE() WHERE {} IS NULL AND {} = ANY("
                      "CAST($1 AS {}[]))",
                      db::quote_identifier(s.table), f, f, db::quote_identifier(s.key), s.key_type),
          {db::Value(keys)});
    }
    source.commit();
  } catch (...) {
    source.rollback();
    throw;
  }
  stamps_.clear();
  return true;
}
