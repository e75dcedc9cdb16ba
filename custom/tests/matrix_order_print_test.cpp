// The matrix order print of six installations: each item's value in the session's database and
// in the sister catalog (another database holding the same items), the pallet line, the ten
// numbered lines and their blanks, the totals with and without the pallet, the header and the
// due date; and the FORNAVIUM variant's weights, exploded items' pallets and summed pallet.
#include "custom/specific/matrix_order_print.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "sales/tests/sell_order_fixture.h"

namespace custom {
namespace {

namespace fs = std::filesystem;
namespace m = Mod_Specific_Customer;

class MatrixOrderPrintTest : public sales::test::SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    folder_ = fs::temp_directory_path() / ("matrix_print_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    write_templates();
    setting("Report_Directory", folder_.string());
    // The sister catalog: a database of its own with the items' values there.
    sister_ = database_name() + "_bb";
    conn().execute("DROP DATABASE IF EXISTS " + sister_);
    conn().execute("CREATE DATABASE " + sister_);
    db::ConnectionParams p = params();
    p.database = sister_;
    {
      db::Connection sister(p);
      sister.execute_script(
          "CREATE TABLE sell_order_iten (seli_pkey text PRIMARY KEY, seli_qty numeric,"
          " seli_unit_pric numeric, seli_icms_valor_st numeric);"
          "INSERT INTO sell_order_iten VALUES ('I1', 5, 10, 1.5), ('I2', 2, 25, 0.3),"
          " ('I6', 3, 1, NULL);");
    }
    setting("PEDIDO_MATRICIAL_BANCO_BB", sister_);
    conn().execute_script(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'ZECA');"
        "UPDATE Customer SET cust_code = '77', cust_alia = 'CLIENTE', cust_phon = '1234',"
        " cust_adrr = 'Rua A', cust_numb = '10', cust_neib = 'Centro', cust_city = 'Campinas'"
        " WHERE cust_pkey = 'C1';"
        "INSERT INTO Product (prod_pkey, prod_bar__code) VALUES ('PA', 'A'), ('PB', '000018'),"
        " ('PC', 'C'), ('PAI', 'KIT-120'), ('PAJ', 'KIT-X12');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
        " vivi_regi_date, vivi_cust_deli_adrr, vivi_cust_deli_numb, vivi_cust_deli_neib,"
        " vivi_cust_deli_city, vivi_cust_deli_stat) VALUES ('O1', ' 900 ', 'C1', 'S1',"
        " '2024-02-04 10:00', ' Rua B ', '5', 'Vila', 'Valinhos', 'SP');"
        "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_sequ, seto_days)"
        " VALUES ('T1', 'O1', '1', 30);"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
        " seli_prod_bar__code, seli_prod_desc, seli_qty, seli_unit_pric, seli_icms_valor_st,"
        " seli_prod_peso_liquido, seli_explosao_pai_prod_fkey, seli_explosao_pai_qtde) VALUES"
        " ('I1', 'O1', 1, 'PA', 'A', 'Caixa d''água', 5, 12.345, 9, 2, 'PAI', 4),"
        " ('I2', 'O1', 2, 'PB', '000018', 'Palete', 2, 30, 0.7, 0, NULL, 0),"
        " ('I3', 'O1', 3, 'PC', 'C', 'Tampa', 1, 7, 0, NULL, 'PAJ', 1),"
        " ('I4', 'O1', 4, 'PB', ' 000018 ', 'Palete novo', 1, 40, 0.25, 0, NULL, 0),"
        " ('I5', 'O1', 5, 'NAO_EXISTE', 'Z', 'Sem produto', 1, 1000, 0, 0, NULL, 0);");
  }
  void TearDown() override {
    frmPreview_Crystal::close_all();
    std::error_code ec;
    fs::remove_all(folder_, ec);
    end_session();
    conn().execute("DROP DATABASE IF EXISTS " + sister_ + " WITH (FORCE)");
    SellOrderTest::TearDown();
  }
  // Both templates declare every formula the prints set, lines 01 to 11.
  void write_templates() {
    std::string formulas;
    for (const char* f : {"ST_Total",
                          "Total_Produtos",
                          "TotalComNota_Sem_Pallet",
                          "TotalSemNota_Sem_Pallet",
                          "Total_Produtos_Sem_Pallet",
                          "f_Observacao",
                          "f_Identificacao_Cliente",
                          "f_Vendedor",
                          "f_Fone",
                          "f_Emissao",
                          "f_Endereco",
                          "f_Data_Venc",
                          "TotalComNota",
                          "TotalSemNota",
                          "Total_Qtde",
                          "Virnoc_Qtde_Item_01",
                          "Virnoc_UN_Item_01",
                          "Virnoc_Produto_Item_01",
                          "Virnoc_TotalComNota_Item_01",
                          "Virnoc_TotalSemNota_Item_01",
                          "Virnoc_ST_Item_01"})
      formulas += std::string(f) + " = 'unset'\n";
    for (int n = 1; n <= 11; ++n) {
      const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
      for (const char* f :
           {"Qtde_Item_", "UN_Item_", "Produto_Item_", "TotalComNota_Item_", "TotalSemNota_Item_",
            "ST_Item_", "TotalPeso_Item_", "Qtde_Palete_", "PC_Palete_", "Total_Item_"})
        formulas += std::string(f) + nn + " = 'unset'\n";
    }
    for (const char* name : {"Seller_Sell_Order_Matricial", "Seller_Sell_Order_Matricial_OC"})
      std::ofstream(folder_ / (std::string(name) + ".rpt"))
          << "[report]\ntitle = " << name << "\n\n[data]\ntables = Sell_Order\nfrom = Sell_Order"
          << "\n\n[formulas]\n"
          << formulas << "\n[details]\ncell 0 100 = '" << name << " ' + {Sell_Order.vivi_pkey}\n";
  }
  // The report of the one preview shown.
  std::shared_ptr<reports::Report> shown() {
    std::shared_ptr<reports::Report> out;
    int count = 0;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) {
        out = p->report();
        ++count;
      }
    EXPECT_EQ(count, 1);
    return out;
  }

  fs::path folder_;
  std::string sister_;
};

TEST_F(MatrixOrderPrintTest, TheOrderCarriesBothDatabasesValuesItsPalletAndItsTotals) {
  Session().Database = "quirna";
  m::Imprimir_Pedido_Matricial("O1");
  std::shared_ptr<reports::Report> r = shown();
  ASSERT_TRUE(r);
  const auto f = [&r](const char* name) { return r->FormulaText(name); };
  // Line 01: 5 x 12.345 here, 5 x 10 there; line 02 is the item the sister lacks.
  EXPECT_EQ(f("Qtde_Item_01"), "5.00");
  EXPECT_EQ(f("UN_Item_01"), "12.34");
  EXPECT_EQ(f("Produto_Item_01"), "'Caixa d''água'");
  EXPECT_EQ(f("TotalComNota_Item_01"), "50.00");
  EXPECT_EQ(f("TotalSemNota_Item_01"), "11.72");
  EXPECT_EQ(f("ST_Item_01"), "1.50");
  EXPECT_EQ(f("TotalComNota_Item_02"), "0.00");
  EXPECT_EQ(f("TotalSemNota_Item_02"), "7.00");
  EXPECT_EQ(f("Qtde_Item_03"), "");
  EXPECT_EQ(f("ST_Item_10"), "");
  EXPECT_EQ(f("Qtde_Item_11"), "'unset'");
  // The pallet line shows the later pallet, with this database's ICMS-ST.
  EXPECT_EQ(f("Virnoc_Produto_Item_01"), "'Palete novo'");
  EXPECT_EQ(f("Virnoc_ST_Item_01"), "0.25");
  EXPECT_EQ(f("Virnoc_TotalSemNota_Item_01"), "40.00");
  // Totals: every item, and the ordinary ones alone; ST from the sister catalog.
  EXPECT_EQ(f("ST_Total"), "1.80");
  EXPECT_EQ(f("Total_Produtos"), "168.72");
  EXPECT_EQ(f("TotalComNota"), "100.00");
  EXPECT_EQ(f("TotalSemNota"), "68.72");
  EXPECT_EQ(f("Total_Produtos_Sem_Pallet"), "68.72");
  EXPECT_EQ(f("TotalComNota_Sem_Pallet"), "50.00");
  EXPECT_EQ(f("TotalSemNota_Sem_Pallet"), "18.72");
  // The header and the due date 30 days after the registration.
  EXPECT_EQ(f("f_Observacao"), "'Rua B, 5 - Vila - Valinhos/SP'");
  EXPECT_EQ(f("f_Identificacao_Cliente"), "'77 - CLIENTE'");
  EXPECT_EQ(f("f_Vendedor"), "'ZECA'");
  EXPECT_EQ(f("f_Emissao"), "'04/02/2024'");
  EXPECT_EQ(f("f_Endereco"), "'Rua A, 10 - Centro - Campinas/SP'");
  EXPECT_EQ(f("f_Data_Venc"), "'5   3  2024'");
  frmPreview_Crystal::close_all();

  // The separation copy differs only in the template; a database outside the six prints
  // nothing.
  m::Imprimir_Pedido_Matricial_Instalacao("O1", m::kMatrixSeparation);
  ASSERT_TRUE(shown());
  frmPreview_Crystal::close_all();
  Session().Database = "OUTRA";
  m::Imprimir_Pedido_Matricial("O1");
  for (ui::Form* form : host.forms()) EXPECT_EQ(dynamic_cast<frmPreview_Crystal*>(form), nullptr);
}

TEST_F(MatrixOrderPrintTest, FornaviumSumsItsPalletsAndAddsWeightsAndExplodedPallets) {
  Session().Database = "FORNAVIUM";
  m::Imprimir_Pedido_Matricial("O1");
  std::shared_ptr<reports::Report> r = shown();
  ASSERT_TRUE(r);
  const auto f = [&r](const char* name) { return r->FormulaText(name); };
  EXPECT_EQ(f("UN_Item_01"), "'12345'");
  EXPECT_EQ(f("TotalPeso_Item_01"), "10.00");
  EXPECT_EQ(f("Qtde_Palete_01"), "4.00");
  EXPECT_EQ(f("PC_Palete_01"), "120.00");
  EXPECT_EQ(f("TotalPeso_Item_02"), "0.00");
  EXPECT_EQ(f("Qtde_Palete_02"), "1.00");
  EXPECT_EQ(f("PC_Palete_02"), "'unset'");  // "X12" is no number
  // Both pallets on one line: quantities and values summed, the later one's price and name.
  EXPECT_EQ(f("Virnoc_Qtde_Item_01"), "3.00");
  EXPECT_EQ(f("Virnoc_UN_Item_01"), "40.00");
  EXPECT_EQ(f("Virnoc_Produto_Item_01"), "'Palete novo'");
  EXPECT_EQ(f("Virnoc_TotalComNota_Item_01"), "50.00");
  EXPECT_EQ(f("Virnoc_TotalSemNota_Item_01"), "50.00");
  EXPECT_EQ(f("Virnoc_ST_Item_01"), "0.95");
  // The first free line holds the products total; the blank lines weigh 0.
  EXPECT_EQ(f("Total_Item_03"), "68.72");
  EXPECT_EQ(f("Total_Qtde"), "6.00");
  EXPECT_EQ(f("TotalPeso_Item_03"), "0");
  EXPECT_EQ(f("Qtde_Palete_10"), "");
}

}  // namespace
}  // namespace custom
