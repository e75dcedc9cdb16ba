// What the customer and supplier browsers share around their report grid: the clicks and tool
// tips of the filter and grid buttons, and the grid's CSV export and group folding.
#pragma once

#include "platform/ui/constants.h"
#include "platform/ui/text_box.h"

namespace ui {
class ReportControl;
}

namespace registers::browser_tools {

// Wires the buttons every browser has to its handlers of the same names, and Enter in the
// three name boxes to a new search.
template <class Browser>
void wire_common_buttons(Browser& f) {
  f.cmdLimpar.Click = [&f] { f.cmdLimpar_Click(); };
  f.cmdMaisFiltros.Click = [&f] { f.cmdMaisFiltros_Click(); };
  f.cmdRefreshGrid.Click = [&f] { f.cmdRefreshGrid_Click(); };
  for (ui::TextBox* box : {&f.txtNome, &f.txtRazaoSocial, &f.txtFantasia})
    box->KeyDown = [&f](int& key, int) {
      if (key == ui::vbKeyReturn) f.cmdRefreshGrid_Click();
    };
  f.cmdField.Click = [&f] { f.cmdField_Click(); };
  f.cmdRptPreview.Click = [&f] { f.cmdRptPreview_Click(); };
  f.cmdCollapse.Click = [&f] { f.cmdCollapse_Click(); };
  f.cmdExpand.Click = [&f] { f.cmdExpand_Click(); };
  f.cmdExportCSV.Click = [&f] { f.cmdExportCSV_Click(); };
  f.cmdMarcar.Click = [&f] { f.cmdMarcar_Click(); };
  f.cmdDesmarcar.Click = [&f] { f.cmdDesmarcar_Click(); };
  f.cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  f.cmdField.SetToolTipText("Personalizar exibição de campos");
  f.cmdCollapse.SetToolTipText("Recolher grupos");
  f.cmdExpand.SetToolTipText("Expandir grupos");
  f.cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  f.cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  f.cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
}

void expand_groups(ui::ReportControl& report);
void collapse_groups(ui::ReportControl& report);
// Asks where to save and writes the grid's rows there as CSV; true when the file was written,
// false when the user gave no file or the export failed.
bool export_csv(ui::ReportControl& report);

}  // namespace registers::browser_tools
