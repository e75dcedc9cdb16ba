#include "sales/vouchers/Cls_Buyer_Account.h"

#include <fmt/format.h>

#include <cmath>

#include "core/marn_generic_server_date.h"
#include "core/marn_generic_transaction.h"
#include "core/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "sales/vouchers/frmBuyer_Account_Unit_Pric.h"
#include "security/Cls_Security.h"
#include "stock/Cls_Stock.h"

namespace sales {
namespace {

namespace vs = vouchers;

constexpr int kAuthorise = 1, kNotPermitted = 2;

std::string new_key(db::Connection& conn) {
  return conn.open("SELECT NEWID()").Fields(0).Value().text_or_empty();
}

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

bool Cls_Buyer_Account_Iten::Load(const std::string& key) {
  const auto row = vs::load_item(Session().Connection(), key);
  if (!row) return false;
  copy_row(*row, *this);
  return true;
}

bool Cls_Buyer_Account::Add_Item(const Cls_Buyer_Account_Iten& item) {
  items_.push_back(item);
  return true;
}

bool Cls_Buyer_Account::Add_ToReceive(const Cls_Buyer_Account_ToReceive& installment) {
  installments_.push_back(installment);
  return true;
}

bool Cls_Buyer_Account::Save(std::string& sRET_Buac_Pkey) {
  if (items_.empty()) {
    throw vb::RuntimeError(-1, "Nenhum produto para o vale foi especificado",
                           "Cls_Buyer_Account.Add()");
  }
  for (const Cls_Buyer_Account_Iten& item : items_) {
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
    const std::string& order = items_.front().Vivi_Pkey;
    h.site = order.empty() ? std::string() : vs::order_branch(conn, order);
    if (h.site.empty()) h.site = Session().BranchCode;
    h.key = new_key(conn);
    h.code = vs::next_code(conn, h.site);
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
  std::vector<std::string> order;
  for (Cls_Buyer_Account_Iten& item : items_) {
    if (item.Buai_Pkey.empty()) {
      double average = 0, last = 0;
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
      row.order = static_cast<int>(order.size()) + 1;
      row.unit_price = item.Buai_Unit_Pric;
      row.discount = item.Buai_Disc_Perc_Embutido;
      row.warehouse = item.Buai_Almx_Fkey;
      row.kardex = m.sKardPkey;
      vs::insert_item(conn, row, item.Vivi_Pkey, item.Seli_Pkey);
      copy_row(*vs::load_item(conn, row.key), item);
    }
    order.push_back(item.Buai_Pkey);
  }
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

bool Cls_Buyer_Account::Document_Cancel(const std::string& sBuac_Pkey, bool bUseTransaction,
                                        const std::string& sBuai_Pkey, double dQtde) {
  const std::string item_key = vb::Trim(sBuai_Pkey);
  if (item_key.empty()) dQtde = 0;
  if (dQtde < 0) throw vb::RuntimeError(-1, "Quantidade inválida.", "Cls_Buyer_Account.Document_Cancel()");
  db::Connection& conn = Session().Connection();
  const auto type = vs::voucher_movement(conn, sBuac_Pkey);
  if (!type) return false;
  std::optional<Marn_Generic::TransactionScope> tx;
  if (bUseTransaction) tx.emplace("Cls_Buyer_Account.Document_Cancel()");
  const std::vector<vs::VoucherItemRow> items = vs::lock_items(conn, sBuac_Pkey, item_key);
  if (items.empty()) return false;
  stock::Cls_Stock stock;
  // The goods go back to the session's stock site, where the stock engine takes voucher exits
  // from.
  const std::string branch = Session().SiteCode;
  for (const vs::VoucherItemRow& item : items) {
    const double pending = cents(item.qty - item.billed - item.cancelled);
    const double q = dQtde != 0 ? dQtde : pending;
    if (cents(q) > pending + 1e-9)
      throw vb::RuntimeError(-1, "Quantidade inválida.", "Cls_Buyer_Account.Document_Cancel()");
    if (cents(q) <= 0) continue;
    if (type->moves_stock && !stock.IsVendaDireta(item.product)) {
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
      row.dCusto = vb::Currency::from_double(vs::kardex_cost(conn, item.kardex));
      row.sAlmx_Pkey = item.warehouse;
      row.bIgnorar_Recalculo_Custo = true;
      stock.Make_Kardex_Moviment_New(row);
    }
    vs::add_cancelled(conn, item.key, q);
  }
  if (tx) tx->commit();
  return true;
}

bool Cls_Buyer_Account::Delete_Item(std::string& sBuai_Pkey) {
  sBuai_Pkey = vb::Trim(sBuai_Pkey);
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_Buyer_Account.Delete_Item()");
  if (!vs::delete_item(conn, sBuai_Pkey)) return false;
  std::vector<std::string> keys;
  bool removed = false;
  for (auto it = items_.begin(); it != items_.end();) {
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
    const std::vector<vs::InstallmentRow> first = vs::load_installments(conn, objVales_Pkey[0]);
    if (!first.empty()) {
      for (std::size_t v = 1; v < objVales_Pkey.size(); ++v) {
        const std::vector<vs::InstallmentRow> plan = vs::load_installments(conn, objVales_Pkey[v]);
        if (plan.size() != first.size()) {
          security.AddPendencia("Os vales selecionados não possuem o mesmo Número de Parcelas.",
                                kAuthorise, "");
          break;
        }
        for (std::size_t i = 0; i < plan.size(); ++i) {
          if (plan[i].percent != first[i].percent)
            security.AddPendencia(
                "Os vales selecionados não possuem a mesma Divisão de Parcelas.", kAuthorise, "");
          if (plan[i].days != first[i].days)
            security.AddPendencia("Os vales selecionados não possuem o mesmo Prazo de Vencimento.",
                                  kAuthorise, "");
        }
      }
    }
  }
  if (security.CountPendencias() > 0) {
    std::string event;
    result = security.VerifyPendencias("", "", "", event, false, "");
  }
  if (bJuntar_Produtos && result) {
    const std::vector<vs::PriceConflict> conflicts = vs::price_conflicts(conn, objVales_Pkey);
    if (!conflicts.empty()) {
      Forms().unload<vouchers::frmBuyer_Account_Unit_Pric>();
      auto& dialog = Forms().get<vouchers::frmBuyer_Account_Unit_Pric>();
      dialog.Load();
      dialog.Fill(conflicts);
      dialog.ShowModal();
      Forms().unload<vouchers::frmBuyer_Account_Unit_Pric>();
      result = false;
    }
  }
  return result;
}

void Cls_Buyer_Account::Print_Buyer(const std::string& sBuyer_Pkey, bool bValoresZerados) {
  if (!voucher_services().print)
    throw vb::RuntimeError(-1, "A impressão de vales não está disponível.",
                           "Cls_Buyer_Account.Print_Buyer()");
  voucher_services().print(sBuyer_Pkey, bValoresZerados);
}

VoucherServices& voucher_services() {
  static VoucherServices services;
  return services;
}

}  // namespace sales
