// The store of the look-up dialogs on documents: the titles of an outgoing or inbound invoice
// and one title for the cheque association, the read-only view of an inbound document, and
// the last printed number of a fiscal series kept in the settings. Values are bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace invoicing::lookups {

struct InvoiceFound {
  std::string key, customer_code, customer_desc;
  std::optional<vb::DateTime> date;
  double total = 0;
};
std::optional<InvoiceFound> outgoing_invoice(const std::string& series, const std::string& number);
std::optional<InvoiceFound> inbound_invoice(const std::string& branch, const std::string& supplier,
                                            const std::string& series, const std::string& number);
struct TitleRow {
  std::string key, document;
  double value = 0, net = 0;
};
std::vector<TitleRow> receivables_of(const std::string& fiou_pkey);
std::vector<TitleRow> payables_of(const std::string& fiin_pkey);
struct TitleParty {
  std::string key, party_code, party_name;
  double value = 0, net = 0;
};
// A payable with its supplier's name, or a receivable with its customer's alias.
std::optional<TitleParty> title_party(bool payable, const std::string& key);
std::string supplier_alias(const std::string& dist_pkey);
std::string supplier_code(const std::string& dist_pkey);

// The inbound document view.
struct InboundHeader {
  std::string key, supplier_key, supplier_name, docu_01, docu_02, adrr, numb, comp, zip, neib, city,
      stat, phone, number, series, classification, classification_desc, moviment_type,
      moviment_desc;
  std::optional<vb::DateTime> issued, entered;
  double products = 0, discount = 0, freight = 0, insurance = 0, total = 0;
  double tax_base[4] = {}, tax_value[4] = {};
};
std::optional<InboundHeader> inbound_header(const std::string& key);
struct InboundPayable {
  std::string key, document;
  std::optional<vb::DateTime> due;
  double value = 0, net = 0;
};
std::vector<InboundPayable> inbound_payables(const std::string& key);
struct InboundItem {
  std::string product, code, description, order_item;
  double qty = 0, price = 0, icms_rate = 0, icms_reduction = 0, ipi_rate = 0, iss_rate = 0;
};
std::vector<InboundItem> inbound_items(const std::string& key);
std::vector<std::string> inbound_orders(const std::string& key);

// Fiscal series and their printed counters.
std::string series_model(const std::string& series);
// The counter's stored text; nullopt without a row.
std::optional<std::string> printed_number(const std::string& series);
// Writes the counter (inserting its row with the description when missing); rows affected.
long save_printed_number(const std::string& series, const std::string& value,
                         const std::string& description);

}  // namespace invoicing::lookups
