// The confection wizard on the real database: the figures of its pages, a product created and
// altered through the wizard as the menu opens it, the older composition model, the checks,
// the rights, and two workstations saving at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/program_services.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "production/confection/confection_store.h"
#include "production/confection/confection_text.h"
#include "production/confection/tests/confection_fixture.h"
#include "production/screens/confection/frmProduct_Compose.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace {

namespace cf = production::confection;
using confection_test::ConfectionTest;

TEST(ConfectionFigures, CentreCountsAndSalePricesAreExact) {
  struct Count {
    double span, spacing;
    long pieces;
  };
  // The quotient 2.4 / 0.5 = 4.8 has to give 5 pieces, while 2.4 / 0.6 and 1.1 / 0.1 have to stay
  // at 4 and 11 although these decimals have no exact binary form. An empty span or a zero spacing
  // gives 0 instead of a division by zero.
  for (const Count& c : {Count{2.4, 0.5, 5}, Count{2.4, 0.6, 4}, Count{1.1, 0.1, 11},
                         Count{0, 0.5, 0}, Count{2, 0, 0}})
    EXPECT_EQ(cf::centre_count(c.span, c.spacing), c.pieces) << c.span << " / " << c.spacing;
  struct Price {
    double cost, margin;
    const char* price;
  };
  // The margin is a percentage added to the cost: 17.5 × 1.85 = 32.375. A negative margin lowers
  // the price, so 100 at -10 gives 90. The text form carries no trailing zeros, hence "35" and not
  // "35.00".
  for (const Price& p : {Price{17.5, 100, "35"}, Price{17.5, 85, "32.375"},
                         Price{17.5, 75, "30.625"}, Price{17.5, 0, "17.5"}, Price{100, -10, "90"}})
    EXPECT_EQ(cf::sale_price(vb::Currency::from_double(p.cost), p.margin).to_string(), p.price)
        << p.cost << " + " << p.margin << "%";
}

TEST_F(ConfectionTest, TheMenuCreatesAConfectedProductWithItsSheetCostAndPrices) {
  // The handler is stored here and runs later, when the menu command at the end opens the form
  // modally. The wizard steps therefore execute inside that command, and the database checks after
  // it see their result.
  host.on_modal<cf::frmProduct_Compose>([&](cf::frmProduct_Compose& f) {
    EXPECT_EQ(f.panPrice_Name[0].Caption(), "NÃO NOMEADO-1");
    start_new(f);
    EXPECT_FALSE(f.txtQtdeBase.Visible());  // "m2" is sold by area
    f.txtComprimento.SetText("2,5");
    // The test sets the text directly, so it calls the focus handler itself. That handler rewrites
    // "2,5" with three decimals and lets the totals follow.
    f.base_box_LostFocus(f.txtComprimento);
    EXPECT_EQ(f.txtComprimento.Text(), "2,500");
    f.txtLargura.SetText("1,2");
    f.base_box_LostFocus(f.txtLargura);
    f.cboTipo_Emenda.SetListIndex(0);
    EXPECT_EQ(f.panTipo_Emenda.Caption(), "SD - Emenda soldada");
    // The soldered joint lengthens the base by 0.10: (2.5 + 0.10) × 1.2 = 3.12, and at a unit cost
    // of 10 the base costs 31.2. The stored base row further down shows the same 2.60.
    EXPECT_EQ(f.panQtdeTotal.Caption(), "3,120");
    EXPECT_EQ(f.panCustoBase0.Caption(), "31,2");
    f.cmdForw_Click();
    ASSERT_EQ(f.CurrentPage(), 2);
    // Without an orientation the line costs 2 × 5 = 10. The next one has a size as well and costs
    // 3 × 2.5 × 5 = 37.50, which makes the 47.50 expected below.
    add_item(f, f.optNenhuma, "", "2");
    add_item(f, f.optComprimento, "2,5", "3");
    EXPECT_EQ(f.lblQtde.Caption(), "2 Iten(s) lançados...");
    EXPECT_EQ(f.lvwItens.Item(2).SubItems(7), "37,50");
    EXPECT_EQ(f.panCustoItens0.Caption(), "47,50");
    // Taking a line back keeps the wizard on the page until it is inserted again.
    f.lvwItens.SetSelectedItem(&f.lvwItens.Item(1));
    // The line goes back to the entry boxes, so moving on is refused with a message. Adding it
    // again puts it after the other line, which is why the saved sheet lists the 2.5 line first.
    f.cmdUpdate_Click();
    host.answer(ui::vbOK);
    f.cmdForw_Click();
    EXPECT_EQ(f.CurrentPage(), 2);
    f.cmdAdd_Click();
    f.cmdForw_Click();
    ASSERT_EQ(f.CurrentPage(), 3);
    EXPECT_EQ(f.txtDesc.Text(), "Tela base SD");
    EXPECT_EQ(f.panFal3_Desc.Caption(), "Telas");
    EXPECT_EQ(f.panUnit_Desc.Caption(), "PEÇA");
    // Answers are queued before the click, because the dialog opens and closes within the click
    // handler. The same order holds for the other scripted answers.
    host.answer(ui::vbOK);
    f.cmdForw_Click();  // no alias
    EXPECT_EQ(host.dialog_texts().back(), "Preencha corretamente o Apelido do Produto!");
    f.txtAlia.SetText("TELA CONF");
    host.answer(ui::vbOK);
    f.cmdForw_Click();  // no code schema
    EXPECT_EQ(host.dialog_texts().back(), "Seleciona um esquema de código primeiro!");
    f.cboPadrao.SetListIndex(0);
    f.cmdForw_Click();
    ASSERT_EQ(f.CurrentPage(), 4);
    f.txtGastosGerais.SetText("2,5");
    f.price_box_LostFocus(f.txtGastosGerais);
    // The final cost is base, lines and general expenses: 31.20 + 47.50 + 2.50 = 81.20. The two
    // prices below are that cost with margins of 100 and 85 percent, 162.40 and 150.22.
    EXPECT_EQ(f.panCustoFinal.Caption(), "81,20");
    EXPECT_EQ(f.panSellPrice[0].Caption(), "162,4");
    EXPECT_EQ(f.panSellPrice[1].Caption(), "150,22");
    f.cmdForw_Click();
    ASSERT_EQ(f.CurrentPage(), 5);
    struct Refused {
      const char* code;
      const char* price;
      const char* message;
    };
    // The customer is checked before the price: the first case has a valid price and still fails
    // on the customer. The other two use a known customer and fail on a text that is no number and
    // on zero.
    for (const Refused& r : {Refused{"999999", "10", "É necessário informar um cliente antes!"},
                             Refused{"1", "dez", "Preço Inválido!"},
                             Refused{"1", "0", "O preço deve ser superior a zero!"}}) {
      f.txtCupr_Code.SetText(r.code);
      // Looking up the unknown code raises its own dialog, which needs its own answer. The other
      // code is found without one.
      if (std::string(r.code) == "999999") host.answer("Cliente não encontrado!", ui::vbOK);
      f.look_up(&f.txtCupr_Code, false);
      // Dropping the dialogs of the look-up ensures that the text read after the click comes from
      // the add button, not from an earlier message.
      host.clear_dialogs();
      f.txtCupr_Price.SetText(r.price);
      host.answer(ui::vbOK);
      f.cmdAddPrc_Click();
      EXPECT_EQ(host.dialog_texts().back(), r.message) << r.code << " " << r.price;
    }
    add_customer(f, "12,5");
    EXPECT_EQ(f.lvwCust_Price.ItemCount(), 1);
    f.cmdForw_Click();
    ASSERT_EQ(f.CurrentPage(), 6);
    EXPECT_EQ(f.cmdForw.Caption(), "Finalizar");
    f.txtDescricao_Tecnica_Pt.SetText("Guia central");
    // On the sixth page the forward button is the one that saves. It asks for confirmation first,
    // and Yes lets the save go through.
    host.answer(ui::vbYes);
    f.cmdForw_Click();
    EXPECT_TRUE(f.Sucess());
  });
  shell::CommandRegistry commands;
  shell::run_command_providers(commands);
  // The next line dereferences the result of the search, so a missing command has to stop the test
  // here.
  ASSERT_TRUE(commands.contains("CALL_Estoque_Confeccao"));
  (*commands.find("CALL_Estoque_Confeccao"))();
  // The sheet link picks out the confected product. Its purchase price is the final cost 81.20,
  // its second sale price the 150.22 shown on the price page, and the technical text is the typed
  // note followed by the name of the joint.
  EXPECT_EQ(text("SELECT prod_pkey || ' ' || prod_bar__code || ' ' || prod_desc || ' | ' ||"
                 " prod_desc_tecn || ' | ' || prod_fact_fkey || ' ' || prod_buy__pric::numeric(9,2)"
                 " || ' ' || prod_sell_pric2::numeric(9,3) || ' ' || prod_type FROM Product WHERE"
                 " prod_prmo_fkey IS NOT NULL"),
            "##00000000000001 CNF0001 Tela base SD | Guia central - Emenda soldada | 010001"
            " 81.20 150.220 2");
  // The base is stored as a line of the sheet, marked 1 and placed first, with its lengthened size
  // and the joint's id. A line with an orientation stores its total length, 3 × 2.5 = 7.5, beside
  // the size 2.50.
  EXPECT_EQ(text("SELECT string_agg(prmi_composicao_base || ':' || prmi_prod_fkey || ' ' ||"
                 " prmi_qty::numeric(9,3) || ' ' || prmi_size::numeric(9,2) || ' ' ||"
                 " COALESCE(prmi_composicao_orientacao, '-') || ' ' ||"
                 " COALESCE(prmi_composicao_base_compr::numeric(9,2)::text, '-') || ' ' ||"
                 " COALESCE(prmi_cfcte_id::text, '-'), ', ' ORDER BY prmi_order) FROM"
                 " Product_Mount_Iten"),
            "1:P-TELA 3.120 0.00 - 2.60 7, 0:P-TUBO 7.500 2.50 C - -, 0:P-TUBO 2.000 0.00 N - -");
  EXPECT_EQ(text("SELECT count(*) || ' ' || (SELECT count(*) FROM Produto_Preco_Log) FROM"
                 " Produto_Custo_Log"),
            "1 4");
  // Both customer rows share one key, the product key ##00000000000001 followed by 01000001. The
  // inner SELECT is a scalar subquery, so a second Customer_Product row would make the statement
  // fail.
  EXPECT_EQ(text("SELECT cupr_pkey || ' ' || cupr_pric::numeric(9,2) || ' ' || (SELECT cusp_pkey"
                 " || ' [' || cusp_refe || '] ' || cusp_prod_desc FROM Customer_Product) FROM"
                 " Customer_Price"),
            "##0000000000000101000001 12.50 ##0000000000000101000001 [] Tela da loja");
}

TEST_F(ConfectionTest, AnAlteredConfectionKeepsWhatTheWizardDoesNotShowAndLogsEverySave) {
  cf::frmProduct_Compose f;
  f.Load();
  f.SetModo(1);
  start_new(f);
  f.cboTipo_Emenda.SetListIndex(0);
  f.cmdForw_Click();
  add_item(f, f.optNenhuma, "", "2");
  f.cmdForw_Click();
  f.txtAlia.SetText("TELA");
  f.cboPadrao.SetListIndex(0);
  f.cmdForw_Click();
  f.cmdForw_Click();
  add_customer(f, "20");
  f.cmdForw_Click();
  host.answer(ui::vbYes);
  f.cmdForw_Click();
  ASSERT_TRUE(f.Sucess());
  // These values have no place in the wizard. They are changed behind its back so that a save that
  // rebuilt the rows from the form alone would lose them.
  conn().execute_script(
      "UPDATE Product SET prod_disc = 5, prod_max__qty = 40 WHERE prod_pkey ="
      " '##00000000000001'; UPDATE Customer_Price SET cupr_perc_comissao = 3;");

  // A second form loads the product afresh, so what it shows comes from the database and not from
  // the state left in the first form.
  cf::frmProduct_Compose g;
  search_to_alter(g, "CNF");
  ASSERT_EQ(g.lvwProduct.ItemCount(), 1);
  g.lvwProduct.SetSelectedItem(&g.lvwProduct.Item(1));
  g.cmdForw_Click();
  ASSERT_EQ(g.Modo(), 3);
  // The first test stored 2.60 for a typed 2.5, so loading has to give back the length without
  // what the joint adds. Otherwise the base would grow with each save.
  EXPECT_EQ(g.txtComprimento.Text(), "1,000");
  EXPECT_EQ(g.lvwItens.ItemCount(), 1);
  EXPECT_EQ(g.lvwItens.Item(1).SubItems(3), "2");
  EXPECT_EQ(g.txtAlia.Text(), "TELA");
  // An existing product keeps its code, so the schema that would produce a new one is locked.
  EXPECT_FALSE(g.cboPadrao.Enabled());
  // Three steps lead from the base page over the lines and the description to the prices. The
  // later clicks pass the customer prices and the notes, and the last one saves.
  g.cmdForw_Click();
  g.cmdForw_Click();
  g.cmdForw_Click();
  g.txtGainPerc[3].SetText("10");
  g.price_box_LostFocus(g.txtGainPerc[3]);
  g.cmdForw_Click();
  ASSERT_EQ(g.lvwCust_Price.ItemCount(), 1);
  EXPECT_EQ(g.lvwCust_Price.Item(1).SubItems(1), "20,00");
  EXPECT_EQ(g.lvwCusp.Item(1).SubItems(2), "Tela da loja");
  g.cmdForw_Click();
  host.answer(ui::vbYes);
  g.cmdForw_Click();
  ASSERT_TRUE(g.Sucess());
  EXPECT_EQ(g.CurrentKey(), f.CurrentKey());
  // The sheet is rewritten in place: still one sheet with two rows, the base and its single line.
  // Each of the two saves logs four prices and one cost, which gives 8 and 2.
  EXPECT_EQ(text("SELECT prod_disc::int || ' ' || prod_max__qty::int || ' ' ||"
                 " (SELECT count(*) FROM Product_Mount_Iten) || ' ' || (SELECT count(*) FROM"
                 " Product_Mount) || ' ' || (SELECT count(*) FROM Produto_Preco_Log) || ' ' ||"
                 " (SELECT count(*) FROM Produto_Custo_Log) FROM Product WHERE prod_pkey ="
                 " '##00000000000001'"),
            "5 40 2 1 8 2");
  // The contract price that stayed keeps what the wizard does not show.
  EXPECT_EQ(text("SELECT cupr_pric::numeric(9,2) || ' ' || cupr_perc_comissao::int FROM"
                 " Customer_Price"),
            "20.00 3");
}

TEST_F(ConfectionTest, TheStartPageListsConfectionsOfBothModels) {
  // One product hangs on the older composition model and one has no composition at all. The
  // apostrophe in the code CNF-O'1 checks that a typed quote reaches the search as data and does
  // not break the statement.
  conn().execute_script(
      "INSERT INTO Product_Composition (prco_pkey, prco_prod_fkey, prco_base_qty,"
      " prco_base_comp, prco_base_larg, prco_add__cust) VALUES ('OLD1', 'P-TELA', 1, 3, 2, 4);"
      "INSERT INTO Product_Composition_Iten (prit_prco_fkey, prit_prod_fkey, prit_orient,"
      " prit_qty, prit_size, prit_unit_cust) VALUES ('OLD1', 'P-TUBO', 'L', 3, 2.5, 5);"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prco_fkey, prod_alia)"
      " VALUES ('P-OLD', 'CNF-O''1', 'Velha tela', 'OLD1', 'VELHA'), ('P-NONE', 'CNF-X',"
      " 'Sem ficha', NULL, 'X');");
  cf::frmProduct_Compose f;
  search_to_alter(f, "CNF-O'");
  ASSERT_EQ(f.lvwProduct.ItemCount(), 1);
  EXPECT_EQ(f.lvwProduct.Item(1).SubItems(1), "[ANTIGO]Velha tela");
  EXPECT_EQ(f.lblQtdeLocalizado.Caption(), "1 produto localizado...");
  // An empty search text puts no limit on the list, so what keeps the other products out is their
  // lack of a confection.
  f.txtDescricao.SetText("");
  f.cmdLocalizar_Click();
  EXPECT_EQ(f.lvwProduct.ItemCount(), 1);  // the product without any confection is not listed
  f.lvwProduct.SetSelectedItem(&f.lvwProduct.Item(1));
  f.cmdForw_Click();
  EXPECT_EQ(f.lvwItens.Item(1).SubItems(3), "3");
  // The older rows are read into the same list and costed the same way: 3 × 2.5 × 5 = 37.50 for
  // the line, and 3 × 2 × 10 = 60 for the base.
  EXPECT_EQ(f.lvwItens.Item(1).SubItems(7), "37,50");
  EXPECT_EQ(f.txtComprimento.Text(), "3,000");
  EXPECT_EQ(f.panCustoBase0.Caption(), "60");
  // Choosing a new confection empties the list, so no product found earlier stays selectable. The
  // count text also switches from the singular to the plural.
  f.optNovo.SetValue(true);
  EXPECT_EQ(f.lvwProduct.ItemCount(), 0);
  EXPECT_EQ(f.lblQtdeLocalizado.Caption(), "0 produtos localizados...");
}

TEST_F(ConfectionTest, TheBasePageAndTheNotesPageRefuseWhatTheyMiss) {
  cf::frmProduct_Compose f;
  f.Load();
  f.SetModo(1);
  f.optNovo.SetValue(true);
  f.cmdForw_Click();
  // The checks stop at the first failure, in the order manufacturer, base product, width, joint.
  // The test mends one at a time to reach the next, beginning with a manufacturer code that does
  // not exist.
  Marn_Generic::SaveSetting("PRODUCT_MOUNT_FACTORY", "S", "999999", "", "VoqMarn");
  host.answer(ui::vbOK);
  f.cmdForw_Click();
  EXPECT_EQ(host.dialog_texts().back(),
            "Não existe nenhum fabricante parametrizado para o produto a ser confeccionado! "
            "Configure antes de utilizar este recurso.");
  Marn_Generic::SaveSetting("PRODUCT_MOUNT_FACTORY", "S", "010001", "", "VoqMarn");
  host.answer(ui::vbOK);
  f.cmdForw_Click();
  EXPECT_EQ(host.dialog_texts().back(),
            "É necessário definir um Produto Base antes de prosseguir!");
  f.txtProd_Code_Base.SetText("TELA");
  f.look_up(&f.txtProd_Code_Base, false);
  f.txtLargura.SetText("0");
  host.answer(ui::vbOK);
  f.cmdForw_Click();
  EXPECT_EQ(host.dialog_texts().back(), "É necessário definir uma Largura antes de prosseguir!");
  f.txtLargura.SetText("1");
  host.answer(ui::vbOK);
  f.cmdForw_Click();
  EXPECT_EQ(host.dialog_texts().back(),
            "É necessário definir o Tipo de Emenda antes de prosseguir!");

  // The technical description is required for listed manufacturers only, as whole keys.
  struct Case {
    const char* listed;
    bool required;
  };
  to_notes_page(f);
  ASSERT_EQ(f.CurrentPage(), 6);
  // F02 is the key that has to match. It counts as an entry of "F01|F02|", but not as the tail of
  // "XF02|", which a plain substring search would accept.
  for (const Case& c : {Case{"F01|F02|", true}, Case{"F01|", false}, Case{"XF02|", false}}) {
    Marn_Generic::SaveSetting("CONFEC_DESC_TECN_OBRIG_FACT", "S", c.listed, "", "VoqMarn");
    host.clear_dialogs();
    // When the text is not required the click goes on to the final confirmation. No is the answer
    // there, so the form stays unsaved and the next case can use it again.
    host.answer(c.required ? ui::vbOK : ui::vbNo);
    f.cmdForw_Click();
    ASSERT_EQ(host.dialog_texts().size(), 1U);
    EXPECT_EQ(host.dialog_texts()[0] == "Preencha corretamente a Descrição Técnica do Produto!",
              c.required)
        << c.listed;
  }
  EXPECT_FALSE(f.Sucess());
  EXPECT_EQ(text("SELECT count(*) FROM Product_Mount"), "0");
}

TEST_F(ConfectionTest, WithoutTheRightToIncludeNothingIsSaved) {
  conn().execute("DELETE FROM VOQ_Rights");
  // The granted tag has no I, the letter for including. The form still opens and can be filled in,
  // and the refusal comes with the save.
  grant_form_rights({.menu = "MNU_ESTOQUE_CONFECCAO", .form = "frmProduct_Compose", .tag = "HE"});
  cf::frmProduct_Compose f;
  f.Load();
  f.SetModo(1);
  start_new(f);
  to_notes_page(f);
  // The answers are used in the order of the dialogs: the confirmation, the refusal of the right,
  // then the general failure message. That is why the refusal is looked for in the last place but
  // one.
  host.answer(ui::vbYes);
  host.answer("Você não tem permissão para incluir produtos nesta janela.", ui::vbOK);
  host.answer("Não foi possível confeccionar o produto devido a erros internos!", ui::vbOK);
  f.cmdForw_Click();
  EXPECT_FALSE(f.Sucess());
  const std::vector<std::string> shown = host.dialog_texts();
  EXPECT_EQ(shown[shown.size() - 2], "Você não tem permissão para incluir produtos nesta janela.");
  EXPECT_EQ(text("SELECT count(*) FROM Product_Mount"), "0");
}

cf::Confection a_confection() {
  cf::Confection c;
  c.pattern = "CNF";
  c.base_code = "TELA";
  c.base.length = 2;
  c.base.width = 1;
  c.base.total = 2;
  c.base.unit_cost = vb::Currency::from_units(10);
  cf::Line line;
  line.product = "P-TUBO";
  line.orientation = "N";
  line.qty = 1;
  line.unit_cost = vb::Currency::from_units(5);
  c.lines = {line};
  c.family = "010101";
  c.description = "TELA";
  c.alias = "TELA";
  c.unit = "PC";
  c.fiscal_class = "73144100";
  c.final_cost = vb::Currency::from_units(25);
  return c;
}

TEST_F(ConfectionTest, TwoWorkstationsCreatingConfectionsAtOnceGetTheirOwnKeysAndCodes) {
  // Two real processes save at the same time, each with a session of its own. The call to
  // together() lines them up right before the save, so that both compete for the next key and
  // code.
  const std::vector<int> saved = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    const cf::Confection c = a_confection();
    together();
    return cf::save(Session().Connection(), c).outcome == cf::SaveOutcome::Saved ? 1 : 0;
  });
  EXPECT_EQ(saved, (std::vector<int>{1, 1}));
  EXPECT_EQ(text("SELECT string_agg(prod_pkey || ' ' || prod_bar__code, ', ' ORDER BY"
                 " prod_pkey) FROM Product WHERE prod_prmo_fkey IS NOT NULL"),
            "##00000000000001 CNF0001, ##00000000000002 CNF0002");
  // One base row and one line for each of the two saves.
  EXPECT_EQ(text("SELECT count(*) FROM Product_Mount_Iten"), "4");
}

TEST_F(ConfectionTest, TwoWorkstationsMovingOneOlderConfectionMakeOneSheet) {
  conn().execute_script(
      "INSERT INTO Product_Composition (prco_pkey, prco_prod_fkey) VALUES ('OLD1', 'P-TELA');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prco_fkey) VALUES"
      " ('P-OLD', 'OLD', 'Velha', 'OLD1');");
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    // Both processes carry the same picture of the product, still linked to OLD1. The first save
    // replaces that link with a sheet; the second finds the link gone and reports Changed instead
    // of writing another sheet.
    cf::Confection c = a_confection();
    c.creating = false;
    c.product = "P-OLD";
    c.older = "OLD1";
    together();
    return static_cast<int>(cf::save(Session().Connection(), c).outcome);
  });
  // Either process may win, so the outcomes are sorted before comparing. The expected order relies
  // on Saved having a lower enum value than Changed.
  std::vector<int> sorted = outcomes;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{static_cast<int>(cf::SaveOutcome::Saved),
                                      static_cast<int>(cf::SaveOutcome::Changed)}));
  EXPECT_EQ(text("SELECT count(*) || ' ' || (SELECT COALESCE(prod_prco_fkey, '-') FROM Product"
                 " WHERE prod_pkey = 'P-OLD') FROM Product_Mount"),
            "1 -");
}

}  // namespace
