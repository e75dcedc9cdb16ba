// The synthetic sales reports net of rebates and the warranty labels, printed from their shipped
// templates over a small run: each figure is the invoice's, or its items', less the rebate that
// falls on it, and the totals add up to the cent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "platform/reports/page.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"

namespace {

// Seeds one small rebate run and renders the shipped templates to text, so that the tests can
// compare whole printed lines.
class SalesRebateTemplatesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Invoice F1 of 100,00 splits into 60,00 of goods and 40,00 of services and carries a rebate
    // of 10,00; F2 of 50,00 is all goods and carries 5,00. The rebate row tagged OTHER also points
    // to F2, so a report that ignored the tag would show it in BETO's figures. Order O1 holds one
    // product with a serial number and one service without, which the label test relies on.
    conn().execute(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'ANA'), ('S2', 'BETO');"
        "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('C1', 'CLIENTE UM');"
        "INSERT INTO Product (prod_pkey, prod_desc, prod_service) VALUES"
        " ('P1', 'PARAFUSO', 0), ('P2', 'INSTALAÇÃO', 1);"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_cust_desc,"
        " vivi_sell_fkey, vivi_regi_date) VALUES"
        " ('O1', '0000001', 'C1', 'CLIENTE UM', 'S1', '2026-12-01'),"
        " ('O2', '0000002', 'C1', 'CLIENTE UM', 'S2', '2026-12-02');"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_prod_desc,"
        " seli_qty, seli_orde, seli_seri_numb) VALUES"
        " ('I1', 'O1', 'P1', 'PARAFUSO', 3, 1, 'SN-77'), ('I2', 'O1', 'P2', 'INSTALAÇÃO', 1, 2,"
        " NULL);"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_valu, fiou_date) VALUES"
        " ('F1', '000101', 100.00, '2026-12-03'), ('F2', '000102', 50.00, '2026-12-04');"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_total) VALUES ('T1', 'F1', 'P1', 60.00), ('T2', 'F1', 'P2', 40.00),"
        " ('T3', 'F2', 'P1', 50.00);"
        "INSERT INTO Report_Vendas_Rebate (rptvr_tag, rptvr_fiou_fkey, rptvr_vivi_fkey,"
        " rptvr_sell_fkey, rptvr_data_rpt, rptvr_total_rebate) VALUES"
        " ('RUN', 'F1', 'O1', 'S1', '2026-12-04 10:00', 10.00),"
        " ('RUN', 'F2', 'O2', 'S2', '2026-12-04 10:00', 5.00),"
        " ('OTHER', 'F2', 'O2', 'S2', '2026-12-04 10:00', 1.00);");
  }
  // The first page's lines, spaces squeezed, of the template printed for `selection`.
  std::string printed(const std::string& file, const std::string& selection) {
    // The connection and the selection have to be in place before Render, which is what reads the
    // data.
    auto report = reports::Report::open(voq::test::source_path("sales/reports/" + file));
    report->LogOn(&conn());
    report->SetRecordSelectionFormula(selection);
    std::string text;
    for (std::string line : reports::page_lines(report->Render(), 0)) {
      std::string squeezed;
      // Drops leading spaces and shortens each run of spaces to one, so the expected lines need
      // not follow the column positions of the layout. A single trailing space can remain, which
      // does no harm because the tests search for substrings.
      for (char c : line)
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
      text += squeezed + "\n";
    }
    return text;
  }
};

TEST_F(SalesRebateTemplatesTest, EachSyntheticReportIsNetOfTheRebatesOfItsRun) {
  // Limits every report to one run, leaving out the row tagged OTHER.
  const std::string run = "{Report_Vendas_Rebate.rptvr_tag} = 'RUN'";
  struct Case {
    const char* file;
    std::vector<const char*> lines;
  };
  // The first report prints a line per invoice and the second a line per seller with a count, so
  // its total line starts with 2. The third splits by kind: F1's rebate of 10,00 gives 10 × 60 /
  // 100 = 6,00 to goods and 10 × 40 / 100 = 4,00 to services, leaving 54,00 and 36,00. All three
  // end in the same totals, 150,00 less 15,00 making 135,00.
  for (const Case& c : {
           Case{"Vendas_Rebate_Sint_01.rpt",
                {"0000001 01/12/2026 000101 03/12/2026 CLIENTE UM ANA 100,00 10,00 90,00",
                 "0000002 02/12/2026 000102 04/12/2026 CLIENTE UM BETO 50,00 5,00 45,00",
                 "Total do Período: 150,00 15,00 135,00"}},
           Case{"Vendas_Rebate_Sint_02.rpt",
                {"ANA 1 100,00 10,00 90,00", "BETO 1 50,00 5,00 45,00",
                 "Total do Período: 2 150,00 15,00 135,00"}},
           // The rebate of an invoice falls on its items as they share its value.
           Case{"Vendas_Rebate_Sint_03.rpt",
                {"ANA", "Produtos 60,00 6,00 54,00", "Serviços 40,00 4,00 36,00",
                 "Total do Vendedor: 100,00 10,00 90,00", "BETO", "Produtos 50,00 5,00 45,00",
                 "Total do Período: 150,00 15,00 135,00"}},
       }) {
    const std::string text = printed(c.file, run);
    // Each search starts where the previous line was found, so the lines must also appear in the
    // order listed. This ties each seller's figures to the name printed above them.
    std::size_t at = 0;
    for (const char* line : c.lines) {
      const std::size_t found = text.find(line, at);
      EXPECT_NE(found, std::string::npos) << c.file << ": " << line << "\n" << text;
      // A missing line leaves the position alone, so the remaining lines are still checked from
      // the last match.
      if (found != std::string::npos) at = found;
    }
  }
}

TEST_F(SalesRebateTemplatesTest, TheWarrantyLabelsPrintTheOrdersProductsOrServices) {
  // Both labels are printed for the same order O1, and only the service flag in the selection
  // separates its two items.
  const std::string goods = printed(
      "Etiqueta_Garantia.rpt", "{Sell_Order.vivi_pkey}='O1' AND {Product.prod_service} = false");
  EXPECT_NE(goods.find("GARANTIA DO PRODUTO"), std::string::npos) << goods;
  EXPECT_NE(goods.find("Item: PARAFUSO"), std::string::npos) << goods;
  EXPECT_NE(goods.find("Série: SN-77"), std::string::npos) << goods;
  // The service belongs to the same order, so its absence shows that the selection reached the
  // items and not just the order.
  EXPECT_EQ(goods.find("INSTALAÇÃO"), std::string::npos) << goods;
  const std::string services =
      printed("Etiqueta_Garantia_Servico.rpt",
              "{Sell_Order.vivi_pkey}='O1' AND {Product.prod_service} = true");
  EXPECT_NE(services.find("GARANTIA DO SERVIÇO"), std::string::npos) << services;
  EXPECT_NE(services.find("Item: INSTALAÇÃO"), std::string::npos) << services;
  // The reverse check: the goods item must not slip into the service labels.
  EXPECT_EQ(services.find("PARAFUSO"), std::string::npos) << services;
}

}  // namespace
