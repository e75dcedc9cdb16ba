/*
 * Saves, loads, cancels and bills vouchers, which move goods in stock ahead of their fiscal
 * document. Saving posts new items to stock and keeps the kardex key of each; cancelling uses that
 * key to return the goods at their recorded cost. Billing checks the vouchers against one another,
 * lets the user choose quantities in a dialog and writes one document with links back to the
 * voucher items. What is neither billed nor cancelled of an item is pending, and both operations
 * draw on it. Cash payments, receivables, group splitting and printing are reached through
 * voucher_services().
 */
#include "sales/screens/vouchers/Cls_Buyer_Account.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/screens/vouchers/frmBuyer_Account_Unit_Pric.h"
#include "sales/vouchers/voucher_billing_store.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"

namespace sales {
namespace {

namespace vs = vouchers;

// Levels passed to AddPendencia: different customers or movement types take kNotPermitted,
// differing installment plans take kAuthorise.
constexpr int kAuthorise = 1, kNotPermitted = 2;

// The database makes the key and it is read before the insert, so the caller can also place it in
// the rows that refer to the new one.
std::string new_key(db::Connection& conn) {
  return conn.open("SELECT NEWID()").Fields(0).Value().text_or_empty();
}

// Copies what the stored row holds. The order keys Vivi_Pkey and Seli_Pkey and the LOCK_ keys are
// not touched, so an item reread during Save keeps the ones its caller set.
void copy_row(const vs::VoucherItemRow& r, Cls_Buyer_Account_Iten& i) {
  i.Buai_Pkey = r.key;
  i.Buai_Prod_Fkey = r.product;
  i.Buai_Qty = r.qty;
  i.Buai_Unit_Pric = r.unit_price;
  i.Buai_Disc_Perc_Embutido = r.discount;
  i.Buai_Almx_Fkey = r.warehouse;
  i.Buai_Kard_Fkey = r.kardex;
  i.Buai_Prod_Desc = r.description;
  i.Buai_Prod_Alia = r.alias;
  i.Buai_Prod_Unit = r.unit;
  i.Buai_Prod_Bar__Code = r.code;
  i.Buai_Prod_Fact_Fkey = r.factory;
  i.Buai_Prod_Trib_Situ = r.tax_situation;
  i.Buai_Qty_Liberado = r.released;
  i.Buai_Qty_Fechado = r.billed;
  i.Buai_Qty_Cancelado = r.cancelled;
}

// Quantities compared at the two decimals they are recorded with.
double cents(double v) { return std::round(v * 100) / 100; }

}  // namespace

// When the key is not found the item keeps its earlier contents, so the result must be checked
// before its fields are used.
bool Cls_Buyer_Account_Iten::Load(const std::string& key) {
  const auto row = vs::load_item(Session().Connection(), key);
  if (!row) return false;
  copy_row(*row, *this);
  return true;
}

// Only appends to the list in memory; quantities are checked, and anything is written, when Save
// runs.
bool Cls_Buyer_Account::Add_Item(const Cls_Buyer_Account_Iten& item) {
  items_.push_back(item);
  return true;
}

bool Cls_Buyer_Account::Add_ToReceive(const Cls_Buyer_Account_ToReceive& installment) {
  installments_.push_back(installment);
  return true;
}

// Inserts a voucher when key_ is empty and otherwise updates the header of the loaded one. Items
// without a key are posted to stock and inserted; items that already have one are only renumbered,
// so a changed quantity on them is not written here. The voucher key reaches the caller only after
// the commit.
bool Cls_Buyer_Account::Save(std::string& sRET_Buac_Pkey) {
  if (items_.empty()) {
    throw vb::RuntimeError(-1, "Nenhum produto para o vale foi especificado",
                           "Cls_Buyer_Account.Add()");
  }
  for (const Cls_Buyer_Account_Iten& item : items_) {
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negatives.
    if (!(item.Buai_Qty > 0))
      throw vb::RuntimeError(-1, "Quantidade inválida.", "Cls_Buyer_Account.Save()");
  }
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_Buyer_Account.Save()");
  vs::VoucherHeader h;
  h.buyer = Buac_Buye_Name;
  h.memo = vb::Trim(Buac_Memo).empty() ? std::string() : Buac_Memo;
  h.seller = buac_sell_fkey;
  h.condition = vb::Trim(Buac_Tall_Fkey).empty() ? std::string() : Buac_Tall_Fkey;
  if (key_.empty()) {
    // The first item's sales order decides the site, with the session's branch as the fallback
    // when there is no order or it gives no branch. This has to be settled before next_code, which
    // numbers by site.
    const std::string& order = items_.front().Vivi_Pkey;
    h.site = order.empty() ? std::string() : vs::order_branch(conn, order);
    if (h.site.empty()) h.site = Session().BranchCode;
    h.key = new_key(conn);
    h.code = vs::next_code(conn, h.site);
    // Customer and movement type are filled in only for a new voucher; the update path passes
    // neither.
    h.customer = buac_cust_fkey;
    h.movement_type = Buac_Moty_Fkey;
    vs::insert_header(conn, h, Session().UserKey);
  } else {
    h.key = key_;
    if (!vs::update_header(conn, h))
      throw vb::RuntimeError(-1, "O vale não foi encontrado.", "Cls_Buyer_Account.Save()");
  }
  stock::Cls_Stock stock;
  const vb::DateTime now = Marn_Generic::GetServerDate();
  // The posting locks of every item first, in key order (see lock_postings), so that two
  // workstations posting the same products never wait on each other in a circle.
  std::vector<stock::ProductWarehouse> pairs;
  // Items already saved were posted before and move nothing now, so they need no lock.
  for (const Cls_Buyer_Account_Iten& item : items_)
    if (item.Buai_Pkey.empty()) pairs.push_back({item.Buai_Prod_Fkey, item.Buai_Almx_Fkey});
  stock::lock_postings(pairs);
  std::vector<std::string> order;
  for (Cls_Buyer_Account_Iten& item : items_) {
    if (item.Buai_Pkey.empty()) {
      double average = 0, last = 0;
      // The average cost is read before the movement is made and is the cost the movement carries;
      // the last cost is not used.
      stock.GetCusto(item.Buai_Prod_Fkey, item.Buai_Almx_Fkey, average, last);
      stock::StockMovement m;
      m.dData_Movimento = now;
      m.sMovimentType = Buac_Moty_Fkey;
      m.sProd_Pkey = item.Buai_Prod_Fkey;
      m.sSeli_Pkey = item.LOCK_Seli_Pkey;
      m.sCard_Pkey = item.LOCK_Card_Pkey;
      m.sClci_Pkey = item.LOCK_Clci_Pkey;
      m.sBuac_Pkey = h.key;
      m.dQtdeRef = item.Buai_Qty;
      m.dCusto = vb::Currency::from_double(average);
      m.sAlmx_Pkey = item.Buai_Almx_Fkey;
      // A refused movement throws, and the header and the items written before it go back with the
      // transaction.
      if (!stock.Make_Moviment_New(m)) {
        throw vb::RuntimeError(
            -1,
            fmt::format("Não foi possível movimentar o estoque do produto {} do vale.",
                        item.Buai_Prod_Fkey),
            "Cls_Buyer_Account.Save()");
      }
      vs::VoucherItemRow row;
      row.key = new_key(conn);
      row.voucher = h.key;
      row.product = item.Buai_Prod_Fkey;
      row.qty = item.Buai_Qty;
      // The list holds the keys of the items already passed, so the third item gets position 3
      // even when the first two were saved earlier.
      row.order = static_cast<int>(order.size()) + 1;
      row.unit_price = item.Buai_Unit_Pric;
      row.discount = item.Buai_Disc_Perc_Embutido;
      row.warehouse = item.Buai_Almx_Fkey;
      // The movement fills in this key, which is why it must be posted before the row is inserted.
      // Document_Cancel later finds the original cost through it.
      row.kardex = m.sKardPkey;
      vs::insert_item(conn, row, item.Vivi_Pkey, item.Seli_Pkey);
      // Rereads the inserted row so that the item in memory gains its key and the product fields
      // joined to it; the key is then needed for the numbering below.
      copy_row(*vs::load_item(conn, row.key), item);
    }
    order.push_back(item.Buai_Pkey);
  }
  // An empty list leaves the stored plan as it is, while a filled one replaces it whole, numbered
  // from 1 in list order.
  if (!installments_.empty()) {
    std::vector<vs::InstallmentRow> plan;
    for (const Cls_Buyer_Account_ToReceive& i : installments_)
      plan.push_back({"", static_cast<int>(plan.size()) + 1, i.Buto_Days, i.Buto_Perc});
    vs::replace_installments(conn, h.key, plan);
  }
  vs::number_items(conn, order);
  tx.commit();
  sRET_Buac_Pkey = h.key;
  return true;
}

// Returns the object to the state of an unsaved voucher: with key_ empty, the next Save inserts
// instead of updating.
void Cls_Buyer_Account::Clear_Fields() {
  key_.clear();
  code_.clear();
  Buac_Buye_Name.clear();
  Buac_Memo.clear();
  buac_cust_fkey.clear();
  buac_sell_fkey.clear();
  Buac_Tall_Fkey.clear();
  Buac_Moty_Fkey.clear();
  issued_ = vb::DateTime::from_parts(1900, 1, 1);
  items_.clear();
  installments_.clear();
}

// Fills the object from the database. A voucher that is missing, or has no items, clears every
// field and gives false, so a failed load never leaves parts of the previous voucher behind.
bool Cls_Buyer_Account::Load(const std::string& sBuac_Pkey) {
  db::Connection& conn = Session().Connection();
  const auto h = vs::load_header(conn, sBuac_Pkey);
  if (!h) {
    Clear_Fields();
    return false;
  }
  key_ = h->key;
  code_ = h->code;
  issued_ = h->issued;
  Buac_Buye_Name = h->buyer;
  Buac_Memo = h->memo;
  buac_cust_fkey = h->customer;
  buac_sell_fkey = h->seller;
  Buac_Tall_Fkey = h->condition;
  Buac_Moty_Fkey = h->movement_type;
  // Emptied before refilling, otherwise loading a second voucher into the same object would mix
  // the items of both.
  items_.clear();
  installments_.clear();
  for (const vs::VoucherItemRow& r : vs::load_items(conn, sBuac_Pkey)) {
    Cls_Buyer_Account_Iten item;
    copy_row(r, item);
    items_.push_back(item);
  }
  if (items_.empty()) {
    Clear_Fields();
    return false;
  }
  for (const vs::InstallmentRow& r : vs::load_installments(conn, sBuac_Pkey))
    installments_.push_back({r.key, r.sequence, r.days, r.percent});
  return true;
}

// Cancels pending quantity of one item, or of all items when no item key is given; a quantity of 0
// means everything pending. With 10 on the voucher, 4 billed and 1 cancelled, 5 are pending:
// asking for 3 leaves 2, asking for 6 throws. Gives false when the voucher or item is not found or
// nothing was pending. With bUseTransaction false, the caller must hold the transaction and undo
// it on failure.
bool Cls_Buyer_Account::Document_Cancel(const std::string& sBuac_Pkey, bool bUseTransaction,
                                        const std::string& sBuai_Pkey, double dQtde) {
  const std::string item_key = vb::Trim(sBuai_Pkey);
  // A quantity belongs to a single item; without an item key it is dropped, so that it is not
  // applied to each item in turn.
  if (item_key.empty()) dQtde = 0;
  if (dQtde < 0)
    throw vb::RuntimeError(-1, "Quantidade inválida.", "Cls_Buyer_Account.Document_Cancel()");
  db::Connection& conn = Session().Connection();
  const auto type = vs::voucher_movement(conn, sBuac_Pkey);
  if (!type) return false;
  std::optional<Marn_Generic::TransactionScope> tx;
  // Opened before lock_items so that the rows stay held from the reading of the pending quantity
  // until the commit.
  if (bUseTransaction) tx.emplace("Cls_Buyer_Account.Document_Cancel()");
  const std::vector<vs::VoucherItemRow> items = vs::lock_items(conn, sBuac_Pkey, item_key);
  if (items.empty()) return false;
  stock::Cls_Stock stock;
  // The goods go back to the session's stock site, where the stock engine takes voucher exits
  // from.
  const std::string branch = Session().SiteCode;
  std::vector<stock::ProductWarehouse> pairs;
  for (const vs::VoucherItemRow& item : items) pairs.push_back({item.product, item.warehouse});
  stock::lock_postings(pairs);
  bool cancelled = false;
  for (const vs::VoucherItemRow& item : items) {
    // Rounding after the subtraction removes binary residue: 0.3 - 0.1 - 0.2 in doubles is not
    // exactly zero, and would otherwise look like something left over or overdrawn.
    const double pending = cents(item.qty - item.billed - item.cancelled);
    const double q = dQtde != 0 ? dQtde : pending;
    if (cents(q) > pending + 1e-9)
      throw vb::RuntimeError(-1, "Quantidade inválida.", "Cls_Buyer_Account.Document_Cancel()");
    // Items with nothing pending are passed over, not refused, so cancelling a partly billed
    // voucher takes just the rest. A requested 0.004 rounds to 0.00 and is skipped too.
    if (cents(q) <= 0) continue;
    // Movement types that leave stock alone and direct sale products get no balance change and no
    // kardex row; their cancelled quantity is still recorded below.
    if (type->moves_stock && !stock.IsVendaDireta(item.product)) {
      // Only these two kinds change the balance; another kind that moves stock gets just the
      // kardex row.
      if (type->kind == "S" || type->kind == "E") {
        stock::lock_product_warehouse(item.product, item.warehouse);
        vs::change_balance(conn, type->kind, item.product, item.warehouse, branch, q);
      }
      stock::KardexMovement row;
      row.dData_Movimento = Marn_Generic::GetServerDate();
      row.sProd_Pkey = item.product;
      row.sMovimentType = type->key;
      row.sTipo = "C";
      row.dQtde = q;
      row.sBuac_Pkey = sBuac_Pkey;
      // The goods come back at the cost in the item's own kardex row, not at today's average, so
      // the return matches the movement it undoes.
      row.dCusto = vb::Currency::from_double(vs::kardex_cost(conn, item.kardex));
      row.sAlmx_Pkey = item.warehouse;
      row.bIgnorar_Recalculo_Custo = true;
      stock.Make_Kardex_Moviment_New(row);
    }
    vs::add_cancelled(conn, item.key, q);
    cancelled = true;
  }
  // Nothing pending to cancel is no cancellation.
  if (!cancelled) return false;
  if (tx) tx->commit();
  return true;
}

// Deletes the stored item, drops it from the list in memory and renumbers the rest: of A, B and C,
// removing B leaves A first and C second. The key is trimmed in the caller's own string. When no
// row is deleted the list stays unchanged.
bool Cls_Buyer_Account::Delete_Item(std::string& sBuai_Pkey) {
  sBuai_Pkey = vb::Trim(sBuai_Pkey);
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_Buyer_Account.Delete_Item()");
  if (!vs::delete_item(conn, sBuai_Pkey)) return false;
  std::vector<std::string> keys;
  bool removed = false;
  for (auto it = items_.begin(); it != items_.end();) {
    // Only the first match is erased; the flag keeps any later item with the same key in the list.
    if (!removed && it->Buai_Pkey == sBuai_Pkey) {
      it = items_.erase(it);
      removed = true;
    } else {
      keys.push_back(it->Buai_Pkey);
      ++it;
    }
  }
  vs::number_items(conn, keys);
  tx.commit();
  return true;
}

// Tells whether the vouchers can be billed together. Differences in customer, movement type and
// installments are gathered first and judged in one go; price conflicts are looked for only when
// products are to be joined and that judgement passed. A single voucher skips the comparisons but
// not the price check.
bool Cls_Buyer_Account::Verify_Buac_ToClose(const std::vector<std::string>& objVales_Pkey,
                                            bool bJuntar_Produtos) {
  db::Connection& conn = Session().Connection();
  bool result = true;
  Cls_Security security;
  if (objVales_Pkey.size() > 1) {
    if (vs::distinct_customers(conn, objVales_Pkey) > 1)
      security.AddPendencia("Os vales selecionados não pertencem ao mesmo cliente.", kNotPermitted,
                            "");
    if (vs::distinct_movement_types(conn, objVales_Pkey) > 1)
      security.AddPendencia("Os vales selecionados não possuem o mesmo Tipo de Movimento.",
                            kNotPermitted, "");
    // The first voucher's plan is the reference for the others, and Close_Buyer also proposes that
    // plan. When it has no installments, nothing is compared.
    const std::vector<vs::InstallmentRow> first = vs::load_installments(conn, objVales_Pkey[0]);
    if (!first.empty()) {
      for (std::size_t v = 1; v < objVales_Pkey.size(); ++v) {
        const std::vector<vs::InstallmentRow> plan = vs::load_installments(conn, objVales_Pkey[v]);
        // Plans of different length cannot be compared position by position; stopping here also
        // keeps first[i] within range. The vouchers after this one are not looked at.
        if (plan.size() != first.size()) {
          security.AddPendencia("Os vales selecionados não possuem o mesmo Número de Parcelas.",
                                kAuthorise, "");
          break;
        }
        for (std::size_t i = 0; i < plan.size(); ++i) {
          // Each differing position adds its own entry: days of 30/60 against 28/56 add two.
          if (plan[i].percent != first[i].percent)
            security.AddPendencia("Os vales selecionados não possuem a mesma Divisão de Parcelas.",
                                  kAuthorise, "");
          if (plan[i].days != first[i].days)
            security.AddPendencia("Os vales selecionados não possuem o mesmo Prazo de Vencimento.",
                                  kAuthorise, "");
        }
      }
    }
  }
  // Security is consulted only when something was found, and its answer replaces the result.
  if (security.CountPendencias() > 0) {
    std::string event;
    result = security.VerifyPendencias("", "", "", event, false, "");
  }
  if (bJuntar_Produtos && result) {
    const std::vector<vs::PriceConflict> conflicts = vs::price_conflicts(conn, objVales_Pkey);
    if (!conflicts.empty()) {
      // Unloading first gives a new dialog instead of one still holding the conflicts of an
      // earlier check.
      Forms().unload<vouchers::frmBuyer_Account_Unit_Pric>();
      auto& dialog = Forms().get<vouchers::frmBuyer_Account_Unit_Pric>();
      dialog.Load();
      dialog.Fill(conflicts);
      dialog.ShowModal();
      Forms().unload<vouchers::frmBuyer_Account_Unit_Pric>();
      // The result is false whatever the user did in the dialog, so the vouchers have to be
      // verified again before billing.
      result = false;
    }
  }
  return result;
}

namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A failure of the billing that the user is told about; the transaction is rolled back.
struct BillingStop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One line of the document and the voucher items it takes.
struct Taken {
  std::string voucher, item;
  double qty = 0;
};
// A line of the document, whose qty is the sum of its taken quantities, so that what is billed can
// be charged back to each voucher item.
struct ProductLine {
  std::string product;
  double qty = 0, unit_price = 0;
  std::vector<Taken> taken;
};

// The marked rows with a quantity, joined per product when asked: a row of the same product
// as the last counted one adds to its line, which keeps the first row's price.
std::vector<ProductLine> product_lines(const std::vector<vouchers::BillingRow>& rows, bool join) {
  std::vector<ProductLine> lines;
  std::string last;
  for (const vouchers::BillingRow& r : rows) {
    // Cut to two decimals before the test, so a row with 0.009 counts as zero and is left out.
    const double qty = vb::truncate_to(r.qty, 2);
    if (!r.marked || !(qty > 0)) continue;
    // Only neighbouring rows join. Rows A 2, A 3, B 1, A 4 give the lines A 5, B 1, A 4, so the
    // order of the rows matters.
    if (!(join && !lines.empty() && r.item.product == last))
      lines.push_back({r.item.product, 0, vb::truncate_to(r.item.unit_price, 2), {}});
    lines.back().qty += qty;
    lines.back().taken.push_back({r.item.voucher, r.item.item, qty});
    last = r.item.product;
  }
  return lines;
}

// The amount the cash desk takes: each line's quantity times its unit price, to the cent with
// halves to even.
vb::Currency products_total(const std::vector<ProductLine>& lines) {
  // Each line is rounded before it is added: 0.5 × 0.25 = 0.125 gives 0.12 and 1.5 × 0.25 = 0.375
  // gives 0.38, together 0.50.
  vb::Currency total;
  for (const ProductLine& l : lines)
    total = total + vb::Currency::from_double(
                        vb::round_by_rule(l.qty * l.unit_price, 2, vb::RoundingRule::HalfEven));
  return total;
}

// Picks the fiscal code by where the customer is: the branch's own state first, then another state
// when the country reads exactly BRASIL, and abroad for the rest. A customer without a state is
// given the branch's.
std::string choose_cfop(const vouchers::BillingHeader& h) {
  const std::string state =
      h.customer_state.empty() ? vb::UCase(Session().BranchState) : h.customer_state;
  if (state == Session().BranchState) return h.cfop_inside;
  return h.customer_country == "BRASIL" ? h.cfop_other_state : h.cfop_abroad;
}

// Writes the document, its items and links, recalculates it and makes its receivables; the
// caller holds the transaction. Gives the document key.
std::string write_document(const vouchers::BillingHeader& first,
                           const std::vector<ProductLine>& lines, const std::string& series,
                           const std::string& memo,
                           const std::vector<vouchers::BillingInstallment>& installments,
                           bool cash_desk, const VoucherPayments& payments) {
  db::Connection& conn = Session().Connection();
  // Flattened to voucher items because pending quantities are locked, checked and closed per item,
  // not per document line.
  std::vector<std::pair<std::string, double>> items;
  for (const ProductLine& l : lines)
    for (const Taken& t : l.taken) items.emplace_back(t.item, t.qty);
  // The quantities were chosen in a dialog before the transaction opened, so another user may have
  // billed or cancelled them since; they are tested again here before anything is written.
  if (!vouchers::lock_pending(conn, items))
    throw BillingStop(
        "Os produtos do vale foram faturados ou cancelados por outro usuário enquanto o "
        "faturamento era preparado. Nada foi faturado.");
  const std::string cfop = choose_cfop(first);
  // Tested before a document number is drawn, so an unregistered code stops the billing early.
  if (!vouchers::cfop_exists(conn, cfop))
    throw BillingStop(
        "O código de Classificação Fiscal (CFOP) utilizado no movimento não está cadastrado "
        "(CFOP: " +
        cfop + "). Cadastre e tente novamente.");
  vouchers::DocumentHeader h;
  h.now = Marn_Generic::GetServerDate();
  h.company = Session().CompanyCode;
  h.site = first.site;
  h.year = fmt::format("{:04d}", h.now.year());
  h.series = series;
  // The same prefix selects the counter and starts the key, so numbering runs separately per
  // company, site, year and series. The number is padded to eight digits: 57 becomes 00000057 at
  // the end of the key.
  const std::string prefix = h.company + h.site + h.year + h.series;
  h.sequence =
      Voq_Proc::ZeroFill(vb::Trim(Marn_Generic::NextCode("fiscal_document_out", prefix)), 8);
  h.key = prefix + h.sequence;
  h.customer = first.customer;
  h.movement_type = first.movement_type;
  h.cfop = cfop;
  h.cfop_desc = first.cfop_desc;
  h.memo = memo;
  h.seller = first.seller;
  h.user = Session().UserKey;
  if (Session().BranchState == "SC") h.nsu = fiscal::Cls_NotaFiscal::GetNSU();
  vouchers::insert_document(conn, h);
  int n = 0;
  for (const ProductLine& l : lines) {
    const std::string item_key = vouchers::next_item_key(conn);
    vouchers::insert_document_item(conn, item_key, h, l.product, l.qty, l.unit_price, ++n);
    // One link per voucher item taken, each with its own quantity, so a joined line still shows
    // which vouchers it came from.
    for (const Taken& t : l.taken)
      vouchers::insert_voucher_link(conn, item_key, t.item, h.key, t.voucher, t.qty);
  }
  fiscal::Cls_NotaFiscal model;
  std::unique_ptr<fiscal::Cls_NotaFiscal> computed;
  // The calculation works from the stored document, so header and items must be written by now,
  // and the document value is read only after it. Its own warning is shown to the user when it
  // gives one.
  if (!model.Recalcular(h.key, true, false, &computed, true, true))
    throw BillingStop(
        model.Recalcular_Aviso().empty()
            ? "Não foi possível calcular os impostos da nota fiscal. Nada foi faturado."
            : model.Recalcular_Aviso());
  const vb::Currency net =
      vouchers::document_value(conn, h.key) -
      vb::Currency::from_double(fiscal::Cls_NotaFiscal::Pegar_Valor_Retencao_Fonte(h.key));
  // The money taken at the cash desk is written with the document, titles or not.
  const bool desk_money = cash_desk && std::any_of(payments.begin(), payments.end(),
                                                   [](const auto& p) { return p->A_Vista; });
  // Needed when the movement type generates receivables, and also when it does not but a payment
  // was made at sight at the cash desk; desk_payments_only tells the service which case it has.
  // Without the service the billing stops instead of dropping the money silently.
  if (first.generates_receivables || desk_money) {
    if (!voucher_services().receivables)
      throw BillingStop("O lançamento de duplicatas não está disponível: nada foi faturado.");
    VoucherReceivables r;
    r.desk_payments_only = !first.generates_receivables;
    r.document = h.key;
    r.series = series;
    r.customer = first.customer;
    r.net = net;
    // The setting is read as a number, so an empty or non-numeric text counts as off.
    r.settle_at_sight = vb::Val(Marn_Generic::GetSetting("SELLER_QUITAR_DUPLICATA_AV")) != 0;
    r.installments = installments;
    r.cash_desk = cash_desk;
    r.payments = payments;
    try {
      voucher_services().receivables(r);
    } catch (const vb::RuntimeError&) {
      // Passed on unchanged and caught first, so the handler below cannot turn it into a
      // BillingStop; Close_Buyer reports it by its description.
      throw;
    } catch (const std::runtime_error& e) {
      // The receivables say why they could not be made.
      throw BillingStop(std::string(e.what()) + " Nada foi faturado.");
    }
  }
  // Done last, once the document and its receivables exist; the transaction keeps the billed
  // quantities and the document together.
  for (const auto& [item, qty] : items) vouchers::close_item(conn, item, qty);
  return h.key;
}

}  // namespace

// Bills the vouchers as one document: dialog, payments, then a single transaction. Customer, site,
// movement type and proposed installments come from the first voucher, which is why
// Verify_Buac_ToClose compares the others with it. Gives false when the user gives up or the
// billing fails, and true once the document is committed.
bool Cls_Buyer_Account::Close_Buyer(const std::vector<std::string>& sBuac_Pkey,
                                    bool bJuntar_Produto) {
  if (sBuac_Pkey.empty()) return false;
  db::Connection& conn = Session().Connection();
  const std::optional<vouchers::BillingHeader> first =
      vouchers::billing_header(conn, sBuac_Pkey.front());
  if (!first) return false;
  if (!first->customer_found) {
    warn("O cliente do vale não está cadastrado. Nada foi faturado.");
    return false;
  }
  const bool cash_desk = vouchers::cash_desk_control(conn);
  Forms().unload<vouchers::frmBuyer_Account_Close>();
  auto& dialog = Forms().get<vouchers::frmBuyer_Account_Close>();
  dialog.Load();
  dialog.Cust_Pkey = first->customer;
  dialog.Controlar_Caixa = cash_desk;
  std::vector<vouchers::PlanDay> plan;
  for (const vouchers::InstallmentRow& i : vouchers::load_installments(conn, sBuac_Pkey.front()))
    plan.push_back({i.days, i.percent});
  dialog.Fill(vouchers::pending_rows(conn, sBuac_Pkey), plan, first->site);
  dialog.txtMemo.SetText(vouchers::proposed_memo(conn, sBuac_Pkey));
  dialog.ShowModal();
  // All answers are copied out before the form is unloaded, because the dialog reference must not
  // be used after that.
  const bool confirmed = dialog.Sucess();
  const std::string memo = vb::Trim(dialog.txtMemo.Text());
  const std::string series = dialog.Serie();
  const std::vector<ProductLine> lines = product_lines(dialog.Rows(), bJuntar_Produto);
  const std::vector<vouchers::BillingInstallment> installments = dialog.Installments();
  Forms().unload<vouchers::frmBuyer_Account_Close>();
  if (!confirmed) return false;

  // The cash desk takes its payments and the cheque entries run before the transaction opens:
  // no dialog is shown while it holds the vouchers' rows.
  VoucherPayments payments;
  if (cash_desk) {
    if (!voucher_services().cash_payments) {
      warn("O recebimento de vales no caixa não está disponível: nada foi faturado.");
      return false;
    }
    std::optional<VoucherPayments> taken =
        voucher_services().cash_payments(products_total(lines), installments);
    // No payments returned ends the billing here, before anything was written.
    if (!taken) return false;
    payments = std::move(*taken);
  }
  // A billing that keeps nothing leaves no cheque registered for it.
  const auto drop_cheques = [&payments] {
    if (!payments.empty() && voucher_services().drop_cheques)
      voucher_services().drop_cheques(payments);
  };
  std::string document;
  try {
    Marn_Generic::BusyWork busy("Gerando documento...");
    // Declared inside the try block, so a failure ends the transaction before a handler runs; the
    // messages below are shown with no rows held.
    Marn_Generic::TransactionScope tx("Cls_Buyer_Account.Close_Buyer()");
    document = write_document(*first, lines, series, memo, installments, cash_desk, payments);
    tx.commit();
  } catch (const BillingStop& e) {
    drop_cheques();
    warn(e.what());
    return false;
  } catch (const vb::RuntimeError& e) {
    drop_cheques();
    warn(e.description() + " Nada foi faturado.");
    return false;
  } catch (const std::exception&) {
    drop_cheques();
    Marn_Generic::ReportFailedWork("Cls_Buyer_Account.Close_Buyer()");
    return false;
  }
  // The billing groups split the committed document; a failure there leaves it whole.
  if (voucher_services().split_groups) {
    // Runs after the commit, so its failure is only reported and the method still gives true.
    try {
      voucher_services().split_groups(document);
    } catch (const std::exception& e) {
      warn(
          "Os vales foram faturados, mas a nota fiscal não pôde ser dividida pelos grupos de "
          "faturamento: " +
          std::string(e.what()));
    }
  }
  return true;
}

// Printing is supplied from outside this class; asking for it when no service is set throws
// instead of doing nothing.
void Cls_Buyer_Account::Print_Buyer(const std::string& sBuyer_Pkey, bool bValoresZerados) {
  if (!voucher_services().print)
    throw vb::RuntimeError(-1, "A impressão de vales não está disponível.",
                           "Cls_Buyer_Account.Print_Buyer()");
  voucher_services().print(sBuyer_Pkey, bValoresZerados);
}

// Gives the set of services kept in the session's state, so all callers in a session share the
// same one. A service may be unset: receivables, cash payments and printing refuse the work that
// needs them, while drop_cheques and split_groups are simply skipped.
VoucherServices& voucher_services() { return Session().State<VoucherServices>(); }

}  // namespace sales
