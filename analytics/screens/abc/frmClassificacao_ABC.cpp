/*
 * Turns a customer ranking into grid records and later writes classes from those same records.
 * Processing ranks the customers for the chosen period, classifies the rows and copies them into
 * rptABC, with the class and the customer key as cells. Applying reads the cells back instead of
 * ranking again, so what is written is what the grid holds, even if the dates were changed since.
 * ranked_ and classified_ carry the outcome from one step to the other, so processing has to come
 * first.
 */
#include "analytics/screens/abc/frmClassificacao_ABC.h"

#include <map>

#include "analytics/abc/abc_ranking.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "registers/customer/customer_mass_change_store.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/record_rights.h"

namespace analytics {

namespace {

constexpr const char* kMethod = "Faturamento 80% (A); 10% (B); 10% (C)";

// The table below holds one entry per Column enumerator, in enumerator order, because the
// constructor indexes it with the column number.
struct Look {
  const char* caption;
  int width;
  int alignment;
  bool visible;
};
// The last two columns are hidden but still carry data: the band amount that the grid groups by,
// and the customer key that cmdAplicar_Click reads.
constexpr Look kLooks[] = {{"Código", 10, ui::vbCenter, true},
                           {"Fantasia", 56, ui::vbLeftJustify, true},
                           {"Faturamento", 18, ui::vbRightJustify, true},
                           {"%", 11, ui::vbCenter, true},
                           {"ABC", 5, ui::vbCenter, true},
                           {"Classificação", 10, ui::vbLeftJustify, false},
                           {"cust_pkey", 10, ui::vbLeftJustify, false}};

std::string money(vb::Currency value) { return vb::Format(vb::Variant(value), "CURRENCY"); }

}  // namespace

frmClassificacao_ABC::frmClassificacao_ABC() : ui::Form("frmClassificacao_ABC") {
  SetCaption("Classificação ABC de Clientes");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdExpand.SetToolTipText("Expandir grupos");
  cmdCollapse.SetToolTipText("Recolher grupos");
  // Stays off until a ranking has filled the grid; cmdProcessar_Click turns it on.
  cmdAplicar.SetEnabled(false);
  ui::Placement(fraPeriodo).row().field(dtpInicio).field(lblA).field(dtpFim);
  ui::Placement(fraMetodo).field(cboMetodo);
  ui::Placement(panRpt).buttons({cmdRptPreview, cmdExportCSV, cmdExpand, cmdCollapse});
  ui::Placement(*this)
      .row()
      .field(fraPeriodo)
      .field(fraMetodo)
      .done()
      .buttons({cmdProcessar, cmdAplicar})
      .wide(panRpt)
      .wide(rptABC)
      .buttons({cmdFechar});
  // The bound is inclusive because kKey is the last enumerator. A new column needs an enumerator,
  // an entry in kLooks and an AddItem in cmdProcessar_Click, all at the same position.
  for (int i = 0; i <= kKey; ++i) {
    ui::ReportColumn& c = rptABC.Columns().Add(i, kLooks[i].caption, kLooks[i].width);
    c.SetAlignment(kLooks[i].alignment);
    c.SetHeaderAlignment(i == kFantasia ? ui::vbLeftJustify : kLooks[i].alignment);
    c.SetEditable(false);
    c.SetVisible(kLooks[i].visible);
  }
  rptABC.SetAllowEdit(false);
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdAplicar.Click = [this] { cmdAplicar_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdExpand.Click = [this] { cmdExpand_Click(); };
  cmdCollapse.Click = [this] { cmdCollapse_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmClassificacao_ABC::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboMetodo.Clear();
  cboMetodo.AddItem(kMethod);
  cboMetodo.SetListIndex(0);
  // Both pickers start on the current date, so processing at once ranks a single day.
  dtpInicio.SetValue(vb::Date());
  dtpFim.SetValue(vb::Date());
  core::set_main_watermark(rptABC);
}

void frmClassificacao_ABC::cmdProcessar_Click() {
  const std::optional<vb::DateTime> first = dtpInicio.Value(), last = dtpFim.Value();
  // Compares calendar days, so two times within one day are not a reversed period. If either
  // picker is empty the test is skipped and the empty bound goes to rank_customers as it is.
  if (first && last && last->date_part() < first->date_part()) {
    ui::MsgBox(kAbcReversedPeriod, ui::vbExclamation, core::kAppTitle);
    return;
  }
  try {
    Marn_Generic::BusyWork busy("Processando...");
    std::vector<abc::RankedCustomer> rows =
        abc::rank_customers(Session().Connection(), first, last);
    const vb::Currency total = abc::classify(rows);
    // The old ranking is dropped after the new one has been computed, so a failed query leaves the
    // earlier grid and its flags as they were.
    rptABC.Records().DeleteAll();
    rptABC.GroupsOrder().DeleteAll();
    for (const abc::RankedCustomer& r : rows) {
      // Cells are read back by position, so the AddItem calls must keep the order of Column.
      ui::ReportRecord& rec = rptABC.Records().Add();
      rec.AddItem(r.code);
      rec.AddItem(r.alias);
      rec.AddItem(r.billing).SetCaption(money(r.billing));
      rec.AddItem(r.share).SetCaption(vb::Format(vb::Variant(r.share), "STANDARD") + "%");
      rec.AddItem(r.abc);
      // The cell's value is the amount and its caption is the text, so groups sort by money and
      // not by letter. A class A row whose band is 800 reads "A - " followed by 800 as currency.
      ui::ReportRecordItem& band = rec.AddItem(r.band);
      // Nobody is classified when nobody was billed: their group says so.
      band.SetCaption(r.abc == "?" ? std::string("Sem classificação")
                                   : r.abc + " - " + money(r.band));
      rec.AddItem(r.key);
      for (int i = 0; i < rec.ItemCount(); ++i) rec.Item(i).SetEditable(false);
    }
    ui::ReportColumn& group = rptABC.Columns().Column(kClassificacao);
    // Descending, so the group with the largest band amount comes first.
    group.SetSortAscending(false);
    rptABC.GroupsOrder().Add(group);
    rptABC.Populate();
    ranked_ = true;
    // A zero total still enables the button; the click then explains why there is nothing to
    // apply.
    classified_ = total > vb::Currency{};
    cmdAplicar.SetEnabled(true);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmClassificacao_ABC.cmdProcessar_Click()");
  }
}

void frmClassificacao_ABC::cmdAplicar_Click() {
  if (!ranked_) return;
  if (!classified_) {
    ui::MsgBox(kAbcNothingBilled, ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (!security::record_right_or_refuse("frmCustomer", security::RecordChange::Edit)) return;
  if (ui::MsgBox(kConfirmAbc, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) return;
  // Every customer of the ranking, whatever groups are collapsed.
  std::map<std::string, std::vector<std::string>> by_class;
  for (int r = 0; r < rptABC.Records().Count(); ++r) {
    const ui::ReportRecord& rec = rptABC.Records().Record(r);
    const std::string abc = rec.Item(kAbc).Value().text_or_empty();
    // Unclassified customers are left out. Records A/k1, B/k2 and A/k3 give A the keys k1 and k3,
    // and B the key k2.
    if (abc != "?") by_class[abc].push_back(rec.Item(kKey).Value().text_or_empty());
  }
  try {
    Marn_Generic::BusyWork busy("Classificando os clientes...");
    // Without a main window, or without a bar in it, the work goes on with no progress shown.
    ui::ProgressBar* bar = core::main_window() ? core::main_window()->progress_bar() : nullptr;
    if (bar) {
      bar->SetMin(0);
      bar->SetMax(rptABC.Records().Count());
    }
    // One call takes all classes, so the bar has no steps in between and goes straight to its
    // maximum afterwards.
    registers::customer_mass_change::apply_abc_classes(by_class, Session().UserKey);
    if (bar) bar->SetValue(rptABC.Records().Count());
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmClassificacao_ABC.cmdAplicar_Click()");
    // Leaves here so that the success message is not shown after a failure.
    return;
  }
  ui::MsgBox(kAbcApplied, ui::vbInformation, core::kAppTitle);
}

void frmClassificacao_ABC::cmdRptPreview_Click() {
  grid_print::print_grid(rptABC, "Classificação ABC de Clientes");
}

void frmClassificacao_ABC::cmdExportCSV_Click() {
  if (registers::browser_tools::export_csv(rptABC))
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, 0);
}

void frmClassificacao_ABC::cmdExpand_Click() {
  ui::BusyPointer busy;
  ui::DoEvents();
  Cls_CodeJock().Report_ExpandGroups(rptABC);
}

void frmClassificacao_ABC::cmdCollapse_Click() {
  ui::BusyPointer busy;
  ui::DoEvents();
  Cls_CodeJock().Report_CollapseGroups(rptABC.Rows());
}

void frmClassificacao_ABC::cmdFechar_Click() { Unload(); }

}  // namespace analytics
