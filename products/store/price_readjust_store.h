// The statements of the pricing readjustment screens: the stock movement types offered for the
// average-cost readjustment's kardex entries, and the readjusted base, percentage and markups
// written back to a product.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

namespace db {
class Connection;
}

namespace products {

// moty_pkey, moty_code, moty_desc and moty_tipo of the active types that move stock without
// issuing a fiscal document, ordered by key.
db::Recordset kardex_movement_types();

// The new values of one product; a value left empty is not written. For imported products the
// base is the foreign cost and the percentage the nationalization; otherwise the table price and
// its discount.
struct ReadjustedProduct {
  std::string key;  // prod_pkey
  bool imported = false;
  std::optional<vb::Currency> base, percent;
  std::array<std::optional<vb::Currency>, 4> markups;
};

// Writes the product's base, percentage and markups that hold a value; nothing when none does.
void write_readjusted_product(const ReadjustedProduct& product);

enum class ProductKind { National, Imported, Both };

struct ReadjustFilter {
  std::vector<std::string> products;       // prod_pkey
  std::vector<std::string> families;       // prod_fal3_fkey
  std::vector<std::string> manufacturers;  // prod_fact_fkey
  std::vector<std::string> types;          // prod_tipr_fkey
  std::string description_prefix;          // taken literally, letter case ignored
};

// The products the readjustment's filters choose, of the kind given, ordered by description:
// prod_pkey, prod_bar__code, prod_desc, prod_buy__pric, the markups and prices of lists 1 to 4
// (prod_gain_perc, prod_sell_price, prod_gain_per2, prod_sell_pric2 ...), prod_list_pric,
// prod_list_disc, prod_cust_exte, prod_mone_fkey, prod_moqu_dia_fkey, prod_nacionalizacao,
// prod_buy__perc_icms, prod_buy__perc_ipi, prod_buy__perc_others and the quotation's moqu_valu.
db::Recordset read_readjust_candidates(db::Connection& conn, const ReadjustFilter& filter,
                                       ProductKind kind);

}  // namespace products
