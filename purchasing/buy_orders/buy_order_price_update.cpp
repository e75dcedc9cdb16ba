/*
 * Reprices products from the items of one purchase order. open_items feeds the grid, and the rows
 * chosen there come back to apply as PriceRow values. apply passes each row through new_cost, and
 * through new_price when its sale price is wanted, then stores and logs the results. The
 * arithmetic stays in whole ten-thousandths, and apply turns to double just for the cost it stores
 * and for the log calls.
 */
#include "purchasing/buy_orders/buy_order_price_update.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "products/pricing/Cls_Product.h"
#include "products/store/product_record_store.h"
#include "products/store/product_service_store.h"

namespace purchasing::buy_orders::price_update {

namespace {

using Raw = __int128;
constexpr Raw kScale = vb::Currency::kScale;

// value × (1 + percent / 100), cut to ten-thousandths.
Raw plus_percent(vb::Currency value, vb::Currency percent) {
  // Multiplies before dividing so no digits are lost early; 128 bits leave room for the product.
  // 10.00 plus 5 percent is 100000 × 1050000 / 1000000 = 105000, or 10.50.
  return Raw(value.raw()) * (100 * kScale + percent.raw()) / (100 * kScale);
}

vb::Currency cut(Raw raw, int decimals) {
  // For two decimals unit becomes 100, so 123456 (12.3456) turns into 123400. The integer division
  // drops the rest towards zero, for negative values too.
  Raw unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  return vb::Currency::from_raw(static_cast<std::int64_t>(raw / unit * unit));
}

}  // namespace

db::Recordset open_items(db::Connection& conn, const std::string& order_key, int markup) {
  // The column name goes into the SQL as text, so it is picked from three fixed ones; a markup
  // other than 2 or 3 falls back to 1.
  const std::string gain = fmt::format("COALESCE(dist_gain_perc_{}, 0)", markup == 2   ? 2
                                                                         : markup == 3 ? 3
                                                                                       : 1);
  return conn.open(fmt::format("SELECT '' AS \"Sel\", btrim(prod_bar__code) AS \"Codigo\","
                               " prod_desc AS \"Descrição\", prod_unit AS \"UN\", buoi_qty AS"
                               " \"Quantidade\", buoi_unit_pric AS \"Unitário Bruto\","
                               " buoi_unit_pric_final AS \"Unitário Líquido\", buoi_tax2_valu AS"
                               " \"%IPI\", {0} AS \"%Mark-Up\", prod_sell_price AS \"Preço Atual\","
                               " buoi_unit_pric * (1 + ({0} / 100.0)) AS \"Novo Preço\", buoi_pkey,"
                               " prod_pkey AS \"Prod_Pkey\" FROM Buy_Order_Iten INNER JOIN Product"
                               " ON buoi_prod_fkey = prod_pkey INNER JOIN Buy_Order ON"
                               " buoi_buyo_fkey = buyo_pkey INNER JOIN Distributor ON"
                               " buyo_dist_fkey = dist_pkey WHERE buoi_buyo_fkey = $1 ORDER BY"
                               " buoi_sequ, buoi_pkey",
                               gain),
                   {db::Value(order_key)});
}

// Net 10.00, IPI 5, ICMS-ST 10.00 and quantity 3: 105000 plus 333 cents gives 138300, a cost of
// 13.83.
vb::Currency new_cost(vb::Currency net, vb::Currency ipi_rate, vb::Currency st_value,
                      vb::Currency quantity) {
  Raw cost = plus_percent(net, ipi_rate);
  const Raw st_cents = Raw(st_value.raw()) / 100;  // cut to cents
  // Also keeps a zero quantity out of the division below.
  if (st_cents > 0 && quantity.raw() > 0) {
    // cents per unit = st_cents / quantity, rounded half to even
    const Raw numerator = st_cents * kScale, denominator = quantity.raw();
    Raw cents = numerator / denominator;
    const Raw twice_rest = 2 * (numerator % denominator);
    // A tie goes to the even cent: 5 cents over 2 units stays at 2, while 7 cents over 2 units
    // becomes 4.
    if (twice_rest > denominator || (twice_rest == denominator && cents % 2 != 0)) ++cents;
    cost += cents * 100;
  }
  return cut(cost, 3);
}

vb::Currency new_price(vb::Currency gross, vb::Currency markup) {
  return cut(plus_percent(gross, markup), 2);
}

void apply(db::Connection& conn, const std::vector<PriceRow>& rows) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Request_Preco.cmdSave()");
  products::Cls_Product product;
  for (const PriceRow& r : rows) {
    db::Recordset st = conn.open(
        "SELECT COALESCE(buoi_icms_valor_subst_trib, 0) FROM Buy_Order_Iten WHERE buoi_pkey = $1",
        {db::Value(r.item_key)});
    // An item no longer stored counts as having no ICMS-ST; its product is still repriced from the
    // row.
    const vb::Currency st_value = st.EOF_() ? vb::Currency() : st.Fields(0).Value().to_currency();
    const vb::Currency cost = new_cost(r.net, r.ipi_rate, st_value, r.quantity);
    products::set_replacement_cost(conn, r.product_key, cost.to_double());
    std::string source = "Pedido de Compra";
    product.Gerar_Log_Custo_Reposicao(r.product_key, cost.to_double(), source,
                                      "frmProduct_Request_Preco.cmdSave_Click");
    // An unticked row ends here, with its cost and cost log written.
    if (!r.sale_price) continue;
    const vb::Currency price = new_price(r.gross, r.markup);
    products::write_sell_price(conn, r.product_key, price);
    product.Gerar_Log_Preco_Venda(r.product_key, price.to_double(), 1, source,
                                  "frmProduct_Request_Preco.cmdSave_Click");
  }
  tx.commit();
}

}  // namespace purchasing::buy_orders::price_update
