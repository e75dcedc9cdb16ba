// The "Gráficos" tab: the monthly billing of the period (sales, returns and their difference)
// drawn in the chosen style, its look, the enlarged grid area, and the series list that follows
// the branch filter.
#include <filesystem>

#include "core/screens/grids/chart_print.h"
#include "core/session/app_title.h"
#include "invoicing/console/console_form_store.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

constexpr int kChartImageWidth = 800;
constexpr int kChartImageHeight = 600;

constexpr const char* kMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};

// The code the selected entry carries ("" without a selection).
std::string entry_code(const ui::ComboBox& combo) { return ui::selected_key(combo); }

}  // namespace

void frmManutNF::cboGrafico_Click() {
  cboChart.Clear();
  cboChart.AddItem("<SELECIONE UM ESTILO>");
  cboChart.SetListIndex(0);
  if (cboGrafico.ListIndex() < 1) return;
  if (entry_code(cboGrafico) != "101") return;
  ui::add_keyed(cboChart, "Misto: Barras e Linhas", "0");
  ui::add_keyed(cboChart, "Gráfico de Barras", "1");
  ui::add_keyed(cboChart, "Gráfico de Linhas", "2");
  ui::add_keyed(cboChart, "Gráfico de Pizza 2D", "3");
}

void frmManutNF::cboChart_Click() {
  if (cboGrafico.ListIndex() < 1 || cboChart.ListIndex() < 1) return;
  if (entry_code(cboGrafico) == "101") {
    const std::optional<vb::DateTime> start = dtrPeriodo.StartDate();
    const std::optional<vb::DateTime> end = dtrPeriodo.EndDate();
    if (!start || !end || *start > *end) {
      ui::MsgBox(
          "O período informado não é válido para este gráfico. Informe uma data inicial válida e"
          " menor que a data final.",
          ui::vbExclamation, core::kAppTitle);
      return;
    }
    cboTipoMovimento.SetListIndex(1);
    for (int i = 0; i < cboStatus.ListCount(); ++i)
      if (vb::Left(cboStatus.List(i), 1) == "4") {
        cboStatus.SetListIndex(i);
        break;
      }
    ConsoleCondition condition = Montar_Filtro(false, true, false, false);
    condition.text = (vb::Trim(condition.text).empty() ? "" : "(" + condition.text + ") AND ") +
                     std::string("moty_gera_nota = 1 AND (moty_venda = 1 OR moty_devo = 1)");
    const int style = std::stoi(entry_code(cboChart));
    const std::vector<console_form::MonthBilling> months =
        console_form::monthly_billing(condition, *start, *end, false);
    chartGrafico.ClearSeries();
    chartGrafico.SetShowLegend(true);
    chartGrafico.SetChartType(style == 2   ? ui::chartLine
                              : style >= 3 ? ui::chartPie
                                           : ui::chartBar);
    if (style < 3) {
      chartGrafico.AddSeries("Faturamento");
      chartGrafico.AddSeries("Devoluções");
    }
    const int total_series = chartGrafico.SeriesCount();
    // The mixed style draws the difference as a line over the two bars.
    chartGrafico.AddSeries("Total").type = style == 0 ? ui::chartLine : -1;
    vb::Currency sum;
    for (const console_form::MonthBilling& m : months) {
      const std::string label = std::string(kMonths[m.month - 1]) + "/" + std::to_string(m.year);
      const vb::Currency net = m.sales - m.returns;
      sum += net;
      if (style < 3) {
        chartGrafico.AddPoint(0, label, m.sales.to_double());
        chartGrafico.AddPoint(1, label, m.returns.to_double());
      }
      chartGrafico.AddPoint(total_series, label, net.to_double());
    }
    chartGrafico.SetTitle(
        "Faturamento Mensal - Valores (TOTAL: " + vb::Format(vb::Variant(sum), "CURRENCY") + ")");
    chartGrafico.SetArgumentAxisTitle("Período: " + vb::Format(vb::Variant(*start), "dd/MM/yyyy") +
                                      " a " + vb::Format(vb::Variant(*end), "dd/MM/yyyy"));
    chartGrafico.Refresh();
  }
  cmdPrintChart.SetFocus();
}

void frmManutNF::cboAparencia_Click() {
  if (cboAparencia.ListIndex() >= 0) chart_appearance_ = entry_code(cboAparencia);
}

void frmManutNF::cboPaleta_Click() {
  if (cboPaleta.ListIndex() >= 0) chart_palette_ = entry_code(cboPaleta);
}

// The chart prints as it is shown, through the shared chart page.
void frmManutNF::cmdPrintChart_Click() {
  chart_print::print_chart(chartGrafico, {}, Caption() + " - PREVIEW");
}

// The chart as a PNG picture where the user chooses, at the size it is drawn on the screen
// (4:3, as the chart page keeps it).
void frmManutNF::cmdSaveChart_Click() {
  cdlDialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  cdlDialog.SetInitDir(std::filesystem::current_path().string());
  cdlDialog.SetFilter("Arquivo PNG|*.png");
  cdlDialog.SetFileName("");
  cdlDialog.ShowSave();
  std::string path = cdlDialog.FileName();
  if (cdlDialog.FileTitle().empty() || path.empty()) return;
  if (vb::UCase(vb::Right(path, 4)) != ".PNG") path += ".png";
  std::string failure;
  {
    ui::BusyPointer busy;
    try {
      chart_print::save_chart_image(chartGrafico, path, kChartImageWidth, kChartImageHeight);
    } catch (const vb::RuntimeError& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) ui::MsgBox(failure, ui::vbExclamation, core::kAppTitle);
}

// Any of the tabs' buttons hides the filters over the grids, or shows them again.
void frmManutNF::cmdTelaCheia_Click() {
  enlarged_ = !enlarged_;
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&panLabel_Filial, &panFiltros_1, &panFiltros_2})
    c->SetVisible(!enlarged_);
  Form_Resize();
}

}  // namespace invoicing
