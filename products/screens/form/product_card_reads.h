// What the product card shows of a product on every load, read in one round trip: the product
// row and the lists of its tabs (fiscal histories, customers' and suppliers' codes, similar
// products, technical notes, quotations, customer and service prices) with its stock balance,
// each by the statement of the store that owns it, all sent at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "products/store/party_product_store.h"
#include "products/store/product_code_store.h"
#include "products/store/product_fiscal_store.h"
#include "products/store/product_record_store.h"
#include "products/store/product_tab_store.h"
#include "stock/posting/stock_store.h"

namespace products {

struct CardReads {
  std::string key;
  std::optional<ProductRow> product;  // nullopt when no product has the key
  std::vector<FiscalHistoryLink> histories;
  std::vector<PartyCodeRow> customer_codes;
  std::vector<PartyCodeRow> supplier_codes;
  std::vector<SimilarRow> similars;
  std::vector<NoteRow> notes;
  std::vector<QuotationRow> quotations;
  std::vector<CustomerPriceRow> customer_prices;
  std::vector<ServicePriceRow> service_prices;
  stock::StockBalance stock;
};

CardReads read_card(db::Connection& conn, const std::string& key);

}  // namespace products
