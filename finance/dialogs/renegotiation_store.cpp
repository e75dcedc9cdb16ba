#include "finance/dialogs/renegotiation_store.h"

#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::dialogs {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(const db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); }

std::vector<std::string> entries(const char* sql) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext()) out.push_back(text(rs, 0));
  return out;
}

}  // namespace

std::vector<RenegotiationCode> renegotiation_dialog_codes() {
  std::vector<RenegotiationCode> out;
  for (db::Recordset rs = conn().open(
           "SELECT btrim(mofi_code), btrim(mofi_desc), COALESCE(mofi_renegociacao, 0) <> 0,"
           " COALESCE(mofi_emissao, 0) <> 0 FROM Moviment_Finance_Type WHERE mofi_renegociacao"
           " = 1 OR mofi_emissao = 1 ORDER BY mofi_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {text(rs, 0), text(rs, 1), rs.Fields(2).Value().to_bool(), rs.Fields(3).Value().to_bool()});
  return out;
}

std::vector<std::string> position_entries() {
  return entries(
      "SELECT acpo_code || ' - ' || btrim(COALESCE(acpo_desc, '')) FROM Account_Position ORDER BY"
      " acpo_pkey");
}

std::vector<std::string> payment_type_entries() {
  return entries(
      "SELECT acpa_code || ' - ' || btrim(COALESCE(acpa_nome, '')) FROM Account_Payment_Type"
      " ORDER BY acpa_code, acpa_pkey");
}

std::optional<RenegotiatedTitle> renegotiated_title(int nature, const std::string& key) {
  const char* sql =
      nature == 1
          ? "SELECT t.topa_valu_liqu, substring(t.topa_cafl_fkey, 6, 4), btrim(f.cafl_desc),"
            " btrim(t.topa_dist_fkey), d.dist_code || ' - ' || btrim(COALESCE(d.dist_alia, '')) ||"
            " ' (' || btrim(COALESCE(d.dist_desc, '')) || ')', btrim(t.topa_site) FROM"
            " Account_ToPay t LEFT JOIN Cash_Flow f ON f.cafl_pkey = $2 || '001' ||"
            " substring(t.topa_cafl_fkey, 6, 4) LEFT JOIN Distributor d ON d.dist_pkey ="
            " t.topa_dist_fkey WHERE t.topa_pkey = $1"
          : "SELECT t.tore_valu_liqu, substring(t.tore_cafl_fkey, 6, 4), btrim(f.cafl_desc),"
            " btrim(t.tore_cust_fkey), c.cust_code || ' - ' || btrim(COALESCE(c.cust_alia, '')) ||"
            " ' (' || btrim(COALESCE(c.cust_desc, '')) || ')', btrim(t.tore_site) FROM"
            " Account_ToReceive t LEFT JOIN Cash_Flow f ON f.cafl_pkey = $2 || '001' ||"
            " substring(t.tore_cafl_fkey, 6, 4) LEFT JOIN Customer c ON c.cust_pkey ="
            " t.tore_cust_fkey WHERE t.tore_pkey = $1";
  db::Recordset rs = conn().open(sql, {key, Session().CompanyCode});
  if (rs.EOF_()) return std::nullopt;
  return RenegotiatedTitle{engine::money(rs.Fields(0).Value()),
                           text(rs, 1),
                           text(rs, 2),
                           text(rs, 3),
                           text(rs, 4),
                           text(rs, 5)};
}

std::vector<CostCentreShare> payable_shares(const std::string& key) {
  std::vector<CostCentreShare> out;
  for (db::Recordset rs = conn().open(
           "SELECT btrim(toac_acco_fkey), COALESCE(toac_percent, 0) FROM Account_ToPay_Account"
           " WHERE toac_topa_fkey = $1 ORDER BY toac_pkey",
           {key});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), rs.Fields(1).Value().to_double()});
  return out;
}

std::string cost_centre_description(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT btrim(acco_desc) FROM Account WHERE acco_pkey = $1", {key});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

}  // namespace finance::dialogs
