// The assembly wizard on the real database: a product assembled from components through the
// menu command, its figures, its checks, its alteration, and two workstations saving at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/support.h"
#include "production/confection/tests/confection_fixture.h"
#include "production/screens/confection/frmProduct_Mount.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace {

namespace cf = production::confection;

// Drives the assembly wizard page by page as a user would and then reads the saved rows back with
// SQL. The first test goes through the menu command, the second loads the form directly on seeded
// rows, and the third skips the form and calls cf::save from two processes. Products, customer,
// code schema and factory setting come from the base fixture. Dialog answers are queued on the
// shared host before the click that raises the dialog, so the order of answer and click matters.
class AssemblyTest : public confection_test::ConfectionTest {
 protected:
  // A component entered by its code with a quantity and, when the size field shows, a size.
  void add_component(cf::frmProduct_Mount& f, const std::string& code, const std::string& qty,
                     const std::string& cost) {
    // The look-up comes first, and each lost-focus handler is called by hand after its text is
    // set, as leaving the box would do, before the line is added.
    f.txtProd_Code.SetText(code);
    f.look_up(&f.txtProd_Code, false);
    f.txtQtde.SetText(qty);
    f.item_box_LostFocus(f.txtQtde);
    f.txtCustoUnitario.SetText(cost);
    f.item_box_LostFocus(f.txtCustoUnitario);
    f.cmdAdd_Click();
  }
  // The product page filled for a new product, every tax situation chosen.
  void fill_product(cf::frmProduct_Mount& f) {
    // The typed code 010101 is the fixture's family key 01010101 without its leading 01. The five
    // tax lists are left to the caller, which first checks the refusal without them.
    f.txtFal3_Code.SetText("010101");
    f.look_up(&f.txtFal3_Code, false);
    f.txtDesc.SetText("Kit de tela");
    f.txtAlia.SetText("KIT");
    f.txtFisc_Clas.SetText("73144100");
    f.look_up(&f.txtFisc_Clas, false);
    f.txtUnit.SetText("PC");
    f.look_up(&f.txtUnit, false);
    f.cboPadrao.SetListIndex(0);
  }
};

TEST_F(AssemblyTest, TheMenuAssemblesAProductFromItsComponentsWithCostAndPrices) {
  // This walk is only registered here. It runs when the command near the end of the test opens the
  // form, so the queries after that see what it saved. A failed ASSERT inside leaves the lambda,
  // not the test.
  host.on_modal<cf::frmProduct_Mount>([&](cf::frmProduct_Mount& f) {
    f.optNovo.SetValue(true);
    f.cmdForw_Click();
    ASSERT_EQ(f.CurrentPage(), 1);
    host.answer(ui::vbOK);
    f.cmdForw_Click();
    EXPECT_EQ(host.dialog_texts().back(),
              "Não é possível prosseguir sem a adição de pelo menos 1 produto!");
    host.answer(ui::vbOK);
    // The zero quantity is refused, and the count of two lines further down shows that this
    // attempt added nothing.
    add_component(f, "TUBO", "0", "10");
    EXPECT_EQ(host.dialog_texts().back(), "Quantidade inválida!");
    add_component(f, "TUBO", "1,5", "10");
    add_component(f, "TELA", "0,125", "10");
    ASSERT_EQ(f.lvwItens.ItemCount(), 2);
    // Numbers use a decimal comma. A line without a size costs quantity times unit cost: 1,5 x 10
    // = 15,00 and 0,125 x 10 = 1,25, which add up to 16,25. The quantity total simply adds both
    // lines, whatever their units.
    EXPECT_EQ(f.lvwItens.Item(1).SubItems(1), "1,50000");
    EXPECT_EQ(f.lvwItens.Item(1).SubItems(2), "N/A");
    EXPECT_EQ(f.lvwItens.Item(1).SubItems(5), "15,00");
    EXPECT_EQ(f.lvwItens.Item(2).SubItems(5), "1,25");
    EXPECT_EQ(f.panSomaQtde.Caption(), "1,62500");
    EXPECT_EQ(f.panCustoItens0.Caption(), "16,25");
    f.cmdForw_Click();
    ASSERT_EQ(f.CurrentPage(), 2);
    fill_product(f);
    // The tax situations are required, one at a time.
    host.answer(ui::vbOK);
    f.cmdForw_Click();
    EXPECT_EQ(host.dialog_texts().back(), "Informe corretamente a CST Origem do produto.");
    f.cboSituacao_Trib_A.SetListIndex(0);
    f.cboSituacao_Trib_B.SetListIndex(0);
    f.cboCST_PIS.SetListIndex(0);
    f.cboCST_COFINS.SetListIndex(0);
    f.cboCST_IPI.SetListIndex(0);
    f.cmdForw_Click();
    ASSERT_EQ(f.CurrentPage(), 3);
    EXPECT_EQ(f.txtGastosGerais.Text(), "0,00");
    // The overhead is added to the components' cost, 16,25 + 3,75 = 20,00, and the gain is applied
    // on top: 100 percent gives 40. The second price has no gain entered and stays at the cost.
    f.txtGastosGerais.SetText("3,75");
    f.price_box_LostFocus(f.txtGastosGerais);
    f.txtGainPerc[0].SetText("100");
    f.price_box_LostFocus(f.txtGainPerc[0]);
    EXPECT_EQ(f.panCustoFinal.Caption(), "20,00");
    EXPECT_EQ(f.panSellPrice[0].Caption(), "40");
    EXPECT_EQ(f.panSellPrice[1].Caption(), "20");
    f.cmdForw_Click();
    // The short code 1 finds customer 000001. The contract price of 45 differs from the selling
    // price of 40, so the last query can tell which one was stored.
    f.txtCupr_Code.SetText("1");
    f.look_up(&f.txtCupr_Code, false);
    f.txtCupr_Price.SetText("45");
    f.cmdAddPrc_Click();
    f.cmdForw_Click();
    ASSERT_EQ(f.CurrentPage(), 5);
    EXPECT_EQ(f.cmdForw.Caption(), "Finalizar");
    f.txtMemo.SetText("Montar com cuidado");
    host.answer(ui::vbYes);
    f.cmdForw_Click();
    EXPECT_TRUE(f.Sucess());
  });
  shell::CommandRegistry commands;
  shell::run_command_providers(commands);
  // Asserted because the result of find is dereferenced on the next line.
  ASSERT_TRUE(commands.contains("CALL_Estoque_Montagem"));
  (*commands.find("CALL_Estoque_Montagem"))();
  // The filter leaves out the fixture's two plain products. CNF0001 is the first number in the
  // schema's mask, and 010001 is the factory from the setting. COALESCE is needed because one null
  // part would turn the whole concatenation null.
  EXPECT_EQ(text("SELECT prod_pkey || ' ' || prod_bar__code || ' ' || prod_desc || ' ' ||"
                 " prod_buy__pric::numeric(9,2) || ' ' || prod_sell_price::numeric(9,2) || ' ' ||"
                 " COALESCE(prod_desc_tecn, '-') || ' ' || prod_fact_fkey FROM Product WHERE"
                 " prod_prmo_fkey IS NOT NULL"),
            "##00000000000001 CNF0001 Kit de tela 20.00 40.00 - 010001");
  // A size shown as N/A is stored as 0, and both lines carry prmi_composicao_base 0, unlike the
  // base line of a confection.
  EXPECT_EQ(text("SELECT string_agg(prmi_prod_fkey || ' ' || prmi_qty::numeric(9,3) || ' ' ||"
                 " prmi_size::numeric(9,2) || ' ' || prmi_composicao_base, ', ' ORDER BY"
                 " prmi_order) || ' | ' || (SELECT prmo_memo || ' ' || prmo_add__cust::numeric(9,2)"
                 " || ' ' || prmo_paco_fkey FROM Product_Mount) FROM Product_Mount_Iten"),
            "P-TUBO 1.500 0.00 0, P-TELA 0.125 0.00 0 | Montar com cuidado 3.75 01CNF");
  EXPECT_EQ(text("SELECT cupr_pric::numeric(9,2)::text FROM Customer_Price"), "45.00");
}

TEST_F(AssemblyTest, AnAlteredAssemblyIsFoundReloadedAndKeepsItsSizes) {
  // The apostrophe in KIT'1 must survive both search and reload. KIT-C also starts with the
  // searched text, but its sheet has a base line, so the search must leave it out.
  conn().execute_script(
      "INSERT INTO Product_Mount (prmo_pkey, prmo_add__cust, prmo_memo, prmo_paco_fkey) VALUES"
      " ('S-KIT', 2, 'Nota', '01XXX');"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_size, prmi_unit_cust, prmi_order) VALUES ('L1', 'S-KIT', 'P-TUBO', 2, 2.4, 10, 1),"
      " ('L2', 'S-KIT', 'P-TELA', 3, 0, 5, 2);"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_prmo_fkey,"
      " prod_fal3_fkey, prod_fisc_clas, prod_unit, prod_trib_situ_a, prod_trib_situ,"
      " prod_cstp_fkey, prod_cstc_fkey, prod_disc, prod_desc_tecn) VALUES ('P-KIT', 'KIT''1',"
      " 'Kit antigo', 'KIT', 'S-KIT', '01010101', '73144100', 'PC', '0', '00', '50', '50', 7,"
      " 'Manual');"
      // A confection is not an assembly.
      "INSERT INTO Product_Mount (prmo_pkey) VALUES ('S-CNF');"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey,"
      " prmi_composicao_base) VALUES ('B1', 'S-CNF', 'P-TELA', 1);"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) VALUES"
      " ('P-CNF', 'KIT-C', 'Confeccionado', 'S-CNF');");
  cf::frmProduct_Mount f;
  f.Load();
  f.SetModo(1);
  f.optAlterar.SetValue(true);
  f.optCodigo.SetValue(true);
  f.txtDescricao.SetText("KIT");
  f.cmdLocalizar_Click();
  ASSERT_EQ(f.lvwProduct.ItemCount(), 1);
  EXPECT_EQ(f.lvwProduct.Item(1).Text(), "KIT'1");
  // The forward button loads the selected product, so the selection has to be made first.
  f.lvwProduct.SetSelectedItem(&f.lvwProduct.Item(1));
  f.cmdForw_Click();
  ASSERT_EQ(f.Modo(), 3);
  ASSERT_EQ(f.lvwItens.ItemCount(), 2);
  EXPECT_EQ(f.lvwItens.Item(1).SubItems(2), "2,40000");
  // With a size the line costs quantity x size x unit cost: 2 x 2,4 x 10 = 48,00. The other line
  // gives 3 x 5 = 15, and the sheet's added cost of 2 brings the total to 65,00.
  EXPECT_EQ(f.lvwItens.Item(1).SubItems(5), "48,00");
  EXPECT_EQ(f.lvwItens.Item(2).SubItems(2), "N/A");
  EXPECT_EQ(f.panCustoFinal.Caption(), "65,00");
  EXPECT_EQ(f.cboPadrao.ListIndex(), -1);  // its schema is not listed
  // Taking a sized line back and inserting it again keeps its size.
  f.lvwItens.SetSelectedItem(&f.lvwItens.Item(1));
  f.cmdUpdate_Click();
  EXPECT_EQ(f.txtTamanho.Text(), "2,40000");
  f.cmdAdd_Click();
  // The line was taken off the list and appended at the end, so it is now the second. The saved
  // order checked below follows the list.
  EXPECT_EQ(f.lvwItens.Item(2).SubItems(2), "2,40000");
  for (int page = 1; page <= 4; ++page) f.cmdForw_Click();
  ASSERT_EQ(f.CurrentPage(), 5);
  host.answer(ui::vbYes);
  f.cmdForw_Click();
  ASSERT_TRUE(f.Sucess());
  // The discount, the technical text and the unlisted schema 01XXX must come through the save
  // unchanged. The buying price was not seeded, so 65 is written by the save.
  EXPECT_EQ(text("SELECT prod_disc::int || ' ' || prod_desc_tecn || ' ' || prod_buy__pric::int ||"
                 " ' ' || (SELECT prmo_paco_fkey FROM Product_Mount WHERE prmo_pkey = 'S-KIT') ||"
                 " ' ' || (SELECT string_agg(prmi_prod_fkey || ':' || prmi_size::numeric(9,1), ','"
                 " ORDER BY prmi_order) FROM Product_Mount_Iten WHERE prmi_prmo_fkey = 'S-KIT')"
                 " FROM Product WHERE prod_pkey = 'P-KIT'"),
            "7 Manual 65 01XXX P-TELA:0.0,P-TUBO:2.4");
}

TEST_F(AssemblyTest, TwoWorkstationsAlteringOneAssemblyLeaveOneWholeSheet) {
  conn().execute_script(
      "INSERT INTO Product_Mount (prmo_pkey) VALUES ('S-KIT');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) VALUES"
      " ('P-KIT', 'KIT', 'Kit', 'S-KIT');");
  // Everything is built before together(), which leaves only the two saves to overlap. Each
  // process reports back through its integer result.
  const std::vector<int> saved = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    cf::Confection c;
    c.assembly = true;
    c.creating = false;
    c.product = "P-KIT";
    c.sheet = "S-KIT";
    c.description = "Kit";
    // The first process saves one line of quantity 1, the second two lines of quantities 1 and 2,
    // so the stored quantities tell whose sheet remained.
    for (int n = 0; n <= i; ++n) {
      cf::Line line;
      line.product = "P-TUBO";
      line.qty = n + 1;
      c.lines.push_back(line);
    }
    together();
    return cf::save(Session().Connection(), c).outcome == cf::SaveOutcome::Saved ? 1 : 0;
  });
  // Neither save is refused: the later one replaces the lines of the earlier.
  EXPECT_EQ(saved, (std::vector<int>{1, 1}));
  // One save's lines, never a mix of both: one line or two, in order.
  const std::string lines = text(
      "SELECT string_agg(prmi_qty::int::text, ',' ORDER BY prmi_order) FROM Product_Mount_Iten");
  // Either result is accepted because the order of the saves is not fixed. Lines of both saves
  // kept together would read 1,1,2.
  EXPECT_TRUE(lines == "1" || lines == "1,2") << lines;
}

}  // namespace
