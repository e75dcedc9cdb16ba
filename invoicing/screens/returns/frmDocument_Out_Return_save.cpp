// The return's generation: the return document with its stock entries, its taxes and loyalty
// points, the exchange, all in one transaction; refusals are shown only after it has ended.
#include <fmt/format.h>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/returns/credit_memo.h"
#include "invoicing/returns/return_hooks.h"
#include "invoicing/screens/returns/frmDocument_Out_Return.h"
#include "platform/db/connection.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_numbering.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing {
namespace {

// A refusal found inside the transaction: the transaction is undone and the text shown after.
struct Refusal {
  std::string text;
};

}  // namespace

// Looks only at items GetReturnQuantity accepts and stops at the first one outside its limit. An
// empty string means no refusal; VoqSave turns other text into a Refusal.
std::string frmDocument_Out_Return::quantity_refusal(
    const std::vector<returns::SaleItem>& items) const {
  for (const returns::SaleItem& item : items) {
    double quantity = 0;
    if (!GetReturnQuantity(item.key, quantity)) continue;
    // The 1e-9 margin absorbs floating-point noise: 0.1 + 0.2 is stored slightly above 0.3 and
    // still passes against a balance of 0.3, while 0.301 is refused.
    if (quantity < 0 || quantity > item.remaining() + 1e-9) {
      return fmt::format(
          "A quantidade devolvida do item \"{}\" excede o saldo ainda não devolvido da venda "
          "[Saldo: {}]. Nada foi gravado.",
          item.description, vb::Format(std::max(0.0, item.remaining()), "General Number"));
    }
  }
  return {};
}

// Returns true only after the commit. Reading the screen and preparing the exchange order come
// before the transaction, the writes inside it, messages and the voucher print after it, so no
// lock is held while a message box waits for the user.
bool frmDocument_Out_Return::VoqSave() {
  ui::BusyPointer busy;
  SessionContext& session = Session();
  const std::string moviment_type = vb::Right(cboMoty_Devo.Text(), 6);
  const std::optional<returns::SaleInvoice> sale = returns::read_sale(sale_key_);
  // This first read supplies the series; the sale may still disappear before the transaction, so
  // lock_sale checks again.
  if (!sale) {
    ui::MsgBox(kReturnSaleNotFound, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    txtDocu_Numb.SetText("");
    return false;
  }
  returns::ReturnHeader h;
  h.printed = optImprimir.Value();
  h.company = session.CompanyCode;
  h.branch = session.BranchCode;
  h.year = fmt::format("{:04d}", vb::Now().year());
  // The sale's series for a note the company prints; "5" for the customer's own.
  h.series = h.printed ? sale->series : "5";
  // Numbers run separately per company, branch, year and series. With codes "01" and "02", year
  // 2024 and series "5" the prefix is "010220245", and the key is that prefix followed by the
  // sequence.
  const std::string prefix = h.company + h.branch + h.year + h.series;
  h.sequence = Marn_Generic::NextCode("fiscal_document_out", prefix);
  h.key = prefix + h.sequence;
  h.sale_key = sale_key_;
  h.moviment_type = moviment_type;
  h.branch_state = session.BranchState;
  h.memo = txtMemo.Text();
  h.customer_number = txtCust_Docu_Numb.Text();
  if (!h.printed) h.customer_date = dtpCust_Date.Value();

  const bool exchanging = chkTroca.Value() == 1;
  Cls_Sell_Order exchange;
  // Prepared before the transaction opens, so a false here ends the save before the return's
  // header is inserted.
  if (exchanging && !Preparar_Troca(exchange)) return false;

  std::string credit_key;
  std::string notice;
  std::string refusal;
  const std::string source = Name() + ".VoqSave()";
  try {
    Marn_Generic::TransactionScope tx(source);
    // Two levels are needed: Refusal does not derive from std::exception, so the outer handler
    // would not catch it, and the rollback needs `tx` still in scope. Other failures leave the
    // inner block, which destroys `tx` before HandleError runs.
    try {
      if (!returns::lock_sale(sale_key_)) throw Refusal{kReturnSaleNotFound};
      if (h.printed && session.BranchState == "SC") h.nsu = fiscal::Cls_NotaFiscal::GetNSU();
      // Read under the sale's lock: returns saved meanwhile by other workstations count.
      const std::vector<returns::SaleItem> items = returns::sale_items(sale_key_);
      // Judged on the balances just read under the lock, and before the first insert.
      if (std::string r = quantity_refusal(items); !r.empty()) throw Refusal{r};
      returns::insert_header(h);
      // The stock entries of every returned item go to the stock engine in one call.
      struct Returned {
        // Points into `items`, which must stay unchanged until the insert loop below has finished.
        const returns::SaleItem* item;
        double quantity;
        int movement;  // index into `movements`, -1 without a stock entry
      };
      std::vector<Returned> returned;
      std::vector<stock::StockMovement> movements;
      // One server time for all movements, so the entries of a return share the same date whatever
      // the workstation's clock says.
      const vb::DateTime now = session.Connection().server_now();
      for (const returns::SaleItem& item : items) {
        double quantity = 0;
        if (!GetReturnQuantity(item.key, quantity)) continue;
        int movement = -1;
        // Products with "999999" in positions 3 to 8 of the key, such as "01999999", get no stock
        // entry. They are still inserted as returned items, with an empty stock key.
        if (vb::Mid(item.product, 3, 6) != "999999") {
          stock::StockMovement& m = movements.emplace_back();
          m.dData_Movimento = now;
          m.sMovimentType = moviment_type;
          m.sProd_Pkey = item.product;
          m.sFiou_Pkey = h.key;
          m.dQtdeRef = quantity;
          m.dCusto = vb::Currency::from_double(item.average_cost);
          m.sAlmx_Pkey = item.warehouse;
          // An index is kept rather than a pointer because emplace_back may move the earlier
          // movements as the vector grows.
          movement = static_cast<int>(movements.size()) - 1;
        }
        returned.push_back({&item, quantity, movement});
      }
      // The exchange's order is saved in this transaction too: the branch's order numbering is
      // taken before the returned products' stock, the order every order save takes them in
      // (numbering, then products), so a return and an order never wait on each other in a
      // circle.
      if (exchanging && !exchange.Items().empty())
        sales::lock_order_numbering(session.Connection(), session.BranchCode);
      // Has to run before the items are inserted, since each item row takes its sKardPkey from
      // `movements`. A return without stock items skips the engine and is not refused for it.
      if (!movements.empty() && !stock::Cls_Stock().Make_Moviments_New(movements))
        throw Refusal{"A entrada em estoque dos itens devolvidos foi recusada. Nada foi gravado."};
      for (const Returned& r : returned) {
        returns::insert_item(h.key, *r.item, r.quantity,
                             r.movement < 0 ? std::string() : movements[r.movement].sKardPkey);
      }
      fiscal::Cls_NotaFiscal nota;
      std::unique_ptr<fiscal::Cls_NotaFiscal> computed;
      // Works from the document key alone, so the header and the items must already be inserted.
      // Its notice becomes the refusal's text on failure; on success it is kept and shown after
      // the commit.
      if (!nota.Recalcular(h.key, false, false, &computed, true, true, false)) {
        throw Refusal{nota.Recalcular_Aviso().empty()
                          ? std::string("Os impostos da nota de devolução não puderam ser "
                                        "calculados. Nada foi gravado.")
                          : nota.Recalcular_Aviso()};
      }
      notice = nota.Recalcular_Aviso();
      fiscal::Cls_NotaFiscal::Gera_Pontuacao(h.key);
      returns::mark_sale_when_returned(sale_key_);
      // Fills `credit_key` only when a credit is due to the customer. A false undoes the whole
      // return, not just the exchange.
      if (exchanging && !Gerar_Troca(exchange, credit_key)) {
        throw Refusal{exchange.Refusal().empty()
                          ? std::string("O pedido de troca não pôde ser gravado. Nada foi gravado.")
                          : exchange.Refusal()};
      }
      tx.commit();
    } catch (const Refusal& r) {
      tx.rollback();
      refusal = r.text;
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, source);
    return false;
  }
  if (!refusal.empty()) {
    ui::MsgBox(refusal, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  Marn_Generic::ReleaseCode("fiscal_document_out", h.key);
  // Warnings are joined with a blank line between them, so the user gets one message box for the
  // tax notice and the order's warnings together.
  for (const std::string& w : exchange.Warnings()) notice += (notice.empty() ? "" : "\r\n\r\n") + w;
  if (!notice.empty()) ui::MsgBox(notice, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  if (!credit_key.empty()) returns::PrintVale(credit_key);
  return true;
}

// Builds the order for the goods taken in exchange from the screen. With none taken it returns
// true and leaves the order without items, which makes VoqSave skip the numbering lock and
// Gerar_Troca skip the order's save.
bool frmDocument_Out_Return::Preparar_Troca(Cls_Sell_Order& order) {
  if (lvwProduct_Saida.ItemCount() == 0) return true;
  SessionContext& session = Session();
  const std::string customer = session.CompanyCode + panCust_Code.Caption();
  const vb::DateTime now = vb::Now();
  order.Seri = vb::Left(cboVenda_Serie.Text(), 1);
  order.Cust_Fkey = customer;
  order.Regi_Date = now;
  order.Moty_Fkey = session.CompanyCode + vb::Left(cboTipoMovimento.Text(), 4);
  order.Valu = taken_total_;
  order.Sell_Fkey = session.CompanyCode + session.SiteCode + vb::Left(cboVendedor.Text(), 7);
  order.Sell_Efet_Fkey = order.Sell_Fkey;
  order.Carr_Paid = "E";
  order.Mofi_Fkey = Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO");
  order.Acco_Fkey = Marn_Generic::GetSetting("ACCOUNT_DEFAULT");
  order.Cafl_Fkey = Marn_Generic::GetSetting("CASH_FLOW_DEFAULT");
  order.Foac_Fkey = Marn_Generic::GetSetting("FLOW_ACCOUNT_DEFAULT");
  for (int i = 1; i <= lvwProduct_Saida.ItemCount(); ++i) {
    const ui::ListItem& entry = lvwProduct_Saida.Item(i);
    auto item = std::make_shared<Cls_Sell_Order_Item>();
    // The list's columns are read by position: 1 description, 2 quantity, 3 unit price, 5 product
    // key. Gerar_Troca also reads column 4 as the line's total, so a change of columns affects
    // both methods.
    item->Prod_Fkey = entry.SubItems(5);
    item->Orde = i;
    item->Qty = item->Qty_Total = read_number(entry.SubItems(2));
    item->Orig_Pric = item->Unit_Pric = read_number(entry.SubItems(3));
    item->Prod_Sell_Price = item->Unit_Pric;
    item->Prod_Desc = entry.SubItems(1);
    // A product that is not found leaves these fields at their defaults; the item is still added.
    if (const auto p = returns::product_by_key(item->Prod_Fkey)) {
      item->Prod_Alia = p->alias;
      item->Prod_Unit = p->unit;
      item->Prod_Bar__Code = p->bar_code;
      item->Prod_Trib_Situ = p->tax_situation;
    }
    item->Deli_Date = now;
    order.AddItem(item);
  }
  // Only what the returned goods do not cover is charged, due today. Taken 150 against returned
  // 120 gives 30 / 150 * 100 = 20 percent of the order; with equal totals or a credit there is no
  // installment.
  if (taken_total_ > returned_total_) {
    auto account = std::make_shared<Cls_Sell_Account>();
    account->Sequ = 1;
    account->Days = 0;
    account->ToDate = now;
    account->Perc = (taken_total_ - returned_total_).to_double() / taken_total_.to_double() * 100;
    order.AddAccount(account);
  }
  return order.Prepare_Save(false);
}

// Must run inside VoqSave's transaction, after Preparar_Troca has filled the order. Equal totals
// save the order and issue no credit.
bool frmDocument_Out_Return::Gerar_Troca(Cls_Sell_Order& order, std::string& credit_key) {
  credit_key.clear();
  SessionContext& session = Session();
  const std::string customer = session.CompanyCode + panCust_Code.Caption();
  if (!order.Items().empty()) {
    // Drawn only now, under the branch's numbering lock that VoqSave took before the stock
    // entries.
    order.Docu_numb = mod_Shared::GetNextSellDocNumber(2, session.BranchCode);
    if (!order.Save({}, false)) return false;
    returns::release_exchange_order(order.Pkey);
  }
  // The opposite case of the installment in Preparar_Troca: returned 150 against taken 100 leaves
  // a credit of 50, and the memo lists both sides.
  if (returned_total_ > taken_total_) {
    std::vector<returns::MemoLine> returned, taken;
    // Row 0 is skipped, and only rows marked "x" count as returned.
    for (int r = 1; r < Grid.Rows(); ++r) {
      if (Grid.TextMatrix(r, kSel) != "x") continue;
      const double q = read_number(Grid.TextMatrix(r, kQtde));
      const double p = read_number(Grid.TextMatrix(r, kUnitario));
      returned.push_back({Grid.TextMatrix(r, kProduto), q, p, q * p});
    }
    for (int i = 1; i <= lvwProduct_Saida.ItemCount(); ++i) {
      const ui::ListItem& e = lvwProduct_Saida.Item(i);
      taken.push_back({e.Text(), read_number(e.SubItems(2)), read_number(e.SubItems(3)),
                       read_number(e.SubItems(4))});
    }
    const std::string memo =
        returns::credit_memo(txtDocu_Numb.Text(), returned, returned_total_.to_double(), taken,
                             taken_total_.to_double());
    // A key here makes VoqSave print the credit, once the commit has made it permanent.
    credit_key = returns::insert_credit(customer, returned_total_ - taken_total_, memo);
  }
  return true;
}

}  // namespace invoicing
