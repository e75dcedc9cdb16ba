// The readjustment preview and the customer's price-list decision:
// - the wizard's preview of 20,000 national products (level 0, a 10 % increase) into its grid,
//   within 1.5x of the preview's one query read into the same grid cell by cell;
// - the price-list decision for the 200 items of a document (the contract price, the customer
//   and its type, the criteria), within 1.5x of the same three queries sent bare.
// Each case adds its rows inside a transaction rolled back at its end.
#include <benchmark/benchmark.h>

#include <string>

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "products/pricing/Cls_Product.h"
#include "products/screens/pricing/frmPriceCust_Readjust.h"

void product_price_fixture();

namespace {

constexpr int kPreviewProducts = 20000;
constexpr int kDocumentItems = 200;

void add_preview_products(db::Connection& c) {
  c.execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_buy__pric, prod_gain_perc,"
      " prod_sell_price, prod_gain_per2, prod_sell_pric2, prod_gain_per3, prod_sell_pric3,"
      " prod_gain_per4, prod_sell_pric4, prod_list_pric, prod_list_disc, prod_buy__perc_ipi,"
      " prod_buy__perc_icms, prod_buy__perc_others) SELECT 'R' || n, 'R' || n,"
      " 'REAJUSTE ' || n, n % 90 + 1.1234, 10, n % 90 + 2, 20, n % 90 + 3, 30, n % 90 + 4, 40,"
      " n % 90 + 5, n % 80 + 10.5, 5, 5, 2, 1 FROM generate_series(1, $1) n",
      {db::Value(kPreviewProducts)});
  c.execute("ANALYZE Product");
}

void BM_ReadjustPreview_BareQuery(benchmark::State& state) {
  product_price_fixture();
  ui_test::TestHost host;
  db::Connection& c = Session().Connection();
  c.begin_transaction();
  add_preview_products(c);
  products::frmPriceCust_Readjust form;
  for (auto _ : state) {
    db::Recordset rs = c.open(
        "SELECT prod_pkey, prod_bar__code, prod_desc, prod_buy__pric, prod_gain_perc,"
        " prod_sell_price, prod_gain_per2, prod_sell_pric2, prod_gain_per3, prod_sell_pric3,"
        " prod_gain_per4, prod_sell_pric4, prod_list_pric, prod_list_disc, prod_cust_exte,"
        " prod_mone_fkey, prod_moqu_dia_fkey, prod_nacionalizacao, prod_buy__perc_icms,"
        " prod_buy__perc_ipi, prod_buy__perc_others, moqu_valu FROM Product"
        " LEFT JOIN Monetary_Quotation ON prod_mone_fkey = moqu_mone_fkey"
        " AND prod_moqu_dia_fkey = moqu_dia WHERE COALESCE(prod_fal3_fkey, '') <> '01999999'"
        " AND prod_prco_fkey IS NULL AND prod_prmo_fkey IS NULL"
        " AND left(prod_desc::text, char_length($1::text))::citext = $1::citext"
        " AND prod_mone_fkey IS NULL ORDER BY prod_desc, prod_pkey",
        {db::Value("REAJUSTE")});
    form.flgProd.SetRows(1);
    int row = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++row;
      form.flgProd.SetRows(row + 1);
      for (int col = 0; col < products::kPreviewColumns; ++col) {
        form.flgProd.SetTextMatrix(row, col, rs.Fields(col % 22).Value().text_or_empty());
      }
    }
    if (row != kPreviewProducts) state.SkipWithError("wrong row count");
  }
  c.rollback();
  state.SetItemsProcessed(state.iterations() * kPreviewProducts);
}
BENCHMARK(BM_ReadjustPreview_BareQuery)->Unit(benchmark::kMillisecond);

void BM_ReadjustPreview(benchmark::State& state) {
  product_price_fixture();
  ui_test::TestHost host;
  db::Connection& c = Session().Connection();
  c.begin_transaction();
  add_preview_products(c);
  products::frmPriceCust_Readjust form;
  form.txtValor.SetText("10");
  form.txtDescricao.SetText("REAJUSTE");
  for (auto _ : state) {
    form.LoadProducts();
    if (form.flgProd.Rows() != kPreviewProducts + 1) state.SkipWithError("wrong row count");
  }
  c.rollback();
  state.SetItemsProcessed(state.iterations() * kPreviewProducts);
}
BENCHMARK(BM_ReadjustPreview)->Unit(benchmark::kMillisecond);

// A customer of another state than the branch, with contract prices for a quarter of the
// items and criteria that do not match, so most items read all three queries.
void add_price_list_rows(db::Connection& c) {
  c.execute_script(
      "INSERT INTO Customer_Type (cuty_pkey, cuty_lista_padrao) VALUES ('BT', 0)"
      " ON CONFLICT DO NOTHING;"
      "INSERT INTO Customer (cust_pkey, cust_cuty_fkey, cust_stat, cust_consumidor_final,"
      " cust_lista_padrao) VALUES ('01BENCH', 'BT', 'RJ', 0, 2);"
      "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric)"
      " SELECT 'BCP' || n, '01BENCH', 'P' || n, 5 FROM generate_series(1, 200, 4) n;"
      "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric)"
      " SELECT 'OCP' || n, '01OTHER' || n % 50, 'P' || n % 8000 + 1, 3"
      " FROM generate_series(1, 20000) n;"
      "INSERT INTO Criterios_Lista_Preco (crtpv_uf, crtpv_contribuinte_icms, crtpv_filial,"
      " crtpv_lista_preco) SELECT 'SP', 'I', NULL, 3 FROM generate_series(1, 20);"
      "ANALYZE Customer_Price; ANALYZE Criterios_Lista_Preco");
}

void BM_PriceList_BareQueries(benchmark::State& state) {
  product_price_fixture();
  db::Connection& c = Session().Connection();
  c.begin_transaction();
  add_price_list_rows(c);
  for (auto _ : state) {
    int lists = 0;
    for (int n = 1; n <= kDocumentItems; ++n) {
      const db::Value product("P" + std::to_string(n));
      db::Recordset rs = c.open(
          "SELECT cupr_pric FROM Customer_Price WHERE cupr_prod_fkey = $1 AND cupr_cust_fkey ="
          " $2",
          {product, db::Value("01BENCH")});
      if (!rs.EOF_() && rs.Fields(0).Value().to_double() > 0) {
        ++lists;
        continue;
      }
      rs = c.open(
          "SELECT cust_consumidor_final, cust_stat, cust_lista_padrao, cuty_lista_padrao"
          " FROM Customer INNER JOIN Customer_Type ON cust_cuty_fkey = cuty_pkey"
          " WHERE cust_pkey = $1",
          {db::Value("01BENCH")});
      rs = c.open(
          "SELECT crtpv_lista_preco, crtpv_lista_obrigatoria FROM Criterios_Lista_Preco"
          " WHERE crtpv_uf IN ('I', $1, $2) AND crtpv_contribuinte_icms IN ('I', $3)"
          " AND (COALESCE(crtpv_filial, '') = '' OR crtpv_filial = $4)",
          {db::Value("F"), db::Value("RJ"), db::Value("S"), db::Value("001")});
      lists += rs.EOF_() ? 1 : 0;
    }
    if (lists != kDocumentItems) state.SkipWithError("wrong decisions");
  }
  c.rollback();
  state.SetItemsProcessed(state.iterations() * kDocumentItems);
}
BENCHMARK(BM_PriceList_BareQueries)->Unit(benchmark::kMillisecond);

void BM_PriceList(benchmark::State& state) {
  product_price_fixture();
  db::Connection& c = Session().Connection();
  Session().BranchState = "SP";
  c.begin_transaction();
  add_price_list_rows(c);
  products::Cls_Product product;
  for (auto _ : state) {
    int lists = 0;
    for (int n = 1; n <= kDocumentItems; ++n) {
      short list = -1;
      bool obligatory = false;
      std::string message;
      if (product.Possui_Lista_Preco_Especifica("01BENCH", "P" + std::to_string(n), "001", list,
                                                obligatory, message))
        ++lists;
    }
    if (lists != kDocumentItems) state.SkipWithError("wrong decisions");
  }
  c.rollback();
  state.SetItemsProcessed(state.iterations() * kDocumentItems);
}
BENCHMARK(BM_PriceList)->Unit(benchmark::kMillisecond);

}  // namespace
