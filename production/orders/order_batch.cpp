#include "production/orders/order_batch.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"

namespace production::order_batch {

std::optional<RowCaption> row_caption(db::Connection& conn, const BatchRow& row) {
  db::Recordset rs = conn.open(
      "SELECT p.prod_desc, (SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $2),"
      " (SELECT pror_docu_numb FROM Production_Order WHERE pror_pkey = $3) FROM Product p WHERE"
      " p.prod_pkey = $1",
      {db::Value(row.product), db::Value(row.sales_order), db::Value(row.production_order)});
  if (rs.EOF_()) return std::nullopt;
  RowCaption c{core::trimmed(rs, 0), "", ""};
  if (!vb::Trim(row.sales_order).empty()) {
    c.document = core::trimmed(rs, 1);
    c.kind = "Pedido de Venda";
  } else if (!vb::Trim(row.production_order).empty()) {
    c.document = core::trimmed(rs, 2);
    c.kind = "Ordem Produção";
  }
  return c;
}

std::vector<std::string> create_orders(db::Connection& conn, const std::vector<BatchRow>& rows,
                                       const BatchCommon& common) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_Lote.cmdSalvar_Click()");
  // One moment for the batch, created in one transaction.
  const vb::DateTime now = Marn_Generic::GetServerDate();
  std::vector<OrderRequest> requests;
  for (const BatchRow& row : rows) {
    OrderRequest r;
    r.sProdPkey = row.product;
    r.dQtde = row.quantity;
    r.dtData_Prevista = vb::DateTime::from_parts(1900, 1, 1);
    r.sMoty_Entrada = common.entry_type;
    r.sMoty_Saida = common.exit_type;
    // The technical description is the product's, which Add takes when none is given.
    r.sDEP_Vivi_Fkey = row.sales_order;
    r.sDEP_Seli_Fkey = row.item;
    r.sDEP_Pror_Fkey = row.production_order;
    r.dDep_Qtde = !vb::Trim(row.production_order).empty() || !vb::Trim(row.sales_order).empty()
                      ? row.quantity
                      : 0;
    r.dEmissao = now;
    r.sMP_Almx_Fkey = common.mp;
    r.sPA_Almx_Fkey = common.pa;
    r.sWIP_Almx_Fkey = common.wip;
    r.eValorizacao = 2;
    r.sMemo = "SISTEMA: Gerado automaticamente pela ferramenta de Necessidade de Reposição";
    r.sPoty_Pkey = common.order_type;
    r.bPrev_Date_Baseado_Lead_Time = true;
    r.sLOG_Mensagem =
        "OP Gerada via Abertura de Ordem de Produção em Lote. Prod_Pkey = " + row.product +
        " | Qtde = " + vb::Trim(vb::CStr(vb::Variant(row.quantity)));
    requests.push_back(std::move(r));
  }
  // The whole batch in set statements when its orders allow it, else order by order.
  std::vector<std::string> numbers;
  if (Cls_OP().Add_Batch(requests, numbers)) {
    tx.commit();
    return numbers;
  }
  for (OrderRequest& r : requests) {
    Cls_OP op;
    if (!op.Add(r)) {
      tx.rollback();
      throw vb::RuntimeError(5,
                             "A Ordem de Produção do produto " + r.sProdPkey +
                                 " não pôde ser gerada; nenhuma ordem do lote foi gravada.",
                             "frmOP_Lote");
    }
    numbers.push_back(op.Documento());
  }
  tx.commit();
  return numbers;
}

}  // namespace production::order_batch
