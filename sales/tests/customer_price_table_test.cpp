// The contract-price screen: its table, the in-place edits and the rights they need.
#include <gtest/gtest.h>

#include "sales/customer_prices/customer_price_store.h"
#include "sales/tests/customer_price_fixture.h"
#include "security/rights/record_rights.h"

namespace sales::test {
namespace {

using col = customer_prices::price_col;

TEST_F(CustomerPriceTest, TableShowsTheNewestChangeOrStandInsWithoutHistory) {
  price("P1", "01000001", "12.5", 30);
  price("P2", "01000001", "3");
  price("P1", "01000002", "99");
  history("P101000001", "10", "11", "2024-03-01 10:00");
  history("P101000001", "11", "12.5", "2024-02-01 09:00");  // written later: it is the newest
  conn().execute(
      "INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, cusp_cust_fkey, cusp_refe)"
      " VALUES ('K1', 'P1', '01000001', 'REF-77')");

  frmCustomer_Price& f = refreshed();
  ASSERT_EQ(f.rptContrato.Records().Count(), 3);
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "3 itens localizados...");
  // ALFA before BETA by registered name; BETA's prices by value.
  EXPECT_EQ(caption(0, col::Customer), "ALFA");
  EXPECT_EQ(caption(1, col::Price), "3,0000");
  EXPECT_EQ(caption(2, col::Price), "12,5000");
  EXPECT_EQ(caption(2, col::CustomerRef), "REF-77");
  EXPECT_EQ(caption(2, col::LastUpdate), "01/02/2024");
  EXPECT_EQ(caption(2, col::NextReview), "02/03/2024");
  EXPECT_EQ(caption(2, col::LastPrice), "11,0000");
  EXPECT_EQ(caption(2, col::LastUser), "Ana");
  EXPECT_EQ(caption(1, col::LastUpdate), "01/01/1900");
  EXPECT_EQ(caption(1, col::NextReview), "01/01/1900");
  EXPECT_EQ(caption(1, col::LastPrice), "0,0000");
  EXPECT_EQ(caption(1, col::LastUser), "N/A");
}

TEST_F(CustomerPriceTest, RefreshFiltersOrAsksBeforeListingEverything) {
  price("P1", "01000001", "1");
  price("P2", "01000002", "2");
  frmCustomer_Price& f = refreshed();
  ASSERT_EQ(f.rptContrato.Records().Count(), 2);

  // Declining the unfiltered list keeps what the grid shows.
  conn().execute("DELETE FROM Customer_Price");
  host.answer(ui::vbNo);
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(f.rptContrato.Records().Count(), 2);

  price("P1", "01000001", "1");
  price("P2", "01000002", "2");
  f.perProduto.AddEntry("P2", "PORCA");
  f.cmdRefreshGrid_Click();  // filtered: no question
  ASSERT_EQ(f.rptContrato.Records().Count(), 1);
  EXPECT_EQ(caption(0, col::ProductKey), "P2");

  f.cmdLimpar_Click();
  f.perCustomer.user_type("1");
  f.perCustomer.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perCustomer.Description(), "BETA");
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(f.rptContrato.Records().Count(), 1);
  EXPECT_EQ(caption(0, col::CustomerKey), "01000001");
}

TEST_F(CustomerPriceTest, RefusedCellEditsChangeNothing) {
  price("P1", "01000001", "12.5", 30);
  refreshed();
  const struct {
    int column;
    const char* typed;
    const char* message;
  } cases[] = {
      {col::Price, "abc", "Valor Inválido."},
      {col::Days, "dez", "Valor Inválido."},
      {col::Days, "-1",
       "A periodicidade deve ser especificada em dias, sendo um número maior ou igual a zero."},
      {col::NextReview, "31/02/2024", "Data Inválida."},
      {col::Commission, "x", "Valor Inválido."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    host.answer(c.message, ui::vbOK);
    EXPECT_FALSE(edit(0, c.column, c.typed));
  }
  // Declined zero questions refuse as well.
  host.answer(ui::vbNo);
  EXPECT_FALSE(edit(0, col::Price, "-3"));
  host.answer("Confirma percentual zerado?", ui::vbNo);
  EXPECT_FALSE(edit(0, col::Commission, "0"));

  EXPECT_EQ(stored_price("P101000001"), "12.5000");
  EXPECT_EQ(history_count("P101000001"), 0);
  EXPECT_EQ(caption(0, col::Days), "30");
}

TEST_F(CustomerPriceTest, AcceptedCellEditsAreStored) {
  price("P1", "01000001", "12.5", 30);
  history("P101000001", "10", "12.5", "2024-03-01 10:00");
  refreshed();

  host.answer(ui::vbYes);  // a negative price, confirmed, becomes 0
  ASSERT_TRUE(edit(0, col::Price, "-3"));
  EXPECT_EQ(stored_price("P101000001"), "0.0000");
  EXPECT_EQ(caption(0, col::Price), "0,0000");
  ASSERT_EQ(history_count("P101000001"), 2);
  EXPECT_EQ(caption(0, col::LastPrice), "10,0000");  // until the next refresh

  ASSERT_TRUE(edit(0, col::Days, "45"));
  EXPECT_EQ(caption(0, col::NextReview), "15/04/2024");  // last update + 45 days, at once

  host.answer("Confirma percentual zerado?", ui::vbYes);
  ASSERT_TRUE(edit(0, col::Commission, "0"));
  EXPECT_EQ(caption(0, col::Commission), "0,00");
  ASSERT_TRUE(edit(0, col::Commission, "2,5"));

  db::Recordset rs =
      conn().open("SELECT cupr_dias_renovacao, cupr_perc_comissao::text FROM Customer_Price");
  EXPECT_EQ(rs.Fields(0).Value().to_long(), 45);
  EXPECT_EQ(rs.Fields(1).Value().text_or_empty(), "2.5000");
  EXPECT_EQ(history_count("P101000001"), 2);  // days and commission leave no history
}

TEST_F(CustomerPriceTest, NextReviewEditKeepsTheHistoryInOneRow) {
  price("P1", "01000001", "20", 10);
  for (int i = 1; i <= 5; ++i)
    history("P101000001", std::to_string(i), std::to_string(i + 1),
            "2024-0" + std::to_string(i) + "-01");
  refreshed();
  ASSERT_TRUE(edit(0, col::NextReview, "20/08/2024"));
  EXPECT_EQ(history_count("P101000001"), 6);  // the price changes stay

  refreshed();
  EXPECT_EQ(caption(0, col::LastUpdate), "10/08/2024");
  EXPECT_EQ(caption(0, col::NextReview), "20/08/2024");
  EXPECT_EQ(caption(0, col::LastPrice), "20,0000");
}

TEST_F(CustomerPriceTest, EditsNeedTheRightOnTheRecords) {
  price("P1", "01000001", "12.5");
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'H'");
  refreshed();
  host.answer(ui::vbOK);  // the refusal
  EXPECT_FALSE(edit(0, col::Price, "20"));
  EXPECT_EQ(stored_price("P101000001"), "12.5000");
  EXPECT_THROW(customer_prices::readjust({"P101000001"}, customer_prices::Readjust::Fixed,
                                         vb::Currency::from_units(1), 2),
               security::AccessDenied);
}

TEST_F(CustomerPriceTest, BudgetButtonOnlyInTheTwoInstallations) {
  for (const char* database : {"nelvar", "PRUVEL", "TOLVAFIRE"}) {
    Session().Database = database;
    frmCustomer_Price f;
    f.Load();
    EXPECT_EQ(f.cmdGerar_Orcamento.Visible(), std::string(database) != "TOLVAFIRE") << database;
  }
}

}  // namespace
}  // namespace sales::test
