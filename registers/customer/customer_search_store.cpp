#include "registers/customer/customer_search_store.h"

#include <exception>
#include <string_view>

#include "core/data/marn_generic_data.h"
#include "forms/search/search_pattern.h"
#include "platform/vb/strings.h"

namespace registers::customer_search {

using forms::search::CustomerSearchRequest;
using forms::search::kVehicleMode;
using forms::search::like_prefix;
using forms::search::unaccent_like;

std::string statement(const CustomerSearchRequest& request, std::vector<db::Value>& params) {
  params.clear();
  params.emplace_back((request.anywhere ? "%" : "") + like_prefix(request.typed) + "%");
  std::string sql =
      "SELECT '' AS \"S\", cust_code AS \"Código\","
      " RTRIM(LTRIM(cust_desc)) AS \"Razão Social/Nome\","
      " RTRIM(LTRIM(cust_alia)) AS \"Fantasia/Apelido\", cust_docu_01 AS \"CNPJ/CPF\","
      " cust_docu_02 AS \"IE/RG\", ISNULL(ramo_desc, '') AS \"Ramo\", cust_city AS \"Cidade\","
      " cust_stat AS \"UF\", cust_phon AS \"Telefone\", cust_celu AS \"Celular\","
      " CASE cust_is___ente WHEN 1 THEN 'Jurídica' ELSE 'Física' END AS \"Pessoa\","
      " CASE RTRIM(LTRIM(cust_status)) WHEN '2' THEN 'Ativo' WHEN '10' THEN 'Inativo'"
      " WHEN '12' THEN 'Em Débito' WHEN '8' THEN 'Em Protesto' END AS \"Situação\","
      " ISNULL(cuty_desc, '') AS \"Tipo de Cliente\", cust_memo AS \"Observações\","
      " (cust_adrr || ', ' || cust_numb) AS \"Endereço\","
      // The latest budget: a budget without a date is not the latest.
      " COALESCE((SELECT sebu_regi_date FROM Sell_Order_Budget WHERE sebu_cust_fkey = cust_pkey"
      " ORDER BY sebu_regi_date DESC NULLS LAST LIMIT 1), '1900-01-01') AS \"Ult. Orçamento\","
      " cust_pkey"
      " FROM Customer LEFT JOIN Ramos ON cust_ramo_fkey = ramo_pkey"
      " LEFT JOIN Customer_Type ON cust_cuty_fkey = cuty_pkey";
  if (request.column == kVehicleMode) {
    sql +=
        " WHERE cust_pkey IN (SELECT clivc_cust_fkey FROM Cliente_Veiculos"
        " INNER JOIN Veiculos_Terceiros ON clivc_veitr_id = veitr_id"
        " INNER JOIN Veiculos_Marca ON veitr_vemrc_id = vemrc_id WHERE (" +
        unaccent_like("veitr_placa", 1) + " OR " + unaccent_like("vemrc_nome", 1) + " OR " +
        unaccent_like("veitr_modelo", 1) + " OR " + unaccent_like("veitr_renavan", 1) + " OR " +
        unaccent_like("veitr_tacografo", 1) + "))";
  } else {
    sql += " WHERE " + unaccent_like(request.column.empty() ? "cust_desc" : request.column, 1);
  }
  if (!request.status.empty()) {
    params.emplace_back(request.status);
    sql += " AND cust_status = $" + std::to_string(params.size());
  }
  if (!request.type.empty()) {
    params.emplace_back(request.type);
    sql += " AND cust_cuty_fkey = $" + std::to_string(params.size());
  }
  if (request.person == 1) sql += " AND cust_is___ente = 1";
  if (request.person == 0) sql += " AND cust_is___ente = 0";
  if (!request.extra.empty()) sql += "    " + request.extra;
  return sql;
}

db::Recordset types() {
  return Marn_Generic::ExecuteSQL(
      "SELECT cuty_pkey, cuty_desc FROM Customer_Type ORDER BY cuty_desc");
}

namespace {

std::string read_customer(std::string_view field, const std::string& key) {
  try {
    return vb::Trim(
        Marn_Generic::LookupValue(field, "customer", "cust_pkey", db::Value(key)).text_or_empty());
  } catch (const std::exception&) {
    return std::string();
  }
}

}  // namespace

std::string memo(const std::string& cust_pkey) { return read_customer("cust_memo", cust_pkey); }

std::string address_line(const std::string& cust_pkey) {
  return read_customer("cust_adrr || ', ' || cust_numb || ' - ' || cust_neib", cust_pkey);
}

}  // namespace registers::customer_search
