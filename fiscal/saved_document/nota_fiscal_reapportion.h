// The re-apportionment of a saved outgoing document's freight, discount and accessory expenses
// over its items, and the renumbering of its items in the order of their descriptions. Both work
// on the saved rows alone, inside whatever transaction the caller holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fiscal/item_tax/item_tax_decimal.h"
#include "platform/vb/currency.h"

class Cls_Record;

namespace fiscal::nf {

// One item as the apportionment sees it: its value (unit price x quantity, exact: a product of
// two four-place amounts is not rounded to four places) and the sum of its ICMS, PIS and COFINS
// relief.
struct ShareInput {
  TaxDecimal value;
  vb::Currency relief;
};
// The three shares an item stores.
struct ItemShares {
  vb::Currency freight, discount, expenses;
};

// The shares of the items, in their order, over the document's products and services value
// `base`: nullopt (nothing to write) when there are no items, the base is not above 0 or none of
// the three amounts is above 0. The discount share carries the item's relief, never below 0.
std::optional<std::vector<ItemShares>> item_shares(const std::vector<ShareInput>& items,
                                                   vb::Currency base, vb::Currency freight,
                                                   vb::Currency discount, vb::Currency expenses);
// The three share columns added to an item update being built.
void add_share_columns(Cls_Record& r, const ItemShares& shares);

// Writes each item's share of the document's freight, discount (plus the item's ICMS, PIS and
// COFINS relief) and expenses, in `fiot_sequ` order, the last item taking what rounding left so
// that the shares add up to each amount. Items whose product is missing take no share. Nothing
// is written when the document has no items, its products and services value is not above 0, or
// none of the three amounts is above 0.
void recalcular_rateios(const std::string& fiou_pkey);

// `fiot_sequ` = "0001", "0002"... in the order of `fiot_prod_desc` under the Portuguese (Brazil)
// ICU collation, ignoring letter case; equal descriptions keep their former relative order
// (then the item key decides), so the result is the same on every run.
void reordenar_items_por_descricao(const std::string& fiou_pkey);

}  // namespace fiscal::nf
