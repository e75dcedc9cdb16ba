/*
 * Collects the products a document is short of and settles one action for each. ShowEmpenho reads
 * the rules from the movement type's row and passes them to Settle, which either imposes one
 * action on every item or asks through the installed dialog. The sales order hook fills a
 * temporary buffer, calls Settle with its own rules and copies the actions back. Items are matched
 * by position from 1 throughout, so their order must not change between filling the buffer and
 * reading the actions.
 */
#include "production/reservation/Cls_Empenho.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/vb/error.h"
#include "production/orders/op_sql.h"
#include "sales/sell_orders/sell_order_services.h"
#include "stock/posting/Cls_Stock.h"

namespace production {

namespace {
constexpr const char* kSource = "Cls_Empenho.ShowEmpenho()";
}

void Cls_Empenho::Add_Product(const std::string& sProd_Pkey, double dQtde,
                              const std::string& sAlmx_Pkey) {
  items_.push_back({.Action = 0, .Almx_Pkey = sAlmx_Pkey, .Prod_Pkey = sProd_Pkey, .Qtde = dQtde});
}

// The reference points into the vector, so a later Add_Product can invalidate it. With three
// items, positions 1 to 3 are valid, and 0 and 4 raise the error.
Cls_Empenho_Item& Cls_Empenho::Get_Item(int iIndex) {
  if (iIndex < 1 || iIndex > Count_Item())
    throw vb::RuntimeError(vb::kSubscriptOutOfRange, "Subscript out of range", "Cls_Empenho");
  return items_[static_cast<std::size_t>(iIndex - 1)];
}

// iIndex is set to 0 when nothing matches; otherwise it is a position that Get_Item accepts.
bool Cls_Empenho::Get_Item_ByKey(const std::string& sProd_Pkey, int& iIndex) const {
  iIndex = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Prod_Pkey == sProd_Pkey) {
      iIndex = static_cast<int>(i + 1);
      return true;
    }
  }
  return false;
}

bool Cls_Empenho::ShowEmpenho() {
  if (moty_pkey_.empty())
    throw vb::RuntimeError(-1, "É obrigatória a especificação de um Tipo de Movimento.", kSource);
  if (items_.empty())
    throw vb::RuntimeError(-1, "Não existe nenhum produto adicionado ao buffer de materiais.",
                           kSource);
  db::Recordset rs = sql::conn().open(
      "SELECT COALESCE(moty_stock_negative_force_vivi, 0), "
      "COALESCE(moty_requisicao_compra_force_vivi,"
      " 0), COALESCE(moty_stock_negative, 0), COALESCE(moty_requisicao_compra, 0),"
      " COALESCE(moty_ordem_producao, 0) FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(moty_pkey_)});
  if (rs.EOF_()) return false;
  // A permission left NULL counts as not granted.
  return Settle({.force_negative = sql::number(rs, 0) != 0,
                 .force_requisition = sql::number(rs, 1) != 0,
                 .allow_negative = sql::number(rs, 2) != 0,
                 .allow_requisition = sql::number(rs, 3) != 0,
                 .allow_production = sql::number(rs, 4) != 0});
}

bool Cls_Empenho::Settle(const ReservationRules& rules) {
  if (items_.empty())
    throw vb::RuntimeError(-1, "Não existe nenhum produto adicionado ao buffer de materiais.",
                           kSource);
  // A forced rule needs no dialog, so this branch comes before the transaction check and also
  // works during a save. When both are forced, negative stock (1) wins over requisition (2). Any
  // action already set is overwritten.
  if (rules.force_negative || rules.force_requisition) {
    for (Cls_Empenho_Item& item : items_) item.Action = rules.force_negative ? 1 : 2;
    return true;
  }
  // A modal question while a save holds its transaction would keep its locks for as long as
  // the user takes: the caller must ask before it begins.
  if (sql::conn().transaction_depth() > 0)
    throw vb::RuntimeError(-1,
                           "A escolha das ações de empenho deve ser feita antes de iniciar a "
                           "gravação do documento.",
                           kSource);
  stock::Cls_Stock stock;
  std::vector<ShortageLine> lines;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Cls_Empenho_Item& item = items_[i];
    const double free = stock.GetActual_Qty(item.Prod_Pkey, "", item.Almx_Pkey);
    db::Recordset product =
        sql::conn().open("SELECT prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                         {db::Value(item.Prod_Pkey)});
    // A product without a row is still listed, with blank code and description, so that the user
    // can settle it too. The free stock is only passed on for the dialog; it is not compared with
    // the quantity here.
    lines.push_back({.bar_code = product.EOF_() ? "" : core::text_of(product, 0),
                     .description = product.EOF_() ? "" : core::text_of(product, 1),
                     .quantity = item.Qtde,
                     .free = free,
                     .product = item.Prod_Pkey,
                     .warehouse = item.Almx_Pkey,
                     .position = static_cast<int>(i + 1)});
  }
  std::vector<std::pair<int, long>> actions;
  // The choices arrive in a separate list and are copied only after confirmation, so leaving the
  // dialog keeps the earlier actions. The dialog must be installed by then, since calling an empty
  // std::function throws. Items whose position is not returned also keep their action.
  const bool ok = reservation_dialogs().shortage_actions(rules, lines, actions);
  if (ok) {
    for (const auto& [position, action] : actions) Get_Item(position).Action = action;
  }
  return ok;
}

ReservationDialogs& reservation_dialogs() { return Session().State<ReservationDialogs>(); }

void install_sell_order_shortage_dialog() {
  sales::sell_order_services().shortage_dialog = [](std::vector<sales::ShortageItem>& items,
                                                    const sales::ShortageRules& rules) {
    Cls_Empenho buffer;
    for (const sales::ShortageItem& s : items) buffer.Add_Product(s.Prod_Pkey, s.Qtde, s.Almx_Pkey);
    // Settle raises an error on an empty buffer, so an order without shortages returns here and
    // its save can go on.
    if (buffer.Count_Item() == 0) return true;
    if (!buffer.Settle({.force_negative = rules.force_negative,
                        .force_requisition = rules.force_requisition,
                        .allow_negative = rules.allow_negative,
                        .allow_requisition = rules.allow_requisition,
                        .allow_production = rules.allow_production}))
      return false;
    // Add_Product appended one item per shortage, so items[0] pairs with position 1. The cast
    // needs sales::ShortageAction to keep the same numbers as Action.
    for (std::size_t i = 0; i < items.size(); ++i)
      items[i].Action =
          static_cast<sales::ShortageAction>(buffer.Get_Item(static_cast<int>(i + 1)).Action);
    return true;
  };
}

}  // namespace production
