#include "registers/supplier/supplier_search_store.h"

#include "core/data/marn_generic_data.h"
#include "forms/search/search_pattern.h"

namespace registers::supplier_search {

using forms::search::like_prefix;
using forms::search::unaccent_like;
using forms::search::distributor::DistributorSearchRequest;

db::Recordset types() {
  return Marn_Generic::ExecuteSQL(
      "SELECT dity_pkey, dity_desc FROM Distributor_Type ORDER BY dity_desc");
}

std::string statement(const DistributorSearchRequest& request, std::vector<db::Value>& params) {
  params.clear();
  params.emplace_back(like_prefix(request.typed) + "%");
  std::string sql =
      "SELECT dist_code AS \"Código\", RTRIM(LTRIM(dist_desc)) AS \"Razão Social/Nome\","
      " RTRIM(LTRIM(dist_alia)) AS \"Fantasia/Apelido\", dist_docu_01 AS \"CNPJ/CPF\","
      " dist_docu_02 AS \"IE/RG\", ISNULL(ramo_desc, '') AS \"Ramo\", dist_city AS \"Cidade\","
      " dist_stat AS \"UF\", dist_phon AS \"Telefone\","
      " CASE dist_is___ente WHEN 1 THEN 'Jurídica' ELSE 'Física' END AS \"Pessoa\","
      " CASE RTRIM(LTRIM(dist_status)) WHEN '2' THEN 'Ativo' WHEN '10' THEN 'Inativo'"
      " END AS \"Situação\", ISNULL(dity_desc, '') AS \"Tipo de Fornecedor\","
      " dist_memo AS \"Observações\", dist_pkey"
      " FROM Distributor LEFT JOIN Ramos ON dist_ramo_fkey = ramo_pkey"
      " LEFT JOIN Distributor_Type ON dist_dity_fkey = dity_pkey WHERE " +
      unaccent_like(request.column.empty() ? "dist_desc" : request.column, 1);
  if (request.status) {
    params.emplace_back(*request.status);
    sql += " AND dist_status = $" + std::to_string(params.size());
  }
  if (request.type) {
    params.emplace_back(*request.type);
    sql += " AND dist_dity_fkey = $" + std::to_string(params.size());
  }
  if (request.person == 1) {
    sql += " AND dist_is___ente = 1";
  } else if (request.person == 0) {
    sql += " AND dist_is___ente = 0";
  }
  return sql;
}

}  // namespace registers::supplier_search
