// Grid printing: a report grid printed as it is shown, through the report pages and preview.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/reports/page_output.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/ui_test/test_host.h"

namespace voq::test {
namespace {

class GridPrintTest : public SessionTest {
 protected:
  GridPrintTest() {
    rpt.Columns().Add(0, "Cliente", 100);
    rpt.Columns().Add(1, "Valor", 60);
    rpt.Columns().Add(2, "Qtde", 60);
  }
  void add(const std::string& cliente, vb::Variant valor, vb::Variant qtde) {
    ui::ReportRecord& r = rpt.Records().Add();
    r.AddItem(vb::Variant(cliente));
    r.AddItem(std::move(valor));
    r.AddItem(std::move(qtde));
  }
  void group_by(int item_index) {
    rpt.GroupsOrder().Add(*rpt.Columns().Find(item_index));
    rpt.Populate();
  }
  std::vector<std::string> lines(const reports::RenderedReport& pages, int page = 0) {
    return reports::page_lines(pages, page);
  }
  reports::RenderedReport print(const std::string& title = "Pedidos") {
    grid_print::GridPrintOptions options;
    options.title = title;
    return grid_print::layout_grid(rpt, options);
  }

  ui_test::TestHost host;
  ui::Form form{"frmPedidos"};
  ui::ReportControl rpt{&form, "rptPedidos"};
};

TEST_F(GridPrintTest, ShownColumnsRowsGroupsAndTotalsAsTheGridShowsThem) {
  add("Ana", vb::Variant(std::string("10,50")), 2);
  add("Bia", vb::Variant(std::string("7,00")), 1);
  add("Ana", vb::Variant(std::string("1,25")), 3);
  rpt.Columns().Find(2)->SetVisible(false);  // the hidden column does not print
  rpt.Columns().Find(1)->SetAlignment(ui::vbRightJustify);
  ui::ReportRecord& footer = rpt.FooterRecords().Add();
  footer.AddItem(vb::Variant(std::string()));
  footer.AddItem(vb::Variant(std::string("18,75"))).SetBold(true);
  rpt.SetShowFooterRows(true);
  group_by(0);
  const reports::RenderedReport pages = print();
  ASSERT_EQ(pages.pages.size(), 1u);
  const std::vector<std::string> got = lines(pages);
  ASSERT_GE(got.size(), 10u);
  EXPECT_EQ(got[0], "Pedidos  Página 1 de 1");
  EXPECT_EQ(got[1].rfind("Emitido em ", 0), 0u);
  EXPECT_EQ(got[2], "---");
  EXPECT_EQ(got[3], "Cliente  Valor");
  EXPECT_EQ(got[4], "---");
  // Group rows with their captions, then their rows; the footer total after a rule.
  const std::vector<std::string> body(got.begin() + 5, got.end());
  ASSERT_EQ(body.size(), 7u) << ::testing::PrintToString(got);
  EXPECT_EQ(body[0], rpt.Rows().Row(0).Caption());
  EXPECT_EQ(body[3], rpt.Rows().Row(3).Caption());
  EXPECT_EQ(body[5], "---");
  EXPECT_EQ(body[6], "18,75");
  // The value column keeps its alignment, the footer is bold, the first column is indented
  // under its group.
  const reports::TextRun* total = reports::find_run(pages.pages[0], "18,75");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->align, reports::Align::Right);
  EXPECT_TRUE(total->font.bold);
  const reports::TextRun* header = reports::find_run(pages.pages[0], "Cliente");
  const reports::TextRun* ana = reports::find_run(pages.pages[0], "Ana");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(ana, nullptr);
  EXPECT_GT(ana->box.x, header->box.x);

  // As a spreadsheet: the shown columns, the records without their group rows, the amounts
  // printed as texts ("10,50") as numbers with their decimals, the footer as the totals.
  const reports::Sheet& sheet = pages.sheet;
  EXPECT_EQ(sheet.headers, (std::vector<std::string>{"Cliente", "Valor"}));
  ASSERT_EQ(sheet.rows.size(), 3u);
  for (const auto& row : sheet.rows) {
    EXPECT_EQ(row[0].kind, reports::SheetValue::Kind::Text);
    EXPECT_EQ(row[1].kind, reports::SheetValue::Kind::Number);
    EXPECT_EQ(row[1].format, "#,##0.00");
  }
  ASSERT_EQ(sheet.totals.size(), 1u);
  EXPECT_DOUBLE_EQ(sheet.totals[0][1].number, 18.75);

  // A collapsed group prints its caption alone.
  rpt.Rows().Row(0).SetExpanded(false);
  const std::vector<std::string> collapsed = lines(print());
  EXPECT_EQ(collapsed.size(), got.size() - 2);
}

TEST_F(GridPrintTest, LongGridsRepeatTheirHeadersOnEveryPage) {
  for (int i = 0; i < 150; ++i) add("Cliente " + std::to_string(i), i, i);
  rpt.Populate();
  const reports::RenderedReport pages = print();
  ASSERT_GE(pages.pages.size(), 2u);
  EXPECT_FALSE(pages.setup.landscape);
  const std::string of = " de " + std::to_string(pages.pages.size());
  for (int p = 0; p < static_cast<int>(pages.pages.size()); ++p) {
    const std::vector<std::string> got = lines(pages, p);
    EXPECT_EQ(got[0], "Pedidos  Página " + std::to_string(p + 1) + of);
    EXPECT_EQ(got[3], "Cliente  Valor  Qtde");
    for (const auto& item : pages.pages[p].items) {
      if (const auto* run = std::get_if<reports::TextRun>(&item)) {
        EXPECT_LE(run->box.bottom(), pages.setup.height() - pages.setup.margin + 0.01);
      }
    }
  }
  EXPECT_EQ(lines(pages, pages.pages.size() - 1).back(), "Cliente 149  149  149");
}

// Every text run of the pages inside the page's margins and no wider than its box, as the
// renderer measures it.
void expect_nothing_cut(const reports::RenderedReport& pages) {
  const reports::PageSetup& s = pages.setup;
  for (const reports::Page& page : pages.pages) {
    for (const reports::PageItem& item : page.items) {
      const auto* run = std::get_if<reports::TextRun>(&item);
      if (!run) continue;
      EXPECT_LE(reports::text_width(run->font, run->text), run->box.w + 0.01) << run->text;
      EXPECT_GE(run->box.x, s.margin - 0.01) << run->text;
      EXPECT_LE(run->box.right(), s.width() - s.margin + 0.01) << run->text;
    }
  }
}

// The grid's widths are shares of the page: a narrow grid spreads over a portrait page in
// their proportions; a wide one (the supplier browser's columns) turns the sheet, and no cell
// loses a character, however narrow its share.
TEST_F(GridPrintTest, WidthsAreSharesAndCellsKeepEveryCharacter) {
  ui_qt::register_page_output();
  add("Ana", 1, 1);
  rpt.Populate();
  reports::RenderedReport narrow = print();
  EXPECT_FALSE(narrow.setup.landscape);
  const reports::TextRun* cliente = reports::find_run(narrow.pages[0], "Cliente");
  const reports::TextRun* valor = reports::find_run(narrow.pages[0], "Valor");
  ASSERT_NE(cliente, nullptr);
  ASSERT_NE(valor, nullptr);
  EXPECT_NEAR((cliente->box.w + 4) / (valor->box.w + 4), 100.0 / 60, 0.01);
  EXPECT_NEAR(valor->box.x - cliente->box.x, 538.58 * 100 / 220, 0.5);

  ui::ReportControl wide{&form, "rptFornecedores"};
  const std::vector<std::pair<std::string, int>> columns = {{"S", 2},
                                                            {"Código", 5},
                                                            {"Razão Social", 20},
                                                            {"Fantasia", 20},
                                                            {"Pessoa", 5},
                                                            {"CNPJ / CPF", 10},
                                                            {"Cidade", 13},
                                                            {"UF", 3},
                                                            {"Tipo de Fornecedor", 12},
                                                            {"Ramo de Atividade", 10}};
  for (std::size_t i = 0; i < columns.size(); ++i)
    wide.Columns().Add(static_cast<int>(i), columns[i].first, columns[i].second);
  for (int n = 0; n < 3; ++n) {
    ui::ReportRecord& r = wide.Records().Add();
    for (const char* text :
         {"", "000123", "Distribuidora Nordeste de Ferragens e Parafusos Ltda",
          "Nordeste Ferragens", "Jurídica", "11.222.333/0002-81", "São José dos Campos", "SP",
          "Fornecedor de Matéria-Prima", "Indústria Metalúrgica"})
      r.AddItem(vb::Variant(std::string(text)));
  }
  wide.Populate();
  grid_print::GridPrintOptions options;
  options.title = "Relação de Fornecedores";
  const reports::RenderedReport pages = grid_print::layout_grid(wide, options);
  EXPECT_TRUE(pages.setup.landscape);
  EXPECT_NE(reports::find_run(pages.pages[0], "11.222.333/0002-81"), nullptr);
  expect_nothing_cut(pages);

  // Too wide for any sheet: the cells shrink or wrap their texts, all of them still there.
  for (int i = 10; i < 40; ++i) wide.Columns().Add(i, "Observação " + std::to_string(i), 10);
  for (int r = 0; r < wide.Records().Count(); ++r)
    for (int i = 10; i < 40; ++i)
      wide.Records().Record(r).AddItem(vb::Variant(std::string("Entregar pela manhã")));
  wide.Populate();
  const reports::RenderedReport crammed = grid_print::layout_grid(wide, options);
  expect_nothing_cut(crammed);
  std::string all;
  for (const reports::PageItem& item : crammed.pages[0].items)
    if (const auto* run = std::get_if<reports::TextRun>(&item)) all += run->text;
  EXPECT_NE(all.find("11.222.333/0002-81"), std::string::npos);
  reports::register_page_output(nullptr);
}

TEST_F(GridPrintTest, TheListingButtonsPrintTheirGridOnceThePrinterIsRegistered) {
  frmGeneric_Report report;
  report.SetCaption("Relação de Pedidos");
  report.rptGeneric.Columns().Add(0, "Cliente", 100);
  report.rptGeneric.Records().Add().AddItem(vb::Variant(std::string("Bia")));
  report.rptGeneric.Populate();
  report.Show();
  const std::size_t open_forms = host.forms().size();
  host.answer("A impressão da listagem não está disponível nesta versão do sistema.", ui::vbOK);
  report.cmdImprimir.user_click();
  EXPECT_EQ(host.forms().size(), open_forms);  // nothing opened

  grid_print::register_listing_printer();
  report.cmdImprimir.user_click();
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* f : host.forms()) {
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(f); p && p->Visible()) preview = p;
  }
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Relação de Pedidos - PREVIEW");
  EXPECT_EQ(reports::page_lines(*preview->pages(), 0).back(), "Bia");
  frmPreview_Crystal::close_all();
  Marn_Generic::register_grid_printer(nullptr);
  report.Unload();
}

TEST_F(GridPrintTest, PrintGridOpensThePreviewWithThePages) {
  add("Ana", 1, 1);
  rpt.Populate();
  grid_print::print_grid(rpt, "Listagem: pedidos/2024");
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* f : host.forms()) {
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(f); p && p->Visible()) preview = p;
  }
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Listagem: pedidos/2024 - PREVIEW");
  EXPECT_EQ(preview->page_count(), 1);
  EXPECT_EQ(preview->export_file_name(), "Listagem  pedidos 2024");
  EXPECT_TRUE(preview->tbrCrystal_C.Visible());
  ASSERT_NE(preview->pages(), nullptr);
  EXPECT_EQ(reports::page_lines(*preview->pages(), 0).back(), "Ana  1  1");
  // The pages shown are what the export writes, with no report behind them.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("voq_grid_print_" + std::to_string(::getpid()));
  std::filesystem::create_directories(out);
  // Exporting needs the user's export right.
  Session().UserKey = "0000000001";
  conn().execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_exportacao_grid) VALUES ('0000000001',"
      " 'ANA', 1) ON CONFLICT (cuse_pkey) DO UPDATE SET cuse_exportacao_grid = 1");
  host.answer_file((out / "listagem.xls").string());
  preview->tbrCrystal_C.user_click("Exportar");
  EXPECT_TRUE(std::filesystem::file_size(out / "listagem.xlsx") > 0);
  std::filesystem::remove_all(out);
  frmPreview_Crystal::close_all();
}

}  // namespace
}  // namespace voq::test
