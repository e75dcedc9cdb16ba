#include "registers/cost_centre/apportionment_profiles.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace registers::apportionment {
namespace {

db::Connection& conn() { return Session().Connection(); }

}  // namespace

db::Recordset open_profiles() {
  return conn().open(
      "SELECT cctpl_nome AS \"Perfil\", cctpl_id FROM QIX_Centro_Custo_Perfil"
      " ORDER BY cctpl_nome, cctpl_id");
}

db::Recordset open_items(std::int64_t profile_id) {
  return conn().open(
      "SELECT a.acco_classificacao AS \"Classificação\", a.acco_desc AS \"Centro\","
      " i.cctpi_percentual AS \"Percentual\", a.acco_pkey AS \"Acco_Pkey\", i.cctpi_id"
      " FROM QIX_Centro_Custo_Perfil_Item i JOIN Account a ON a.acco_pkey = i.cctpi_acco_fkey"
      " WHERE i.cctpi_cctpl_id = $1 ORDER BY a.acco_desc, i.cctpi_id",
      {db::Value(static_cast<long long>(profile_id))});
}

std::optional<std::string> percentage_of(const std::string& typed) {
  const std::string text = vb::Trim(typed);
  if (text.empty() || !vb::IsNumeric(db::Value(text))) return std::nullopt;
  // The number in "." form, cut (not rounded) to two decimals.
  std::string number = Marn_Generic::SqlNumber(db::Value(text), 2);
  const auto mark = number.find('.');
  if (mark != std::string::npos && number.size() > mark + 3) number.erase(mark + 3);
  const double value = vb::Val(number);
  if (value < 0 || value > 100) return std::nullopt;
  return number;
}

std::int64_t update_percentage(std::int64_t item_id, const std::string& percentage) {
  return conn().execute(
      "UPDATE QIX_Centro_Custo_Perfil_Item SET cctpi_percentual = $2::numeric"
      " WHERE cctpi_id = $1",
      {db::Value(static_cast<long long>(item_id)), db::Value(percentage)});
}

void delete_profile(std::int64_t profile_id) {
  Marn_Generic::TransactionScope tx("frmAccount_Perfil.cmdRemover_Click()");
  const db::Value id(static_cast<long long>(profile_id));
  conn().execute("DELETE FROM QIX_Centro_Custo_Perfil_Item WHERE cctpi_cctpl_id = $1", {id});
  conn().execute("DELETE FROM QIX_Centro_Custo_Perfil WHERE cctpl_id = $1", {id});
  tx.commit();
}

}  // namespace registers::apportionment
