// Cls_Product_Price: the pending price-update list. A caller that learnt new unit costs (an
// inbound document, a currency quotation, the readjustment) adds one entry per product, may let
// the user review the marks (Show), and applies the list with UpdatePrice: last entry cost or
// quotation day, replacement cost, the ten sale prices from the markups or the product's
// sale-price formula, their log rows and the inbound items' flag (costs and prices stored
// with three decimals, further decimals cut; logs with two); then, one level up, the
// confected and assembled products made of the listed ones, costed from their sheets.
//
// UpdatePrice opens no transaction: its statements join the caller's. It writes the whole list
// in a few set-based statements (a product added twice is written twice, in list order), so
// its cost does not grow with round trips per entry. A sale-price formula that cannot be
// evaluated leaves that product's prices alone and its cost written; the warning is shown at
// once when no transaction is open, otherwise kept for the caller to show after its commit.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace products {

struct Product_Price_Entry {
  std::string sProd_Pkey;
  vb::Currency cNew_Cust;
  bool bSelected_Custo = false;
  bool bSelected_Listas_de_Preco = false;  // only with bSelected_Custo
  double dFiit_Qtde = 0;                   // shown in the review, not written
  std::string sFiin_Pkey;                  // the inbound document, empty for none
};

class Cls_Product_Price {
 public:
  void AddProduct(std::string sProd_Pkey, vb::Currency cNew_Cust, double dFiit_Qtde,
                  std::string sFiin_Pkey, bool bSelected_Custo, bool bSelected_Listas_de_Preco);
  int Count() const { return static_cast<int>(entries_.size()); }
  // 1 is the only mode that does anything; any other skips every entry.
  void Mode(int mode) { mode_ = mode; }
  int Mode() const { return mode_; }
  // 1 January 1900 (the value of a new list) means "not set".
  void Last_Fiin_Date(vb::DateTime date) { last_fiin_date_ = date; }
  void Quotation_Date(vb::DateTime date) { quotation_date_ = date; }
  void UpdateConfected(bool on) { update_confected_ = on; }
  void UpdateMounted(bool on) { update_mounted_ = on; }

  const std::vector<Product_Price_Entry>& Entries() const { return entries_; }
  std::vector<Product_Price_Entry>& Entries() { return entries_; }

  // The review of the marks (frmProduct_Price); forced marks show nothing. False when the user
  // cancelled. Raises run-time error -1 for an empty list.
  bool Show(bool bForce_Custo, bool bForce_Preco, const std::string& sAlmx_Pkey);

  // Applies and empties the list; true. `bUseTransaction` has no effect (see above).
  // `sFonte_Alteracao` is the source written into every log row. Database errors reach the
  // caller.
  bool UpdatePrice(bool bUseTransaction, const std::string& sFonte_Alteracao);

  // Formula warnings of the last UpdatePrice not shown yet (it ran inside a transaction).
  const std::vector<std::string>& PendingWarnings() const { return pending_warnings_; }
  // Shows and forgets them; for the caller once its transaction is over.
  void ShowPendingWarnings();

 private:
  void apply(const std::vector<Product_Price_Entry>& entries, const std::string& source);

  std::vector<Product_Price_Entry> entries_;
  int mode_ = 1;
  vb::DateTime last_fiin_date_ = vb::DateTime::from_parts(1900, 1, 1);
  vb::DateTime quotation_date_ = vb::DateTime::from_parts(1900, 1, 1);
  bool update_confected_ = false;
  bool update_mounted_ = false;
  std::vector<std::string> pending_warnings_;
};

// The number cut (not rounded) to two decimals, as logs and formulas take it.
vb::Currency cut_to_cents(vb::Currency value);
// The number cut (not rounded) to three decimals, as costs and prices are stored.
vb::Currency cut_to_mils(vb::Currency value);
// cost × (1 + markup / 100), markup cut to two decimals, rounded half to even to four decimals.
vb::Currency price_from_markup(vb::Currency cost, vb::Currency markup);

}  // namespace products
