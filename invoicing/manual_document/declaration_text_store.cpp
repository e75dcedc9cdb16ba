#include "invoicing/manual_document/declaration_text_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/recordset.h"

namespace invoicing::manual {

namespace {

db::Connection& conn() { return Session().Connection(); }

std::string station(const std::string& workstation) {
  return workstation.empty() ? Session().Computer : workstation;
}

}  // namespace

void replace_declaration_lines(const std::string& workstation,
                               const std::vector<DeclarationRow>& rows) {
  Marn_Generic::TransactionScope tx("Importar_TXT_DI");
  conn().execute("DELETE FROM Importacao_NF_TXT WHERE nfpm_comp_name = $1", {workstation});
  const std::string load = conn().open("SELECT NEWID()").Fields(0).Value().text_or_empty();
  int line = 1;
  for (const DeclarationRow& row : rows) {
    ++line;
    std::string columns = "nfpm_comp_name, nfpm_carga, nfpm_linha";
    std::string values = "$1, $2, $3";
    std::vector<db::Value> params{db::Value(workstation), db::Value(load), db::Value(line)};
    for (const auto& [column, value] : row) {
      // Column names come from the fixed list of the file's fields, never from the file.
      columns += ", " + column;
      params.push_back(value);
      values += ", $" + std::to_string(params.size());
    }
    conn().execute("INSERT INTO Importacao_NF_TXT (" + columns + ") VALUES (" + values + ")",
                   params);
  }
  tx.commit();
}

db::Recordset declaration_repository_list() {
  return conn().open(
      "SELECT nfpm_produto_descricao AS \"Produto\", nfpm_qtde AS \"Qtde\","
      " COALESCE(nfpm_cif_unitario, 0) + COALESCE(nfpm_ii_unitario, 0) AS \"Unitário\","
      " nfpm_ncm AS \"NCM\", nfpm_icms_perc AS \"%ICMS\", nfpm_pkey"
      " FROM Importacao_NF_TXT WHERE nfpm_comp_name = $1 ORDER BY nfpm_linha, nfpm_pkey",
      {station({})});
}

std::optional<db::Recordset> declaration_repository_line(const std::string& nfpm_pkey) {
  db::Recordset rs = conn().open(
      "SELECT nfpm_qtde, nfpm_cif_unitario, nfpm_ii_unitario, nfpm_icms_perc, nfpm_ipi_perc,"
      " nfpm_pis_perc, nfpm_cofins_perc, nfpm_icms_valor_base_final, nfpm_icms_valor,"
      " nfpm_ipi_valor_base, nfpm_ipi_recolhido, nfpm_pis_valor_base, nfpm_pis_recolhido,"
      " nfpm_cofins_valor_base, nfpm_cofins_recolhido, nfpm_tx_siscomex, nfpm_ii_recolhido"
      " FROM Importacao_NF_TXT WHERE nfpm_pkey = $1 AND nfpm_comp_name = $2",
      {db::Value(nfpm_pkey), db::Value(station({}))});
  if (rs.EOF_()) return std::nullopt;
  return rs;
}

long declaration_line_count(const std::string& workstation) {
  return conn()
      .open("SELECT count(*) FROM Importacao_NF_TXT WHERE nfpm_comp_name = $1",
            {station(workstation)})
      .Fields(0)
      .Value()
      .to_long();
}

}  // namespace invoicing::manual
