#include "core/session/Cls_Voq_Evento.h"

#include <fmt/format.h>

#include <cctype>
#include <optional>
#include <vector>

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "core/text/base64.h"
#include "platform/db/dialect.h"
#include "platform/vb/strings.h"

namespace {

std::optional<std::int64_t> whole_number(std::string_view text) {
  const std::string t = vb::Trim(text);
  if (t.empty() || t.size() > 18) return std::nullopt;
  for (char c : t) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return std::stoll(t);
}

// Words of a statement, string literals skipped, brackets and quotes taken off names.
std::vector<std::string> words_of(std::string_view sql) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (c == '\'') {
      flush();
      for (++i; i < sql.size(); ++i) {
        if (sql[i] == '\'' && !(i + 1 < sql.size() && sql[i + 1] == '\'')) break;
        if (sql[i] == '\'') ++i;
      }
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.') {
      word += c;
    } else if (c != '[' && c != ']' && c != '"') {
      flush();
    }
  }
  flush();
  return words;
}

// The element of each row: the alias of the first table of the FROM clause, else its name
// (without the schema), the name the snapshots already stored give their rows.
std::string row_element(std::string_view sql) {
  static const char* const kNotAlias[] = {"WHERE", "ORDER", "GROUP",  "WITH",  "JOIN",
                                          "INNER", "LEFT",  "RIGHT",  "FULL",  "CROSS",
                                          "ON",    "UNION", "HAVING", "LIMIT", "FOR"};
  const auto words = words_of(sql);
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (vb::UCase(words[i]) != "FROM") continue;
    std::string name = words[i + 1];
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
    std::size_t a = i + 2;
    if (a < words.size() && vb::UCase(words[a]) == "AS") ++a;
    if (a < words.size()) {
      const std::string upper = vb::UCase(words[a]);
      bool keyword = false;
      for (const char* k : kNotAlias) keyword = keyword || upper == k;
      if (!keyword) name = words[a];
    }
    if (!name.empty()) return name;
  }
  return "row";
}

// A column name as an XML name: characters a name may not hold written as _xHHHH_.
std::string xml_name(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const bool ok = std::isalpha(c) || c == '_' || c >= 0x80 ||
                    (i > 0 && (std::isdigit(c) || c == '-' || c == '.'));
    if (ok) {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("_x{:04X}_", c);
    }
  }
  return out.empty() ? "_" : out;
}

void append_escaped(std::string& out, std::string_view text) {
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\r':
        out += "&#xD;";
        break;
      default:
        // Control characters other than tab and line feed cannot appear in XML at all.
        if (c >= 0x20 || ch == '\t' || ch == '\n') out += ch;
    }
  }
}

std::string base64(const db::Bytes& bytes) {
  return core::base64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A value as the snapshots write it: flags 1 or 0, dates in ISO form with "T", so that a
// snapshot reads the same whichever workstation wrote it.
std::string xml_value(const db::Value& v) {
  using Kind = db::Value::Kind;
  switch (v.kind()) {
    case Kind::Boolean:
      return v.as_bool() ? "1" : "0";
    case Kind::Integer:
      return std::to_string(v.as_integer());
    case Kind::Double:
      return fmt::format("{}", v.as_double());
    case Kind::Currency:
      return v.as_currency().to_string();
    case Kind::Date: {
      std::string iso = v.as_date().to_iso();
      if (iso.size() > 10) iso[10] = 'T';
      return iso;
    }
    case Kind::Bytes:
      return base64(v.as_bytes());
    default: {
      std::string out;
      append_escaped(out, v.text_or_empty());
      return out;
    }
  }
}

// One element per row, one child per column that is not NULL; empty when there is no row.
std::string rows_xml(db::Recordset& rs, const std::string& element) {
  std::vector<std::string> names;
  for (int i = 0; i < rs.field_count(); ++i) names.push_back(xml_name(rs.Fields(i).Name()));
  std::string xml;
  for (; !rs.EOF_(); rs.MoveNext()) {
    xml += "<" + element + ">";
    for (int i = 0; i < rs.field_count(); ++i) {
      const db::Value v = rs.Fields(i).Value();
      if (v.is_null() || v.is_empty()) continue;
      xml += fmt::format("<{0}>{1}</{0}>", names[i], xml_value(v));
    }
    xml += "</" + element + ">";
  }
  return xml;
}

}  // namespace

db::Connection& Cls_Voq_Evento::conn() const {
  return connection_ ? *connection_ : Session().Connection();
}

std::string Cls_Voq_Evento::Criar_Evento(int kind, int level, std::string_view description,
                                         std::string_view source, std::string_view table,
                                         std::string_view key, std::string_view document,
                                         std::string_view memo) {
  const auto session = whole_number(Session().SessionId);
  static constexpr const char* kInsert =
      "INSERT INTO VOQ_Evento (even_sessa_id, even_tipo, even_data, even_desc, even_origem, "
      "even_nivel, even_tabela, even_chave, even_documento, even_memo) "
      "VALUES ($1, $2, GETDATE(), $3, $4, $5, $6, $7, $8, $9) RETURNING even_id";
  const db::Value params[] = {session ? db::Value(*session) : db::Value::null(),
                              kind,
                              vb::Trim(description),
                              vb::Trim(source),
                              level,
                              vb::Trim(table),
                              key,
                              document,
                              memo};
  // On the global connection the statement is kept for the error log, as every other is.
  db::Recordset rs = connection_ ? connection_->open(kInsert, params)
                                 : Marn_Generic::ExecuteSQL(kInsert, std::span(params));
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

void Cls_Voq_Evento::Registrar_XML(int repository, std::string_view event_id,
                                   std::string_view query) {
  if (repository != kBefore && repository != kAfter) return;
  const auto id = whole_number(event_id);
  if (!id) return;
  const char* column = repository == kBefore ? "even_xml_antes" : "even_xml_depois";
  db::Connection& c = conn();
  try {
    c.with_savepoint([&] {
      db::Recordset rs = c.open(db::translate_sql(query));
      const std::string xml = rows_xml(rs, xml_name(row_element(query)));
      c.execute(fmt::format("UPDATE VOQ_Evento SET {} = $1::xml WHERE even_id = $2", column),
                {xml.empty() ? db::Value::null() : db::Value(xml), *id});
    });
  } catch (const std::exception&) {
    // A snapshot is a courtesy to the auditor; it never fails the save it describes.
  }
}
