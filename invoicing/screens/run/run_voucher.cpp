// A voucher movement type makes a customer voucher instead of a document: every item of the
// order goes on the voucher with its measured quantity, is booked as invoiced, and the voucher
// with its stock exits and installments is saved in the same transaction. The name of who took
// the goods is asked before the transaction, the print after its commit.
#include "invoicing/screens/run/run_voucher.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "invoicing/run/run_state.h"
#include "invoicing/slips/Mod_NotaFiscalOCX.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"

namespace invoicing {

namespace {

using sales::Cls_Buyer_Account;
using sales::Cls_Buyer_Account_Iten;
using sales::Cls_Buyer_Account_ToReceive;

double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// The quantity to invoice times the dimensions above 0; a NULL or negative dimension stops the
// run, as it does for an invoice.
double voucher_quantity(const db::Recordset& rs) {
  const db::Value length = rs.Fields("seli_comprimento").Value();
  const db::Value width = rs.Fields("seli_largura").Value();
  if (length.is_null() || width.is_null() || length.to_double() < 0 || width.to_double() < 0) {
    throw RunStop(fmt::format(
        "O item \"{}\" do pedido tem comprimento ou largura nulos ou negativos. Corrija as "
        "medidas do item; nada foi faturado.",
        core::trimmed(rs, "seli_prod_fkey")));
  }
  double qty = number(rs, "seli_qty_faturar");
  if (length.to_double() > 0) qty *= length.to_double();
  if (width.to_double() > 0) qty *= width.to_double();
  return qty;
}

std::string Gerar_Vale(RunState& s, const std::string& buyer) {
  db::Connection& conn = Session().Connection();
  const std::string order_key = s.orders.front();
  db::Recordset order =
      conn.open("SELECT * FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(order_key)});
  if (order.EOF_()) throw RunStop(kNoItemsMessage);
  Cls_Buyer_Account voucher;
  voucher.Buac_Buye_Name = buyer.empty() ? "NOME NAO ESPECIFICADO" : buyer;
  voucher.buac_cust_fkey = core::text_of(order, "vivi_cust_fkey");
  voucher.Buac_Memo = core::trimmed(order, "vivi_memo");
  voucher.Buac_Moty_Fkey = core::text_of(order, "vivi_moty_fkey");
  voucher.buac_sell_fkey = core::text_of(order, "vivi_sell_fkey");
  voucher.Buac_Tall_Fkey = core::text_of(order, "vivi_tall_fkey");
  voucher.Buac_Seri = core::text_of(order, "vivi_seri");

  db::Recordset items = conn.open(
      "SELECT * FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 ORDER BY seli_orde, seli_pkey",
      {db::Value(order_key)});
  for (; !items.EOF_(); items.MoveNext()) {
    Cls_Buyer_Account_Iten item;
    item.Buai_Prod_Fkey = core::text_of(items, "seli_prod_fkey");
    item.Seli_Pkey = core::text_of(items, "seli_pkey");
    item.Vivi_Pkey = order_key;
    item.Buai_Qty = voucher_quantity(items);
    item.Buai_Unit_Pric = number(items, "seli_unit_pric");
    const double before_discount = number(items, "seli_orig_pric");
    item.Buai_Disc_Perc_Embutido =
        before_discount > 0 ? (1 - item.Buai_Unit_Pric / before_discount) * 100 : 0;
    item.LOCK_Seli_Pkey = item.Seli_Pkey;
    item.Buai_Almx_Fkey = core::text_of(items, "seli_almx_fkey");
    voucher.Add_Item(item);
  }
  // Each order item books its own quantity, also when the order holds a product twice.
  conn.execute(
      "UPDATE Sell_Order_Iten SET seli_qty_faturado = COALESCE(seli_qty_faturado, 0) +"
      " COALESCE(seli_qty_faturar, 0), seli_qty_faturar = 0, seli_qty_conferido = 0,"
      " seli_expo_date = NULL WHERE seli_vivi_fkey = $1",
      {db::Value(order_key)});
  db::Recordset plan = conn.open(
      "SELECT seto_days, seto_perc FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1 ORDER BY"
      " seto_days, seto_pkey",
      {db::Value(order_key)});
  for (; !plan.EOF_(); plan.MoveNext()) {
    Cls_Buyer_Account_ToReceive installment;
    installment.Buto_Days = static_cast<int>(number(plan, "seto_days"));
    installment.Buto_Perc = number(plan, "seto_perc");
    voucher.Add_ToReceive(installment);
  }
  std::string key;
  voucher.Save(key);
  return key;
}

}  // namespace

bool make_voucher(RunState& s) {
  Marn_Generic::EndWork();
  const std::string buyer =
      vb::Trim(vb::InputBox("Especifique o nome de quem retirou a mercadoria:", "Emissão de Vale"));
  Marn_Generic::ShowWorkForm("Gerando vale...");
  std::string key;
  {
    Marn_Generic::TransactionScope tx(s.source());
    key = Gerar_Vale(s, buyer);
    tx.commit();
  }
  Marn_Generic::EndWork();
  if (vb::MsgBox("Confirma impressão do vale?", vb::vbYesNo | vb::vbQuestion, core::kAppTitle) ==
      vb::vbYes) {
    if (s.screen->print_voucher)
      s.screen->print_voucher(key);
    else
      Mod_NotaFiscalOCX::Print_Vale(key, false);
  }
  s.voucher_key = key;
  return true;
}

}  // namespace invoicing
