// The sales flow screen's filters: what its order and budget panels hold at the moment of a
// load, turned into the search conditions of the grids' queries. Every key, typed text and the
// seller restriction reaches the statement as a bound parameter ($n in the condition text),
// never as SQL text; typed "%" and "_" match themselves. The conditions name the order tables
// (Sell_Order, Sell_Order_Iten, Product, FamilyL2, FamilyL3, Customer, Seller AS Seller_1) or
// the budget tables (Sell_Order_Budget, its items and their Product).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace sales::flow {

// Conditions joined by AND, without WHERE; `$n` marks number the parameters from `first`.
class SqlFilter {
 public:
  explicit SqlFilter(int first = 1) : first_(first) {}
  // Appends a condition whose "?" marks stand for `values`, in order.
  void add(const std::string& condition, std::vector<db::Value> values = {});
  bool empty() const { return parts_.empty(); }
  std::string text() const;  // "" when nothing filters
  const std::vector<db::Value>& params() const { return params_; }
  int next() const { return first_ + static_cast<int>(params_.size()); }

 private:
  int first_;
  std::vector<std::string> parts_;
  std::vector<db::Value> params_;
};

// The sellers the user may see: `keys` of the seller's flow procedure. Not restricted when the
// procedure gave no key.
struct SellerScope {
  std::vector<std::string> keys;
  bool restricted() const { return !keys.empty(); }
};

enum class PeriodOn { None, Issue, Delivery };

// A choice of a list: position 0 is the list's "all" entry.
struct Choice {
  int index = 0;
  std::string key;
  bool chosen() const { return index > 0; }
};

// What both panels share.
struct CommonPanel {
  int branch_count = 0;  // entries of the branch list, "<TODOS>" included
  Choice branch;
  std::vector<std::string> customers;
  std::vector<std::string> products;
  bool grade_parent = false;  // products read as grade parents
  Choice seller;
  std::optional<vb::DateTime> start, end;
  PeriodOn period = PeriodOn::Issue;
  std::optional<vb::DateTime> earliest;  // the seller's limit on the period's start
  std::string our_number;                // "Nosso Pedido" / "Nosso Orçamento"
  std::string customer_order;            // "Pedido do Cliente"
  Choice creator, last_editor;
};

struct OrderPanel : CommonPanel {
  Choice movement;  // index 1: every sales movement
  std::string number_from, number_to;
  Choice order_type;  // index 1: no type
  int position = 0;   // tab of tabPosicaoPedidos
  Choice administrator, line_of_business;
  std::string technical;
  std::optional<vb::DateTime> created_start, created_end;
  std::vector<std::string> families;
  int family_level = 3;
  Choice seller_group;  // index 1: no group; key = the group's name
};

enum class Revision { All, Revised, Last, First };
enum class Printed { All, Yes, No };

struct BudgetPanel : CommonPanel {
  std::string technical;
  Choice position;  // index 1: no position
  Revision revision = Revision::All;
  std::optional<vb::DateTime> action_start, action_end;
  int approval = 0;  // tab of tabPosicaoOrcamentos: 0 all, 1 waiting, 2 approved
  Printed printed = Printed::All;
};

// The position tab's item condition, for the order filter and the single-order load.
std::string position_condition(int tab);

// The order grids' condition. With `second_seller` the branch and seller conditions (the
// restriction included) test the order's second seller, for the shared orders' second rows.
SqlFilter Montar_Filtro_Pedidos(const OrderPanel& p, const SellerScope& scope,
                                bool second_seller = false, int first_param = 1);

// The synthetic budget grid's condition; `shared` reads the seller of each share.
SqlFilter Montar_Filtro_Orcamentos(const BudgetPanel& p, const SellerScope& scope, bool shared);

// The analytic budget grid's condition.
SqlFilter Montar_Filtro_Itens_Orcamentos(const BudgetPanel& p, const SellerScope& scope);

// The quantity of an item on a position tab, and its value without IPI (dimensions above 0
// multiply; `share` multiplies by a seller's participation, "" for the whole value).
std::string position_quantity(int tab);
std::string item_value_expression(int tab, const std::string& share);

}  // namespace sales::flow
