// The purchase information centre's purchases tab (purchases against returns to suppliers of
// a period, as a grid and a chart, both printed) and its consultation tab (stock balances with
// their cost, under the product filters chosen).
#include "analytics/screens/purchasing/frmEstatistica_Compra.h"
#include "analytics/screens/sales/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/supplier_rating/Cls_Grafics_Qry_Compras.h"
#include "purchasing/screens/supplier_rating/purchase_printing.h"

namespace analytics::purchase_centre {

namespace {

using purchasing::Cls_Grafics_Qry_Compras;
namespace pa = purchasing::purchase_analysis;

constexpr const char* kDate = "dd/mm/yyyy";
// Handed to the balance query at every refresh as its warehouse; the tab offers no control to
// choose another.
constexpr const char* kStandardWarehouse = "11111111-1111-1111-1111-111111111111";

// A cleared date becomes empty text instead of failing, so a heading keeps its fixed words around
// the gap: with both dates cleared the chart title reads "Compras por Período ( a )".
std::string day(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), kDate) : std::string();
}

// Writes the entry found into the pick field and answers its key; accepted with a description.
void take(ui::PersistCombo& field, const std::optional<Found>& f, std::string& key, bool& found) {
  // Code and description are written even when nothing was found, so the field never keeps the
  // text of an earlier entry beside an empty key.
  field.SetCode(f ? f->code : std::string());
  field.SetDescription(f ? f->description : std::string());
  key = f ? f->key : std::string();
  // A record with a blank description still hands over its key but is reported as not found.
  // Callers that want to accept it must set the flag again afterwards.
  found = f && !f->description.empty();
}

// Collects the keys of all the entries listed in the field, in list order, not just the one on
// view.
std::vector<std::string> keys_of(const ui::PersistCombo& field) {
  std::vector<std::string> keys;
  for (int i = 0; i < field.ListCount(); ++i) keys.push_back(field.GetPkey(i));
  return keys;
}

}  // namespace

void frmEstatistica_Compra::place_purchases_tab() {
  ui::Placement(tabCompras, 0)
      .row()
      .field("Tipo de Análise", cboCompras_TipoAnalise)
      .field("Emissão", dtpCompras_EmissaoInicio)
      .field("até", dtpCompras_EmissaoFinal)
      .done()
      .buttons({cmdCompras_RefreshGrid, cmdPrintGrid_Compras})
      .wide(flxCompras_Grid);
  ui::Placement(sspLegenda_Compras)
      .row()
      .field(shpCor_Comprado)
      .field(chkCompras_Comprado)
      .field(shpCor_Devolvido)
      .field(chkCompras_Devolvido)
      .field(shpCor_Total)
      .field(chkCompras_Total);
  // The chart page takes the legend panel as one block, which is why the panel is filled before
  // this.
  ui::Placement(tabCompras, 1)
      .row()
      .field("Tipo de Análise", cboCompras_TipoAnalise_Graph)
      .field("Layout do Gráfico", cboCompras_Layout_Graph)
      .done()
      .wide(mscCompras_Graphic)
      .row()
      .field(sspLegenda_Compras)
      .done()
      .buttons({cmdCompras_PrintGraphic});
  // The inner tab control, with its two pages, becomes the whole content of the purchases page.
  ui::Placement(tabAnalise, kTabCompras).wide(tabCompras);
  // The colours come from the query class that also draws the chart, so no second set of values
  // has to be maintained here.
  shpCor_Comprado.SetForeColor(Cls_Grafics_Qry_Compras::kPurchasedColor);
  shpCor_Devolvido.SetForeColor(Cls_Grafics_Qry_Compras::kReturnedColor);
  shpCor_Total.SetForeColor(Cls_Grafics_Qry_Compras::kTotalColor);
  // All three series start ticked, so the first chart drawn is complete.
  for (ui::CheckBox* c : {&chkCompras_Comprado, &chkCompras_Devolvido, &chkCompras_Total})
    c->SetValue(ui::vbChecked);
}

void frmEstatistica_Compra::place_consultation_tab() {
  // The frames are filled first and then placed on the page as single blocks; their order on the
  // page is decided by the last chain.
  ui::Placement(fraTipoProdutos).wide(perCons_TipoProdutos);
  ui::Placement(fraFamilias).wide(perCons_Familias);
  ui::Placement(fraFabricantes).wide(perCons_Fabricantes);
  ui::Placement(fraTipo).row().field(optCons_Ativos).field(optCons_Inativos).field(optCons_Ambos);
  ui::Placement(fraOutros).row().field(chkCons_Montados).field(chkCons_Confeccionados);
  ui::Placement(fraOrdem)
      .row()
      .field(cboCons_Ordem)
      .field(optCons_Crescente)
      .field(optCons_Decrescente);
  ui::Placement(tabAnalise, kTabConsultas)
      .row()
      .field(fraTipoProdutos)
      .field(fraFamilias)
      .done()
      .row()
      .field(fraFabricantes)
      .field(fraTipo)
      .field(fraOutros)
      .done()
      .row()
      .field("Consulta", cboCons_TipoConsulta)
      .field("Saldo", cboSaldo)
      .field("Com Custo", cboCusto)
      .done()
      .row()
      .field(fraOrdem)
      .done()
      .buttons({cmdCons_AtualizarGrid, cmdCons_Imprimir})
      .wide(flxCons_Grid);
}

void frmEstatistica_Compra::fill_choices() {
  cboCusto.Clear();
  ui::add_keyed(cboCusto, "Qualquer", "");
  // The bare operator is the key and the caption is built around it: ">=" shows as "Custo >= 0"
  // and later yields "COALESCE(prod_buy__pric, 0) >= 0".
  for (const char* op : {">", ">=", "="})
    ui::add_keyed(cboCusto, std::string("Custo ") + op + " 0", op);
  cboCusto.SetListIndex(0);
  cboSaldo.Clear();
  ui::add_keyed(cboSaldo, "Qualquer", "");
  // Unlike the cost, the balance also offers the two operators that reach negative quantities.
  for (const char* op : {">", ">=", "=", "<", "<="})
    ui::add_keyed(cboSaldo, std::string("Saldo ") + op + " 0", op);
  cboSaldo.SetListIndex(0);
  cboCompras_Layout_Graph.Clear();
  // The texts are used as they come, since cboCompras_Layout_Graph_Click parses the number at
  // their start.
  for (const char* layout : Cls_Grafics_Qry_Compras::kLayouts)
    cboCompras_Layout_Graph.AddItem(layout);
  cboCompras_Layout_Graph.SetListIndex(Cls_Grafics_Qry_Compras::kDefaultLayout);
  cboCompras_TipoAnalise.Clear();
  // The position is the grouping code handed to MontaGrid_Sintetico, so an entry put in the middle
  // would shift the meaning of those after it.
  for (const char* kind :
       {"Compra Sintético Diário", "Compra Sintético Mensal", "Compra Sintético Anual"})
    cboCompras_TipoAnalise.AddItem(kind);
  cboCompras_TipoAnalise.SetListIndex(0);
  cboCompras_TipoAnalise_Graph.Clear();
  for (const char* kind : {"Compra Diária", "Compra Mensal", "Compra Anual"})
    cboCompras_TipoAnalise_Graph.AddItem(kind);
  dtpCompras_EmissaoInicio.SetValue(vb::Date());
  dtpCompras_EmissaoFinal.SetValue(vb::Date());
  cboCompras_TipoAnalise_Graph.SetListIndex(0);
  cboCons_TipoConsulta.Clear();
  ui::add_keyed(cboCons_TipoConsulta, "Balanço de Produtos", "1");
  ui::add_keyed(cboCons_TipoConsulta, "Balanço de Produtos (Baseado no Custo Médio)", "2");
  cboCons_TipoConsulta.SetListIndex(0);
  cboCons_Ordem.Clear();
  // Caption and sort column side by side. The second value goes unquoted into the sort clause, so
  // it must be a column name and never text a user could type.
  const std::pair<const char*, const char*> orders[] = {
      {"Código", "prod_bar__code"},      {"Produto", "prod_desc"},
      {"Fabricante", "fact_desc"},       {"Reservado", "stre_reservado"},
      {"Disponível", "stre_disponivel"}, {"Saldo", "stre_saldo"}};
  for (const auto& [caption, column] : orders) ui::add_keyed(cboCons_Ordem, caption, column);
  cboCons_Ordem.SetListIndex(0);
  optCons_Ativos.SetValue(true);
  optCons_Crescente.SetValue(true);
}

// ---- Purchases ----

void frmEstatistica_Compra::enter_purchases_tab() {
  tabCompras.SetTab(0);
  dtpCompras_EmissaoInicio.SetValue(vb::Date());
  dtpCompras_EmissaoFinal.SetValue(vb::Date());
  // Called directly, so the grid shows today's movements without a click. The chart is not redrawn
  // here.
  cmdCompras_RefreshGrid_Click();
}

pa::PeriodFilter frmEstatistica_Compra::PurchasesPeriod() const {
  pa::PeriodFilter f;
  f.start = dtpCompras_EmissaoInicio.Value();
  // The end counts only with a start. With the start cleared both bounds stay empty, and with the
  // end alone cleared the filter carries a start and no end.
  if (f.start) f.end = dtpCompras_EmissaoFinal.Value();
  return f;
}

void frmEstatistica_Compra::cmdCompras_RefreshGrid_Click() {
  Cls_Grafics_Qry_Compras query;
  // With no entry chosen the position is -1, and the max turns it into 0, the daily grouping, so
  // the grid is still filled.
  query.MontaGrid_Sintetico(std::max(0, cboCompras_TipoAnalise.ListIndex()), flxCompras_Grid,
                            PurchasesPeriod());
}

void frmEstatistica_Compra::MontaGrafico_Compras() {
  // With no kind chosen there is no grouping to draw, and the chart stays as it was. The grid
  // handler differs: it falls back to the daily grouping.
  if (cboCompras_TipoAnalise_Graph.ListIndex() < 0) return;
  Cls_Grafics_Qry_Compras query;
  query.ChartControl(&mscCompras_Graphic);
  query.TipoGrafico(cboCompras_TipoAnalise_Graph.ListIndex());
  // The order of the flags is total, returned, purchased, the reverse of the legend's. All three
  // are plain booleans, so the compiler would not notice a swap.
  query.ShowGraph(chkCompras_Total.Value() == ui::vbChecked,
                  chkCompras_Devolvido.Value() == ui::vbChecked,
                  chkCompras_Comprado.Value() == ui::vbChecked, PurchasesPeriod());
}

void frmEstatistica_Compra::cboCompras_Layout_Graph_Click() {
  // Without this guard an empty text could reach std::stoi, which throws when it finds no number.
  if (cboCompras_Layout_Graph.ListIndex() < 0) return;
  // Takes the number at the start of the entry: one that begins "3 " gives "3" and then 3, one
  // that begins "12" gives 12. Two characters are read, so a code above 99 would be cut.
  const int code = std::stoi(vb::Trim(vb::Left(cboCompras_Layout_Graph.Text(), 2)));
  mscCompras_Graphic.SetChartType(Cls_Grafics_Qry_Compras::chart_kind(code));
}

void frmEstatistica_Compra::cmdCompras_PrintGraphic_Click() {
  purchasing::purchase_printing::ChartPage page;
  page.title = "Compras por Período (" + day(dtpCompras_EmissaoInicio.Value()) + " a " +
               day(dtpCompras_EmissaoFinal.Value()) + ")";
  page.left_footer = "Trevandolio - Voq Zuzadevu";
  // The suffix belongs to the preview window's caption; the page itself carries the title without
  // it.
  purchasing::purchase_printing::preview(
      purchasing::purchase_printing::layout_chart(mscCompras_Graphic, page),
      page.title + " - PREVIEW");
}

void frmEstatistica_Compra::print_flex(ui::FlexGrid& grid, ui::CommandButton& button,
                                       const std::string& title, const std::string& line) {
  // The objects here are undone in reverse order at the end: the button and the grid come back
  // first, and the busy pointer goes last.
  ui::BusyPointer busy;
  button.SetEnabled(false);
  grid.SetVisible(false);
  // The button and the grid come back whatever the printing does.
  struct Restore {
    ui::FlexGrid& grid;
    ui::CommandButton& button;
    ~Restore() {
      button.SetEnabled(true);
      grid.SetVisible(true);
    }
  } restore{grid, button};
  sales_centre::grid_print::GridPrint page;
  page.title = title;
  // The first line holds the caller's text, such as the period, and the other two are left blank.
  // The caller may pass an empty line too.
  page.lines = {line, "", ""};
  page.logo_file = pa::company_logo(Session().Connection());
  sales_centre::grid_print::print(grid, page);
}

void frmEstatistica_Compra::cmdPrintGrid_Compras_Click() {
  // The heading is the chosen analysis, for example "Compra Sintético Mensal", with the two dates
  // under it joined by "até".
  print_flex(
      flxCompras_Grid, cmdPrintGrid_Compras, cboCompras_TipoAnalise.Text(),
      day(dtpCompras_EmissaoInicio.Value()) + " até " + day(dtpCompras_EmissaoFinal.Value()));
}

// ---- Stock balances ----

void frmEstatistica_Compra::enter_consultation_tab() {
  // The three pick fields and the balance and cost lists are not touched here, so their choices
  // stay in force when the user returns to the tab.
  cboCons_Ordem.SetListIndex(0);
  cboCons_TipoConsulta.SetListIndex(0);
  chkCons_Montados.SetValue(ui::vbUnchecked);
  chkCons_Confeccionados.SetValue(ui::vbUnchecked);
  optCons_Ativos.SetValue(true);
  optCons_Crescente.SetValue(true);
}

stock::BalanceFilter frmEstatistica_Compra::MontaWhere_Consulta(std::string& order) const {
  stock::BalanceFilter f;
  std::vector<std::string> parts;
  // Stores the value and answers its placeholder. The size is read after the push, so the first
  // value is $1, and number and position cannot drift apart as long as every value goes through
  // here.
  const auto bind = [&f](db::Value v) {
    f.params.push_back(std::move(v));
    return "$" + std::to_string(f.params.size());
  };
  // Adds one condition and one parameter per field, whatever the number of entries. With two
  // types, no family and one manufacturer, the types share $1, the family adds nothing and the
  // manufacturer gets $2.
  const auto any_of = [&](const char* column, const ui::PersistCombo& field) {
    if (field.ListCount() == 0) return;
    // The keys travel as one text joined by character 31, which SQL splits again with chr(31), so
    // neither side may change the separator alone. The citext array makes the comparison ignore
    // case.
    parts.push_back(std::string(column) + " = ANY(string_to_array(" +
                    bind(db::Value(vb::Join(keys_of(field), "\x1f"))) +
                    "::text, chr(31))::citext[])");
  };
  any_of("prod_tipr_fkey", perCons_TipoProdutos);
  any_of("prod_fal3_fkey", perCons_Familias);
  any_of("prod_fact_fkey", perCons_Fabricantes);
  // Status '2' is taken as active and '4' as inactive. With neither button set no test is added,
  // so products with any other status appear as well.
  if (optCons_Ativos.Value()) parts.push_back("prod_type = '2'");
  if (optCons_Inativos.Value()) parts.push_back("prod_type = '4'");
  const bool assembled = chkCons_Montados.Value() == ui::vbChecked;
  const bool confected = chkCons_Confeccionados.Value() == ui::vbChecked;
  // Each of the four branches adds a condition, so the finished WHERE text is never empty. The
  // parentheses around the OR are needed because the parts are joined with AND, which binds
  // tighter.
  if (assembled && confected)
    parts.push_back("(prod_prco_fkey IS NOT NULL OR prod_prmo_fkey IS NOT NULL)");
  else if (confected)
    parts.push_back("prod_prco_fkey IS NOT NULL");
  else if (assembled)
    parts.push_back("prod_prmo_fkey IS NOT NULL");
  else
    parts.push_back("prod_prco_fkey IS NULL AND prod_prmo_fkey IS NULL");
  // The operators are the lists' own, never typed.
  const std::string balance = ui::selected_key(cboSaldo);
  // The balance tested is the actual plus the locked quantity. A missing quantity counts as 0, so
  // a product with 5 actual and no locked quantity passes "> 0", and one with neither passes "=
  // 0".
  if (!balance.empty())
    parts.push_back("(COALESCE(stoc_actu_qty, 0) + COALESCE(stoc_lock_qty, 0)) " + balance + " 0");
  const std::string cost = ui::selected_key(cboCusto);
  if (!cost.empty()) parts.push_back("COALESCE(prod_buy__pric, 0) " + cost + " 0");
  f.condition = vb::Join(parts, " AND ");
  order = ui::selected_key(cboCons_Ordem);
  // The query gets a sort column even if the list has no selection.
  if (order.empty()) order = "prod_bar__code";
  // Works because each key is a single column; with several, DESC would apply to the last one
  // alone.
  if (optCons_Decrescente.Value()) order += " DESC";
  return f;
}

void frmEstatistica_Compra::cmdCons_AtualizarGrid_Click() {
  // Disabled before DoEvents on purpose: that call handles waiting clicks, and a second click on
  // an enabled button would start another refresh inside this one.
  cmdCons_AtualizarGrid.SetEnabled(false);
  struct Restore {
    ui::CommandButton& button;
    ~Restore() { button.SetEnabled(true); }
  } restore{cmdCons_AtualizarGrid};
  ui::BusyPointer busy;
  ui::DoEvents();
  std::string order;
  const stock::BalanceFilter filter = MontaWhere_Consulta(order);
  const std::string layout = ui::selected_key(cboCons_TipoConsulta);
  // Any key but "2", an empty one included, gives layout 1.
  stock::Cls_Grafics_Qry_Estoque().MontaGrid_Balanco(layout == "2" ? 2 : 1, flxCons_Grid, filter,
                                                     order, kStandardWarehouse);
  ui::DoEvents();
}

void frmEstatistica_Compra::cmdCons_Imprimir_Click() {
  // The balances belong to no period, so the line under the title stays empty.
  print_flex(flxCons_Grid, cmdCons_Imprimir, cboCons_TipoConsulta.Text(), "");
}

// ---- Pick fields of the consultation ----

void frmEstatistica_Compra::perCons_TipoProdutos_FindItem(std::string& Key, bool& Found, int Mode) {
  db::Connection& conn = Session().Connection();
  if (Mode == ui::kLookupSearch) {
    const std::string key = forms::search::show_generic("Product_Type", "tipr_desc", "tipr_code");
    // Leaving the dialog without a choice ends here, before Key, Found or the field change.
    if (key.empty()) return;
    take(perCons_TipoProdutos, product_type_by_key(conn, key), Key, Found);
    // Overrides the rule in take: a type picked in the dialog is accepted once its record exists,
    // even with a blank description. A typed code, below, still needs a description.
    Found = !Key.empty();
  } else if (Mode == 1) {
    // The typed code is looked up as it is, without the company prefix that families and
    // manufacturers receive.
    take(perCons_TipoProdutos, product_type_by_key(conn, vb::Trim(perCons_TipoProdutos.Code())),
         Key, Found);
  }
}

void frmEstatistica_Compra::perCons_Familias_FindItem(std::string& Key, bool& Found, int Mode) {
  db::Connection& conn = Session().Connection();
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Family search;
    search.ShowSearch(3);
    const std::string key = vb::Trim(search.FamilyKey());
    if (key.empty()) return;
    // Found is left as take sets it, so here a family without a description is refused even when
    // it was picked in the dialog.
    take(perCons_Familias, family_by_key(conn, key), Key, Found);
  } else if (Mode == 1) {
    // Family keys start with the company code and users type just the rest: company "01" and code
    // "15" look up "0115". The dialog already returns the full key, so it gets no prefix.
    take(perCons_Familias,
         family_by_key(conn, Session().CompanyCode + vb::Trim(perCons_Familias.Code())), Key,
         Found);
  }
}

void frmEstatistica_Compra::perCons_Fabricantes_FindItem(std::string& Key, bool& Found, int Mode) {
  db::Connection& conn = Session().Connection();
  if (Mode == ui::kLookupSearch) {
    const std::string key = forms::search::show_generic("Factory", "fact_desc", "fact_pkey");
    if (key.empty()) return;
    take(perCons_Fabricantes, factory_by_key(conn, key), Key, Found);
    // Same exception as for product types: a manufacturer picked in the dialog needs a record but
    // no description.
    Found = !Key.empty();
  } else if (Mode == 1) {
    take(perCons_Fabricantes,
         factory_by_key(conn, Session().CompanyCode + vb::Trim(perCons_Fabricantes.Code())), Key,
         Found);
  }
}

}  // namespace analytics::purchase_centre
