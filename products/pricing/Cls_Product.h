// Cls_Product: the product class through which other areas reach product operations. A caller
// creates one per operation and releases it; its price-update list (Product_Price) lives as
// long as it does. This part holds the price formula evaluation, the cost and price logs, the
// last entry cost and average purchase price, and the tree level and cost roll-up of
// assembled products.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/price_expression.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "products/pricing/Cls_Product_Price.h"

namespace products {

// Where the long product walks report how far they are: a fill percentage (0 to 100) and a
// status text. Either may be left empty.
struct ProgressReport {
  std::function<void(int)> percent;
  std::function<void(const std::string&)> status;
};

// The options of the cost roll-up of assembled products.
struct TreeCostOptions {
  int start_level = 0;            // only assembled products at or above this level
  bool replacement_cost = true;   // when false no product is changed
  bool skip_services = false;     // components that are services do not count
  bool skip_direct_sale = false;  // components of the direct-sale family do not count
  bool sale_price = false;        // also prices 1 to 4 from their markups
  bool skip_zero_cost = false;    // a sum not above zero leaves the product alone
};

class Cls_Product {
 public:
  Cls_Product() = default;
  Cls_Product(const Cls_Product&) = delete;
  Cls_Product& operator=(const Cls_Product&) = delete;

  Cls_Product_Price Product_Price;

  // The formula's value with the dictionary's placeholders replaced (`formula` comes back with
  // them replaced), formatted by the number picture and cut to two decimals. Raises
  // vb::RuntimeError core::kPriceFormulaError when the formula cannot be evaluated.
  double Resolver_Formula(const core::PriceFormulaValues& dictionary, std::string& formula,
                          std::string_view picture);

  // The key of a product the system creates from another: "##" and 14 digits, through the
  // core's numbering (see product_keys.h); inside the transaction that inserts the product.
  std::string Next_Generated_Key();

  // One cost or price log row; a blank `source` comes back as "Não Especificado".
  void Gerar_Log_Custo_Reposicao(const std::string& product, double cost, std::string& source,
                                 const std::string& notes);
  void Gerar_Log_Preco_Venda(const std::string& product, double price, int list,
                             std::string& source, const std::string& notes);

  // The unit cost of the product's last purchase entered up to the end of `reference` (the
  // latest issue date; the newest document by key among equal dates); 0 and an empty code when
  // none. Stored cost cut to two decimals, or recomputed from the item's values (with or
  // without its ICMS); an item of zero or no quantity gives its stored cost.
  double Get_Custo_Ultima_Entrada(const std::string& product, vb::DateTime reference,
                                  std::string& invoice_code, bool recompute, bool deduct_icms);

  // The average unit price of the product's inbound items, rounded to two decimals; within the
  // issue dates from `start` to `end` (to the minute) when `start` is set. 0 without items.
  vb::Currency get_AveragePrice(const std::string& product, vb::DateTime start, vb::DateTime end);

  // Every product's level in the assembly tree (prod_nivel_arvore): every assembled component
  // above every assembly containing it. Written in one transaction; a sheet that contains its
  // own product (directly or through its components) is refused with a message and nothing is
  // changed. True when the levels were written.
  bool Calculate_Tree_Level(const ProgressReport& progress = {});

  // The assembled products' replacement costs from their technical sheets, deepest first, with
  // a cost log row each; in one transaction. Relies on the levels of Calculate_Tree_Level.
  void Calculate_Tree_Level_Cust(const ProgressReport& progress, const TreeCostOptions& options);
};

}  // namespace products
