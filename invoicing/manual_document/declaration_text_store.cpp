#include "invoicing/manual_document/declaration_text_store.h"

#include "core/marn_generic_transaction.h"
#include "core/session_context.h"
#include "platform/db/recordset.h"

namespace invoicing::manual {

namespace {

db::Connection& conn() { return Session().Connection(); }

std::string station(const std::string& workstation) {
  return workstation.empty() ? Session().Computer : workstation;
}

double number_at(db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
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

std::vector<DeclarationLine> declaration_lines(const std::string& workstation) {
  db::Recordset rs = conn().open(
      "SELECT nfpm_pkey, nfpm_produto_descricao, nfpm_ncm, nfpm_qtde, nfpm_cif_unitario,"
      " nfpm_ii_unitario, nfpm_icms_perc, nfpm_ipi_perc, nfpm_pis_perc, nfpm_cofins_perc,"
      " nfpm_icms_valor_base_final, nfpm_icms_valor, nfpm_ipi_valor_base, nfpm_ipi_recolhido,"
      " nfpm_pis_valor_base, nfpm_pis_recolhido, nfpm_cofins_valor_base, nfpm_cofins_recolhido"
      " FROM Importacao_NF_TXT WHERE nfpm_comp_name = $1 ORDER BY nfpm_linha, nfpm_pkey",
      {station(workstation)});
  std::vector<DeclarationLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    DeclarationLine l;
    l.key = rs.Fields("nfpm_pkey").Value().text_or_empty();
    l.description = rs.Fields("nfpm_produto_descricao").Value().text_or_empty();
    l.ncm = rs.Fields("nfpm_ncm").Value().text_or_empty();
    l.qty = number_at(rs, "nfpm_qtde");
    l.cif_unit = number_at(rs, "nfpm_cif_unitario");
    l.ii_unit = number_at(rs, "nfpm_ii_unitario");
    l.icms_perc = number_at(rs, "nfpm_icms_perc");
    l.ipi_perc = number_at(rs, "nfpm_ipi_perc");
    l.pis_perc = number_at(rs, "nfpm_pis_perc");
    l.cofins_perc = number_at(rs, "nfpm_cofins_perc");
    l.icms_base_final = number_at(rs, "nfpm_icms_valor_base_final");
    l.icms = number_at(rs, "nfpm_icms_valor");
    l.ipi_base = number_at(rs, "nfpm_ipi_valor_base");
    l.ipi = number_at(rs, "nfpm_ipi_recolhido");
    l.pis_base = number_at(rs, "nfpm_pis_valor_base");
    l.pis = number_at(rs, "nfpm_pis_recolhido");
    l.cofins_base = number_at(rs, "nfpm_cofins_valor_base");
    l.cofins = number_at(rs, "nfpm_cofins_recolhido");
    out.push_back(std::move(l));
  }
  return out;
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
