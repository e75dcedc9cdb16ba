/*
 * Drives an assessment from filter to printed report. Form_Load fills the lists and hides the
 * result tabs; the user trims the movement lists, and cmdProcessar_Click checks the choices before
 * Process_Assessment gathers them into a filter and runs it under the workstation's name. A
 * successful run shows the other tabs, whose summaries are drawn when a tab or view is clicked.
 * Printing selects rows by the same workstation name, so it relies on a run having been made.
 * Going back to the filter tab hides the results until the next run.
 */
#include "exports/screens/assessment/frmApuracao.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "exports/assessment/assessment_run.h"
#include "exports/assessment/assessment_store.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace exports::assessment {
namespace {

constexpr int kKeyF3 = 114;
constexpr int kKeyEnter = 13;

// The three assessment reports and their templates.
struct ReportEntry {
  const char* caption;
  // Serves as the entry's key in cboType and, with ".rpt" added, as the template's file name.
  const char* name;
};
// cmdPrint_Click compares against the PIS/COFINS name literally, so a rename has to be made in
// both places.
constexpr ReportEntry kReports[] = {
    {"Registro de Entrada e Saída Sintético (ICMS)", "Finance_ICMS_CFOP_Synt"},
    {"Registro de Entrada e Saída Analítico (ICMS/IPI)", "Finance_ICMS_Anal"},
    {"Apuração de PIS/COFINS por Nota Sintético", "Finance_TAXES_PIS_COFINS"},
};

int message(const std::string& text, int buttons) {
  return ui::MsgBox(text, buttons, core::kAppTitle);
}

// The view a selector shows: its entry's number, 0 when none is chosen.
int view_of(const ui::ComboBox& combo) {
  // Entry keys are numeric text: "1" gives 1. A key with no leading number gives 0, which no view
  // handler acts on.
  const std::string key = ui::selected_key(combo);
  return key.empty() ? 0 : static_cast<int>(vb::Val(key));
}

// Selects the first view when none is chosen (its Click draws it), else draws the chosen one.
void show_view(ui::ComboBox& combo, const std::function<void()>& click) {
  // Calling click() as well in the first case would draw the view twice. An empty list also ends
  // in click(), where view_of gives 0 and nothing is drawn.
  if (combo.ListIndex() < 0 && combo.ListCount() > 0)
    combo.SetListIndex(0);
  else
    click();
}

std::vector<std::string> keys_of(const ui::ComboBox& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ListCount(); ++i) out.push_back(ui::key_of(list, i));
  return out;
}

// Builds a complete text literal, outer quotes included, so callers add none. An apostrophe is
// doubled to keep it from ending the literal: D'OESTE becomes 'D''OESTE'.
std::string quoted_formula(const std::string& text) {
  return "'" + vb::Replace(text, "'", "''") + "'";
}

}  // namespace

frmApuracao::frmApuracao() : ui::Form("frmApuracao") {
  SetCaption("Apuração de Impostos");
  // Lets the form see F3 and Enter before the focused text box does; Form_KeyDown depends on it.
  SetKeyPreview(true);
  // Four characters match the width code_entered pads to.
  txtMotyCred_Cod.SetMaxLength(4);
  txtMotyDeb_Cod.SetMaxLength(4);
  // Locked rather than disabled: the box can still take the focus, and Enter in it adds the type
  // to the list.
  txtMotyCred_Desc.SetLocked(true);
  txtMotyDeb_Desc.SetLocked(true);
  lay_out();

  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdRemoveCred.Click = [this] { cmdRemoveCred_Click(); };
  cmdRemoveDeb.Click = [this] { cmdRemoveDeb_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  tabApuracao.TabClick = [this](int previous) { tabApuracao_Click(previous); };
  cboICMS_View.Click = [this] { cboICMS_View_Click(); };
  cboIPI_View.Click = [this] { cboIPI_View_Click(); };
  cboTaxes_View.Click = [this] { cboTaxes_View_Click(); };
  // A changed code makes the old description stale. Code that fills both boxes therefore sets the
  // code first and the description second; the other order could wipe the description.
  txtMotyCred_Cod.Change = [this] { txtMotyCred_Desc.SetText({}); };
  txtMotyDeb_Cod.Change = [this] { txtMotyDeb_Desc.SetText({}); };
}

// Tab numbers here are the ones tabApuracao_Click switches on and cmdProcessar_Click jumps to, so
// moving a tab means changing all three.
void frmApuracao::lay_out() {
  tabApuracao.SetTabCaption(0, "&Filtro");
  tabApuracao.SetTabCaption(1, "&ICMS");
  tabApuracao.SetTabCaption(2, "I&PI");
  tabApuracao.SetTabCaption(3, "PIS/COFINS/IR/CSLL");
  tabApuracao.SetTabCaption(4, "&Relatórios");
  ui::Placement(*this).wide(tabApuracao).buttons({cmdCancelar});

  ui::Placement filter(tabApuracao, 0);
  // The frames are placed on the tab first; each then gets a Placement of its own for the controls
  // inside it.
  filter.wide(Frame2).wide(Frame3);
  filter.row().field(fraFiltro).field(fraSerie);
  filter.wide(Frame1).buttons({cmdProcessar});
  ui::Placement credit(Frame2);
  credit.row().field("Código", txtMotyCred_Cod).field("Descrição", txtMotyCred_Desc);
  credit.row().field("Movimentos", cboMotyCred).field(cmdRemoveCred);
  credit.field(optEntrada).field(optEmissao);
  ui::Placement debit(Frame3);
  debit.row().field("Código", txtMotyDeb_Cod).field("Descrição", txtMotyDeb_Desc);
  debit.row().field("Movimentos", cboMotyDeb).field(cmdRemoveDeb);
  ui::Placement(fraFiltro).row().field(dtpInicio).field(lblA, dtpFinal);
  ui::Placement(fraSerie).wide(lvwFiscalSeries);
  ui::Placement progress(Frame1);
  progress.wide(pgbStatus);
  progress.row().field(lblProcessando, panAtual).field(lblDe, panTotal);

  ui::Placement icms(tabApuracao, 1);
  icms.field("Tipo de Visualização", cboICMS_View)
      .wide(lblICMS_Cred)
      .wide(flgICMS_Cred)
      .wide(lblICMS_Deb)
      .wide(flgICMS_Deb)
      .field(" DIFERENÇA:", panDiferenca);

  ui::Placement ipi(tabApuracao, 2);
  ipi.field("Tipo de Visualização", cboIPI_View).wide(lblIPI_Cred).wide(flgIPI_Cred);
  ipi.row()
      .field(" TOTAIS:", panIPI_Compra)
      .field(panIPI_Devolucao_Cred)
      .field(panIPI_Total_Cred)
      .field(panIPI_Total_Compra)
      .field(panIPI_Total_Devolucao_Venda);
  ipi.wide(lblIPI_Deb).wide(flgIPI_Deb);
  ipi.row()
      .field(" TOTAIS:", panIPI_Venda)
      .field(panIPI_Devolucao_Deb)
      .field(panIPI_Total_Deb)
      .field(panIPI_Total_Venda)
      .field(panIPI_Total_Devolucao_Compra);
  ipi.field(" DIFERENÇA:", panIPI_Diferenca);

  ui::Placement taxes(tabApuracao, 3);
  taxes.field("Tipo de Visualização", cboTaxes_View)
      .wide(lblTaxes_Cred)
      .wide(flgTAXES_Cred)
      .wide(lblTaxes_Deb)
      .wide(flgTAXES_Deb);

  ui::Placement reports(tabApuracao, 4);
  reports.wide(fraSaida).buttons({cmdPrint});
  ui::Placement(fraSaida).field(cboType);
}

void frmApuracao::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const vb::DateTime today = vb::Date();
  // The default period reaches 30 days back and includes both ends: on 31 March it runs from 1
  // March, 31 days in all.
  dtpInicio.SetValue(vb::DateAdd("d", -30, today));
  dtpFinal.SetValue(today);
  // The key "1" is the view number that the selector's click handler tests for.
  ui::add_keyed(cboICMS_View, "SINTÉTICO POR ALÍQUOTA", "1");
  for (const ReportEntry& r : kReports) ui::add_keyed(cboType, r.caption, r.name);
  ui::add_keyed(cboIPI_View, "SINTÉTICO POR ALÍQUOTA", "1");
  ui::add_keyed(cboTaxes_View, "SINTÉTICO POR IMPOSTO", "1");
  optEntrada.SetValue(true);

  // Both lists start full and the user takes entries out. A type whose kind is neither E nor S
  // appears in neither list.
  for (const MovementType& t : note_movement_types(Session().Connection())) {
    if (t.kind == "E") ui::add_keyed(cboMotyCred, t.description, t.key);
    if (t.kind == "S") ui::add_keyed(cboMotyDeb, t.description, t.key);
  }
  // With an empty list this becomes -1, meaning no selection.
  cboMotyCred.SetListIndex(cboMotyCred.ListCount() - 1);
  cboMotyDeb.SetListIndex(cboMotyDeb.ListCount() - 1);
  mod_General_Trevandolio::FillSeriesList(lvwFiscalSeries);
  tabApuracao.SetTab(0);
  Show_Tabs(false);
}

void frmApuracao::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  // Read once, before any handler runs. code_entered may move the focus on, and the same Enter
  // must not then count as an Enter in the description box too.
  ui::Control* active = ActiveControl();
  if (KeyCode == kKeyF3) {
    if (active == &txtMotyCred_Cod) search_type(txtMotyCred_Cod, txtMotyCred_Desc, "E");
    if (active == &txtMotyDeb_Cod) search_type(txtMotyDeb_Cod, txtMotyDeb_Desc, "S");
    return;
  }
  if (KeyCode != kKeyEnter) return;
  if (active == &txtMotyCred_Cod) code_entered(txtMotyCred_Cod, txtMotyCred_Desc, "E");
  if (active == &txtMotyDeb_Cod) code_entered(txtMotyDeb_Cod, txtMotyDeb_Desc, "S");
  if (active == &txtMotyCred_Desc)
    description_entered(txtMotyCred_Cod, txtMotyCred_Desc, cboMotyCred);
  if (active == &txtMotyDeb_Desc) description_entered(txtMotyDeb_Cod, txtMotyDeb_Desc, cboMotyDeb);
}

// Fills the boxes from the search window; an empty key means nothing was picked and leaves them as
// they were.
void frmApuracao::search_type(ui::TextBox& code, ui::TextBox& desc, const char* kind) {
  const std::string key = vb::Trim(forms::search::show(movement_type_search(kind)));
  if (key.empty()) return;
  // The key starts with a two-character company code that the box does not show: 010025 becomes
  // 0025. The lookup below still needs the full key.
  code.SetText(vb::Mid(key, 3));
  desc.SetText(movement_type_description(Session().Connection(), key, kind));
  // An unknown type keeps the user on the code; a known one moves the focus on so that Enter can
  // add it.
  if (vb::Trim(desc.Text()).empty())
    Voq_Proc::SafeSetFocus(&code);
  else
    Marn_Generic::MoveFocus(*this, &code, Marn_Generic::kFocusNext, true);
}

void frmApuracao::code_entered(ui::TextBox& code, ui::TextBox& desc, const char* kind) {
  // Padding makes the typed code match the stored key: 25 becomes 0025, and with company code 01
  // the lookup uses 010025.
  code.SetText(Voq_Proc::ZeroFill(vb::Trim(code.Text()), 4));
  desc.SetText(
      movement_type_description(Session().Connection(), Session().CompanyCode + code.Text(), kind));
  if (vb::Trim(desc.Text()).empty())
    Voq_Proc::SafeSetFocus(&code);
  else
    Marn_Generic::MoveFocus(*this, &code, Marn_Generic::kFocusNext, true);
}

void frmApuracao::description_entered(ui::TextBox& code, ui::TextBox& desc, ui::ComboBox& list) {
  // A blank description means no type was found for the code, so nothing is added.
  if (vb::Trim(desc.Text()).empty()) return;
  const std::string key = Session().CompanyCode + vb::Trim(code.Text());
  // A type already in the list is only selected, so it is never entered twice from here.
  int found = ui::find_key(list, key);
  if (found < 0) found = ui::add_keyed(list, vb::Trim(desc.Text()), key);
  list.SetListIndex(found);
  // Emptying the code also clears the description through its Change handler, leaving both ready
  // for the next type.
  code.SetText({});
  Voq_Proc::SafeSetFocus(&code);
}

// Selects the last entry after a removal, so repeated clicks go on to empty the list from its end.
// Taking B out of A, B, C leaves C selected.
void frmApuracao::remove_selected(ui::ComboBox& list) {
  if (list.ListIndex() >= 0) list.RemoveItem(list.ListIndex());
  list.SetListIndex(list.ListCount() - 1);
}

void frmApuracao::cmdRemoveCred_Click() { remove_selected(cboMotyCred); }
void frmApuracao::cmdRemoveDeb_Click() { remove_selected(cboMotyDeb); }

void frmApuracao::cmdProcessar_Click() {
  // The run handles window events while it works, so another click can arrive before it ends.
  if (running_) return;
  // Two empty lists are refused outright; one empty list only needs confirming.
  if (cboMotyCred.ListCount() == 0 && cboMotyDeb.ListCount() == 0) {
    message("Pelo menos uma espécie de movimento para Crédito ou Débito precisa ser especificada.",
            ui::vbExclamation);
    return;
  }
  if (cboMotyCred.ListCount() == 0 &&
      message("Você não especificou nenhum movimento para Crédito. Confirma esta opção ?",
              ui::vbYesNo | ui::vbQuestion) == ui::vbNo)
    return;
  if (cboMotyDeb.ListCount() == 0 &&
      message("Você não especificou nenhum movimento para Débito. Confirma esta opção ?",
              ui::vbYesNo | ui::vbQuestion) == ui::vbNo)
    return;
  // Must come before Process_Assessment, which dereferences both dates without testing them. Equal
  // dates pass and make a one-day period.
  if (!dtpInicio.Value() || !dtpFinal.Value() || *dtpFinal.Value() < *dtpInicio.Value()) {
    message("Informe um período válido: a data final não pode ser anterior à inicial.",
            ui::vbExclamation);
    return;
  }
  if (message("Confirma apuração ?", ui::vbYesNo | ui::vbQuestion) == ui::vbNo) return;
  // After a failure the user stays on the filter with the result tabs still hidden.
  if (!Process_Assessment()) return;
  // The tabs are made visible before one of them is selected.
  Show_Tabs(true);
  tabApuracao.SetTab(1);
}

bool frmApuracao::Process_Assessment() {
  AssessmentFilter filter;
  // Debit and credit types are merged into one list; the filter does not record which side a key
  // came from.
  filter.movement_types = keys_of(cboMotyDeb);
  for (const std::string& k : keys_of(cboMotyCred)) filter.movement_types.push_back(k);
  // List view items are numbered from 1, unlike combo entries, which start at 0. The series key is
  // in the Tag.
  for (int i = 1; i <= lvwFiscalSeries.ItemCount(); ++i) {
    const ui::ListItem& item = lvwFiscalSeries.Item(i);
    if (item.Checked()) filter.series.push_back(vb::Trim(item.Tag().text_or_empty()));
  }
  filter.first = *dtpInicio.Value();
  filter.last = *dtpFinal.Value();
  filter.incoming_by_issue_date = optEmissao.Value();

  running_ = true;
  cmdProcessar.SetEnabled(false);
  bool done = false;
  try {
    Marn_Generic::BusyWork busy("Preparando, aguarde...");
    // The callbacks capture busy by reference, so the run has to stay inside this block.
    RunProgress progress;
    progress.started = [&](long total) {
      busy.message("Realizando apuração...");
      pgbStatus.SetMin(0);
      pgbStatus.SetValue(0);
      // One above the total keeps Max over Min even when there is nothing to process: a total of 0
      // gives a range of 0 to 1.
      pgbStatus.SetMax(static_cast<double>(total + 1));
      panTotal.SetCaption(std::to_string(total));
    };
    progress.step = [&](long current, long) {
      panAtual.SetCaption(std::to_string(current));
      pgbStatus.SetValue(static_cast<double>(current));
      // Lets the window repaint the counter and bar during the run; it also lets clicks in, hence
      // running_.
      ui::DoEvents();
    };
    run_assessment(Session().Connection(), filter, Session().Computer, progress);
    // Reached only when nothing was raised, so a failure returns false.
    done = true;
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmApuracao.Process_Assessment");
  }
  // Runs after success and failure alike, so the button and flag are ready for another attempt.
  panAtual.SetCaption({});
  panTotal.SetCaption({});
  pgbStatus.SetValue(0);
  cmdProcessar.SetEnabled(true);
  running_ = false;
  return done;
}

void frmApuracao::Show_Tabs(bool visible) {
  // Starts at 1 because the filter tab stays visible.
  for (int i = 1; i < tabApuracao.Tabs(); ++i) tabApuracao.SetTabVisible(i, visible);
}

void frmApuracao::tabApuracao_Click(int PreviousTab) {
  (void)PreviousTab;
  switch (tabApuracao.Tab()) {
    case 0:
      // Leaving the results for the filter hides them; only another successful run brings them
      // back.
      Show_Tabs(false);
      break;
    case 1:
      show_view(cboICMS_View, [this] { cboICMS_View_Click(); });
      break;
    case 2:
      show_view(cboIPI_View, [this] { cboIPI_View_Click(); });
      break;
    case 3:
      show_view(cboTaxes_View, [this] { cboTaxes_View_Click(); });
      break;
    default:
      break;
  }
}

// With no view chosen, or a number without a branch here, the grids stay as they are.
void frmApuracao::cboICMS_View_Click() {
  if (view_of(cboICMS_View) == 1) ICMS_Synthetic();
}
void frmApuracao::cboIPI_View_Click() {
  if (view_of(cboIPI_View) == 1) IPI_Synthetic();
}
void frmApuracao::cboTaxes_View_Click() {
  if (view_of(cboTaxes_View) == 1) Taxes_Synthetic();
}

void frmApuracao::cmdPrint_Click() {
  const std::string name = ui::selected_key(cboType);
  // Without a chosen entry there is no template name to build.
  if (name.empty()) {
    message("Selecione um tipo de relatório!", ui::vbExclamation);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(name + ".rpt");
  // Limits the report to the rows of this workstation, the same name the run was given.
  report.SelectionFormula("{Tax_Apuration.taap_comp_name} = " + quoted_formula(Session().Computer));
  // The period text comes from the date pickers at print time. It is quoted by hand, as formatted
  // dates hold no apostrophes.
  report.AddFormula("f_Periodo",
                    "'" + vb::Format(vb::Variant(*dtpInicio.Value()), "dd/mm/yyyy") + " - " +
                        vb::Format(vb::Variant(*dtpFinal.Value()), "dd/mm/yyyy") + "'");
  // The PIS/COFINS report is sent only the period; the other two also get the site's name, CNPJ
  // and IE.
  if (name != "Finance_TAXES_PIS_COFINS") {
    const SiteHeading site =
        site_heading(Session().Connection(), Session().CompanyCode + Session().SiteCode);
    report.AddFormula("f_site_desc", quoted_formula(site.name));
    report.AddFormula("f_cnpj", quoted_formula(site.cnpj));
    report.AddFormula("f_ie", quoted_formula(site.ie));
  }
  report.ShowReport(false, false, false);
}

void frmApuracao::cmdCancelar_Click() { Unload(); }

}  // namespace exports::assessment
