/*
 * Runs the stock replenishment need screen: a first page with the processing parameters, and a
 * second with the filters and the resulting grids. The constructor sets the defaults, lays out the
 * controls and connects their events, then Form_Load fills the toolbar, the warehouses and the
 * listings. Choosing a listing, pressing Enter in a text filter and the refresh button all end in
 * cmdRefreshGrid_Click, and MakeWhere turns the state of the controls into the filter. Two pieces
 * of state tie the handlers together: list_busy_, which silences the listing combo, and the
 * caption of cmdMaisFiltros, which records whether the grid is hidden.
 */
#include "purchasing/screens/replenishment/frmNecessidade_Reposicao.h"

#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/replenishment/screen_tools.h"

namespace purchasing::replenishment {

// The check box defaults are set before wire(), so they cannot set off a handler. The option
// buttons chosen after it have no handler connected there.
frmNecessidade_Reposicao::frmNecessidade_Reposicao() : ui::Form("frmNecessidade_Reposicao") {
  SetCaption("Necessidade de Reposição de Estoque");
  tabNecessidade.SetTabCaption(0, "Pré-Processamento");
  tabNecessidade.SetTabCaption(1, "Necessidade");
  tabPedido.SetTabCaption(0, "Sintético");
  tabPedido.SetTabCaption(1, "&Analítico");
  chkBruto_Intermediario.SetValue(ui::vbChecked);
  chkRestringirProducao.SetValue(ui::vbChecked);
  chkRestringirEncomendado.SetValue(ui::vbChecked);
  // This tick and the next are display filters, and cmdLimpar_Click restores both. The ticks above
  // them are processing parameters, which clearing the filters leaves alone.
  chkNecessidade_Superior_Zero.SetValue(ui::vbChecked);
  chkMinimo_Abaixo.SetValue(ui::vbChecked);
  txtDepreciarProducao.SetAllowNegative(false);
  // Width and zero fill work together: with 5 digits, a type code of 12 becomes 00012.
  perTipoProduto.SetCodeWidth(5);
  perTipoProduto.SetZeroFill(true);
  // The progress bar, its label and the detail grid start hidden. The detail grid's visibility is
  // decided again on entering the second page.
  pgbStatus.SetVisible(false);
  lblStatus.SetVisible(false);
  rptNecessidade_Detalhe.SetVisible(false);
  // The interval is in milliseconds. The timer stays off until Form_Activate starts it.
  tmrResize.SetInterval(100);
  tmrResize.SetEnabled(false);
  for (const char* key : {"Detalhes", "Empenhos", "Pedido_Compra", "Kardex", "Gerar_SC", "Gerar_PC",
                          "Gerar_OP", "Template_Salvar", "Template_Excluir", "Fechar"})
    imgList.Add(-1, key);
  imgColumn.Add(-1, "Sel");
  build_layout();
  wire();
  optMaximo.SetValue(true);
  optIgnorados_Nao_Exibir.SetValue(true);
}

// Works from the inside out: each frame is filled first, then the frames are put on their tab
// pages, and last the tab control is put on the form between the command bars and the status bar.
void frmNecessidade_Reposicao::build_layout() {
  ui::Placement(fraParametros)
      .field(chkBruto_Intermediario)
      .field(chkEmpenho_Indireto)
      .field(chkRestringirProducao)
      .field(chkRestringirEncomendado)
      .field(chkLote_Minimo)
      .field(chkMRP1)
      .row()
      .field(lblDepreciar, txtDepreciarProducao)
      .field(lblDepreciar_Fim);
  ui::Placement(fraAlvo).row().field(optMaximo).field(optMinimo).field(optDemanda);
  ui::Placement(fraAlmoxarifado).field(cboAlmoxarifado);
  // The row with the two frames is closed by done() so that the label and the progress bar below
  // can take the full width.
  ui::Placement(tabNecessidade, 0)
      .wide(fraParametros)
      .row()
      .field(fraAlvo)
      .field(fraAlmoxarifado)
      .done()
      .wide(lblStatus)
      .wide(pgbStatus)
      .buttons({cmdProcessar});

  ui::Placement(fraFiltros)
      .row()
      .field(chkNecessidade_Superior_Zero)
      .field(chkClass_Produto_Acabado)
      .field(chkClass_Composto)
      .row()
      .field(chkMinimo_Abaixo)
      .field(chkClass_Materia_Prima)
      .field(chkClass_Final)
      .row()
      .field(chkExibir_Empenhados)
      .field(chkClass_Consumo_Proprio)
      .field(chkClass_Importado)
      .row()
      .field(chkExibir_Encomendado)
      .row()
      .field(chkExibir_Producao)
      .row()
      .field(chkDisponivel_Inferior_Zero);
  ui::Placement(fraTipoProduto).wide(perTipoProduto);
  ui::Placement(fraOrigem)
      .row()
      .field(chkClass_Fabricado)
      .field(chkClass_Comprado)
      .field(chkClass_Indefinido);
  ui::Placement(fraCodigo).field(txtCodigo);
  ui::Placement(fraDescricao).field(txtDescricao);
  ui::Placement(fraIgnorados)
      .row()
      .field(optIgnorados_Nao_Exibir)
      .field(optIgnorados_Exibir)
      .field(optIgnorados_Mesclar);
  ui::Placement(fraBotoes).buttons({cmdLimpar, cmdRefreshGrid, cmdMaisFiltros});
  ui::Placement(panRpt)
      .row()
      .field(cmdRptPreview)
      .field(cmdExportCSV)
      .field(cmdField)
      .field(cmdCollapse)
      .field(cmdExpand);
  ui::Placement(panRpt_Anal)
      .row()
      .field(cmdRptPreview_Anal)
      .field(cmdExportCSV_Anal)
      .field(cmdField_Anal)
      .field(cmdCollapse_Anal)
      .field(cmdExpand_Anal);
  // The summary grid and its detail grid share this page, while the analytic grid has the other
  // page to itself with its own set of buttons.
  ui::Placement(tabPedido, 0).wide(panRpt).wide(rptNecessidade).wide(rptNecessidade_Detalhe);
  ui::Placement(tabPedido, 1).wide(panRpt_Anal).wide(rptNecessidade_Anal);
  ui::Placement(tabNecessidade, 1)
      .field("Listagem:", cboListagem)
      .wide(fraFiltros)
      .row()
      .field(fraTipoProduto)
      .field(fraOrigem)
      .done()
      .row()
      .field(fraCodigo)
      .field(fraDescricao)
      .field(fraIgnorados)
      .done()
      .wide(fraBotoes)
      .wide(tabPedido);
  ui::Placement(*this).wide(CommandBars).wide(tabNecessidade).wide(stdStatus);
}

// The handlers capture this, so they are valid only for this form object. The controls that hold
// them are its members and go away with it.
void frmNecessidade_Reposicao::wire() {
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  cboListagem.Click = [this] { cboListagem_Click(); };
  // The page number passed in is ignored, because the handlers read the current page from the
  // control itself.
  tabNecessidade.TabClick = [this](int) { tabNecessidade_Click(); };
  tabPedido.TabClick = [this](int) { tabPedido_Click(); };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  rptNecessidade.SelectionChanged = [this] { rptNecessidade_SelectionChanged(); };
  // A double click outside a cell brings a null item and is ignored. Otherwise the details
  // command, id 10, is looked up and sent through CommandBars_Execute, so the double click and the
  // toolbar share one path. If the bar has no such control, nothing happens.
  rptNecessidade.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem* item) {
    if (item == nullptr) return;
    if (ui::CommandBarControl* details = bar_control(10)) CommandBars_Execute(*details);
  };
  rptNecessidade_Anal.SelectionChanged = [this] { Atualizar_Comandos(); };
  // Undefined origin excludes bought and made, so ticking it clears both. The early return keeps
  // unticking it from changing them.
  chkClass_Indefinido.Click = [this] {
    if (chkClass_Indefinido.Value() != ui::vbChecked) return;
    chkClass_Comprado.SetValue(ui::vbUnchecked);
    chkClass_Fabricado.SetValue(ui::vbUnchecked);
  };
  // Final follows this box both ways, while composed is only cleared: unticking this box does not
  // tick it again.
  chkEmpenho_Indireto.Click = [this] {
    const bool ticked = chkEmpenho_Indireto.Value() == ui::vbChecked;
    if (ticked) chkClass_Composto.SetValue(ui::vbUnchecked);
    chkClass_Final.SetValue(ticked ? ui::vbChecked : ui::vbUnchecked);
  };
  // Enter in either box refreshes the grid. The lambda captures the form and not the loop
  // variable, which is gone by the time a key is pressed.
  for (ui::TextBox* box : {&txtCodigo, &txtDescricao})
    box->KeyPress = [this](int& key) {
      if (key == ui::vbKeyReturn) cmdRefreshGrid_Click();
    };
  perTipoProduto.Search = [this](std::string& key, bool& found, int mode) {
    perTipoProduto_Search(key, found, mode);
  };
  // The timer switches itself off at its first tick, so each start gives a single tick.
  tmrResize.Tick = [this] { tmrResize.SetEnabled(false); };
  rptNecessidade.SetMultipleSelection(true);
  rptNecessidade_Anal.SetMultipleSelection(true);
  rptNecessidade.SetPreviewMode(true);
  cmdRptPreview.Click = [this] { preview(rptNecessidade, "Necessidade de Reposição", true); };
  cmdRptPreview_Anal.Click = [this] {
    preview(rptNecessidade_Anal, "Necessidade de Reposição - Analítico (MRP1)", true);
  };
  cmdExportCSV.Click = [this] { export_csv(rptNecessidade); };
  cmdExportCSV_Anal.Click = [this] { export_csv(rptNecessidade_Anal); };
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptNecessidade); };
  cmdField_Anal.Click = [this] { frmFieldChooser::ShowFor(*this, rptNecessidade_Anal); };
  // Pairs a button with its tip, so that the loop below can give the twin buttons of both grids
  // the same wording.
  struct Tool {
    ui::CommandButton* button;
    const char* tip;
  };
  for (Tool t : {Tool{&cmdRptPreview, "Imprimir em tela o resultado do da pesquisa"},
                 Tool{&cmdRptPreview_Anal, "Imprimir em tela o resultado do da pesquisa"},
                 Tool{&cmdExportCSV, "Exportar para arquivo tipo CSV"},
                 Tool{&cmdExportCSV_Anal, "Exportar para arquivo tipo CSV"},
                 Tool{&cmdField, "Personalizar exibição de campos"},
                 Tool{&cmdField_Anal, "Personalizar exibição de campos"},
                 Tool{&cmdCollapse, "Recolher grupos"}, Tool{&cmdCollapse_Anal, "Recolher grupos"},
                 Tool{&cmdExpand, "Expandir grupos"}, Tool{&cmdExpand_Anal, "Expandir grupos"}})
    t.button->SetToolTipText(t.tip);
}

// The toolbar is made before Atualizar_Comandos, which needs its commands to exist. The status
// panels and the warehouse combo are emptied before they are filled, so a second load would not
// duplicate entries.
void frmNecessidade_Reposicao::Form_Load() {
  tabNecessidade.SetTab(0);
  core::RestoreWindowState(*this);
  lblStatus.SetCaption("");
  stdStatus.ClearPanels();
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  stdStatus.SetBackColor(ui::RGB(191, 219, 255));
  Make_Toolbar();
  Atualizar_Comandos();
  cboAlmoxarifado.Clear();
  // The user sees the description, while the key stored with it is what warehouse_key() gives
  // back.
  for (const screen::Warehouse& w : screen::warehouses(Session().Connection()))
    ui::add_keyed(cboAlmoxarifado, w.description, w.key);
  // With no warehouses there is no entry 0 to select, so the combo is left without a selection.
  if (cboAlmoxarifado.ListCount() > 0) cboAlmoxarifado.SetListIndex(0);
  Carregar_Listagens();
  core::set_main_watermark(rptNecessidade);
}

void frmNecessidade_Reposicao::Form_Activate() {
  tmrResize.SetEnabled(true);
  show_count(0);
}

void frmNecessidade_Reposicao::Form_Deactivate() { frmFieldChooser::CloseUnlessActive(); }

// Saves what RestoreWindowState reads in Form_Load. The cancel argument is left untouched, so this
// handler does not hold back the closing.
void frmNecessidade_Reposicao::Form_Unload(int&) { core::SaveWindowState(*this); }

std::string frmNecessidade_Reposicao::warehouse_key() const {
  return ui::selected_key(cboAlmoxarifado);
}

// Entry 0 stands for no particular listing, and -1 for no selection. Both give an empty key, and
// index 1 is the first that yields a stored one.
std::string frmNecessidade_Reposicao::list_key() const {
  return cboListagem.ListIndex() > 0 ? ui::selected_key(cboListagem) : std::string();
}

void frmNecessidade_Reposicao::show_count(int count) { tools::show_count(stdStatus, count); }

void frmNecessidade_Reposicao::tabNecessidade_Click() {
  // A page change made before the form is shown, like the one in Form_Load, must not run the rest.
  if (!Visible()) return;
  // Selecting entry 0 can raise the combo's click, which would refresh the grid. The flag makes
  // cboListagem_Click return at once and has to be lowered again right after.
  list_busy_ = true;
  if (cboListagem.ListCount() > 0) cboListagem.SetListIndex(0);
  list_busy_ = false;
  // On return to the first page, a hidden grid is brought back by running the toggle. The text
  // compared must stay identical to the one cmdMaisFiltros_Click sets, or the grid stays hidden.
  if (tabNecessidade.Tab() == 0 && cmdMaisFiltros.Caption() == "<< &Mais Filtros")
    cmdMaisFiltros_Click();
  // chkMRP1 sits on the first page, so reading it on entry to the second is enough to pick up a
  // change by the user.
  if (tabNecessidade.Tab() == 1)
    rptNecessidade_Detalhe.SetVisible(chkMRP1.Value() == ui::vbChecked);
  Atualizar_Comandos();
}

// The analytic grid is loaded again at each click that lands on its page. The commands are updated
// afterwards, when the new rows are in place.
void frmNecessidade_Reposicao::tabPedido_Click() {
  if (tabPedido.Tab() == 1) Carregar_MRP_1(rptNecessidade_Anal, "");
  Atualizar_Comandos();
}

void frmNecessidade_Reposicao::cboListagem_Click() {
  // Leaves when nothing is selected, or when the form itself is moving the selection.
  if (cboListagem.ListIndex() == -1 || list_busy_) return;
  Atualizar_Comandos();
  cmdRefreshGrid_Click();
}

// Sets the controls only: the rows on screen stay as they are until the next refresh.
void frmNecessidade_Reposicao::cmdLimpar_Click() {
  chkNecessidade_Superior_Zero.SetValue(ui::vbChecked);
  chkMinimo_Abaixo.SetValue(ui::vbChecked);
  for (ui::CheckBox* box : {&chkExibir_Empenhados, &chkExibir_Encomendado, &chkExibir_Producao,
                            &chkClass_Composto, &chkClass_Consumo_Proprio, &chkClass_Importado,
                            &chkClass_Materia_Prima, &chkClass_Produto_Acabado})
    box->SetValue(ui::vbUnchecked);
  txtCodigo.SetText("");
  txtDescricao.SetText("");
  // With the chosen types removed, MakeWhere builds an empty type list.
  perTipoProduto.RemoveAll();
  optIgnorados_Nao_Exibir.SetValue(true);
}

void frmNecessidade_Reposicao::cmdMaisFiltros_Click() {
  // The caption is the only record of the state: an ending of ">>" means the grid is showing and
  // this click hides it. Any new wording for that state has to keep the ending, or the toggle
  // stops working.
  if (cmdMaisFiltros.Caption().ends_with(">>")) {
    cmdMaisFiltros.SetCaption("<< &Mais Filtros");
    rptNecessidade.SetVisible(false);
    panRpt.SetVisible(false);
  } else {
    cmdMaisFiltros.SetCaption("&Mais Filtros >>");
    rptNecessidade.SetVisible(true);
    panRpt.SetVisible(true);
  }
}

// key and found are references, so the answer of the lookup goes back to the control through them.
void frmNecessidade_Reposicao::perTipoProduto_Search(std::string& key, bool& found, int mode) {
  tools::resolve_product_type(perTipoProduto, key, found, mode);
}

// Only reads the controls, so it can be called at any time without side effects. The warehouse and
// the listing are not part of the filter; they come from warehouse_key() and list_key(). The texts
// are passed on exactly as typed.
screen::NeedFilter frmNecessidade_Reposicao::MakeWhere() const {
  screen::NeedFilter f;
  for (int i = 0; i < perTipoProduto.ListCount(); ++i)
    f.product_types.push_back(perTipoProduto.GetPkey(i));
  f.code = txtCodigo.Text();
  f.description = txtDescricao.Text();
  // Only a full tick counts as true; a greyed box, the third VB state, would read as false.
  auto ticked = [](const ui::CheckBox& box) { return box.Value() == ui::vbChecked; };
  f.need_positive = ticked(chkNecessidade_Superior_Zero);
  f.below_minimum = ticked(chkMinimo_Abaixo);
  f.reserved = ticked(chkExibir_Empenhados);
  f.on_order = ticked(chkExibir_Encomendado);
  f.in_production = ticked(chkExibir_Producao);
  f.negative_free = ticked(chkDisponivel_Inferior_Zero);
  f.composed = ticked(chkClass_Composto);
  f.final = ticked(chkClass_Final);
  f.own_use = ticked(chkClass_Consumo_Proprio);
  f.imported = ticked(chkClass_Importado);
  f.raw = ticked(chkClass_Materia_Prima);
  f.finished = ticked(chkClass_Produto_Acabado);
  f.undefined_origin = ticked(chkClass_Indefinido);
  f.bought = ticked(chkClass_Comprado);
  f.made = ticked(chkClass_Fabricado);
  // Codes the three choices as 0 for hiding the ignored products, 1 for showing them and 2 for
  // merging. With the startup choice the result is 0. The last value is the fallback, so it also
  // results if no button is chosen.
  f.ignored = optIgnorados_Nao_Exibir.Value() ? 0 : optIgnorados_Exibir.Value() ? 1 : 2;
  return f;
}

}  // namespace purchasing::replenishment
