#include "purchasing/requisitions/sell_order_requisitions.h"

#include <string>
#include <vector>

#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "sales/sell_orders/sell_order_services.h"

namespace purchasing {

void install_sell_order_requisitions() {
  sales::SellOrderServices& s = sales::sell_order_services();
  s.add_requisition = [](db::Connection&, const sales::RequisitionRequest& r) {
    requisition_store::NewRequisition n;
    n.site = r.sSite;
    n.product = r.sProd_Pkey;
    n.quantity = vb::Currency::from_double(r.dQtde);
    n.memo = r.sMemo;
    n.sell_order = r.sVivi_Pkey;
    n.sell_item = r.sSeli_Pkey;
    std::string key;
    return Cls_Buy_Requisition().Add_Requisition_New(n, key);
  };
  s.drop_line_requisitions =
      [](db::Connection& conn,
         const std::string& seli_pkey) -> std::optional<sales::DroppedRequisition> {
    db::Recordset rs = conn.open(
        "SELECT r.requ_pkey, r.requ_docu_numb, trim_scale(r.requ_qtde)::text, b.buyo_docu_numb"
        " FROM Requisition r LEFT JOIN Buy_Order b ON b.buyo_pkey = r.requ_buyo_fkey WHERE"
        " r.requ_seli_fkey = $1 ORDER BY r.requ_docu_numb, r.requ_pkey",
        {db::Value(seli_pkey)});
    std::optional<sales::DroppedRequisition> first;
    std::vector<std::string> keys;
    for (; !rs.EOF_(); rs.MoveNext()) {
      if (!first) {
        first = sales::DroppedRequisition{core::text_of(rs, 1), core::text_of(rs, 2),
                                          core::text_of(rs, 3)};
      }
      keys.push_back(core::text_of(rs, 0));
    }
    for (const std::string& key : keys) Cls_Buy_Requisition().Delete(key);
    return first;
  };
}

}  // namespace purchasing
