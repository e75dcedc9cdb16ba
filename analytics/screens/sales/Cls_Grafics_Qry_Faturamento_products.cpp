// The product grids of the billing analyses: top sellers, products sold and the ABC curve.
#include "analytics/sales/billing_queries.h"
#include "analytics/screens/sales/Cls_Grafics_Qry_Faturamento.h"
#include "analytics/screens/sales/billing_grid.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"

namespace analytics::sales_centre {

using namespace billing;

namespace {

// Each caption goes into the screen's order list and each expression after ORDER BY. The
// expressions name column aliases of the query in MontaGrid_Produto, so an alias renamed there
// must be renamed here. The position counts too: the screen adds the captions in this sequence and
// hands back the chosen index, 2 for the largest quantity first.
const std::vector<Cls_Grafics_Qry_Faturamento::Order> kProductOrders = {
    {"Código do Produto", "fiot_prod_bar__code ASC"},
    {"Descrição do Produto", "fiot_prod_desc ASC"},
    {"Qtde Total Decrescente", "fiot_qty DESC"},
    {"Qtde Total Crescente", "fiot_qty ASC"},
    {"Preço Médio Decrescente", "Unitario_Medio DESC"},
    {"Preço Médio Crescente", "Unitario_Medio ASC"},
    {"Total Vendido Decrescente", "Faturamento_Total DESC"},
    {"Total Vendido Crescente", "Faturamento_Total ASC"},
};
// Margem is an alias of the outer SELECT in MontaGrid_Curva_ABC, the other names are aliases of
// its inner one. The first entry is also the order that expression() falls back to.
const std::vector<Cls_Grafics_Qry_Faturamento::Order> kAbcOrders = {
    {"Margem Decrescente", "Margem DESC"},
    {"Margem Crescente", "Margem ASC"},
    {"Código do Produto", "Codigo ASC"},
    {"Descrição do Produto", "Produto ASC"},
    {"Qtde Total Decrescente", "Total_Qtde DESC"},
    {"Qtde Total Crescente", "Total_Qtde ASC"},
    {"Preço Médio Decrescente", "Preco_Medio DESC"},
    {"Preço Médio Crescente", "Preco_Medio ASC"},
    {"Custo Médio Decrescente", "Custo_Medio DESC"},
    {"Custo Médio Crescente", "Custo_Medio ASC"},
    {"Total Vendido Decrescente", "Total_Vendido DESC"},
    {"Total Vendido Crescente", "Total_Vendido ASC"},
};

// The order is one of the list's own expressions, never the caller's text.
const char* expression(const std::vector<Cls_Grafics_Qry_Faturamento::Order>& orders, int i) {
  // An index of -1, as a list gives with nothing chosen, or one past the end yields the first
  // order, so neither list may be empty.
  return i >= 0 && i < static_cast<int>(orders.size()) ? orders[i].expression
                                                       : orders.front().expression;
}

std::string text(const db::Recordset& rs, const char* column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}

// part × 100 / whole as a share kept to four decimals; 0 when the whole is 0.
vb::Currency share(vb::Currency part, vb::Currency whole) {
  // The zero test has to come before the division. A part of 50 in a whole of 200 gives 25, a part
  // of 1 in 3 gives 33.3333.
  return whole == vb::Currency()
             ? vb::Currency()
             : vb::Currency::from_double(part.to_double() * 100 / whole.to_double());
}

}  // namespace

const std::vector<Cls_Grafics_Qry_Faturamento::Order>&
Cls_Grafics_Qry_Faturamento::product_orders() {
  return kProductOrders;
}
const std::vector<Cls_Grafics_Qry_Faturamento::Order>& Cls_Grafics_Qry_Faturamento::abc_orders() {
  return kAbcOrders;
}

// Works in two passes: the first reads every product and adds up the totals, the second prices the
// products and writes the rows, since no share can be worked out before the whole total is known.
void Cls_Grafics_Qry_Faturamento::MontaGrid_TopN(ui::FlexGrid& grid, const BillingFilter& filter) {
  Filling filling(grid);
  header(grid, {{"Descrição", 2500, ui::flexAlignLeftTop},
                {"Código", 1500, ui::flexAlignCenterTop},
                {"Qtde", 1000, ui::flexAlignRightTop},
                {"Valor Venda", 1300, ui::flexAlignRightTop},
                {"% Geral", 1000, ui::flexAlignRightTop},
                {"Valor Custo", 1300, ui::flexAlignRightTop},
                {"Dif Bruto", 1300, ui::flexAlignRightTop},
                {"% Mrg Lucro", 1000, ui::flexAlignRightTop}});
  SqlParams q;
  // conditions returns the WHERE text and puts its values into q, so this text and q.params must
  // go to the same statement.
  const std::string where = conditions(q, filter);
  // Every completed document counts, whatever its movement type; the product's register gives
  // its code and description.
  db::Recordset rs = Session().Connection().open(
      "SELECT fiot_prod_fkey AS pkey, MAX(btrim(prod_bar__code)) AS codigo,"
      " MAX(btrim(prod_desc)) AS descricao, SUM(fiot_qty) AS qtde, SUM(" +
          std::string(kItemValue) + ") AS valor_vendido" + kItems + where +
          " AND fiou_stat = '4' AND prod_pkey IS NOT NULL GROUP BY fiot_prod_fkey"
          " ORDER BY valor_vendido DESC, fiot_prod_fkey",
      q.params);
  struct Row {
    std::string key, code, description;
    vb::Currency qty, sold;
  };
  std::vector<Row> rows;
  std::vector<std::string> keys;
  vb::Currency total, total_qty;
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({text(rs, "pkey"), text(rs, "codigo"), text(rs, "descricao"), money(rs, "qtde"),
                    money(rs, "valor_vendido")});
    keys.push_back(rows.back().key);
    total += rows.back().sold;
    total_qty += rows.back().qty;
  }
  // Without products the grid keeps its header alone: no price is looked up and no total row is
  // added.
  if (rows.empty()) return;
  // The cost is the quantity at the product's average purchase price over all its entries.
  const std::map<std::string, vb::Currency> prices =
      products::Cls_Product().get_AveragePrices(keys);
  vb::Currency total_cost;
  for (const Row& r : rows) {
    // Prices are found under the key in upper case. A product without a price costs 0, so its
    // whole sale counts as margin: 200 sold shows a difference of 200 and a margin of 100. With a
    // cost of 150 it shows 50 and 25.
    const auto at = prices.find(vb::UCase(r.key));
    const vb::Currency cost = r.qty * (at == prices.end() ? vb::Currency() : at->second);
    total_cost += cost;
    append(grid,
           {r.description, r.code, standard(r.qty), standard(r.sold), percent(share(r.sold, total)),
            standard(cost), standard(r.sold - cost), standard(share(r.sold - cost, r.sold))});
  }
  // The overall margin is worked out from the two totals, as the percentages of the rows cannot be
  // added up.
  const int last =
      append(grid, {"TOTAL GERAL", "", standard(total_qty), currency(total),
                    percent(vb::Currency::from_units(100)), currency(total_cost),
                    currency(total - total_cost), percent(share(total - total_cost, total))});
  mod_Shared::PaintGridRow(grid, last, 0, ui::RGB(192, 255, 192), true, -1);
}

// One grouped statement does the work. The average price is value over quantity, so 10 units sold
// for 150 give 15; NULLIF turns a quantity of 0 into null, which keeps the division from failing.
// MAX picks one code and one description where the items of a product carry several. The product
// key ends the ORDER BY so that products with equal values keep a fixed order.
void Cls_Grafics_Qry_Faturamento::MontaGrid_Produto(ui::FlexGrid& grid, const BillingFilter& filter,
                                                    int order) {
  Filling filling(grid);
  header(grid, {{"Código", 1500, ui::flexAlignCenterCenter},
                {"Descrição", 6200, ui::flexAlignLeftCenter},
                {"Qtde Total", 1100, ui::flexAlignRightCenter},
                {"Preço Médio", 1100, ui::flexAlignRightCenter},
                {"Total Vendido", 1100, ui::flexAlignRightCenter}});
  SqlParams q;
  const std::string where = conditions(q, filter);
  // Code and description as the items were invoiced.
  db::Recordset rs = Session().Connection().open(
      "SELECT MAX(btrim(fiot_prod_bar__code)) AS fiot_prod_bar__code,"
      " MAX(btrim(fiot_prod_desc)) AS fiot_prod_desc, SUM(fiot_qty) AS fiot_qty, SUM(" +
          std::string(kItemValue) + ") / NULLIF(SUM(fiot_qty), 0) AS Unitario_Medio, SUM(" +
          kItemValue + ") AS Faturamento_Total" + kItems + where + " AND " + kSale +
          " GROUP BY fiot_prod_fkey ORDER BY " + expression(kProductOrders, order) +
          ", fiot_prod_fkey",
      q.params);
  for (; !rs.EOF_(); rs.MoveNext())
    append(grid, {text(rs, "fiot_prod_bar__code"), text(rs, "fiot_prod_desc"),
                  standard(money(rs, "fiot_qty")), standard(money(rs, "Unitario_Medio")),
                  standard(money(rs, "Faturamento_Total"))});
}

// Two statements use the same filter: the first finds the total that the shares are taken of, the
// second lists the products. Each has its own parameter list.
void Cls_Grafics_Qry_Faturamento::MontaGrid_Curva_ABC(ui::FlexGrid& grid,
                                                      const BillingFilter& filter, int order) {
  Filling filling(grid);
  header(grid, {{"Código", 1500, ui::flexAlignCenterCenter},
                {"Descrição", 3100, ui::flexAlignLeftCenter},
                {"Qtde Total", 1050, ui::flexAlignRightCenter},
                {"Preço Médio", 1100, ui::flexAlignRightCenter},
                {"Custo Médio", 1100, ui::flexAlignRightCenter},
                {"Total Vendido", 1380, ui::flexAlignRightCenter},
                {"Margem", 900, ui::flexAlignRightCenter},
                {"Participação", 1050, ui::flexAlignRightCenter}});
  db::Connection& conn = Session().Connection();
  SqlParams t;
  const std::string all = conditions(t, filter);
  db::Recordset sum = conn.open("SELECT SUM(" + std::string(kItemValue) + ") AS total" + kItems +
                                    all + " AND " + kSale + " AND prod_pkey IS NOT NULL",
                                t.params);
  // A SUM without GROUP BY returns exactly one row even when nothing matches, so the value is read
  // without a test for the end.
  const vb::Currency total = money(sum, "total");
  // Only the items of a stock movement have a row, with the average cost it recorded; the
  // share is of every item sold, the total taken to the cent.
  SqlParams q;
  const std::string where = conditions(q, filter);
  // The markup uses both averages by name, and a SELECT cannot use its own aliases in its
  // expressions, hence the inner query. A price of 15 on a cost of 10 gives (15 / 10 - 1) * 100 =
  // 50; a cost that is null or not above 0 falls to ELSE and gives 0.
  db::Recordset rs = conn.open(
      "SELECT *, CASE WHEN Custo_Medio > 0 THEN (Preco_Medio / Custo_Medio - 1) * 100 ELSE 0 END"
      " AS Margem FROM (SELECT MAX(btrim(prod_bar__code)) AS Codigo,"
      " MAX(btrim(prod_desc)) AS Produto, SUM(fiot_qty) AS Total_Qtde, SUM(" +
          std::string(kItemValue) +
          ") / NULLIF(SUM(fiot_qty), 0) AS Preco_Medio, SUM(fiot_qty * kard_custo_medio) /"
          " NULLIF(SUM(fiot_qty), 0) AS Custo_Medio, SUM(" +
          kItemValue + ") AS Total_Vendido, fiot_prod_fkey" + kItems +
          " INNER JOIN Kardex ON kard_pkey = voq_digit_number(btrim(fiot_kard_fkey::text))" +
          where + " AND " + kSale +
          " AND prod_pkey IS NOT NULL GROUP BY fiot_prod_fkey) AS abc ORDER BY " +
          expression(kAbcOrders, order) + ", fiot_prod_fkey",
      q.params);
  vb::Currency cost;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Currency qty = money(rs, "Total_Qtde"), average = money(rs, "Custo_Medio");
    append(grid, {text(rs, "Codigo"), text(rs, "Produto"), standard(qty),
                  standard(money(rs, "Preco_Medio")), standard(average),
                  standard(money(rs, "Total_Vendido")), percent(money(rs, "Margem")),
                  percent(share(money(rs, "Total_Vendido"), cut2(total)))});
    // This sum is what the markup of the total row divides by; quantity and average each go
    // through cut2 before they are multiplied.
    cost += cut2(qty) * cut2(average);
  }
  // A markup over cost, not a share of the sale: a total of 300 on a cost of 200 gives 50. Without
  // a cost above 0 it stays 0 and nothing is divided.
  const vb::Currency markup =
      cost > vb::Currency()
          ? vb::Currency::from_double((total.to_double() / cost.to_double() - 1) * 100)
          : vb::Currency();
  // The total row is added even when no product was listed, unlike in MontaGrid_TopN.
  const int last = append(grid, {"", "", "", "", "TOTAL:", standard(total), percent(markup), ""});
  mod_Shared::PaintGridRow(grid, last, 0, ui::RGB(192, 192, 192), false, -1);
  // Columns 4 to 6 hold the label, the total and the markup. Bold applies to the current cell and
  // only the column is moved here, so the row is the one current after PaintGridRow.
  for (int c = 4; c <= 6; ++c) {
    grid.SetCol(c);
    grid.SetCellFontBold(true);
  }
}

}  // namespace analytics::sales_centre
