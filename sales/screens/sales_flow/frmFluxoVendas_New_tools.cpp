// The buttons beside the screen's grids: field chooser, folding, CSV export, print preview,
// group subtotals and full screen for the four document grids, the same tools and the print of
// the goals grid, the colour legend and the analytic order grid's calculated columns.
#include <memory>

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/budgets/budget_flow.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

namespace sales {

namespace {

// One column that cmdSubtotal_Click totals for each group, with the format its total is shown in.
struct GroupTotal {
  short column;
  const char* format;
};

// What differs between the four document grids.
struct GridConstants {
  // Handed to the field chooser as the layout's identifier; the goals grid passes its analysis and
  // presentation codes in the same place.
  const char* layout;
  const char* title;
  std::vector<GroupTotal> subtotals;
};

// The first index is the folder (0 budgets, 1 orders), the second the page (0 synthetic, 1
// analytic). Both must be 0 or 1, since they address the table directly. The table is static, so
// the returned reference stays valid after the call.
const GridConstants& constants_of(int folder, int page) {
  static const GridConstants kGrids[2][2] = {
      {{"10.11.2015", "Manutenção de Orçamentos - Sintético", {{7, "CURRENCY"}}},
       {"15.03.2013",
        "Manutenção de Orçamentos - Analítico",
        {{31, "#,###,##0.00#"}, {33, "CURRENCY"}, {18, "CURRENCY"}}}},
      {{"10.11.2015", "Manutenção de Pedidos de Venda - Sintético", {{11, "CURRENCY"}}},
       {"15.03.2013",
        "Manutenção de Pedidos de Venda - Analítico",
        {{33, "CURRENCY"},
         {44, "CURRENCY"},
         {18, "CURRENCY"},
         {36, "#,###,##0.00####"},
         {35, "#,###,##0.00####"},
         {38, "#,###,##0.00####"},
         {31, "#,###,##0.00####"}}}}};
  return kGrids[folder][page];
}

// The three ids must stay consecutive and in the order of the captions below, because a caption is
// found by subtracting kCalcCost: 57 - 56 = 1 gives "Unitario Liquido".
constexpr short kCalcCost = 56, kCalcNetPrice = 57, kCalcMargin = 58;
constexpr const char* kCalcCaptions[] = {"Custo Offline FT", "Unitario Liquido",
                                         "Margem Liquida FT"};
// Items of an analytic order row that the calculation reads: unit price, liquidity factor and
// product key.
constexpr short kItemUnitPrice = 32, kItemLiquidity = 43, kItemProduct = 48;

void export_grid(ui::ReportControl& grid, ui::TaskDialog& dialog) {
  // The closing dialog appears only when the export reports a written file; otherwise nothing is
  // shown from here.
  const bool written = registers::browser_tools::export_csv(grid);
  if (written)
    Voq_Proc::ShowTaskDialog(&dialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

void fold(ui::ReportControl& grid, bool expand) {
  ui::BusyPointer busy;
  // Lets pending events run, so the screen can repaint before a fold that may take long on a large
  // grid.
  ui::DoEvents();
  if (expand)
    Cls_CodeJock().Report_ExpandGroups(grid);
  else
    Cls_CodeJock().Report_CollapseGroups(grid.Rows());
}

// The text of the last `n` characters of an entry, trimmed: where the lists keep codes.
std::string entry_code(const ui::ComboBox& c, int n) {
  // An entry's own key wins over its text, and n matters only for entries without one: with n =
  // 10, a text ending in ten characters that hold spaces and "5" gives "5". Nothing selected gives
  // an empty text.
  if (c.ListIndex() < 0) return {};
  if (!c.ItemKey(c.ListIndex()).empty()) return vb::Trim(c.ItemKey(c.ListIndex()));
  return vb::Trim(vb::Right(c.List(c.ListIndex()), n));
}

}  // namespace

// Control names are built from the grid's suffix, except those of the subtotal and full screen
// buttons, which the caller passes whole. The pair value becomes the full screen button's index.
frmFluxoVendas_New::GridTools::GridTools(frmFluxoVendas_New* f, const std::string& grid,
                                         const char* subtotal, const char* full_screen, int pair)
    : panRpt(f, "panRpt_" + grid),
      cmdField(f, "cmdField_" + grid, "Campos"),
      cmdCollapse(f, "cmdCollapse_" + grid, "Recolher"),
      cmdExpand(f, "cmdExpand_" + grid, "Expandir"),
      cmdExportCSV(f, "cmdExportCSV_" + grid, "CSV"),
      cmdRptPreview(f, "cmdRptPreview_" + grid, "Imprimir"),
      cmdSubtotal(f, subtotal, "Subtotais"),
      cmdTelaCheia(f, full_screen, "Tela Cheia") {
  cmdTelaCheia.SetIndex(pair);
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdExpand.SetToolTipText("Expandir grupos");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdSubtotal.SetToolTipText("SubTotalizar grupos");
  cmdTelaCheia.SetToolTipText("Tela Cheia");
}

// Folder 0 is the budgets' and any other value the orders'; likewise page 0 is the synthetic grid
// and any other the analytic one.
frmFluxoVendas_New::GridTools& frmFluxoVendas_New::tools_of(int folder, int page) {
  if (folder == 0) return page == 0 ? toolsOrc_Sint : toolsOrc_Anal;
  return page == 0 ? toolsPed_Sint : toolsPed_Anal;
}

// Places the tool buttons and connects the events of the grids, the legend and the filter pickers
// to their methods. A button wired here does nothing by itself: its handler receives the folder
// and page it was wired for and finds the grid from them.
void frmFluxoVendas_New::wire_tools() {
  for (int folder = 0; folder < 2; ++folder) {
    Folder& f = folder == 0 ? orc : ped;
    for (int page = 0; page < 2; ++page) {
      GridTools& t = tools_of(folder, page);
      // The analytic order grid alone gets the calculated columns button, placed beside the field
      // chooser.
      if (folder == 1 && page == 1)
        ui::Placement(t.panRpt).buttons({t.cmdField, cmdField_Calc_Ped_Anal, t.cmdCollapse,
                                         t.cmdExpand, t.cmdSubtotal, t.cmdExportCSV,
                                         t.cmdRptPreview, t.cmdTelaCheia});
      else
        ui::Placement(t.panRpt).buttons({t.cmdField, t.cmdCollapse, t.cmdExpand, t.cmdSubtotal,
                                         t.cmdExportCSV, t.cmdRptPreview, t.cmdTelaCheia});
      ui::Placement(f.tabSub, page).wide(t.panRpt);
      // Folder and page are captured by value, so each button keeps its own pair after the loops
      // have moved on.
      t.cmdField.Click = [this, folder, page] { cmdField_Click(folder, page); };
      t.cmdCollapse.Click = [this, folder, page] { cmdCollapse_Click(folder, page); };
      t.cmdExpand.Click = [this, folder, page] { cmdExpand_Click(folder, page); };
      t.cmdExportCSV.Click = [this, folder, page] { cmdExportCSV_Click(folder, page); };
      t.cmdRptPreview.Click = [this, folder, page] { cmdRptPreview_Click(folder, page); };
      t.cmdSubtotal.Click = [this, folder, page] { cmdSubtotal_Click(folder, page); };
      t.cmdTelaCheia.Click = [this, folder] { cmdTelaCheia_Click(folder); };
    }
  }
  // run_print_command calls this hook for installations without the matrix separation layout, and
  // reports the print as unavailable when the hook is empty.
  separation_print = [this](const std::string& key) { Imprimir_Separacao(key); };
  cmdField_Calc_Ped_Anal.SetToolTipText("Calcular e preencher campos especiais");
  cmdField_Calc_Ped_Anal.Click = [this] { cmdField_Calc_Ped_Anal_Click(); };
  // The legend goes on the branch row, beside the branch list.
  cmdLegend.SetContainer(&panLabel_Filial, -1);
  // Starts from a copy of the branch list's layout, so the legend follows that row. It moves one
  // column to the right, and the label is cleared to avoid showing it twice.
  ui::LayoutHint beside = cboFilial.layout();
  beside.column += 1;
  beside.label.clear();
  cmdLegend.set_layout(beside);
  cmdLegend.Click = [this] { cmdLegend_Click(); };
  ui::Placement(panRpt_Meta)
      .buttons(
          {cmdField_Meta, cmdCollapse_Meta, cmdExpand_Meta, cmdExportCSV_Meta, cmdRptPreview_Meta});
  ui::Placement(tabFluxo, kTabCRM).wide(panRpt_Meta);
  cmdField_Meta.SetToolTipText("Personalizar exibição de campos");
  cmdCollapse_Meta.SetToolTipText("Recolher grupos");
  cmdExpand_Meta.SetToolTipText("Expandir grupos");
  cmdExportCSV_Meta.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdRptPreview_Meta.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdField_Meta.Click = [this] { cmdField_Meta_Click(); };
  cmdCollapse_Meta.Click = [this] { cmdCollapse_Meta_Click(); };
  cmdExpand_Meta.Click = [this] { cmdExpand_Meta_Click(); };
  cmdExportCSV_Meta.Click = [this] { cmdExportCSV_Meta_Click(); };
  cmdRptPreview_Meta.Click = [this] { cmdRptPreview_Meta_Click(); };
  for (ui::OptionButton* o : {&optFam1, &optFam2, &optFam3}) o->Click = [this] { optFam_Click(); };
  // The key and found references pass straight through to the handler, so whatever it sets there
  // reaches the picker that raised the event.
  perBeneficiario.Search = [this](std::string& k, bool& found, int mode) {
    perBeneficiario_Search(k, found, mode);
  };
  perFabricante.Search = [this](std::string& k, bool& found, int mode) {
    perFabricante_Search(k, found, mode);
  };
  perFamily.Search = [this](std::string& k, bool& found, int mode) {
    perFamily_Search(k, found, mode);
  };
  // The index given to the handlers must match their own choice of picker: 0 for the budgets, 1
  // for the orders, and 2 below for the goals' customer.
  for (int i = 0; i < 2; ++i) {
    Folder& f = i == 0 ? orc : ped;
    f.perCustomer.Search = [this, i](std::string& k, bool& found, int mode) {
      perCustomer_Search(i, k, found, mode);
    };
    f.perProduto.Search = [this, i](std::string& k, bool& found, int mode) {
      perProduto_Search(i, k, found, mode);
    };
  }
  perCustomer_Meta.Search = [this](std::string& k, bool& found, int mode) {
    perCustomer_Search(2, k, found, mode);
  };
}

// --- Document grids ------------------------------------------------------------------------

void frmFluxoVendas_New::cmdField_Click(int folder, int page) {
  Folder& f = folder == 0 ? orc : ped;
  frmFieldChooser::ShowFor(*this, page == 0 ? f.rptSint : f.rptAnal,
                           constants_of(folder, page).layout);
}

void frmFluxoVendas_New::cmdCollapse_Click(int folder, int page) {
  Folder& f = folder == 0 ? orc : ped;
  fold(page == 0 ? f.rptSint : f.rptAnal, false);
}

void frmFluxoVendas_New::cmdExpand_Click(int folder, int page) {
  Folder& f = folder == 0 ? orc : ped;
  fold(page == 0 ? f.rptSint : f.rptAnal, true);
}

void frmFluxoVendas_New::cmdExportCSV_Click(int folder, int page) {
  Folder& f = folder == 0 ? orc : ped;
  export_grid(page == 0 ? f.rptSint : f.rptAnal, tskDialog);
}

void frmFluxoVendas_New::cmdRptPreview_Click(int folder, int page) {
  Folder& f = folder == 0 ? orc : ped;
  grid_print::print_grid(page == 0 ? f.rptSint : f.rptAnal, constants_of(folder, page).title);
}

void frmFluxoVendas_New::cmdSubtotal_Click(int folder, int page) {
  Folder& f = folder == 0 ? orc : ped;
  ui::ReportControl& grid = page == 0 ? f.rptSint : f.rptAnal;
  // One helper object serves the whole method: the subtotals are first added to it one by one,
  // then DoGroupSubtotal works them out in a single call.
  Cls_CodeJock tools;
  for (const GroupTotal& t : constants_of(folder, page).subtotals)
    tools.AddGroupSubTotal(grid, t.column, t.format, 1);
  tools.DoGroupSubtotal(grid);
}

// The tab's first press records its normal state in the sub-tab control's tag; every press
// then raises the grids over the filter area or puts them back.
void frmFluxoVendas_New::cmdTelaCheia_Click(int folder) {
  Folder& f = folder == 0 ? orc : ped;
  // Any tag but "1" counts as the normal state, so a press with an empty tag raises the grids and
  // stores "1", and the next press stores "0" and shows the filter controls again.
  const bool raise = !full_screen(folder);
  f.tabSub.SetTag(raise ? "1" : "0");
  for (ui::Control* c :
       {static_cast<ui::Control*>(&f.chkRatear), static_cast<ui::Control*>(&f.chkPreviewMode),
        static_cast<ui::Control*>(&f.fraBotoes),
        static_cast<ui::Control*>(folder == 0 ? &tabPosicaoOrcamentos : &tabPosicaoPedidos)})
    c->SetVisible(!raise);
}

bool frmFluxoVendas_New::full_screen(int folder) const {
  // The sub-tab's tag is the sole record of the state, so other code must not use that tag for
  // anything else.
  return (folder == 0 ? orc : ped).tabSub.Tag() == "1";
}

void frmFluxoVendas_New::cmdLegend_Click() { BudgetFlow().cmdLegend_Click(tabFluxo.Tab()); }

// --- Calculated columns of the analytic order grid ----------------------------------------

void frmFluxoVendas_New::cmdField_Calc_Ped_Anal_Click() {
  // Offers the columns, and calculates only if the dialog could be filled and the user confirmed
  // it. The selection is read while the form is still loaded, since the unload comes last.
  auto dialog = std::make_unique<frmCodeJock_ColCalc>();
  dialog->Load();
  dialog->FormName(Name());
  dialog->Add_Column(ped.rptAnal, kCalcCost,
                     "Apuração do Custo Offline dos componentes deste produto (filhos imediatos "
                     "na ficha técnica)");
  // Elsewhere the net price is not offered by itself, but it is still filled and shown whenever
  // the cost is chosen.
  if (vb::UCase(Session().CustomizationId) == "RUVO")
    dialog->Add_Column(ped.rptAnal, kCalcNetPrice,
                       "Preço unitário bruto líquido (unitário x fator liquidez)");
  if (dialog->Fill_Report()) {
    dialog->ShowModal();
    if (dialog->Sucess()) Calcular_Colunas_Especiais(dialog->Get_Columns_Selected());
  }
  if (dialog->loaded()) dialog->Unload();
}

// Works in three passes: it gathers the products and reads their costs, fills the items of each
// row, then shows the columns concerned. The values go into the grid's records only; nothing is
// written to the database here.
void frmFluxoVendas_New::Calcular_Colunas_Especiais(std::vector<int> columns) {
  ui::ReportControl& grid = ped.rptAnal;
  const int rows = grid.Rows().Count();
  bool cost_asked = false;
  // The sheets' costs are read only when the cost column was chosen; the net price needs nothing
  // beyond the row itself.
  for (int c : columns) cost_asked = cost_asked || c == kCalcCost;
  {
    Marn_Generic::BusyWork busy("Calculando colunas, aguarde...");
    // The sheets' costs of every product listed, read at once.
    std::vector<std::string> products;
    // Rows without a record or without a product item are passed over. A product on several rows
    // enters the list once for each of them, and the map returned still holds one cost per key.
    if (cost_asked)
      for (int n = 0; n < rows; ++n)
        if (const ui::ReportRecord* r = grid.Rows().Row(n).Record())
          if (const ui::ReportRecordItem* p = r->find_item(kItemProduct))
            products.push_back(vb::Trim(p->Value().text_or_empty()));
    const std::map<std::string, vb::Currency> costs =
        cost_asked ? flow::technical_sheet_costs(products) : std::map<std::string, vb::Currency>{};
    bool cost_done = false;
    for (int n = 0; n < rows; ++n) {
      // The count shown starts at 1 and runs over all grid rows, group rows included.
      busy.message("Calculando colunas, aguarde... (Registro " + std::to_string(n + 1) + " de " +
                   std::to_string(rows) + ")");
      ui::ReportRecord* r = grid.Rows().Row(n).Record();
      // Group rows carry no order item to calculate.
      if (r == nullptr || grid.Rows().Row(n).GroupRow()) continue;
      // The margin item is tested on behalf of the calculated ones: a record built without it is
      // left alone, as the steps below write into those items.
      if (r->find_item(kCalcMargin) == nullptr) continue;
      const vb::Currency price = r->Item(kItemUnitPrice).Value().to_currency();
      const vb::Currency factor = r->Item(kItemLiquidity).Value().to_currency();
      // A factor of zero or less gives a net price of zero instead of a division by zero.
      const vb::Currency net = factor > vb::Currency() ? price / factor : vb::Currency();
      // Shared by both branches, because the margin rests on the net price. Choosing cost and net
      // price together just writes the same value twice.
      const auto set_net = [&] {
        r->Item(kCalcNetPrice).SetValue(vb::Variant(net));
        r->Item(kCalcNetPrice).SetCaption(vb::Format(vb::Variant(net), "CURRENCY"));
      };
      for (int c : columns) {
        if (c == kCalcCost) {
          const auto found = costs.find(vb::Trim(r->Item(kItemProduct).Value().text_or_empty()));
          // A product missing from the map counts as cost zero, and its margin then becomes zero
          // rather than a division by zero.
          const vb::Currency cost = found == costs.end() ? vb::Currency() : found->second;
          // The net price as a percentage of the cost: a net price of 30 over a cost of 20 gives
          // 100 * 30 / 20 = 150.
          const vb::Currency margin =
              cost > vb::Currency() ? vb::Currency::from_units(100) * net / cost : vb::Currency();
          r->Item(kCalcCost).SetValue(vb::Variant(cost));
          // Value and caption are set together: the value keeps the number itself, the caption the
          // formatted text.
          r->Item(kCalcCost).SetCaption(vb::Format(vb::Variant(cost), "CURRENCY"));
          set_net();
          r->Item(kCalcMargin).SetValue(vb::Variant(margin));
          r->Item(kCalcMargin).SetCaption(vb::Format(vb::Variant(margin), "STANDARD") + "%");
          cost_done = true;
        } else if (c == kCalcNetPrice) {
          set_net();
        }
      }
    }
    grid.Populate();
    // Choosing the cost filled the two other columns as well, so they join the list to be shown. A
    // net price already chosen is then listed twice, and its second turn sets the same properties
    // again.
    if (cost_done) {
      columns.push_back(kCalcNetPrice);
      columns.push_back(kCalcMargin);
    }
    // Columns the installation does not offer come into the grid once computed.
    for (int c : columns) {
      // Ids of zero or below name no column and are skipped.
      if (c <= 0) continue;
      ui::ReportColumn* column = grid.Columns().Find(c);
      // Only the three calculated ids may be added to the grid. Any other id that the grid lacks
      // is passed over, which also keeps the caption index between 0 and 2.
      if (column == nullptr && c >= kCalcCost && c <= kCalcMargin)
        column = &grid.Columns().Add(c, kCalcCaptions[c - kCalcCost], 10);
      if (column != nullptr) {
        column->SetVisible(true);
        column->SetEditable(false);
        column->SetAlignment(ui::vbRightJustify);
      }
    }
    // The first Populate ran before the columns were added or made visible, so the grid is filled
    // again to show them.
    grid.Populate();
  }
  // Comes after the block has closed, so the busy notice is gone when the dialog opens.
  Voq_Proc::ShowTaskDialog(&tskDialog, "Calcular Colunas", "Colunas calculadas com sucesso!", "",
                           core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

// --- Goals grid ----------------------------------------------------------------------------

void frmFluxoVendas_New::cmdCollapse_Meta_Click() { fold(rptMeta, false); }

// Goes through the same fold as the document grids, with their busy pointer and event handling.
void frmFluxoVendas_New::cmdExpand_Meta_Click() { fold(rptMeta, true); }

void frmFluxoVendas_New::cmdExportCSV_Meta_Click() { export_grid(rptMeta, tskDialog); }

void frmFluxoVendas_New::cmdField_Meta_Click() {
  // The layout is identified by both codes joined, so each pair keeps its own: analysis 5 with
  // presentation 600 gives "5600".
  frmFieldChooser::ShowFor(*this, rptMeta,
                           entry_code(cboMeta_Consulta, 10) + entry_code(cboApresentacao, 10));
}

void frmFluxoVendas_New::cmdRptPreview_Meta_Click() {
  // An empty or non-numeric code becomes 0, which matches none of the special cases below, so the
  // grid itself is printed.
  const int analysis = std::atoi(entry_code(cboMeta_Consulta, 10).c_str());
  const int presentation = std::atoi(entry_code(cboApresentacao, 10).c_str());
  // This one pair has a report of its own and ignores the grid's content; every other combination
  // prints the grid as it stands.
  if (analysis == 5 && presentation == 600) {
    Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
    Cls_Crystal report;
    report.WindowTitle(Caption() + " - PREVIEW");
    report.WindowState(2);
    // The list's first entry, index 0, names no single seller, so only an index above 0 filters by
    // the chosen one.
    const int i = cboVendedor_Meta.ListIndex();
    if (i > 0) {
      report.SelectionFormula("{sell_order.vivi_sell_fkey} = '" +
                              vb::Replace(entry_code(cboVendedor_Meta, 20), "'", "''") + "'");
    } else if (scope_.restricted()) {
      // Without a chosen seller, a restricted user's report is still held to the keys of his
      // scope: keys A and B give in ['A', 'B']. Quotes inside a key are doubled so that they do
      // not end the text early. An unrestricted user gets no seller filter.
      std::string list;
      for (const std::string& k : scope_.keys)
        list += (list.empty() ? "'" : ", '") + vb::Replace(k, "'", "''") + "'";
      report.SelectionFormula("{sell_order.vivi_sell_fkey} in [" + list + "]");
    }
    report.Report_Filename("Quenda_Seller_Disponivel_Entrega.rpt");
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    const auto start = dtrPeriodo_Meta.StartDate();
    const auto end = dtrPeriodo_Meta.EndDate();
    // The value is a formula, so the text carries its own single quotes. The start date decides:
    // without it the report shows N/A even if an end date is set, and without an end date the text
    // stops after " a ".
    report.AddFormula("f_Periodo",
                      start
                          ? "'Período de " + vb::Format(vb::Variant(*start), "dd/mm/yyyy") + " a " +
                                (end ? vb::Format(vb::Variant(*end), "dd/mm/yyyy") : "") + "'"
                          : "'N/A'");
    report.ShowReport(false, false, false);
    return;
  }
  // Only the first 100 characters are taken, trimmed, since an entry's text can carry its code at
  // the end, where entry_code looks for it.
  meta_header_left_ = vb::Trim(vb::Left(cboMeta_Consulta.Text(), 100));
  if (analysis == 1)
    meta_header_centre_ = "Vendedor: " + vb::Trim(vb::Left(cboVendedor_Meta.Text(), 100));
  else if (analysis == 4 && cboVendedor_Meta.ListIndex() > 0)
    meta_header_centre_ = cboAno.Text();
  // The separator is added only when there is a centre text, so a title without one does not end
  // in a loose dash.
  grid_print::print_grid(rptMeta, meta_header_centre_.empty()
                                      ? meta_header_left_
                                      : meta_header_left_ + " - " + meta_header_centre_);
}

}  // namespace sales
