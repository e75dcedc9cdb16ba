// The stored lines a re-saved order no longer carries: removed with what hangs on them, unless
// one is on a shipping list, invoiced or made by a production order already started, which
// refuses the whole save. Postponements and release-request lines are parked under the line's
// key for a new line that takes the same key.
#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "stock/reservation/reservation.h"

namespace sales {
namespace {

struct StoredLine {
  std::string key, product, bar_code, description, serial;
};

std::vector<StoredLine> dropped_lines(SaveContext& ctx) {
  std::vector<std::string> kept;
  for (const auto& item : ctx.order.Items()) {
    if (!item->Pkey.empty()) kept.push_back(item->Pkey);
  }
  db::Recordset rs = ctx.conn.open(
      "SELECT seli_pkey, seli_prod_fkey, seli_prod_bar__code, seli_prod_desc, seli_seri_numb"
      " FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1"
      " AND NOT (seli_pkey = ANY(string_to_array($2, chr(31))::citext[])) ORDER BY seli_pkey",
      {db::Value(ctx.key), db::Value(key_list(kept))});
  std::vector<StoredLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 3), core::text_of(rs, 4)});
  }
  return out;
}

std::string product_caption(const StoredLine& l) {
  return "[" + l.bar_code + "] - [" + l.description + "] ";
}

// Why the line may not leave the order; empty when it may.
std::string refusal_of(SaveContext& ctx, const StoredLine& l) {
  db::Recordset list = ctx.conn.open(
      "SELECT r.roma_docu_numb FROM Romaneio_Item i JOIN Romaneio r ON r.roma_pkey ="
      " i.roit_roma_fkey WHERE i.roit_seli_fkey = $1 ORDER BY r.roma_docu_numb LIMIT 1",
      {db::Value(l.key)});
  if (!list.EOF_()) {
    return "O produto " + product_caption(l) + "é citado no romaneio de número [" +
           core::text_of(list, 0) +
           "] o que impede que seja alterado. Para alterar ou remover este item primeiro "
           "remova-o do romaneio.";
  }
  db::Recordset invoiced = ctx.conn.open(
      "SELECT 1 FROM Fiscal_Document_Out_Sell_Order s JOIN Fiscal_Document_Out f ON f.fiou_pkey ="
      " s.fise_fiou_fkey WHERE s.fise_seli_fkey = $1 AND f.fiou_stat IN ('4', '2') LIMIT 1",
      {db::Value(l.key)});
  if (!invoiced.EOF_()) {
    return "O produto " + product_caption(l) +
           "já foi total ou parcialmente faturado, o que impede que este item seja removido ou "
           "alterado no Pedido de Venda que originou a Nota Fiscal.";
  }
  return {};
}

// The line's production orders go with it, unless one has started.
std::string remove_production_orders(SaveContext& ctx, const StoredLine& l) {
  const SellOrderServices& s = sell_order_services();
  if (!s.line_production_orders) return {};
  for (const LineProductionOrder& po : s.line_production_orders(ctx.conn, l.key)) {
    if (s.production_order_started && s.production_order_started(ctx.conn, po.pror_pkey)) {
      return "[" + l.bar_code + "] - [" + l.description +
             "] \r\n\r\nO item acima gerou a Ordem de Produção [" + po.pror_docu_numb +
             "] que já teve seu uso inicializado no Módulo de Produção (Programação ou Rota), "
             "impedindo sua alteração no Pedido de Venda.\r\n\r\nPara que a alteração seja "
             "possível é necessário que a Ordem de Produção atrelada ao item seja desatrelada ou "
             "eliminada.";
    }
    if (s.delete_production_order) {
      s.delete_production_order(ctx.conn, po.pror_pkey,
                                "OP excluida por alteração de item do Pedido de Venda " +
                                    ctx.order_number() + " | Seli_Pkey = " + l.key +
                                    " | Vivi_Pkey = " + ctx.key);
    }
  }
  return {};
}

// The note the first item of the same product carries into the requisition it may get anew.
void note_requisition(SaveContext& ctx, const StoredLine& l, const DroppedRequisition& r) {
  for (const auto& item : ctx.order.Items()) {
    if (vb::LCase(item->Prod_Fkey) != vb::LCase(l.product)) continue;
    std::string note =
        "REQUISIÇÃO REINSERIDA DEVIDO ALTERAÇÃO NO PEDIDO DE VENDA.\r\n"
        "REQUISIÇÃO ANTERIOR : " +
        r.requ_docu_numb + "\r\nQTDE: " + r.requ_qtde;
    if (!vb::Trim(r.buyo_docu_numb).empty()) {
      note += "\r\nPEDIDO COMPRA ATRELADO: " + vb::Trim(r.buyo_docu_numb);
    }
    item->OBSERVACAO_Exclusao_Requisicao = note;
    return;
  }
}

void remove_line(SaveContext& ctx, const StoredLine& l) {
  const SellOrderServices& s = sell_order_services();
  std::string serial = l.serial;
  stock::Stock_Reservations().Clear_Lock(l.product, serial, "", "", l.key, "", "", "");
  ctx.conn.execute(
      "UPDATE Sell_Order_Iten_Prorrogation SET soip_seli_fkey_temp = soip_seli_fkey,"
      " soip_seli_fkey = NULL, soip_vivi_fkey_temp = $2 WHERE soip_seli_fkey = $1",
      {db::Value(l.key), db::Value(ctx.key)});
  ctx.conn.execute(
      "UPDATE Solicitacao_Liberacao_Itens SET solbi_seli_fkey_temp = solbi_seli_fkey,"
      " solbi_seli_fkey = NULL WHERE solbi_seli_fkey = $1",
      {db::Value(l.key)});
  ctx.conn.execute("DELETE FROM Fiscal_Document_Out_Sell_Order WHERE fise_seli_fkey = $1",
                   {db::Value(l.key)});
  if (s.drop_line_requisitions) {
    if (auto first = s.drop_line_requisitions(ctx.conn, l.key)) note_requisition(ctx, l, *first);
  }
  ctx.conn.execute("DELETE FROM Sell_Order_Label WHERE solb_seli_fkey = $1", {db::Value(l.key)});
  if (s.delete_technical_sheet) s.delete_technical_sheet(ctx.conn, l.key);
  if (s.delete_replenishment_rows) s.delete_replenishment_rows(ctx.conn, l.key);
  ctx.conn.execute("DELETE FROM Sell_Order_Iten WHERE seli_pkey = $1", {db::Value(l.key)});
  ctx.dropped_lines.push_back(l.key);
}

}  // namespace

std::string remove_dropped_lines(SaveContext& ctx) {
  if (ctx.is_new) return {};
  for (const StoredLine& l : dropped_lines(ctx)) {
    if (std::string refusal = refusal_of(ctx, l); !refusal.empty()) return refusal;
    if (std::string refusal = remove_production_orders(ctx, l); !refusal.empty()) return refusal;
    remove_line(ctx, l);
  }
  return {};
}

}  // namespace sales
