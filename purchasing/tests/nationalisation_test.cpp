// The nationalisation of import purchase orders: the open items listed through their unit
// masks and filtered by product type, the mask agreement of the orders, the cells' checks and
// the taxes they recompute, the checks of the ticked rows, the lines and receipts built from
// them, the column edit, and the browse's command that opens the screen.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/screens/inbound/audit/frmDI.h"
#include "purchasing/screens/inbound/audit/frmDI_Detail.h"
#include "purchasing/screens/inbound/audit/frmNacionalizacao_New.h"

namespace purchasing::nationalisation {
namespace {

using Strings = std::vector<std::string>;
using import::frmDI;

// Signs in a session for branch state SP and seeds one supplier, three products and two orders.
// The static helpers find rows by order item key rather than by position, so a test stays valid
// when the filter or the sort moves rows. Edits and button clicks go through the grid control and
// so reach the form's own handlers, while ticks are set directly on the record.
class NationalisationTest : public voq::test::SessionTest {
 protected:
  // The item rows are picked for their edges: I1 is partly delivered and has blanks around its
  // description, I2 has the mask M12 (1 CX is 12 UN), I3 has nothing left open, I4 leaves 2.999
  // open and has a blank mask, and I5 belongs to the second order. Changing a quantity here shifts
  // the figures expected in several tests.
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Session().BranchState = "SP";
    conn().execute_script(R"(
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_stat)
  VALUES ('01000007', '000007', 'SHENZHEN PARTS', 'EX');
INSERT INTO Product_Type (tipr_code, tipr_desc) VALUES ('MP', ' MATERIA PRIMA '), ('RV', 'REVENDA');
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_tipr_fkey,
  prod_fisc_clas, prod_prmo_fkey)
  VALUES ('PA', 'A-1', 'CHIP', 'UN', 'MP', '8542.31.90', 'FT1'),
         ('PB', 'B-1', 'CABO', 'MT', NULL, '', ''),
         ('PC', 'C-1', 'CAIXA', 'PC', 'RV', '', '');
INSERT INTO Product_Unit_Conversion (pumc_pkey, pumc_orig_unme_fkey, pumc_orig_qtde,
  pumc_dest_unme_fkey, pumc_dest_qtde) VALUES ('M12', 'CX', 1, 'UN', 12), ('GONE0', 'CX', 1, 'UN', 0);
INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey)
  VALUES ('B1', '000101', '01000007'), ('B2', '000102', '01000007');
INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_prod_desc, buoi_qty,
  buoi_deli_qty, buoi_canc_qty, buoi_unit_pric, buoi_pumc_fkey)
  VALUES ('I1', 'B1', 'PB', ' CABO BLINDADO ', 10, 4, 2, 12.3456, NULL),
         ('I2', 'B1', 'PA', 'CHIP', 5, 0, 0, 2, 'M12'),
         ('I3', 'B1', 'PC', 'CAIXA', 10, 4, 6, 1, NULL),
         ('I4', 'B1', 'PC', 'CAIXA 2', 3.999, 1, 0, 1, ''),
         ('I5', 'B2', 'PB', 'CABO', 1, 0, 0, 1, NULL);
INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_gera_nota,
  moty_cfop_code, moty_cfop_oust, moty_cfop_ouco)
  VALUES ('013102', '3102', 'COMPRA IMPORTACAO', 'E', 1, '1.102', '2.102', '3.102'),
         ('015102', '5102', 'VENDA', 'S', 1, '5.102', '6.102', '7.102');
INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default)
  VALUES ('1', 'SERIE UM', 0, 1);
)");
  }
  // The forms are unloaded while the session still exists, and the services object is put back to
  // its default value so that nothing set on it carries over into the next test.
  void TearDown() override {
    Forms().unload<frmDI>();
    Forms().unload<frmNacionalizacao_New>();
    nationalisation_services() = {};
    SessionTest::TearDown();
  }
  // Unloads any earlier instance first, so each call starts from a new form. The mask switch is
  // set before VoqLoad so that the first load already uses it. The result of VoqLoad is checked
  // with EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
  frmNacionalizacao_New& open(std::vector<std::string> orders = {"B1"}, bool masks = true) {
    Forms().unload<frmNacionalizacao_New>();
    frmNacionalizacao_New& f = Forms().get<frmNacionalizacao_New>();
    f.Load();
    f.chkMask.SetValue(masks ? ui::vbChecked : ui::vbUnchecked);
    EXPECT_TRUE(f.VoqLoad(orders, ""));
    f.Show();
    return f;
  }
  // Searches the grid's records and returns the record, which holds the cells and the index that
  // Declaracoes takes. A missing item throws, which ends the test as a failure instead of handing
  // back an invalid reference.
  static ui::ReportRecord& row(frmNacionalizacao_New& f, const std::string& item) {
    for (int i = 0; i < f.rptNacion.Records().Count(); ++i) {
      ui::ReportRecord& r = f.rptNacion.Records().Record(i);
      if (r.Item(kBuoiKey).Value().text_or_empty() == item) return r;
    }
    throw std::runtime_error("no row of " + item);
  }
  // Reads the displayed rows in their order, so comparing the result checks the filter and the
  // sort together.
  static Strings items(frmNacionalizacao_New& f) {
    Strings out;
    for (const ui::ReportRow* r : f.rptNacion.Rows())
      out.push_back(r->Record()->Item(kBuoiKey).Value().text_or_empty());
    return out;
  }
  // Same search as row(), but over the displayed rows, because user_edit and user_click_button
  // take a ReportRow and not a record.
  static ui::ReportRow& shown(frmNacionalizacao_New& f, const std::string& item) {
    for (ui::ReportRow* r : f.rptNacion.Rows())
      if (r->Record()->Item(kBuoiKey).Value().text_or_empty() == item) return *r;
    throw std::runtime_error("no row of " + item);
  }
  // Enters text as a user would and returns false when the form refuses it. Callers that only
  // prepare data ignore the result.
  static bool edit(frmNacionalizacao_New& f, const std::string& item, int column,
                   const std::string& typed) {
    return f.rptNacion.user_edit(shown(f, item), *f.rptNacion.Columns().Find(column),
                                 vb::Variant(typed));
  }
  static void tick(frmNacionalizacao_New& f, const std::string& item) {
    row(f, item).Item(kS).SetChecked(true);
  }
  // The text the cell shows. It can differ from what value() returns: a price typed as 1,2345 is
  // shown in full but held as 1.23, so tests check the two separately.
  static std::string cell(frmNacionalizacao_New& f, const std::string& item, int column) {
    return row(f, item).Item(column).display_text();
  }
  static double value(frmNacionalizacao_New& f, const std::string& item, int column) {
    return row(f, item).Item(column).Value().to_double();
  }

  // Replies and modal handlers are given to the host before the action that needs them, since that
  // action runs to its end, dialogs included, before the next line of the test.
  ui_test::TestHost host;
};

// Covers the initial load, then the reloads caused by the type filter and the mask switch. I1, I2
// and I4 suffice for this: one has no product type, one has type MP and a mask, and one has a
// fractional open quantity.
TEST_F(NationalisationTest, TheOpenItemsAreListedThroughTheirMasksByProduct) {
  frmNacionalizacao_New& f = open();
  EXPECT_EQ(f.Caption(), kNationalisationCaption);
  EXPECT_EQ(f.Fornecedor(), "01000007");
  // I3 is ordered 10, delivered 4 and cancelled 6: nothing is open. Rows by product key.
  EXPECT_EQ(items(f), (Strings{"I2", "I1", "I4"}));
  // Masked: 5 boxes shown as 60 units, the factor 5 / 60 kept.
  EXPECT_EQ(cell(f, "I2", kUN), "UN");
  EXPECT_EQ(cell(f, "I2", kEncomendado), "60,0000");
  // The factor leads from the shown unit back to the ordered one: 60 units × 5/60 are the 5 boxes
  // of the order.
  EXPECT_DOUBLE_EQ(value(f, "I2", kFactor), 5.0 / 60);
  // Unmasked: the open quantity cut to cents (2.999 → 2,99), the order's price cut too.
  EXPECT_EQ(cell(f, "I4", kRecebido), "2,9900");
  // The stored number is compared as well as the text, which shows that the cut applies to the
  // value itself and not just to its display.
  EXPECT_DOUBLE_EQ(value(f, "I4", kRecebido), 2.99);
  EXPECT_EQ(cell(f, "I1", kEncomendado), "6,0000");  // 10 − 4; the cancelled 2 only filter
  EXPECT_EQ(cell(f, "I1", kUnitarioEx), "12,3400");
  EXPECT_EQ(cell(f, "I1", kProduto), "CABO BLINDADO");
  EXPECT_EQ(cell(f, "I1", kPedido), "000101");
  EXPECT_EQ(cell(f, "I1", kDI), "NÃO");
  EXPECT_EQ(cell(f, "I1", kCSTICMS), "00");
  EXPECT_EQ(cell(f, "I1", kCSTPIS), "01");
  EXPECT_EQ(row(f, "I1").Item(kRecebido).BackColor(), Session().HighlightColor);
  EXPECT_NE(row(f, "I1").Item(kPedido).BackColor(), Session().HighlightColor);
  // Two movement types are seeded; the one with 'S' in moty_tipo must not be offered.
  EXPECT_EQ(f.cboTipoMovimento.ListCount(), 1);
  EXPECT_EQ(f.cboTipoMovimento.List(0), "3102 - COMPRA IMPORTACAO");
  EXPECT_EQ(f.cboTipo_Produto.List(2), "MP - MATERIA PRIMA");

  // The filter and the mask switch reload with what is chosen, dropping every edit.
  edit(f, "I1", kUnitarioRS, "3");
  // Entry 1 stands for products without a type: PB, the product of I1, has NULL there. Entry 0
  // lifts the filter, and the seeded types follow from entry 2.
  f.cboTipo_Produto.user_select(1);
  EXPECT_EQ(items(f), (Strings{"I1"}));
  f.cboTipo_Produto.user_select(2);
  EXPECT_EQ(items(f), (Strings{"I2"}));
  f.chkMask.SetValue(ui::vbUnchecked);
  EXPECT_EQ(items(f), (Strings{"I2"}));
  EXPECT_EQ(cell(f, "I2", kEncomendado), "5,0000");
  // The mask's target unit and the product's own unit are both UN, so this text is the same with
  // and without the mask. The quantity and the factor tell the two states apart.
  EXPECT_EQ(cell(f, "I2", kUN), "UN");
  EXPECT_DOUBLE_EQ(value(f, "I2", kFactor), 1);
  f.cboTipo_Produto.user_select(0);
  // The price of 3 typed before the first filter change is gone, since each reload builds the rows
  // afresh from the orders.
  EXPECT_DOUBLE_EQ(value(f, "I1", kUnitarioRS), 0);
}

// Two items conflict when they have the same product but different masks. The order they come from
// does not matter, so B4 conflicts on its own: its PC items carry M12 and GONE0.
TEST_F(NationalisationTest, TheOrdersAgreeOnMasksUnlessAProductCarriesTwo) {
  conn().execute_script(R"(
INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey) VALUES ('B3', '3', '01000007'),
  ('B4', '4', '01000007');
INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty, buoi_pumc_fkey)
  VALUES ('J1', 'B3', 'PA', 1, 'M12'), ('J2', 'B4', 'PA', 1, 'M12 '), ('J3', 'B4', 'PB', 1, ''),
         ('J4', 'B4', 'PB', 1, NULL), ('J5', 'B4', 'PC', 1, 'M12'), ('J6', 'B4', 'PC', 1, 'GONE0');
)");
  frmNacionalizacao_New& f = open();
  struct Case {
    Strings orders;
    bool agree;
  };
  for (const Case& c : {Case{{"B3", "B2"}, true}, Case{{"B3", "B1"}, true}, Case{{"B4"}, false},
                        Case{{"B3", "B4"}, false}}) {
    SCOPED_TRACE(c.orders.back());
    EXPECT_EQ(f.Verify_Masks_Exceptions(c.orders), c.agree);
  }
  // Without J6 the remaining pairs must count as equal: 'M12' and 'M12 ' for PA, which differ by a
  // trailing blank, and '' and NULL for PB.
  conn().execute("DELETE FROM Buy_Order_Iten WHERE buoi_pkey = 'J6'");
  EXPECT_TRUE(f.Verify_Masks_Exceptions({"B3", "B4"}));  // same mask, blank or none alike
}

// A typed cell has a caption and a value, and each column has its own rule for deriving them from
// the text. The refused entries and the recomputed taxes then build on the cells left by the
// earlier edits.
TEST_F(NationalisationTest, TypedCellsAreCheckedCutAndRecomputeTheirTax) {
  frmNacionalizacao_New& f = open();
  struct Case {
    int column;
    const char* typed;
    const char* caption;
    double value;
  };
  // The ICMS base 10,127 is shown rounded as 10,13 but held cut as 10.12, while the II value is
  // rounded in both. Codes are trimmed, padded to two digits ("1" becomes "01") or taken from the
  // front of "code - description".
  for (const Case& c :
       {Case{kUnitarioRS, "1,2345", "1,2345", 1.23}, Case{kBCICMS, "10,127", "10,13", 10.12},
        Case{kValorII, "10,127", "10,13", 10.13}, Case{kPercPIS, "1,659", "1,66%", 1.65},
        Case{kCSTIPI, " 02 ", "02", 0}, Case{kCSTPIS, "1", "01", 1},
        Case{kCSTCOFINS, "50 - OPERACAO", "50", 50}}) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(edit(f, "I1", c.column, c.typed));
    EXPECT_EQ(cell(f, "I1", c.column), c.caption);
    // A zero in the table means that the value is not compared; only the IPI code row uses it.
    if (c.value != 0) EXPECT_DOUBLE_EQ(value(f, "I1", c.column), c.value);
  }
  // Refused: the cell keeps what it had.
  host.answer("O valor preenchido é inválido para este campo.", ui::vbOK);
  EXPECT_FALSE(edit(f, "I1", kBCICMS, "dez"));
  EXPECT_EQ(cell(f, "I1", kBCICMS), "10,13");
  host.answer("A CST do IPI informada é inválida ou inexistente.", ui::vbOK);
  EXPECT_FALSE(edit(f, "I1", kCSTIPI, "77"));
  EXPECT_EQ(cell(f, "I1", kCSTIPI), "02");
  // Blank text is accepted and empties the IPI code, unlike an unknown code such as 77.
  ASSERT_TRUE(edit(f, "I1", kCSTIPI, "  "));
  EXPECT_EQ(cell(f, "I1", kCSTIPI), "");

  // Base × rate, whichever is typed last.
  edit(f, "I1", kPercICMS, "18");
  edit(f, "I1", kBCICMS, "1000");
  EXPECT_EQ(cell(f, "I1", kValorICMS), "180,00");
  // The IPI value follows the quantity and the price after its rate.
  edit(f, "I1", kRecebido, "5");
  edit(f, "I1", kUnitarioRS, "2");
  // 5 × 2,00 at 10% gives 1,00. Raising the quantity to 6 then gives 1,20 without the rate being
  // typed again.
  edit(f, "I1", kPercIPI, "10");
  EXPECT_EQ(cell(f, "I1", kValorIPI), "1,00");
  edit(f, "I1", kRecebido, "6");
  EXPECT_EQ(cell(f, "I1", kValorIPI), "1,20");
  EXPECT_DOUBLE_EQ(value(f, "I1", kValorIPI), 1.2);
}

// Runs the row checks directly first, then through the command, where the movement type and the
// series are asked for before them.
TEST_F(NationalisationTest, TheTickedRowsNeedAPriceAndAQuantity) {
  frmNacionalizacao_New& f = open();
  const char* price = "Todos os valores nacionalizados de produto devem ser superior a zero.";
  const char* qty = "Os produtos a serem nacionalizados devem ter a qtde recebida maior que zero.";
  struct Case {
    const char* price;
    const char* qty;
    const char* message;
  };
  // With both at zero the price message comes, so the price is checked before the quantity. 0,004
  // and 0,001 are above zero as typed but are refused like zero, in line with amounts kept to two
  // decimals.
  for (const Case& c : {Case{"0", "0", price}, Case{"0,004", "1", price}, Case{"-1", "1", price},
                        Case{"1", "0", qty}, Case{"1", "0,001", qty}, Case{"1", "1", nullptr}}) {
    SCOPED_TRACE(std::string(c.price) + " " + c.qty);
    edit(f, "I1", kUnitarioRS, c.price);
    edit(f, "I1", kRecebido, c.qty);
    tick(f, "I1");
    if (c.message) host.answer(c.message, ui::vbOK);
    EXPECT_EQ(f.Validar_Selecao(), c.message == nullptr);
  }
  f.cmdDesmarcar_Click();
  host.answer("Nenhum produto foi selecionado para nacionalização.", ui::vbOK);
  EXPECT_FALSE(f.Validar_Selecao());
  // I4 was never ticked by hand, so its check shows that the command reaches rows other than I1.
  f.cmdMarcar_Click();
  EXPECT_TRUE(row(f, "I4").Item(kS).Checked());

  // The command asks for the movement type, then the series, then checks and confirms.
  f.cboSerie.SetListIndex(-1);
  // The command stops at the first thing that is lacking, so each click brings one message. The
  // test then supplies that item and clicks again to reach the next check.
  host.answer("Selecione um tipo de movimento adequado primeiro.", ui::vbOK);
  f.cmdNacionalizar.user_click();
  f.cboTipoMovimento.SetListIndex(0);
  host.answer("Selecione a série do documento gerado primeiro.", ui::vbOK);
  f.cmdNacionalizar.user_click();
  f.cboSerie.SetListIndex(0);
  host.answer(price, ui::vbOK);  // I2 is ticked without a price
  f.cmdNacionalizar.user_click();
  EXPECT_TRUE(f.Visible());
}

// Neighbouring ticked rows of one product merge into a single line, while each row keeps its own
// receipt. The grid lists the rows by product, which brings I1 and I5 together although they
// belong to different orders.
TEST_F(NationalisationTest, TickedRowsOfOneProductInARowMakeOneLineAndEachItsReceipt) {
  conn().execute_script(R"(
INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_prod_desc, buoi_qty,
  buoi_deli_qty, buoi_unit_pric, buoi_pumc_fkey)
  VALUES ('I6', 'B2', 'PA', 'CHIP', 2, 0, 1, 'M12');
)");
  frmNacionalizacao_New& f = open({"B1", "B2"});
  EXPECT_EQ(items(f), (Strings{"I2", "I6", "I1", "I5", "I4"}));
  // The rows are filled in the order I1, I5, I2, yet the lines and receipts below come out in grid
  // order, with PA first.
  for (const auto& [item, qty, icms_value, rate] :
       std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
           {"I1", "2", "10", "18"}, {"I5", "3", "15", "12"}, {"I2", "24", "0", "0"}}) {
    tick(f, item);
    edit(f, item, kRecebido, qty);
    edit(f, item, kUnitarioRS, "1,5");
    // The rate goes in before the tax value because typing a rate recomputes the value from the
    // base. The base is zero here, so the reverse order would wipe out the typed value.
    edit(f, item, kPercICMS, rate);
    edit(f, item, kValorICMS, icms_value);
  }
  edit(f, "I2", kCSTIPI, "");
  f.Montar_Linhas();
  // This must be an ASSERT, as the lines below index into the collection.
  ASSERT_EQ(f.collItens().size(), 2u);
  const Cls_Nacionalization& chip = f.collItens()[0];
  EXPECT_EQ(chip.Prod_Pkey, "PA");
  EXPECT_DOUBLE_EQ(chip.Qtde_Recebida_Mascarada, 24);
  EXPECT_DOUBLE_EQ(chip.Multiplicador_Mascara, 1.0 / 12);  // in full, not 0,08
  EXPECT_DOUBLE_EQ(chip.Qtde_Recebida, 2);
  EXPECT_EQ(chip.CST_IPI, "00");
  EXPECT_EQ(chip.CST_ICMS_B, "00");
  // Quantities and tax values are summed, 2 + 3 = 5 and 10 + 15 = 25, whereas the rate and the
  // item key are those of the first row. The link to I5 therefore survives only in the receipts.
  const Cls_Nacionalization& cable = f.collItens()[1];
  EXPECT_DOUBLE_EQ(cable.Qtde_Recebida_Mascarada, 5);
  EXPECT_DOUBLE_EQ(cable.ICMS_Valor, 25);
  EXPECT_DOUBLE_EQ(cable.ICMS_Aliquota, 18);  // the first row's
  EXPECT_EQ(cable.Buoi_Pkey, "I1");
  ASSERT_EQ(f.collRecebimentos().size(), 3u);
  EXPECT_EQ(f.collRecebimentos()[0].Buoi_Pkey, "I2");
  EXPECT_DOUBLE_EQ(f.collRecebimentos()[0].Qtde_Recebida, 2);  // 24 units are two boxes
  EXPECT_EQ(f.collRecebimentos()[2].Buoi_Pkey, "I5");
  EXPECT_DOUBLE_EQ(f.collRecebimentos()[2].Qtde_Recebida, 3);
}

// Choosing an entry of the column list asks for a value, checks it, asks for confirmation and then
// writes it to the ticked rows. I2 stays unticked throughout as the control row.
TEST_F(NationalisationTest, TheColumnEditRepeatsAValueOverTheTickedRowsOnly) {
  frmNacionalizacao_New& f = open();
  tick(f, "I1");
  tick(f, "I4");
  edit(f, "I1", kBCICMS, "100");
  // Returns to entry 0 first so that every choice is a change of selection, then picks the entry
  // by the start of its text. FAIL leaves only this lambda, not the test.
  auto choose = [&f](const char* caption) {
    f.cboColuna.SetListIndex(0);
    for (int i = 0; i < f.cboColuna.ListCount(); ++i)
      if (f.cboColuna.List(i).rfind(caption, 0) == 0) return f.cboColuna.user_select(i);
    FAIL() << caption;
  };
  const char* confirm = "Confirma a repetição desse valor em todos os itens selecionados?";
  const char* bad_rate = "O valor informado deve ser numérico e estar entre 0 e 100";
  const char* bad_code = "A CST informada não consta na relaçãod e CST válidas.";
  // Refused answers write nothing.
  struct Refused {
    const char* entry;
    std::optional<std::string> typed;
    const char* message;
  };
  // The check comes before the confirmation, so no reply to the latter is prepared. An input box
  // that returns no text is refused like a bad number. A code must be entered alone here: "50 -
  // OUTRAS" is refused, although a cell accepts a code followed by its description.
  for (const Refused& r :
       {Refused{"ICMS Alíquota", "-1", bad_rate}, Refused{"ICMS Alíquota", "100,5", bad_rate},
        Refused{"PIS Alíquota", "abc", bad_rate},
        Refused{"COFINS Alíquota", std::nullopt, bad_rate}, Refused{"CST ICMS A", "9", bad_code},
        Refused{"CST ICMS B", "99", bad_code}, Refused{"CST PIS", "50 - OUTRAS", bad_code}}) {
    SCOPED_TRACE(r.entry);
    host.answer_input(r.typed);
    host.answer(r.message, ui::vbOK);
    choose(r.entry);
  }
  EXPECT_EQ(cell(f, "I1", kPercICMS), "0%");
  // No to the confirmation writes nothing either.
  host.answer_input("12");
  host.answer(confirm, ui::vbNo);
  choose("ICMS Alíquota");
  EXPECT_EQ(cell(f, "I1", kPercICMS), "0%");

  host.answer_input("12,346");
  host.answer(confirm, ui::vbYes);
  choose("ICMS Alíquota");
  EXPECT_EQ(cell(f, "I1", kPercICMS), "12,35%");
  // 12,346 is stored rounded as 12.35, unlike the PIS rate typed into a cell, where 1,659 is held
  // as 1.65. On I1's base of 100 this makes a tax value of 12,35.
  EXPECT_DOUBLE_EQ(value(f, "I4", kPercICMS), 12.35);
  EXPECT_EQ(cell(f, "I1", kValorICMS), "12,35");  // the value follows the new rate
  EXPECT_EQ(cell(f, "I2", kPercICMS), "0%");      // not ticked
  EXPECT_EQ(f.cboColuna.ListIndex(), 0);
  // An empty IPI code is written as "00" here, while blank text typed into the cell leaves it
  // empty.
  for (const auto& [entry, typed, column, caption] :
       std::vector<std::tuple<const char*, const char*, int, const char*>>{
           {"CST PIS", "50", kCSTPIS, "50"},
           {"CST ICMS A", "2", kCSTA, "2"},
           {"CST ICMS B", "20", kCSTICMS, "20"},
           {"CST IPI", "", kCSTIPI, "00"}}) {
    SCOPED_TRACE(entry);
    host.answer_input(std::string(typed));
    host.answer(confirm, ui::vbYes);
    choose(entry);
    EXPECT_EQ(cell(f, "I4", column), caption);
    EXPECT_NE(cell(f, "I2", column), caption);
  }
  // One list of declarations for every ticked row; an empty one takes their lists away.
  host.on_modal<frmDI>([](frmDI& d) {
    import::Cls_DI_Detail one;
    one.Numero = "DI1";
    d.Objeto_DI()->Adicionar_DI(one);
    d.cmdSalvar.user_click();
  });
  host.answer(confirm, ui::vbYes);
  choose("DI - Declaração de Importação");
  EXPECT_EQ(cell(f, "I1", kDI), "SIM");
  // Checked first because two null lists would also pass the equality below. That equality
  // compares the list objects themselves: both rows hold the same one, so a change made to it is
  // seen from either row.
  ASSERT_NE(f.Declaracoes(row(f, "I1").Index()), nullptr);
  EXPECT_EQ(f.Declaracoes(row(f, "I1").Index()), f.Declaracoes(row(f, "I4").Index()));
  EXPECT_EQ(f.Declaracoes(row(f, "I2").Index()), nullptr);
  // This handler adds nothing before saving, so an empty list is what gets applied.
  host.on_modal<frmDI>([](frmDI& d) { d.cmdSalvar.user_click(); });
  host.answer(confirm, ui::vbYes);
  choose("DI - Declaração de Importação");
  EXPECT_EQ(cell(f, "I4", kDI), "NÃO");
  EXPECT_EQ(f.Declaracoes(row(f, "I4").Index()), nullptr);
}

TEST_F(NationalisationTest, TheDeclarationButtonEditsTheRowsOwnList) {
  frmNacionalizacao_New& f = open();
  host.on_modal<frmDI>([](frmDI& d) {
    import::Cls_DI_Detail one;
    one.Numero = "DI7";
    d.Objeto_DI()->Adicionar_DI(one);
    d.cmdSalvar.user_click();
  });
  f.rptNacion.user_click_button(shown(f, "I1"), *f.rptNacion.Columns().Find(kDI));
  EXPECT_EQ(cell(f, "I1", kDI), "SIM");
  // Kept beyond the first click so that the second dialog can be shown to edit this very object
  // and not a copy.
  const auto held = f.Declaracoes(row(f, "I1").Index());
  ASSERT_NE(held, nullptr);
  // The next click edits that same list; removing its declaration leaves the row without one.
  host.on_modal<frmDI>([&held](frmDI& d) {
    EXPECT_EQ(d.Objeto_DI(), held);
    d.Objeto_DI()->Remover_DI("DI7");
    d.cmdSalvar.user_click();
  });
  f.rptNacion.user_click_button(shown(f, "I1"), *f.rptNacion.Columns().Find(kDI));
  EXPECT_EQ(cell(f, "I1", kDI), "NÃO");
  EXPECT_EQ(f.Declaracoes(row(f, "I1").Index()), nullptr);
}

// I7 adds product PA to B2 without a mask, against M12 on I2 in B1. A mask on one side and none on
// the other is already a conflict.
TEST_F(NationalisationTest, AMaskConflictIsAskedAndYesShowsRealQuantities) {
  conn().execute(
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
      " buoi_deli_qty, buoi_pumc_fkey) VALUES ('I7', 'B2', 'PA', 1, 0, '')");
  const char* question =
      "Ao menos um produto existente em mais de um pedido selecionado possui máscara conflitante "
      "entre ambos. Se os pedidos forem nacionalizados, não será possível utilizar a máscara na "
      "nota fiscal gerada, somente as quantidades e unidades reais desta mercadoria. Deseja "
      "continuar?";
  host.answer(question, ui::vbNo);
  open_nationalisation({"B1", "B2"});
  // The expectations inside the handler run only if the screen opens, so this flag proves that it
  // did.
  bool shown_screen = false;
  host.on_modal<frmNacionalizacao_New>([&](frmNacionalizacao_New& f) {
    shown_screen = true;
    EXPECT_EQ(f.chkMask.Value(), ui::vbUnchecked);
    // The switch is locked as well as off, so the masks cannot be turned back on for orders that
    // disagree.
    EXPECT_FALSE(f.chkMask.Enabled());
    EXPECT_EQ(cell(f, "I2", kEncomendado), "5,0000");
    // The screen is modal: open_nationalisation returns only once the handler has closed it.
    f.cmdSair.user_click();
  });
  host.answer(question, ui::vbYes);
  open_nationalisation({"B1", "B2"});
  EXPECT_TRUE(shown_screen);
  // One order: no question, the masks apply.
  host.on_modal<frmNacionalizacao_New>([&](frmNacionalizacao_New& f) {
    EXPECT_EQ(f.chkMask.Value(), ui::vbChecked);
    EXPECT_EQ(cell(f, "I2", kEncomendado), "60,0000");
    f.cmdSair.user_click();
  });
  open_nationalisation({"B1"});
}

}  // namespace
}  // namespace purchasing::nationalisation
