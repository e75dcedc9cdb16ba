// The document as the screen holds it when the save starts: every value the save writes and
// every look-up it needs, read before the saving transaction opens, so that the transaction
// holds only the writes and the reads that must see them (numbers, stock, costs).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"

namespace invoicing {

namespace manual {

struct SavedItem {
  DocumentItem item;
  ItemColumns columns;
  std::shared_ptr<Cls_DI> di;
  std::shared_ptr<std::vector<Cls_Referencia>> references;
  // Quantity in the stock unit: the quantity times the row's conversion factor, the same
  // figure for the availability check and for the posting.
  double stock_quantity = 0;
  bool posts = false;    // the row moves stock and its product is no direct sale
  bool checked = false;  // the availability check counts it (an exit of goods)
  std::string lot;       // the lot of its non-conformity report
  std::string product_desc;
};

struct SavedInstallment {
  vb::DateTime due;
  vb::Currency value;
  std::string payment_type;
};

}  // namespace manual

struct frmManual_Document::Snapshot {
  manual::DocumentHeader header;
  manual::HeaderColumns columns;
  manual::SaveMovementType moty;
  std::vector<manual::SavedItem> items;
  std::vector<manual::SavedInstallment> installments;
  std::vector<manual::ReferencedNote> references;
  bool customer_recipient = true;
  std::string party;  // the recipient's key
  std::string warehouse, remittance_warehouse;
  bool remittance = false;
  bool outgoing = true;  // movement kind "S"
  bool foreign_delivery = false;
  vb::DateTime movement_date;  // of every posting
  std::string cash_flow, finance_code, cost_centre, title_description, flow_account;
  bool settle_at_once = false;
  std::string settle_code;
  // The return's settlement title.
  bool settlement = false, payable = false;
  std::string settlement_party, settlement_flow, settlement_desc, settlement_docu,
      payable_cost_centre;
  vb::Currency settlement_value;
  vb::DateTime settlement_due;
  bool lots_from_description = false;  // the installation whose lots come from the description
  bool short_codes = false, reserve_service_orders = false, delivery_place = false;
};

}  // namespace invoicing
