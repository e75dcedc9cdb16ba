// The stand-alone window's item grid: the 61-value record it shows of the one item row, the
// checks of a cell typed in place (stored with the decimals it shows), the text import's two
// layouts, and that a new movement type keeps the items.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::test {
namespace {

using namespace manual;

// Checks the path of an item into the grid of the stand-alone window from three sources: a row
// built in code, lines of text and a staged electronic invoice. Typed edits go through the grid's
// own editing call, so acceptance, rounding, caption and total are seen as a user would meet them.
// Most tests start from window_with_a_row, whose single row has quantity 2, price 10 and CFOP
// 5.102, and the expected values after a refusal refer back to that row. Refusals show a message,
// for which the host is given an answer beforehand.
class ManualWindowItemsTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    clock.emplace(vb::DateTime::from_parts(2024, 3, 11, 10, 0, 0),
                  std::initializer_list<db::Connection*>{&Session().Connection()});
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto, moty_stat,"
        " moty_gera_nota, moty_inclusao_manual, moty_cfop_code) VALUES"
        " ('01VEND', 'VENDA MANUAL', 'S', 1, 0, 1, 1, '5102'),"
        " ('01OUTR', 'OUTRA SAIDA', 'S', 0, 0, 1, 1, '5949')");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_stat, cust_coun) VALUES"
        " ('01000001', '000001', 'Comercial Alfa', 'SP', 'BRASIL')");
    // The bar code is what the text import finds the product by; the lines built further down
    // carry this same number.
    conn().execute("UPDATE Product SET prod_bar__code = '789000000001' WHERE prod_pkey = 'P1'");
    // The situation 50 may already be in the register, hence the conflict clause.
    conn().execute(
        "INSERT INTO Situacao_Tributaria_IPI (csti_pkey) VALUES ('50')"
        " ON CONFLICT DO NOTHING");
  }
  void TearDown() override {
    Forms().unload<frmManual_Document_MDIFree>();
    clock.reset();
    InvoicingTest::TearDown();
  }
  // Gives a window with one item and page 2 in front. A pending value above zero marks the row as
  // a return with that balance, which then limits its quantity; the default of 0 leaves the
  // quantity unlimited by it.
  frmManual_Document_MDIFree& window_with_a_row(double pending = 0) {
    frmManual_Document_MDIFree& f = open_manual_document_window();
    f.cboTipoMovimento.user_select("VEND - VENDA MANUAL");
    f.perCliente.SetCode("000001");
    f.perCliente.RaiseLookup(ui::kLookupCode);
    f.optRecalcular_Itens_NAO.SetValue(true);  // the typed values stay as typed
    ItemLine l;
    l.product = "P1";
    l.code = "789000000001";
    l.description = "PRODUTO UM";
    l.cfop = "5.102";
    l.quantity = 2;
    l.unit_price = 10;
    l.pending = pending;
    f.add_item_row(item_row(l));
    f.rptItens.Populate();
    f.TabNota.user_select_tab(2);
    return f;
  }
  // Types `text` into the cell of the first row; true when the grid took it.
  bool type(frmManual_Document_MDIFree& f, int column, const std::string& text) {
    ui::ReportRow& row = const_cast<ui::ReportRow&>(f.rptItens.Rows().Row(0));
    // The column is found by its item index and not by its position on screen, so hidden columns
    // do not shift the target.
    return f.rptItens.user_edit(row, *f.rptItens.Columns().Find(column), text);
  }
  static const ui::ReportRecordItem& cell(frmManual_Document_MDIFree& f, int column) {
    return f.rptItens.Records().Record(0).Item(column);
  }
  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock;
};

TEST_F(ManualWindowItemsTest, TheGridShowsTheSixtyOneValueRecordOfTheOneRow) {
  frmManual_Document_MDIFree& f = window_with_a_row();
  const ui::ReportColumns& cols = f.rptItens.Columns();
  ASSERT_EQ(cols.Count(), kItemColumns) << "the rows keep all their cells";
  int shown = 0;
  // Hidden columns still count as columns: the grid keeps a cell for every item value and merely
  // shows 51 of them, so code that reads a cell by its index works whether or not it is visible.
  for (int i = 0; i < cols.Count(); ++i) shown += cols.Column(i).Visible() ? 1 : 0;
  EXPECT_EQ(shown, 51);
  EXPECT_FALSE(cols.Find(kICMSDeson)->Visible());
  EXPECT_FALSE(cols.Find(kIBSCBSvCBS)->Visible());
  EXPECT_EQ(cols.Find(kItemPed)->Caption(), "N° Item Ped");
  // The PIS and COFINS situations are offered from their registers.
  EXPECT_FALSE(cols.Find(kCSTPIS)->Constraints().empty());
  // The two situations differ in editing: the PIS cell accepts typing besides its list, while the
  // COFINS cell has that option off.
  EXPECT_TRUE(cols.Find(kCSTPIS)->ConstraintEdit());
  EXPECT_FALSE(cols.Find(kCSTCOFINS)->ConstraintEdit());
  EXPECT_EQ(f.rptItens.Records().Record(0).ItemCount(), kItemColumns);
}

TEST_F(ManualWindowItemsTest, ATypedCellIsCheckedAndStoredAsItIsShown) {
  // The value column is what the cell holds afterwards, so a refused entry lists the old content:
  // 2 for the quantity, 5.102 for the CFOP. Quantities keep four decimals (1,23456 becomes
  // 1.2346), unit prices six and rates two. Some entries are cut instead of refused: 501 becomes
  // 50, the 25-character code keeps its first 22, and PC-12-34-567 keeps the last six of its
  // digits, 234567. A COFINS situation of 1 is held as 1 and shown as 01.
  const struct {
    int column;
    const char* typed;
    const char* refusal;  // null when the cell takes it
    const char* value;
    const char* shown;
  } cases[] = {
      {kQtde, "1,2345", nullptr, "1.2345", "1,2345"},
      {kQtde, "1,23456", nullptr, "1.2346", "1,2346"},
      {kQtde, "abc", "O valor preenchido é inválido para este campo.", "2", ""},
      {kUnitario, "12,345678", nullptr, "12.345678", "12,345678"},
      {kICMS, "18,005", nullptr, "18", "18,00%"},
      {kValorICMS, "x1", "O valor preenchido é inválido para este campo.", "", ""},
      {kCFOP, "9.999",
       "O CFOP informado não foi localizado na relação de CFOP's do sistema. Se o cadastro "
       "interno estiver desatualizado, cadastre esse CFOP primeiro.",
       "5.102", ""},
      {kCFOP, "6102", nullptr, "6102", "6102"},
      {kCSTIPI, "77", "A CST do IPI informada é inválida ou inexistente.", "", ""},
      {kCSTIPI, "", nullptr, "", ""},
      {kCSTCOFINS, "501", nullptr, "50", "50"},
      {kCSTCOFINS, "1", nullptr, "1", "01"},
      {kCSOSN, "qualquer", nullptr, "", ""},  // not a Simples Nacional branch
      {kItemPed, "PC-12-34-567", nullptr, "234567", "234567"},
      {kCodigo, "1234567890123456789012345", nullptr, "1234567890123456789012", ""},
      {kSomaNota, "2", nullptr, "2", "NÃO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.column));
    // A new window for each case, because an accepted edit would otherwise become the starting
    // value of the next one.
    Forms().unload<frmManual_Document_MDIFree>();
    frmManual_Document_MDIFree& f = window_with_a_row();
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    EXPECT_EQ(type(f, c.column, c.typed), c.refusal == nullptr);
    const vb::Variant& v = cell(f, c.column).Value();
    // Cells hold either numbers or text; both are brought to text here, so 18.0 compares as 18 and
    // an empty cell as an empty string.
    EXPECT_EQ(v.is_number() ? fmt::format("{}", v.to_double()) : v.text_or_empty(), c.value);
    // An empty expected caption means that the caption is not checked, not that it must be blank.
    if (*c.shown) {
      EXPECT_EQ(cell(f, c.column).Caption(), c.shown);
    }
  }
}

TEST_F(ManualWindowItemsTest, AQuantityAboveThePendingReturnIsRefusedAndTheTotalFollows) {
  frmManual_Document_MDIFree& f = window_with_a_row(/*pending=*/10);
  // The limit is inclusive, so exactly 10 passes. It is compared with the new quantity alone: 7
  // after 10 is fine, as the two are not added together.
  EXPECT_TRUE(type(f, kQtde, "10"));
  EXPECT_TRUE(type(f, kQtde, "7"));
  // 7 x 10 = 70: the total follows the edit although recalculation of the items is off.
  EXPECT_EQ(cell(f, kTotal).Value().to_double(), 70);
  host.answer("A quantidade informada supera o saldo pendente de retorno, que é de 10 unidades.",
              ui::vbOK);
  EXPECT_FALSE(type(f, kQtde, "10,5"));
  EXPECT_EQ(cell(f, kQtde).Value().to_double(), 7);
}

TEST_F(ManualWindowItemsTest, TextImportReadsBothLayoutsAndRefusesAnyOther) {
  frmManual_Document_MDIFree& f = open_manual_document_window();
  const std::string code = "789000000001";
  // Layout 1 holds the code in the first 30 characters, filled with blanks, and the quantity right
  // after it; 001,5 reads as 1.5. Layout 2 starts with 10 other characters, then the 30 of the
  // code and 14 more, so its quantity begins after 54 characters and may have leading blanks.
  const std::string layout1 = code + std::string(30 - code.size(), ' ') + "001,5";
  const std::string layout2 = std::string(10, ' ') + code + std::string(30 - code.size(), ' ') +
                              std::string(14, ' ') + "            2,5";
  auto r = f.import_text_lines({layout1}, 2, 1);
  EXPECT_EQ(r.imported, 1);
  // A line whose product is not found is reported in unknown and does not stop the others. The
  // imported count is per call, which is why it is 1 again although the grid now has two rows.
  r = f.import_text_lines({layout2, "nada"}, 2, 2);
  EXPECT_EQ(r.imported, 1);
  EXPECT_EQ(r.unknown.size(), 1u);
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(kQtde).Value().to_double(), 1.5);
  EXPECT_EQ(f.rptItens.Records().Record(1).Item(kQtde).Value().to_double(), 2.5);
  r = f.import_text_lines({layout1}, 2, 3);
  // An unknown layout is reported in the result and not thrown, and the rows imported earlier stay
  // in the grid.
  EXPECT_EQ(r.error, "Layout de importação desconhecido: 3.");
  EXPECT_EQ(r.imported, 0);
  EXPECT_EQ(f.rptItens.Records().Count(), 2);
}

TEST_F(ManualWindowItemsTest, AStagedNfeKeepsTheDecimalsOfItsQuantitiesAndPrices) {
  frmManual_Document_MDIFree& f = window_with_a_row();
  f.Criar_Colunas_Itens();
  conn().execute(
      "INSERT INTO NFE_IDE (ide_id) VALUES (81); INSERT INTO NFE_Prod (prod_id, prod_ide_id,"
      " prod_nItem, prod_pkey, prod_CFOP, prod_qCom, prod_vUnCom, prod_xProd) VALUES"
      " (1, 81, 1, 'P1', '5102', 1.2345, 10.123456, 'PRIMEIRO')");
  // Loads the staged invoice by its ide_id, to which the product row points through prod_ide_id.
  // The row added by hand is gone afterwards, as the count of one shows.
  f.Preencher_Nota_XML("81");
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  EXPECT_EQ(cell(f, kQtde).Value().to_double(), 1.2345);
  EXPECT_EQ(cell(f, kQtde).Caption(), "1,2345");
  EXPECT_EQ(cell(f, kUnitario).Value().to_double(), 10.123456);
  EXPECT_EQ(cell(f, kUnitario).Caption(), "10,123456");
  // The amount is rounded to cents only after multiplying. Had the factors been cut to two
  // decimals first, 1.23 x 10.12 would give 12.45 instead of 12.50.
  EXPECT_EQ(cell(f, kTotal).Value().to_double(), 12.5) << "1.2345 x 10.123456 = 12.4974...";
}

}  // namespace
}  // namespace invoicing::test
