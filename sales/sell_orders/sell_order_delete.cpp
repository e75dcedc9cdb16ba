// Deleting a stored order: whole, with everything that hangs on it, or, when an invoice that is
// not cancelled uses it, only its part that was never invoiced. The answers asked before are
// checked again inside the deleting transaction, with the order locked. A shipping list loses only
// this order's lines (the list goes when nothing else is left on it); the order's participants
// and batch rows go with a whole deletion.
#include <fmt/format.h>

#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_guard.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "sales/sell_orders/sell_order_services.h"
#include "stock/reservation/reservation.h"

namespace {

constexpr const char* kSource = "Cls_Sell_Order.Excluirrr()";

struct OrderLine {
  std::string key, product, serial, warehouse, bar_code, description;
};

std::vector<OrderLine> order_lines(db::Connection& conn, const std::string& order) {
  db::Recordset rs = conn.open(
      "SELECT seli_pkey, seli_prod_fkey, seli_seri_numb, seli_almx_fkey, seli_prod_bar__code,"
      " seli_prod_desc FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 ORDER BY seli_orde,"
      " seli_pkey",
      {db::Value(order)});
  std::vector<OrderLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::trimmed(rs, 2),
                   core::text_of(rs, 3), core::trimmed(rs, 4), core::trimmed(rs, 5)});
  }
  return out;
}

bool delete_authorised(const std::string& key) {
  const sales::OrderIdentity o = sales::order_identity(key);
  return sales::guarded_operation_allowed(
      {"DELETE_VIVI_VALIDATE", "Exclusão de Pedido não autorizada!", "LIBERA EXCLUSÃO DE PEDIDO",
       "Tentativa de Exclusão de Pedido de Venda\r\nPedido: " + o.number +
           "\r\nCliente: " + o.customer},
      o, key);
}

std::optional<std::string> invoice_using_order(db::Connection& conn, const std::string& key);

// Whether a non-cancelled invoice uses the order: nullopt when none does; else the user's
// answer to deleting only the part never invoiced.
std::optional<bool> partial_asked(db::Connection& conn, const std::string& key) {
  const std::optional<std::string> number = invoice_using_order(conn, key);
  if (!number) return std::nullopt;
  return vb::MsgBox("ATENÇÃO! A Nota Fiscal número " + *number +
                        " utiliza ao menos um dos produtos deste pedido, o que impede que ele "
                        "seja excluído completamente. Deseja excluir a parte NÃO FATURADA deste "
                        "pedido?",
                    vb::vbYesNo | vb::vbQuestion, core::kAppTitle) == vb::vbYes;
}

// The order's reservations and production orders; the refusal text when one of the latter was
// already worked on (the caller then rolls everything back, so the production orders are all
// looked at before anything is released). The reservations without serial are released in one
// batch.
std::string release_lines(db::Connection& conn, const std::vector<OrderLine>& lines,
                          const std::string& number) {
  const sales::SellOrderServices& s = sales::sell_order_services();
  std::vector<std::pair<const OrderLine*, sales::LineProductionOrder>> unstarted;
  if (s.line_production_orders) {
    for (const OrderLine& l : lines) {
      for (const sales::LineProductionOrder& po : s.line_production_orders(conn, l.key)) {
        if (s.production_order_started && s.production_order_started(conn, po.pror_pkey)) {
          return "O produto [" + l.bar_code + "] - [" + l.description +
                 "] gerou a Ordem de Produção [" + po.pror_docu_numb +
                 "] que já foi manipulada no Módulo de Produção. Isto impede a alteração do item "
                 "no Pedido de Venda e conseqüentemente a exclusão do pedido. Para viabilizar a "
                 "alteração do item, solicite ao responsável que cancele a Ordem de Produção "
                 "gerada por ele.";
        }
        unstarted.emplace_back(&l, po);
      }
    }
  }
  std::vector<stock::LockRelease> batch;
  for (const OrderLine& l : lines) {
    if (l.serial.empty() || l.serial == "0") {
      batch.push_back({l.product, {"", "", l.key, "", ""}, l.warehouse});
      continue;
    }
    std::string serial = l.serial;
    stock::Stock_Reservations().Clear_Lock(l.product, serial, "", "", l.key, "", "", l.warehouse);
  }
  if (!batch.empty()) stock::Stock_Reservations().Clear_Locks(batch);
  if (s.delete_production_order) {
    for (const auto& [line, po] : unstarted) {
      s.delete_production_order(
          conn, po.pror_pkey,
          "OP excluida por exclusão do Pedido de Venda " + number + " | Seli_Pkey = " + line->key);
    }
  }
  return {};
}

// This order's lines leave the shipping lists they are on; a list left empty goes with its
// summaries, and a list that keeps other orders' lines loses this order's summary row (unless
// another order of the same number still has lines on it). Lines of other orders stay.
void leave_shipping_lists(db::Connection& conn, const std::string& key) {
  const std::vector<std::string> lists = core::first_column(
      conn.open("SELECT DISTINCT r.roit_roma_fkey FROM Romaneio_Item r JOIN Sell_Order_Iten i ON"
                " i.seli_pkey = r.roit_seli_fkey WHERE i.seli_vivi_fkey = $1 ORDER BY 1",
                {db::Value(key)}));
  conn.execute(
      "DELETE FROM Romaneio_Item WHERE roit_seli_fkey IN (SELECT seli_pkey FROM Sell_Order_Iten"
      " WHERE seli_vivi_fkey = $1)",
      {db::Value(key)});
  conn.execute(
      "DELETE FROM Romaneio_Resume_Pedido r USING Sell_Order o WHERE o.vivi_pkey = $1"
      " AND r.rrpd_roma_fkey = ANY(string_to_array($2, chr(31))::citext[])"
      " AND btrim(r.rrpd_docu_numb) = btrim(o.vivi_docu_numb)"
      " AND NOT EXISTS (SELECT 1 FROM Romaneio_Item ri JOIN Sell_Order_Iten i ON i.seli_pkey ="
      " ri.roit_seli_fkey JOIN Sell_Order v ON v.vivi_pkey = i.seli_vivi_fkey"
      " WHERE ri.roit_roma_fkey = r.rrpd_roma_fkey AND btrim(v.vivi_docu_numb) = "
      "btrim(o.vivi_docu_numb))",
      {db::Value(key), db::Value(sales::key_list(lists))});
  for (const std::string& list : lists) {
    if (!conn.open("SELECT 1 FROM Romaneio_Item WHERE roit_roma_fkey = $1 LIMIT 1",
                   {db::Value(list)})
             .EOF_()) {
      continue;
    }
    conn.execute("DELETE FROM Romaneio_Resume_Unit WHERE rrun_roma_fkey = $1", {db::Value(list)});
    conn.execute("DELETE FROM Romaneio_Resume_Pedido WHERE rrpd_roma_fkey = $1", {db::Value(list)});
    conn.execute("DELETE FROM Romaneio WHERE roma_pkey = $1", {db::Value(list)});
  }
}

void line_rows_of_other_areas(db::Connection& conn, const std::vector<OrderLine>& lines) {
  const sales::SellOrderServices& s = sales::sell_order_services();
  for (const OrderLine& l : lines) {
    if (s.drop_line_requisitions) s.drop_line_requisitions(conn, l.key);
    if (s.delete_technical_sheet) s.delete_technical_sheet(conn, l.key);
    if (s.delete_replenishment_rows) s.delete_replenishment_rows(conn, l.key);
  }
}

void delete_whole(db::Connection& conn, const std::string& key,
                  const std::vector<OrderLine>& lines) {
  const db::Value k(key);
  const char* const by_order[] = {
      "DELETE FROM Sell_Order_ToReceive_Detail WHERE sotd_seto_fkey IN (SELECT seto_pkey FROM"
      " Sell_Order_ToReceive WHERE seto_vivi_fkey = $1)",
      "DELETE FROM Report_Sell_Order_Position_Paym WHERE rsopp_seto_fkey IN (SELECT seto_pkey"
      " FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1)",
      "DELETE FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
  };
  for (const char* sql : by_order) conn.execute(sql, {k});
  line_rows_of_other_areas(conn, lines);
  leave_shipping_lists(conn, key);
  const char* const rest[] = {
      "DELETE FROM RUVO_Report_Sell_Order_Comission_Seller WHERE ruvorp_vivi_fkey = $1",
      "DELETE FROM Sell_Order_Iten_Prorrogation WHERE soip_seli_fkey IN (SELECT seli_pkey FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = $1)",
      "DELETE FROM Buyer_Account_Sell_Order WHERE buse_vivi_fkey = $1",
      "DELETE FROM Sell_Order_Iten_Fat_Series WHERE sift_seli_fkey IN (SELECT seli_pkey FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = $1)",
      "DELETE FROM Sell_Order_Iten_Position_Log WHERE soipl_seli_fkey IN (SELECT seli_pkey FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = $1)",
      "DELETE FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
      "DELETE FROM Sell_Order_Payment WHERE sepa_vivi_fkey = $1",
      "DELETE FROM Sell_Order_Participantes WHERE sepa_vivi_fkey = $1",
      "UPDATE Sell_Order SET vivi_revisao_proxima = NULL WHERE vivi_revisao_proxima = $1",
      "UPDATE Sell_Order SET vivi_revisao_anterior = NULL WHERE vivi_revisao_anterior = $1",
      "DELETE FROM Sell_Order_Exportacao WHERE seloe_vivi_fkey = $1",
      "DELETE FROM GR_Vendas WHERE grvnd_vivi_fkey = $1",
      "DELETE FROM Sell_Order WHERE vivi_pkey = $1",
  };
  for (const char* sql : rest) conn.execute(sql, {k});
}

// What hangs on the order itself, before its lines are released.
void delete_order_links(db::Connection& conn, const std::string& key) {
  const db::Value k(key);
  const char* const links[] = {
      "DELETE FROM Fiscal_Document_Out_Sell_Order WHERE fise_vivi_fkey = $1",
      "UPDATE Security_Events SET seev_vivi_fkey = NULL WHERE seev_vivi_fkey = $1",
      "DELETE FROM Step_Detail WHERE stdt_step_fkey IN (SELECT step_pkey FROM Steps WHERE"
      " step_vivi_fkey = $1)",
      "DELETE FROM Steps WHERE step_vivi_fkey = $1",
      "DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN (SELECT crmf_pkey FROM"
      " CRM_Follow_Up WHERE crmf_vivi_fkey = $1)",
      "DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN (SELECT crmf_pkey FROM"
      " CRM_Follow_Up WHERE crmf_vivi_fkey = $1)",
      "DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id IN (SELECT crmf_id FROM"
      " CRM_Follow_Up WHERE crmf_vivi_fkey = $1)",
      "DELETE FROM CRM_Follow_Up WHERE crmf_vivi_fkey = $1",
      "DELETE FROM Sell_Order_Label WHERE solb_seli_fkey IN (SELECT seli_pkey FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = $1)",
  };
  for (const char* sql : links) conn.execute(sql, {k});
}

std::string cut2_text(double v) {
  const double cut = sales::cut_decimals(v, 2);
  return fmt::format("{:.2f}", cut);
}

void delete_uninvoiced(db::Connection& conn, const std::string& key) {
  const db::Value k(key);
  // Requisitions and sheets of the lines that go: those never invoiced.
  std::vector<OrderLine> uninvoiced;
  {
    db::Recordset rs = conn.open(
        "SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND"
        " COALESCE(seli_qty_faturado, 0) = 0 ORDER BY seli_pkey",
        {k});
    for (; !rs.EOF_(); rs.MoveNext()) {
      uninvoiced.push_back({core::text_of(rs, 0), {}, {}, {}, {}, {}});
    }
  }
  const sales::SellOrderServices& s = sales::sell_order_services();
  for (const OrderLine& l : uninvoiced) {
    if (s.drop_line_requisitions) s.drop_line_requisitions(conn, l.key);
  }
  leave_shipping_lists(conn, key);
  conn.execute("DELETE FROM RUVO_Report_Sell_Order_Comission_Seller WHERE ruvorp_vivi_fkey = $1",
               {k});
  conn.execute(
      "DELETE FROM Sell_Order_Iten_Fat_Series WHERE sift_seli_fkey IN (SELECT seli_pkey FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND COALESCE(seli_qty_faturado, 0) = 0)",
      {k});
  conn.execute(
      "DELETE FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND COALESCE(seli_qty_faturado, 0) ="
      " 0",
      {k});
  conn.execute(
      "UPDATE Sell_Order_Iten SET seli_qty = seli_qty_faturado, seli_expo_date = NULL WHERE"
      " seli_vivi_fkey = $1",
      {k});
  db::Recordset rs = conn.open(
      "SELECT seli_pkey, seli_comprimento, seli_largura, seli_qty FROM Sell_Order_Iten WHERE"
      " seli_vivi_fkey = $1 ORDER BY seli_pkey",
      {k});
  for (; !rs.EOF_(); rs.MoveNext()) {
    auto cut = [&rs](int n) {
      return sales::cut_decimals(sales::number_of(rs.Fields(n).Value()), 2);
    };
    const double length = cut(1), width = cut(2), quantity = cut(3);
    double total = quantity;
    if (length > 0 && width > 0) {
      total = width * (length * quantity);
    } else if (length > 0) {
      total = length * quantity;
    } else if (width > 0) {
      total = width * quantity;
    }
    conn.execute("UPDATE Sell_Order_Iten SET seli_qty_total = $1::numeric WHERE seli_pkey = $2",
                 {db::Value(cut2_text(total)), rs.Fields(0).Value()});
  }
}

const char* const kReleasedOrderText =
    "Este pedido encontra-se total ou parcialmente liberado para faturamento. Cancele a "
    "liberação antes de tentar excluí-lo.";

// The number of the first invoice not cancelled that uses the order ("<AGUARDANDO
// FATURAMENTO>" while it has none); nullopt when no such invoice exists.
std::optional<std::string> invoice_using_order(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT f.fiou_docu_numb FROM Fiscal_Document_Out f WHERE btrim(COALESCE(f.fiou_stat, ''))"
      " <> '6' AND f.fiou_pkey IN (SELECT fise_fiou_fkey FROM Fiscal_Document_Out_Sell_Order"
      " WHERE fise_vivi_fkey = $1) ORDER BY f.fiou_pkey LIMIT 1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  std::string number = core::trimmed(rs, 0);
  if (number.empty()) number = "<AGUARDANDO FATURAMENTO>";
  return number;
}

bool order_released(db::Connection& conn, const std::string& key) {
  db::Recordset released = conn.open(
      "SELECT COALESCE(SUM(seli_qty_faturar), 0) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
      {db::Value(key)});
  return sales::number_of(released.Fields(0).Value()) > 0;
}

// Inside the caller's transaction: locks the order and its lines, checks again that nothing
// the user answered about changed meanwhile (an invoice now using an order to delete whole, a
// quantity released unless `ignore_released`), then removes the order, or with `partial` its
// part never invoiced. Empty when done; else the refusal to show once the transaction is
// rolled back.
std::string delete_order_rows(db::Connection& conn, const std::string& key, bool partial,
                              bool ignore_released) {
  // Another workstation invoicing or releasing the order waits for this transaction, and what
  // it did before is seen by the checks below.
  conn.execute("SELECT 1 FROM Sell_Order WHERE vivi_pkey = $1 FOR UPDATE", {db::Value(key)});
  conn.execute("SELECT 1 FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 FOR UPDATE",
               {db::Value(key)});
  if (!partial && invoice_using_order(conn, key)) {
    return "Uma nota fiscal passou a utilizar este pedido enquanto a exclusão era confirmada. "
           "Nada foi excluído; tente novamente.";
  }
  if (!ignore_released && order_released(conn, key)) return kReleasedOrderText;
  const std::string number = sales::order_identity(key).number;
  const std::vector<OrderLine> lines = order_lines(conn, key);
  if (!partial) delete_order_links(conn, key);
  if (std::string refusal = release_lines(conn, lines, number); !refusal.empty()) return refusal;
  if (partial) {
    delete_uninvoiced(conn, key);
  } else {
    delete_whole(conn, key, lines);
  }
  return {};
}

}  // namespace

bool Cls_Sell_Order::Excluirrr(const std::string& sVivi_PKey, bool bIgnorarLiberados) {
  db::Connection& conn = Session().Connection();
  if (!delete_authorised(sVivi_PKey)) return false;

  const std::optional<bool> partial = partial_asked(conn, sVivi_PKey);
  if (partial && !*partial) return false;
  if (!bIgnorarLiberados && order_released(conn, sVivi_PKey)) {
    vb::MsgBox(kReleasedOrderText, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }

  std::string refusal;
  {
    Marn_Generic::TransactionScope tx(kSource);
    refusal = delete_order_rows(conn, sVivi_PKey, partial.has_value(), bIgnorarLiberados);
    if (refusal.empty())
      tx.commit();
    else
      tx.rollback();
  }
  if (!refusal.empty()) {
    vb::MsgBox(refusal, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }
  return true;
}
