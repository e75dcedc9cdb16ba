// The budget store's statements on the items of a budget and their rooms.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/literal.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/Cls_Customer.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_store.h"
#include "sales/budgets/budget_store_sql.h"

namespace sales::budgets {

using namespace store_sql;

namespace {

// Shares and free numbers are kept to two decimals, cut.
double cut2(double v) {
  return static_cast<double>(static_cast<long long>(v * 100 + (v < 0 ? -1e-9 : 1e-9))) / 100;
}

// The total measure of a line: its own when given, else the quantity times the dimensions
// present.
double total_of(const Cls_Sell_Order_Budget_Item& l) {
  if (l.Qty_Total != 0) return l.Qty_Total;
  double total = l.Qty;
  if (l.Comprimento > 0) total *= l.Comprimento;
  if (l.Largura > 0) total *= l.Largura;
  return total;
}

// The columns a line's insert and update share, in one order; $1 is the item key.
std::vector<db::Value> common_values(const Cls_Sell_Order_Budget_Item& l) {
  std::vector<db::Value> v = {db::Value(l.Orde),
                              db::Value(l.Qty),
                              db::Value(l.Comprimento),
                              db::Value(l.Largura),
                              db::Value(total_of(l)),
                              db::Value(l.Orig_Pric),
                              db::Value(l.Unit_Pric),
                              db::Value(l.Perc_ICMS),
                              db::Value(l.Perc_Icms_Base),
                              db::Value(l.Perc_IPI),
                              db::Value(l.Perc_IVA),
                              db::Value(l.ICMS_Valor_Base_ST),
                              db::Value(l.ICMS_Valor_ST),
                              db::Value(l.Deli_Days),
                              db::Value(l.Prod_Desc),
                              db::Value(l.Prod_Desc_Tecn_Pt),
                              db::Value(l.Prod_Desc_Tecn_En),
                              db::Value(l.Cust_Invo),
                              db::Value(l.Numero_Item_PC),
                              db::Value(l.Memo),
                              db::Value(l.Memo_Embalagem),
                              db::Value(l.Projeto_ID),
                              db::Value(std::to_string(l.Pric_List)),
                              db::Value(l.Prod_Sell_Price),
                              db::Value(l.Preco_Moeda_Estrangeira),
                              db::Value(l.Cotacao_Moeda),
                              db::Value(l.Preco_Moeda_Estrangeira_Orig),
                              db::Value(l.Pre_Preco_Lista),
                              date_or_null(l.Deli_Date),
                              db::Value(l.Base_Comissao),
                              db::Value(l.Comissao_1),
                              db::Value(l.Comissao_2),
                              db::Value(l.Comissao_3),
                              db::Value(l.Comissao_4),
                              db::Value(l.Fator_Liquidez),
                              db::Value(l.Criticidade),
                              db::Value(l.Sell_2_Pkey),
                              db::Value(cut2(l.Sell_2_Participacao)),
                              db::Value(l.Sell_3_Pkey),
                              db::Value(cut2(l.Sell_3_Participacao)),
                              db::Value(l.Sell_4_Pkey),
                              db::Value(cut2(l.Sell_4_Participacao))};
  for (double j : l.Joke_Numeric) v.emplace_back(cut2(j));
  return v;
}

constexpr const char* kCommonColumns[] = {"sebi_orde",
                                          "sebi_qty",
                                          "sebi_comprimento",
                                          "sebi_largura",
                                          "sebi_qty_total",
                                          "sebi_orig_pric",
                                          "sebi_unit_pric",
                                          "sebi_perc_icms",
                                          "sebi_perc_icms_base",
                                          "sebi_perc_ipi",
                                          "sebi_perc_iva",
                                          "sebi_icms_valor_base_st",
                                          "sebi_icms_valor_st",
                                          "sebi_deli_days",
                                          "sebi_prod_desc",
                                          "sebi_prod_desc_tecn",
                                          "sebi_prod_desc_tecn_en",
                                          "sebi_cust_invo",
                                          "sebi_num_item_pc",
                                          "sebi_memo",
                                          "sebi_embalagem",
                                          "sebi_proj_id",
                                          "sebi_pric_list",
                                          "sebi_prod_sell_price",
                                          "sebi_preco_moeda_estrangeira",
                                          "sebi_cotacao_moeda",
                                          "sebi_preco_moeda_estrangeira_orig",
                                          "sebi_pre_preco_lista",
                                          "sebi_deli_date",
                                          "sebi_comi_base_perc",
                                          "sebi_sell1_comi",
                                          "sebi_sell2_comi",
                                          "sebi_sell3_comi",
                                          "sebi_sell4_comi",
                                          "sebi_fator_liquidez",
                                          "sebi_criticidade",
                                          "sebi_sell2_fkey",
                                          "sebi_sell_2_participacao_perc",
                                          "sebi_sell3_fkey",
                                          "sebi_sell_3_participacao_perc",
                                          "sebi_sell4_fkey",
                                          "sebi_sell_4_participacao_perc"};

std::vector<std::string> common_columns() {
  std::vector<std::string> c(std::begin(kCommonColumns), std::end(kCommonColumns));
  for (int n = 1; n <= 20; ++n) c.push_back(fmt::format("sebi_joke_numeric_{:02}", n));
  return c;
}

// Optional text columns are stored NULL when empty.
bool nullable(const std::string& column) {
  return column == "sebi_cust_invo" || column == "sebi_proj_id" || column == "sebi_sell2_fkey" ||
         column == "sebi_sell3_fkey" || column == "sebi_sell4_fkey";
}

std::string param(const std::string& column, size_t n) {
  return nullable(column) ? fmt::format("NULLIF(${}, '')", n) : fmt::format("${}", n);
}

}  // namespace

std::vector<std::string> stored_item_keys(const std::string& budget_key) {
  return core::first_column(
      conn().open("SELECT sebi_pkey FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1",
                  {db::Value(budget_key)}));
}

void delete_items_except(const std::string& budget_key, const std::vector<std::string>& keep) {
  conn().execute(
      "DELETE FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 AND NOT (sebi_pkey::text ="
      " ANY ($2::text[]))",
      {db::Value(budget_key), db::Value(core::text_array(keep))});
}

void insert_item(const std::string& budget_key, const std::string& customer,
                 const Cls_Sell_Order_Budget_Item& l, const std::string& item_key) {
  std::vector<db::Value> v = {db::Value(item_key), db::Value(budget_key)};
  std::vector<db::Value> common = common_values(l);
  const std::vector<std::string> columns = common_columns();
  std::string names = "sebi_pkey, sebi_sebu_fkey", values = "$1, $2";
  for (size_t n = 0; n < columns.size(); ++n) {
    v.push_back(std::move(common[n]));
    names += ", " + columns[n];
    values += ", " + param(columns[n], v.size());
  }
  const auto add = [&](const char* column, db::Value value, bool null_when_empty) {
    v.push_back(std::move(value));
    names += std::string(", ") + column;
    values += null_when_empty ? fmt::format(", NULLIF(${}, '')", v.size())
                              : fmt::format(", ${}", v.size());
  };
  // One product reference: a composition or a mount made for the budget, else the product.
  if (!vb::Trim(l.Prbc_Fkey).empty())
    add("sebi_prbc_fkey", db::Value(l.Prbc_Fkey), false);
  else if (!vb::Trim(l.Prbm_Fkey).empty())
    add("sebi_prbm_fkey", db::Value(l.Prbm_Fkey), false);
  else
    add("sebi_prod_fkey", db::Value(vb::Trim(l.Prod_Fkey)), true);
  add("sebi_prod_bar__code", db::Value(l.Prod_Bar__Code), false);
  add("sebi_prod_unit", db::Value(l.Prod_Unit), false);
  add("sebi_prod_alia", db::Value(vb::Left(l.Prod_Alia, 240)), false);
  add("sebi_seri_numb", db::Value(l.Seri_Numb), true);
  add("sebi_almx_fkey", db::Value(l.Almx_Pkey.empty() ? kDefaultWarehouse : l.Almx_Pkey), false);
  add("sebi_deli_days_original", db::Value(l.Deli_Days), false);
  add("sebi_explosao_pai_prod_fkey", db::Value(l.Explosao_Pai_Prod_Fkey), true);
  add("sebi_explosao_chave", db::Value(l.Explosao_Chave), true);
  add("sebi_explosao_pai_qtde", db::Value(l.Explosao_Pai_Qtde), false);
  // What only the first save of a line records: its product's tax situation, the other
  // sellers' commission bases, its type and follow-up text.
  add("sebi_prod_desc_tecn_es", db::Value(l.Prod_Desc_Tecn_Es), false);
  add("sebi_prod_trib_situ_a", db::Value(l.Prod_Trib_Situ_A), false);
  add("sebi_prod_trib_situ", db::Value(l.Prod_Trib_Situ), false);
  add("sebi_comi_base_perc_v2", db::Value(l.Base_Comissao_V2), false);
  add("sebi_comi_base_perc_v3", db::Value(l.Base_Comissao_V3), false);
  add("sebi_comi_base_perc_v4", db::Value(l.Base_Comissao_V4), false);
  add("sebi_tipo", db::Value(l.Tipo), true);
  add("sebi_acompanhamento", db::Value(l.Acompanhamento), false);
  v.emplace_back(vb::Trim(l.Prod_Fkey));
  const size_t p = v.size();
  v.emplace_back(customer);
  const size_t c = v.size();
  conn().execute(
      fmt::format(
          "INSERT INTO Sell_Order_Budget_Iten ({}, sebi_prod_buy__pric, sebi_cust_nao_contribuinte,"
          " sebi_cust_stat) SELECT {}, COALESCE((SELECT prod_buy__pric FROM Product WHERE"
          " prod_pkey = NULLIF(btrim(${}::text), '')), 0), (SELECT COALESCE(cust_consumidor_final,"
          " 0) FROM Customer WHERE cust_pkey = ${}), (SELECT cust_stat FROM Customer WHERE"
          " cust_pkey = ${})",
          names, values, p, c, c),
      v);
}

void update_item(const std::string& budget_key, const Cls_Sell_Order_Budget_Item& l) {
  std::vector<db::Value> v = {db::Value(l.Pkey), db::Value(budget_key)};
  std::vector<db::Value> common = common_values(l);
  const std::vector<std::string> columns = common_columns();
  std::string sets = "sebi_sebu_fkey = $2";
  for (size_t n = 0; n < columns.size(); ++n) {
    v.push_back(std::move(common[n]));
    sets += ", " + columns[n] + " = " + param(columns[n], v.size());
  }
  conn().execute("UPDATE Sell_Order_Budget_Iten SET " + sets + " WHERE sebi_pkey = $1", v);
}

std::vector<RoomItem> room_items(const std::string& budget_key) {
  std::vector<RoomItem> items;
  db::Recordset rs = conn().open(
      "SELECT sebi_pkey, sebi_prod_bar__code, sebi_prod_desc, sebi_qty, sebi_ambiente"
      " FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1"
      " ORDER BY COALESCE(sebi_ambiente_ordem, 0),"
      " COALESCE(NULLIF(btrim(sebi_ambiente), ''), 'zzzzzzzzzzz'), sebi_orde",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    RoomItem i;
    i.key = core::trimmed(rs, 0);
    i.code = core::trimmed(rs, 1);
    i.product = core::trimmed(rs, 2);
    i.qty = number(rs, "sebi_qty");
    const db::Value room = rs.Fields(4).Value();
    if (!room.is_null()) i.room = room.to_text();
    items.push_back(std::move(i));
  }
  return items;
}

std::vector<std::string> budget_rooms(const std::string& budget_key) {
  std::vector<std::string> rooms;
  db::Recordset rs = conn().open(
      "SELECT COALESCE(sebi_ambiente, '<VAZIO>') FROM Sell_Order_Budget_Iten"
      " WHERE sebi_sebu_fkey = $1 GROUP BY sebi_ambiente"
      " ORDER BY MAX(COALESCE(sebi_ambiente_ordem, 0)), sebi_ambiente NULLS LAST",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext()) rooms.push_back(rs.Fields(0).Value().to_text());
  return rooms;
}

std::vector<std::string> all_rooms() {
  std::vector<std::string> rooms;
  db::Recordset rs = conn().open(
      "SELECT DISTINCT btrim(sebi_ambiente) AS room FROM Sell_Order_Budget_Iten"
      " WHERE btrim(sebi_ambiente) <> '' ORDER BY room",
      {});
  for (; !rs.EOF_(); rs.MoveNext()) rooms.push_back(rs.Fields(0).Value().to_text());
  return rooms;
}

void set_item_room(const std::string& sebi_pkey, const std::string& room) {
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_ambiente = $2 WHERE sebi_pkey = $1",
                 {db::Value(sebi_pkey), db::Value(room)});
}

void set_room_order(const std::string& budget_key, const std::string& room, int order) {
  conn().execute(
      "UPDATE Sell_Order_Budget_Iten SET sebi_ambiente_ordem = $3"
      " WHERE sebi_sebu_fkey = $1 AND COALESCE(sebi_ambiente, '<VAZIO>') = $2",
      {db::Value(budget_key), db::Value(room), db::Value(order)});
}

}  // namespace sales::budgets
