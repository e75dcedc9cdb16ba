// The interstate ICMS rate table (Aliquota_Interestadual): the ICMS and FCP rates of an origin
// and destination state, optionally narrowed to one NCM. A row for the item's NCM digits wins
// over the general row (empty NCM); no row gives 0 and 0. Each call runs one query with the
// states and the NCM digits as parameters and caches nothing; failures reach the caller.
#pragma once

#include <string>

namespace db {
class Connection;
}

namespace mod_Fiscal {

// Both rates of the first matching row, or 0 and 0. On the session's connection unless given.
void Load_Aliquota_Interestadual(const std::string& uf_origem, const std::string& uf_destino,
                                 const std::string& ncm, double& icms_rate, double& fcp_rate,
                                 db::Connection* connection = nullptr);
double Get_Aliquota_Interestadual(const std::string& uf_origem, const std::string& uf_destino,
                                  const std::string& ncm, db::Connection* connection = nullptr);
double Get_Aliquota_Interestadual_FCP(const std::string& uf_origem, const std::string& uf_destino,
                                      const std::string& ncm, db::Connection* connection = nullptr);

}  // namespace mod_Fiscal
