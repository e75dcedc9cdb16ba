// The store of the counter's exchange of goods: the sold document found by its series and
// number or by a serial it moved, its batch and serial rows with what earlier returns already
// took back of each, the lists of the exchange screen, and the rows of the return document it
// issues (header, extension row tied to the counter order, items tied to the sold items).
// Reads run on the session's connection; the writes run inside the caller's transaction.
// Every value is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "sales/counter_sale/counter_sale_store.h"

namespace sales::counter_sale::exchange {

// The sold document as the screen shows it.
struct SoldDocument {
  std::string key, customer_name, delivery_state, access_key, model, seller, number, customer_key;
  std::optional<vb::DateTime> date;
  double total = 0;
};
// The first document of the branch with that series and number (by key order).
std::optional<SoldDocument> find_by_number(const std::string& series, const std::string& number,
                                           const std::string& branch);
// The latest document of the branch that sold the serial (by the lot row's date); a return
// document, whose lot rows are entries, is never the one found.
std::optional<SoldDocument> find_by_serial(const std::string& serial, const std::string& branch);
// Its statement, with the serial and the branch as $1 and $2.
const std::string& sold_by_serial_sql();

// One batch or serial row of a sold item.
struct SoldRow {
  std::string bar_code, description, serial;
  double quantity = 0;
  double unit_price = 0;
  std::string sold_item;  // `klot_fiot_fkey`
  std::string product;    // the sold item's
  std::string warehouse;  // of the sale's kardex row
  double cost = 0;        // of the sale's kardex row
};
// The rows of the document's items in item order; items without lot rows are not listed.
std::vector<SoldRow> sold_rows(const std::string& fiou_pkey);

// The return movement types (active, issuing a document, returning, moving stock) by
// description: "code - DESCRIPTION", key `moty_pkey`.
std::vector<Entry> return_moviment_types();
// The active series of model "55" or "1" of no branch or of `branch`: key, " - " and name.
std::vector<Entry> return_series(const std::string& branch);
// The value of a document (`fiou_valu`); 0 when there is none.
double document_value(const std::string& fiou_pkey);
// The customer's name; empty when there is none.
std::string customer_name(const std::string& key);

// What the issue reads of the movement type and the customer.
struct MovimentType {
  std::string cfop_code, cfop_oust, cfop_ouco, cfop_desc;
  bool transparency = false;
};
std::optional<MovimentType> moviment_type(const std::string& key);
struct Customer {
  std::string state, country;
};
std::optional<Customer> customer(const std::string& key);

// "DEVOLUÇÃO DE MERCADORIA REFERENTE CUPOM FISCAL CCF: ..." for a sale on a fiscal-printer
// coupon (series model "2D"); empty otherwise.
std::string coupon_memo(const std::string& sold_key);
std::string series_model(const std::string& series);

// Locks the sold document's row until the transaction ends, so that two exchanges of one sale
// count each other's returns; false when the row is gone.
bool lock_sold(const std::string& sold_key);
// What return documents not cancelled already took back of each sold item's lot (of the item's
// rows without lot when the serial is empty), in the order given.
struct LotOfItem {
  std::string sold_item, serial;
};
std::vector<double> returned_before(const std::vector<LotOfItem>& lots);

struct Header {
  std::string key, branch, year, series, sequence, seller, customer_key, customer_name;
  std::string cfop, cfop_desc, moviment_type, memo, user, sold_key, vivi_pkey;
  double total = 0;
  bool nfe = false;          // the return series issues an NF-e or NFC-e
  std::string nfe_ambiente;  // "1" or "2" when `nfe`
};
// The header (the customer's documents and addresses copied) and its extension row.
void insert_header(const Header& header);

struct Item {
  std::string key, document, sold_item, sequence, description, bar_code, seller, cfop;
  std::string kardex;  // empty: none
  double quantity = 0, unit_price = 0, average_cost = 0;
};
// The item, its product and product columns taken from the sold item.
void insert_item(const Item& item);
// The next `count` item keys: "##" and 32 digits from the core's numbering, in one ask.
std::vector<std::string> next_item_keys(std::size_t count);

}  // namespace sales::counter_sale::exchange
