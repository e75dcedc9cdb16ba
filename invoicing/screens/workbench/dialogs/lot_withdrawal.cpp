/*
 * Spreads the stock exits of one outgoing document over the batches of each product, starting with
 * the batch that entered first. For every exit it takes the quantity not yet covered, walks the
 * batches with a balance in that exit's warehouse and records one batch movement per batch used.
 * All movements share one transaction, committed after the last exit. Quantities the walked
 * batches could not cover are returned, and shortage_text words them for the user.
 */
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "invoicing/screens/workbench/dialogs/after_invoicing_steps.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "stock/lots/lot_movements.h"

namespace invoicing::workbench {

namespace {

// The document's stock exits with what their batch movements do not cover yet, by item.
constexpr const char* kExits =
    "SELECT i.fiot_prod_fkey, k.kard_almx_fkey, k.kard_data, k.kard_pkey,"
    " k.kard_qtde - COALESCE((SELECT SUM(ABS(l.klot_qtde)) FROM Kardex_Lote l"
    " WHERE l.klot_kard_fkey = k.kard_pkey), 0) AS pending"
    " FROM Fiscal_Document_Out_Item i JOIN Kardex k ON k.kard_pkey::text = i.fiot_kard_fkey"
    " JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey"
    " WHERE i.fiot_fiou_fkey = $1 ORDER BY i.fiot_pkey";

// The batches of a product with a balance in a warehouse, the one that entered first first;
// a batch without any entry movement comes before every dated one.
constexpr const char* kBatches =
    "SELECT a.loax_numero, a.loax_saldo, (SELECT MIN(e.klot_data) FROM Kardex_Lote e"
    " WHERE e.klot_lote_numero_fkey = a.loax_numero AND e.klot_prod_fkey = a.loax_prod_fkey"
    " AND e.klot_tipo = 'E') AS entrada FROM Lote_Almoxarifado a JOIN Lote b"
    " ON b.lote_prod_fkey = a.loax_prod_fkey AND b.lote_numero = a.loax_numero"
    " WHERE a.loax_almx_fkey = $1 AND a.loax_prod_fkey = $2 AND a.loax_saldo > 0"
    " ORDER BY entrada ASC NULLS FIRST, a.loax_numero";

// Cuts to two decimals instead of rounding, so 1.239 counts as 1.23 and a balance is not
// overstated.
double two_decimals(const db::Value& v) { return vb::truncate_to(sales::number_of(v), 2); }

}  // namespace

// An exit of 10 against batches of 4, 3 and 5 takes 4, 3 and 3; with only the first two, 3 is
// reported as missing. Since the query subtracts existing batch movements, a repeated run handles
// only what is still pending.
std::vector<LotShortage> withdraw_lots_oldest_first(const std::string& fiou_pkey) {
  db::Connection& conn = Session().Connection();
  std::vector<LotShortage> shortages;
  Marn_Generic::TransactionScope tx("frmFaturamento.Baixar_Lotes_Automatico()");
  db::Recordset exits = conn.open(kExits, {db::Value(fiou_pkey)});
  for (; !exits.EOF_(); exits.MoveNext()) {
    double to_cover = two_decimals(exits.Fields("pending").Value());
    if (to_cover <= 0) continue;  // already spread over batches
    const std::string product = core::trimmed(exits, "fiot_prod_fkey");
    // Queried again for each exit, so the balances are read after the movements made for earlier
    // exits of the same product.
    db::Recordset batches = conn.open(
        kBatches, {db::Value(core::trimmed(exits, "kard_almx_fkey")), db::Value(product)});
    if (batches.EOF_()) continue;  // a product without batches here is not batch-controlled
    for (; !batches.EOF_() && to_cover > 0; batches.MoveNext()) {
      const double balance = two_decimals(batches.Fields("loax_saldo").Value());
      const double taken = balance >= to_cover ? to_cover : balance;
      stock::LotMovement m;
      m.sProd_Pkey = product;
      m.sLote = core::trimmed(batches, "loax_numero");
      m.sValidade = "1900-01-01";
      // The batch movement carries the date of the stock exit it belongs to, not the current date.
      m.dData_Registro = exits.Fields("kard_data").Value().to_date();
      m.dQtde = taken;
      m.sKard_Pkey = core::trimmed(exits, "kard_pkey");
      m.bLimpar_Lotes_Fantasmas = true;
      stock::Stock_Lots().Make_Moviment_Lote(m);
      // The small addition guards the cut against binary fractions: 0.3 - 0.1 gives
      // 0.19999999999999998, which would be cut to 0.19, but with 0.0001 added it stays 0.20.
      to_cover = vb::truncate_to(to_cover - taken + 0.0001, 2);
    }
    // One entry per exit, so a product on two items can appear twice.
    if (to_cover > 0) shortages.push_back({product, to_cover});
  }
  tx.commit();
  return shortages;
}

std::string shortage_text(const std::vector<LotShortage>& shortages) {
  if (shortages.empty()) return {};
  std::string text =
      "Os lotes disponíveis não cobriram toda a saída dos itens abaixo; a quantidade restante "
      "ficou sem lote:";
  for (const LotShortage& s : shortages)
    text += fmt::format("\r\n{}: {}", s.product, vb::Format(s.missing, "#,##0.00"));
  return text;
}

}  // namespace invoicing::workbench
