/*
 * Pairs each billing query of the screens with a grouping and a column layout, and leaves reading,
 * filling and totalling to the shared pivot engine. Small builders give the two kinds of layout,
 * products and other groups, so the simple pivots differ only in grouping, captions and a few
 * flags. The manufacturer item list and the NCM/CFOP summary have engines of their own and are
 * just passed on. The where-am-I board is the exception: it clears, builds and fills its grid
 * right here.
 */
#include "analytics/screens/pivots/Cls_Qry.h"

#include "analytics/screens/pivots/maker_items.h"
#include "analytics/screens/pivots/ncm_cfop_summary.h"
#include "analytics/screens/pivots/pivot_engine.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/report_control.h"

namespace analytics {

namespace {

using pivots::FixedColumn;
using pivots::Grouping;
using pivots::PivotLayout;
using pivots::PivotSource;

// Short names keep the column lists below readable; the two alignments of a column are those of
// its cells and of its header.
constexpr int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;

// Both product pivots share these texts. `quantity` picks the number formats and, when false,
// turns on the detail button, which the engine puts on the item at position 2, here "Produto";
// moving that column means changing the position in the engine too.
PivotLayout product_layout(bool quantity) {
  PivotLayout l;
  // The order is a contract with the query: the engine fills position i from the field named f
  // plus i, so "Código" takes f0 and "Fabricante" takes f4.
  l.fixed = {{"Código", 100, L, L}, {"Ref. Fornecedor", 100, L, L}, {"Produto", 230, L, L},
             {"UN", 30, C, C},      {"Fabricante", 150, L, L},      {"Tipo de Produto", 150, L, L}};
  l.product = true;
  l.quantity = quantity;
  l.detail_button = !quantity;
  return l;
}

// A pivot of one or two texts in front of the months, "Total Produtos" and "Média" after them.
PivotLayout grouped_layout(std::vector<FixedColumn> fixed, bool key_column, bool footer_average) {
  PivotLayout l;
  l.fixed = std::move(fixed);
  // With a key column each row also carries the group's key in a hidden cell, so the group can be
  // identified from the row and not just from its texts.
  l.key_column = key_column;
  l.footer_average = footer_average;
  return l;
}

// Sets the grouping alone; the family pivot adds its level and cost choice afterwards, the others
// keep the defaults.
PivotSource source(Grouping g) {
  PivotSource s;
  s.grouping = g;
  return s;
}

}  // namespace

// Scans from the left and compares exactly, case and accents included, so of two columns with one
// caption the leftmost wins. Positions after the months shift with the period, so look them up
// again after a fill.
int Cls_Qry::Localizar_Coluna(ui::ReportControl& grid, std::string_view caption) {
  for (int i = 0; i < grid.Columns().Count(); ++i)
    if (grid.Columns().Column(i).Caption() == caption) return i;
  return -1;
}

void Cls_Qry::Qry_Onde_Estou(ui::ReportControl& objReport) {
  objReport.Records().DeleteAll();
  objReport.FooterRecords().DeleteAll();
  objReport.GroupsOrder().DeleteAll();
  objReport.SortOrder().DeleteAll();
  objReport.Columns().DeleteAll();
  // With sorting by header off, the notes stay in the order the query gave them.
  objReport.SetAllowColumnSort(false);
  objReport.SetAllowEdit(false);
  // The third column has no caption or width and is hidden below; it holds the note's key, so a
  // row can be traced back to its record.
  const struct {
    const char* caption;
    int width;
    int alignment;
  } columns[] = {{"Data Registro", 25, C}, {"Colaborador", 75, L}, {"", 0, L}};
  for (int i = 0; i < 3; ++i) {
    ui::ReportColumn& c = objReport.Columns().Add(i, columns[i].caption, columns[i].width);
    c.SetAlignment(columns[i].alignment);
    c.SetHeaderAlignment(columns[i].alignment);
    c.SetEditable(false);
    c.SetVisible(i < 2);
  }
  objReport.Populate();
  objReport.SetPreviewMode(true);
  for (db::Recordset rs = pivots::open_where_am_i(Session().Connection()); !rs.EOF_();
       rs.MoveNext()) {
    Cls_CodeJock_Report row;
    const vb::Variant when = rs.Fields("crmf_data_inicio").Value();
    // A note without its moment shows an empty cell.
    row.AddItem(0, when, " ", when.is_null() ? "" : "dd/MM/yyyy hh:mm:ss");
    row.AddItem(1, rs.Fields("cuse_alia").Value().text_or_empty());
    row.AddItem(2, rs.Fields("crmf_pkey").Value().text_or_empty());
    // Without a row there is nothing to hang the note on, so its text is skipped and the loop goes
    // on.
    if (ui::ReportRecord* r = row.UpdateItem(objReport))
      r->SetPreviewText(rs.Fields("crmf_memo").Value().text_or_empty());
  }
  // The first call showed the empty columns; the rows added since then need this second one to
  // appear.
  objReport.Populate();
}

// Quantities rather than money: the layout's flag gives the totals a plain number format instead
// of a currency one.
void Cls_Qry::Qry_Media_Faturamento_Qtde(ui::ReportControl& objReport, Date dData_Inicio,
                                         Date dData_Fim, const Where& sWhere) {
  pivots::run_pivot(objReport, dData_Inicio, dData_Fim, sWhere, source(Grouping::ProductQuantity),
                    product_layout(true));
}

void Cls_Qry::Qry_Media_Faturamento_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                          Date dData_Fim, const Where& sWhere) {
  pivots::run_pivot(objReport, dData_Inicio, dData_Fim, sWhere, source(Grouping::ProductValue),
                    product_layout(false));
}

// Four texts, so the query has to supply f0 to f3 in this order. The footer shows the total
// without an average.
void Cls_Qry::Qry_Media_Faturamento_Cliente_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                                  Date dData_Fim, const Where& sWhere) {
  pivots::run_pivot(
      objReport, dData_Inicio, dData_Fim, sWhere, source(Grouping::Customer),
      grouped_layout(
          {{"Código", 100, L, L}, {"Fantasia", 230, L, L}, {"UF", 30, C, C}, {"Cidade", 150, L, L}},
          true, false));
}

// Here the footer also gets a monthly average, worked out from its own total and the number of
// months shown.
void Cls_Qry::Qry_Media_Faturamento_Fabricante_Total(ui::ReportControl& objReport,
                                                     Date dData_Inicio, Date dData_Fim,
                                                     const Where& sWhere) {
  pivots::run_pivot(objReport, dData_Inicio, dData_Fim, sWhere, source(Grouping::Manufacturer),
                    grouped_layout({{"Código", 100, L, L}, {"Fabricante", 230, L, L}}, true, true));
}

void Cls_Qry::Qry_Media_Faturamento_Tipo_Produto_Total(ui::ReportControl& objReport,
                                                       Date dData_Inicio, Date dData_Fim,
                                                       const Where& sWhere) {
  pivots::run_pivot(
      objReport, dData_Inicio, dData_Fim, sWhere, source(Grouping::ProductType),
      grouped_layout({{"Código", 100, L, L}, {"Tipo de Produto", 230, L, L}}, true, true));
}

void Cls_Qry::Qry_Media_Faturamento_Familia_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                                  Date dData_Fim, const Where& sWhere, int iFamilia,
                                                  bool bCusto_Reposicao_Atual) {
  // Level and cost choice change what the query groups and measures, not the shape of the grid;
  // just the caption carries the level, so level 2 reads "Família N2".
  PivotSource s = source(Grouping::Family);
  s.family_level = iFamilia;
  s.replacement_cost = bCusto_Reposicao_Atual;
  pivots::run_pivot(
      objReport, dData_Inicio, dData_Fim, sWhere, s,
      grouped_layout({{"Código", 100, L, L}, {"Família N" + std::to_string(iFamilia), 230, L, L}},
                     true, true));
}

void Cls_Qry::Qry_Media_Faturamento_Fabricante_Total_Direto_Indireto(
    ui::ReportControl& objReport, Date dData_Inicio, Date dData_Fim,
    const Where& sWhere_Com_Fabricante, const Where& sWhere_Sem_Fabricante,
    const std::vector<std::string>& objCol_Fabricantes, bool bExibir_Liquido) {
  PivotLayout l = grouped_layout({{"Código", 100, L, L}, {"Fabricante", 230, L, L}}, true, false);
  // The net flag appends the tax and net total columns after the hidden key column.
  l.net = bExibir_Liquido;
  const pivots::MakerFilters f{sWhere_Com_Fabricante, sWhere_Sem_Fabricante, objCol_Fabricantes};
  // The query goes in as a function so that the engine can check the dates and build the columns
  // before it runs. It holds `f` by reference, which works because the engine calls it before
  // returning.
  pivots::run_pivot(
      objReport, dData_Inicio, dData_Fim,
      [&] { return pivots::open_makers_pivot(Session().Connection(), f); }, l);
}

// The dates are just checked here: the list has no month columns, and the two conditions decide
// which days appear.
void Cls_Qry::Qry_Faturamento_Fabricante_Analitico_Direto_Indireto(
    ui::ReportControl& objReport, Date dData_Inicio, Date dData_Fim,
    const Where& sWhere_Com_Fabricante, const Where& sWhere_Sem_Fabricante,
    const std::vector<std::string>& objCol_Fabricantes, bool) {
  pivots::run_maker_items(objReport, dData_Inicio, dData_Fim,
                          {sWhere_Com_Fabricante, sWhere_Sem_Fabricante, objCol_Fabricantes});
}

// Unlike in the pivots, both dates go into the statement itself and no month columns are built.
void Cls_Qry::Qry_Faturamento_Resumo_NCM_CFOP(ui::ReportControl& objReport, Date dData_Inicio,
                                              Date dData_Fim, const Where& sWhere) {
  pivots::run_ncm_cfop(objReport, dData_Inicio, dData_Fim, sWhere);
}

// No key column here: rows still break on the query's key, but a finished row shows just its city
// and state.
void Cls_Qry::Qry_Media_Faturamento_Cidade_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                                 Date dData_Fim, const Where& sWhere) {
  pivots::run_pivot(objReport, dData_Inicio, dData_Fim, sWhere, source(Grouping::City),
                    grouped_layout({{"Cidade", 100, L, L}, {"UF", 30, C, C}}, false, false));
}

// With a single text the query need give only f0 beside the key, year, month and measure.
void Cls_Qry::Qry_Media_Faturamento_UF_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                             Date dData_Fim, const Where& sWhere) {
  pivots::run_pivot(objReport, dData_Inicio, dData_Fim, sWhere, source(Grouping::State),
                    grouped_layout({{"UF", 100, L, L}}, false, false));
}

void Cls_Qry::Qry_Media_Faturamento_Vendedor_1_Total(bool bVendedor_Cliente,
                                                     ui::ReportControl& objReport,
                                                     Date dData_Inicio, Date dData_Fim,
                                                     const Where& sWhere) {
  // The flag changes where the seller is taken from; caption and layout are the same, so the grid
  // does not tell the two results apart.
  pivots::run_pivot(objReport, dData_Inicio, dData_Fim, sWhere,
                    source(bVendedor_Cliente ? Grouping::CustomerSeller : Grouping::DocumentSeller),
                    grouped_layout({{"Vendedor", 230, L, L}}, false, false));
}

void Cls_Qry::Qry_Media_Faturamento_Regiao_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                                 Date dData_Fim, const Where& sWhere) {
  pivots::run_pivot(objReport, dData_Inicio, dData_Fim, sWhere, source(Grouping::Region),
                    grouped_layout({{"Região", 100, L, L}}, false, false));
}

void Cls_Qry::Qry_Media_Faturamento_Transportadora_Total(ui::ReportControl& objReport,
                                                         Date dData_Inicio, Date dData_Fim,
                                                         const Where& sWhere) {
  pivots::run_pivot(objReport, dData_Inicio, dData_Fim, sWhere, source(Grouping::Carrier),
                    grouped_layout({{"Transportadora", 150, L, L}}, false, false));
}

// A further pivot of this kind takes a grouping and a layout whose texts match that grouping's f0,
// f1 and so on.
void Cls_Qry::Qry_Media_Faturamento_Ramo_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                               Date dData_Fim, const Where& sWhere) {
  pivots::run_pivot(objReport, dData_Inicio, dData_Fim, sWhere, source(Grouping::LineOfBusiness),
                    grouped_layout({{"Ramo de Atividade", 100, L, L}}, false, false));
}

}  // namespace analytics
