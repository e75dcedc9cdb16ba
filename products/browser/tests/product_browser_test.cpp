// The product browser through the headless Host on the real database: the condition the
// filter panel makes (every value bound), the list and its balances, the commands on the
// selected product and the hand-offs to windows this version does not have.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "app/program_services.h"
#include "core/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/browser/frmProduct_Maintenance.h"
#include "products/browser/product_browser_query.h"
#include "products/store/product_grid_edit_store.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"
#include "stock/posting/stock_store.h"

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

TEST_F(ProductBrowserTest, CommandsOfAbsentWindowsSayNotAvailableAndChangeNothing) {
  frmProduct_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  f.rptProd.user_select(f.rptProd.Rows().Row(0));
  for (int id : {150, 140, 130}) {
    ui::CommandBarControl* c = f.bar_control(id);
    ASSERT_NE(c, nullptr) << id;
    host.answer("A função \"" + c->Caption() + "\" não está disponível nesta versão.", ui::vbOK);
    f.CommandBars_Execute(*c);
  }
  EXPECT_EQ(f.rptProd.Records().Count(), 2);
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
