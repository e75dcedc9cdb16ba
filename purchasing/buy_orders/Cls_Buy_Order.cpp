/*
 * Carries out the operations on a purchase order by passing the session's connection or identity
 * to the buy_orders functions and turning their outcomes into return values and message boxes.
 * Items and shares are collected in the object first; saving checks the item values before handing
 * the whole object to the store. Numbering works for the branch given or, without one, for the
 * session's. Most other members are single calls that use the key passed in, not the fields held
 * by the object.
 */
#include "purchasing/buy_orders/Cls_Buy_Order.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/entry_values.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/session/voq_proc_titles.h"
#include "core/text/mod_shared_text.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "purchasing/buy_orders/buy_order_approval.h"
#include "purchasing/buy_orders/buy_order_deletion.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "purchasing/buy_orders/buy_order_store.h"

namespace bo = purchasing::buy_orders;

namespace {

// Asks the session each time, so no connection is held between calls.
db::Connection& conn() { return Session().Connection(); }

constexpr const char* kItemProblemText =
    "Problemas ao incluir um item do pedido de compra. A operação foi cancelada!";

}  // namespace

bool Cls_Buy_Order_Iten::Exclui_Item(const std::string& item_key) {
  return bo::delete_item(conn(), item_key);
}

// The row is chosen by item_key; the object's own Buoi_Pkey is not consulted here, while the
// values written come from this object.
bool Cls_Buy_Order_Iten::Atualiza_Item_OLD(const std::string& item_key) {
  return bo::update_item(conn(), item_key, *this);
}

Cls_Buy_Order_Iten& Cls_Buy_Order::Get_Iten(int Index) {
  // Positions count from 1: with three items, 1 to 3 are accepted and map to indexes 0 to 2, while
  // 0 and 4 raise the error. In an empty order every position is refused.
  if (Index < 1 || Index > Iten_Count()) vb::raise(9, "Cls_Buy_Order.Get_Iten");
  return *items_[static_cast<std::size_t>(Index - 1)];
}

void Cls_Buy_Order::Add_Account(const std::string& sAcco_Pkey, vb::Currency dParticipacao) {
  // A repeated account is dropped, not added up: 60 followed by 40 for the same account leaves 60.
  for (const auto& share : accounts_)
    if (share.Account_Pkey == sAcco_Pkey) return;
  accounts_.push_back({sAcco_Pkey, dParticipacao});
}

// Items are appended to those already held, so loading into a used object would mix two sets of
// items.
void Cls_Buy_Order::Load_BuyOrder(const std::string& sBuyo_Pkey) {
  bo::load(conn(), sBuyo_Pkey, *this);
}

bool Cls_Buy_Order::Save_BuyOrder() {
  int position = 0;
  // All items are checked before the store is called, so a refused value leaves the database
  // untouched. The first refusal ends the check, and its message names the line by its position,
  // counted from 1.
  for (const BuyOrderItem& item : items_) {
    ++position;
    const std::string refusal =
        core::line_values_refusal(core::line_name(position, item->buoi_prod_fkey),
                                  item->buoi_qty.to_double(), item->buoi_unit_pric.to_double());
    if (refusal.empty()) continue;
    vb::MsgBox(refusal, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }
  const bo::SaveResult result =
      bo::save(*this, Marn_Generic::CodeHolder::of_session(), Session().DatabaseUpper());
  // Only a failed item gets a message here. Any other outcome except Saved is reported to the
  // caller just by the false result.
  if (result.outcome == bo::SaveOutcome::ItemFailed)
    vb::MsgBox(kItemProblemText, vb::vbCritical | vb::vbOKOnly);
  return result.outcome == bo::SaveOutcome::Saved;
}

void Cls_Buy_Order::GetCode(std::string& sCustom_Code, std::string& sCode,
                            const std::string& sFilial) {
  const auto who = Marn_Generic::CodeHolder::of_session();
  const std::string site = sFilial.empty() ? who.branch : sFilial;
  // With custom numbers on, two separate numbers are reserved, the shown one and the code. With
  // them off, a single code is reserved and serves as both, so the two results are equal.
  if (bo::custom_numbers_on(conn())) {
    sCustom_Code = bo::custom_number(who, site, true);
    sCode = bo::next_code(who, site, true);
  } else {
    sCode = bo::next_code(who, site, true);
    sCustom_Code = sCode;
  }
}

std::string Cls_Buy_Order::GetNextCode(bool bAloc, const std::string& sFilial) {
  const auto who = Marn_Generic::CodeHolder::of_session();
  // Unlike GetCode, which always reserves, the caller decides through bAloc whether the code is
  // reserved.
  return bo::next_code(who, sFilial.empty() ? who.branch : sFilial, bAloc);
}

std::string Cls_Buy_Order::GetNextCode_Item(const std::string& order_key) {
  // The number is read and formatted inside its own transaction, which is committed before the
  // code is returned.
  Marn_Generic::TransactionScope tx(conn(), "Cls_Buy_Order.GetNextCode_Item()");
  const std::string code = bo::item_code(bo::next_item_number(conn(), order_key));
  tx.commit();
  return code;
}

int Cls_Buy_Order::Aprovar_Pedido(const std::string& sBuyo_Pkey, int eTipo_Aprovacao,
                                  const std::string& sObservacoes,
                                  const std::string& sAprovador_Empl_Pkey,
                                  const std::string& sAprovador_Cuse_Pkey) {
  Marn_Generic::TransactionScope tx(conn(), "Cls_Buy_Order.Aprovar_Pedido()");
  const int state = bo::record_decision(conn(), {.order_key = sBuyo_Pkey,
                                                 .position = eTipo_Aprovacao,
                                                 .memo = sObservacoes,
                                                 .approver_employee = sAprovador_Empl_Pkey,
                                                 .user_key = sAprovador_Cuse_Pkey,
                                                 .database_upper = Session().DatabaseUpper()});
  // Reached only when the decision was recorded; an exception from record_decision skips the
  // commit and passes to the caller.
  tx.commit();
  return state;
}

bool Cls_Buy_Order::Has_Approvers(vb::Currency cValue, std::string& sRET_Aprovadores) {
  return bo::has_approvers(conn(), cValue, &sRET_Aprovadores);
}

bool Cls_Buy_Order::Can_Approve(vb::Currency cValue, const std::string& sCuse_Pkey) {
  return bo::can_approve(conn(), cValue, sCuse_Pkey);
}

bool Cls_Buy_Order::Exclui_BuyOrder(const std::string& order_key) {
  // The right is checked before the store is called, so a user without it causes no change and
  // sees only the message.
  if (!bo::may_change_orders(bo::OrderRight::Delete)) {
    vb::MsgBox(bo::kNoDeleteRightText, vb::vbExclamation, core::kAppTitle);
    return false;
  }
  // Each refusal has its own text: an item in use is a warning, an order that could not be deleted
  // a critical message. There is no default case, which lets the compiler point out an outcome
  // added later.
  switch (bo::delete_order(conn(), order_key)) {
    case bo::DeleteOutcome::Deleted:
      return true;
    case bo::DeleteOutcome::ItemInUse:
      vb::MsgBox(bo::kItemInUseText, vb::vbExclamation, core::kAppTitle);
      return false;
    case bo::DeleteOutcome::OrderGone:
      vb::MsgBox(bo::kOrderNotDeletedText, vb::vbCritical, core::kAppTitle);
      return false;
  }
  // Needed because the compiler can't assume that the switch covers every value the enum could
  // hold; such a value counts as not deleted.
  return false;
}

vb::Currency Cls_Buy_Order::Get_Saldo_Encomendado(const std::string& product_key) {
  return bo::ordered_balance(conn(), product_key);
}

vb::Currency Cls_Buy_Order::Get_Saldo_Encomendado_Analitico(const std::string& product_key,
                                                            std::string& text) {
  // Clears what the caller's string held, so a product without open orders gives an empty text.
  text.clear();
  vb::Currency total;
  for (const auto& order : bo::open_orders(conn(), product_key)) {
    // The total is summed from the same rows the text lists, so the two agree: pending quantities
    // of 10 and 5 give two bracketed entries and 15.
    total += order.pending;
    // The separator goes before every entry but the first, which leaves none at the end.
    if (!text.empty()) text += ", ";
    // In this VB-style pattern the lower-case mm after dd means the month, not minutes.
    text += "[PC:" + order.number + " QTDE:" + vb::Format(db::Value(order.pending), "") +
            " DATA:" + vb::Format(db::Value(order.delivery), "dd/mm/yyyy") + "]";
  }
  return total;
}

vb::Currency Cls_Buy_Order::get_QtyRemain(const std::string& order_key) {
  return bo::quantity_remaining(conn(), order_key);
}

vb::Currency Cls_Buy_Order::get_ValueRemain(const std::string& order_key) {
  return bo::value_remaining(conn(), order_key);
}

double Cls_Buy_Order::GetMaskUnit_Value(const std::string& unit, double quantity,
                                        const std::string& item_key) {
  // The last argument tells the shared conversion that item_key belongs to a purchase order item.
  return mod_Shared::GetUnitConversionFactor(unit, quantity, item_key,
                                             mod_Shared::kPurchaseOrderItem);
}
