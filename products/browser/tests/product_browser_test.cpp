// The product browser through the headless Host on the real database: the condition the
// filter panel makes (every value bound), the list and its balances, the commands on the
// selected product and the hand-offs to windows this version does not have.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/browser/product_browser_query.h"
#include "products/screens/browser/frmProduct_Maintenance.h"
#include "products/screens/readjustment/frmProduct_Reajuste_Preco.h"
#include "products/store/product_grade_store.h"
#include "products/store/product_grid_edit_store.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"
#include "stock/posting/stock_store.h"
#include "stock/screens/adjustment/frmAjuste_Estoque.h"
#include "stock/screens/kardex/frmKardex.h"

namespace {

using products::frmProduct_Maintenance;
namespace b = products::browser;
using Strings = std::vector<std::string>;

TEST(ProductBrowserWhere, PanelStatesMakeTheirConditions) {
  struct Case {
    const char* name;
    void (*set)(b::Filters&);
    const char* text;
    Strings params;
  };
  const Case cases[] = {
      {"as opened", [](b::Filters&) {}, "prod_sc_produto = 0 AND prod_type = $1", {"2"}},
      {"nothing applies",
       [](b::Filters& f) {
         f.not_colour = false;
         f.status.clear();
       },
       "",
       {}},
      {"grade parents only",
       [](b::Filters& f) {
         f.not_colour = false;
         f.status.clear();
         f.grade = b::Grade::Parent;
       },
       "NOT prod_progr_id IS NULL",
       {}},
      {"table price above a number cut to two decimals",
       [](b::Filters& f) {
         f.not_colour = false;
         f.status.clear();
         f.numbers[b::kTablePrice] = {">", 12.345};
         f.numbers[b::kList1] = {"N/A", 99};
       },
       "prod_list_pric > $1::numeric",
       {"12.34"}},
      {"no type chosen, then a type",
       [](b::Filters& f) {
         f.not_colour = false;
         f.status.clear();
         f.types = {"", "T1"};
         f.any_type_chosen = true;
         f.unit = "UN";
       },
       "(COALESCE(prod_tipr_fkey, '') = '' OR prod_tipr_fkey = $1) AND prod_unit = $2",
       {"T1", "UN"}},
      {"typed text is bound, never spliced",
       [](b::Filters& f) {
         f.not_colour = false;
         f.status.clear();
         f.description = "d'agua";
         f.code = "  X'1 ";
       },
       "(voq_unaccent(prod_desc) LIKE voq_unaccent($1) OR voq_unaccent(prod_alia) LIKE "
       "voq_unaccent($2)) AND (prod_bar__code LIKE $3 OR prod_codigo_gtin LIKE $4 OR "
       "prod_codigo_fabricante LIKE $5 OR prod_pkey IN (SELECT disp_prod_fkey FROM "
       "Distributor_Product WHERE disp_refe LIKE $6))",
       {"d'agua%", "d'agua%", "X'1%", "X'1%", "X'1%", "X'1%"}},
      {"blank description adds nothing",
       [](b::Filters& f) {
         f.not_colour = false;
         f.status.clear();
         f.description = "   ";
       },
       "",
       {}},
  };
  for (const Case& c : cases) {
    b::Filters f;
    c.set(f);
    const b::Where w = b::make_where(f);
    EXPECT_EQ(w.text, c.text) << c.name;
    Strings params;
    for (const db::Value& v : w.params) params.push_back(v.text_or_empty());
    EXPECT_EQ(params, c.params) << c.name;
  }
}

TEST(ProductBrowserWhere, FilterNumbersAreCutNotRounded) {
  const std::pair<double, const char*> cases[] = {
      {12.345, "12.34"}, {10.5, "10.5"}, {3, "3"}, {0, "0"}, {-1.239, "-1.23"}, {0.999, "0.99"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(b::filter_number(value), text) << value;
}

class ProductBrowserTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
    stock::install_stock_services();
    // Every test runs under the services the program's start installs, whatever ran before.
    app::install_program_services();
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda) VALUES"
        " ('W1', 'Loja', true), ('W2', 'Depósito', false);"
        "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('01F1', 'Acme');");
    add("P1", "100", "D'ÁGUA MINERAL", "prod_fact_fkey, prod_list_pric", "'01F1', 12.35");
    add("P2", "200", "AGUA TONICA", "prod_list_pric", "12.34");
    add("P3", "300", "ÁGUA COLORIDA", "prod_sc_produto", "1");
    add("P4", "400", "ÁGUA INATIVA", "prod_type", "'4'");
    conn().execute_script(
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) VALUES"
        " ('P1', 'W1', 5, 1), ('P1', 'W2', 100, 0), ('P2', 'W2', 7, 0);"
        "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_refe) VALUES"
        " ('D1', 'P2', 'REF-77');");
  }
  void TearDown() override {
    Forms().unload<frmProduct_Maintenance>();
    SessionTest::TearDown();
  }
  // The ABC band editor the classification opens, closed without saving: the browser keeps
  // its own bands.
  void close_abc_editor(int times = 1) {
    for (int i = 0; i < times; ++i)
      host.on_modal("frmCurvaABC_Config", [](ui::Form& f) { f.Unload(); });
  }
  void add(const char* key, const char* code, const char* desc, const std::string& columns = {},
           const std::string& values = {}) {
    conn().execute("INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc" +
                       (columns.empty() ? "" : ", " + columns) + ") VALUES ($1, $2, $3" +
                       (values.empty() ? "" : ", " + values) + ")",
                   {db::Value(key), db::Value(code), db::Value(desc)});
  }
  frmProduct_Maintenance& open() {
    frmProduct_Maintenance& f = Forms().get<frmProduct_Maintenance>();
    f.Load();
    f.Show();
    return f;
  }
  // The text a cell shows: its caption, else its value.
  static std::string shown(const ui::ReportRecordItem& item) {
    return item.Caption().empty() ? item.Value().text_or_empty() : item.Caption();
  }
  static Strings column(frmProduct_Maintenance& f, int c) {
    Strings out;
    for (int i = 0; i < f.rptProd.Records().Count(); ++i)
      out.push_back(shown(f.rptProd.Records().Record(i).Item(c)));
    return out;
  }
  static void choose_warehouse(frmProduct_Maintenance& f, const std::string& desc) {
    for (int i = 0; i < f.cboAlmoxarifado.ListCount(); ++i)
      if (f.cboAlmoxarifado.List(i).starts_with(desc)) f.cboAlmoxarifado.SetListIndex(i);
  }
  ui_test::TestHost host;
};

TEST_F(ProductBrowserTest, MenuCommandOpensTheBrowserWithItsDefaults) {
  // The command as the program's start installs it, after every area's provider.
  app::install_program_services();
  shell::CommandRegistry registry;
  shell::run_command_providers(registry);
  (*registry.find("CALL_Rpt_Central_Produtos"))();
  frmProduct_Maintenance* f = Forms().find<frmProduct_Maintenance>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Caption(), "Manutenção de Produtos e Serviços");
  EXPECT_EQ(f->cboSituacao.Text(), "Produtos Ativos");
  EXPECT_EQ(f->numeric[b::kTablePrice]->op.Text(), "N/A");
  EXPECT_EQ(f->cboAlmoxarifado.List(0), "<TODOS>");
  EXPECT_FALSE(f->dtpUpda_Date_Inicio.Value().has_value());
  EXPECT_FALSE(f->dtpUpda_Date_Fim.Enabled());
  EXPECT_EQ(f->foot.stdStatus.Panel(2).Text(), "0 produtos ou serviços localizados...");
}

TEST_F(ProductBrowserTest, RefreshListsActiveNonColourProductsWithAndWithoutMaker) {
  frmProduct_Maintenance& f = open();
  f.cboAlmoxarifado.SetListIndex(0);
  f.cmdRefreshGrid_Click();
  // The product without a manufacturer or a family is listed all the same.
  EXPECT_EQ(column(f, b::kCodeColumn), (Strings{"200", "100"}));
  EXPECT_EQ(f.foot.stdStatus.Panel(2).Text(), "2 produtos ou serviços localizados...");
  // With every warehouse only the sales warehouses count.
  EXPECT_EQ(f.rptProd.Records().Record(1).Item(40).Value().to_double(), 6);
  EXPECT_EQ(f.rptProd.Records().Record(0).Item(40).Value().to_double(), 0);
  EXPECT_EQ(f.rptProd.Records().Record(1).Item(4).Value().text_or_empty(), "Acme");
}

TEST_F(ProductBrowserTest, FiltersNarrowTheList) {
  struct Case {
    const char* name;
    void (*set)(frmProduct_Maintenance&);
    Strings codes;
    bool asks = false;  // letting the colour products in is confirmed first
  };
  const Case cases[] = {
      {"accent-blind description",
       [](frmProduct_Maintenance& f) { f.txtDescricao.SetText("d'agua"); },
       {"100"}},
      {"supplier reference",
       [](frmProduct_Maintenance& f) { f.txtCodigo.SetText(" ref-7 "); },
       {"200"}},
      {"table price above 12,345 compares 12.34",
       [](frmProduct_Maintenance& f) {
         f.numeric[b::kTablePrice]->op.SetText(">");
         f.numeric[b::kTablePrice]->value.SetValue(12.345);
       },
       {"100"}},
      {"every situation and colour",
       [](frmProduct_Maintenance& f) {
         f.cboSituacao.SetListIndex(0);
         f.chkSelfcolor_Not_Cor.SetValue(0);
       },
       {"300", "400", "200", "100"},
       true},
      {"a quote typed changes no statement",
       [](frmProduct_Maintenance& f) { f.txtDescricao.SetText("x' OR 1=1 --"); },
       {}},
  };
  for (const Case& c : cases) {
    frmProduct_Maintenance& f = open();
    if (c.asks) host.answer(ui::vbYes);
    c.set(f);
    f.cmdRefreshGrid_Click();
    EXPECT_EQ(column(f, b::kCodeColumn), c.codes) << c.name;
    Forms().unload<frmProduct_Maintenance>();
  }
}

TEST_F(ProductBrowserTest, TypedManufacturerAndFamilyCodesPickTheirEntries) {
  conn().execute_script(
      "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('01000007', 'Beta');"
      "UPDATE Product SET prod_fact_fkey = '01000007' WHERE prod_pkey = 'P2';");
  frmProduct_Maintenance& f = open();
  f.perFabricante.SetCode("7");
  f.perFabricante.RaiseLookup(ui::kLookupCode);
  ASSERT_EQ(f.perFabricante.ListCount(), 1);
  EXPECT_EQ(f.perFabricante.GetPkey(0), "01000007");
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(column(f, b::kCodeColumn), (Strings{"200"}));
  // A family level empties the family list and takes that level's code length.
  f.perFamily.AddEntry("01999999", "Descartáveis");
  f.optFam1.SetValue(true);
  EXPECT_EQ(f.perFamily.ListCount(), 0);
  EXPECT_EQ(f.perFamily.CodeWidth(), 2);
}

TEST_F(ProductBrowserTest, OneWarehouseShowsItsOwnBalancesAndBalanceFilter) {
  frmProduct_Maintenance& f = open();
  choose_warehouse(f, "Depósito");
  f.optComSaldo.SetValue(true);
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(column(f, b::kCodeColumn), (Strings{"200", "100"}));
  EXPECT_EQ(f.rptProd.Records().Record(1).Item(40).Value().to_double(), 100);
  EXPECT_EQ(f.rptProd.Records().Record(1).Item(91).Value().text_or_empty(), "Depósito");
  choose_warehouse(f, "Loja");
  f.optSaldo_Empenhado.SetValue(true);
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(column(f, b::kCodeColumn), (Strings{"100"}));
}

TEST_F(ProductBrowserTest, DeleteAsksThenRemovesTheRowAndItsProduct) {
  add("P5", "500", "ZZ SIMPLES");
  frmProduct_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(f.rptProd.Rows().Count(), 3);
  f.rptProd.user_select(f.rptProd.Rows().Row(2));
  const std::string question =
      "Confirma exclusão do produto? Clique em \"Mostrar Detalhes\" para mais informações.";
  host.answer(question, ui::vbNo);
  f.CommandBars_Execute(*f.bar_control(40));
  EXPECT_EQ(f.rptProd.Records().Count(), 3);
  host.answer(question, ui::vbYes);
  host.answer("O produto foi excluído do sistema com sucesso.", Voq_Proc::kTaskOk);
  f.CommandBars_Execute(*f.bar_control(40));
  EXPECT_EQ(column(f, b::kCodeColumn), (Strings{"200", "100"}));
  EXPECT_EQ(f.foot.stdStatus.Panel(2).Text(), "2 produtos ou serviços localizados...");
  EXPECT_EQ(conn()
                .open("SELECT count(*) FROM Product WHERE prod_pkey = 'P5'")
                .Fields(0)
                .Value()
                .to_long(),
            0);
}

TEST_F(ProductBrowserTest, BatchCommandsCheckTheirMarksThenHandThemOver) {
  app::install_program_services();
  frmProduct_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  f.rptProd.SelectedRows().DeleteAll();
  const auto run = [&](int id) { f.CommandBars_Execute(*f.bar_control(id)); };
  // Nothing marked: each batch command says so and opens nothing.
  host.answer(
      "Nenhum grupo de produtos foi marcado para o reajuste. Marque os produtos "
      "desejados primeiro e repita a operação.",
      Voq_Proc::kTaskOk);
  run(140);
  host.answer(
      "Nenhum grupo de produtos foi marcado para alteração em massa. Marque ao menos um produto "
      "antes de utilizar esta função.",
      Voq_Proc::kTaskOk);
  run(22);
  // The labels ask about the balance first, then find nothing marked or selected.
  host.answer(ui::vbNo);
  host.answer("Nenhum produto foi selecionado ou marcado para emissão de etiquetas.", ui::vbOK);
  run(150);
  // One mark is too few to consolidate.
  f.rptProd.Records().Record(0).Item(b::kMarkColumn).SetChecked(true);
  host.answer(
      "É necessário marcar mais de um produto para que seja indicado o item oficial e os demais "
      "que serão inativados e substituídos.",
      ui::vbOK);
  run(61);
  // With marks, the readjustment screen opens on the marked products.
  host.on_modal<products::frmProduct_Reajuste_Preco>([](products::frmProduct_Reajuste_Preco& r) {
    EXPECT_EQ(r.Count_Product(), 1);
    r.cmdFechar.user_click();
  });
  run(140);
  EXPECT_EQ(f.rptProd.Records().Count(), 2);
}

TEST_F(ProductBrowserTest, RelatedCommandsOpenTheirWindowsOnTheSelectedProduct) {
  app::install_program_services();
  frmProduct_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  f.rptProd.SelectedRows().DeleteAll();
  // Without a selection every one of them does nothing and says nothing.
  for (int id : {70, 130, 120, 135}) f.CommandBars_Execute(*f.bar_control(id));
  EXPECT_TRUE(host.dialogs().empty());
  f.rptProd.user_select(f.rptProd.Rows().Row(1));
  f.CommandBars_Execute(*f.bar_control(130));
  ASSERT_NE(Forms().find<stock::frmKardex>(), nullptr);
  EXPECT_TRUE(Forms().find<stock::frmKardex>()->Visible());
  EXPECT_EQ(Forms().find<stock::frmKardex>()->perProduct.Code(), "100");
  // No main menu entry of the production orders, no stock-adjustment right: both refused.
  host.answer("Acesso Negado! Você não possui acesso ao recurso solicitado.", ui::vbOK);
  f.CommandBars_Execute(*f.bar_control(120));
  host.answer(
      "Acesso Negado. Verifique se você possui acesso a essa função pelo menu estoque. Se a "
      "opção estiver desabilitada, este botao também estará.",
      ui::vbOK);
  f.CommandBars_Execute(*f.bar_control(135));
  // The right held through one of the user's groups counts.
  conn().execute_script(
      "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('G1', 'Estoque');"
      "INSERT INTO VOQ_Rights (voqr_pkey, voqr_cgrp_fkey, voqr_msch_fkey) VALUES"
      " ('R1', 'G1', 'C4375EDA-943E-4D5C-879E-0AC02BB80240');");
  conn().execute("INSERT INTO VOQ_Users_Groups (cusg_cuse_fkey, cusg_cgrp_fkey) VALUES ($1, 'G1')",
                 {db::Value(Session().UserKey)});
  // The adjustment opens afresh on the product, resolved in its product field.
  f.CommandBars_Execute(*f.bar_control(135));
  ASSERT_NE(Forms().find<stock::frmAjuste_Estoque>(), nullptr);
  EXPECT_TRUE(Forms().find<stock::frmAjuste_Estoque>()->Visible());
  EXPECT_EQ(Forms().find<stock::frmAjuste_Estoque>()->perProduct.Code(), "100");
  EXPECT_TRUE(Forms().find<stock::frmAjuste_Estoque>()->cmdAdicionar.Enabled());
  Forms().unload<stock::frmAjuste_Estoque>();
  Forms().unload<stock::frmKardex>();
}

TEST_F(ProductBrowserTest, ComputedColumnsFillTheirGroupsAndTheAbcClass) {
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_venda, moty_compra) VALUES ('MC', 0, 1),"
      " ('MV', 1, 0), ('MO', 0, 0);"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_moty_fkey, fiin_date) VALUES"
      " ('I0', 'MC', '2026-01-01'), ('I1', 'MC', '2026-03-01'), ('I2', 'MO', '2026-05-01');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey, fiit_unit_cust)"
      " VALUES ('I0', 'P1', 9), ('I1', 'P1', 2.5), ('I2', 'P1', 99);"
      "INSERT INTO Product_Quotation (proq_prod_fkey, proq_data_cotacao, proq_unit_pric, proq_id)"
      " VALUES ('P2', '2026-02-01 08:00', 3, 1), ('P2', '2026-02-01 07:00', 4, 2),"
      " ('P2', '2026-04-01', 0, 3);"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_date, fiou_moty_fkey,"
      " fiou_docu_numb) VALUES ('O1', '4', '2026-06-01', 'MV', ' 123 '),"
      " ('O2', '6', '2026-07-01', 'MV', '999');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey) VALUES"
      " ('T1', 'O1', 'P1'), ('T2', 'O2', 'P1');");
  frmProduct_Maintenance& f = open();
  f.cboAlmoxarifado.SetListIndex(0);
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(column(f, b::kCodeColumn), (Strings{"200", "100"}));
  EXPECT_EQ(column(f, 43), (Strings{"????", "????"}));
  close_abc_editor(2);
  host.answer("Colunas calculadas com sucesso!", Voq_Proc::kTaskOk);
  // The totals alone chosen fill their units too; the days fill the whole sale group.
  f.CalculateColumns({47, 49, 56, -1});
  // The ABC sort puts P1 (total 6 x 2,5) first.
  const auto by_code = [&](int c) {
    Strings out;
    for (ui::ReportRow* row : f.rptProd.Rows()) out.push_back(shown(row->Record()->Item(c)));
    return out;
  };
  EXPECT_EQ(by_code(b::kCodeColumn), (Strings{"100", "200"}));
  EXPECT_EQ(by_code(43), (Strings{"2,500", "0,000"}));
  EXPECT_EQ(by_code(47), (Strings{"15,000", "0,000"}));
  // The latest calendar day first, then the highest id.
  EXPECT_EQ(by_code(45), (Strings{"0,000", "4,000"}));
  EXPECT_EQ(by_code(54), (Strings{"123", "N/A"}));
  EXPECT_EQ(by_code(55)[1], "Nunca");
  EXPECT_TRUE(by_code(56)[0].ends_with(" Dias"));
  EXPECT_EQ(by_code(56)[1], "Nunca");
  EXPECT_EQ(by_code(68), (Strings{"100,0000%", "0,0000%"}));
  EXPECT_EQ(by_code(67), (Strings{"A", "C"}));
  EXPECT_TRUE(f.rptProd.Columns().Find(67)->Visible());
  EXPECT_FALSE(f.rptProd.Columns().Find(44)->Visible());

  // Through the chooser: ticking the ABC class brings its base, the last entry cost, along.
  f.cmdRefreshGrid_Click();
  host.on_modal<frmCodeJock_ColCalc>([](frmCodeJock_ColCalc& dialog) {
    ASSERT_EQ(dialog.offered().size(), 11u);
    ui::ReportColumn& tick = *dialog.rptColunas.Columns().Find(0);
    dialog.rptColunas.user_check(dialog.rptColunas.Rows().Row(10), tick, true);
    dialog.cmdAplicar_Click();
  });
  host.answer("Colunas calculadas com sucesso!", Voq_Proc::kTaskOk);
  f.cmdField_Calc_Click();
  EXPECT_EQ(by_code(47), (Strings{"15,000", "0,000"}));
  EXPECT_EQ(by_code(67), (Strings{"A", "C"}));

  // Every total zero: no division, every product 0 % and class C.
  conn().execute("DELETE FROM Fiscal_Document_In_Item");
  f.cmdRefreshGrid_Click();
  close_abc_editor();
  host.answer("Colunas calculadas com sucesso!", Voq_Proc::kTaskOk);
  f.CalculateColumns({43, -1});
  EXPECT_EQ(by_code(68), (Strings{"0,0000%", "0,0000%"}));
  EXPECT_EQ(by_code(67), (Strings{"C", "C"}));
}

// The installations that cost from the kardex take the latest entry of the movement types their
// setting lists, by date and then order, cut to two decimals.
TEST_F(ProductBrowserTest, KardexCostingInstallationsTakeTheLastListedEntry) {
  conn().execute_script(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('TROSKANE_MOTY_ULT_CUSTO_KARDEX',"
      " 'E1|E2| E3') ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
      " DO UPDATE SET sett_valu = excluded.sett_valu;"
      "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_moty_fkey, kard_tipo,"
      " kard_custo, kard_data) VALUES"
      " ('P1', 'A1', 'E1', 'E', 5, '2026-01-01'), ('P1', 'A1', 'E2', 'E', 12.3456, '2026-02-01'),"
      " ('P1', 'A1', 'E3', 'E', 99, '2026-03-01'), ('P1', 'A1', 'E1', 'S', 50, '2026-04-01'),"
      " ('P2', 'A1', 'E1', 'E', 7, '2026-02-01'), ('P2', 'A1', 'E1', 'E', 8, '2026-02-01')");
  Session().Database = "troskane";
  frmProduct_Maintenance& f = open();
  f.cboAlmoxarifado.SetListIndex(0);
  f.cmdRefreshGrid_Click();
  close_abc_editor();
  host.answer("Colunas calculadas com sucesso!", Voq_Proc::kTaskOk);
  f.CalculateColumns({43, -1});
  Strings costs;
  for (ui::ReportRow* row : f.rptProd.Rows())
    costs.push_back(row->Record()->Item(b::kCodeColumn).Value().text_or_empty() + " " +
                    shown(row->Record()->Item(43)));
  std::sort(costs.begin(), costs.end());
  // " E3" with its blank names no movement type; of one day the later row counts.
  EXPECT_EQ(costs, (Strings{"100 12,340", "200 8,000"}));
}

TEST_F(ProductBrowserTest, GradeAssociationTiesChildrenAndCopiesReferences) {
  conn().execute_script(
      "INSERT INTO Produto_Grade (progr_id, progr_nome) VALUES (5, 'Tamanhos');"
      "UPDATE Product SET prod_progr_id = 9 WHERE prod_pkey = 'P1';"
      "UPDATE Product SET prod_grade_pai_prod_fkey = 'P9' WHERE prod_pkey = 'P3';"
      "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey, disp_refe)"
      " VALUES ('D3', 'P3', 'F1', 'PAI-1');");
  // The parent among the children is never made its own child.
  products::associate_grade(conn(), "P3", 5, {"P1", "P2", "P3"}, true);
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, COALESCE(prod_progr_id, 0), COALESCE(prod_grade_pai_prod_fkey, '')"
      " FROM Product WHERE prod_pkey IN ('P1', 'P2', 'P3') ORDER BY prod_pkey");
  Strings rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back(rs.Fields(0).Value().text_or_empty() + "/" +
                   rs.Fields(1).Value().text_or_empty() + "/" +
                   rs.Fields(2).Value().text_or_empty());
  EXPECT_EQ(rows, (Strings{"P1/0/P3", "P2/0/P3", "P3/5/"}));
  db::Recordset refs =
      conn().open("SELECT disp_prod_fkey || ':' || disp_refe FROM Distributor_Product ORDER BY 1");
  Strings all;
  for (; !refs.EOF_(); refs.MoveNext()) all.push_back(refs.Fields(0).Value().text_or_empty());
  EXPECT_EQ(all, (Strings{"P1:PAI-1", "P2:PAI-1", "P3:PAI-1"}));
  // A product gone meanwhile undoes the whole run.
  EXPECT_ANY_THROW(products::associate_grade(conn(), "P3", 5, {"P2", "GONE"}, false));
  EXPECT_EQ(conn()
                .open("SELECT prod_grade_pai_prod_fkey FROM Product WHERE prod_pkey = 'P2'")
                .Fields(0)
                .Value()
                .text_or_empty(),
            "P3");
}

TEST_F(ProductBrowserTest, GradeAssociationWithoutMarksAsksForThem) {
  frmProduct_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  host.answer(
      "Marque os produtos filhos primeiro, para em seguida apontar qual é o produto pai e "
      "finalizar a amarração.",
      ui::vbOK);
  f.CommandBars_Execute(*f.foot.CommandBars.FindControl(0, 127));
  EXPECT_EQ(conn()
                .open("SELECT count(*) FROM Product WHERE prod_grade_pai_prod_fkey IS NOT NULL")
                .Fields(0)
                .Value()
                .as_integer(),
            0);
}

TEST_F(ProductBrowserTest, PictureImportStoresTheFilesNamedAfterProductCodes) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("voq_pictures_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"100.jpg", "200.JPG", "999.jpg", "100 frente.jpg", "100.png"})
    std::ofstream(folder / name) << "picture " << name;
  frmProduct_Maintenance& f = open();
  host.answer_file(folder.string());
  host.answer(ui::vbYes);
  // Only the files stored count: no product has the code 999 or "100 frente".
  host.answer("Processo concluído. Imagens importadas: 2", ui::vbOK);
  f.CommandBars_Execute(*f.foot.CommandBars.FindControl(0, 132));
  std::filesystem::remove_all(folder);
  EXPECT_EQ(conn()
                .open("SELECT convert_from(prod_picture_large, 'UTF8') FROM Product WHERE"
                      " prod_pkey = 'P2'")
                .Fields(0)
                .Value()
                .text_or_empty(),
            "picture 200.JPG");
  EXPECT_TRUE(conn()
                  .open("SELECT prod_picture_small FROM Product WHERE prod_pkey = 'P1'")
                  .Fields(0)
                  .Value()
                  .is_null());
}

TEST_F(ProductBrowserTest, SelectionSwitchesTheProductCommands) {
  frmProduct_Maintenance& f = open();
  f.txtCodigo.SetText("no such code");
  f.cmdRefreshGrid_Click();
  EXPECT_FALSE(f.bar_control(40)->Enabled());
  EXPECT_TRUE(f.bar_control(10)->Enabled());
  EXPECT_EQ(f.selected_key(), "");
  f.txtCodigo.SetText("");
  f.cmdRefreshGrid_Click();
  f.rptProd.user_select(f.rptProd.Rows().Row(0));
  EXPECT_TRUE(f.bar_control(40)->Enabled());
  EXPECT_EQ(f.selected_key(), "P2");
}

}  // namespace

namespace {

class ProductGridEditTest : public ProductBrowserTest {
 protected:
  void grant_grid_edit() {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT"
        " '0000000001', fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name ="
        " 'PERMITIR EDIÇÃO DIRETA NO GRID' AND fuse_form_name = 'frmProduct_Maintenance'");
  }
  // The browser listing the products, direct editing switched on, the first row P2.
  frmProduct_Maintenance& editing() {
    grant_grid_edit();
    frmProduct_Maintenance& f = open();
    f.cmdRefreshGrid_Click();
    host.answer(
        "A edição foi habilitada. Efetue duplo clique sobre as colunas destacadas em "
        "cinza para editá-las.",
        ui::vbOK);
    f.cmdGridEdit_Click();
    return f;
  }
  bool edit(frmProduct_Maintenance& f, int column, const std::string& typed) {
    ui::ReportRow& row = f.rptProd.Rows().Row(0);
    return f.rptProd.user_edit(row, *f.rptProd.Columns().Find(column), vb::Variant(typed));
  }
  long price_logs() {
    return conn()
        .open("SELECT count(*) FROM Produto_Preco_Log WHERE prplg_prod_fkey = 'P2'")
        .Fields(0)
        .Value()
        .to_long();
  }
  std::string field(const std::string& column) {
    db::Recordset rs =
        conn().open("SELECT " + column + "::text FROM Product WHERE prod_pkey = 'P2'");
    return rs.Fields(0).Value().is_null() ? "<null>" : rs.Fields(0).Value().text_or_empty();
  }
};

TEST_F(ProductGridEditTest, WithoutTheDirectiveEditingStaysOff) {
  frmProduct_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  host.answer(
      "O acesso ao recurso de Edição Direta no Grid foi negado. Informe seu "
      "administrador para concessão dos direitos necessários.",
      ui::vbOK);
  f.cmdGridEdit_Click();
  EXPECT_FALSE(f.rptProd.AllowEdit());
}

TEST_F(ProductGridEditTest, TypedValuesAreCheckedCutAndWritten) {
  struct Case {
    int column;
    const char* typed;
    const char* column_name;
    const char* stored;  // nullptr: refused, nothing written
  };
  const Case cases[] = {
      {83, "1.234,5678", "prod_sell_pric5", "1234.5600"},
      {58, "12,3456", "prod_list_pric", "12.3400"},
      {22, "abc", "prod_min__qty", nullptr},
      {22, "-1", "prod_min__qty", nullptr},
      {72, "789-1234 5", "prod_codigo_gtin", "78912345"},
      {72, "sem gtin", "prod_codigo_gtin", nullptr},
      {72, "SEM GTIN", "prod_codigo_gtin", ""},
  };
  frmProduct_Maintenance& f = editing();
  for (const Case& c : cases) {
    const std::string before = field(c.column_name);
    if (!c.stored)
      host.answer("O valor informado é inválido. Entre com um número maior ou igual a zero.",
                  ui::vbOK);
    EXPECT_EQ(edit(f, c.column, c.typed), c.stored != nullptr) << c.typed;
    EXPECT_EQ(field(c.column_name), c.stored ? c.stored : before) << c.typed;
  }
  // The sale price of list 5 logged once, the table price not at all; the user stamped.
  EXPECT_EQ(price_logs(), 1);
  EXPECT_EQ(field("prod_cuse_fkey"), Session().UserKey);
}

TEST_F(ProductGridEditTest, AChangeFromAnotherWorkstationIsNotOverwritten) {
  frmProduct_Maintenance& f = editing();
  // Another workstation changes the table price after the list was read.
  db::Connection other(params());
  other.execute("UPDATE Product SET prod_list_pric = 50 WHERE prod_pkey = 'P2'");
  host.answer(
      "Este campo do produto foi alterado em outra estação depois que a lista foi "
      "atualizada. Atualize o grid e informe o valor novamente.",
      ui::vbOK);
  edit(f, 58, "20");
  EXPECT_EQ(field("prod_list_pric"), "50.0000");
}

TEST_F(ProductGridEditTest, TwoWorkstationsWritingOneCellAtOnceGetOneWrite) {
  const products::GridEditField& price = *products::grid_edit_field(18);
  std::atomic<int> written{0};
  run_on_workstations(2, [&](int i, db::Connection& c) {
    const products::GridWrite r =
        products::write_grid_field(c, "P2", price, "0", i == 0 ? "10.5" : "11.5", "0000000001");
    if (r == products::GridWrite::Written) ++written;
  });
  EXPECT_EQ(written.load(), 1);
  EXPECT_EQ(price_logs(), 1);
}

}  // namespace
