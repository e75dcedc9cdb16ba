/*
 * Sends the ten queries behind a product card together and turns each result into its part of one
 * CardReads. Results are matched to queries by position alone, so a read that is added or moved in
 * the array needs the same change in the indexes below. The key is kept beside the rows it was
 * used to read.
 */
#include "products/screens/form/product_card_reads.h"

#include <utility>

namespace products {

CardReads read_card(db::Connection& conn, const std::string& key) {
  const db::Connection::Read reads[] = {
      product_read(key),
      fiscal_history_links_read(key),
      party_codes_read(PartyKind::Customer, key),
      party_codes_read(PartyKind::Supplier, key),
      similars_read(key),
      notes_read(key),
      quotations_read(key),
      customer_prices_read(key),
      service_prices_read(key),
      stock::product_stock_balance_read(key),
  };
  std::vector<db::Recordset> rs = conn.open_together(reads);
  CardReads card;
  card.key = key;
  card.product = product_row_of(std::move(rs[0]));
  card.histories = fiscal_history_links_of(std::move(rs[1]));
  card.customer_codes = party_codes_of(std::move(rs[2]));
  card.supplier_codes = party_codes_of(std::move(rs[3]));
  card.similars = similars_of(std::move(rs[4]));
  card.notes = notes_of(std::move(rs[5]));
  card.quotations = quotations_of(std::move(rs[6]));
  card.customer_prices = customer_prices_of(std::move(rs[7]));
  card.service_prices = service_prices_of(std::move(rs[8]));
  card.stock = stock::stock_balance_of(rs[9]);
  return card;
}

}  // namespace products
