// Cls_Necessidade_Compra: the replenishment need of every stocked material of one warehouse,
// written to `Report_Necessidade_Compra` in eleven stages: free and reserved stock, on order,
// in production, quarantine, raw and intermediate materials merged, the need by the maximum,
// the minimum or the demand, the indirect reservations of assembled products, minimum lots and
// the preferred supplier. The whole run is one transaction: a second run (from any workstation)
// waits for it, a failure leaves the previous result as it was, and readers never see half a
// run. The restriction list limits the run to some products.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "purchasing/replenishment/need_store.h"

namespace purchasing::replenishment {

struct NeedOptions {
  store::NeedKind kind = store::NeedKind::None;
  bool raw_intermediate = false;     // merge an intermediate "*X" into its raw material "X"
  std::string warehouse;             // the stock rows listed; the finished-goods warehouse
  bool indirect = false;             // explode the assembled products' reservations
  bool restrict_production = false;  // only production orders into the warehouse count
  bool restrict_on_order = false;    // only purchase orders into the warehouse count
  double depreciation = 0;           // percent: what is still to produce ÷ (1 + it / 100)
  bool minimum_lot = false;          // raise needs to the product's minimum lot
};

// What the run shows while it works: the stage text ("Etapa 1 de 11: Preparando...", empty at
// the end) and the position within a stage.
struct NeedProgress {
  std::function<void(const std::string& text)> stage;
  std::function<void(int value, int max)> position;
};

}  // namespace purchasing::replenishment

class Cls_Necessidade_Compra {
 public:
  void Add_Product(const std::string& key) { products_.push_back(key); }
  void Clear_Products() { products_.clear(); }
  int Count_Product() const { return static_cast<int>(products_.size()); }

  // Runs the eleven stages. A depreciation of −100 % or below, or no warehouse, raises
  // std::invalid_argument with the message for the user, before anything is changed; a
  // database error leaves the work tables as the previous run left them.
  void Gera_Necessidade(const purchasing::replenishment::NeedOptions& options,
                        const purchasing::replenishment::NeedProgress& progress = {});
  // Breaks every need of the last run down into the reservations behind it (their requesters,
  // delivery and limit dates) and hands the balances out to them by limit date: physical
  // stock, quarantine, on order, in production, then the need; what is left of the need
  // becomes a row for stock. Components of assembled products also get the assembled
  // products' rows, scaled. One transaction, refilling `MRP_1` whole.
  void Processar_MRP_1(const purchasing::replenishment::NeedProgress& progress = {});

 private:
  std::vector<std::string> products_;
};
