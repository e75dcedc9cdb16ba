#include "core/data/ibge_cities.h"

#include "core/data/marn_generic_data.h"
#include "platform/vb/strings.h"

namespace core {

std::optional<IbgeCity> ibge_city(const std::string& typed, const std::string& uf) {
  const std::string name = vb::Trim(typed);
  if (name.empty()) return std::nullopt;
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT btrim(city_desc::text), btrim(stap_alia::text) FROM Cities"
      " INNER JOIN State_Province ON city_uf_ibge_code = stap_ibge_code"
      " WHERE voq_unaccent(city_desc::text) = voq_unaccent($1) AND ($2 = '' OR stap_alia = $2)"
      " ORDER BY city_ibge_code LIMIT 2",
      {db::Value(name), db::Value(vb::Trim(uf))});
  if (rs.EOF_()) return std::nullopt;
  IbgeCity city{rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()};
  rs.MoveNext();
  if (!rs.EOF_()) return std::nullopt;
  return city;
}

}  // namespace core
