#include "stock/cancellation/cancellation_outgoing.h"

#include <optional>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

namespace {

constexpr const char* kSource = "Cls_Stock.Document_Out_Cancel()";
constexpr const char* kNoWarehouse = "11111111-1111-1111-1111-111111111111";
constexpr long kServiceMissing = 5;  // invalid procedure call

db::Value val(const std::string& s) { return db::Value(s); }

std::string first(db::Connection& conn, const std::string& sql, const std::string& key) {
  db::Recordset rs = conn.open(sql, {val(key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::vector<std::string> column(db::Connection& conn, const std::string& sql,
                                const std::string& key) {
  return core::first_column(conn.open(sql, {val(key)}));
}

struct MovementType {
  bool vale = false, moves_stock = false;
  std::string kind, key;
};

struct Item {
  std::string key, product, qty, kardex, remittance_kardex, remittance_warehouse;
};

bool in_cnab(db::Connection& conn, const std::string& doc) {
  return first(conn,
               "SELECT COUNT(*) FROM CNAB_File_Tore INNER JOIN Account_ToReceive ON"
               " cnft_tore_fkey = tore_pkey WHERE tore_fiou_fkey = $1",
               doc) != "0";
}

std::optional<MovementType> movement_type(db::Connection& conn, const std::string& doc) {
  db::Recordset rs = conn.open(
      "SELECT moty_pkey, COALESCE(moty_vale::int, 0), upper(btrim(moty_tipo)),"
      " COALESCE(moty_movi_esto::int, 0) FROM Moviment_Type WHERE moty_pkey = (SELECT"
      " fiou_moty_fkey FROM Fiscal_Document_Out WHERE fiou_pkey = $1)",
      {val(doc)});
  if (rs.EOF_()) return std::nullopt;
  return MovementType{core::flag(rs, 1), core::flag(rs, 3), core::text_of(rs, 2),
                      core::text_of(rs, 0)};
}

std::vector<Item> items_of(db::Connection& conn, const std::string& doc) {
  std::vector<Item> items;
  for (db::Recordset rs = conn.open(
           "SELECT fiot_pkey, fiot_prod_fkey, COALESCE(fiot_qty, 0)::text, fiot_kard_fkey,"
           " fiot_remessa_kard_fkey, fiot_remessa_almx_fkey FROM Fiscal_Document_Out_Item"
           " WHERE fiot_fiou_fkey = $1 ORDER BY fiot_pkey",
           {val(doc)});
       !rs.EOF_(); rs.MoveNext())
    items.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2),
                     core::trimmed(rs, 3), core::trimmed(rs, 4), core::trimmed(rs, 5)});
  return items;
}

// The CF-e SAT coupon is cancelled by the companion program before anything is written here.
bool cancel_sat(db::Connection& conn, const std::string& doc) {
  db::Recordset rs = conn.open(
      "SELECT btrim(seri_modelo), COALESCE(seri_sat_cloud::int, 0) FROM Fiscal_Series WHERE"
      " seri_pkey = (SELECT fiou_seri FROM Fiscal_Document_Out WHERE fiou_pkey = $1)",
      {val(doc)});
  if (rs.EOF_() || core::text_of(rs, 0) != "59") return true;
  const bool cloud = core::flag(rs, 1);
  auto& services = outgoing_cancellation_services();
  if (!services.cancel_cfe_sat)
    throw vb::RuntimeError(kServiceMissing, "O cancelamento do CF-e SAT não está disponível.",
                           kSource);
  return services.cancel_cfe_sat(doc, cloud);
}

void change_stock(db::Connection& conn, const std::string& sql, const std::string& qty,
                  const std::string& product, const std::string& warehouse,
                  const std::string& branch) {
  if (branch.empty())
    conn.execute(sql, {val(qty), val(product), val(warehouse)});
  else
    conn.execute(sql, {val(qty), val(product), val(warehouse), val(branch)});
}

void return_item_stock(db::Connection& conn, const MovementType& type, const Item& it,
                       const std::string& doc) {
  if (type.vale) return;
  Cls_Stock stock;
  const auto sign_of = [&](bool remittance) -> std::string {
    if (type.kind == "S") return remittance ? "-" : "+";
    if (type.kind == "E") return remittance ? "+" : "-";
    return "";
  };
  if (!it.kardex.empty()) {
    db::Recordset k = conn.open(
        "SELECT kard_almx_fkey, COALESCE(kard_custo, 0)::text FROM Kardex WHERE"
        " kard_pkey::text = $1",
        {val(it.kardex)});
    if (!k.EOF_()) {
      std::string warehouse = core::trimmed(k, 0);
      const std::string cost = core::text_of(k, 1);
      if (warehouse.empty()) warehouse = kNoWarehouse;
      const std::vector<std::string> lots = column(
          conn,
          "SELECT klot_pkey FROM Kardex_Lote WHERE klot_kard_fkey::text = $1 ORDER BY klot_pkey",
          it.kardex);
      for (const std::string& lot : lots) Stock_Lots().Delete_Lote(false, lot, "");
      if (!stock.IsVendaDireta(it.product)) {
        const std::string sign = sign_of(false);
        if (!sign.empty())
          change_stock(conn,
                       "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty " + sign +
                           " $1::numeric WHERE stoc_prod_fkey = $2 AND stoc_almx_fkey = $3 AND"
                           " stoc_site = $4",
                       it.qty, it.product, warehouse, Session().BranchCode);
        KardexMovement row;
        row.dData_Movimento = conn.server_now();
        row.sProd_Pkey = it.product;
        row.sMovimentType = type.key;
        row.sTipo = "C";
        row.dQtde = std::stod(it.qty);
        row.sFiou_Pkey = doc;
        row.dCusto = vb::Currency::parse(cost).value_or(vb::Currency());
        row.sAlmx_Pkey = warehouse;
        row.bIgnorar_Recalculo_Custo = true;
        stock.Make_Kardex_Moviment_New(row);
      }
    }
  }
  if (it.remittance_kardex.empty() || it.remittance_warehouse.empty() ||
      stock.IsVendaDireta(it.product))
    return;
  const std::string sign = sign_of(true);
  if (!sign.empty())
    change_stock(conn,
                 "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty " + sign +
                     " $1::numeric WHERE stoc_prod_fkey = $2 AND stoc_almx_fkey = $3",
                 it.qty, it.product, it.remittance_warehouse, "");
  db::Recordset r = conn.open(
      "SELECT COALESCE(kard_custo_medio, 0)::text, kard_terceiros_cust_fkey,"
      " kard_terceiros_dist_fkey FROM Kardex WHERE kard_pkey::text = $1",
      {val(it.remittance_kardex)});
  KardexMovement row;
  row.dData_Movimento = conn.server_now();
  row.sProd_Pkey = it.product;
  row.sMovimentType = type.key;
  row.sTipo = "C";
  row.dQtde = std::stod(it.qty);
  row.sFiou_Pkey = doc;
  if (!r.EOF_()) {
    row.dCusto = vb::Currency::parse(core::text_of(r, 0)).value_or(vb::Currency());
    row.sTerceiros_Cust_Pkey = core::trimmed(r, 1);
    row.sTerceiros_Dist_Pkey = core::trimmed(r, 2);
  }
  row.sAlmx_Pkey = it.remittance_warehouse;
  stock.Make_Kardex_Moviment_New(row);
}

void delete_item_rows(db::Connection& conn, const Item& it) {
  for (const char* sql :
       {"DELETE FROM Fiscal_Document_Out_Item_DI_Adicoes WHERE diad_ftdi_fkey IN (SELECT"
        " ftdi_pkey FROM Fiscal_Document_Out_Item_DI WHERE ftdi_fiot_fkey = $1)",
        "DELETE FROM Fiscal_Document_Out_Item_DI WHERE ftdi_fiot_fkey = $1",
        "DELETE FROM Fiscal_Document_Out_Dependency WHERE fddp_origem_fiot_fkey = $1",
        "DELETE FROM RQD_Disposicao WHERE rqdd_fiot_fkey = $1"})
    conn.execute(sql, {val(it.key)});
}

// The receivables and the sales-order items belong to the finance and sales areas, which
// install their undo; a document that has any is refused before anything is written when the
// service is missing.
void require_services(db::Connection& conn, const std::string& doc, bool return_orders) {
  const auto& services = outgoing_cancellation_services();
  if (!services.undo_receivables &&
      first(conn, "SELECT count(*) FROM Account_ToReceive WHERE tore_fiou_fkey = $1", doc) != "0")
    throw vb::RuntimeError(kServiceMissing,
                           "O estorno das duplicatas da nota fiscal não está disponível.", kSource);
  if (return_orders && !services.give_back_sell_orders &&
      first(conn, "SELECT count(*) FROM Fiscal_Document_Out_Sell_Order WHERE fise_fiou_fkey = $1",
            doc) != "0")
    throw vb::RuntimeError(kServiceMissing,
                           "A devolução das quantidades faturadas dos pedidos não está disponível.",
                           kSource);
}

std::vector<std::string> service_orders(db::Connection& conn, const std::string& doc) {
  return column(conn,
                "SELECT DISTINCT osit_oser_fkey FROM OS_Itens INNER JOIN Fiscal_Document_Out_Item"
                " ON fiot_osit_fkey = osit_pkey WHERE fiot_fiou_fkey = $1 AND osit_oser_fkey IS"
                " NOT NULL ORDER BY osit_oser_fkey",
                doc);
}

void unlink_document(db::Connection& conn, const std::string& doc) {
  for (const char* sql :
       {"DELETE FROM Fiscal_Document_Out_Sell_Order WHERE fise_fiou_fkey = $1",
        "DELETE FROM Fiscal_Document_Out_Buyer_Account WHERE fiba_fiou_fkey = $1",
        "DELETE FROM Pontuacao_Extrato WHERE poex_fiot_fkey IN (SELECT fiot_pkey FROM"
        " Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1)",
        "DELETE FROM Fiscal_Document_Out_Comission WHERE fico_fiou_fkey = $1",
        "UPDATE Solicitacao_Liberacao SET solbp_situacao = 0 WHERE solbp_id IN (SELECT"
        " fiex_solbp_id FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1)",
        "UPDATE Solicitacao_Liberacao SET solbp_situacao = 0, solbp_fiou_fkey = NULL WHERE"
        " solbp_fiou_fkey = $1"})
    conn.execute(sql, {val(doc)});
}

// The products and warehouses the undo of a document moves: its items' stock and remittance
// warehouses and, when the orders get their quantities back, the order items' reservations
// (every warehouse for an order item without one).
std::vector<ProductWarehouse> posting_pairs(db::Connection& conn, const std::string& doc,
                                            const std::vector<Item>& items, bool return_orders) {
  std::vector<ProductWarehouse> pairs;
  for (const Item& it : items) {
    if (!it.remittance_warehouse.empty()) pairs.push_back({it.product, it.remittance_warehouse});
  }
  std::string sql =
      "SELECT fiot_prod_fkey, COALESCE(NULLIF(btrim(kard_almx_fkey), ''), $2) FROM"
      " Fiscal_Document_Out_Item INNER JOIN Kardex ON kard_pkey::text = btrim(fiot_kard_fkey)"
      " WHERE fiot_fiou_fkey = $1";
  if (return_orders)
    sql +=
        " UNION SELECT seli_prod_fkey, almx_pkey FROM Fiscal_Document_Out_Sell_Order INNER JOIN"
        " Sell_Order_Iten ON fise_seli_fkey = seli_pkey INNER JOIN Almoxarifados ON almx_pkey ="
        " seli_almx_fkey OR COALESCE(seli_almx_fkey, '') = '' WHERE fise_fiou_fkey = $1";
  for (db::Recordset rs = conn.open(sql, {val(doc), val(kNoWarehouse)}); !rs.EOF_(); rs.MoveNext())
    pairs.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return pairs;
}

void undo_document(db::Connection& conn, const MovementType& type, const std::vector<Item>& items,
                   const std::vector<std::string>& orders, const std::string& doc,
                   bool return_orders, std::string& sVivi_PKey);

// Locks the document's row until the transaction ends and tells whether it is cancelled
// already: two workstations cancelling one document take turns, and the second finds it done.
bool locked_and_cancelled(db::Connection& conn, const std::string& doc) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(fiou_stat, '')) FROM Fiscal_Document_Out WHERE fiou_pkey = $1"
      " FOR UPDATE",
      {val(doc)});
  return !rs.EOF_() && core::text_of(rs, 0) == "6";
}

// The document as the user knows it: its number, else (not numbered yet) its access key,
// else the key it is stored under, so that a message never names it "[]".
std::string document_name(db::Connection& conn, const std::string& doc) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(fiou_docu_numb::text, '')),"
      " btrim(COALESCE(fiou_nfe_chave_acesso::text, '')) FROM Fiscal_Document_Out"
      " WHERE fiou_pkey = $1",
      {val(doc)});
  const std::string number = rs.EOF_() ? std::string() : core::text_of(rs, 0);
  if (!number.empty()) return number;
  const std::string access = rs.EOF_() ? std::string() : core::text_of(rs, 1);
  if (!access.empty()) return "chave de acesso " + access;
  return "sem número, registro " + doc;
}

std::string already_cancelled_text(db::Connection& conn, const std::string& doc) {
  return "A nota fiscal [" + document_name(conn, doc) +
         "] já está cancelada: outra estação de trabalho concluiu o cancelamento. Nada foi "
         "alterado.";
}

}  // namespace

OutgoingCancellationServices& outgoing_cancellation_services() {
  return Session().State<OutgoingCancellationServices>();
}

namespace {
struct OutgoingCancellationNotice {
  std::string text;
};
}  // namespace

const std::string& Document_Out_Cancel_Aviso() {
  return Session().State<OutgoingCancellationNotice>().text;
}

bool Document_Out_Cancel(std::string& sFiou_Pkey, bool& bUseTransaction, bool& bReturn_SellOrder,
                         std::string& sVivi_PKey) {
  db::Connection& conn = Session().Connection();
  const std::string doc = vb::Trim(sFiou_Pkey);
  std::string& notice = Session().State<OutgoingCancellationNotice>().text;
  notice.clear();
  if (in_cnab(conn, doc)) {
    const std::string number = core::trimmed(
        conn.open("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                  {val(doc)}),
        0);
    const std::string refusal =
        "ATENÇÃO! A nota fiscal [" + number +
        "] possui uma ou mais duplicatas que já foram processadas pelo CNAB no "
        "financeiro. Isto impede que a nota seja cancelada.\n\nPara liberar o "
        "cancelamento, as duplicatas submetidas ao CNAB precisam ser manualmente "
        "excluídas no financeiro.";
    // No message while a transaction holds locks: the caller shows it after its own ends.
    if (conn.transaction_depth() > 0)
      notice = refusal;
    else
      vb::MsgBox(refusal, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }
  const std::optional<MovementType> type = movement_type(conn, doc);
  if (!type) return false;
  const std::vector<Item> items = items_of(conn, doc);
  const bool rebuild_service_orders = Session().DatabaseUpper() != "BRASEVO";
  const std::vector<std::string> orders =
      rebuild_service_orders ? service_orders(conn, doc) : std::vector<std::string>{};
  // Checked before anything is written, so that a document is never left half cancelled.
  if (!orders.empty() && !outgoing_cancellation_services().empenhar)
    throw vb::RuntimeError(kServiceMissing, "A reserva das ordens de serviço não está disponível.",
                           kSource);
  require_services(conn, doc, bReturn_SellOrder);
  if (!cancel_sat(conn, doc)) return false;

  // The status is checked again under the document's lock, inside the transaction that
  // undoes it: a document another workstation cancelled meanwhile is left alone.
  bool already = false;
  const auto undo = [&] {
    already = locked_and_cancelled(conn, doc);
    if (!already) undo_document(conn, *type, items, orders, doc, bReturn_SellOrder, sVivi_PKey);
  };
  if (!bUseTransaction) {
    undo();
    if (already) notice = already_cancelled_text(conn, doc);
    return !already;
  }
  // A whole unit of work: a deadlock undoes it and runs it again, any other failure is told
  // to the user in Portuguese with nothing saved.
  if (!Marn_Generic::DoTransaction(undo, kSource)) return false;
  if (!already) return true;
  notice = already_cancelled_text(conn, doc);
  // Inside a caller's transaction the caller shows it once its transaction ends.
  if (conn.transaction_depth() == 0)
    vb::MsgBox(notice, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  return false;
}

namespace {

void undo_document(db::Connection& conn, const MovementType& type, const std::vector<Item>& items,
                   const std::vector<std::string>& orders, const std::string& doc,
                   bool return_orders, std::string& sVivi_PKey) {
  // Every product the undo moves, locked before its first balance row (see lock_postings).
  lock_postings(posting_pairs(conn, doc, items, return_orders));
  for (const Item& it : items) {
    return_item_stock(conn, type, it, doc);
    delete_item_rows(conn, it);
  }
  conn.execute(
      "UPDATE Buy_Order_Iten SET buoi_deli_qty = buoi_deli_qty - l.qty FROM (SELECT"
      " fooi_buoi_fkey, SUM(COALESCE(fooi_qty, 0)) AS qty FROM"
      " Fiscal_Document_Out_Item_Buy_Order_Item WHERE fooi_fiou_fkey = $1 GROUP BY"
      " fooi_buoi_fkey) l WHERE buoi_pkey = l.fooi_buoi_fkey",
      {val(doc)});
  conn.execute("DELETE FROM Fiscal_Document_Out_Item_Buy_Order_Item WHERE fooi_fiou_fkey = $1",
               {val(doc)});
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_stat = '6', fiou_expo_date = NULL WHERE fiou_pkey = $1",
      {val(doc)});
  auto& services = outgoing_cancellation_services();
  if (services.undo_receivables) services.undo_receivables(doc);
  if (return_orders) {
    if (services.give_back_sell_orders)
      services.give_back_sell_orders(doc, type.moves_stock, sVivi_PKey);
    conn.execute(
        "UPDATE Buyer_Account_Iten SET buai_qty_fechado = buai_qty_fechado - l.qty FROM (SELECT"
        " fiba_buai_fkey, SUM(COALESCE(fiba_qty, 0)) AS qty FROM"
        " Fiscal_Document_Out_Buyer_Account WHERE fiba_fiou_fkey = $1 GROUP BY fiba_buai_fkey) l"
        " WHERE buai_pkey = l.fiba_buai_fkey",
        {val(doc)});
  } else {
    sVivi_PKey.clear();
  }
  // The document is cancelled already, so the rebuilt reservations count its quantities open.
  for (const std::string& order : orders)
    if (!outgoing_cancellation_services().empenhar(order))
      throw vb::RuntimeError(kServiceMissing,
                             "A reserva da ordem de serviço " + order + " não pôde ser refeita.",
                             kSource);
  if (!orders.empty())
    conn.execute(
        "UPDATE Fiscal_Document_Out_Item SET fiot_osit_fkey = NULL WHERE"
        " fiot_fiou_fkey = $1",
        {val(doc)});
  unlink_document(conn, doc);
}

}  // namespace

}  // namespace stock
