// The price-update list applied to the database: replacement cost, markup and formula prices,
// the logs, the inbound items' flag, the dependants one level up, and a failing formula inside
// the caller's transaction.
#include <gtest/gtest.h>

#include "core/data/marn_generic_transaction.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "products/pricing/Cls_Product.h"
#include "products/tests/pricing_fixture.h"

namespace products {
namespace {

using vb::Currency;

Currency money(const char* text) { return *Currency::parse(text); }

class PriceUpdateTest : public test::PricingTest {
 protected:
  void formula(const std::string& product, const std::string& text,
               const std::vector<std::pair<std::string, std::string>>& parameters) {
    conn().execute(
        "INSERT INTO Price_Parameters_Formula (prpf_pkey, prpf_formula_name, prpf_tipo_formula,"
        " prpf_formula) VALUES ('F' || $1::text, 'Fórmula', 'PV', $2::text)",
        {db::Value(product), db::Value(text)});
    int order = 0;
    for (const auto& [name, value] : parameters) {
      ++order;
      const std::string key = "P" + product + std::to_string(order);
      conn().execute(
          "INSERT INTO Price_Parameters (prpr_pkey, prpr_prpf_fkey, prpr_formula_name, prpr_order)"
          " VALUES ($1, 'F' || $2::text, $3, $4)",
          {db::Value(key), db::Value(product), db::Value(name), db::Value(order)});
      conn().execute("INSERT INTO Product_Price_Parameters VALUES ($1, $2, $3::numeric)",
                     {db::Value(product), db::Value(key), db::Value(value)});
    }
  }
  std::string cost_logs(const std::string& key) {
    return scalar(
        "SELECT string_agg(prclg_custo::numeric::text || '|' || prclg_fonte || '|' ||"
        " prclg_observacoes, ';' ORDER BY prclg_id) FROM Produto_Custo_Log"
        " WHERE prclg_prod_fkey = $1",
        {db::Value(key)});
  }
  std::string price_logs(const std::string& key) {
    return scalar(
        "SELECT string_agg(prplg_lista || '=' || prplg_preco::numeric::text, ' ' ORDER BY"
        " prplg_id) FROM Produto_Preco_Log WHERE prplg_prod_fkey = $1",
        {db::Value(key)});
  }
  void inbound_item(const std::string& doc, const std::string& product) {
    conn().execute("INSERT INTO Fiscal_Document_In (fiin_pkey) VALUES ($1) ON CONFLICT DO NOTHING",
                   {db::Value(doc)});
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey, fiit_upda_cust)"
        " VALUES ($1, $2, 7)",
        {db::Value(doc), db::Value(product)});
  }
  std::string item_flag(const std::string& doc, const std::string& product) {
    return scalar(
        "SELECT fiit_upda_cust FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = $1 AND"
        " fiit_prod_fkey = $2",
        {db::Value(doc), db::Value(product)});
  }

  ui_test::TestHost host;
  Cls_Product product_class;
  Cls_Product_Price& list = product_class.Product_Price;
};

TEST_F(PriceUpdateTest, MarkupPricesCostAndLogs) {
  product("X", "1");
  conn().execute(
      "UPDATE Product SET prod_gain_perc = 35.555, prod_gain_per2 = 10, prod_gain_per10 = 100,"
      " prod_expo_date = now(), prod_upda_date = NULL WHERE prod_pkey = 'X'");
  list.AddProduct("X", money("10.1299"), 3, "", true, true);
  EXPECT_TRUE(list.UpdatePrice(false, "  Tela de Teste  "));
  EXPECT_EQ(list.Count(), 0);
  // Stored with three decimals, further decimals cut.
  EXPECT_EQ(cost("X"), "10.1290");
  EXPECT_EQ(price("X"), "13.7310");  // 10.1299 × 1.3555 = 13.7311, the markup cut to 35.55
  EXPECT_EQ(price("X", "prod_sell_pric2"), "11.1420");
  EXPECT_EQ(price("X", "prod_sell_pric3"), "10.1290");
  EXPECT_EQ(price("X", "prod_sell_pric10"), "20.2590");
  EXPECT_EQ(scalar("SELECT prod_cuse_fkey || '|' || (prod_expo_date IS NULL) || '|' ||"
                   " (prod_upda_date IS NOT NULL) FROM Product WHERE prod_pkey = 'X'"),
            "0000000007|true|true");
  EXPECT_EQ(cost_logs("X"), "10.1200|Tela de Teste|Cls_Product_Price.UpdatePrice()");
  EXPECT_EQ(
      price_logs("X"),
      "1=13.7300 2=11.1400 3=10.1200 4=10.1200 5=10.1200 6=10.1200 7=10.1200 8=10.1200 9=10.1200 "
      "10=20.2500");
  EXPECT_EQ(scalar("SELECT DISTINCT prplg_build FROM Produto_Preco_Log"),
            "VoqMarn - 13/01/2026 - 12:30");
}

TEST_F(PriceUpdateTest, WhatTheMarksAndDatesWrite) {
  for (const char* key : {"A", "B", "C", "D'E"}) product(key, "5", "10");
  inbound_item("DOC1", "A");
  inbound_item("DOC1", "B");
  list.Last_Fiin_Date(vb::DateTime::from_parts(2026, 3, 2, 10, 0));
  list.AddProduct("A", money("7"), 1, "DOC1", false, true);  // cost unmarked
  list.AddProduct("B", money("8"), 1, "DOC1", true, false);  // cost without prices
  list.AddProduct("D'E", money("9"), 1, "", true, true);     // a key with a quote
  list.UpdatePrice(false, "Tela de Entrada de Documentos");
  EXPECT_EQ(scalar("SELECT prod_last_fiin_cust::numeric::text || ' ' || prod_last_fiin_date"
                   " FROM Product WHERE prod_pkey = 'A'"),
            "7.0000 2026-03-02 10:00:00");
  EXPECT_EQ(cost("A"), "5.0000");
  EXPECT_EQ(price("A"), "0.0000");
  EXPECT_EQ(item_flag("DOC1", "A"), "0");
  EXPECT_EQ(cost_logs("A"), "<null>");
  EXPECT_EQ(cost("B"), "8.0000");
  EXPECT_EQ(price("B"), "0.0000");
  EXPECT_EQ(item_flag("DOC1", "B"), "1");
  EXPECT_EQ(price_logs("B"), "<null>");
  EXPECT_EQ(cost("C"), "5.0000");
  EXPECT_EQ(price("D'E"), "9.9000");

  // A quotation day alone, with the cost unmarked, writes only the day.
  list.Quotation_Date(vb::DateTime::from_parts(2026, 4, 5, 16, 30));
  list.Last_Fiin_Date(vb::DateTime::from_parts(1900, 1, 1));
  list.AddProduct("C", money("99"), 0, "", false, true);
  list.UpdatePrice(true, "Tela de Cotação Moeda (frmQuotation)");
  EXPECT_EQ(scalar("SELECT prod_moqu_dia_fkey::text FROM Product WHERE prod_pkey = 'C'"),
            "2026-04-05 00:00:00");
  EXPECT_EQ(cost("C"), "5.0000");
  EXPECT_EQ(scalar("SELECT prod_last_fiin_cust FROM Product WHERE prod_pkey = 'C'"), "<null>");
}

TEST_F(PriceUpdateTest, SameProductTwiceIsWrittenTwiceInListOrder) {
  product("X", "1", "50");
  list.AddProduct("X", money("10"), 0, "", true, true);
  list.AddProduct("x", money("20"), 0, "", true, true);
  list.UpdatePrice(false, "");
  EXPECT_EQ(cost("X"), "20.0000");
  EXPECT_EQ(price("X"), "30.0000");
  EXPECT_EQ(cost_logs("X"),
            "10.0000|Não Especificado|Cls_Product_Price.UpdatePrice();"
            "20.0000|Não Especificado|Cls_Product_Price.UpdatePrice()");
}

TEST_F(PriceUpdateTest, InstallationSwitches) {
  Session().Database = "qix_sovrena";
  product("X", "0", "0");
  conn().execute("UPDATE Product SET prod_gain_per2 = 0.01 WHERE prod_pkey = 'X'");
  list.AddProduct("X", money("12"), 0, "", true, true);
  list.UpdatePrice(false, "");
  EXPECT_EQ(price("X"), "12.0000");
  EXPECT_EQ(price("X", "prod_sell_pric2"), "13.0000");  // 12.0012 has a fraction
  // One installation keeps no stamp of who changed the cost.
  Session().Database = "TreskFire";
  product("Y", "0", "0");
  list.AddProduct("Y", money("12"), 0, "", true, true);
  list.UpdatePrice(false, "");
  EXPECT_EQ(cost("Y"), "12.0000");
  EXPECT_EQ(scalar("SELECT COALESCE(prod_cuse_fkey, 'none') || (prod_upda_date IS NULL) FROM"
                   " Product WHERE prod_pkey = 'Y'"),
            "nonetrue");
}

TEST_F(PriceUpdateTest, ModesOtherThanOneAndAnEmptyListWriteNothing) {
  product("X", "1");
  EXPECT_TRUE(list.UpdatePrice(false, ""));
  list.Mode(2);
  list.AddProduct("X", money("10"), 0, "", true, true);
  EXPECT_TRUE(list.UpdatePrice(false, ""));
  EXPECT_EQ(cost("X"), "1.0000");
  EXPECT_EQ(count("Produto_Custo_Log"), 0);
}

TEST_F(PriceUpdateTest, FormulaPricesWithTheirMarkups) {
  product("X", "1", "0");
  conn().execute("UPDATE Product SET prod_gain_per2 = 10 WHERE prod_pkey = 'X'");
  // @TAXA comes before @TAXA2, and each keeps its own value.
  formula("X", "@CUSTO_REPOSICAO * 4 + @TAXA + @TAXA2", {{"@TAXA", "2"}, {"@TAXA2", "8.129"}});
  list.AddProduct("X", money("10.1299"), 0, "", true, true);
  list.UpdatePrice(false, "");
  EXPECT_EQ(price("X"), "50.6000");  // 10.12 × 4 + 2.00 + 8.12
  EXPECT_EQ(price("X", "prod_sell_pric2"), "55.6600");
  EXPECT_EQ(cost("X"), "10.1290");
}

// A formula that cannot be evaluated leaves the prices, writes the cost, and inside the
// caller's transaction shows nothing until the caller asks; the transaction still commits.
TEST_F(PriceUpdateTest, FailingFormulaInsideTheCallersTransaction) {
  product("X", "1", "10");
  conn().execute("UPDATE Product SET prod_sell_price = 3 WHERE prod_pkey = 'X'");
  formula("X", "@CUSTO_REPOSICAO / (@ZERO - @ZERO)", {{"@ZERO", "0"}});
  product("Y", "1", "10");
  formula("Y", "@CUSTO_REPOSICAO + @UM", {{"@UM", "1"}});
  // A log row of a formula price that the server refuses is passed over.
  conn().execute(
      "CREATE FUNCTION refuse_y() RETURNS trigger AS $$ BEGIN IF NEW.prplg_prod_fkey = 'Y' THEN"
      " RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"
      "CREATE TRIGGER refuse_y BEFORE INSERT ON Produto_Preco_Log FOR EACH ROW"
      " EXECUTE FUNCTION refuse_y()");
  {
    Marn_Generic::TransactionScope tx("teste");
    list.AddProduct("X", money("20"), 0, "", true, true);
    list.AddProduct("Y", money("20"), 0, "", true, true);
    list.UpdatePrice(false, "");
    EXPECT_TRUE(host.dialogs().empty());
    tx.commit();
  }
  EXPECT_EQ(cost("X"), "20.0000");
  EXPECT_EQ(price("X"), "3.0000");
  EXPECT_EQ(price_logs("X"), "<null>");
  EXPECT_EQ(price("Y"), "23.1000");
  EXPECT_EQ(cost_logs("Y"), "20.0000|Não Especificado|Cls_Product_Price.UpdatePrice()");
  ASSERT_EQ(list.PendingWarnings().size(), 1u);
  host.answer(
      "Houve um problema na aplicação da fórmula de preço de venda no produto [X] - [Produto X]."
      " Apenas o custo foi alterado, não havendo atualização de preço de venda.",
      ui::vbOK);
  list.ShowPendingWarnings();
  EXPECT_TRUE(list.PendingWarnings().empty());
}

TEST_F(PriceUpdateTest, FailingFormulaOutsideATransactionWarnsAtOnce) {
  product("X", "1", "10");
  formula("X", "@CUSTO_REPOSICAO * @FALTA", {{"@A", "1"}});
  list.AddProduct("X", money("20"), 0, "", true, true);
  host.answer(ui::vbOK);
  list.UpdatePrice(false, "");
  EXPECT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(cost("X"), "20.0000");
}

TEST_F(PriceUpdateTest, DependantsOneLevelUpFromTheirSheets) {
  product("X", "1");
  product("Y", "3");
  product("KIT", "0", "50");
  product("TOP", "0");
  sheet("KIT", {{"X", "2"}, {"Y", "1"}, {"Y", ""}});  // a NULL quantity counts 0
  sheet("TOP", {{"KIT", "1"}});
  conn().execute("UPDATE Product_Mount SET prmo_add__cust = 0.5 WHERE prmo_pkey = 'SKIT'");
  // A piece cut from X: twice a 1.5 × 2 area of it, plus a Y and 1.25 of expenses.
  product("CORTE", "0", "0");
  conn().execute(
      "INSERT INTO Product_Composition (prco_pkey, prco_prod_fkey, prco_base_qty, prco_base_comp,"
      " prco_base_larg, prco_add__cust) VALUES ('C1', 'X', 2, 1.5, 2, 1.25)");
  conn().execute(
      "INSERT INTO Product_Composition_Iten (prit_prco_fkey, prit_prod_fkey, prit_qty)"
      " VALUES ('C1', 'Y', 1)");
  conn().execute("UPDATE Product SET prod_prco_fkey = 'C1' WHERE prod_pkey = 'CORTE'");
  list.UpdateMounted(true);
  list.UpdateConfected(true);
  list.AddProduct("X", money("10"), 0, "", true, true);
  list.UpdatePrice(true, "Tela Obsoleta de Reajuste de Preços (frmPriceCust_Readjust)");
  EXPECT_EQ(cost("KIT"), "23.5000");  // 2 × 10 + 3 + 0.5
  EXPECT_EQ(price("KIT"), "35.2500");
  EXPECT_EQ(cost("TOP"), "0.0000");     // only one level up
  EXPECT_EQ(cost("CORTE"), "64.2500");  // 10 × 2 × 1.5 × 2 + 3 + 1.25
  EXPECT_EQ(count("Produto_Custo_Log"), 3);
}

}  // namespace
}  // namespace products
