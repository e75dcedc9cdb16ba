#include "forms/search/project_search_store.h"

#include <cmath>
#include <vector>

#include "core/data/marn_generic_data.h"
#include "forms/search/search_pattern.h"
#include "platform/db/value.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace forms::search::project {

db::Recordset find_projects(const ProjectSearchRequest& request) {
  std::vector<db::Value> params;
  std::string conditions;
  const auto add = [&](const std::string& condition) {
    conditions += (conditions.empty() ? " WHERE " : " AND ") + condition;
  };
  if (request.start) {
    const vb::DateTime start = *request.start;
    const vb::DateTime end = request.end.value_or(start);
    params.emplace_back(vb::Format(vb::Variant(start), "yyyy-mm-dd") + " 00:00:00");
    params.emplace_back(vb::Format(vb::Variant(end), "yyyy-mm-dd") + " 23:59:59");
    add("proj_data_inicio BETWEEN $1::timestamp AND $2::timestamp");
  }
  // The number with its decimals cut to two, written with a point whatever the locale.
  const long long cents = static_cast<long long>(std::trunc(request.id * 100));
  if (cents > 0) {
    const std::string fraction = std::to_string(100 + cents % 100).substr(1);
    params.emplace_back(std::to_string(cents / 100) + "." + fraction);
    add("proj_pkey = $" + std::to_string(params.size()) + "::numeric");
  }
  const std::string customer = vb::Trim(request.customer);
  if (!customer.empty()) {
    params.emplace_back("%" + like_prefix(customer) + "%");
    add(unaccent_like("cust_alia", static_cast<int>(params.size())));
  }
  const std::string name = vb::Trim(request.name);
  if (!name.empty()) {
    params.emplace_back("%" + like_prefix(name) + "%");
    add(unaccent_like("proj_nome", static_cast<int>(params.size())));
  }
  const std::string sql =
      "SELECT proj_pkey AS \"ID\", CAST(proj_data_inicio AS DATE) AS \"Inicio\","
      " proj_nome AS \"Nome\", RTRIM(LTRIM(cust_alia)) AS \"cliente\""
      " FROM Projetos LEFT JOIN Customer ON proj_cust_fkey = cust_pkey" +
      conditions + " ORDER BY proj_data_inicio DESC NULLS LAST, proj_pkey DESC";
  return Marn_Generic::ExecuteSQL(sql, params);
}

}  // namespace forms::search::project
