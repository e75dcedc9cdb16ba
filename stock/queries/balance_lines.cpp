#include "stock/queries/balance_lines.h"

#include <regex>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

namespace {

// The filter's own $n placeholders moved past the parameters that come before it.
std::string shifted(const std::string& condition, std::size_t offset) {
  static const std::regex placeholder(R"(\$([0-9]+))");
  std::string out;
  auto last = condition.cbegin();
  for (std::sregex_iterator it(condition.begin(), condition.end(), placeholder), end; it != end;
       ++it) {
    out.append(last, condition.cbegin() + it->position());
    out += "$" + std::to_string(std::stoul((*it)[1].str()) + offset);
    last = condition.cbegin() + it->position() + it->length();
  }
  out.append(last, condition.cend());
  return out;
}

}  // namespace

// A sort list of column names only, so that the text can never change what the query does.
void check_balance_order(const std::string& order) {
  static const std::regex list(
      R"(^\s*[A-Za-z_][A-Za-z0-9_.]*(\s+(ASC|DESC|asc|desc))?(\s*,\s*[A-Za-z_][A-Za-z0-9_.]*(\s+(ASC|DESC|asc|desc))?)*\s*$)");
  if (!order.empty() && !std::regex_match(order, list))
    throw vb::RuntimeError(5, "Ordenação inválida para o balanço de produtos.",
                           "Cls_Grafics_Qry_Estoque.MontaGrid_Balanco()");
}

std::vector<BalanceLine> balance_lines(int eLayout, const BalanceFilter& filter,
                                       const std::string& sOrderBy, const std::string& sAlmx_Pkey) {
  check_balance_order(sOrderBy);
  db::Connection& conn = Session().Connection();
  const db::Value station(Session().Computer);
  conn.execute("DELETE FROM Report_Stock_Retroative_Position WHERE stre_comp_name = $1", {station});
  std::vector<db::Value> params{station, db::Value(kDirectSaleFamily)};
  std::string insert =
      "INSERT INTO Report_Stock_Retroative_Position (stre_prod_fkey, stre_comp_name, stre_saldo,"
      " stre_reservado, stre_disponivel, stre_custo) SELECT Product.prod_pkey, $1,"
      " COALESCE(Stock.stoc_actu_qty, 0) + COALESCE(Stock.stoc_lock_qty, 0),"
      " COALESCE(Stock.stoc_lock_qty, 0), COALESCE(Stock.stoc_actu_qty, 0), 0"
      " FROM Stock INNER JOIN Product ON Product.prod_pkey = Stock.stoc_prod_fkey"
      " WHERE COALESCE(Product.prod_fal3_fkey, '') <> $2";
  if (!vb::Trim(filter.condition).empty()) {
    insert += " AND (" + shifted(filter.condition, params.size()) + ")";
    params.insert(params.end(), filter.params.begin(), filter.params.end());
  }
  conn.execute(insert, params);

  Marn_Generic::BeginWork("Gerando dados...");
  db::Recordset rs = conn.open(
      "SELECT prod_bar__code, prod_desc, fact_desc, prod_unit, stre_reservado, prod_buy__pric,"
      " stre_saldo, prod_prco_fkey, prod_prmo_fkey, stre_prod_fkey"
      " FROM Report_Stock_Retroative_Position"
      " INNER JOIN Product ON prod_pkey = stre_prod_fkey"
      " INNER JOIN Factory ON fact_pkey = prod_fact_fkey"
      " INNER JOIN FamilyL3 ON fal3_pkey = prod_fal3_fkey"
      " WHERE stre_comp_name = $1" +
          (sOrderBy.empty() ? std::string() : " ORDER BY " + sOrderBy),
      {station});
  const double steps = static_cast<double>(rs.RecordCount() + 1);
  Marn_Generic::ShowWorkProgress(0, steps);
  std::vector<BalanceLine> lines;
  Cls_Stock engine;
  for (int done = 1; !rs.EOF_(); rs.MoveNext(), ++done) {
    BalanceLine line;
    line.product_key = core::text_of(rs, 9);
    if (eLayout == 1) {
      const db::Value price = rs.Fields(5).Value();
      line.cost = price.is_null() ? 0 : price.to_double();
    } else {
      double last = 0;
      engine.GetCusto(line.product_key, sAlmx_Pkey, line.cost, last);
    }
    const db::Value saldo_value = rs.Fields(6).Value();
    line.balance = saldo_value.is_null() ? 0 : saldo_value.to_double();
    const db::Value lock_value = rs.Fields(4).Value();
    line.reserved = lock_value.is_null() ? 0 : lock_value.to_double();
    line.code = core::trimmed(rs, 0);
    line.product = core::trimmed(rs, 1);
    line.factory = core::trimmed(rs, 2);
    line.unit = core::trimmed(rs, 3);
    line.composition = !core::trimmed(rs, 7).empty();
    line.model = !core::trimmed(rs, 8).empty();
    lines.push_back(std::move(line));
    Marn_Generic::ShowWorkProgress(done, steps);
    if (vb::current_interaction() != nullptr) vb::DoEvents();
  }
  return lines;
}

}  // namespace stock
