// Cls_Product: the product class through which other areas reach product operations. A caller
// creates one per operation and releases it; its price-update list (Product_Price) lives as
// long as it does. It holds the price formula evaluation, the cost and price logs, the
// last entry cost and average purchase price, the tree level and cost roll-up of assembled
// products, the customer's price list and contract prices, product copies, grades and the
// service products of extinguishers and cylinders, and the smaller product utilities.
// Costs and prices it writes are stored with three decimals, further decimals cut.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/money/price_expression.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "products/pricing/Cls_Product_Price.h"
#include "registers/customer/customer_lookup_store.h"

namespace products {

// The form whose rights allow creating, changing and deleting products, whichever window does.
inline constexpr const char* kProductForm = "frmProduct_New";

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

// The price list that applies to a customer for a product (Possui_Lista_Preco_Especifica's
// answers): found, the list (0 the contract price, -1 none), whether it is mandatory and the
// message for a customer without a state.
struct Lista_Preco_Especifica {
  bool found = false;
  short list = -1;
  bool mandatory = false;
  std::string message;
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
  // get_AveragePrice over all entries of each product at once; keyed by the key upper-cased and
  // trimmed, every product asked present (0 without items).
  std::map<std::string, vb::Currency> get_AveragePrices(const std::vector<std::string>& products);

  // --- Customer price lists and contract prices ---

  // The price list that applies to the customer for the product on a document of `sFilial`:
  // 0 the contract price, 1 to 10 a list; false with -1 when none applies, and a message only
  // for a customer without a state. Among matching criteria the one of highest key wins.
  bool Possui_Lista_Preco_Especifica(const std::string& sCust_Pkey, const std::string& sProd_Pkey,
                                     const std::string& sFilial, short& iRET_Lista_Preco,
                                     bool& bRET_Lista_Obrigatoria, std::string& sRET_Mensagem_Erro);
  // The same from the customer's facts as read for the product (a contract price above zero,
  // the terms), where another read brought them.
  Lista_Preco_Especifica Lista_Preco_Especifica_Dos_Dados(
      const registers::customer_lookups::PriceListFacts& facts, const std::string& sFilial);
  // The same for many products of one customer (a document's lines), in their order, the
  // customer and its contract prices read once for all of them.
  std::vector<Lista_Preco_Especifica> Listas_Preco_Especificas(
      const std::string& sCust_Pkey, const std::vector<std::string>& products,
      const std::string& sFilial);
  // Sets the contract price and records the change in its history, both in one transaction.
  // A key without a row writes nothing.
  void Atualiza_Preco_Contrato(const std::string& sCupr_Pkey, double dNovo_Preco);

  // --- Product utilities ---

  // The two halves of a statement that inserts a copy of the product's row: the column list
  // and a SELECT of the same columns from the source row (its key quoted).
  void Get_Sql_Duplicate(const std::string& sProd_Pkey, std::string& sSql_New_Insert,
                         std::string& sSql_New_Select);
  // The product's approximate tax burden from the transparency-law table; `sNCM` comes back
  // with its digits only. A rate of 0 leaves the product's value.
  void Atualizar_Perc_Lei_Transparencia_IBPT(const std::string& sProd_Pkey, std::string& sNCM,
                                             const std::string& sCST_Origem);
  // Cost and first price of the products of a tinted colour's sheet from its components.
  void Atualiza_Custo_Preco_SelfColor_Cor(const std::string& sPrmo_Pkey);
  // False only when the product of that code takes whole quantities and `dValor` has a
  // fraction.
  bool Get_Aceita_Qtde_Fracionada_ByCode(const std::string& sCodigo, double dValor);
  // Deletes the product and its dependent rows in one transaction. Refused, with a message
  // naming what uses it and nothing deleted, while documents, sheets or other rows refer to
  // the product, or when the session user lacks the delete right on kProductForm; false with
  // the error text on any failure.
  bool Delete(const std::string& sProd_Pkey, std::string& sErr_Msg);

  // --- Grades and service products ---

  // Creates or refreshes the children of a grade parent, all of them or none.
  void Gerar_Grade(const std::string& sPai_Prod_Pkey);
  // A made-to-order copy of a product, inside the caller's transaction: the product's row under
  // the next generated key with the code `next_code` gives, the family `sFamily`, the session
  // user as its author, today as its dates and no technical or confection sheet, with its first
  // two extension texts and its supplier references. `next_code` is asked after the key is
  // taken, under the key's numbering lock, so two workstations never read the same next code.
  // Returns the new key; `sRET_Code` receives the code.
  std::string Create_Made_To_Order_Copy(const std::string& sProd_Pkey,
                                        const std::function<std::string()>& next_code,
                                        const std::string& sFamily, std::string& sRET_Code);
  // The service and recharge products of an extinguisher for an operation; `sOper_Pkey` comes
  // back upper-cased without braces. False when the operation is no maintenance level, the
  // extinguisher or operation does not exist, or the operation bills neither.
  bool Extin_Create_Or_Get_Grade(const std::string& sProd_Pkey, std::string& sOper_Pkey,
                                 const std::string& sCust_Pkey_Specific,
                                 std::string& sRET_Prod_Pkey, std::string& sRET_Service_Pkey);
  // The service product of a cylinder for a cylinder service; false when the cylinder does not
  // exist.
  bool Cilindro_Create_Or_Get_Grade(const std::string& sProd_Pkey, const std::string& sExsrc_id,
                                    std::string& sRET_Service_Pkey);

  // Every product's level in the assembly tree (prod_nivel_arvore): every assembled component
  // above every assembly containing it. Written in one transaction; a sheet that contains its
  // own product (directly or through its components) is refused with a message and nothing is
  // changed. True when the levels were written.
  bool Calculate_Tree_Level(const ProgressReport& progress = {});

  // The assembled products' replacement costs from their technical sheets, deepest first, with
  // a cost log row each; in one transaction. Relies on the levels of Calculate_Tree_Level.
  void Calculate_Tree_Level_Cust(const ProgressReport& progress, const TreeCostOptions& options);

 private:
  void Update_Extin_Service_Price(const std::string& sProd_Pkey);
};

}  // namespace products
