// The change log: a line written by the save's transaction is undone with it; the log lists
// the product's lines newest first with the user's login, the text as the row's preview.
#include <gtest/gtest.h>

#include <string>

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

TEST_F(ProductFormTest, TheChangeLogIsWrittenInTheSaveTransactionAndListedNewestFirst) {
  add_product("P1", "1001", "PARAFUSO");
  add_product("P2", "1002", "PORCA");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  {
    Marn_Generic::TransactionScope outer("test");
    f->Add_Change_Log("P1", "desfeita");
    outer.rollback();
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Log_Descritivo"), "0");
  f->Add_Change_Log("P1", "preço 'novo'");
  conn().execute(
      "INSERT INTO Product_Log_Descritivo (prlgd_prod_fkey, prlgd_cuse_fkey, prlgd_data,"
      " prlgd_descricao) VALUES ('P1', '0000000001', '2020-01-02 10:30', '  antiga  '),"
      " ('P2', '0000000001', GETDATE(), 'outro produto'),"
      " ('P1', '9999999999', GETDATE(), 'usuário removido')");
  f->optHistorico_Click(7);
  ASSERT_EQ(f->rptHistorico.Records().Count(), 2);
  EXPECT_EQ(f->rptHistorico.Records().Record(0).PreviewText(), "preço 'novo'");
  EXPECT_EQ(f->rptHistorico.Records().Record(0).Item(1).display_text(), "ANA");
  EXPECT_EQ(f->rptHistorico.Records().Record(1).PreviewText(), "antiga");
  EXPECT_EQ(f->rptHistorico.Records().Record(1).Item(0).display_text(), "02/01/2020 10:30");
  EXPECT_FALSE(f->rptHistorico.Columns().Find(2)->Visible());

  // Deleting the product deletes its log.
  conn().execute("DELETE FROM Product WHERE prod_pkey = 'P2'");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Log_Descritivo WHERE prlgd_prod_fkey = 'P2'"),
            "0");
}

}  // namespace
}  // namespace product_form_test

namespace product_form_test {
namespace {

TEST_F(ProductFormTest, TheInboundHistoryListsTheLastTwentyDistinctLinesOfTheProduct) {
  add_product("P1", "1001", "PARAFUSO");
  add_product("P2", "1002", "PORCA");
  insert("Moviment_Type", {{"moty_pkey", db::Value("M1")},
                           {"moty_code", db::Value("101")},
                           {"moty_desc", db::Value("COMPRA")},
                           {"moty_compra", db::Value(1)}});
  insert("Moviment_Type", {{"moty_pkey", db::Value("M2")},
                           {"moty_code", db::Value("201")},
                           {"moty_desc", db::Value("DEVOLUCAO")},
                           {"moty_compra", db::Value(0)}});
  insert("Distributor", {{"dist_pkey", db::Value("D1")}, {"dist_desc", db::Value("Acme")}});
  // 22 purchase documents of one line each, one of them with a repeated identical line, one
  // return, and a line of another product.
  for (int i = 1; i <= 22; ++i) {
    const std::string doc = "F" + std::to_string(i);
    insert("Fiscal_Document_In", {{"fiin_pkey", db::Value(doc)},
                                  {"fiin_code", db::Value(std::to_string(1000 + i))},
                                  {"fiin_moty_fkey", db::Value("M1")},
                                  {"fiin_dist_fkey", db::Value("D1")},
                                  {"fiin_in___date", db::Value(vb::DateSerial(2024, 1, i))}});
    insert("Fiscal_Document_In_Item", {{"fiit_fiin_fkey", db::Value(doc)},
                                       {"fiit_prod_fkey", db::Value("P1")},
                                       {"fiit_qty", db::Value(2)},
                                       {"fiit_unit_pric", db::Value(1.5)},
                                       {"fiit_tax2_rate", db::Value(10)},
                                       {"fiit_unit_cust", db::Value(1.65)}});
  }
  insert("Fiscal_Document_In_Item", {{"fiit_fiin_fkey", db::Value("F22")},
                                     {"fiit_prod_fkey", db::Value("P1")},
                                     {"fiit_qty", db::Value(2)},
                                     {"fiit_unit_pric", db::Value(1.5)},
                                     {"fiit_tax2_rate", db::Value(10)},
                                     {"fiit_unit_cust", db::Value(1.65)}});
  insert("Fiscal_Document_In", {{"fiin_pkey", db::Value("R1")},
                                {"fiin_code", db::Value("9")},
                                {"fiin_moty_fkey", db::Value("M2")},
                                {"fiin_dist_fkey", db::Value("D1")},
                                {"fiin_in___date", db::Value(vb::DateSerial(2024, 2, 1))}});
  insert("Fiscal_Document_In_Item",
         {{"fiit_fiin_fkey", db::Value("R1")}, {"fiit_prod_fkey", db::Value("P1")}});
  insert("Fiscal_Document_In_Item",
         {{"fiit_fiin_fkey", db::Value("F1")}, {"fiit_prod_fkey", db::Value("P2")}});
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));

  f->optHistorico_Click(1);
  EXPECT_EQ(f->lblHistorico.Caption(),
            "Últimos 20 lançamentos de: Notas Fiscais de Entrada (Somente Compra)");
  ui::ReportRecords& rows = f->rptHistorico.Records();
  ASSERT_EQ(rows.Count(), 20);
  EXPECT_EQ(f->rptHistorico.Columns().Find(1)->Caption(), "Movimento");
  EXPECT_EQ(rows.Record(0).Item(0).display_text(), "22/01/2024");
  EXPECT_EQ(rows.Record(0).Item(1).display_text(), "101-COMPRA");
  EXPECT_EQ(rows.Record(1).Item(2).display_text(), "1021") << "the repeated line shows once";
  EXPECT_EQ(rows.Record(19).Item(2).display_text(), "1003");
  EXPECT_EQ(rows.Record(0).Item(4).display_text(), "2,000");
  EXPECT_EQ(rows.Record(0).Item(7).display_text(), "10,00%");
  EXPECT_EQ(rows.Record(0).Item(8).display_text(), "1,6500");

  f->optHistorico_Click(2);
  EXPECT_EQ(f->rptHistorico.Records().Record(0).Item(1).display_text(), "201-DEVOLUCAO");
  EXPECT_EQ(f->rptHistorico.Records().Count(), 20);

  // Loading the product again empties the view.
  ASSERT_TRUE(f->VoqLoad("P1"));
  EXPECT_EQ(f->rptHistorico.Records().Count(), 0);
}

}  // namespace
}  // namespace product_form_test

namespace product_form_test {
namespace {

TEST_F(ProductFormTest, SalesOrdersListOnlySalesAndTheOrderedBalanceTotalsWhatIsPending) {
  add_product("P1", "1001", "PARAFUSO");
  insert("Moviment_Type", {{"moty_pkey", db::Value("MV")},
                           {"moty_code", db::Value("501")},
                           {"moty_desc", db::Value("VENDA")},
                           {"moty_venda", db::Value(1)}});
  insert("Moviment_Type", {{"moty_pkey", db::Value("MR")},
                           {"moty_code", db::Value("502")},
                           {"moty_desc", db::Value("REMESSA")},
                           {"moty_venda", db::Value(0)}});
  insert("Customer", {{"cust_pkey", db::Value("C1")}, {"cust_desc", db::Value("Alfa SA")}});
  insert("Distributor", {{"dist_pkey", db::Value("D1")}, {"dist_desc", db::Value("Acme")}});
  const struct {
    const char* key;
    const char* type;
  } orders[] = {{"V1", "MV"}, {"V2", "MR"}};
  for (const auto& o : orders) {
    insert("Sell_Order", {{"vivi_pkey", db::Value(o.key)},
                          {"vivi_docu_numb", db::Value(std::string("N") + o.key)},
                          {"vivi_moty_fkey", db::Value(o.type)},
                          {"vivi_cust_fkey", db::Value("C1")},
                          {"vivi_regi_date", db::Value(vb::DateSerial(2024, 3, 5))}});
    insert("Sell_Order_Iten", {{"seli_pkey", db::Value(std::string("I") + o.key)},
                               {"seli_vivi_fkey", db::Value(o.key)},
                               {"seli_prod_fkey", db::Value("P1")},
                               {"seli_qty_total", db::Value(3)},
                               {"seli_unit_pric", db::Value(2.5)}});
  }
  insert("Buy_Order", {{"buyo_pkey", db::Value("B1")},
                       {"buyo_docu_numb", db::Value(" 77 ")},
                       {"buyo_dist_fkey", db::Value("D1")}});
  const struct {
    const char* key;
    double qty, delivered, cancelled;
    int day;
  } lines[] = {{"L1", 10, 4, 1, 9}, {"L2", 5, 5, 0, 1}, {"L3", 2.5, 0, 0, 3}};
  for (const auto& l : lines) {
    insert("Buy_Order_Iten", {{"buoi_pkey", db::Value(l.key)},
                              {"buoi_buyo_fkey", db::Value("B1")},
                              {"buoi_prod_fkey", db::Value("P1")},
                              {"buoi_qty", db::Value(l.qty)},
                              {"buoi_deli_qty", db::Value(l.delivered)},
                              {"buoi_canc_qty", db::Value(l.cancelled)},
                              {"buoi_deli_date", db::Value(vb::DateSerial(2024, 4, l.day))}});
  }
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));

  // A listing whose option is not the selected one only says so.
  f->Load_History_Sales_Orders();
  EXPECT_EQ(f->lblHistorico.Caption(), "Selecione uma opção:");
  EXPECT_EQ(f->rptHistorico.Records().Count(), 0);

  f->optHistorico[3].SetValue(true);
  EXPECT_EQ(f->lblHistorico.Caption(), "Últimos 20 lançamentos de: Pedidos de Venda");
  ASSERT_EQ(f->rptHistorico.Records().Count(), 1);
  const ui::ReportRecord& sale = f->rptHistorico.Records().Record(0);
  EXPECT_EQ(sale.Item(1).display_text(), "NV1");
  EXPECT_EQ(sale.Item(0).display_text(), "05/03/2024");
  EXPECT_EQ(sale.Item(3).display_text(), "3,000");
  EXPECT_EQ(sale.Item(5).display_text(), vb::Format(vb::Variant(7.5), "Currency"));

  f->cmdBrowse_Encomendado_Click();
  EXPECT_TRUE(f->optHistorico[6].Value());
  EXPECT_EQ(f->lblHistorico.Caption(), "Detalhamento do Saldo Encomendado:");
  ASSERT_EQ(f->rptHistorico.Records().Count(), 2);
  EXPECT_EQ(f->rptHistorico.Records().Record(0).Item(3).display_text(), "2,500");
  EXPECT_EQ(f->rptHistorico.Records().Record(0).Item(0).display_text(), "77");
  EXPECT_EQ(f->rptHistorico.Records().Record(1).Item(3).display_text(), "5,000");
  ASSERT_EQ(f->rptHistorico.FooterRecords().Count(), 1);
  EXPECT_EQ(f->rptHistorico.FooterRecords().Record(0).Item(3).display_text(), "7,500");

  // The next last-twenty listing removes the total.
  f->optHistorico[3].SetValue(true);
  EXPECT_EQ(f->rptHistorico.FooterRecords().Count(), 0);
}

}  // namespace
}  // namespace product_form_test
