/*
 * Cuts a date down to its day, month or year, once in C++ and once as SQL columns, with 0 in the
 * parts the granularity drops; by month, 15 March 2024 becomes {2024, 3, 0} both ways, so keys
 * from either side compare equal.
 */
#include "finance/cash_flow/flow_period.h"

#include "platform/db/recordset.h"

namespace finance::cash_flow {

Period period_of(const vb::DateTime& date, Granularity g) {
  return {date.year(), g == Granularity::Year ? 0 : date.month(),
          g == Granularity::Day ? date.day() : 0};
}

std::string period_columns(std::string_view column, Granularity g) {
  const std::string c(column);
  return "EXTRACT(YEAR FROM " + c + ")::int AS Ano, " +
         (g == Granularity::Year ? std::string("0") : "EXTRACT(MONTH FROM " + c + ")::int") +
         " AS Mes, " + (g == Granularity::Day ? "EXTRACT(DAY FROM " + c + ")::int" : "0") +
         " AS Dia";
}

Period period_at(db::Recordset& rs) {
  return {static_cast<int>(rs.Fields("Ano").Value().as_integer()),
          static_cast<int>(rs.Fields("Mes").Value().as_integer()),
          static_cast<int>(rs.Fields("Dia").Value().as_integer())};
}

}  // namespace finance::cash_flow
