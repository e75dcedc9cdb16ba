// The change log: a line written by the save's transaction is undone with it; the log lists
// the product's lines newest first with the user's login, the text as the row's preview.
#include <gtest/gtest.h>

#include <string>

#include "core/marn_generic_transaction.h"
#include "platform/vb/dates.h"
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
