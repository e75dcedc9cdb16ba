#include "forms/search/customer_address_store.h"

#include "forms/search/search_pattern.h"

namespace forms::search::customer_address {

std::string addresses_statement(const std::string& customer_key, const std::string& column,
                                const std::string& typed, std::vector<db::Value>& params) {
  params.clear();
  params.emplace_back(customer_key);
  params.emplace_back("%" + like_prefix(typed) + "%");
  return "SELECT * FROM ("
         "SELECT clend_nome AS \"Nome do Local\", clend_cpf_cnpj AS \"CNPJ/CPF\","
         " RTRIM(LTRIM(clend_adrr)) AS \"Endereço\", clend_numb AS \"Numero\","
         " clend_city AS \"Cidade\", clend_stat AS \"UF\", clend_id"
         " FROM QIX_Cliente_Enderecos WHERE clend_cust_fkey = $1"
         " UNION SELECT '<ENTREGA PADRÃO>', '', RTRIM(LTRIM(cust_deli_adrr)), cust_deli_numb,"
         " cust_deli_city, cust_deli_stat, -1 FROM Customer WHERE cust_pkey = $1) AS X"
         " WHERE " +
         unaccent_like(column, 2) + " ORDER BY X.\"Nome do Local\", X.clend_id";
}

}  // namespace forms::search::customer_address
