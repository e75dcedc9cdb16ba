// Quarantine: what of a received lot still waits in quarantine warehouses, whether a release
// was made, the product's quarantine and work-in-progress totals, and the release of a
// quantity of a lot as a paired exit and entry with its history row, in one transaction.
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace stock {

struct QuarantineRelease {
  std::string sMoty_Entrada, sMoty_Saida;  // the movement types of the entry and the exit
  std::string sAlmx_Origem, sAlmx_Destino;
  std::string sDocumento;
  std::string sProd_Pkey;
  double dQtde_Liberada = 0;
  vb::Currency dCusto;
  std::string sLote;
  std::string sFiit_Pkey;  // the inbound item released, or
  std::string sProm_Pkey;  // the production movement released, with its order
  std::string sPror_Pkey;
  std::string sMemo;
  std::string sCuse_Pkey;  // the user who authorised it; "0000000000" for an automatic one
};

class Stock_Quarantine {
 public:
  // The quantity of the lot still in quarantine, by inbound item, else by production movement
  // (the lot optional there), else without lots over the product's kardex. A lot named without
  // either key raises.
  double Get_Saldo_Pendente_Quarentena(const std::string& sProd_Pkey,
                                       const std::string& sLote_Especifico,
                                       const std::string& sFiit_Especifica_Pkey,
                                       const std::string& sProm_Especifica_Pkey);
  // Whether the lot of the inbound item (else of the production movement) left quarantine by
  // a release. Neither key raises.
  bool Teve_Quarentena_Liberada(const std::string& sProd_Pkey, const std::string& sLote_Especifico,
                                const std::string& sFiit_Especifica_Pkey,
                                const std::string& sProm_Especifica_Pkey);
  double Get_Saldo_Quarentena(const std::string& sProd_Pkey);
  double Get_Saldo_WIP(const std::string& sProd_Pkey);
  // True when released. False, with nothing written, when the product's quarantine stock is
  // below the quantity or a movement type is not an entry or exit type. A posting that fails
  // afterwards raises, and the caller's transaction rolls back whole.
  bool Liberar_Quarentena(const QuarantineRelease& r);
  // Offers to release every item of the inbound document that waits whole in quarantine, is
  // fully identified in lots, had no release yet and comes from a quality-assured supplier;
  // on Yes releases each lot movement of those items in one transaction, with the wait window
  // showing the progress. Silent when the two quarantine movement types are not registered or
  // nothing is eligible. The question is asked before the transaction opens: called inside an
  // open transaction it raises instead of asking, with nothing written.
  void Checar_Liberacao_Automatica_Quarentena(const std::string& sFiin_Pkey);
};

}  // namespace stock
