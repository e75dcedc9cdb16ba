// The small tools above the inbound documents browse's grids: the preview, the CSV export,
// the column chooser, the group folding, the marks and, on the analytic grid, the group sums.
#include <functional>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint.h"
#include "registers/screens/common/browser_tools.h"

namespace purchasing::inbound {

namespace bs = browse;
namespace bt = registers::browser_tools;

// Wires the buttons that exist on both grids from one table, the flag passed to run telling which
// grid was clicked. A new paired tool needs just one more entry.
void frm_Fiscal_Document_In_Maint::wire_tools() {
  struct Tool {
    // References, so the tips and handlers set in the loop land on the form's own buttons and not
    // on copies.
    ui::CommandButton& synthetic;
    ui::CommandButton& analytic;
    const char* tip;
    std::function<void(bool)> run;
  };
  const Tool tools[] = {
      {cmdRptPreview, cmdRptPreview_Anal, "Imprimir em tela o resultado do da pesquisa",
       [this](bool a) { preview(a); }},
      {cmdExportCSV, cmdExportCSV_Anal, "Exportar para arquivo tipo CSV",
       [this](bool a) { export_csv(a); }},
      {cmdField, cmdField_Anal, "Personalizar exibição de campos", [this](bool a) { fields(a); }},
      {cmdCollapse, cmdCollapse_Anal, "Recolher grupos", [this](bool a) { fold(a, false); }},
      {cmdExpand, cmdExpand_Anal, "Expandir grupos", [this](bool a) { fold(a, true); }},
      {cmdMarcar, cmdMarcarAnal, "Marcar Todos os Registros", [this](bool a) { mark(a, true); }},
      {cmdDesmarcar, cmdDesmarcarAnal, "Desmarcar Todos os Registros",
       [this](bool a) { mark(a, false); }},
  };
  for (const Tool& t : tools) {
    t.synthetic.SetToolTipText(t.tip);
    t.analytic.SetToolTipText(t.tip);
    // The handler keeps its own copy of run because the table is local and gone once this method
    // returns. Capturing t by reference would leave the click with a dangling reference.
    t.synthetic.Click = [run = t.run] { run(false); };
    t.analytic.Click = [run = t.run] { run(true); };
  }
  // Group sums exist on the analytic grid alone, so this button has no partner and stays out of
  // the table.
  cmdGroup_SubTotal.SetToolTipText("SubTotalizar grupos");
  cmdGroup_SubTotal.Click = [this] { cmdGroup_SubTotal_Click(); };
}

void frm_Fiscal_Document_In_Maint::preview(bool analytic) {
  grid_print::print_grid(analytic ? rptNF_Analitico : rptNF_Sintetico,
                         analytic ? "Manutenção de Notas Fiscais - Analítico"
                                  : "Manutenção de Notas Fiscais - Sintético");
}

void frm_Fiscal_Document_In_Maint::export_csv(bool analytic) {
  // The message appears just when the export reports success; a false result ends here without a
  // word.
  if (bt::export_csv(analytic ? rptNF_Analitico : rptNF_Sintetico))
    task("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
}

void frm_Fiscal_Document_In_Maint::fields(bool analytic) {
  frmFieldChooser::ShowFor(*this, analytic ? rptNF_Analitico : rptNF_Sintetico);
}

void frm_Fiscal_Document_In_Maint::fold(bool analytic, bool expand) {
  ui::ReportControl& grid = analytic ? rptNF_Analitico : rptNF_Sintetico;
  // Folding changes how the groups are displayed and leaves the marks to mark below.
  if (expand)
    bt::expand_groups(grid);
  else
    bt::collapse_groups(grid);
}

// Sets or clears the boxes that Possui_Notas_Marcadas and marked_documents read. The synthetic
// tick constant serves the analytic grid too, its box being in the same column.
void frm_Fiscal_Document_In_Maint::mark(bool analytic, bool on) {
  ui::ReportControl& grid = analytic ? rptNF_Analitico : rptNF_Sintetico;
  if (on)
    Cls_CodeJock().Marcar(grid, bs::kSynTick);
  else
    Cls_CodeJock().Desmarcar(grid, bs::kSynTick);
}

void frm_Fiscal_Document_In_Maint::cmdGroup_SubTotal_Click() {
  // One instance must serve all three calls: the first two register the columns and the format of
  // their sums, and the last applies what was registered to the grid.
  Cls_CodeJock jock;
  jock.AddGroupSubTotal(rptNF_Analitico, bs::kAnaTotal, "#,##0.00##");
  jock.AddGroupSubTotal(rptNF_Analitico, bs::kAnaQty, "#,##0.00##");
  jock.DoGroupSubtotal(rptNF_Analitico);
}

}  // namespace purchasing::inbound
