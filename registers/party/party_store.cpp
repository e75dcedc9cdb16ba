#include "registers/party/party_store.h"

#include <fmt/format.h>

#include <exception>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/vb/constants.h"
#include "platform/vb/strings.h"
#include "security/rights/record_rights.h"

namespace registers::party {

namespace {

db::Connection& conn() { return Session().Connection(); }

}  // namespace

db::Value PartyRow::operator[](const std::string& column) const {
  const auto found = columns.find(vb::LCase(column));
  return found == columns.end() ? db::Value::null() : found->second;
}

std::optional<PartyRow> read_row(const PartyKind& kind, const std::string& key) {
  // The user's name in the same statement, from the key as stored without its blanks; its
  // column comes last and is not one of the record's.
  const std::string user = kind.column("cuse_fkey");
  db::Recordset rs =
      conn().open(fmt::format("SELECT r.*, u.cuse_desc FROM {0} r LEFT JOIN VOQ_User u"
                              " ON btrim(r.{1}) <> '' AND u.cuse_pkey = btrim(r.{1})::citext"
                              " WHERE r.{2} = $1",
                              kind.table, user, kind.column("pkey")),
                  {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  PartyRow row;
  const int columns = rs.field_count() - 1;
  for (int i = 0; i < columns; ++i)
    row.columns[vb::LCase(rs.Fields(i).Name())] = rs.Fields(i).Value();
  row.user_name = core::trimmed(rs, columns);
  return row;
}

CodeNameAlias code_name_alias(const PartyKind& kind, const std::string& key) {
  db::Recordset rs =
      conn().open(fmt::format("SELECT {}, {}, {} FROM {} WHERE {} = $1", kind.column("code"),
                              kind.column("desc"), kind.column("alia"), kind.table, kind.key),
                  {db::Value(key)});
  if (rs.EOF_()) return {};
  return {core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}

std::vector<ListEntry> read_list(const std::string& sql, ListText text) {
  std::vector<ListEntry> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({text == ListText::Trimmed ? core::trimmed(rs, 0) : core::text_of(rs, 0),
                   core::trimmed(rs, 1)});
  return out;
}

std::vector<ListEntry> sellers(ListText text) {
  return read_list("SELECT sell_alia, sell_pkey FROM Seller ORDER BY sell_alia, sell_pkey", text);
}

std::vector<ListEntry> lines_of_business(ListText text) {
  return read_list("SELECT ramo_desc, ramo_pkey FROM Ramos ORDER BY ramo_desc, ramo_pkey", text);
}

db::Recordset open_lines_of_business() {
  return conn().open("SELECT * FROM Ramos ORDER BY ramo_desc, ramo_pkey");
}

std::vector<ListEntry> payment_terms(ListText text) {
  return read_list("SELECT tall_desc, tall_pkey FROM Installmenting ORDER BY tall_code, tall_pkey",
                   text);
}

std::string navigate(const PartyKind& kind, int direction, NavigateBy by,
                     const std::string& value) {
  // Names compare folded (lower case, no accents), as the users' text order has them.
  const std::string column = by == NavigateBy::Name
                                 ? fmt::format("voq_unaccent({}::text)", kind.column("desc"))
                                 : fmt::format("lower({}::text)", kind.column("code"));
  const char* folded_value = by == NavigateBy::Name ? "voq_unaccent($1)" : "lower($1)";
  std::string where;
  bool ascending = true;
  switch (direction) {
    case 0:
      break;
    case 1:
      ascending = false;
      break;
    case 2:
      where = fmt::format(" WHERE {} < {}", column, folded_value);
      ascending = false;
      break;
    case 3:
      where = fmt::format(" WHERE {} > {}", column, folded_value);
      break;
    default:
      return {};
  }
  const std::string sql = fmt::format(
      "SELECT {0} FROM {1}{2} ORDER BY {3} {4}, {0} {5} LIMIT 1", kind.column("pkey"), kind.table,
      where, column, ascending ? "ASC NULLS FIRST" : "DESC NULLS LAST", ascending ? "ASC" : "DESC");
  db::Recordset rs = where.empty() ? conn().open(sql) : conn().open(sql, {db::Value(value)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string manual_code(std::string_view typed) { return Voq_Proc::ZeroFill(typed, 6); }

std::string new_code(db::Connection& c, const PartyKind& kind, bool automatic,
                     std::string_view typed, const std::string& company) {
  if (automatic) {
    const auto next = core::next_number(c, {.table = kind.table,
                                            .column = kind.column("code"),
                                            .kind = core::NumberColumn::DigitText});
    return Voq_Proc::ZeroFill(std::to_string(next), 6);
  }
  const std::string code = manual_code(typed);
  // The code is checked as it is stored, and as typed for a record stored without zeros.
  const bool taken = !c.open(fmt::format("SELECT 1 FROM {0} WHERE {1} = $1 OR {1} = $2", kind.table,
                                         kind.column("pkey")),
                             {db::Value(company + vb::Trim(typed)), db::Value(company + code)})
                          .EOF_();
  return taken ? std::string() : code;
}

void RecordWrite::value(std::string column, db::Value value, std::string_view before,
                        std::string_view after) {
  params_.push_back(std::move(value));
  names_.push_back(std::move(column));
  expressions_.push_back(std::string(before) + "$" + std::to_string(params_.size()) +
                         std::string(after));
}

void RecordWrite::expression(std::string column, std::string expression) {
  names_.push_back(std::move(column));
  expressions_.push_back(std::move(expression));
}

std::int64_t RecordWrite::execute(db::Connection& c, const PartyKind& kind, bool is_new,
                                  const std::string& key) {
  std::string sql;
  std::vector<db::Value> params = params_;
  if (is_new) {
    std::string list;
    std::string values;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      list += (i ? ", " : "") + names_[i];
      values += (i ? ", " : "") + expressions_[i];
    }
    // With a right to check the values come from a SELECT, which the condition can filter.
    sql = right_user_ ? fmt::format("INSERT INTO {} ({}) SELECT {}", kind.table, list, values)
                      : fmt::format("INSERT INTO {} ({}) VALUES ({})", kind.table, list, values);
  } else {
    for (std::size_t i = 0; i < names_.size(); ++i)
      sql += (i ? ", " : "") + names_[i] + " = " + expressions_[i];
    params.push_back(db::Value(key));
    sql = fmt::format("UPDATE {} SET {} WHERE {} = ${}", kind.table, sql, kind.column("pkey"),
                      params.size());
  }
  if (right_user_) {
    const auto change = is_new ? security::RecordChange::Insert : security::RecordChange::Edit;
    params.push_back(db::Value(std::string(kind.card_form)));
    params.push_back(db::Value(*right_user_));
    params.push_back(db::Value(std::string(security::right_letter(change))));
    const int n = static_cast<int>(params.size());
    sql += (is_new ? " WHERE " : " AND ") + security::record_right_condition(n - 2, n - 1, n);
  }
  return c.execute(sql, params);
}

std::string text_array(const std::vector<std::string>& keys) { return core::text_array(keys); }

namespace {

// Every statement of a deletion, children before their parents.
std::vector<std::string> deletions(const PartyKind& kind, const Dependants& dependants) {
  std::vector<std::string> out(dependants.before.begin(), dependants.before.end());
  const std::string events =
      fmt::format("(SELECT crmf_pkey FROM CRM_Follow_Up WHERE {} = $1)", kind.crm_column);
  out.push_back(fmt::format("DELETE FROM Contact WHERE cont_tabl = '{}' AND cont_fkey = $1",
                            kind.contact_tag));
  out.push_back("DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN " + events);
  out.push_back("DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN " + events);
  out.insert(out.end(), dependants.crm_extras.begin(), dependants.crm_extras.end());
  out.push_back(fmt::format("DELETE FROM CRM_Follow_Up WHERE {} = $1", kind.crm_column));
  out.push_back(fmt::format("DELETE FROM {} WHERE {} = $1", kind.table, kind.column("pkey")));
  return out;
}

}  // namespace

bool delete_record(const PartyKind& kind, const std::string& key, const Dependants& dependants,
                   const std::function<std::string(const db::Error&)>& refusal,
                   std::string& error) {
  db::Connection& c = conn();
  try {
    security::require_record_right(kind.card_form, security::RecordChange::Delete);
    Marn_Generic::TransactionScope tx(fmt::format("Cls_{}.Delete()", kind.table));
    // Under a savepoint, so a refusal undoes every deletion and leaves a caller's transaction
    // usable.
    try {
      c.with_savepoint([&] {
        const std::vector<std::string> statements = deletions(kind, dependants);
        const std::size_t own = dependants.before.size();
        for (std::size_t i = 0; i < statements.size(); ++i) {
          if (i == own)
            for (const auto& call : dependants.calls) call(c, key);
          c.execute(statements[i], {db::Value(key)});
        }
      });
    } catch (const db::Error& e) {
      if (e.sqlstate() != "23503") throw;
      tx.commit();
      error = refusal(e);
      return false;
    }
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

MassUpdate::MassUpdate(const PartyKind& kind, const std::vector<std::string>& keys,
                       std::string user_key, std::string_view fixed)
    : kind_(kind), user_key_(std::move(user_key)) {
  params_ = {db::Value(text_array(keys)), db::Value(user_key_)};
  set_ = fmt::format("{} = GETDATE(), {} = $2", kind.column("upda_date"), kind.column("cuse_fkey"));
  set_ += fixed;
}

void MassUpdate::set(std::string_view column, db::Value value, const char* cast) {
  params_.push_back(std::move(value));
  const std::string mark = "$" + std::to_string(params_.size());
  set_ += fmt::format(", {} = {}", column, cast ? fmt::format("CAST({} AS {})", mark, cast) : mark);
}

void lock_records(const PartyKind& kind, const std::vector<std::string>& keys) {
  conn().open(fmt::format("SELECT {0} FROM {1} WHERE {0} = ANY(CAST($1 AS citext[])) ORDER BY {0}"
                          " FOR UPDATE",
                          kind.column("pkey"), kind.table),
              {db::Value(text_array(keys))});
}

long MassUpdate::apply(std::string_view source) {
  security::require_record_right(kind_.card_form, security::RecordChange::Edit, user_key_);
  Marn_Generic::TransactionScope tx(source);
  const long changed = static_cast<long>(
      conn().execute(fmt::format("UPDATE {} SET {} WHERE {} = ANY(CAST($1 AS citext[]))",
                                 kind_.table, set_, kind_.column("pkey")),
                     params_));
  tx.commit();
  return changed;
}

void add_shared_conditions(browser_filters::ConditionBuilder& b, const PartyKind& kind,
                           const browser_filters::PartyFilters& f) {
  const auto c = [&kind](std::string_view name) { return kind.column(name); };
  if (!f.keys.empty()) b.add(c("pkey") + " = ANY(CAST({} AS citext[]))", text_array(f.keys));
  if (f.person == 0) b.add(c("is___ente") + " = 0");
  if (f.person == 1) b.add(c("is___ente") + " = 1");
  b.equals(c(kind.type_column), f.type);
  if (!f.status.empty()) b.add("btrim(" + c("status") + ") = {}", f.status);
  b.like(c("desc"), f.name);
  b.like(c("desc"), f.company_name);
  b.like(c("alia"), f.trade_name);
  b.equals(c("ramo_fkey"), f.line_of_business);
  b.like(c("phon"), f.phone);
  b.like(c("fax"), f.fax);
  b.equals(c("docu_02"), vb::Trim(f.ie));
  b.equals(c("docu_02"), vb::Trim(f.rg));
}

std::vector<std::string> leading_grid_values(const PartyKind& kind) {
  const auto c = [&kind](std::string_view name) { return kind.column(name); };
  return {
      "''",
      c("pkey"),
      c("code"),
      "btrim(" + c("desc") + ")",
      "btrim(" + c("alia") + ")",
      "CASE " + c("is___ente") + " WHEN 1 THEN 'Jurídica' WHEN 0 THEN 'Física' ELSE '!!ERRO!!' END",
      "CASE length(dg.d)"
      " WHEN 14 THEN substr(dg.d, 1, 2) || '.' || substr(dg.d, 3, 3) || '.' || substr(dg.d, 6, 3)"
      " || '/' || substr(dg.d, 9, 4) || '-' || substr(dg.d, 13, 2)"
      " WHEN 11 THEN substr(dg.d, 1, 3) || '.' || substr(dg.d, 4, 3) || '.' || substr(dg.d, 7, 3)"
      " || '-' || substr(dg.d, 10, 2)"
      " ELSE " +
          c("docu_01") + "::text END",
      "btrim(" + c("city") + ")",
      c("stat"),
      fmt::format("COALESCE({}, '')", kind.type_text),
      "COALESCE(ramo_desc, '')",
  };
}

std::string grid_statement(const PartyKind& kind, const std::vector<std::string>& values,
                           std::string_view joins, const std::string& condition, int limit) {
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < values.size(); ++i)
    sql += fmt::format("{}{} AS c{}", i ? ", " : "", values[i], i);
  sql += fmt::format(
      " FROM {0} CROSS JOIN LATERAL (SELECT dbo.Fc_QIX_Pegar_Numeros({1}) AS d) AS dg"
      " LEFT JOIN Ramos ON {2} = ramo_pkey LEFT JOIN {3} ON {4} = {5}",
      kind.table, kind.column("docu_01"), kind.column("ramo_fkey"), kind.type_table,
      kind.column(kind.type_column), kind.type_key);
  sql += joins;
  if (!vb::Trim(condition).empty()) sql += " WHERE " + condition;
  // Records without a name come first; the key after the name keeps the order of records of
  // one name fixed.
  sql += fmt::format(" ORDER BY {} NULLS FIRST, {}", kind.column("desc"), kind.column("pkey"));
  if (limit > 0) sql += " LIMIT " + std::to_string(limit);
  return sql;
}

const std::vector<GridColumn>& address_grid_columns() {
  constexpr int kCentre = vb::vbCenter;
  static const std::vector<GridColumn> columns = {
      {"Telefone", false, -1, 10}, {"FAX", false, -1, 10},    {"Celular", false, -1, 10},
      {"Endereço", false, -1, 10}, {"Número", false, -1, 10}, {"Complemento", false, -1, 10},
      {"CEP", false, kCentre, 10}, {"Bairro", false, -1, 10}, {"País", false, -1, 10},
  };
  return columns;
}

std::vector<GridColumn> grid_columns(const PartyKind& kind, LeadingColumns leading,
                                     const std::vector<GridColumn>& documents,
                                     const std::vector<GridColumn>& rest) {
  constexpr int kCentre = vb::vbCenter;
  constexpr int kLeft = vb::vbLeftJustify;
  std::vector<GridColumn> all = {
      {leading.mark_caption, true, kCentre, 2},
      {kind.key, false, -1, 0},
      {"Código", true, kCentre, 5},
      {"Razão Social", true, kLeft, leading.company_name_width},
      {"Fantasia", true, kLeft, leading.trade_name_width},
      {"Pessoa", true, kCentre, 5},
      {"CNPJ / CPF", true, kCentre, 10},
      {"Cidade", true, kLeft, 13},
      {"UF", true, kCentre, 3},
      {kind.type_caption, true, kLeft, 12},
      {"Ramo de Atividade", true, kLeft, 10},
  };
  const auto& address = address_grid_columns();
  for (const auto* part : {&documents, &address, &rest})
    all.insert(all.end(), part->begin(), part->end());
  return all;
}

std::vector<std::string> grid_values(const PartyKind& kind,
                                     std::initializer_list<const char*> rest) {
  std::vector<std::string> all = leading_grid_values(kind);
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

}  // namespace registers::party
