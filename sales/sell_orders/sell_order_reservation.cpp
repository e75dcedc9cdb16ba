// Stock of the new lines of a saved order: the test of free stock and the shortage question,
// asked before the save transaction opens, and the reservation of each new line (with its
// shortage action) inside it.
#include <fmt/format.h>

#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "core/data/recordset_fields.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_lines.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/reservation/reservation.h"

namespace sales {
namespace {

using WarehouseKey = std::pair<std::string, std::string>;  // product, warehouse (lower case)

WarehouseKey pair_of(const std::string& product, const std::string& warehouse) {
  return {vb::LCase(product), vb::LCase(warehouse)};
}

// Free stock of every (product, warehouse) the new lines name, in one read.
std::map<WarehouseKey, double> free_stock(SaveContext& ctx, const std::vector<std::string>& keys) {
  std::map<WarehouseKey, double> out;
  db::Recordset rs = ctx.conn.open(
      "SELECT s.stoc_prod_fkey, s.stoc_almx_fkey, SUM(s.stoc_actu_qty) FROM Stock s"
      " JOIN (SELECT DISTINCT unnest(string_to_array($1, chr(31))::citext[]) AS p) u"
      " ON s.stoc_prod_fkey = u.p GROUP BY s.stoc_prod_fkey, s.stoc_almx_fkey",
      {db::Value(key_list(keys))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    out[pair_of(core::text_of(rs, 0), core::text_of(rs, 1))] = number_of(rs.Fields(2).Value());
  }
  return out;
}

// What the lines this save drops hold reserved, by product and warehouse: it is free again
// once they are removed, as the save does before it reserves anything.
std::map<WarehouseKey, double> held_by_dropped_lines(SaveContext& ctx) {
  std::map<WarehouseKey, double> out;
  if (ctx.is_new) return out;
  std::vector<std::string> kept;
  for (const auto& item : ctx.order.Items()) {
    if (!item->Pkey.empty()) kept.push_back(item->Pkey);
  }
  db::Recordset rs = ctx.conn.open(
      "SELECT s.stoc_prod_fkey, s.stoc_almx_fkey, SUM(l.stol_qty) FROM Sell_Order_Iten i"
      " JOIN Stock_Lock l ON l.stol_seli_fkey = i.seli_pkey"
      " JOIN Stock s ON s.stoc_pkey = l.stol_stoc_fkey"
      " WHERE i.seli_vivi_fkey = $1"
      " AND NOT (i.seli_pkey = ANY(string_to_array($2, chr(31))::citext[]))"
      " GROUP BY s.stoc_prod_fkey, s.stoc_almx_fkey",
      {db::Value(ctx.key), db::Value(key_list(kept))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    out[pair_of(core::text_of(rs, 0), core::text_of(rs, 1))] = number_of(rs.Fields(2).Value());
  }
  return out;
}

// The movement type's forced action, or the user's choice in the dialog.
bool ask_actions(SaveContext& ctx) {
  ShortageAction forced = ShortageAction::None;
  if (ctx.rules.force_negative) {
    forced = ShortageAction::NegativeStock;
  } else if (ctx.rules.force_requisition) {
    forced = ShortageAction::Requisition;
  }
  if (forced != ShortageAction::None) {
    for (ShortageItem& s : ctx.shortage) s.Action = forced;
    return true;
  }
  const auto& dialog = sell_order_services().shortage_dialog;
  return dialog && dialog(ctx.shortage, ctx.rules);
}

}  // namespace

bool answer_shortages(SaveContext& ctx) {
  std::vector<Cls_Sell_Order_Item*> tested;
  std::vector<std::string> products;
  for (const auto& item : ctx.order.Items()) {
    if (!item->Pkey.empty() || item->Qty_Total <= 0 || !ctx.reserves(*item)) continue;
    if (item->Almx_Pkey.empty()) item->Almx_Pkey = ctx.default_warehouse;
    tested.push_back(item.get());
    products.push_back(item->Prod_Fkey);
  }
  if (tested.empty()) return true;

  const std::map<WarehouseKey, double> free = free_stock(ctx, products);
  const std::map<WarehouseKey, double> held = held_by_dropped_lines(ctx);
  std::map<std::string, double> taken;  // by product, whatever the warehouse
  for (Cls_Sell_Order_Item* item : tested) {
    const WarehouseKey at = pair_of(item->Prod_Fkey, item->Almx_Pkey);
    const auto f = free.find(at);
    const auto h = held.find(at);
    double& taken_of_product = taken[vb::LCase(item->Prod_Fkey)];
    const double available = (f == free.end() ? 0 : cut_decimals(f->second, 2)) - taken_of_product +
                             (h == held.end() ? 0 : h->second);
    if (available < item->Qty_Total && ctx.shortage_of(item->Prod_Fkey) == nullptr) {
      ctx.shortage.push_back(
          {.Prod_Pkey = item->Prod_Fkey, .Qtde = item->Qty_Total, .Almx_Pkey = item->Almx_Pkey});
    } else if (available < item->Qty_Total) {
      ctx.shortage_of(item->Prod_Fkey)->Qtde += item->Qty_Total;
    }
    taken_of_product += item->Qty_Total;
  }
  return ctx.shortage.empty() || ask_actions(ctx);
}

namespace {

std::string warehouse_setting(const SaveContext& ctx, const char* key) {
  std::string v = Marn_Generic::GetSetting(key, nullptr, ctx.site);
  return v.empty() ? Marn_Generic::GetSetting(key) : v;
}

std::string production_type(SaveContext& ctx, const char* kind) {
  db::Recordset rs = ctx.conn.open(
      "SELECT moty_pkey FROM moviment_type WHERE moty_tipo = $1 AND moty_producao = 1"
      " AND moty_movi_esto = 1 ORDER BY moty_pkey LIMIT 1",
      {db::Value(kind)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Free stock of the line's product and warehouse now: read once for all the new lines that
// reserve, then lowered by each reservation this save makes.
double& free_now(SaveContext& ctx, const LineReservation& line) {
  if (!ctx.free_stock_read) {
    std::vector<std::string> products;
    for (const auto& item : ctx.order.Items()) {
      if (item->Pkey.empty() && ctx.reserves(*item)) products.push_back(item->Prod_Fkey);
    }
    ctx.free_stock = free_stock(ctx, products);
    ctx.free_stock_read = true;
  }
  return ctx.free_stock[pair_of(line.product, line.warehouse)];
}

// The reservation of `quantity` for the line, written with the others of the batch; the free
// stock is lowered at once (a reservation that fails refuses the whole save).
void reserve(SaveContext& ctx, const LineReservation& line, double quantity,
             std::vector<stock::LockRequest>& requests) {
  stock::LockRequest r;
  r.sProd_Pkey = line.product;
  r.dQtde = quantity;
  r.sSeri_Numb = line.serial;
  r.origin.sSeli_Pkey = line.line_key;
  r.sAlmx_Pkey = line.warehouse;
  requests.push_back(std::move(r));
  free_now(ctx, line) -= quantity;
}

bool add_production_order(SaveContext& ctx, const LineReservation& line, double missing) {
  const auto& add = sell_order_services().add_production_order;
  if (!add) {
    throw vb::RuntimeError(-1,
                           "O módulo de produção não está disponível para gerar a ordem "
                           "de produção do item.");
  }
  ProductionOrderRequest r;
  r.sProdPkey = line.product;
  r.dQtde = missing;
  r.dtData_Prevista = line.planned_date;
  r.sMoty_Entrada = production_type(ctx, "E");
  r.sMoty_Saida = production_type(ctx, "S");
  r.sDEP_Vivi_Fkey = ctx.key;
  r.sDEP_Seli_Fkey = line.line_key;
  r.dEmissao = ctx.conn.server_now();
  r.sMP_Almx_Fkey = warehouse_setting(ctx, "PCP_VIVI_DEFAULT_ALMX_MP");
  r.sPA_Almx_Fkey = warehouse_setting(ctx, "PCP_VIVI_DEFAULT_ALMX_PA");
  r.sWIP_Almx_Fkey = warehouse_setting(ctx, "PCP_VIVI_DEFAULT_ALMX_WIP");
  r.eValorizacao = Marn_Generic::GetSetting("PCP_VALORIZACAO_VIVI") == "M" ? 1 : 2;
  if (Marn_Generic::GetSetting("ERP_OP_VIVI_AUTO_SHOW_OPT") == "1") {
    ctx.pending_production_details.push_back(line.line_key);
    r.sDesenho = "INDEFINIDO";
    r.sInspecaoMemo = "INDEFINIDO";
  }
  r.sProjeto_ID = line.project;
  r.sLOG_Mensagem = fmt::format(
      "OP Gerada via Pedido de Venda {} salvo. Prod_Pkey = {} | Seli_Pkey = {} | Qtde = {} | "
      "Seli_Orde = {}",
      ctx.order_number(), line.product, line.line_key, vb::number_text(missing), line.sequence);
  std::string created;
  return add(ctx.conn, r, created);
}

bool add_requisition(SaveContext& ctx, const LineReservation& line, double missing) {
  const auto& add = sell_order_services().add_requisition;
  if (!add) {
    throw vb::RuntimeError(-1,
                           "O módulo de compras não está disponível para gerar a "
                           "requisição de compra do item.");
  }
  return add(ctx.conn,
             {.sSite = ctx.site,
              .sProd_Pkey = line.product,
              .dQtde = missing,
              .sMemo = vb::Trim(line.requisition_memo).empty()
                           ? "REQUISIÇÃO GERADA DEVIDO A PEDIDO DE VENDA COM SALDO INSUFICIENTE"
                           : line.requisition_memo,
              .sVivi_Pkey = ctx.key,
              .sSeli_Pkey = line.line_key});
}

}  // namespace

namespace {

// What a line's shortage asks for after its stock is reserved.
struct ShortageFollowUp {
  const LineReservation* line;
  ShortageAction action;
  double missing;
};

// The reservations of the lines, in their order, each line taking the free stock the earlier
// ones left; false when a line's shortage has no action to take.
bool plan_reservations(SaveContext& ctx, const std::vector<LineReservation>& lines,
                       std::vector<stock::LockRequest>& requests,
                       std::vector<ShortageFollowUp>& follow_ups) {
  for (const LineReservation& line : lines) {
    double free = free_now(ctx, line);
    if (free < 0) free = 0;
    if (free >= line.quantity) {
      reserve(ctx, line, line.quantity, requests);
      continue;
    }
    if (free > 0) reserve(ctx, line, free, requests);
    const ShortageItem* buffered = ctx.shortage_of(line.product);
    if (buffered == nullptr) return false;
    const double missing = line.quantity - free;
    switch (buffered->Action) {
      case ShortageAction::NegativeStock:
        reserve(ctx, line, missing, requests);
        break;
      case ShortageAction::ProductionOrder:
      case ShortageAction::Requisition:
        reserve(ctx, line, missing, requests);
        follow_ups.push_back({&line, buffered->Action, missing});
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

bool Empenhar_Itens(SaveContext& ctx, const std::vector<LineReservation>& lines,
                    std::string& error) {
  error.clear();
  if (lines.empty()) return true;
  try {
    // The posting locks first, so the free stock read next cannot be taken meanwhile by
    // another workstation's reservation of the same products.
    std::vector<stock::ProductWarehouse> pairs;
    for (const LineReservation& line : lines) pairs.push_back({line.product, line.warehouse});
    stock::lock_postings(pairs);
    std::vector<stock::LockRequest> requests;
    std::vector<ShortageFollowUp> follow_ups;
    if (!plan_reservations(ctx, lines, requests, follow_ups)) return false;
    stock::Stock_Reservations().Add_Locks(requests);
    for (const stock::LockRequest& r : requests) {
      if (!r.bReserved) return false;
    }
    for (const ShortageFollowUp& f : follow_ups) {
      const bool added = f.action == ShortageAction::ProductionOrder
                             ? add_production_order(ctx, *f.line, f.missing)
                             : add_requisition(ctx, *f.line, f.missing);
      if (!added) return false;
    }
    return true;
  } catch (const db::Error& e) {
    // A deadlock or a serialization failure undid the whole transaction: it reaches the
    // unit of work, which saves the order again from its start, instead of the user.
    if (e.is_retryable()) throw;
    error = fmt::format("{} | {}", e.sqlstate(), e.user_message());
  } catch (const vb::RuntimeError& e) {
    error = fmt::format("{} | {}", e.number(), e.description());
  }
  return false;
}

bool Empenhar_Item(SaveContext& ctx, const LineReservation& line, std::string& error) {
  return Empenhar_Itens(ctx, {line}, error);
}

}  // namespace sales
