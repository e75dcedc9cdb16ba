// Cls_Buy_Requisition: the purchase requisition business class. It keeps no state; each
// operation works on the global connection through the requisition store. Creation (with its
// cost-centre shares), a release, a consumption and a deletion are each one transaction.
// Free_Requisition and Free_Requisition_Manual show the release dialog once per product and
// record what the user confirmed there; Report_Free_Requisition previews the release summary.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "purchasing/requisitions/requisition_store.h"

namespace purchasing {

// A requisition the user checked in the release dialog and the quantity assigned to it.
struct RequisitionAssignment {
  std::string requisition;
  vb::Currency quantity;
};

// The release dialog ("Liberação de Requisições") in which the user distributes the balance of
// a product over the requisitions waiting for it: the rows confirmed, in list order (none when
// the dialog was closed). The purchasing screens install it at the program's start.
struct RequisitionDialogs {
  std::function<std::vector<RequisitionAssignment>(
      const std::string& product, vb::Currency balance,
      const std::vector<requisition_store::WaitingRequisition>& waiting)>
      release;
};
RequisitionDialogs& requisition_dialogs();

class Cls_Buy_Requisition {
 public:
  // Creates the requisition with `r.shares`; `r.site` becomes "001" when blank and
  // `sRET_Requ_Pkey` the new key. Always true when it returns.
  bool Add_Requisition_New(requisition_store::NewRequisition& r, std::string& sRET_Requ_Pkey);
  void Add_Requisition_CentroCusto(const std::string& sRequ_Pkey, const std::string& sAcco_Pkey,
                                   vb::Currency dValor);
  // iStatus -1: status 2 once fully released; 3: rejection.
  bool Add_Requisition_Liberation_New(const std::string& sRequ_Pkey, vb::Currency dQtde,
                                      const std::string& sHistorico,
                                      const std::string& sFiit_Pkey = {}, int iStatus = -1,
                                      const std::string& sRelh_Proq_Fkey = {},
                                      const std::string& sRelh_Buyo_Fkey = {});
  void Delete(const std::string& sRequ_Pkey);
  // One release dialog per item of the saved inbound document whose product has requisitions
  // pending, then the offer of the summary.
  void Free_Requisition(const std::string& sFiin_Pkey);
  // One release dialog for the product with this quantity to distribute.
  void Free_Requisition_Manual(const std::string& sProd_Pkey, vb::Currency dQty_To_Liberate);
  // False, with 0, when the sales-order item has no requisition.
  bool Get_Requisition_Free(const std::string& sSeli_Pkey, vb::Currency& dQtde_Free);
  bool Get_Requisition_Pendent(const std::string& sProd_Pkey, vb::Currency& dSaldo,
                               const std::string& sSeli_Pkey = {},
                               const std::string& sRequ_Pkey = {});
  bool Get_Requisition_Pendent_ByReq(const std::string& sRequ_Pkey, vb::Currency& dSaldo);
  void Report_Free_Requisition(const std::string& sFiin_Pkey);
  // Consumes up to dQtde of the released quantity of the product's requisitions of these sales
  // orders; returns the part no release could take.
  vb::Currency Set_Requisition_Use(const std::vector<std::string>& asVivi_Pkey,
                                   const std::string& sProd_Pkey, vb::Currency dQtde);

 private:
  // Shows the dialog for the product and balance; records each confirmed row with `memo`.
  // False when there was nothing pending to offer.
  bool release_dialog(const std::string& product, vb::Currency balance, const std::string& memo,
                      const std::string& inbound_item);
};

}  // namespace purchasing
