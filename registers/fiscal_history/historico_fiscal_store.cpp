#include "registers/fiscal_history/historico_fiscal_store.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string_view>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

db::Value text_or_null(const std::optional<std::string>& v) {
  return v ? db::Value(*v) : db::Value::null();
}

std::optional<std::string> optional_text(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.text_or_empty();
}

// A number column as decimal text with "." as the mark, whatever the regional settings.
std::optional<std::string> optional_number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return fmt::format("{:.4f}", v.to_double());
}

int flag_of(const db::Recordset& rs, const char* field) { return core::flag(rs, field) ? 1 : 0; }

// One kind of record that points to a history: its table, the columns that hold the key and
// how the user knows it.
struct ReferenceKind {
  const char* table;
  std::vector<const char*> columns;
  const char* label;
};

const std::vector<ReferenceKind>& reference_kinds() {
  static const std::vector<ReferenceKind> kinds = {
      {"moviment_type",
       {"moty_hifs_id", "moty_hifs_fkey_only_consumidor_final", "moty_fonte_pis_hifs_id",
        "moty_fonte_cofins_hifs_id", "moty_fonte_csll_hifs_id"},
       "Tipos de Movimento"},
      {"moviment_type_exception", {"mtex_hifs_id"}, "Exceções fiscais de Tipos de Movimento"},
      {"product_historicos_fiscais", {"prhi_hifs_id"}, "Produtos"},
      {"site", {"site_hifs_id"}, "Filiais"},
      {"tax", {"taxd_hifs_id"}, "Impostos"},
  };
  return kinds;
}

}  // namespace

std::string stored_historico_code(const std::string& typed) { return Voq_Proc::ZeroFill(typed, 3); }

std::optional<HistoricoFiscal> load_historico(std::int64_t id) {
  db::Recordset rs = Session().Connection().open(
      "SELECT * FROM Historicos_Fiscais WHERE hifs_id = $1", {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  HistoricoFiscal h;
  h.id = id;
  h.code = core::text_of(rs, "hifs_code");
  h.name = core::text_of(rs, "hifs_nome");
  h.text = core::text_of(rs, "hifs_desc");
  h.cfop_in = core::text_of(rs, "hifs_cfop_alternativo");
  h.cfop_in_desc = core::text_of(rs, "hifs_cfop_desc");
  h.cfop_out = core::text_of(rs, "hifs_cfop_outs");
  h.cfop_out_desc = core::text_of(rs, "hifs_cfop_outs_desc");
  h.origin = optional_text(rs, "hifs_trib_situ_a");
  h.cst = optional_text(rs, "hifs_trib_situ_b");
  h.csosn = optional_text(rs, "hifs_cson_fkey");
  h.cst_pis = optional_text(rs, "hifs_cstp_fkey");
  h.cst_cofins = optional_text(rs, "hifs_cstc_fkey");
  h.icms = optional_number(rs, "hifs_icms");
  h.base_icms = optional_number(rs, "hifs_base_icms");
  h.iva = optional_number(rs, "hifs_iva");
  h.aliquota_pis = optional_number(rs, "hifs_aliquota_pis");
  h.aliquota_cofins = optional_number(rs, "hifs_aliquota_cofins");
  const db::Value memo = rs.Fields("hifs_add_memo_to").Value();
  if (!memo.is_null()) h.memo_to = static_cast<int>(memo.to_long());
  h.st_padrao = flag_of(rs, "hifs_icms_st_padrao");
  h.st_diferencial = flag_of(rs, "hifs_icms_st_diferencial");
  h.st_ignorar_iva_ajustado = flag_of(rs, "hifs_icms_st_ignorar_iva_ajustado");
  h.st_ignorar_reducao = flag_of(rs, "hifs_icms_st_ignorar_reducao_icms");
  h.st_base = optional_number(rs, "hifs_icms_st_base_icms");
  h.show_os = flag_of(rs, "hifs_show_os");
  h.show_orc = flag_of(rs, "hifs_show_orc");
  h.show_pv = flag_of(rs, "hifs_show_pv");
  h.show_nf = flag_of(rs, "hifs_show_nf");
  h.show_pc = flag_of(rs, "hifs_show_pc");
  return h;
}

std::optional<std::int64_t> find_historico_by_code(const std::string& typed) {
  const std::string code = vb::Trim(typed);
  if (code.empty() || code.size() > 18 ||
      code.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  db::Recordset rs = Session().Connection().open(
      "SELECT hifs_id FROM Historicos_Fiscais"
      " WHERE CASE WHEN btrim(hifs_code::text) ~ '^[0-9]{1,18}$'"
      "            THEN btrim(hifs_code::text)::numeric END = $1::numeric"
      " ORDER BY hifs_id LIMIT 1",
      {db::Value(code)});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().to_long();
}

std::optional<std::int64_t> save_historico(const HistoricoFiscal& h) {
  // The edited columns, in the order the register writes them; the code only on insert.
  std::vector<std::pair<std::string, db::Value>> fields = {
      {"hifs_desc", vb::Trim(h.text)},
      {"hifs_cfop_alternativo", vb::Trim(h.cfop_in)},
      {"hifs_cfop_desc", vb::Trim(h.cfop_in_desc)},
      {"hifs_cfop_outs", vb::Trim(h.cfop_out)},
      {"hifs_cfop_outs_desc", vb::Trim(h.cfop_out_desc)},
      {"hifs_nome", vb::Trim(h.name)},
      {"hifs_base_icms::numeric", text_or_null(h.base_icms)},
      {"hifs_icms::numeric", text_or_null(h.icms)},
      {"hifs_aliquota_pis::numeric", text_or_null(h.aliquota_pis)},
      {"hifs_aliquota_cofins::numeric", text_or_null(h.aliquota_cofins)},
      {"hifs_iva::numeric", text_or_null(h.iva)},
      {"hifs_trib_situ_a", text_or_null(h.origin)},
      {"hifs_trib_situ_b", text_or_null(h.cst)},
      {"hifs_cson_fkey", text_or_null(h.csosn)},
      {"hifs_cstp_fkey", text_or_null(h.cst_pis)},
      {"hifs_cstc_fkey", text_or_null(h.cst_cofins)},
  };
  if (h.memo_to) fields.emplace_back("hifs_add_memo_to::smallint", *h.memo_to);
  fields.emplace_back("hifs_icms_st_padrao::smallint", h.st_padrao);
  fields.emplace_back("hifs_icms_st_diferencial::smallint", h.st_diferencial);
  fields.emplace_back("hifs_icms_st_ignorar_iva_ajustado::smallint", h.st_ignorar_iva_ajustado);
  if (h.st_ignorar_reducao && h.st_base) {
    fields.emplace_back("hifs_icms_st_ignorar_reducao_icms::smallint", *h.st_ignorar_reducao);
    fields.emplace_back("hifs_icms_st_base_icms::numeric", *h.st_base);
  }
  fields.emplace_back("hifs_show_os::smallint", h.show_os);
  fields.emplace_back("hifs_show_orc::smallint", h.show_orc);
  fields.emplace_back("hifs_show_pv::smallint", h.show_pv);
  fields.emplace_back("hifs_show_nf::smallint", h.show_nf);
  fields.emplace_back("hifs_show_pc::smallint", h.show_pc);

  // Each entry names its column and, after "::", the type its parameter is read as.
  std::vector<db::Value> params;
  std::string columns, values, pairs;
  for (auto& [field, value] : fields) {
    const auto cast = field.find("::");
    const std::string column = field.substr(0, cast);
    const std::string type = cast == std::string::npos ? std::string() : field.substr(cast);
    params.push_back(std::move(value));
    const std::string param = fmt::format("${}{}", params.size(), type);
    columns += (columns.empty() ? "" : ", ") + column;
    values += (values.empty() ? "" : ", ") + param;
    pairs += (pairs.empty() ? "" : ", ") + column + " = " + param;
  }

  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("registers.save_historico");
  std::optional<std::int64_t> key;
  if (!h.id) {
    params.emplace_back(stored_historico_code(h.code));
    db::Recordset rs =
        conn.open(fmt::format("INSERT INTO Historicos_Fiscais (hifs_code, {}) VALUES (${}, {})"
                              " RETURNING hifs_id",
                              columns, params.size(), values),
                  std::span<const db::Value>(params));
    key = rs.Fields(0).Value().to_long();
  } else {
    params.emplace_back(*h.id);
    if (conn.execute(fmt::format("UPDATE Historicos_Fiscais SET {} WHERE hifs_id = ${}", pairs,
                                 params.size()),
                     std::span<const db::Value>(params)) > 0) {
      key = *h.id;
    }
  }
  tx.commit();
  return key;
}

std::vector<std::string> historico_references(std::int64_t id) {
  db::Connection& conn = Session().Connection();
  // The referring columns this database has; the tables of later areas may not exist yet.
  std::vector<std::string> names;
  for (const ReferenceKind& k : reference_kinds()) {
    for (const char* c : k.columns) names.push_back(fmt::format("{}.{}", k.table, c));
  }
  db::Recordset rs = conn.open(
      "SELECT c.relname || '.' || a.attname FROM pg_attribute a"
      " JOIN pg_class c ON c.oid = a.attrelid"
      " WHERE c.relnamespace = to_regnamespace(current_schema()) AND c.relkind = 'r'"
      "   AND a.attnum > 0 AND NOT a.attisdropped"
      "   AND c.relname || '.' || a.attname = ANY(string_to_array($1, ','))",
      {db::Value(fmt::format("{}", fmt::join(names, ",")))});
  std::vector<std::string> present;
  for (; !rs.EOF_(); rs.MoveNext()) present.push_back(core::text_of(rs, 0));
  auto has = [&](const char* table, const char* column) {
    const std::string name = fmt::format("{}.{}", table, column);
    for (const auto& p : present) {
      if (p == name) return true;
    }
    return false;
  };

  std::vector<std::string> out;
  for (const ReferenceKind& k : reference_kinds()) {
    std::string condition;
    for (const char* c : k.columns) {
      // Compared as text, whatever type the referring column has.
      if (has(k.table, c))
        condition += fmt::format("{}{}::text = $1", condition.empty() ? "" : " OR ", c);
    }
    if (condition.empty()) continue;
    db::Recordset count =
        conn.open(fmt::format("SELECT count(*) FROM {} WHERE {}", k.table, condition),
                  {db::Value(std::to_string(id))});
    const std::int64_t n = count.Fields(0).Value().to_long();
    if (n > 0) out.push_back(fmt::format("{}: {}", k.label, n));
  }
  return out;
}

DeleteOutcome delete_historico(std::int64_t id) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("registers.delete_historico");
  DeleteOutcome outcome;
  // The row stays locked until the end, so that two deletions do not both check and delete.
  if (conn.open("SELECT hifs_id FROM Historicos_Fiscais WHERE hifs_id = $1 FOR UPDATE",
                {db::Value(id)})
          .EOF_()) {
    tx.commit();
    return outcome;
  }
  outcome.references = historico_references(id);
  if (outcome.references.empty()) {
    outcome.deleted =
        conn.execute("DELETE FROM Historicos_Fiscais WHERE hifs_id = $1", {db::Value(id)}) > 0;
  }
  tx.commit();
  return outcome;
}

std::string referenced_historico_message(const std::vector<std::string>& references) {
  std::string text = "Este histórico fiscal não pode ser excluído, pois ainda é usado por:";
  for (const auto& r : references) text += "\r\n- " + r;
  return text;
}

namespace {

std::vector<TaxCodeEntry> tax_code_list(const char* sql, bool trim) {
  std::vector<TaxCodeEntry> out;
  for (db::Recordset rs = Session().Connection().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), trim ? core::trimmed(rs, 1) : core::text_of(rs, 1)});
  return out;
}

}  // namespace

std::vector<TaxCodeEntry> icms_origins() {
  return tax_code_list("SELECT stra_pkey, stra_desc FROM Situacao_Tributaria_A ORDER BY stra_pkey",
                       true);
}

std::vector<TaxCodeEntry> icms_situations() {
  return tax_code_list("SELECT sitr_code, sitr_desc FROM Situacao_Tributaria ORDER BY sitr_code",
                       true);
}

std::vector<TaxCodeEntry> csosn_codes() {
  return tax_code_list("SELECT cson_pkey, cson_desc FROM Simples_Nacional_CSON ORDER BY cson_pkey",
                       true);
}

std::vector<TaxCodeEntry> pis_situations() {
  return tax_code_list(
      "SELECT cstp_pkey, cstp_descricao FROM Situacao_Tributaria_PIS ORDER BY cstp_pkey", false);
}

std::vector<TaxCodeEntry> cofins_situations() {
  return tax_code_list(
      "SELECT cstc_pkey, cstc_descricao FROM Situacao_Tributaria_COFINS ORDER BY cstc_pkey", false);
}

std::optional<FiscalClassificationEntry> fiscal_classification_by_key(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT clas_code, clas_desc FROM Fiscal_Classification WHERE clas_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return FiscalClassificationEntry{core::trimmed(rs, "clas_code"), core::trimmed(rs, "clas_desc")};
}

std::vector<HistoricoListingRow> historico_listing(const std::vector<std::string>& sort_columns) {
  // Column names reach the statement only from this fixed list.
  static constexpr std::string_view kAllowed[] = {"hifs_code", "hifs_nome", "hifs_desc"};
  std::string order;
  for (const std::string& column : sort_columns) {
    for (std::string_view allowed : kAllowed) {
      if (column == allowed) order += std::string(allowed) + ", ";
    }
  }
  order += "hifs_id";
  db::Recordset rs = Session().Connection().open(
      "SELECT hifs_code, hifs_nome, hifs_desc FROM Historicos_Fiscais ORDER BY " + order);
  std::vector<HistoricoListingRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)});
  }
  return rows;
}

}  // namespace registers
