#include "sales/sell_orders/Cls_Sell_Order.h"

#include <exception>
#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/entry_values.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/db/unit_of_work.h"
#include "platform/vb/convert.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_guard.h"
#include "sales/sell_orders/sell_order_save_context.h"

vb::Currency Cls_Sell_Order_Item::TotalProduto() const {
  return vb::Currency::from_double(Unit_Pric) * vb::Currency::from_double(Qty_Total);
}

Cls_Sell_Order::Cls_Sell_Order() = default;
Cls_Sell_Order::~Cls_Sell_Order() = default;

void Cls_Sell_Order::Set_Emitente_Comissao_Percentual(std::string_view text) {
  Emitente_Comissao_Percentual = vb::Trim(text).empty() ? 0 : vb::CDbl(db::Value(text));
}

bool Cls_Sell_Order::AddItem(std::shared_ptr<Cls_Sell_Order_Item> item) {
  items_.push_back(std::move(item));
  return true;
}

bool Cls_Sell_Order::AddAccount(std::shared_ptr<Cls_Sell_Account> account,
                                std::shared_ptr<Cls_CashDesk_Payment> detail) {
  accounts_.push_back(std::move(account));
  account_details_.push_back(std::move(detail));
  return true;
}

bool Cls_Sell_Order::AddParticipante(std::shared_ptr<Cls_Sell_Participante> participant) {
  participants_.push_back(std::move(participant));
  return true;
}

namespace {

constexpr const char* kSaveSource = "Cls_Sell_Order.Save()";

void refuse(const std::string& text, const char* title = core::kAppTitle) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, title);
}

// A stored order is changed only with a release when the company asks for one.
bool edit_authorised(const std::string& key) {
  const sales::OrderIdentity o = sales::order_identity(key);
  return sales::guarded_operation_allowed(
      {"EDIT_VIVI_VALIDATE", "Alteração de Pedido não autorizada!", "LIBERA EDIÇÃO DE PEDIDO",
       "Tentativa de Alteração de Pedido de Venda\r\nPedido: " + o.number +
           "\r\nCliente: " + o.customer},
      o, key);
}

}  // namespace

namespace {

// Everything of a save that reads or asks the user, so no lock is held while a dialog waits.
bool ask_before_saving(sales::SaveContext& ctx, Cls_Sell_Order& order, bool bForceRegiTime) {
  sales::read_save_facts(ctx);
  if (std::string refusal = sales::inactive_product_refusal(ctx); !refusal.empty()) {
    refuse(refusal, "Operação Cancelada");
    return false;
  }
  if (!bForceRegiTime) {
    const vb::DateTime now = ctx.conn.server_now();
    order.Regi_Date =
        vb::DateTime::from_parts(order.Regi_Date.year(), order.Regi_Date.month(),
                                 order.Regi_Date.day(), now.hour(), now.minute(), now.second());
  }
  if (!sales::answer_shortages(ctx)) {
    refuse(
        "Alguns produtos não possuem saldo suficiente para o empenho e nenhuma ação "
        "alternativa foi especificada. Por este motivo, o processo de empenho dos materiais "
        "será cancelado.");
    return false;
  }
  return true;
}

// Why a line of the order cannot be saved (core::line_values_refusal); empty when all can.
std::string lines_refusal(const std::vector<std::shared_ptr<Cls_Sell_Order_Item>>& items,
                          bool negative) {
  for (const auto& item : items) {
    const std::string refusal = core::line_values_refusal(
        core::line_name(item->Orde, item->Prod_Fkey), item->Qty, item->Unit_Pric, negative);
    if (!refusal.empty()) return refusal;
  }
  return {};
}

}  // namespace

bool Cls_Sell_Order::Prepare_Save(bool bForceRegiTime) {
  prepared_.reset();
  if (const std::string refusal = lines_refusal(items_, Negative_Lines); !refusal.empty()) {
    refuse(refusal);
    return false;
  }
  auto ctx = std::make_shared<sales::SaveContext>(*this, Session().Connection());
  ctx->is_new = Pkey.empty();
  ctx->site = Filial.empty() ? Session().BranchCode : Filial;
  // A stored order's change is authorised now too, with nothing locked.
  if (!ctx->is_new) {
    ctx->key = Pkey;
    if (!edit_authorised(ctx->key)) return false;
  }
  if (!ask_before_saving(*ctx, *this, bForceRegiTime)) return false;
  prepared_ = std::move(ctx);
  return true;
}

void Cls_Sell_Order::Replace_Product(const std::string& old_key, const std::string& new_key) {
  for (const auto& item : items_)
    if (vb::LCase(item->Prod_Fkey) == vb::LCase(old_key)) item->Prod_Fkey = new_key;
  if (!prepared_) return;
  for (sales::ShortageItem& s : prepared_->shortage)
    if (vb::LCase(s.Prod_Pkey) == vb::LCase(old_key)) s.Prod_Pkey = new_key;
}

bool Cls_Sell_Order::Save(std::string_view sOwner_Cuse_Fkey, bool bForceRegiTime) {
  warnings_.clear();
  refusal_.clear();
  db::Connection& conn = Session().Connection();
  // Inside a caller's transaction nothing is shown: the caller ends it, then shows Refusal()
  // or Warnings().
  const bool nested = conn.transaction_depth() > 0;
  const auto stop = [&](const std::string& text) {
    if (nested)
      refusal_ = text;
    else
      refuse(text);
  };
  if (Filial.empty()) Filial = Session().BranchCode;
  if (const std::string refusal = lines_refusal(items_, Negative_Lines); !refusal.empty()) {
    stop(refusal);
    return false;
  }

  // Answers prepared for this same order (new, or the stored one they were asked for).
  const bool prepared = prepared_ && (Pkey.empty() ? prepared_->is_new
                                                   : !prepared_->is_new && prepared_->key == Pkey);
  sales::SaveContext ctx = prepared ? *prepared_ : sales::SaveContext(*this, conn);
  prepared_.reset();
  ctx.is_new = Pkey.empty();
  ctx.site = Filial;
  if (ctx.is_new) {
    ctx.key = conn.open("SELECT NEWID()").Fields(0).Value().text_or_empty();
  } else {
    ctx.key = Pkey;
    if (!prepared && !edit_authorised(ctx.key)) return false;
  }

  if (prepared) {
    // The answers were given before the caller's transaction; the facts are read again, as
    // products may have been made since.
    sales::read_save_facts(ctx);
  } else if (!ask_before_saving(ctx, *this, bForceRegiTime)) {
    return false;
  }

  // A deadlock or a serialization failure undoes the whole transaction: the save then runs
  // again from the state it had before its first attempt (its context, the number typed).
  const sales::SaveContext before = ctx;
  const std::string typed_number = Docu_numb;
  std::optional<sales::SaveContext> attempt;
  std::string refusal;
  std::int64_t stamp = 0;
  db::run_unit_of_work(conn, [&] {
    attempt.emplace(before);
    sales::SaveContext& a = *attempt;
    Docu_numb = typed_number;
    refusal.clear();
    Marn_Generic::TransactionScope tx(kSaveSource);
    const auto refuse_with = [&](std::string text) {
      tx.rollback();
      refusal = std::move(text);
    };
    if (!a.is_new && Edit_Stamp && !sales::lock_unchanged_order(a, *Edit_Stamp))
      return refuse_with(sales::kOrderChangedElsewhere);
    stamp = sales::write_header(a, std::string(vb::Trim(sOwner_Cuse_Fkey)));
    sales::write_export_row(a);
    if (std::string r = sales::remove_dropped_lines(a); !r.empty()) return refuse_with(r);
    if (std::string r = sales::write_lines(a); !r.empty()) return refuse_with(r);
    sales::after_lines(a);
    Rateia_Despesas(a.key);
    sales::write_installments(a);
    if (Also_Save) Also_Save(a.key);
    // The locks other saves wait on come last, in the order every save takes them: the
    // branch's numbering, then the products' stock postings in key order; both are held only
    // from here to the commit.
    sales::number_new_order(a);
    if (std::string r = sales::reserve_new_lines(a); !r.empty()) return refuse_with(r);
    tx.commit();
  });
  if (!refusal.empty()) {
    stop(refusal);
    return false;
  }
  Edit_Stamp = stamp;  // only once the save is committed
  sales::SaveContext& saved = *attempt;
  Pkey = saved.key;

  // The order is saved: what follows may fail without undoing it, and says so.
  if (!saved.pending_production_details.empty()) {
    const auto& details = sales::sell_order_services().production_order_details;
    try {
      if (details) details(conn, saved.pending_production_details);
    } catch (const std::exception& e) {
      warnings_.push_back(
          "O pedido foi salvo, mas os detalhes das ordens de produção não puderam ser "
          "gravados: " +
          std::string(e.what()));
    }
  }
  if (saved.is_new) {
    try {
      sales::notify_new_order(saved);
    } catch (const std::exception& e) {
      warnings_.push_back("O pedido foi salvo, mas o aviso de novo pedido não pôde ser gravado: " +
                          std::string(e.what()));
    }
  }
  if (!warnings_.empty() && !nested) {
    std::string text;
    for (const std::string& w : warnings_) text += (text.empty() ? "" : "\r\n\r\n") + w;
    vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  }
  return true;
}
