#include "fiscal/item_tax/interstate_rate.h"

#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "platform/db/connection.h"

namespace mod_Fiscal {

void Load_Aliquota_Interestadual(const std::string& uf_origem, const std::string& uf_destino,
                                 const std::string& ncm, double& icms_rate, double& fcp_rate,
                                 db::Connection* connection) {
  db::Connection& conn = connection ? *connection : Session().Connection();
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(ncm));
  // The row of the NCM sorts before the general one (empty NCM); equal NCM texts in key order.
  db::Recordset rs = conn.open(
      "SELECT alqit_aliquota, alqit_aliquota_fecp FROM Aliquota_Interestadual"
      " WHERE alqit_uf_origem = $1::text AND alqit_uf_destino = $2::text"
      " AND (alqit_ncm = '' OR dbo.Fc_QIX_Pegar_Numeros(alqit_ncm::text) = $3::text)"
      " ORDER BY alqit_ncm DESC NULLS LAST, alqit_id LIMIT 1",
      {db::Value(uf_origem), db::Value(uf_destino), db::Value(digits)});
  if (rs.EOF_()) {
    icms_rate = 0;
    fcp_rate = 0;
    return;
  }
  const db::Value icms = rs.Fields(0).Value();
  const db::Value fcp = rs.Fields(1).Value();
  icms_rate = icms.is_null() ? 0 : icms.to_double();
  fcp_rate = fcp.is_null() ? 0 : fcp.to_double();
}

double Get_Aliquota_Interestadual(const std::string& uf_origem, const std::string& uf_destino,
                                  const std::string& ncm, db::Connection* connection) {
  double icms = 0, fcp = 0;
  Load_Aliquota_Interestadual(uf_origem, uf_destino, ncm, icms, fcp, connection);
  return icms;
}

double Get_Aliquota_Interestadual_FCP(const std::string& uf_origem, const std::string& uf_destino,
                                      const std::string& ncm, db::Connection* connection) {
  double icms = 0, fcp = 0;
  Load_Aliquota_Interestadual(uf_origem, uf_destino, ncm, icms, fcp, connection);
  return fcp;
}

}  // namespace mod_Fiscal
