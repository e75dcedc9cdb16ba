#include "finance/titles/dialogs/apportionment_profile_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace finance::titles {

ProfileSaved save_apportionment_profile(const std::string& name,
                                        const std::vector<ProfileShare>& shares) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmAccount_ToPay_Account.cmdSalvar_Perfil_Click()");
  const long long id =
      core::next_number(conn, {.table = "QIX_Centro_Custo_Perfil", .column = "cctpl_id"});
  if (id > kLastProfileId) return ProfileSaved::IdsExhausted;
  conn.execute(
      "INSERT INTO QIX_Centro_Custo_Perfil (cctpl_id, cctpl_nome, cctpl_memo) VALUES ($1, $2, '')",
      {db::Value(id), db::Value(name)});
  for (const ProfileShare& share : shares) {
    const long long item =
        core::next_number(conn, {.table = "QIX_Centro_Custo_Perfil_Item", .column = "cctpi_id"});
    if (item > kLastProfileId) return ProfileSaved::IdsExhausted;
    conn.execute(
        "INSERT INTO QIX_Centro_Custo_Perfil_Item (cctpi_id, cctpi_cctpl_id, cctpi_acco_fkey,"
        " cctpi_percentual) VALUES ($1, $2, $3, $4)",
        {db::Value(item), db::Value(id), db::Value(share.cost_centre),
         db::Value(share.percentage)});
  }
  tx.commit();
  return ProfileSaved::Saved;
}

}  // namespace finance::titles
