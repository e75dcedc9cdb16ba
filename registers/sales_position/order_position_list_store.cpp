#include "registers/sales_position/order_position_list_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace registers {

std::vector<OrderPosition> load_order_positions() {
  db::Recordset rs = Session().Connection().open(
      "SELECT poped_id::text, poped_codigo, poped_descricao FROM QIX_Posicao_Pedidos"
      " ORDER BY poped_descricao, poped_id");
  std::vector<OrderPosition> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  }
  return out;
}

}  // namespace registers
