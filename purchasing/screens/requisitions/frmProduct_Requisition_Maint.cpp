/*
 * Builds the requisition console window, ties its controls to their handlers and turns the state
 * of the filter panel into the filter object for the grid query. The constructor connects events
 * and places the controls, then Form_Load restores the window, fills the lists and builds the
 * command bar before any button state is set. After that the filter controls hold the search
 * state: Build_Where_Clause reads them afresh at each refresh, and cmdLimpar_Click resets most of
 * them without running a query. The caption of the "Mais Filtros" button doubles as the record of
 * whether the results are visible.
 */
#include "purchasing/screens/requisitions/frmProduct_Requisition_Maint.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/requisitions/product_field.h"
#include "security/users/user_store.h"

namespace purchasing {

namespace rs = requisition_store;

// The handlers capture the form itself, which holds because the controls are members of the same
// form. Several of them end in CommandBars_Execute or Habilitar_Botoes, so a click on the bar, a
// double click and a change of selection share one set of rules.
frmProduct_Requisition_Maint::frmProduct_Requisition_Maint()
    : ui::Form("frmProduct_Requisition_Maint") {
  SetCaption(kCaption);
  set_mdi_child(true);
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  // Both option groups start on their "all" choice, the state in which Build_Where_Clause sets
  // neither `linked` nor `supervised`.
  optPC_Todos.SetValue(true);
  optSuper_Todas.SetValue(true);
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  cmdExpand.Click = [this] { cmdExpand_Click(); };
  cmdCollapse.Click = [this] { cmdCollapse_Click(); };
  cmdField.Click = [this] { cmdField_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  chkPreviewMode_Pedido.Click = [this] { chkPreviewMode_Pedido_Click(); };
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  cmdExpand.SetToolTipText("Expandir grupos");
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado da pesquisa");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  rptRequisicao.SelectionChanged = [this] { Habilitar_Botoes(); };
  // A double click on a cell acts as the details command, control 20 of the bar. Without an item
  // under the pointer, or before the bar has been built, it does nothing.
  rptRequisicao.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem* item) {
    if (!item) return;
    if (ui::CommandBarControl* details = bar_control(20)) CommandBars_Execute(*details);
  };
  // Edits in other columns pass untouched. For the purchase order column the trimmed text goes to
  // link_typed_order, and a false result cancels the edit, so the cell keeps its former value.
  rptRequisicao.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                       ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() != kBuyOrder || !row.Record()) return;
    cancel = !link_typed_order(*row.Record(), vb::Trim(value.text_or_empty()));
  };
  tmrResize.Tick = [this] { tmrResize.SetEnabled(false); };
  // The keys are looked up by name later: dress() asks for "Supervisao" when it sets the
  // supervision picture, so renaming a key here must be matched there.
  for (const char* key : {"Sel", "Check", "Supervisao"}) imgColumn.Add(-1, key, key);
  layout_panel();
}

// Works from the inside out: each frame gets its own controls first, then the frames are placed on
// the form as whole blocks.
void frmProduct_Requisition_Maint::layout_panel() {
  ui::Placement(fraEmissao).field(drgCadastro);
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(fraDocumento)
      .field("Nº Requisição:", txtDocumento)
      .field("Nº de Lote:", txtLote)
      .field("PC Atrelado:", txtPC);
  ui::Placement(fraRequisitante).field(cboRequisitante);
  // Three rows of two controls: a status check box on the left and a purchase order option on the
  // right, two unrelated filters sharing one frame.
  ui::Placement(fraStatus)
      .row()
      .field(chkStat_Aguardando)
      .field(optPC_Todos)
      .row()
      .field(chkStat_Atendida)
      .field(optPC_Sim)
      .row()
      .field(chkStat_Rejeitada)
      .field(optPC_Nao);
  ui::Placement(fraSupervisao).field(optSuper_Todas).field(optSuper_Sim).field(optSuper_Nao);
  ui::Placement(fraBotoes).field(cmdMaisFiltros).field(cmdRefreshGrid).field(cmdLimpar);
  ui::Placement(panRpt).buttons(
      {cmdMarcar, cmdDesmarcar, cmdExpand, cmdCollapse, cmdField, cmdRptPreview, cmdExportCSV});
  ui::Placement(fraResultado).wide(panRpt).field(chkPreviewMode_Pedido).wide(rptRequisicao);

  ui::Placement form(*this);
  form.wide(CommandBars);
  form.row()
      .field(fraEmissao)
      .field(fraProduto)
      .field(fraRequisitante)
      .field(lblLabel_Filial, cboFilial);
  form.row().field(fraDocumento).field(fraStatus).field(fraSupervisao).field(fraBotoes);
  form.wide(fraResultado).wide(stdStatus);
}

void frmProduct_Requisition_Maint::Form_Load() {
  core::RestoreWindowState(*this);
  try {
    // The order matters for the next two calls: Habilitar_Botoes looks its controls up in the bar,
    // so before Montar_Barra_Comandos it would find none and change nothing. An exception in one
    // step skips the remaining ones; the setup after the catch does not depend on these lists.
    mod_Shared::FillBranchCombo(cboFilial, true);
    Montar_Barra_Comandos();
    Habilitar_Botoes();
    fill_requesters();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmProduct_Requisition_Maint.Form_Load()");
  }
  core::set_main_watermark(rptRequisicao);
  // Start and end are both today, so the first refresh is limited to the current day until the
  // user widens the range.
  drgCadastro.SetStartDate(vb::Date());
  drgCadastro.SetEndDate(vb::Date());
  stdStatus.ClearPanels();
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  stdStatus.SetBackColor(ui::RGB(191, 219, 255));
}

void frmProduct_Requisition_Maint::fill_requesters() {
  cboRequisitante.Clear();
  ui::add_keyed(cboRequisitante, "<TODOS>", "");
  for (const security::KeyedName& user : security::users_by_name())
    ui::add_keyed(cboRequisitante, vb::Trim(user.name), vb::Trim(user.key));
  cboRequisitante.SetListIndex(0);
}

// A control left on its "all" position leaves its filter field as constructed. With the first two
// status boxes ticked and optPC_Nao chosen, `statuses` holds kAwaiting and kAttended, `linked` is
// 0 and `supervised` is not set.
rs::ConsoleFilter frmProduct_Requisition_Maint::Build_Where_Clause() const {
  rs::ConsoleFilter f;
  // With a single site registered the list holds "<TODOS>" and it: no site condition.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f.site = mod_Shared::BranchCodeOf(cboFilial);
  for (int i = 0; i < perProduto.ListCount(); ++i) f.products.push_back(perProduto.GetPkey(i));
  f.number = txtDocumento.Text();
  f.batch = txtLote.Text();
  // The start date decides whether there is a range at all. A start of 10 March without an end
  // gives 10 March for both limits, a single day; an end without a start is ignored.
  if (drgCadastro.StartDate()) {
    f.from = drgCadastro.StartDate();
    f.to = drgCadastro.EndDate() ? drgCadastro.EndDate() : drgCadastro.StartDate();
  }
  // The boxes add up, so two ticks put two statuses in the list; with no tick the list stays
  // empty.
  if (chkStat_Aguardando.Value() == ui::vbChecked) f.statuses.push_back(rs::kAwaiting);
  if (chkStat_Atendida.Value() == ui::vbChecked) f.statuses.push_back(rs::kAttended);
  if (chkStat_Rejeitada.Value() == ui::vbChecked) f.statuses.push_back(rs::kRejected);
  if (optSuper_Sim.Value()) f.supervised = 1;
  if (optSuper_Nao.Value()) f.supervised = 0;
  if (optPC_Sim.Value()) f.linked = 1;
  if (optPC_Nao.Value()) f.linked = 0;
  if (cboRequisitante.ListIndex() > 0) f.requester = ui::selected_key(cboRequisitante);
  f.buy_order_number = txtPC.Text();
  return f;
}

// Puts the filters back but neither queries nor touches the branch combo. The date range returns
// to the current day instead of being emptied, so a cleared panel still limits the search by date.
void frmProduct_Requisition_Maint::cmdLimpar_Click() {
  perProduto.RemoveAll();
  drgCadastro.SetStartDate(vb::Now());
  drgCadastro.SetEndDate(vb::Now());
  for (ui::TextBox* t : {&txtDocumento, &txtLote, &txtPC}) t->SetText("");
  for (ui::CheckBox* c : {&chkStat_Aguardando, &chkStat_Atendida, &chkStat_Rejeitada})
    c->SetValue(ui::vbUnchecked);
  // The list is empty if Form_Load failed before fill_requesters ran, and then there is no index 0
  // to select.
  if (cboRequisitante.ListCount() > 0) cboRequisitante.SetListIndex(0);
  optSuper_Todas.SetValue(true);
  optPC_Todos.SetValue(true);
}

void frmProduct_Requisition_Maint::cmdMaisFiltros_Click() {
  // The caption is the state. While it ends in ">>" a click hides the results and changes it to
  // "<< &Mais Filtros"; the next click finds no ">>" at the end and shows them again. A new
  // caption text has to keep this ending.
  const bool hide = cmdMaisFiltros.Caption().ends_with(">>");
  fraResultado.SetVisible(!hide);
  panRpt.SetVisible(!hide);
  cmdMaisFiltros.SetCaption(hide ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

void frmProduct_Requisition_Maint::perProduto_Search(std::string& key, bool& found, int mode) {
  resolve_product(perProduto, key, found, mode);
}

void frmProduct_Requisition_Maint::Form_Activate() { tmrResize.SetEnabled(true); }

void frmProduct_Requisition_Maint::Form_Deactivate() { frmFieldChooser::CloseUnlessActive(); }

void frmProduct_Requisition_Maint::Form_Unload(int& /*Cancel*/) {
  // A minimised window opens maximised the next time.
  core::SaveWindowState(*this);
}

}  // namespace purchasing
