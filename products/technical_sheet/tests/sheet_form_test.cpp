// The technical-sheet form through the headless Host, opened from the menu as the program's
// start installs it: choosing a product, the tree, the release asked once and every change
// recorded, the grid's costs and edits, the lock, copies, the import, the options, the
// relation, the summary and the prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/program_services.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "forms/screens/search/frmSearch_Product.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Imp.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Modo.h"
#include "products/screens/technical_sheet/mod_FichaTecnica.h"
#include "products/technical_sheet/tests/sheet_fixture.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace {

namespace ts = products::technical_sheet;
using ts::frmProduct_FichaTecnica;

// Starts each test from two sheets: MESA holds 1 TAMPO and 4 PE, and TAMPO holds 2 CHAPA. PARAFUSO
// and NOVO have no sheet. The tree of MESA therefore has four nodes, numbered depth-first from 1:
// MESA, TAMPO, CHAPA, PE. The helpers that answer dialogs only queue the answer, so they must be
// called before the action that opens the dialog.
class SheetFormTest : public sheet_test::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // A second user besides the signed-in ANA, so that the audit rows can tell who released a
    // change from who made it.
    add_user({.key = "0000000002", .alias = "GERENTE", .name = "Gerente"});
    for (const char* p : {"MESA", "TAMPO", "PE", "CHAPA", "PARAFUSO", "NOVO"})
      add_product(p, std::string("Produto ") + p, 10);
    sheet("TAMPO", {{"CHAPA", 2}});
    sheet("MESA", {{"TAMPO", 1}, {"PE", 4}});
    // Must follow the base SetUp, which replaces the whole session: a hook held in session state
    // and installed earlier would be lost.
    app::install_program_services();
  }
  void TearDown() override {
    Forms().unload<frmProduct_FichaTecnica>();
    SheetTest::TearDown();
  }
  // The form as the menu command opens it, on the product of the typed code.
  frmProduct_FichaTecnica& open(const std::string& code = {}) {
    // The registry is local and filled anew on each call, so the form is reached through the
    // command as the providers register it and not by constructing it here.
    shell::CommandRegistry registry;
    shell::run_command_providers(registry);
    (*registry.find("CALL_Estoque_Ficha_Tecnica"))();
    frmProduct_FichaTecnica& f = *Forms().find<frmProduct_FichaTecnica>();
    if (!code.empty()) {
      f.perProduto.SetCode(code);
      f.perProduto.RaiseLookup(ui::kLookupCode);
    }
    return f;
  }
  // Queues the answer to the release dialog: authorised, with `user` as the one who released. The
  // key is captured by value because the handler runs after this helper has returned.
  void release_by(const std::string& user) {
    host.on_modal<frmSecurity_Pendencias>([user](frmSecurity_Pendencias& d) {
      d.set_Autorizado(true);
      d.set_ValidateUserPkey(user);
      d.Hide();
    });
  }
  // Queues the choice in the product search. It hands back the product's key as the search form
  // would, then hides the dialog so that the caller's modal wait ends.
  void choose_in_search(const std::string& key) {
    host.on_modal<frmSearch_Product>([key](frmSearch_Product& s) {
      s.Prod_Pkey = key;
      s.Hide();
    });
  }
  // Queues the operating mode, on-line or off-line. The tests need it where the first component
  // goes into a product that has no sheet yet.
  void choose_mode(bool online) {
    host.on_modal<ts::frmProduct_FichaTecnica_Modo>([online](ts::frmProduct_FichaTecnica_Modo& m) {
      (online ? m.optOnline : m.optOffline).SetValue(true);
      m.cmdConfirmar.Click();
    });
  }
  // `node` is the tree's own index, which starts at 1 with the root.
  static void click(frmProduct_FichaTecnica& f, int node) {
    f.trvFicha.user_click(f.trvFicha.Item(node));
  }
  ui_test::TestHost host;
};

TEST_F(SheetFormTest, TheMenuOpensTheFormAndATypedCodeShowsTheStructure) {
  // The family is what sets this product apart: the others take the fixture's default 01010101,
  // which lets a typed code find them.
  add_product("BALCAO", "Venda direta", 1, "2", "01999999");
  frmProduct_FichaTecnica& f = open();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Caption(), "Ficha Técnica do Produto");
  for (int i = 1; i < 6; ++i) EXPECT_FALSE(f.tabFichaTecnica.TabEnabled(i));
  // A direct-sale product is not found by its code.
  f.perProduto.SetCode("BALCAO");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_TRUE(f.sProd_Pkey.empty());
  EXPECT_FALSE(f.tabFichaTecnica.TabEnabled(1));
  f.perProduto.SetCode("MESA");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  // MESA, TAMPO, CHAPA below TAMPO, then PE: the tree opens the sheets of the components too, not
  // just the first level.
  ASSERT_EQ(f.trvFicha.Count(), 4);
  EXPECT_EQ(f.sPrmo_Pkey, "S-MESA");
  EXPECT_TRUE(f.tabFichaTecnica.TabEnabled(5));
  EXPECT_EQ(f.trvFicha.Item(1).Text(), "MESA - Produto MESA");
  EXPECT_EQ(f.trvFicha.Item(2).Text(),
            mod_FichaTecnica::node_text("Produto TAMPO", 1, "UN", "TAMPO"));
  // The tag joins the product's key and the key of its sheet with a bar, while the node's key is
  // "N" followed by its index.
  EXPECT_EQ(f.trvFicha.Item(2).Tag().text_or_empty(), "TAMPO|S-TAMPO");
  EXPECT_EQ(f.trvFicha.Item(2).Key(), "N2");
  EXPECT_EQ(f.trvFicha.Item(2).BackColor(), mod_FichaTecnica::kOnlineColor);
  // PE has no sheet below it, so it is drawn as a leaf; for the same reason the lock button
  // disappears when it is clicked further down.
  EXPECT_EQ(f.trvFicha.Item(4).Image(), "Folha");
  EXPECT_FALSE(f.cmdCadeado.Visible());
  click(f, 1);
  EXPECT_TRUE(f.cmdCadeado.Visible());
  EXPECT_EQ(f.cmdCadeado.Caption(), "Bloquear Ficha");
  click(f, 4);
  EXPECT_FALSE(f.cmdCadeado.Visible());
  // The search in the tree marks the node by its code, case-blind, and not the root.
  f.txtLocalizar.SetText("chapa");
  f.cmdLocalizar_Click();
  EXPECT_TRUE(f.trvFicha.Item(3).Bold());
  EXPECT_FALSE(f.trvFicha.Item(2).Bold());
  // A product without a sheet: the root alone, both copies offered, no header made.
  f.perProduto.SetCode("NOVO");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.trvFicha.Count(), 1);
  EXPECT_TRUE(f.cmdCopyFrom.Enabled());
  EXPECT_TRUE(f.cmdCopyFrom_Offline.Enabled());
  EXPECT_FALSE(f.cboStatusOP.Enabled());
  // The two headers are S-TAMPO and S-MESA from SetUp; merely looking at NOVO must not insert a
  // third.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Mount"), 2);
}

TEST_F(SheetFormTest, TheReleaseIsAskedOnceAndEveryChangeIsRecordedUnderItsUser) {
  frmProduct_FichaTecnica& f = open("NOVO");
  // The root is selected first, so that the component is added to the sheet of NOVO itself.
  click(f, 1);
  release_by("0000000002");
  choose_mode(true);
  choose_in_search("PE");
  f.cmdAdicionar_Click();
  ASSERT_EQ(f.trvFicha.Count(), 2);
  EXPECT_FALSE(f.sPrmo_Pkey.empty());
  EXPECT_TRUE(f.trvFicha.Enabled());
  // Adding the product to itself is refused; the second change asks no release.
  choose_in_search("NOVO");
  host.answer(
      "O produto escolhido gerou um ciclo infinito. O produto pai não pode participar da "
      "própria composição.",
      ui::vbOK);
  f.cmdAdicionar_Click();
  // Closing keeps the release for the run.
  f.cmdFechar_Click();
  // The form is opened anew but the session is the same one, and no release or mode is queued this
  // time: the release given above still holds and the sheet already has a line.
  frmProduct_FichaTecnica& again = open("NOVO");
  click(again, 1);
  choose_in_search("PARAFUSO");
  again.cmdAdicionar_Click();
  EXPECT_EQ(components_of(again.sPrmo_Pkey),
            (std::vector<std::string>{"PE x 1000", "PARAFUSO x 1000"}));
  // The events carry the releasing user, not the signed-in ANA. Three additions were tried and two
  // are recorded, since the refused one leaves no event.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Security_Events WHERE seev_memo = 'Alteração de Ficha"
                  " Técnica' AND seev_cuse_access = '0000000002' AND seev_docu_numb = 'NOVO'"),
            2);
  // Sorted by text and not by time: [PARAFUSO] comes before [PE] although PE was added first.
  EXPECT_EQ(text("SELECT string_agg(sevi_desc, ' | ' ORDER BY sevi_desc) FROM"
                 " Security_Events_Item i JOIN Security_Events e ON e.seev_pkey ="
                 " i.sevi_seev_fkey WHERE e.seev_memo = 'Alteração de Ficha Técnica'"),
            "O produto [PARAFUSO] - [Produto PARAFUSO] foi adicionado à ficha técnica. | "
            "O produto [PE] - [Produto PE] foi adicionado à ficha técnica.");
}

TEST_F(SheetFormTest, TheGridShowsItsCostsAndChecksEachEdit) {
  // Written straight to the table before the form opens, with values that show the formats: a
  // quantity of three decimals and a price that needs both the thousands dot and the decimal
  // comma.
  conn().execute(
      "UPDATE Product_Mount_Iten SET prmi_qty = 0.125, prmi_unit_cust = 10,"
      " prmi_sell_price = 1234.5 WHERE prmi_pkey = 'S-MESA/PE'");
  frmProduct_FichaTecnica& f = open("MESA");
  click(f, 1);
  f.tabFichaTecnica.user_select_tab(1);
  // The captions row 0 and the two components; PE, second in the sheet's order, is row 2.
  ASSERT_EQ(f.Grid.Rows(), 3);
  EXPECT_EQ(f.Grid.TextMatrix(2, ts::col::Codigo), "PE");
  EXPECT_EQ(f.Grid.TextMatrix(2, ts::col::Qtde), "0,125");
  // 0,125 x 10 = 1,25, shown with four decimals.
  EXPECT_EQ(f.Grid.TextMatrix(2, ts::col::TotalOffline), "1,2500");
  EXPECT_EQ(f.Grid.TextMatrix(2, ts::col::PrecoVenda), "1.234,50");
  EXPECT_EQ(f.Grid.TextMatrix(2, ts::col::UltimaEntrada), "NÃO HÁ");
  // The totals keep every decimal the cells show: 1 x 10 + 0,125 x 10.
  EXPECT_EQ(f.panCusto_Offline_Total.Caption(), "11,2500");
  // Edits a cell of PE as a user does: the double click opens the text box over the current cell
  // and Return confirms it. The key is a variable because the handler takes it by reference and
  // may change it.
  const auto edit = [&](int column, const std::string& typed) {
    f.Grid.SetRow(2);
    f.Grid.SetCol(column);
    f.Grid_DblClick();
    ASSERT_TRUE(f.TxtCell.Visible());
    f.TxtCell.SetText(typed);
    int key = ui::vbKeyReturn;
    f.TxtCell_KeyPress(key);
  };
  // Both refused entries come before the release is queued: the value is checked first, so a bad
  // one never gets as far as asking for authorisation.
  host.answer("A quantidade deve ser um valor numérico superior a zero!", ui::vbOK);
  edit(ts::col::Qtde, "0");
  host.answer("Valor inválido!", ui::vbOK);
  edit(ts::col::Dolar, "abc");
  release_by("0000000002");
  // The typed 2,34567 is rounded to 2,35, and the rounded value is also what is stored, as the
  // 2.3500 read back below shows.
  edit(ts::col::CustoOffline, "2,34567");
  EXPECT_EQ(f.Grid.TextMatrix(2, ts::col::CustoOffline), "2,35");
  edit(ts::col::Qtde, "1,5");
  EXPECT_EQ(text("SELECT prmi_unit_cust::text || ' ' || prmi_qty::text FROM Product_Mount_Iten"
                 " WHERE prmi_pkey = 'S-MESA/PE'"),
            "2.3500 1.5000000000");
  // A quantity shows at least two decimals and more when it has them: 1,5 becomes 1,50, while
  // 0,125 above kept its three.
  EXPECT_EQ(f.Grid.TextMatrix(2, ts::col::Qtde), "1,50");
  EXPECT_EQ(text("SELECT sevi_desc FROM Security_Events_Item WHERE sevi_desc LIKE '%QTDE%'"),
            "O produto [PE] - [Produto PE] teve o campo [QTDE] alterado para 1,50");
  // A letter cannot be typed in a quantity.
  f.Grid.SetCol(ts::col::Qtde);
  f.Grid_DblClick();
  // The handler refuses a keystroke by setting the key code to zero.
  int letter = 'a';
  f.TxtCell_KeyPress(letter);
  EXPECT_EQ(letter, 0);
}

TEST_F(SheetFormTest, ALockedSheetHidesItsEditsAndOpensNoCell) {
  frmProduct_FichaTecnica& f = open("MESA");
  click(f, 1);
  // Locking is itself a change that asks for the release, so the answer is queued before the
  // click.
  release_by("0000000002");
  f.cmdCadeado_Click();
  EXPECT_EQ(text("SELECT prmo_bloqueado::text FROM Product_Mount WHERE prmo_pkey = 'S-MESA'"), "1");
  // Node 2 is TAMPO, whose own sheet carries no lock; the edit buttons are hidden there as well
  // while the sheet above it is locked.
  click(f, 2);
  EXPECT_FALSE(f.cmdAdicionar.Visible());
  EXPECT_FALSE(f.cmdExcluir_Marcados.Visible());
  click(f, 1);
  EXPECT_EQ(f.cmdCadeado.Caption(), "Desbloquear Ficha");
  f.tabFichaTecnica.user_select_tab(1);
  f.Grid.SetRow(1);
  f.Grid.SetCol(ts::col::Qtde);
  f.Grid_DblClick();
  EXPECT_FALSE(f.TxtCell.Visible());
  // Ordering stays possible on a locked sheet.
  host.answer("Confirma ordenação da ficha técnica por Código Crescente?", ui::vbYes);
  // Ascending by code puts PE before TAMPO, the reverse of the order SetUp gave them; 4000 is the
  // quantity 4 in the thousandths that `components_of` prints.
  f.cmdOrdenar_Click(3);
  EXPECT_EQ(components_of("S-MESA").front(), "PE x 4000");
}

TEST_F(SheetFormTest, CopiesAskTheReleaseAndAnEmptySourceChangesNothing) {
  frmProduct_FichaTecnica& f = open("NOVO");
  // PE has no sheet, so it is the empty source. The answers follow the order of the questions: the
  // search, the confirmation, the release, and then the message that there is nothing to copy.
  choose_in_search("PE");
  host.answer("Confirma importação de estrutura?", ui::vbYes);
  release_by("0000000002");
  host.answer("O produto selecionado não possui estrutura a ser copiada.", ui::vbOK);
  f.cmdCopyFrom_Offline_Click();
  // The failed copy must not leave an empty sheet attached to NOVO.
  EXPECT_EQ(text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = 'NOVO'"), "<null>");
  // The copy buttons stay disabled after the attempt, which is why the product is chosen again
  // before the next one.
  EXPECT_FALSE(f.cmdCopyFrom.Enabled());
  f.perProduto.SetCode("NOVO");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  choose_in_search("MESA");
  host.answer("Confirma importação de estrutura?", ui::vbYes);
  f.cmdCopyFrom_Offline_Click();
  // NOVO as the root with the whole structure of MESA below it: TAMPO, its CHAPA, and PE. The
  // release is not asked a second time.
  ASSERT_EQ(f.trvFicha.Count(), 4);
  EXPECT_EQ(f.trvFicha.Item(2).BackColor(), mod_FichaTecnica::kOfflineColor);
  // The production-order status belongs to the sheet, so its box opens up once the copy has given
  // NOVO one.
  EXPECT_TRUE(f.cboStatusOP.Enabled());
}

TEST_F(SheetFormTest, TheImportAddsTheTickedRowsAndRefusesRepeatsAndCycles) {
  frmProduct_FichaTecnica& f = open("NOVO");
  click(f, 1);
  release_by("0000000002");
  choose_mode(true);
  host.on_modal<ts::frmProduct_FichaTecnica_Imp>([&](ts::frmProduct_FichaTecnica_Imp& d) {
    // Tab-separated lines, one for each case: a plain row, the product itself in lower case, a
    // decimal comma, a repeated code, an unknown code and a zero quantity.
    d.txtCopiarColar.SetText("PE\t3\r\nnovo\t1\r\nTAMPO\t1,5\r\nPE\t2\r\nXX\t1\r\nCHAPA\t0");
    // The pasted text is read when the timer fires, so the test fires it by hand instead of
    // waiting.
    host.fire(d.tmrCopiarColar);
    // Six lines give four rows: the unknown XX and the CHAPA of quantity 0 are left out of the
    // list. The cycle and the repeat are still listed, as they are refused only on import.
    ASSERT_EQ(d.rptItens.Records().Count(), 4);
    d.cmdImportar_Click();
  });
  // The two refusals come in the order of the rows, NOVO before the second PE, and neither stops
  // the rows after it.
  host.answer(
      "O produto [NOVO] - [Produto NOVO] gerou um ciclo infinito. O produto pai não pode "
      "participar da própria composição.",
      ui::vbOK);
  host.answer(
      "O componente [PE] - [Produto PE] já faz parte desta composição, não podendo ser "
      "adicionado novamente.",
      ui::vbOK);
  f.cmdImportar_Click();
  // The first PE wins: its quantity stays 3 and the repeated row's 2 is neither added nor put in
  // its place.
  EXPECT_EQ(components_of(f.sPrmo_Pkey), (std::vector<std::string>{"PE x 3000", "TAMPO x 1500"}));
  // Imported lines start with a unit cost of zero, although the products have a buying price of
  // 10.
  EXPECT_EQ(text("SELECT SUM(prmi_unit_cust)::text FROM Product_Mount_Iten WHERE"
                 " prmi_prmo_fkey = $1",
                 {db::Value(f.sPrmo_Pkey)}),
            "0.0000");
  // The dialog keeps its list; with every row unticked it refuses to confirm.
  host.on_modal<ts::frmProduct_FichaTecnica_Imp>([&](ts::frmProduct_FichaTecnica_Imp& d) {
    for (int i = 0; i < d.rptItens.Records().Count(); ++i)
      d.rptItens.Records().Record(i).Item(0).SetChecked(false);
    host.answer("Não há nenhum item marcado para importação.", ui::vbOK);
    d.cmdImportar_Click();
    d.cmdFechar_Click();
  });
  f.cmdImportar_Click();
}

// The captions line is passed over, quotes are dropped and both decimal marks read; a file with
// a quantity that is no number lists nothing and says where it stands.
TEST_F(SheetFormTest, TheImportDialogReadsACsvFile) {
  // The process id in the name keeps test runs at the same time from writing over each other's
  // file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("ficha_" + std::to_string(::getpid()) + ".csv");
  const auto write = [&](const std::string& text) {
    // Binary mode, so that the \r\n line ends reach the file as written on any platform.
    std::ofstream(file, std::ios::binary) << text;
  };
  // In 1.234,5 the dot separates thousands and the comma decimals, giving 1234.5. The line without
  // a code and the one without a quantity yield no row.
  write("codigo;qtde\r\n\"PE\";\"2,5\"\r\nTAMPO;1.234,5\r\n;3\r\nCHAPA\r\n");
  ts::frmProduct_FichaTecnica_Imp d;
  d.Load();
  host.answer("Nenhum arquivo foi selecionado para importação.", ui::vbOK);
  d.Carregar_Arquivo();
  d.panFilename.SetCaption("/nao/existe.csv");
  host.answer("O arquivo selecionado não foi localizado.", ui::vbOK);
  d.Carregar_Arquivo();
  host.answer_file(file.string());
  d.cmdFoto_Abrir_Click();
  std::vector<std::string> rows;
  for (const auto& m : d.marked_rows()) rows.push_back(m.key + "=" + std::to_string(m.qty));
  EXPECT_EQ(rows, (std::vector<std::string>{"PE=2.500000", "TAMPO=1234.500000"}));

  write("PE;2\r\nPARAFUSO;abc\r\n");
  host.answer_file(file.string());
  host.answer(
      "Linha 2, coluna 2 (Quantidade): \"abc\" não é um número: a coluna aceita dígitos e uma só "
      "vírgula ou ponto decimal.",
      ui::vbOK);
  d.cmdFoto_Abrir_Click();
  std::filesystem::remove(file);
  EXPECT_TRUE(d.marked_rows().empty());
}

TEST_F(SheetFormTest, TheSummaryAddsAComponentReachedByTwoPaths) {
  // MESA = 2 x TAMPO (3 x CHAPA each) + 5 x CHAPA.
  conn().execute("DELETE FROM Product_Mount_Iten");
  // The lines from SetUp are deleted above because `item_rows` builds the key from sheet and
  // component, and S-TAMPO/CHAPA would clash. The sheet headers remain, so the products still
  // point to their sheets.
  item_rows("S-TAMPO", {{"CHAPA", 3}});
  item_rows("S-MESA", {{"TAMPO", 2}, {"CHAPA", 5}});
  frmProduct_FichaTecnica& f = open("MESA");
  f.tabFichaTecnica.user_select_tab(4);
  f.optCusto_Reposicao.SetValue(true);
  f.txtQtde_Pai.SetValue(10);
  f.cmdProcessar_Click();
  ASSERT_EQ(f.rptResumo.Records().Count(), 1);
  EXPECT_EQ(f.rptResumo.Records().Record(0).Item(0).Value().text_or_empty(), "CHAPA");
  // Ten MESA need 10 x (2 x 3 + 5) = 110 CHAPA, summed into one row from both paths; at 10 each
  // that makes the 1.100,00 checked next.
  EXPECT_DOUBLE_EQ(f.rptResumo.Records().Record(0).Item(4).Value().to_double(), 110);
  EXPECT_EQ(f.rptResumo.Records().Record(0).Item(6).Caption(), "1.100,00");
}

TEST_F(SheetFormTest, OptionsAreWrittenAtOnceAndOnlyOnASheet) {
  conn().execute(
      "INSERT INTO Production_Order_Status (post_pkey, post_desc) VALUES"
      " ('ST1', 'Em espera')");
  frmProduct_FichaTecnica& f = open("MESA");
  f.tabFichaTecnica.user_select_tab(5);
  EXPECT_TRUE(f.cboStatusOP.Enabled());
  // One release serves the three changes that follow.
  release_by("0000000002");
  f.cboStatusOP.user_select("Em espera");
  f.chkFicha_Tecnica_Embalagem.user_click();
  f.txtMultiplo.SetValue(2.555);
  // The multiple is written when its box loses focus, so the event is raised here. It is kept to
  // two decimals: 2.555 is stored as 2.5500.
  f.txtMultiplo_LostFocus();
  EXPECT_EQ(text("SELECT prmo_post_fkey || ' ' || prmo_embalagem || ' ' ||"
                 " prmo_embalagem_multiplo::text FROM Product_Mount WHERE prmo_pkey = 'S-MESA'"),
            "ST1 1 2.5500");
  // Reopened, the stored options show; without a sheet the sheet boxes cannot be ticked.
  f.perProduto.SetCode("MESA");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.cboStatusOP.Text(), "Em espera");
  EXPECT_EQ(f.chkFicha_Tecnica_Embalagem.Value(), ui::vbChecked);
  f.perProduto.SetCode("NOVO");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  f.tabFichaTecnica.user_select_tab(5);
  // This flag is a column of the product, so it can be ticked without a sheet, unlike the box
  // checked at the end.
  f.chkIsentoFCI.user_click();
  EXPECT_EQ(text("SELECT prod_isento_fci::text FROM Product WHERE prod_pkey = 'NOVO'"), "1");
  EXPECT_FALSE(f.chkIsentoReprocessoCusto.Enabled());
}

TEST_F(SheetFormTest, TheRelationRefusesTheProductItselfARepeatAndANonPositiveRatio) {
  frmProduct_FichaTecnica& f = open("MESA");
  // Fills in the intermediate product and the ratio, then presses the add button; the answers to
  // its messages must be queued before the call.
  const auto add = [&](const std::string& code, double ratio) {
    f.perBI.SetCode(code);
    f.perBI.RaiseLookup(ui::kLookupCode);
    f.txtProporcao.SetValue(ratio);
    f.cmdAdd_Bruto_Click();
  };
  host.answer("Seleciona o produto intermediário primeiro.", ui::vbOK);
  // No product has this code, so the lookup leaves none selected and the add is refused for that
  // reason.
  add("NADA", 1);
  host.answer("A proporção precisa ser um número superior a zero.", ui::vbOK);
  add("PE", 0);
  host.answer("O produto intermediário não pode ser o próprio produto base.", ui::vbOK);
  add("MESA", 1);
  add("PE", 1);
  EXPECT_EQ(f.txtProporcao.Value(), 1);
  host.answer("Este item já foi relacionado.", ui::vbOK);
  add("PE", 1);
  host.answer("Você especificou uma relação em proporção superir a 1 x 1. Confirma essa relação?",
              ui::vbYes);
  // A ratio above 1 is not refused but has to be confirmed: 1.5 is accepted after the Yes.
  add("TAMPO", 1.5);
  // Six calls leave two rows, PE and TAMPO; the refused ones add nothing.
  ASSERT_EQ(f.rptBI.Records().Count(), 2);
  EXPECT_EQ(f.rptBI.Records().Record(0).Item(0).Value().text_or_empty(), "PE");
}

TEST_F(SheetFormTest, PrintsNeedASheetAndTheStructureLayoutWritesItsSessionRows) {
  frmProduct_FichaTecnica& f = open("NOVO");
  host.answer("Selecione um produto que possua ficha técnica primeiro.", ui::vbOK);
  f.cmdPrinter_Click();
  f.perProduto.SetCode("MESA");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  // Choosing the purchase-need print is what enables the minimum filter; the structure layout
  // chosen later disables it again.
  f.cboType.SetListIndex(3);
  EXPECT_TRUE(f.chkMaior_Minimo.Enabled());
  // The purchase need of the sheet's items in the default warehouse is computed first.
  conn().execute(
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty) VALUES ('TAMPO',"
      " '11111111-1111-1111-1111-111111111111', 3), ('PE', '11111111-1111-1111-1111-111111111111',"
      " 1), ('PARAFUSO', '11111111-1111-1111-1111-111111111111', 1)");
  // With a maximum of 8 for all products the need is 8 less the stock: 8 - 1 = 7 for PE and 8 - 3
  // = 5 for TAMPO. PARAFUSO has stock as well but is no item of the sheet, so it must not appear.
  conn().execute("UPDATE Product SET prod_max__qty = 8");
  f.cmdPrinter_Click();
  EXPECT_EQ(text("SELECT string_agg(prod_pkey || ' ' || Necessidade::float8, ' ' ORDER BY"
                 " prod_pkey) FROM Report_Necessidade_Compra"),
            "PE 7 TAMPO 5");
  f.cboType.SetListIndex(1);
  EXPECT_FALSE(f.chkMaior_Minimo.Enabled());
  f.cmdPrinter_Click();
  // Each group reads level, container flag, order and sheet line. TAMPO is a container because it
  // has a sheet, and its CHAPA follows at level 2 before PE returns to level 1. The order starts
  // at 2, matching the nodes' positions in the tree below the root.
  EXPECT_EQ(text("SELECT string_agg(rfht_nivel || ':' || rfht_container || ':' || rfht_order ||"
                 " ':' || COALESCE(rfht_prmi_fkey, '-'), ' ' ORDER BY rfht_order) FROM"
                 " Report_Ficha_Tecnica"),
            "1:1:2:S-MESA/TAMPO 2:0:3:S-TAMPO/CHAPA 1:0:4:S-MESA/PE");
}

}  // namespace

namespace {

// The three sheet layouts render the sheet they are given: the first and third from the
// product's own sheet, the second from the rows the form wrote for its session.
TEST_F(SheetFormTest, TheSheetLayoutsShowTheStructure) {
  // Set before printing, since the form writes the structure rows under the session's id and the
  // second layout's selection below looks for 42.
  Session().SessionId = "42";
  frmProduct_FichaTecnica& f = open("MESA");
  f.cboType.SetListIndex(1);
  // Run for its side effect: it writes the structure rows that the second layout reads.
  f.cmdPrinter_Click();
  struct Case {
    const char* file;
    std::string selection;
    const char* shows;
  };
  const Case cases[] = {
      {"Ficha_Tecnica_Mod1.rpt", "{Product.prod_pkey}='MESA'", "Produto TAMPO"},
      {"Ficha_Tecnica_Mod2.rpt",
       "{Product.prod_pkey}='MESA' AND {Report_Ficha_Tecnica.rfht_sessa_id}=42", "Produto CHAPA"},
      {"Ficha_Tecnica_Mod3.rpt", "", "TAMPO - Produto TAMPO"},
  };
  // Each layout gets a report object of its own, so no file name or selection carries over from
  // the one before.
  for (const Case& c : cases) {
    Cls_Crystal r;
    r.Report_Directory(voq::test::source_path("products/reports"));
    r.Report_Filename(c.file);
    r.SelectionFormula(c.selection);
    auto report = r.ShowReport(false, true, false);
    // Stops here on a missing report, as the lines below dereference it.
    ASSERT_NE(report, nullptr) << c.file;
    std::string text;
    for (const std::string& l : reports::page_lines(report->Render(), 0)) text += l + "\n";
    EXPECT_NE(text.find(c.shows), std::string::npos) << c.file << "\n" << text;
  }
}

}  // namespace

namespace {

TEST_F(SheetFormTest, MarkedRowsAreRemovedAllOrNone) {
  frmProduct_FichaTecnica& f = open("MESA");
  click(f, 1);
  f.tabFichaTecnica.user_select_tab(1);
  release_by("0000000002");
  // With nothing marked the form only says so; the queued release is left for a later attempt.
  host.answer("Nenhum produto foi marcado para exclusão.", ui::vbOK);
  f.cmdExcluir_Marcados_Click();
  for (int row : {1, 2}) {
    f.Grid.SetRow(row);
    f.Grid.SetCol(ts::col::Sel);
    f.Grid_Click();
  }
  // Another workstation locks the sheet meanwhile: nothing goes.
  conn().execute("UPDATE Product_Mount SET prmo_bloqueado = 1 WHERE prmo_pkey = 'S-MESA'");
  host.answer(ui::vbYes);
  host.answer("A ficha técnica foi bloqueada ou removida por outra estação. Nada foi alterado.",
              ui::vbOK);
  f.cmdExcluir_Marcados_Click();
  EXPECT_EQ(components_of("S-MESA").size(), 2u);
  conn().execute("UPDATE Product_Mount SET prmo_bloqueado = 0 WHERE prmo_pkey = 'S-MESA'");
  // Selecting the tab again reloads the grid, so both rows have to be marked anew.
  f.tabFichaTecnica.user_select_tab(1);
  for (int row : {1, 2}) {
    f.Grid.SetRow(row);
    f.Grid.SetCol(ts::col::Sel);
    f.Grid_Click();
  }
  host.answer(ui::vbYes);
  f.cmdExcluir_Marcados_Click();
  // With its last lines gone the sheet is detached from the product, which is then like one that
  // never had a sheet.
  EXPECT_EQ(text("SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = 'MESA'"), "<null>");
  // One entry for each of the two lines removed; the refused attempt recorded none.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Security_Events_Item WHERE sevi_desc LIKE"
                  " '%foi excluído da ficha técnica.'"),
            2);
}

}  // namespace

namespace {

// The product card's list of the products that use the shown one opens the sheet of the one
// chosen, the card closing first.
TEST_F(SheetFormTest, TheCardOpensTheSheetOfAProductThatUsesTheShownOne) {
  products::frmProduct_New& card = Forms().renew<products::frmProduct_New>();
  card.Show();
  ASSERT_TRUE(card.VoqLoad("PE"));
  card.tabProduto.user_select_tab(products::frmProduct_New::kTabFichaTecnica);
  card.tabFichaTecnica.user_select_tab(1);
  // Only MESA has PE among its components, so the list has a single row.
  ASSERT_EQ(card.rptFicha.Rows().Count(), 1);
  host.answer(
      "Atenção! Ao abrir a ficha a técnica do item selecionado a janela do cadastro será "
      "fechada automaticamente. Confima?",
      ui::vbYes);
  // Closes the card and so ends the life of the object `card` refers to; the reference must not be
  // used after this, and the check below goes through the form registry instead.
  card.rptFicha.user_double_click(card.rptFicha.Rows().Row(0));
  EXPECT_EQ(Forms().find<products::frmProduct_New>(), nullptr);
  frmProduct_FichaTecnica* f = Forms().find<frmProduct_FichaTecnica>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->sProd_Pkey, "MESA");
  // The sheet form arrives with the structure of MESA already loaded, all four nodes, and not just
  // with the product chosen.
  EXPECT_EQ(f->trvFicha.Count(), 4);
}

}  // namespace
