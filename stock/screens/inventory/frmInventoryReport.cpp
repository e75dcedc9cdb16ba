/*
 * Turns the chosen inventory process, count and report type into a template name and a selection
 * formula, then lets Cls_Crystal show the preview. Form_Load fills both combo boxes, prepare reads
 * them back and refuses when either has no selection, and cmdPrinter_Click shows the report only
 * when prepare succeeded. The position of a type in the table decides which counts the formula
 * names, so the table and the branches of prepare have to change together.
 */
#include "stock/screens/inventory/frmInventoryReport.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "stock/inventory/inventory_store.h"

namespace stock {
namespace {

// The file is only the base name of the template: prepare adds the count number, where there is
// one, and the ".rpt" extension.
struct ReportType {
  const char* caption;
  const char* file;
};
// The order carries meaning: entries 0 and 1 follow the count chosen by the option buttons, 2
// names both counts, 3 the first and 4 the second. An entry inserted in the middle would give the
// later ones the wrong formula.
constexpr ReportType kTypes[] = {
    {"Produtos Contados", "Stock_ContagemProdutos"},
    {"Produtos Não Contados", "Stock_ContagemNaoProdutos"},
    {"Diferença entre 1ª e 2ª Contagem", "Stock_Diferenca"},
    {"Produtos Contados na 1ª e não 2ª", "Stock_Contagem1nao2"},
    {"Produtos Contados na 2ª e não 1ª", "Stock_Contagem2nao1"},
};

// "{inventory_count_N.ivtN_inve_fkey}='K'"; the key is a process key ("##" and digits) with
// any quote doubled, so it reads back as one text value.
std::string count_of(int count, const std::string& key) {
  // For count 2 and key "##15" the result is {inventory_count_2.ivt2_inve_fkey}='##15'.
  std::string quoted;
  for (char c : key) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  const std::string n = std::to_string(count);
  return "{inventory_count_" + n + ".ivt" + n + "_inve_fkey}='" + quoted + "'";
}

}  // namespace

frmInventoryReport::frmInventoryReport() : ui::Form("frmInventoryReport") {
  SetCaption("Relatórios de Inventario");
  ui::Placement(fraSaida).wide(cboType);
  ui::Placement(*this)
      .row()
      .field(SSPanel1, cboInventario)
      .done()
      .row()
      .field(optCont1)
      .field(optCont2)
      .field(optCont3)
      .done()
      .wide(fraSaida)
      .buttons({cmdPrinter, cmdClose});
  cboType.SetToolTipText("Tipo de Relatório Escolhido");
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { Unload(); };
}

void frmInventoryReport::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (const ReportType& t : kTypes) ui::add_keyed(cboType, t.caption, t.file);
  cboType.SetListIndex(0);
  optCont1.SetValue(true);
  CarregaInventario();
}

void frmInventoryReport::CarregaInventario() {
  Voq_Proc::CenterForm(*this);
  Marn_Generic::BusyWork busy("Atualizando lista...");
  for (const auto& [key, name] : inventory::processes_by_name(Session().Connection()))
    ui::add_keyed(cboInventario, name.substr(0, 200), key);
  // With no process to list, nothing is selected and prepare stops at its first message.
  if (cboInventario.ListCount() > 0 && cboInventario.ListIndex() < 0) cboInventario.SetListIndex(0);
}

bool frmInventoryReport::prepare(Cls_Crystal& report) {
  const std::string key = ui::selected_key(cboInventario);
  if (key.empty()) {
    ui::MsgBox("Selecione o processo de inventário primeiro.", ui::vbOKOnly | ui::vbExclamation,
               Voq_Proc::kMessageTitle);
    return false;
  }
  const int type = cboType.ListIndex();
  if (type < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbOKOnly | ui::vbInformation,
               Voq_Proc::kMessageTitle);
    return false;
  }
  std::string suffix, selection;
  if (type <= 1) {
    // The third count's templates carry no suffix; they are restricted to the inventory too.
    const int count = optCont2.Value() ? 2 : optCont3.Value() ? 3 : 1;
    // "Produtos Não Contados" with the second count opens Stock_ContagemNaoProdutos2.rpt, and with
    // the third Stock_ContagemNaoProdutos.rpt.
    if (count < 3) suffix = std::to_string(count);
    selection = count_of(count, key);
  } else if (type == 2) {
    selection = count_of(1, key) + " and " + count_of(2, key);
  } else {
    // The formula names only the count in which the product was found: count 1 for type 3, count 2
    // for type 4.
    selection = count_of(type == 3 ? 1 : 2, key);
  }
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Filename(std::string(kTypes[type].file) + suffix + ".rpt");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.SelectionFormula(selection);
  return true;
}

void frmInventoryReport::cmdPrinter_Click() {
  Cls_Crystal report;
  if (!prepare(report)) return;
  // Created after prepare, so the busy notice does not cover the messages about missing choices.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  report.ShowReport(false, false, false);
}

}  // namespace stock
