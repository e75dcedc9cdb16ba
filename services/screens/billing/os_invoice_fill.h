// The outgoing fiscal document filled from the rows a service-order selection form marked: a
// fresh manual document with the recipient, movement type, series, one item row per row taxed
// on its own, the whole document recalculated and shown for the user to review and save. An
// invoice takes the orders' discount and payment terms; its rows of several orders are spread
// over the orders' items, so that every saved item stays linked to the item it bills. A
// remittance gives its orders the chosen type and status when, and only when, the document is
// saved.
#pragma once

#include <string>
#include <vector>

#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "services/billing/os_billing_store.h"

namespace services::billing {

struct FillRow {
  SelectionRow row;
  double quantity = 0;
  vb::Currency price;
};

struct FillRequest {
  bool invoicing = true;
  std::string moty_code;  // four characters
  std::string series_key;
  std::string recipient_code;  // six characters
  std::string terms_code;      // empty: the document keeps its own terms
  Selection selection = Selection::Goods;
  bool grouped = false;
  std::vector<std::string> orders;   // the orders the rows come from
  std::string new_type, new_status;  // remittance; empty leaves each as it is
  std::vector<FillRow> rows;
};

enum class FillResult {
  Filled,            // the document is open, filled
  Kept,              // an unsaved document was kept by the user: nothing was filled
  RecipientRefused,  // the document refused the recipient: it was closed again
};

// The item row of one row, with the taxes its buffer document computed for it alone.
invoicing::ItemRow fill_item_row(const FillRow& r, const std::string& osit_pkey,
                                 const std::string& oser_pkey, bool moves_stock,
                                 const fiscal::Cls_NotaFiscal_Item& taxed, double list_price);

// The item links of a row: itself, or for a grouped invoice row its quantity spread over the
// items that bill the product, each up to what it still has to bill and the last taking the
// rest.
struct RowShare {
  std::string osit_pkey, oser_pkey;
  double quantity = 0;
};
std::vector<RowShare> shares_of(const FillRequest& q, const FillRow& r);

FillResult fill_manual_document(const FillRequest& request);

}  // namespace services::billing
