/*
 * Shows one cost centre's cash flow for a period as a tree of centre, groups and accounts, above a
 * chart page and a page listing movements. show_cost_centre_flow loads the form before VoqLoad,
 * which keeps the query, builds the tree and gives the centre and its groups matching entries in
 * the group list. Selecting a row drives the page in view: the chart is drawn from the tree's own
 * rows through the group list, while the movements are read from the store with the kept query.
 * Group and account keys, held in hidden columns, tie rows, list entries and queries together.
 */
#include "finance/screens/cash_flow/frmFluxoCaixa_Detail.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/chart_print.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/cash_flow/realised_sheet.h"
#include "finance/screens/cash_flow/tree_rows.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::cash_flow {

namespace {

constexpr const char* kForm = "frmFluxoCaixa_Detail";
// Padding between the caption and the keys of a group-list entry, which is cut as its first and
// last 100 characters. With 200 blanks the two cuts cannot overlap: a 30-character caption with
// "X|X" makes 233 characters, so the left cut holds the caption and 70 blanks, the right cut 97
// blanks and the keys. Keys must fit in 100 characters, and a longer caption is shortened when
// read back.
const std::string kBlanks(200, ' ');

std::string currency(vb::Currency v) { return vb::Format(vb::Variant(v), "Currency"); }

// Takes a share already scaled to 100, so 25 means a quarter; the "Percent" format is not used
// because it would multiply by 100 again.
std::string share_text(double p) { return vb::Format(vb::Variant(p), "Standard") + "%"; }

// Reads the item's value, not its caption, so formatted text such as the currency captions never
// enters a key comparison.
std::string item_text(const ui::ReportRecord& r, int i) {
  return vb::Trim(r.Item(i).Value().text_or_empty());
}

// The key part of a group-list entry: its last 100 characters, trimmed.
std::string entry_keys(const std::string& entry) { return vb::Trim(vb::Right(entry, 100)); }

}  // namespace

frmFluxoCaixa_Detail::frmFluxoCaixa_Detail() : ui::Form(kForm) {
  SetCaption("Plano de Contas do Fluxo de Caixa");
  tabDados.SetTabCaption(kPageChart, "Dados Gráficos");
  tabDados.SetTabCaption(kPageAnalytic, "Dados Analíticos");
  layout();
  PushButton1.Click = [this] { PushButton1_Click(); };
  cmdExportCSV_Cons.Click = [this] { cmdExportCSV_Cons_Click(); };
  cmdCollapse_Cons.Click = [this] { Cls_CodeJock().Report_CollapseGroups(rptConsultas.Rows()); };
  cmdExpand_Cons.Click = [this] { expand_tree(rptConsultas); };
  cboGrupoFluxo.Click = [this] { cboGrupoFluxo_Click(); };
  // A new chart type redraws the group already chosen, so both lists share one handler.
  cboTipoGrafico.Click = [this] { cboGrupoFluxo_Click(); };
  // The chart prints as it is shown, without a title or footers of its own.
  cmdPrint_Chart.Click = [this] {
    chart_print::print_chart(chartGrafico, {}, Caption() + " - PREVIEW");
  };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdPrint_Anal.Click = [this] { cmdPrint_Anal_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdField.Click = [this] { cmdField_Click(); };
  rptConsultas.SelectionChanged = [this] { rptConsultas_SelectionChanged(); };
  // Changing page replays the current selection, because the selection handler loads the movements
  // only while their page is in view.
  tabDados.TabClick = [this](int) { rptConsultas_SelectionChanged(); };
}

void frmFluxoCaixa_Detail::layout() {
  ui::Placement(panToolReport)
      .buttons({PushButton1, cmdExportCSV_Cons, cmdCollapse_Cons, cmdExpand_Cons});
  ui::Placement(panToolChart)
      .row()
      .field(lblLabel_Grupo, cboGrupoFluxo)
      .field(lblLabel_Grafico, cboTipoGrafico)
      .field(cmdPrint_Chart);
  ui::Placement(panToolAnal).buttons({cmdDetalhes, cmdPrint_Anal, cmdExportCSV, cmdField});
  ui::Placement(tabDados, kPageChart).wide(panToolChart).wide(chartGrafico);
  ui::Placement(tabDados, kPageAnalytic).wide(panToolAnal).wide(rptAnalitico);
  ui::Placement(*this).wide(panToolReport).wide(rptConsultas).wide(tabDados).wide(stdStatus);
}

void frmFluxoCaixa_Detail::Form_Load() {
  Criar_Colunas_Consulta();
  SetWindowState(ui::vbMaximized);
  cboTipoGrafico.Clear();
  for (const char* type : {"Pizza", "Anel", "Barras"}) cboTipoGrafico.AddItem(type);
  // The type is chosen before any group entry exists; the drawing handler returns while no group
  // is chosen, so nothing is drawn yet.
  cboTipoGrafico.SetListIndex(0);
  stdStatus.SetBackColor(ui::RGB(191, 219, 255));
}

// Empties the tree and rebuilds its columns. VoqLoad calls it again before filling, so rows from
// an earlier state cannot mix with the new ones.
void frmFluxoCaixa_Detail::Criar_Colunas_Consulta() {
  rptConsultas.Records().DeleteAll();
  rptConsultas.Columns().DeleteAll();
  ui::ReportColumn& label = rptConsultas.Columns().Add(kLabel, "Fluxo de Caixa", 300);
  label.SetTreeColumn(true);
  for (auto [index, caption, width] :
       {std::tuple{kTotal, "Total", 110}, std::tuple{kShare, "%Participação Geral", 120}}) {
    ui::ReportColumn& c = rptConsultas.Columns().Add(index, caption, width);
    c.SetAlignment(ui::vbRightJustify);
    c.SetHeaderAlignment(ui::vbRightJustify);
  }
  // Invisible columns that carry the keys by which a row finds its group-list entry, its chart
  // children and its movements.
  for (int hidden : {kGroupKey, kAccountKey})
    rptConsultas.Columns().Add(hidden, "", 0, false).SetVisible(false);
  rptConsultas.Populate();
}

// Appends one tree row. The items are added in the order in which the column constants read them
// back, so a new column has to be added here at the same position.
void frmFluxoCaixa_Detail::add_row(ui::ReportRecords& list, const std::string& label,
                                   vb::Currency total, const std::string& group,
                                   const std::string& account, bool bold, ui::Color colour) {
  ui::ReportRecord& r = list.Add();
  r.SetExpanded(true);
  r.AddItem(label);
  r.AddItem(total).SetCaption(currency(total));
  // Starting value only: set_shares overwrites it on groups and accounts, and the centre's row
  // keeps 100%.
  r.AddItem(100.0).SetCaption(share_text(100.0));
  r.AddItem(group);
  r.AddItem(account);
  for (int i = 0; i < r.ItemCount(); ++i) {
    r.Item(i).SetEditable(false);
    r.Item(i).SetBold(bold);
    if (colour != ui::kDefaultColor) r.Item(i).SetBackColor(colour);
  }
}

// Builds the tree in one pass over the summary lines, adding each amount to its group and to the
// grand total. Lines of 100 and 50 for one group and 30 for the next give groups of 150 and 30 and
// a centre total of 180. Group entries are appended without clearing the list, so a form is meant
// to be loaded once.
void frmFluxoCaixa_Detail::VoqLoad(const std::string& centre, const std::string& classification,
                                   vb::DateTime from, vb::DateTime to, bool settled) {
  // Kept for the life of the form: the movement list, its first column's caption and the printed
  // period are taken from it later.
  query_ = {centre, vb::Trim(classification), from, to, settled};
  Criar_Colunas_Consulta();
  Marn_Generic::BeginWork("Carregando o fluxo de caixa do centro de custo...");
  CostCentreFlowStore store;
  const std::vector<CentreFlowLine> lines = store.summary(query_);
  if (!lines.empty()) {
    const std::string label = "CENTRO DE CUSTO: " + vb::UCase(store.centre_label(centre));
    // The centre's row has "X" in both key columns, matching its "X|X" list entry. Its total is
    // zero until the lines have been summed.
    add_row(rptConsultas.Records(), label, {}, "X", "X", true, ui::kDefaultColor);
    ui::ReportRecord& top = rptConsultas.Records().Record(0);
    cboGrupoFluxo.AddItem(label + kBlanks + "X|X");
    ui::ReportRecord* group = nullptr;
    vb::Currency grand;
    for (const CentreFlowLine& line : lines) {
      // Cut before summing, so each group and the centre equal the sum of the account amounts
      // displayed under them.
      const vb::Currency amount = cut_to_cents(line.total);
      // Compares only with the group opened last, so the lines of a group must arrive together; a
      // key that came back later would open a second row and a second list entry.
      if (!group || item_text(*group, kGroupKey) != line.group_key) {
        add_row(top.Childs(), line.group_desc, amount, line.group_key, "", true,
                ui::RGB(245, 245, 245));
        group = &top.Childs().Record(top.Childs().Count() - 1);
        // The part after the bar stays empty because a group row has no account key; that is how
        // it differs from its accounts, which repeat the group key.
        cboGrupoFluxo.AddItem(line.group_desc + kBlanks + line.group_key + "|");
      } else {
        const vb::Currency sum = group->Item(kTotal).Value().to_currency() + amount;
        group->Item(kTotal).SetValue(sum);
        group->Item(kTotal).SetCaption(currency(sum));
      }
      add_row(group->Childs(), line.account_desc, amount, line.group_key, line.account_key, false,
              ui::RGB(232, 232, 232));
      grand += amount;
    }
    top.Item(kTotal).SetValue(grand);
    top.Item(kTotal).SetCaption(currency(grand));
    // Runs only once all totals are final, since each share divides by the parent's total.
    set_shares();
  }
  rptConsultas.Populate();
  rptConsultas_SelectionChanged();
  Marn_Generic::EndWork();
}

// Walks down from the centre's row, setting each child's share from its parent's total. With a
// centre total of 1000, a group of 250 gets 25% and an account of 100 inside it gets 40%. Signs
// are kept: 50 under a parent of -200 gives -25%.
void frmFluxoCaixa_Detail::set_shares() {
  // A group's share is of the centre's total, an account's of its group's; a parent whose
  // movements cancel out gives its children 0 rather than a division by zero.
  auto walk = [](auto& self, ui::ReportRecord& parent) -> void {
    const vb::Currency base = parent.Item(kTotal).Value().to_currency();
    for (int i = 0; i < parent.Childs().Count(); ++i) {
      ui::ReportRecord& r = parent.Childs().Record(i);
      const vb::Currency total = r.Item(kTotal).Value().to_currency();
      const double p = base == vb::Currency() ? 0.0 : 100.0 * total.to_double() / base.to_double();
      r.Item(kShare).SetValue(p);
      r.Item(kShare).SetCaption(share_text(p));
      self(self, r);
    }
  };
  if (rptConsultas.Records().Count() > 0) walk(walk, rptConsultas.Records().Record(0));
}

// Finds the list entry whose keys match, ignoring case, and returns -1 when there is none. The
// argument must have the stored form, with the bar present even when the account key is empty.
int frmFluxoCaixa_Detail::group_entry(const std::string& keys) const {
  for (int i = 0; i < cboGrupoFluxo.ListCount(); ++i)
    if (vb::UCase(entry_keys(cboGrupoFluxo.List(i))) == vb::UCase(keys)) return i;
  return -1;
}

void frmFluxoCaixa_Detail::rptConsultas_SelectionChanged() {
  if (rptConsultas.SelectedRows().Count() == 0) return;
  ui::ReportRow& row = rptConsultas.SelectedRows().Row(0);
  ui::ReportRecord* r = row.Record();
  if (!r) return;
  const bool analytic = tabDados.Tab() == kPageAnalytic;
  try {
    if (!r->ParentRecord()) {
      cboGrupoFluxo.SetListIndex(0);
      // The centre's "X" marks are not data keys, so blanks are passed in their place.
      if (analytic) Carregar_Analitico("", "");
    } else if (analytic) {
      Carregar_Analitico(item_text(*r, kGroupKey), item_text(*r, kAccountKey));
    } else {
      // An account stands for its group: the chart draws groups' accounts.
      const ui::ReportRecord& node = r->HasChildren() ? *r : *r->ParentRecord();
      const int entry =
          group_entry(item_text(node, kGroupKey) + "|" + item_text(node, kAccountKey));
      // The chart reads the tree's rows as displayed, so a collapsed group would offer no
      // children. The row is opened while the entry is chosen and then returned to its former
      // state.
      const bool expanded = row.Expanded();
      row.SetExpanded(true);
      if (entry >= 0) cboGrupoFluxo.SetListIndex(entry);
      row.SetExpanded(expanded);
    }
  } catch (const std::exception&) {
    Marn_Generic::EndWork();
  }
}

// Draws the children of the chosen entry's node. "X|X" selects rows whose parent is the centre, so
// the groups are drawn; a group's entry, with nothing after its bar, selects that group's
// accounts.
void frmFluxoCaixa_Detail::cboGrupoFluxo_Click() {
  const int index = cboGrupoFluxo.ListIndex();
  if (index < 0) return;
  const std::string entry = cboGrupoFluxo.List(index);
  const std::string keys = entry_keys(entry);
  const std::string caption = vb::Trim(vb::Left(entry, 100));
  const std::string key1 = keys.substr(0, keys.find('|'));
  const std::string key2 =
      keys.find('|') == std::string::npos ? "" : keys.substr(keys.find('|') + 1);
  const std::string type = cboTipoGrafico.Text();
  // The first entry's caption already names the cost centre, so only the others get the group
  // prefix.
  chartGrafico.SetTitle("Distribuição por Conta Fluxo de Caixa\n" +
                        (index == 0 ? caption : "Grupo Fluxo de Caixa: " + caption));
  chartGrafico.SetShowLegend(true);
  chartGrafico.ClearSeries();
  chartGrafico.SetChartType(type == "Barras" ? ui::chartBar : ui::chartPie);
  // The children of the chosen node, as the tree shows them.
  const ui::ReportRows& rows = rptConsultas.Rows();
  // Row 0 is the centre itself, which has no parent and is never a slice or bar.
  for (int i = 1; i < rows.Count(); ++i) {
    const ui::ReportRow& row = rows.Row(i);
    const ui::ReportRow* parent = row.ParentRow();
    if (!row.Record() || !parent || !parent->Record()) continue;
    if (item_text(*parent->Record(), kGroupKey) != key1 ||
        item_text(*parent->Record(), kAccountKey) != key2)
      continue;
    const std::string label = item_text(*row.Record(), kLabel);
    if (label.empty()) continue;
    const double value = row.Record()->Item(kTotal).Value().to_double();
    // Bars get one series each, so the legend names every bar; pie and ring put all their slices
    // as points in a single series, created at the first one.
    if (type == "Barras") {
      chartGrafico.AddSeries(label);
      chartGrafico.AddPoint(chartGrafico.SeriesCount() - 1, label, value);
    } else {
      if (chartGrafico.SeriesCount() == 0) chartGrafico.AddSeries("Grafico");
      chartGrafico.AddPoint(0, label, value);
    }
  }
  // Money labels on every slice or bar; the pie pulls its largest slice out, the ring is a pie
  // with a hole of 60% of its radius.
  for (int s = 0; s < chartGrafico.SeriesCount(); ++s) {
    ui::ChartSeries& series = chartGrafico.Series(s);
    series.labels_visible = true;
    series.label_format = "Currency";
    if (type != "Barras") {
      series.hole_percent = type == "Anel" ? 60 : 0;
      series.exploded_point = ui::largest_point(series);
    }
  }
  chartGrafico.SetValueAxisFormat(type == "Barras" ? "Currency" : "");
  chartGrafico.Refresh();
}

// Reads the movements of one group or account with the kept query and rebuilds the whole grid,
// columns included, because the first caption depends on whether the query is for settled titles.
void frmFluxoCaixa_Detail::Carregar_Analitico(const std::string& group,
                                              const std::string& account) {
  ui::BusyPointer busy;
  const std::vector<CentreFlowMovement> list =
      CostCentreFlowStore().movements(query_, group, account);
  rptAnalitico.Records().DeleteAll();
  // Footer rows are held apart from the records, so they are cleared too; otherwise an earlier
  // load's totals could remain.
  rptAnalitico.FooterRecords().DeleteAll();
  rptAnalitico.Columns().DeleteAll();
  const struct {
    int index;
    const char* caption;
    int width;
    int align;
  } columns[] = {{kDate, query_.settled ? "Quitação" : "Emissão", 80, ui::vbCenter},
                 {kDue, "Vencimento", 80, ui::vbCenter},
                 {kSupplier, "Cedente", 150, ui::vbLeftJustify},
                 {kCentre, "Centro de Custo", 150, ui::vbLeftJustify},
                 {kAccount, "Conta Fluxo de Caixa", 150, ui::vbLeftJustify},
                 {kDocument, "Documento", 90, ui::vbCenter},
                 {kDescription, "Descrição", 200, ui::vbLeftJustify},
                 {kValue, "Valor Rateado", 100, ui::vbRightJustify},
                 {kGroup, "Grupo Conta Fluxo Caixa", 0, ui::vbLeftJustify},
                 {kTitleKey, "topa_pkey", 0, ui::vbLeftJustify}};
  for (const auto& c : columns) {
    ui::ReportColumn& column = rptAnalitico.Columns().Add(c.index, c.caption, c.width);
    column.SetAlignment(c.align);
    column.SetHeaderAlignment(c.align);
    column.SetEditable(false);
    // Hides the group and title key columns, which works only while these two have the highest
    // indices. The title key is what cmdDetalhes_Click reads.
    if (c.index >= kGroup) column.SetVisible(false);
  }
  for (const CentreFlowMovement& m : list) {
    ui::ReportRecord& r = rptAnalitico.Records().Add();
    r.AddItem(m.date).SetCaption(vb::Format(vb::Variant(m.date), "dd/mm/yyyy"));
    r.AddItem(m.due).SetCaption(vb::Format(vb::Variant(m.due), "dd/mm/yyyy"));
    for (const std::string& t : {m.supplier, m.centre, m.account, m.document, m.description})
      r.AddItem(t);
    // Cut to cents as the summary's amounts are, so that the list adds up to the tree.
    const vb::Currency share = cut_to_cents(m.share);
    r.AddItem(share).SetCaption(currency(share));
    r.AddItem(m.group);
    r.AddItem(m.title_key);
    if (share < vb::Currency())
      for (int i = 0; i < r.ItemCount(); ++i) {
        r.Item(i).SetForeColor(ui::RGB(255, 0, 0));
        r.Item(i).SetBold(true);
      }
  }
  // Totals are computed once all records are in, and Populate follows so that the grid displays
  // both.
  Cls_CodeJock totals;
  totals.AddSubtotal(kValue, "Currency");
  totals.DoSubtotal(rptAnalitico);
  rptAnalitico.Populate();
}

void frmFluxoCaixa_Detail::cmdDetalhes_Click() {
  if (rptAnalitico.SelectedRows().Count() == 0) return;
  const ui::ReportRecord* r = rptAnalitico.SelectedRows().Row(0).Record();
  if (!r) return;
  const std::string key = item_text(*r, kTitleKey);
  if (key.empty()) return;
  // The payable opens for editing only for a user whose changes of titles are not locked.
  const bool updatable = !Cls_Security().HasFunctionAcess("BLOQUEAR BOTÃO ALTERAR");
  frmAccount_ToPay& f = Forms().renew<frmAccount_ToPay>();
  f.Load();
  // The key and the editing mode are set before VoqLoad, which reports whether the title could be
  // loaded.
  f.SetCurrentKey(key);
  f.SetUpdatable(updatable);
  if (!f.VoqLoad()) {
    Forms().unload<frmAccount_ToPay>();
    ui::MsgBox(
        "O título a pagar não foi encontrado; ele pode ter sido excluído por outra"
        " estação.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  f.ShowModal();
  Forms().unload<frmAccount_ToPay>();
}

void frmFluxoCaixa_Detail::print(ui::ReportControl& grid, const std::string& title) {
  grid_print::GridPrintOptions options;
  options.title = title;
  options.subtitle = vb::Format(vb::Variant(query_.from), "dd/mm/yyyy") + " a " +
                     vb::Format(vb::Variant(query_.to), "dd/mm/yyyy");
  options.preview_caption = Caption();
  grid_print::print_grid(grid, options);
}

void frmFluxoCaixa_Detail::PushButton1_Click() {
  print(rptConsultas, "Fluxo de Caixa por Centro de Custo");
}

void frmFluxoCaixa_Detail::cmdPrint_Anal_Click() {
  print(rptAnalitico, query_.settled ? "Títulos Quitados por Conta e Centro de Custo"
                                     : "Títulos Emitidos por Conta e Centro de Custo");
}

// The completion message appears only when export_grid_csv returns true.
void frmFluxoCaixa_Detail::export_csv(ui::ReportControl& grid) {
  if (export_grid_csv(cdlDialog, grid))
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

void frmFluxoCaixa_Detail::cmdExportCSV_Cons_Click() { export_csv(rptConsultas); }
void frmFluxoCaixa_Detail::cmdExportCSV_Click() { export_csv(rptAnalitico); }

void frmFluxoCaixa_Detail::cmdField_Click() {
  // Any earlier chooser is dropped first, so the one opened is bound to this form and the movement
  // grid before it is shown.
  Forms().unload<frmFieldChooser>();
  frmFieldChooser& chooser = Forms().get<frmFieldChooser>();
  chooser.FormParent(this);
  chooser.ReportControl(&rptAnalitico);
  chooser.ShowModal();
}

// Opens the form modally and returns after the user closes it. Load precedes VoqLoad so the chart
// type is already chosen when the first selection is handled, and the form is unloaded at the end.
void show_cost_centre_flow(const std::string& centre, const std::string& classification,
                           vb::DateTime from, vb::DateTime to, bool settled) {
  frmFluxoCaixa_Detail& f = Forms().renew<frmFluxoCaixa_Detail>();
  f.Load();
  f.VoqLoad(centre, classification, from, to, settled);
  f.ShowModal();
  Forms().unload<frmFluxoCaixa_Detail>();
}

}  // namespace finance::cash_flow
