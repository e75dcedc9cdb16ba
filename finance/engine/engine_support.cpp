#include "finance/engine/engine_support.h"

#include <fmt/format.h>

#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/mod_general_trevandolio_text.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace finance::engine {
namespace {

constexpr Nature kPayable{1,
                          "Account_ToPay",
                          "topa",
                          "Account_ToPay_Moviment",
                          "pamo",
                          "pamo_topa_fkey",
                          "pamo_mov_estornado_pamo_fkey"};
constexpr Nature kReceivable{2,
                             "Account_ToReceive",
                             "tore",
                             "Account_ToReceive_Moviment",
                             "remo",
                             "remo_tore_fkey",
                             "remo_mov_estornado_remo_fkey"};

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

const Nature& nature_of(int MovimentType) {
  if (MovimentType == 1) return kPayable;
  if (MovimentType == 2) return kReceivable;
  throw vb::RuntimeError(800, "AddNew ou Edit não especificados.", "Cls_Record");
}

std::string sql_for(const Nature& n, std::string_view sql) {
  std::string s(sql);
  replace_all(s, "{title}", n.title);
  replace_all(s, "{movements}", n.movements);
  replace_all(s, "{t}", n.t);
  replace_all(s, "{m}", n.m);
  return s;
}

vb::Currency cut(vb::Currency value, int decimals) {
  std::int64_t step = 1;
  for (int i = decimals; i < 4; ++i) step *= 10;
  return vb::Currency::from_raw(value.raw() / step * step);
}

db::Value key_array(const std::vector<std::string>& keys) {
  std::string list = "{";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    list += i ? ",\"" : "\"";
    for (char c : keys[i]) {
      if (c == '"' || c == '\\') list += '\\';
      list += c;
    }
    list += '"';
  }
  return db::Value(list + "}");
}

db::Value key_or_null(const std::string& text, bool trim) {
  const bool none = trim ? vb::Trim(text).empty() : text.empty();
  return none ? db::Value::null() : db::Value(text);
}

db::Value number_or_null(const std::string& text) {
  const std::string t = vb::Trim(text);
  if (t.empty()) return db::Value::null();
  try {
    return db::Value(static_cast<long long>(std::stoll(t)));
  } catch (const std::exception&) {
    throw vb::RuntimeError(vb::kTypeMismatch, "Tipo incompatível");
  }
}

vb::DateTime date_of_text(const std::string& text) {
  if (vb::Trim(text).empty()) return vb::DateTime::from_parts(1900, 1, 1);
  return vb::CDate(db::Value(text));
}

db::Value date_or_null(const std::string& text) {
  if (vb::Trim(text).empty()) return db::Value::null();
  return db::Value(date_of_text(text));
}

std::string date_text(const db::Value& v) {
  if (v.kind() != db::Value::Kind::Date) return {};
  const vb::DateTime d = v.as_date();
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

vb::Currency money(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return {};
  return v.to_currency();
}

void require_issue_code(db::Connection& conn, const std::string& code, const char* source) {
  if (conn.open("SELECT 1 FROM Moviment_Finance_Type WHERE mofi_pkey = $1", {code}).EOF_())
    throw vb::RuntimeError(
        vb::kInvalidProcedureCall,
        "O código financeiro \"" + code + "\" não está cadastrado: o título não foi gravado.",
        source);
}

db::Value session_employee(db::Connection& conn) {
  db::Recordset rs =
      conn.open("SELECT cuse_empl_fkey FROM VOQ_User WHERE cuse_pkey = $1", {Session().UserKey});
  if (rs.EOF_()) return db::Value::null();
  const db::Value v = rs.Fields(0).Value();
  if (v.is_null() || vb::Trim(v.text_or_empty()).empty()) return db::Value::null();
  return v;
}

vb::DateTime workstation_now() { return vb::Now(); }

vb::DateTime server_now(db::Connection& conn) {
  // The moment of this statement, not the start of the transaction.
  return conn.server_now();
}

void lock_bank_account(db::Connection& conn, const std::string& account) {
  core::lock_numbering(conn, "Bank_Account_Moviment " + vb::UCase(vb::Trim(account)));
}

std::string title_key(int year, const std::string& code) {
  return mod_General_Trevandolio::AbbreviateText(Session().DatabaseUpper(), 5) +
         fmt::format("{:04}", year) + Voq_Proc::ZeroFill(code, 6);
}

}  // namespace finance::engine

namespace finance::engine {

void Columns::insert(db::Connection& conn, const std::string& table) const {
  std::string names, marks;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    names += (i ? ", " : "") + names_[i];
    marks += fmt::format("{}${}", i ? ", " : "", i + 1);
  }
  conn.execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")",
               std::span<const db::Value>(values_));
}

void Columns::update(db::Connection& conn, const std::string& table, const std::string& key_column,
                     const std::string& key) const {
  std::string sets;
  for (std::size_t i = 0; i < names_.size(); ++i)
    sets += fmt::format("{}{} = ${}", i ? ", " : "", names_[i], i + 1);
  std::vector<db::Value> params = values_;
  params.emplace_back(key);
  conn.execute(
      fmt::format("UPDATE {} SET {} WHERE {} = ${}", table, sets, key_column, params.size()),
      std::span<const db::Value>(params));
}

void add_new_title_columns(Columns& c, const std::string& prefix, const std::string& key, int year,
                           const std::string& code, const std::string& finance_code,
                           const std::string& issue_date, const std::string& due_date) {
  c.add(prefix + "_pkey", key);
  c.add(prefix + "_ente", Session().CompanyCode);
  c.add(prefix + "_year", std::to_string(year));
  c.add(prefix + "_code", code);
  c.add(prefix + "_mofi_fkey", finance_code);
  c.add(prefix + "_regi_date", date_of_text(issue_date));
  c.add(prefix + "_orig_due__date", date_of_text(due_date));
  for (const char* amount :
       {"_valu", "_valu_liqu", "_othe_tax__valu", "_disc_valu", "_dela_tax__valu", "_paid_valu"})
    c.add(prefix + amount, 0);
}

}  // namespace finance::engine
