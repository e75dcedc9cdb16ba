// The stock position report form through the headless Host: its filters as the selection of
// the chosen template, the printing steps (warehouse, report type, the retroactive date, the
// report list's custom query and its named preparation) and the data each preparation leaves
// for its templates on the real database.
#include <gtest/gtest.h>

#include <thread>

#include "analytics/screens/analytics_commands.h"
#include "analytics/screens/report_selection/frmStock_Report.h"
#include "analytics/tests/report_test_support.h"
#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "production/production_services.h"
#include "shell/commands/command_catalog.h"
#include "shell/commands/command_registry.h"
#include "stock/queries/retroactive_position_store.h"

namespace analytics::report_selection {
namespace {

class StockReportTest : public ReportFormTest {
 protected:
  void SetUp() override {
    ReportFormTest::SetUp();
    // The purchase need reads the open production orders through the hook production installs.
    production::install_production_engine_services();
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal'),"
        " ('W2', 'Secundário');"
        "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('UN', 'Unidade');"
        "INSERT INTO Product_Type (tipr_code, tipr_desc) VALUES ('T0001', 'Revenda');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_unit,"
        " prod_avge_buy__pric, prod_min__qty, prod_max__qty) VALUES"
        " ('01P1', 'A1', 'Parafuso', '2', 'UN', 2, 10, 50),"
        " ('01P2', 'A2', 'Porca', '2', 'UN', 1, 0, 0),"
        " ('01P3', 'A3', 'Arruela inativa', '4', 'UN', 1, 0, 0);"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) VALUES"
        " ('01P1', 'W1', 4, 1), ('01P2', 'W1', 0, 0), ('01P2', 'W2', 9, 0),"
        " ('01P3', 'W1', 3, 0)");
  }
  void TearDown() override {
    Forms().unload<frmStock_Report>();
    ReportFormTest::TearDown();
  }
  frmStock_Report& form() {
    frmStock_Report& f = open<frmStock_Report>();
    f.cboAlmoxarifados.SetListIndex(ui::find_key(f.cboAlmoxarifados, "W1"));
    return f;
  }
  void choose(frmStock_Report& f, const std::string& caption) {
    f.cboType.SetListIndex(entry_of(f.cboType, caption));
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "" : rs.Fields(0).Value().text_or_empty();
  }
};

TEST_F(StockReportTest, TheFiltersBecomeTheSelectionOfTheChosenTemplate) {
  frmStock_Report& f = form();
  SqlCondition sql;
  // At its widest: the warehouse, the situation and the initial nature.
  EXPECT_EQ(f.Build_Selection_Formula(sql),
            "{stock.stoc_almx_fkey} = 'W1' AND {product.prod_type} = '2' AND"
            " (ISNULL({product.prod_service}) OR {product.prod_service} = 0) ");
  EXPECT_EQ(sql.text,
            "stock.stoc_almx_fkey = $1 AND product.prod_type = $2 AND"
            " COALESCE(product.prod_service, 0) = 0");

  f.perFamilia.AddEntry("01F1", "Ferragens");
  f.perFamilia.AddEntry("01F'2", "Outros");
  f.cboTipo_Produto.SetListIndex(0);  // without a type
  f.cmdAdicionar_Click();
  f.cboTipo_Produto.SetListIndex(1);
  f.cmdAdicionar_Click();
  f.optNatureza_Todos.SetValue(true);
  f.optComSaldo.SetValue(true);
  f.txtCod_Inicial.SetText(" A1 ");  // a lone lower bound leaves the range open above
  f.cboUnidadeMedida.SetListIndex(ui::find_key(f.cboUnidadeMedida, "UN"));
  f.txtDescricao.SetText("%paraf%");
  EXPECT_EQ(f.Build_Selection_Formula(sql),
            "{stock.stoc_almx_fkey} = 'W1' AND ({product.prod_fal3_fkey} = '01F1' OR"
            " {product.prod_fal3_fkey} = '01F''2') AND ({product.prod_tipr_fkey} = 'T0001' OR"
            " ISNULL({product.prod_tipr_fkey})) AND {product.prod_type} = '2' AND"
            " {product.prod_bar__code} >= 'A1' AND {stock.stoc_actu_qty} + {stock.stoc_lock_qty}"
            " > 0 AND {product.prod_unit} = 'UN' AND {product.prod_desc} LIKE '*paraf*' ");
  // Every value of the SQL twin is a parameter.
  EXPECT_EQ(sql.params.size(), 8u);
  EXPECT_EQ(sql.text.find("'"), std::string::npos) << sql.text;

  // A purchase-need template switches the balance and the location off and names the view.
  f.txtLocalizacao.SetText("A-01");
  choose(f, "Necessidade de Compra");
  EXPECT_TRUE(f.optTodos.Value());
  EXPECT_FALSE(f.optComSaldo.Enabled());
  EXPECT_EQ(f.txtLocalizacao.Text(), "");
  const std::string need = f.Build_Selection_Formula(sql);
  EXPECT_EQ(need.find("{product."), std::string::npos) << need;
  EXPECT_EQ(need.find("stoc_actu_qty"), std::string::npos) << need;
  EXPECT_NE(need.find("{VW_NECESSIDADE_COMPRA.stoc_almx_fkey} = 'W1'"), std::string::npos);
  EXPECT_NE(sql.text.find("VW_NECESSIDADE_COMPRA.prod_fal3_fkey IN ($2,$3)"), std::string::npos)
      << sql.text;

  // A retroactive template reads the workstation's rows instead of the warehouse's stock.
  choose(f, "Balanço Retroativo com Custo Médio");
  f.optComSaldo.SetValue(true);
  const std::string retro = f.Build_Selection_Formula(sql);
  EXPECT_EQ(retro.find("stoc_almx_fkey"), std::string::npos) << retro;
  EXPECT_NE(retro.find("{Report_Stock_Retroative_Position.stre_comp_name} = 'PC1'"),
            std::string::npos);
  EXPECT_NE(retro.find("{Report_Stock_Retroative_Position.stre_saldo}>0.0"), std::string::npos);
  EXPECT_EQ(f.cboOrdem.ListCount(), 6);  // its own sort list after the default entry

  // Clearing keeps the warehouse, the type lists and the report type.
  f.cmdClear_Click();
  EXPECT_EQ(f.perFamilia.ListCount(), 0);
  EXPECT_TRUE(f.optNatureza_Produtos.Value());
  EXPECT_EQ(f.cboTipo_Produto_Selecionado.ListCount(), 2);
  EXPECT_EQ(ui::selected_key(f.cboAlmoxarifados), "W1");
  EXPECT_EQ(f.chosen_report(), "Stock_Product_Balance_Retroative_Cust_Avg.rpt");
  f.cmdRemover_Click();
  f.cmdRemover_Click();
  f.cmdRemover_Click();  // nothing left to remove
  EXPECT_EQ(f.cboTipo_Produto_Selecionado.ListCount(), 0);
}

TEST_F(StockReportTest, PrintsTheWarehousesPositionAndRefusesWhatIsMissing) {
  frmStock_Report& f = form();
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_FALSE(shown());
  // The missing stock rows were made first: every product has one in each warehouse.
  EXPECT_EQ(scalar("SELECT count(*) FROM Stock"), "6");

  choose(f, "Posição de Estoque Simples");
  f.cmdPrinter_Click();
  ASSERT_TRUE(shown());
  std::string text = shown_text();
  EXPECT_TRUE(contains(text, "Parafuso")) << text;
  EXPECT_TRUE(contains(text, "5,00")) << text;              // free 4 + reserved 1
  EXPECT_FALSE(contains(text, "Arruela inativa")) << text;  // inactive
  EXPECT_FALSE(contains(text, "9,00")) << text;             // the other warehouse
  frmPreview_Crystal::close_all();

  choose(f, "Produtos Abaixo do Estoque Mínimo");
  f.cmdPrinter_Click();
  ASSERT_TRUE(shown());
  EXPECT_EQ(shown()->FormulaText("f_tipo"), "'MIN'");
  EXPECT_TRUE(contains(shown_text(), "ESTOQUE MÍNIMO"));
  frmPreview_Crystal::close_all();

  // A custom query of the report list replaces the form's filters.
  conn().execute(
      "UPDATE VOQ_Report_List SET rptl_custom_sql_query = 'SELECT * FROM Stock INNER JOIN"
      " Product ON Product.prod_pkey = Stock.stoc_prod_fkey LEFT JOIN Almoxarifados ON"
      " almx_pkey = stoc_almx_fkey WHERE Stock.stoc_almx_fkey = ''W2'''"
      " WHERE rptl_nome_rpt = 'Stock_Simple_Position.rpt'");
  choose(f, "Posição de Estoque Simples");
  f.cmdPrinter_Click();
  ASSERT_TRUE(shown());
  EXPECT_TRUE(contains(shown_text(), "9,00"));
  frmPreview_Crystal::close_all();

  f.cboAlmoxarifados.SetListIndex(-1);
  host.answer("Selecione o almoxarifado pesquisado e tente novamente.", 1);
  f.cmdPrinter_Click();
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_EQ(host.dialogs().back().instruction, "Almoxarifado Inválido");
  EXPECT_FALSE(shown());
}

TEST_F(StockReportTest, TheRetroactiveBalanceIsTheLastKardexRowUpToTheDaysEnd) {
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_fal3_fkey)"
      " VALUES ('01PV', 'V1', 'Venda direta', '2', '01999999');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_sc_produto)"
      " VALUES ('01PT', 'T1', 'Tinta', '2', 1);"
      // Two rows at one moment: the later insertion (the higher sequence) is the last.
      "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_almx_fkey, kard_qtde,"
      " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_tipo) VALUES"
      " ('2026-03-10 23:30', '01P1', 'W1', 7, 6, 1, 3, 2.5, 'E'),"
      " ('2026-03-10 23:30', '01P1', 'W1', 1, 8, 0, 4, 2.75, 'E'),"
      " ('2026-03-11 00:00', '01P1', 'W1', 100, 108, 0, 5, 3, 'E'),"
      " ('2026-03-01 10:00', '01P2', 'W2', 9, 9, 0, 1, 1, 'E'),"
      " ('2026-03-01 10:00', '01PV', 'W1', 9, 9, 0, 1, 1, 'E')");
  frmStock_Report& f = form();
  choose(f, "Balanço Retroativo com Custo Médio");
  // An answer that is no date (a cancel as well) prints nothing.
  host.answer_input("31/02/2026");
  host.answer("A data informada é inválida!", ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_FALSE(shown());

  host.answer_input("10/03/2026");
  f.cmdPrinter_Click();
  ASSERT_TRUE(shown());
  EXPECT_EQ(shown()->FormulaText("f_periodo"), "'Data Base da Apuração: 10/03/2026'");
  // The day's last row (the higher sequence of two at one moment), not the next day's.
  EXPECT_EQ(scalar("SELECT stre_saldo::numeric(9,2) || ' ' || stre_custo::numeric(9,2) || ' ' ||"
                   " stre_custo_medio::numeric(9,2) FROM Report_Stock_Retroative_Position"
                   " WHERE stre_prod_fkey = '01P1' AND stre_comp_name = 'PC1'"),
            "8.00 4.00 2.75");
  // Another warehouse's rows count nothing; the direct-sale and tinting products stay out.
  EXPECT_EQ(scalar("SELECT stre_saldo::numeric(9,2) || '' FROM Report_Stock_Retroative_Position"
                   " WHERE stre_prod_fkey = '01P2'"),
            "0.00");
  EXPECT_EQ(scalar("SELECT string_agg(stre_prod_fkey, ',' ORDER BY stre_prod_fkey)"
                   " FROM Report_Stock_Retroative_Position"),
            "01P1,01P2");  // inactive 01P3 left out with "Ativos"
  std::string text = shown_text();
  EXPECT_TRUE(contains(text, "Parafuso")) << text;
  EXPECT_TRUE(contains(text, "22,00")) << text;  // 8 × 2.75
  frmPreview_Crystal::close_all();

  // With a positive balance asked for, a product without one is not written.
  f.optComSaldo.SetValue(true);
  host.answer_input("10/03/2026");
  f.cmdPrinter_Click();
  EXPECT_EQ(scalar("SELECT string_agg(stre_prod_fkey, ',') FROM"
                   " Report_Stock_Retroative_Position"),
            "01P1");
}

TEST_F(StockReportTest, TwoWorkstationsKeepTheirRetroactiveRowsApart) {
  const auto run = [this](const std::string& station) {
    db::Connection other(params());
    stock::queries::RetroactiveScope scope;
    scope.day = vb::DateTime::from_parts(2026, 3, 10);
    scope.warehouse = "W1";
    scope.station = station;
    for (int i = 0; i < 5; ++i) stock::queries::fill_retroactive_position(other, scope);
  };
  std::thread a(run, "PC1"), b(run, "PC1"), c(run, "PC2");
  a.join();
  b.join();
  c.join();
  // One row per product and workstation, however the runs interleaved.
  EXPECT_EQ(scalar("SELECT count(*) FROM Report_Stock_Retroative_Position"), "6");
  EXPECT_EQ(scalar("SELECT count(DISTINCT (stre_comp_name, stre_prod_fkey))"
                   " FROM Report_Stock_Retroative_Position"),
            "6");
}

TEST_F(StockReportTest, ThePurchaseNeedFoldsIntermediatesAndAddsOpenProduction) {
  Session().Database = "ruvo";
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_movi_esto) VALUES"
      " ('010009', '0009', 'Produção', 1);"
      "INSERT INTO Distributor (dist_pkey, dist_desc) VALUES ('01D1', 'Fornecedor Bom');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_min__qty,"
      " prod_max__qty) VALUES ('01PI', '*A1', 'Parafuso intermediário', '2', 20, 80),"
      " ('01PS', '*ZZ', 'Sem bruto', '2', 0, 30);"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) VALUES"
      " ('01PI', 'W1', 6, 0), ('01PS', 'W1', 1, 0);"
      "INSERT INTO Product_Quotation (proq_prod_fkey, proq_dist_fkey, proq_preferencial)"
      " VALUES ('01P1', '01D1', true);"
      // Nothing produced yet: the whole quantity is pending.
      "INSERT INTO Production_Order (pror_pkey, pror_prod_fkey, pror_qty,"
      " pror_entrada_moty_fkey) VALUES ('OP1', '01P2', 12, '010009')");
  frmStock_Report& f = form();
  choose(f, "Necessidade de Compra - Brutos x Intermediários");
  f.cmdPrinter_Click();
  ASSERT_TRUE(shown());
  // The raw A1 took the intermediate's stock, its minimum and maximum and the need from them.
  EXPECT_EQ(scalar("SELECT stoc_actu_qty::numeric(9,2) || ' ' || prod_min__qty::numeric(9,2) ||"
                   " ' ' || prod_max__qty::numeric(9,2) || ' ' || Necessidade::numeric(9,2) ||"
                   " ' ' || dist_preferencial_fkey FROM Report_Necessidade_Compra"
                   " WHERE prod_pkey = '01P1'"),
            "10.00 20.00 80.00 70.00 01D1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Report_Necessidade_Compra WHERE prod_pkey = '01PI'"), "0");
  EXPECT_EQ(scalar("SELECT stoc_actu_qty::numeric(9,2) || '' FROM Report_Necessidade_Compra"
                   " WHERE prod_pkey = '01PS'"),
            "1.00");  // no raw product: it stays as it was
  EXPECT_EQ(scalar("SELECT em_producao::numeric(9,2) || ' ' || Necessidade::numeric(9,2)"
                   " FROM Report_Necessidade_Compra WHERE prod_pkey = '01P2'"),
            "12.00 -12.00");
  const std::string text = shown_text();
  EXPECT_TRUE(contains(text, "Fornecedor Bom")) << text;
  EXPECT_TRUE(contains(text, "70,00")) << text;
}

TEST_F(StockReportTest, TheNamedPreparationKeepsTheLastPurchaseOnTheProduct) {
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_compra, moty_venda)"
      " VALUES ('010001', '0001', 'Compra', 1, 0), ('010002', '0002', 'Venda', 0, 1);"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_moty_fkey, fiin_date) VALUES"
      " ('IN1', '010001', '2026-02-01 10:00'), ('IN2', '010001', '2026-03-01 10:00:30');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
      " fiit_unit_pric) VALUES ('IN1', '01P1', 50, 1.5), ('IN2', '01P1', 20, 2.25);"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_moty_fkey, fiou_date) VALUES"
      " ('OUT1', '010002', '2026-03-01 10:00:30'), ('OUT2', '010002', '2026-02-15');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty)"
      " VALUES ('I1', 'OUT1', '01P1', 3), ('I2', 'OUT2', '01P1', 40);"
      "UPDATE Product SET prod_last_fiin_cust = 9, prod_acum_buy = 5, prod_acum_sell = 5"
      " WHERE prod_pkey = '01P2';"
      "UPDATE VOQ_Report_List SET rptl_run_func_antes = 'MakeData_Inventory_M3'"
      " WHERE rptl_nome_rpt = 'Product_Inventory_Sheet.rpt'");
  frmStock_Report& f = form();
  choose(f, "Folha de Inventário");
  f.cmdPrinter_Click();
  ASSERT_TRUE(shown());
  EXPECT_EQ(scalar("SELECT prod_last_fiin_date || ' ' || prod_acum_buy::numeric(9,2) || ' ' ||"
                   " prod_last_fiin_cust::numeric(9,2) || ' ' || prod_acum_sell::numeric(9,2)"
                   " FROM Product WHERE prod_pkey = '01P1'"),
            "2026-03-01 10:00:30 20.00 2.25 3.00");
  // Never bought: no date, both quantities 0, the price kept.
  EXPECT_EQ(scalar("SELECT COALESCE(prod_last_fiin_date::text, 'nulo') || ' ' ||"
                   " prod_acum_buy::numeric(9,2) || ' ' || prod_last_fiin_cust::numeric(9,2) ||"
                   " ' ' || prod_acum_sell::numeric(9,2) FROM Product WHERE prod_pkey = '01P2'"),
            "nulo 0.00 9.00 0.00");
  // The inactive product is outside the filters and keeps what it had.
  EXPECT_EQ(scalar("SELECT COALESCE(prod_last_fiin_date::text, 'nulo') FROM Product"
                   " WHERE prod_pkey = '01P3'"),
            "nulo");
}

TEST_F(StockReportTest, TheMenuCommandOpensTheForm) {
  shell::CommandRegistry registry;
  add_analytics_commands(registry);
  bool listed = false;
  for (const shell::CatalogCommand& c : shell::command_catalog())
    if (std::string_view(c.name) == "CALL_Rpt_Estoque") listed = c.kind == shell::CommandKind::Form;
  EXPECT_TRUE(listed);
  const shell::CommandRegistry::Handler* handler = registry.find("CALL_Rpt_Estoque");
  ASSERT_NE(handler, nullptr);
  (*handler)();
  frmStock_Report& f = Forms().get<frmStock_Report>();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Caption(), "Relatório de Posição de Estoque");
  EXPECT_EQ(f.cboType.ListCount(), 7);
  EXPECT_EQ(f.cboType.ListIndex(), -1);
}

}  // namespace
}  // namespace analytics::report_selection
