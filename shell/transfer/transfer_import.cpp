// Cls_Transfer::Import: a package applied to one destination database in one transaction.
// Each table's rows are staged in a temporary table of the destination's own column types
// (every value bound in arrays), then merged by key with two set statements: the update of
// rows whose key exists and the insertion of the others. A set statement the destination
// refuses is run again row by row, each row under a savepoint, so that the refused rows are
// counted and reported and the others merged.
#include <fmt/format.h>

#include <map>
#include <set>
#include <stdexcept>

#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/literal.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "shell/transfer/Cls_Transfer.h"
#include "shell/transfer/table_catalog.h"
#include "shell/transfer/table_package.h"

namespace {

using namespace shell::transfer;

constexpr size_t kStageChunkRows = 10000;
constexpr size_t kSqlLineLength = 500;

struct ConfigRow {
  std::string table;
  std::string member;
  std::string exception;
  std::string field;
  std::string key;
  bool force = false;
  bool update = false;
};

// Two destination columns that identify the row a new order line or installment replaces.
struct ReplacedBy {
  const char* first;
  const char* second;
};
const std::map<std::string, ReplacedBy>& replaced_rows() {
  static const std::map<std::string, ReplacedBy> kTables = {
      {"sell_order_toreceive", {"seto_vivi_fkey", "seto_sequ"}},
      {"sell_order_iten", {"seli_vivi_fkey", "seli_prod_fkey"}},
      {"sell_order_budget_toreceive", {"setb_sebu_fkey", "setb_sequ"}},
      {"sell_order_budget_iten", {"sebi_sebu_fkey", "sebi_prod_fkey"}}};
  return kTables;
}

bool flag(const std::optional<std::string>& v) {
  if (!v) return false;
  const std::string t = vb::UCase(vb::Trim(*v));
  return t == "1" || t == "-1" || t == "TRUE" || t == "VERDADEIRO";
}

std::string trimmed(const std::optional<std::string>& v) { return v ? vb::Trim(*v) : ""; }

[[noreturn]] void refuse(const std::string& text) {
  throw PackageError(text + " Nada foi importado.");
}

std::vector<ConfigRow> read_config(const RowTable& t) {
  static const std::set<std::string> kCarried = {
      "tran_order",          "tran_table_name",       "tran_filename",
      "tran_field_transfer", "tran_field1_exception", "tran_force_exported",
      "tran_field_pkey",     "tran_field_pkey_type",  "tran_execute_update"};
  for (size_t c = 0; c < t.columns.size(); ++c) {
    const std::string name = folded(t.columns[c].name);
    if (kCarried.count(name)) continue;
    bool has_text = false;
    for (const auto& row : t.rows) has_text = has_text || !trimmed(row[c]).empty();
    if (name == "tran_execute_sql" || name == "tran_where_clause" || name == "tran_order_clause" ||
        has_text)
      refuse(fmt::format(
          "O pacote de dados traz \"{}\" na sua configuração, que não é aceito: um pacote carrega "
          "apenas dados, nunca instruções SQL.",
          t.columns[c].name));
  }
  const auto get = [&](const std::vector<std::optional<std::string>>& row,
                       const char* name) -> std::optional<std::string> {
    const int i = t.column(name);
    return i < 0 ? std::nullopt : row[static_cast<size_t>(i)];
  };
  std::vector<ConfigRow> out;
  for (const auto& row : t.rows) {
    ConfigRow r;
    r.table = trimmed(get(row, "tran_table_name"));
    std::string base = trimmed(get(row, "tran_filename"));
    r.member = (base.empty() ? r.table : base) + kRowsExtension;
    r.exception = trimmed(get(row, "tran_field1_exception"));
    r.field = trimmed(get(row, "tran_field_transfer"));
    r.key = trimmed(get(row, "tran_field_pkey"));
    r.force = flag(get(row, "tran_force_exported"));
    r.update = flag(get(row, "tran_execute_update"));
    if (r.table.empty()) refuse("A configuração do pacote de dados traz uma tabela sem nome.");
    if (r.key.empty() || trimmed(get(row, "tran_field_pkey_type")).empty() ||
        !get(row, "tran_execute_update"))
      refuse(fmt::format(
          "A configuração da tabela \"{}\" no pacote de dados não informa a coluna chave, o seu "
          "tipo ou se os registros existentes são atualizados.",
          r.table));
    if (r.force && r.field.empty())
      refuse(fmt::format(
          "A configuração da tabela \"{}\" no pacote de dados pede a data de transferência sem "
          "informar a sua coluna.",
          r.table));
    out.push_back(std::move(r));
  }
  return out;
}

// Only the tables the receiving site's own configuration names may be written, whatever the
// package's configuration asks: a package cannot reach the users, rights or settings of a site
// that did not choose to receive them.
void refuse_unaccepted(const std::vector<ConfigRow>& config,
                       const std::vector<std::string>& accepted) {
  std::set<std::string> names;
  for (const std::string& t : accepted) names.insert(folded(vb::Trim(t)));
  for (const ConfigRow& r : config)
    if (!names.count(folded(r.table)))
      refuse(fmt::format(
          "O pacote de dados traz a tabela \"{}\", que a configuração de recebimento deste "
          "local não aceita.",
          r.table));
}

class TableMerge {
 public:
  TableMerge(db::Connection& d, const ConfigRow& cfg, const RowTable& rows, bool spare_prices,
             RunProgress* progress, RunStatus* list, int& errors)
      : d_(d),
        cfg_(cfg),
        rows_(rows),
        spare_prices_(spare_prices),
        progress_(progress),
        list_(list),
        errors_(errors) {}

  void run() {
    resolve_columns();
    stage();
    if (cfg_.update) update_phase();
    insert_phase();
    d_.execute("DROP TABLE " + stage_);
  }

 private:
  struct Staged {
    const TableColumn* column;
    int package_index;  // -1: not carried (the forced transfer date)
  };

  void resolve_columns() {
    auto columns = table_columns(d_, cfg_.table);
    if (!columns)
      refuse(fmt::format("A tabela \"{}\" do pacote de dados não existe no banco de dados {}.",
                         cfg_.table, vb::UCase(d_.params().database)));
    dest_ = std::move(*columns);
    std::set<std::string> seen;
    for (size_t i = 0; i < rows_.columns.size(); ++i) {
      const std::string& name = rows_.columns[i].name;
      if (!cfg_.exception.empty() && folded(name) == folded(cfg_.exception)) continue;
      const TableColumn* c = find_column(dest_, name);
      if (!c)
        refuse(fmt::format(
            "A tabela \"{}\" do pacote de dados traz a coluna \"{}\", que não existe no banco de "
            "dados {}.",
            cfg_.table, name, vb::UCase(d_.params().database)));
      if (!seen.insert(folded(c->name)).second)
        refuse(fmt::format("A tabela \"{}\" do pacote de dados traz a coluna \"{}\" duas vezes.",
                           cfg_.table, name));
      staged_.push_back({c, static_cast<int>(i)});
    }
    key_ = find_column(dest_, cfg_.key);
    if (!key_ || !seen.count(folded(key_->name)))
      refuse(fmt::format(
          "A coluna chave \"{}\" da tabela \"{}\" não está no pacote de dados ou no banco de "
          "dados de destino.",
          cfg_.key, cfg_.table));
    if (cfg_.force) {
      forced_ = find_column(dest_, cfg_.field);
      if (!forced_)
        refuse(fmt::format(
            "A coluna de transferência \"{}\" da tabela \"{}\" não existe no banco de dados de "
            "destino.",
            cfg_.field, cfg_.table));
      if (!seen.count(folded(forced_->name))) staged_.push_back({forced_, -1});
    }
    table_ = db::quote_identifier(cfg_.table);
    stage_ = db::quote_identifier("ie_" + folded(cfg_.table));
  }

  void stage() {
    d_.execute("DROP TABLE IF EXISTS pg_temp." + stage_);
    std::string ddl = "CREATE TEMP TABLE " + stage_ + " (voq_ord bigint, voq_new boolean";
    for (const Staged& s : staged_)
      ddl += ", " + db::quote_identifier(s.column->name) + " " + s.column->type;
    d_.execute(ddl + ")");

    std::string sql = "INSERT INTO " + stage_ + " (voq_ord";
    std::string select = " SELECT u.o";
    std::string from = " FROM unnest(CAST($1 AS bigint[])";
    for (size_t i = 0; i < staged_.size(); ++i) {
      sql += ", " + db::quote_identifier(staged_[i].column->name);
      select += fmt::format(", CAST(u.c{} AS {})", i, staged_[i].column->type);
      from += fmt::format(", CAST(${} AS text[])", i + 2);
    }
    sql += ")" + select + from + ") AS u(o";
    for (size_t i = 0; i < staged_.size(); ++i) sql += fmt::format(", c{}", i);
    sql += ")";

    for (size_t start = 0; start < rows_.rows.size(); start += kStageChunkRows) {
      const size_t end = std::min(rows_.rows.size(), start + kStageChunkRows);
      std::vector<std::string> arrays(staged_.size() + 1, "{");
      for (size_t r = start; r < end; ++r) {
        const char* comma = r == start ? "" : ",";
        arrays[0] += comma + std::to_string(r + 1);
        for (size_t i = 0; i < staged_.size(); ++i) {
          arrays[i + 1] += comma;
          const int p = staged_[i].package_index;
          append_array_element(arrays[i + 1],
                               p < 0 ? std::nullopt : rows_.rows[r][static_cast<size_t>(p)]);
        }
      }
      std::vector<db::Value> params;
      for (std::string& a : arrays) params.emplace_back(a + "}");
      try {
        d_.execute(sql, params);
      } catch (const db::Error& e) {
        refuse(
            fmt::format("A tabela \"{}\" do pacote de dados tem um valor que o banco de "
                        "dados de destino não aceita: {}",
                        cfg_.table, e.what()));
      }
    }
    if (forced_)
      d_.execute("UPDATE " + stage_ + " SET " + db::quote_identifier(forced_->name) +
                 " = GETDATE()");
    refuse_repeated_keys();
  }

  // A key carried twice would be merged into one row whichever came last: the package is
  // refused whole, naming the table and the key.
  void refuse_repeated_keys() {
    const std::string k = db::quote_identifier(key_->name);
    db::Recordset twice =
        d_.open("SELECT " + k + "::text FROM " + stage_ + " WHERE " + k + " IS NOT NULL GROUP BY " +
                k + " HAVING count(*) > 1 ORDER BY " + k + " LIMIT 1");
    if (!twice.EOF_())
      refuse(fmt::format(
          "A tabela \"{}\" do pacote de dados traz a chave \"{}\" ({}) mais de uma vez.",
          cfg_.table, twice.Fields(0).Value().text_or_empty(), key_->name));
  }

  bool is_price(const TableColumn& c) const {
    for (const std::string& p : price_columns())
      if (folded(c.name) == p) return true;
    return false;
  }

  std::string key_match() const {
    const std::string k = db::quote_identifier(key_->name);
    return "d." + k + " = s." + k;
  }

  void update_phase() {
    Adicionar(" - Atualizando dados de [" + cfg_.table + "]");
    std::string set;
    for (const Staged& s : staged_) {
      if (spare_prices_ && is_price(*s.column)) continue;
      const std::string c = db::quote_identifier(s.column->name);
      set += (set.empty() ? "" : ", ") + c + " = s." + c;
    }
    if (set.empty()) return;
    const std::string sql =
        "UPDATE " + table_ + " AS d SET " + set + " FROM " + stage_ + " AS s WHERE " + key_match();
    run_rows(sql, "",
             "s." + db::quote_identifier(key_->name) + " IN (SELECT " +
                 db::quote_identifier(key_->name) + " FROM " + table_ + ")");
  }

  void insert_phase() {
    Adicionar(" - Inserindo novos dados em [" + cfg_.table + "]");
    const std::string k = db::quote_identifier(key_->name);
    // NOT EXISTS, not NOT IN: a destination row whose key is NULL must not hide every new row.
    d_.execute("UPDATE " + stage_ + " AS s SET voq_new = s." + k + " IS NOT NULL AND NOT EXISTS " +
               "(SELECT 1 FROM " + table_ + " AS d WHERE " + key_match() + ")");
    report_keyless_rows();

    const auto replaced = replaced_rows().find(folded(cfg_.table));
    if (replaced != replaced_rows().end()) {
      const TableColumn* a = staged_column(replaced->second.first);
      const TableColumn* b = staged_column(replaced->second.second);
      if (a && b) {
        const std::string qa = db::quote_identifier(a->name), qb = db::quote_identifier(b->name);
        run_rows("DELETE FROM " + table_ + " AS d USING " + stage_ +
                     " AS s WHERE s.voq_new AND d." + qa + " = s." + qa + " AND d." + qb + " = s." +
                     qb,
                 "", "s.voq_new");
      }
    }

    std::string columns;
    bool overriding = false;
    for (const Staged& s : staged_) {
      columns += (columns.empty() ? "" : ", ") + db::quote_identifier(s.column->name);
      overriding = overriding || s.column->identity_always;
    }
    run_rows("INSERT INTO " + table_ + " (" + columns + ")" +
                 (overriding ? " OVERRIDING SYSTEM VALUE" : "") + " SELECT " + columns + " FROM " +
                 stage_ + " AS s WHERE s.voq_new",
             " ORDER BY s.voq_ord", "s.voq_new");
    advance_sequences();
    if (progress_) progress_->set_value(0);
  }

  // A package row without a key cannot be matched or placed: it is counted and reported.
  void report_keyless_rows() {
    db::Recordset keyless = d_.open("SELECT voq_ord FROM " + stage_ + " WHERE " +
                                    db::quote_identifier(key_->name) + " IS NULL ORDER BY voq_ord");
    for (; !keyless.EOF_(); keyless.MoveNext())
      report(fmt::format("A linha {} da tabela \"{}\" no pacote de dados não tem valor na coluna "
                         "chave \"{}\" e não foi importada.",
                         keyless.Fields(0).Value().text_or_empty(), cfg_.table, key_->name),
             "");
  }

  const TableColumn* staged_column(const char* name) const {
    for (const Staged& s : staged_)
      if (folded(s.column->name) == name) return s.column;
    return nullptr;
  }

  // Identity and serial columns that took the package's values: their sequence continues
  // after the highest value, so the destination's own next rows get new numbers.
  void advance_sequences() {
    for (const Staged& s : staged_) {
      db::Recordset seq = d_.open("SELECT pg_get_serial_sequence($1, $2) AS seq",
                                  {db::Value(table_), db::Value(s.column->name)});
      const std::string name = seq.Fields(0).Value().text_or_empty();
      if (name.empty()) continue;
      const std::string c = db::quote_identifier(s.column->name);
      d_.open("SELECT setval(CAST($1 AS regclass), m) FROM (SELECT max(" + c + ") AS m FROM " +
                  table_ +
                  ") x WHERE m IS NOT NULL AND m > COALESCE(pg_sequence_last_value(CAST($1 AS "
                  "regclass)), 0)",
              {db::Value(name)});
    }
  }

  // Runs the set statement `sql` (whose WHERE part is already open) and `tail`; when the
  // destination refuses it, runs it again for one staged row at a time, the rows being those
  // `rows_where` selects from the staging table.
  void run_rows(const std::string& sql, const std::string& tail, const std::string& rows_where) {
    try {
      std::int64_t done = 0;
      d_.with_savepoint([&] { done = d_.execute(sql + tail); });
      if (progress_) {
        progress_->set_max(static_cast<double>(std::max<std::int64_t>(1, done)));
        progress_->set_value(static_cast<double>(done));
      }
      return;
    } catch (const db::Error&) {
    }
    db::Recordset ords = d_.open("SELECT s.voq_ord FROM " + stage_ + " AS s WHERE " + rows_where +
                                 " ORDER BY s.voq_ord");
    if (progress_) {
      progress_->set_value(0);
      progress_->set_max(std::max<long>(1, ords.RecordCount()));
    }
    const std::string one = sql + " AND s.voq_ord = $1";
    for (long position = 1; !ords.EOF_(); ords.MoveNext(), ++position) {
      if (progress_) progress_->set_value(static_cast<double>(position));
      const db::Value ord = ords.Fields(0).Value();
      try {
        d_.with_savepoint([&] { d_.execute(one, {ord}); });
      } catch (const db::Error& e) {
        report(e.what(), one + " [$1 = " + ord.text_or_empty() + "]");
      }
    }
  }

  void report(const std::string& description, const std::string& statement) {
    ++errors_;
    if (!list_) return;
    list_->plain("Error: " + description);
    if (statement.empty()) return;
    const std::string text = "Last SQL: " + statement;
    for (size_t at = 0; at < text.size(); at += kSqlLineLength)
      list_->plain(text.substr(at, kSqlLineLength));
  }

  void Adicionar(const std::string& text) {
    if (list_) list_->dated(text);
  }

  db::Connection& d_;
  const ConfigRow& cfg_;
  const RowTable& rows_;
  bool spare_prices_;
  RunProgress* progress_;
  RunStatus* list_;
  int& errors_;
  std::vector<TableColumn> dest_;
  std::vector<Staged> staged_;
  const TableColumn* key_ = nullptr;
  const TableColumn* forced_ = nullptr;
  std::string table_;
  std::string stage_;
};

}  // namespace

bool Cls_Transfer::Import(db::Connection& destination, const std::string& package_path,
                          RunProgress* progress, RunStatus* list, int& error_count) {
  refusal_.clear();
  int errors = 0;
  try {
    const Package package = read_package(package_path, key_);
    const std::vector<ConfigRow> config = read_config(package.members.front().rows);
    refuse_unaccepted(config, accepted_);
    const bool spare_prices =
        Marn_Generic::GetSetting("TRANSFER_PRODUTO_NO_PRICE", &destination) == "1";
    destination.begin_transaction();
    try {
      for (const ConfigRow& cfg : config) {
        const PackageMember* member = nullptr;
        for (const PackageMember& m : package.members)
          if (folded(m.name) == folded(cfg.member) && m.table != kConfigTable) member = &m;
        if (!member || member->rows.rows.empty()) continue;
        TableMerge(destination, cfg, member->rows, spare_prices, progress, list, errors).run();
      }
      destination.commit();
    } catch (...) {
      if (destination.transaction_depth() > 0) destination.rollback();
      throw;
    }
  } catch (const PackageError& e) {
    refusal_ = e.what();
  } catch (const db::Error& e) {
    refusal_ = fmt::format("Erro ao importar o pacote de dados: {} Nada foi importado.", e.what());
  }
  if (!refusal_.empty()) {
    vb::MsgBox(refusal_, vb::vbExclamation, core::kAppTitle);
    return false;
  }
  error_count += errors;
  return true;
}
