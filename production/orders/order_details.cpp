#include "production/orders/order_details.h"

#include "platform/vb/strings.h"
#include "production/orders/op_sql.h"

namespace production {

std::optional<ItemProductionOrder> item_production_order(db::Connection& conn,
                                                         const std::string& seli_pkey) {
  db::Recordset rs = conn.open(
      "SELECT d.podp_pror_fkey, btrim(COALESCE(i.seli_prod_bar__code, '')),"
      " COALESCE(i.seli_prod_desc, ''), i.seli_prod_fkey FROM Production_Order_Dependency d"
      " JOIN Sell_Order_Iten i ON i.seli_pkey = d.podp_seli_fkey WHERE d.podp_seli_fkey = $1"
      " ORDER BY d.podp_pkey LIMIT 1",
      {db::Value(seli_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return ItemProductionOrder{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                             core::text_of(rs, 3)};
}

void write_detail_options(db::Connection& conn, const ItemProductionOrder& order,
                          const clsOP_Opcoes& options) {
  const auto flag = [](bool b) { return db::Value(b ? 1 : 0); };
  conn.execute(
      "UPDATE Production_Order SET pror_desenho = $2, pror_desenho_aprv_cli = $3,"
      " pror_inspecao = $4, pror_inspecao_memo = $5, pror_inspecao_tipo = $6, pror_rqt = $7,"
      " pror_memo = (SELECT CASE WHEN $8 = '' THEN m.memo ELSE $8 || chr(13) || chr(10) ||"
      " m.memo END FROM (SELECT COALESCE((SELECT btrim(COALESCE(prod_memo_producao, '')) FROM"
      " Product WHERE prod_pkey = $9), '') AS memo) m) WHERE pror_pkey = $1",
      {db::Value(order.pror_pkey), db::Value(vb::Trim(options.Desenho)),
       flag(options.Desenho_Aprovacao_Cliente), flag(options.Inspecao),
       db::Value(vb::Trim(options.Inspecao_Observacoes)), db::Value(options.Inspecao_Tipo),
       flag(options.RQT), db::Value(vb::Trim(options.Observacoes)), db::Value(order.prod_pkey)});
}

}  // namespace production
