// Cls_Stock: the one writer of stock. It posts a movement of a product in a warehouse
// (Make_Moviment_New), writes its kardex row (Make_Kardex_Moviment_New), replays the kardex
// with the moving average cost (Recalculate_Kardex) and answers the balance and cost queries.
//
// Everything runs on the session's connection inside the caller's transaction; nothing here
// opens a dialog. A failure after any write raises (the caller's transaction then rolls back
// whole); false means the movement was refused before anything was written. Postings of one
// product in one warehouse are serialised by a transaction-level lock of that pair only, so
// postings of different products never wait on each other.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace stock {

// The product that stands for "no product moves stock" families: the direct-sale family.
inline constexpr const char* kDirectSaleFamily = "01999999";

// One movement as Make_Moviment_New takes it. An origin or source counts as given when its
// text, trimmed, is not empty. The fields marked out are written back.
struct StockMovement {
  vb::DateTime dData_Movimento;
  std::string sMovimentType;
  std::string sProd_Pkey;
  std::string sSeri_Numb;  // not used: the rows of serial "0" are always addressed
  // Origins whose reservation an exit consumes (at most one of the first three).
  std::string sSeli_Pkey;
  std::string sCard_Pkey;
  std::string sClci_Pkey;
  std::string sPoit_Pkey;
  // Sources recorded on the kardex row.
  std::string sFiou_Pkey;
  std::string sFiin_Pkey;
  std::string sBuac_Pkey;
  std::string sPror_Pkey;
  std::string sProm_Pkey;
  std::string sKardPkey;         // out: key of the kardex row; "" when the product moves no stock
  double dQtdeRef = 0;           // in the stock unit
  std::string sDocument_Number;  // out: the source document's number when a source is given
  vb::Currency dCusto;
  std::string sKardex_Memo;
  std::string sAlmx_Pkey;
  std::string sChave_Transferencia_Almoxarifados;
  std::string sOsit_Pkey;  // origin and source: service-order item
  std::string sAcer_Pkey;
  std::string sFiit_Pkey;
  std::string sLote;  // out: trimmed
  std::string sLote_Validade;
  std::string sOser_Pkey;
  bool bIgnorar_Recalculo_Custo = false;
};

// One kardex row as Make_Kardex_Moviment_New takes it ("E", "S" or "C").
struct KardexMovement {
  vb::DateTime dData_Movimento;
  std::string sProd_Pkey;
  std::string sMovimentType;
  std::string sTipo;
  double dQtde = 0;
  std::string sFiou_Pkey, sFiin_Pkey, sBuac_Pkey, sPror_Pkey, sProm_Pkey;
  std::string sKardPkey;         // out
  std::string sDocument_Number;  // in and out
  vb::Currency dCusto;
  std::string sMemo;
  std::string sAlmx_Pkey;
  std::string sChave_Transferencia_Almoxarifados;
  std::string sAcer_Pkey, sFiit_Pkey, sOsit_Pkey;
  std::string sLote;  // out: trimmed
  std::string sLote_Validade;
  std::string sOser_Pkey;
  double dLote_Comprimento = 0;
  double dLote_Largura = 0;
  bool bIgnorar_Recalculo_Custo = false;
  std::string sTerceiros_Cust_Pkey, sTerceiros_Dist_Pkey;
};

// What the lot posting of a kardex row receives; the lot area installs the routine.
struct KardexLotPosting {
  std::string sProd_Pkey, sLote, sLote_Validade, sKard_Pkey, sFiit_Pkey;
  vb::DateTime dData;
  double dQtde = 0;
  double dComprimento = 0, dLargura = 0;
};
struct KardexLotPoster {
  std::function<void(const KardexLotPosting&)> post;
};
// Installs the lot posting the kardex writer calls for a row that carries a lot (session
// state). Without one, a row with a lot raises rather than lose the lot movement.
void install_kardex_lot_poster(std::function<void(const KardexLotPosting&)> post);

// A product in a warehouse. The lock order of every stock path: the posting locks first, then the
// balance rows, then the kardex, and a unit of work that moves several products takes the posting
// locks of all of them at its start, sorted by product key and warehouse. Two workstations that
// post the same products in opposite orders then wait for each other instead of deadlocking.
struct ProductWarehouse {
  std::string product;
  std::string warehouse;
};

class Cls_Stock {
 public:
  // Balances now: free, reserved and their sum, over every branch and serial; an empty
  // warehouse sums every warehouse. The serial argument is not used.
  double GetActual_Qty(const std::string& sProd_Pkey, const std::string& sSerie_ID,
                       const std::string& sAlmx_Pkey);
  double GetLock_Qty(const std::string& sProd_Pkey, const std::string& sSerie_ID,
                     const std::string& sAlmx_Pkey);
  vb::Currency GetTotal_Qty(const std::string& sProd_Pkey, const std::string& sSerie_ID,
                            const std::string& sAlmx_Pkey);
  // GetLock_Qty and GetActual_Qty by one read.
  struct LockAndActual {
    double lock = 0, actual = 0;
  };
  LockAndActual GetLock_And_Actual_Qty(const std::string& sProd_Pkey, const std::string& sSerie_ID,
                                       const std::string& sAlmx_Pkey);
  // The physical balance at `dDate` followed by `sHora` ("23:59:59" takes the whole day),
  // with the cost and average cost of that row; a kardex key to leave out, or "".
  double GetTotal_Qty_Retroative(const std::string& sProd_Pkey, vb::DateTime dDate,
                                 const std::string& sAlmx_Pkey, double& cRET_Custo,
                                 double& dRET_Custo_Medio, const std::string& sExcluir_Kard_Pkey,
                                 const std::string& sHora);
  // GetTotal_Qty_Retroative of many products of one warehouse at one moment, in one read, in
  // the order of `products`.
  struct RetroactiveFigure {
    double balance = 0, cost = 0, average = 0;
  };
  std::vector<RetroactiveFigure> GetTotals_Qty_Retroative(const std::vector<std::string>& products,
                                                          vb::DateTime dDate,
                                                          const std::string& sAlmx_Pkey,
                                                          const std::string& sHora);
  // Average and last cost of the row inserted last (0 and 0 without rows).
  void GetCusto(const std::string& sProd_Pkey, const std::string& sAlmx_Pkey,
                double& dRET_Custo_Medio, double& dRET_Ultimo_Custo_Reposicao);
  // GetCusto of every pair in one read: average and last cost, in the order of `pairs`.
  std::vector<std::pair<double, double>> GetCustos(const std::vector<ProductWarehouse>& pairs);
  // GetTotal_Qty as an SQL subquery over two column expressions of the caller's query (the
  // warehouse one blank for all), so that a list of lines reads its stock in the same
  // statement.
  static std::string total_qty_sql(const std::string& product_column,
                                   const std::string& warehouse_column);
  // Creates the missing balance rows (serial "0") of the session's company and branch; true
  // when the last row it tried to create was inserted.
  bool Generate_Stock_Record(const std::string& sProd_Pkey, double dActu_Qty,
                             const std::string& sAlmx_Pkey, std::string& sRET_Stock_Pkey_Created);
  void Initialize_Product_Stock();
  bool SerieExist(const std::string& sSerie, const std::string& sProd_Pkey,
                  std::string& sStoc_Pkey);
  bool IsVendaDireta(const std::string& sProd_Pkey);
  bool IsConfeccionado(const std::string& sProd_Pkey, std::string& sPrco_Pkey);
  bool IsMontado(const std::string& sProd_Pkey);

  // Posts one movement. True: posted, or nothing to post; false: refused before any write
  // (unknown movement kind, the reservation gone). Raises on two origins, and on any failure:
  // an exit that would leave the stock below zero when its type does not allow negative stock
  // (db::Error VQK02), an average cost past what the kardex holds (VQK03). An exit through a
  // reservation runs in a transaction of its own when the caller has none.
  bool Make_Moviment_New(StockMovement& movement);
  // Posts several movements in the order given, each as Make_Moviment_New posts it, out
  // fields included. Without a reservation origin among them they go to the server in one
  // call; otherwise one by one. Every product's posting lock is taken first, in key order, so
  // that no caller posting several products can deadlock with another posting them in another
  // order; outside a transaction the posting is one of its own, repeated by the data layer
  // after a deadlock. False when any was refused (the others are posted, so the caller rolls
  // its transaction back); raises as Make_Moviment_New does.
  bool Make_Moviments_New(std::vector<StockMovement>& movements);
  // Writes one kardex row, replays the kardex from its date and posts its lot.
  void Make_Kardex_Moviment_New(KardexMovement& row);
  // Replays the kardex of a product in a warehouse from the minute of `dData_Referencia`:
  // balance and moving average per row, ordinary exits repriced, Stock brought in line. A row
  // that cannot be replayed raises, naming the product, the warehouse and the row.
  void Recalculate_Kardex(const std::string& sProd_Pkey, vb::DateTime dData_Referencia,
                          const std::string& sAlmx_Pkey);

  // Unit conversions: the shared row for a pair of units and quantities (found or made), and
  // a quantity converted by a row (0 without the row).
  std::string SetConversion(const std::string& sUnit_Original, double dQtde_Original,
                            const std::string& sUnit_Destination, double dQtde_Destination);
  double GetConvertion_Qty(const std::string& sPumc_Pkey, double dQtde);

 private:
  // The kardex row and its replay in one call to the server, then the lot; a posting passes
  // the change of its free quantity, made in the same call.
  void write_kardex_row(KardexMovement& row, std::optional<double> free_delta);
  bool post_without_origin(StockMovement& movement);
  bool post_with_origin(StockMovement& movement);
  // Make_Moviments_New's posting inside its transaction, the locks first.
  bool post_together(std::vector<StockMovement>& movements);
  void post_lot(const KardexLotPosting& lot);
};

// Serialises the postings of one product in one warehouse until the transaction ends.
void lock_product_warehouse(const std::string& product, const std::string& warehouse);

void lock_postings(const std::vector<ProductWarehouse>& pairs);

// Adds `delta` to the quantity of an existing kardex row (a production complement of an
// exit), inside the caller's transaction; the caller replays the product's kardex after.
// False when there is no such row.
bool add_to_kardex_quantity(const std::string& kard_pkey, double delta);

}  // namespace stock
