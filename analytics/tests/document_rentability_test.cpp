// The margin analysis of a sales order: the look-up by number, each item's cost, price and
// margin under the replacement or the average cost (stored figures with all their decimals),
// and phantom technical sheets exploded into their components, phantom components
// replaced by their own, and a sheet leading back to itself stopped.
#include <gtest/gtest.h>

#include "analytics/screens/invoicing/frmDocument_Rentability.h"
#include "analytics/tests/report_test_support.h"
#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace analytics::invoicing_reports {
namespace {

using Form = frmDocument_Rentability;

class DocumentRentabilityTest : public report_selection::ReportFormTest {
 protected:
  void SetUp() override {
    ReportFormTest::SetUp();
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_alia) VALUES ('01C1', ' Alfa ');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_regi_date, vivi_valu,"
        " vivi_cust_fkey) VALUES ('V1', '0000001234', '2024-03-10 10:00', 599.5, '01C1');"
        "INSERT INTO Product_Mount (prmo_pkey, prmo_use_child) VALUES ('S1', 1), ('S2', 1),"
        " ('S3', 0);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_buy__pric,"
        " prod_sell_price, prod_prmo_fkey) VALUES ('PA', 'A', 'Item simples', 'UN', 100.009, 0,"
        " NULL), ('PK', 'K', 'Kit', 'CJ', 0, 0, 'S1'), ('PC1', 'C1', 'Componente 1', 'UN', 4,"
        " 9, 'S3'), ('PF', 'F', 'Fantasma', 'UN', 0, 0, 'S2'), ('PC2', 'C2', 'Componente 2', 'UN',"
        " 2, 5, NULL), ('PZ', 'Z', 'Sem custo', 'UN', 0, 0, NULL);"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_unit_cust, prmi_sell_price) VALUES ('M1', 'S1', 'PC1', 2, 3.5, 8), ('M2', 'S1',"
        " 'PF', 0.5, 0, 0), ('M3', 'S2', 'PC2', 4, 1.5, 6), ('M4', 'S2', 'PK', 1, 0, 0);"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty_total,"
        " seli_unit_pric, seli_almx_fkey) VALUES ('I1', 'V1', 'PA', 2.999, 150, 'W1'), ('I2',"
        " 'V1', 'PK', 3, 40, 'W1'), ('I3', 'V1', 'PZ', 1, 0, 'W1')");
  }
  void TearDown() override {
    Forms().unload<Form>();
    ReportFormTest::TearDown();
  }
  void type_number(Form& f, const std::string& number) {
    f.txtDocument.SetText(number);
    int enter = ui::vbKeyReturn;
    f.txtDocument_KeyPress(enter);
  }
  // Each line as "code qty cost price margin grey", children indented by two blanks.
  static void lines(const ui::ReportRecords& records, int depth, std::vector<std::string>& out) {
    for (int i = 0; i < records.Count(); ++i) {
      ui::ReportRecord& r = const_cast<ui::ReportRecords&>(records).Record(i);
      out.push_back(std::string(2 * depth, ' ') + vb::CStr(r.Item(0).Value()) + " " +
                    r.Item(2).Caption() + " " + r.Item(4).Caption() + " " + r.Item(5).Caption() +
                    " " + vb::CStr(r.Item(8).Value()) + " " +
                    std::to_string(r.Item(0).BackColor() & 0xFF));
      lines(r.Childs(), depth + 1, out);
    }
  }
  std::vector<std::string> grid(Form& f) {
    std::vector<std::string> out;
    lines(f.rptProd.Records(), 0, out);
    return out;
  }
};

TEST_F(DocumentRentabilityTest, TheOrderIsFoundByItsZeroFilledNumberAndEditingResetsIt) {
  Form& f = open<Form>();
  host.answer(ui::vbOK);
  type_number(f, "99");
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_EQ(host.dialogs().back().instruction, Form::kNotFound);
  EXPECT_FALSE(f.cmdProcessar.Enabled());
  type_number(f, "1234");
  EXPECT_EQ(f.txtDocument.Text(), "0000001234");
  EXPECT_EQ(f.document_key(), "V1");
  EXPECT_EQ(f.panEmissao.Caption(), "10/03/2024");
  EXPECT_EQ(f.panCliente.Caption(), "Alfa");
  EXPECT_TRUE(f.cmdProcessar.Enabled());
  f.cmdProcessar_Click();
  EXPECT_EQ(f.rptProd.Records().Count(), 3);
  f.txtDocument.SetText("0000001235");
  EXPECT_FALSE(f.cmdProcessar.Enabled());
  EXPECT_EQ(f.rptProd.Records().Count(), 0);
}

TEST_F(DocumentRentabilityTest, MarginsOfTheItemsAndOfTheExplodedSheets) {
  Form& f = open<Form>();
  type_number(f, "1234");
  f.cmdProcessar_Click();
  // Not exploded: every line a leaf on the items' grey; quantities and costs keep their decimals.
  EXPECT_EQ(grid(f), (std::vector<std::string>{"A 2,999 100,009 150,000 49,987% 245",
                                               "K 3,000 0,000 40,000 0,000% 245",
                                               "Z 1,000 0,000 0,000 N/A 245"}));
  f.chkCompostos.SetValue(ui::vbChecked);
  f.chkCompostos_Margem.SetValue(ui::vbChecked);
  EXPECT_TRUE(f.optFilhos_Preco_OFF.Enabled());
  f.optFilhos_Custo_Reposicao_Offline.SetValue(true);
  f.cmdProcessar_Click();
  // The kit's phantom component gives no line: its components hang beneath the kit one level
  // further down, quantities multiplied through both sheets; the sheet leading back to the kit
  // stops there.
  EXPECT_EQ(grid(f), (std::vector<std::string>{
                         "A 2,999 100,009 150,000 49,987% 245", "K 3,000 0,000 40,000 0,000% 245",
                         "  C1 6,000 3,500 8,000 128,571% 235",
                         "  C2 6,000 1,500 6,000 300,000% 225", "Z 1,000 0,000 0,000 N/A 245"}));
  f.chkCompostos_Margem.SetValue(ui::vbUnchecked);
  f.optFilhos_Custo_Reposicao_Atual.SetValue(true);
  f.cmdProcessar_Click();
  EXPECT_EQ(grid(f)[2], "  C1 6,000 4,000 0,000 N/A 235");
}

TEST_F(DocumentRentabilityTest, AverageCostsComeFromTheItemsWarehouseAndTheComponentsOne) {
  conn().execute(
      "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_custo_medio, kard_custo,"
      " kard_data) VALUES ('PA', 'W1', 120, 120, '2024-03-01'), ('PA', $1, 999, 999,"
      " '2024-03-01'), ('PC1', $1, 5, 5, '2024-03-09'), ('PC1', $1, 7, 7, '2024-03-11')",
      {db::Value(Form::kComponentWarehouse)});
  Form& f = open<Form>();
  type_number(f, "1234");
  f.optCusto_Medio.SetValue(true);
  f.chkCompostos.SetValue(ui::vbChecked);
  EXPECT_TRUE(f.optFilhos_Custo_Medio_Atual.Enabled());
  EXPECT_FALSE(f.optFilhos_Custo_Reposicao_Atual.Enabled());
  f.cmdProcessar_Click();
  EXPECT_EQ(grid(f)[0], "A 2,999 120,000 150,000 25,000% 245");
  EXPECT_EQ(grid(f)[2], "  C1 6,000 7,000 0,000 N/A 235");
  // At the document's day: the movement of the day before.
  f.optFilhos_Custo_Medio_Retroativo.SetValue(true);
  EXPECT_TRUE(f.dtpDate.Enabled());
  f.cmdProcessar_Click();
  EXPECT_EQ(f.optFilhos_Custo_Medio_Retroativo_Doc.Caption(), "À Época do Documento: 10/03/2024");
  EXPECT_EQ(grid(f)[2], "  C1 6,000 5,000 0,000 N/A 235");
}

}  // namespace
}  // namespace analytics::invoicing_reports
