// The commission on invoicing: one work line per item of the period's sales documents (credit)
// and return documents (debit) of the chosen movement types, with the rate from the chosen
// source, under the workstation's name; the rates of the installation whose rate table goes by
// product family, average term and item discount; the review by document or by item, the
// seller list and totals, and the rate adjustments of the workstation's lines.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "finance/commissions/receipt_commission_store.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance::commissions {

enum class InvoiceRateSource { Seller, General, Item, Product, Customer };

struct InvoiceRun {
  std::vector<std::string> sales_types, return_types;  // `moty_pkey`
  vb::DateTime from, to;                               // whole days, both included
  std::vector<std::string> series;                     // none: every series
  InvoiceRateSource rates = InvoiceRateSource::Seller;
  vb::Currency general_rate;        // the general rate, two decimals
  bool seller_of_document = false;  // else the customer's seller
  bool second_seller = false;       // the document's second seller; the second product rate
  std::string workstation;
  db::Connection* connection = nullptr;  // the session's when none is given
};

// Replaces the workstation's lines, in one transaction.
void run_invoice_commission(const InvoiceRun& run);
// Writes into every item of the period's sales and return documents its rate from the rate
// table, and into each document its average term, in one transaction that locks the items.
// `progress` is told each item's position and the item count.
void Calc_Trelmo_Rates(vb::DateTime from, vb::DateTime to,
                       const std::function<void(long at, long of)>& progress = {});

// The movement types of sales (`moty_venda` = 1) or of returns (`moty_devo` = 1).
std::vector<KeyedText> invoice_movement_types(bool returns);
// The description of the movement type of that key and direction ("S" or "E"); empty for none.
std::string invoice_movement_type(const std::string& key, const char* direction);

struct InvoiceLine {
  std::string key, kind, document, name;  // name: customer, or product by item
  std::optional<vb::DateTime> date;
  vb::Currency qty, unit_price;
  std::optional<vb::Currency> base, rate, value;
};
// The workstation's lines by document (sums of the items' values cut to the cent, the rate
// their average) or by item; of one seller, or of every seller with an empty key.
std::vector<InvoiceLine> lines_by_document(const std::string& workstation,
                                           const std::string& seller);
std::vector<InvoiceLine> lines_by_item(const std::string& workstation, const std::string& seller);
// The documents' total: each document once with its value, returns subtracted.
vb::Currency documents_total(const std::string& workstation, const std::string& seller);
std::vector<KeyedText> invoice_sellers(const std::string& workstation);
// A new rate for the workstation's lines of a document, or of an item.
void Update_Invoice_Rate(const std::string& workstation, const std::string& document,
                         vb::Currency rate);
void Update_Item_Rate(const std::string& workstation, const std::string& item, vb::Currency rate);

}  // namespace finance::commissions
