#include "registers/movement_type/moviment_type_lists_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"

namespace registers::moviment_type_lists {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Both columns as stored.
std::vector<CodeText> code_texts(const std::string& sql, std::vector<db::Value> params = {}) {
  std::vector<CodeText> rows;
  for (db::Recordset rs = conn().open(sql, params); !rs.EOF_(); rs.MoveNext())
    rows.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return rows;
}

}  // namespace

std::vector<CodeText> withholding_taxes() {
  std::vector<CodeText> rows;
  db::Recordset rs = conn().open(
      "SELECT taxd_pkey, taxd_name FROM Tax WHERE taxd_fonte_perc > 0 ORDER BY taxd_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) rows.push_back({core::text_of(rs, 0), core::trimmed(rs, 1)});
  return rows;
}

std::vector<History> fiscal_histories() {
  std::vector<History> rows;
  db::Recordset h = conn().open(
      "SELECT hifs_id, hifs_code, hifs_nome, hifs_desc FROM Historicos_Fiscais"
      " WHERE TRIM(COALESCE(hifs_code, '')) <> '' ORDER BY hifs_code, hifs_id");
  for (; !h.EOF_(); h.MoveNext())
    rows.push_back(
        {core::text_of(h, 0), core::text_of(h, 1), core::trimmed(h, 2), core::trimmed(h, 3)});
  return rows;
}

std::vector<CodeText> pis_situations() {
  return code_texts("SELECT cstp_pkey, cstp_descricao FROM Situacao_Tributaria_PIS ORDER BY 1");
}
std::vector<CodeText> cofins_situations() {
  return code_texts("SELECT cstc_pkey, cstc_descricao FROM Situacao_Tributaria_COFINS ORDER BY 1");
}
std::vector<CodeText> icms_situations() {
  return code_texts(
      "SELECT sitr_pkey, sitr_desc FROM Situacao_Tributaria"
      " WHERE sitr_pkey IS NOT NULL ORDER BY 1");
}
std::vector<CodeText> simples_nacional_situations() {
  return code_texts("SELECT cson_pkey, cson_desc FROM Simples_Nacional_CSON ORDER BY 1");
}
std::vector<CodeText> ipi_situations() {
  return code_texts(
      "SELECT csti_pkey, csti_descricao FROM Situacao_Tributaria_IPI"
      " WHERE csti_pkey <> '50' ORDER BY 1");
}
std::vector<CodeText> ipi_framing_codes() {
  return code_texts(
      "SELECT spcei_id, spcei_grupo_cst FROM SPED_Codigo_Enquadramento_IPI ORDER BY 1");
}
std::vector<CodeText> ibs_cbs_situations() {
  return code_texts("SELECT cstic_id, cstic_descricao FROM SPED_NFe_CST_IBS_CBS ORDER BY cstic_id");
}
std::vector<CodeText> current_class_tribs(const std::string& situation) {
  return code_texts(
      "SELECT DISTINCT cltrib_cClassTrib, cltrib_nome FROM SPED_NFe_cClassTrib_IBS_CBS"
      " WHERE cltrib_cstic_id = $1 AND cltrib_dFimVig IS NULL ORDER BY cltrib_cClassTrib,"
      " cltrib_nome",
      {db::Value(situation)});
}

std::optional<std::string> cfop_desc(const std::string& key) {
  db::Recordset rs = conn().open("SELECT clas_desc FROM Fiscal_Classification WHERE clas_pkey = $1",
                                 {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, 0);
}

std::optional<CodeText> cfop(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT clas_code, clas_desc FROM Fiscal_Classification WHERE clas_pkey = $1",
                  {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return CodeText{core::text_of(rs, 0), core::text_of(rs, 1)};
}

std::optional<std::string> branch_desc(const std::string& site_code) {
  db::Recordset rs =
      conn().open("SELECT site_desc FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
                  {db::Value(site_code)});
  if (rs.EOF_()) return std::nullopt;
  return core::trimmed(rs, 0);
}

}  // namespace registers::moviment_type_lists
