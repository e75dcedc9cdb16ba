#include "stock/cancellation/cancellation_inbound.h"

#include <cmath>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/quarantine/quarantine.h"

namespace stock {

namespace {

constexpr const char* kSource = "Cls_Stock.Document_In_Cancel()";
constexpr const char* kRqdRefusal =
    "A nota fiscal de entrada não pode ser excluída porque um ou mais itens possui RQD "
    "(Registro da Qualidade da Disposição) atrelado a ele.";
constexpr const char* kQuarantineRefusal =
    "A nota fiscal de entrada não pode ser excluída porque um ou mais itens já foram liberados "
    "no processo de quarentena. Somente após estorno dessa liberação será possível excluir a "
    "nota fiscal.";

struct Item {
  std::string key, product, qty, received, size, cost, kardex, type;
  std::string id;
};

db::Value val(const std::string& s) { return db::Value(s); }

bool refuse(const char* text) {
  Marn_Generic::EndWork();
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  return false;
}

bool has_rqd(db::Connection& conn, const std::string& doc) {
  return core::text_of(conn.open("SELECT COUNT(*) FROM RQD INNER JOIN Fiscal_Document_In_Item"
                                 " ON rrqd_origem_fiit_fkey = fiit_pkey WHERE fiit_fiin_fkey = $1",
                                 {val(doc)}),
                       0) != "0";
}

// A release was made from one of the document's lots when what of the item's lot still waits
// in quarantine differs from the quantity received.
bool released_from_quarantine(db::Connection& conn, const std::string& doc) {
  if (core::text_of(conn.open("SELECT COUNT(*) FROM Historico_Quarentena INNER JOIN"
                              " Fiscal_Document_In_Item ON hsqr_fiit_fkey = fiit_pkey"
                              " WHERE fiit_fiin_fkey = $1",
                              {val(doc)}),
                    0) == "0")
    return false;
  struct Row {
    std::string product, qty, lot, item;
  };
  std::vector<Row> rows;
  for (db::Recordset rs = conn.open(
           "SELECT fiit_prod_fkey, COALESCE(fiit_qty, 0)::float8, klot_lote_numero_fkey, fiit_pkey"
           " FROM Fiscal_Document_In_Item INNER JOIN Product ON fiit_prod_fkey = prod_pkey"
           " INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
           " INNER JOIN Kardex_Lote ON fiit_kard_fkey = klot_kard_fkey::text"
           " WHERE fiit_fiin_fkey = $1 ORDER BY fiit_pkey, klot_pkey",
           {val(doc)});
       !rs.EOF_(); rs.MoveNext())
    rows.push_back(
        {core::trimmed(rs, 0), core::text_of(rs, 1), core::trimmed(rs, 2), core::trimmed(rs, 3)});
  Stock_Quarantine quarantine;
  for (const Row& r : rows) {
    const double pending = quarantine.Get_Saldo_Pendente_Quarentena(r.product, r.lot, r.item, "");
    const double qty = r.qty.empty() ? 0 : std::stod(r.qty);
    if (std::fabs(qty - pending) > 1e-9) return true;
  }
  return false;
}

std::vector<Item> items_of(db::Connection& conn, const std::string& doc, const std::string& item) {
  std::vector<Item> items;
  for (db::Recordset rs = conn.open(
           "SELECT fiit_pkey, fiit_prod_fkey, fiit_qty::text,"
           " (COALESCE(fiit_qty, 0) - COALESCE(fiit_qtde_pend, 0))::text,"
           " COALESCE(fiit_tamanho, 0)::text, COALESCE(fiit_unit_cust, 0)::text,"
           " fiit_kard_fkey, COALESCE(NULLIF(btrim(fiit_moty_fkey), ''), fiin_moty_fkey),"
           " fiit_id::text"
           " FROM Fiscal_Document_In_Item INNER JOIN Fiscal_Document_In ON fiin_pkey = "
           "fiit_fiin_fkey"
           " WHERE fiit_fiin_fkey = $1 AND ($2 = '' OR fiit_pkey = $2) ORDER BY fiit_pkey",
           {val(doc), val(item)});
       !rs.EOF_(); rs.MoveNext())
    items.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2),
                     core::text_of(rs, 3), core::text_of(rs, 4), core::text_of(rs, 5),
                     core::trimmed(rs, 6), core::trimmed(rs, 7), core::text_of(rs, 8)});
  return items;
}

// The accounting entries of one item: its detail rows with their cost-centre rows, and the
// headers those details were the last of, with their link rows to the document.
void delete_item_accounting(db::Connection& conn, const Item& it) {
  conn.execute(
      "DELETE FROM Lancamentos_Contabeis_Detalhe_CC WHERE lcdcc_lacod_id IN (SELECT lacod_id FROM"
      " Lancamentos_Contabeis_Detalhe WHERE lacod_fiit_id::text = $1)",
      {val(it.id)});
  std::vector<std::string> headers;
  for (db::Recordset rs = conn.open(
           "WITH gone AS (DELETE FROM Lancamentos_Contabeis_Detalhe WHERE lacod_fiit_id::text = $1"
           " RETURNING lacod_lacon_id) SELECT DISTINCT lacod_lacon_id::text FROM gone"
           " WHERE lacod_lacon_id IS NOT NULL ORDER BY 1",
           {val(it.id)});
       !rs.EOF_(); rs.MoveNext())
    headers.push_back(core::text_of(rs, 0));
  for (const std::string& header : headers) {
    if (core::text_of(conn.open("SELECT COUNT(*) FROM Lancamentos_Contabeis_Detalhe WHERE"
                                " lacod_lacon_id::text = $1",
                                {val(header)}),
                      0) != "0")
      continue;
    conn.execute("DELETE FROM Lancamentos_Contabeis_Nota_Terceiros WHERE lcntr_lacon_id::text = $1",
                 {val(header)});
    conn.execute("DELETE FROM Lancamentos_Contabeis WHERE lacon_id::text = $1", {val(header)});
  }
}

void delete_accounting(db::Connection& conn, const std::string& doc) {
  // The header keys are kept before their link rows go, so that the headers can follow.
  conn.execute(
      "DELETE FROM Lancamentos_Contabeis_Detalhe_CC WHERE lcdcc_lacod_id IN (SELECT lacod_id FROM"
      " Lancamentos_Contabeis_Detalhe WHERE lacod_lacon_id IN (SELECT lcntr_lacon_id FROM"
      " Lancamentos_Contabeis_Nota_Terceiros WHERE lcntr_fiin_id = (SELECT fiin_id FROM"
      " Fiscal_Document_In WHERE fiin_pkey = $1)))",
      {val(doc)});
  conn.execute(
      "DELETE FROM Lancamentos_Contabeis_Detalhe WHERE lacod_lacon_id IN (SELECT lcntr_lacon_id"
      " FROM Lancamentos_Contabeis_Nota_Terceiros WHERE lcntr_fiin_id = (SELECT fiin_id FROM"
      " Fiscal_Document_In WHERE fiin_pkey = $1))",
      {val(doc)});
  conn.execute(
      "WITH gone AS (DELETE FROM Lancamentos_Contabeis_Nota_Terceiros WHERE lcntr_fiin_id ="
      " (SELECT fiin_id FROM Fiscal_Document_In WHERE fiin_pkey = $1) RETURNING lcntr_lacon_id)"
      " DELETE FROM Lancamentos_Contabeis WHERE lacon_id IN (SELECT lcntr_lacon_id FROM gone)",
      {val(doc)});
}

// The products and warehouses the undo moves: each item's product in the warehouse of its
// kardex row, locked before the first balance row (see lock_postings).
std::vector<ProductWarehouse> posting_pairs(db::Connection& conn, const std::vector<Item>& items) {
  std::vector<ProductWarehouse> pairs;
  for (const Item& it : items) {
    if (it.kardex.empty()) continue;
    const std::string warehouse = core::trimmed(
        conn.open("SELECT kard_almx_fkey FROM Kardex WHERE kard_pkey::text = $1", {val(it.kardex)}),
        0);
    if (!warehouse.empty()) pairs.push_back({it.product, warehouse});
  }
  return pairs;
}

void write_reversal(const Item& it, const std::string& type, const std::string& qty,
                    const std::string& warehouse, const std::string& fiin,
                    const std::string& memo = {}) {
  KardexMovement k;
  k.dData_Movimento = Session().Connection().server_now();
  k.sProd_Pkey = it.product;
  k.sMovimentType = type;
  k.sTipo = "C";
  k.dQtde = std::stod(qty);
  k.sFiin_Pkey = fiin;
  k.dCusto = vb::Currency::parse(it.cost).value_or(vb::Currency());
  k.sMemo = memo;
  k.sAlmx_Pkey = warehouse;
  Cls_Stock().Make_Kardex_Moviment_New(k);
}

void return_stock(db::Connection& conn, const Item& it, const std::string& doc) {
  if (it.product.size() >= 8 && it.product.substr(2, 6) == "999999") return;
  if (it.kardex.empty()) return;
  const std::string warehouse = core::trimmed(
      conn.open("SELECT kard_almx_fkey FROM Kardex WHERE kard_pkey::text = $1", {val(it.kardex)}),
      0);
  if (warehouse.empty()) return;
  const std::string& branch = Session().BranchCode;
  if (std::stod(it.size) > 0) {
    std::vector<std::string> rows;
    for (db::Recordset rs = conn.open(
             "SELECT fits_stoc_fkey FROM Fiscal_Document_In_Item_Series WHERE fits_fiit_pkey = $1"
             " ORDER BY fits_pkey",
             {val(it.key)});
         !rs.EOF_(); rs.MoveNext())
      rows.push_back(core::trimmed(rs, 0));
    for (const std::string& stoc : rows) {
      conn.execute(
          "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty - $1::numeric WHERE"
          " stoc_pkey = $2",
          {val(it.size), val(stoc)});
      write_reversal(it, it.type, it.size, warehouse, doc);
    }
    return;
  }
  const auto add_stock = [&](const char* sign) {
    conn.execute(std::string("UPDATE Stock SET stoc_actu_qty = stoc_actu_qty ") + sign +
                     " $1::numeric WHERE stoc_prod_fkey = $2 AND stoc_site = $3 AND"
                     " stoc_almx_fkey = $4",
                 {val(it.received), val(it.product), val(branch), val(warehouse)});
  };
  add_stock("-");
  conn.execute("UPDATE Kardex SET kard_fiin_fkey = NULL WHERE kard_pkey::text = $1",
               {val(it.kardex)});
  write_reversal(it, it.type, it.received, warehouse, "");

  // One customer posts an automatic consignment return at receipt; it is reversed too.
  const std::string database = Session().DatabaseUpper();
  if (database.substr(0, 13) != "QUENDA_BELVAR") return;
  if (core::trimmed(
          conn.open("SELECT prod_fal3_fkey FROM Product WHERE prod_pkey = $1", {val(it.product)}),
          0) != "01460101")
    return;
  const std::string consignment =
      core::text_of(conn.open("SELECT kard_pkey::text FROM Kardex WHERE kard_fiit_fkey = $1 AND"
                              " kard_moty_fkey = '010079' ORDER BY kard_pkey LIMIT 1",
                              {val(it.key)}),
                    0);
  if (consignment.empty()) return;
  add_stock("+");
  conn.execute(
      "UPDATE Kardex SET kard_fiin_fkey = NULL, kard_fiit_fkey = NULL WHERE kard_pkey::text = $1",
      {val(consignment)});
  write_reversal(it, "010079", it.received, warehouse, "",
                 "SISTEMA: CANCELAMENTO DE RETORNO AUTOMÁTICO DE CONSIGNAÇÃO");
}

void undo_item(db::Connection& conn, const Item& it, const std::string& doc) {
  return_stock(conn, it, doc);
  conn.execute(
      "UPDATE Buy_Order_Iten SET buoi_deli_qty = buoi_deli_qty - l.fioi_qty, buoi_expo_date = NULL"
      " FROM (SELECT fioi_buoi_fkey, SUM(COALESCE(fioi_qty, 0)) AS fioi_qty FROM"
      " Fiscal_Document_In_Item_Buy_Order_Item WHERE fioi_fiit_fkey = $1 GROUP BY fioi_buoi_fkey)"
      " l WHERE buoi_pkey = l.fioi_buoi_fkey",
      {val(it.key)});
  conn.execute("DELETE FROM Fiscal_Document_In_Item_Buy_Order_Item WHERE fioi_fiit_fkey = $1",
               {val(it.key)});
  conn.execute("DELETE FROM Fiscal_Document_In_Item_Series WHERE fits_fiit_pkey = $1",
               {val(it.key)});
  conn.execute("DELETE FROM Requisition_Liberation WHERE relh_fiit_fkey = $1", {val(it.key)});

  struct Lot {
    std::string key, product, lot;
  };
  std::vector<Lot> lots;
  for (db::Recordset rs = conn.open("SELECT klot_pkey, klot_prod_fkey, klot_lote_numero_fkey FROM"
                                    " Kardex_Lote WHERE klot_fiit_fkey = $1 ORDER BY klot_pkey",
                                    {val(it.key)});
       !rs.EOF_(); rs.MoveNext())
    lots.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  for (const Lot& l : lots) {
    conn.execute("DELETE FROM Kardex_Lote WHERE klot_pkey = $1", {val(l.key)});
    Stock_Lots().Atualiza_Saldo_Lote(l.product, l.lot, true);
  }

  for (const char* sql : {"DELETE FROM Certificado_Terceiros WHERE crtt_fiit_fkey = $1",
                          "DELETE FROM Historico_Quarentena WHERE hsqr_fiit_fkey = $1",
                          "DELETE FROM Fiscal_Document_In_Item_Source WHERE fitsr_fiit_pkey = $1",
                          "DELETE FROM Fiscal_Document_Out_Dependency WHERE"
                          " fddp_origem_fiit_fkey = $1",
                          "DELETE FROM Ressarcimento_ICMS_CAT42 WHERE rict_fiit_fkey = $1"})
    conn.execute(sql, {val(it.key)});
  delete_item_accounting(conn, it);
  conn.execute("DELETE FROM Fiscal_Document_In_Item WHERE fiit_pkey = $1", {val(it.key)});
}

bool drops_payables() { return Marn_Generic::GetSetting("ERP_FIIN_DROP_TOPA") == "1"; }

bool has_payables(db::Connection& conn, const std::string& doc) {
  return !conn.open("SELECT 1 FROM Account_ToPay WHERE topa_fiin_fkey = $1 LIMIT 1", {val(doc)})
              .EOF_();
}

constexpr const char* kPayablesMissing =
    "A exclusão dos títulos a pagar da nota não está disponível: o módulo financeiro não foi"
    " instalado. Nada foi cancelado.";

void delete_document(db::Connection& conn, const std::string& doc) {
  for (const char* sql :
       {"DELETE FROM Fiscal_Document_In_Service WHERE finsv_fiin_fkey = $1",
        "DELETE FROM Talvix_Integracao WHERE tlvit_fiin_fkey = $1",
        "UPDATE Pre_DFe_NFe SET pdnfe_fiin_id = NULL WHERE pdnfe_fiin_id = (SELECT fiin_id FROM"
        " Fiscal_Document_In WHERE fiin_pkey = $1)",
        "DELETE FROM Fiscal_Document_In_Email WHERE fdiem_fiin_id = (SELECT fiin_id FROM"
        " Fiscal_Document_In WHERE fiin_pkey = $1)",
        "DELETE FROM Fiscal_Document_In_Info_Complementar WHERE fincp_fiin_fkey = $1",
        "DELETE FROM fiscal_document_in_referenciada WHERE fdirf_fiin_fkey = $1",
        "DELETE FROM Fiscal_Document_In WHERE fiin_pkey = $1"})
    conn.execute(sql, {val(doc)});
  // The finance engine undoes the payables with their movements and bank balances.
  if (drops_payables()) inbound_cancellation_services().drop_payables(conn, doc);
}

}  // namespace

InboundCancellationServices& inbound_cancellation_services() {
  return Session().State<InboundCancellationServices>();
}

bool Document_In_Cancel(std::string& sFiin_Pkey, std::string& sFiit_Pkey) {
  db::Connection& conn = Session().Connection();
  const std::string doc = vb::Trim(sFiin_Pkey);
  if (has_rqd(conn, doc)) return refuse(kRqdRefusal);
  if (released_from_quarantine(conn, doc)) return refuse(kQuarantineRefusal);

  const std::vector<Item> items = items_of(conn, doc, vb::Trim(sFiit_Pkey));
  if (items.empty()) return false;

  const bool whole = vb::Trim(sFiit_Pkey).empty();
  // Only a cancellation that takes the document (all its items) takes its payables.
  const bool takes_document =
      static_cast<long long>(items.size()) >=
      std::stoll(core::text_of(
          conn.open("SELECT COUNT(*) FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = $1",
                    {val(doc)}),
          0));
  if (takes_document && !inbound_cancellation_services().drop_payables && drops_payables() &&
      has_payables(conn, doc))
    return refuse(kPayablesMissing);
  // A whole unit of work: a deadlock undoes it and runs it again, any other failure is told to
  // the user in Portuguese with nothing saved.
  return Marn_Generic::DoTransaction(
      [&] {
        lock_postings(posting_pairs(conn, items));
        // One item takes only its own entries; the whole document, or its last item, all.
        if (whole) delete_accounting(conn, doc);
        for (const Item& it : items) undo_item(conn, it, doc);
        if (core::text_of(conn.open("SELECT COUNT(*) FROM Fiscal_Document_In_Item WHERE"
                                    " fiit_fiin_fkey = $1",
                                    {val(doc)}),
                          0) == "0") {
          delete_accounting(conn, doc);
          delete_document(conn, doc);
        }
      },
      kSource);
}

}  // namespace stock
