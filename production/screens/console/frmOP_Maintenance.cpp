/*
 * Drives the production order console: the filter controls are gathered into filter structures,
 * turned into clauses for the view asked for, and the rows are bound and dressed in that tab's
 * grid. RefreshGrid serves the first four tabs, while the fifth runs the query chosen in its
 * combo. After binding, the saved layout is restored, because binding rebuilds the columns. The
 * selected order is read back from the record of the current tab's grid. Follow-up edits in the
 * analytic grid are checked while changing and written once changed.
 */
#include "production/screens/console/frmOP_Maintenance.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/console/console_store.h"
#include "production/screens/console/console_pickers.h"
#include "production/screens/console/console_views.h"
#include "production/screens/routings/frmOperations_and_Activities.h"

namespace production {

using namespace console;

namespace {

constexpr ui::Color kLightBlue = 0xFFDBBF;
constexpr int kBlanks = 200;

// "<description><200 blanks><key>", the keyed entry of the console's lists.
std::string keyed(const std::string& text, const std::string& key) {
  // The blanks push the key out of sight in the combo while leaving it in the entry's text, from
  // which key_of takes it back.
  return text + std::string(kBlanks, ' ') + key;
}
// The width must be at least the key's length and small enough to stay within the blanks. With
// width 20, an 8-character key comes with 12 blanks that the trim removes; a key of 25 would lose
// its first 5 characters.
std::string key_of(const std::string& entry, int width) {
  return vb::Trim(vb::Right(entry, width));
}

// An empty list gives an empty vector, which is how the filters receive a picker that was not
// used.
std::vector<std::string> keys_of(const ui::PersistCombo& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.GetPkey(i));
  return out;
}

}  // namespace

frmOP_Maintenance::frmOP_Maintenance() : ui::Form("frmOP_Maintenance") {
  set_mdi_child(true);
  SetCaption("Manutenção de Ordens de Produção");
  SetBackColor(kLightBlue);
  stdStatus.AddPanel(1, "", "").SetAutoSize(ui::sbrSpring);
  tabOp.SetTabCaption(0, "Sintético");
  tabOp.SetTabCaption(1, "Analítico (Componentes)");
  tabOp.SetTabCaption(2, "Apontamentos");
  tabOp.SetTabCaption(3, "Programações");
  tabOp.SetTabCaption(4, "Consultas");
  tabFiltros.SetTabCaption(0, "Produto");
  tabFiltros.SetTabCaption(1, "Descrição, Fabricante e Follow-Up");
  tabFiltros.SetTabCaption(2, "Apontamentos");
  // The order matters: the filter passes on the entry's index, not its text. Index 4, total or
  // partly pending, is the default set in Form_Load and cmdLimpar_Click.
  for (const char* p : {"<TODOS>", "TOTALMENTE FABRICADO", "TOTALMENTE PENDENTES",
                        "PARCIALMENTE FABRICADO/PENDENTE", "TOTAL OU PARCIALMENTE PENDENTE",
                        "TOTAL OU PARCIALMENTE FABRICADO"})
    cboPosicao.AddItem(p);
  // Also passed on by index: 0 for both, 1 for yes, 2 for no.
  for (const char* r : {"<AMBOS>", "SIM", "NÃO"}) cboRota.AddItem(r);
  // The same constants are compared with the combo's text in cmdQry_Refresh_Click, so an entry
  // added here needs a branch there.
  for (const char* c : {kConsultaCarteira, kConsultaTempoMedio, kConsultaCusto})
    cboConsulta.AddItem(c);
  txtOP.SetMaxLength(15);
  txtClassificacao.SetMaxLength(20);
  txtNossoPedido.SetMaxLength(20);
  txtPedidoCliente.SetMaxLength(20);
  txtMemoFollowUp.SetMaxLength(25);
  cboProd_Descricao.SetMaxLength(100);
  // Its entries come from the operations picker only: the list cannot be typed into.
  cboAtividade.SetMaxLength(30);
  cboAtividade.SetLocked(true);
  cmdAtividade_Add.SetToolTipText("Adicionar atividades");
  cmdAtividade_Remove.SetToolTipText("Remover a atividade escolhida");
  perProduto.SetCodeWidth(14);
  perFactory.SetCodeWidth(6);
  perEquipamento.SetCodeWidth(6);
  perTecnico.SetCodeWidth(6);
  for (ui::ReportControl* grid : {&rptOP, &rptOP_Anal, &rptOP_Apon, &rptOP_Prog, &rptOP_Cons}) {
    // Editing is allowed for the grid as a whole, but bind locks the cells and the dress functions
    // open just the ones meant for input.
    grid->SetAllowEdit(true);
    grid->SetShowGroupBox(true);
  }
  lay_out();
  wire();
  build_command_bar();
}

// Places controls from the inside out: first the fields in their frames, then the frames on the
// filter tabs, then the panels and grids on the result tabs, and last those blocks on the form.
void frmOP_Maintenance::lay_out() {
  ui::Placement(fraDocumento)
      .field("OP:", txtOP)
      .field("Classificação:", txtClassificacao)
      .field("Nosso Pedido:", txtNossoPedido)
      .field("Pedido do Cliente:", txtPedidoCliente);
  ui::Placement(fraPeriodo)
      .field(dtrPeriodo)
      .row()
      .field(optEmissao)
      .field(optEntrega)
      .field(optConcluida);
  ui::Placement(fraPosicao)
      .field("Produção:", cboPosicao)
      .field("Ficha Circulante:", cboRota)
      .field("Tipo:", cboTipoOP)
      .field("Status:", cboStatusOP);
  ui::Placement(fraProgramacao)
      .row()
      .field(optProg_Sim)
      .field(optProg_Nao)
      .field(optProg_Parcial)
      .field(optProg_Ambos);
  ui::Placement(fraProdutoTipo).row().field(optProd_Fabricado).field(optProd_Componente);
  ui::Placement(fraProdutoGrade).row().field(optProduto_Especifico).field(optProduto_Pai_Grade);
  ui::Placement(fraProduto).field(perProduto).row().field(fraProdutoTipo).field(fraProdutoGrade);
  ui::Placement(fraFabricante).field(perFactory);

  ui::Placement(fraDescricaoModo).row().field(optExibir).field(optNaoExibir);
  ui::Placement(fraDescricao)
      .row()
      .field(cboProd_Descricao)
      .field(cmdProd_Descricao_Add)
      .done()
      .field(fraDescricaoModo);
  ui::Placement(fraFollowUp)
      .row()
      .field("Começando por:", txtMemoFollowUp)
      .field(chkExibirFollowuUp);
  ui::Placement(fraApontamento).field(dtrPeriodo_Apontamento);
  ui::Placement(fraEquipamento).field(perEquipamento);
  ui::Placement(fraTecnico).field(perTecnico);
  ui::Placement(fraAtividade)
      .row()
      .field(cboAtividade)
      .field(cmdAtividade_Add)
      .field(cmdAtividade_Remove)
      .field(cmdAtividade_Clear);
  ui::Placement(tabFiltros, 0).wide(fraProduto).field(chkQuarentena);
  ui::Placement(tabFiltros, 1)
      .row()
      .field(fraDescricao)
      .field(fraFabricante)
      .done()
      .wide(fraFollowUp);
  ui::Placement(tabFiltros, 2)
      .row()
      .field(fraApontamento)
      .field(fraEquipamento)
      .done()
      .row()
      .field(fraTecnico)
      .field(fraAtividade)
      .done()
      .field(chkApontAberto);
  ui::Placement(fraMaisFiltros).wide(tabFiltros);

  ui::Placement(panRpt).row().field(cmdField).field(cmdExportCSV);
  ui::Placement(panRpt_Anal).row().field(cmdField_Anal).field(cmdExportCSV_Anal);
  ui::Placement(panRpt_Apon)
      .row()
      .field(cmdField_Apon)
      .field(cmdExportCSV_Apon)
      .field(cmdGroup_SubTotal);
  ui::Placement(panRpt_Progr)
      .row()
      .field(cmdField_Progr)
      .field(cmdExportCSV_Progr)
      .done()
      .row()
      .field(cmdMarcar_Progr)
      .field(cmdDesmarcar_Progr);
  ui::Placement(panRpt_Cons)
      .row()
      .field("Consulta:", cboConsulta)
      .field(cmdQry_Refresh)
      .field(cmdField_Cons)
      .field(cmdExportCSV_Cons);
  ui::Placement(tabOp, 0).wide(panRpt).wide(rptOP);
  ui::Placement(tabOp, 1).wide(panRpt_Anal).wide(rptOP_Anal);
  ui::Placement(tabOp, 2).wide(panRpt_Apon).wide(rptOP_Apon);
  ui::Placement(tabOp, 3).wide(panRpt_Progr).wide(rptOP_Prog);
  ui::Placement(tabOp, 4).wide(panRpt_Cons).wide(rptOP_Cons);

  ui::Placement form(*this);
  form.wide(CommandBars);
  form.row().field(fraDocumento).field(fraPosicao);
  form.row().field(fraPeriodo).field(fraProgramacao);
  form.buttons({cmdLimpar, cmdRefreshGrid, cmdMaisFiltros});
  form.wide(tabOp);
  form.wide(fraMaisFiltros);
  form.wide(stdStatus);
  // The filter block and the result tabs take turns on screen. The results show first, and
  // cmdMaisFiltros_Click swaps the two.
  fraMaisFiltros.SetVisible(false);
}

// Connects the controls to their handlers. The handlers capture this form, and those made in loops
// also copy the pointers they need, because the local tables are gone when an event arrives.
void frmOP_Maintenance::wire() {
  cmdRefreshGrid.Click = [this] { RefreshGrid(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdQry_Refresh.Click = [this] { cmdQry_Refresh_Click(); };
  cmdMarcar_Progr.Click = [this] { cmdMarcar_Progr_Click(); };
  cmdDesmarcar_Progr.Click = [this] { cmdDesmarcar_Progr_Click(); };
  cmdGroup_SubTotal.Click = [this] { cmdGroup_SubTotal_Click(); };
  cmdAtividade_Add.Click = [this] { cmdAtividade_Add_Click(); };
  cmdAtividade_Remove.Click = [this] { cmdAtividade_Remove_Click(); };
  cmdAtividade_Clear.Click = [this] { cmdAtividade_Clear_Click(); };
  cmdProd_Descricao_Add.Click = [this] { cmdProd_Descricao_Add_Click(); };
  // Changing tab reloads the data with the filters as they stand, so a grid is not left showing
  // rows of earlier filters.
  tabOp.TabClick = [this](int) { RefreshGrid(); };
  // The timer starts off, so its handler does not run until other code enables it.
  tmrRota.SetEnabled(false);
  tmrRota.Tick = [this] { tmrRota_Timer(); };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  const std::pair<ui::CommandButton*, ui::ReportControl*> choosers[] = {
      {&cmdField, &rptOP},
      {&cmdField_Anal, &rptOP_Anal},
      {&cmdField_Apon, &rptOP_Apon},
      {&cmdField_Progr, &rptOP_Prog}};
  // The capture copies the grid pointer out of the pair; a reference to the loop's binding would
  // dangle after wire returns.
  for (const auto& [button, grid] : choosers)
    button->Click = [this, grid = grid] { frmFieldChooser::ShowFor(*this, *grid); };
  // One grid serves several queries with different columns, so the chooser is also given the
  // query's name. finish_consult passes the same trimmed text when it loads the layout.
  cmdField_Cons.Click = [this] {
    frmFieldChooser::ShowFor(*this, rptOP_Cons, vb::Trim(cboConsulta.Text()));
  };
  const std::pair<ui::CommandButton*, ui::ReportControl*> exports[] = {
      {&cmdExportCSV, &rptOP},
      {&cmdExportCSV_Anal, &rptOP_Anal},
      {&cmdExportCSV_Apon, &rptOP_Apon},
      {&cmdExportCSV_Progr, &rptOP_Prog},
      {&cmdExportCSV_Cons, &rptOP_Cons}};
  for (const auto& [button, grid] : exports)
    button->Click = [this, grid = grid] { export_csv(*grid); };
  // The query grid is left out, in step with selected_order, which has no order to give for that
  // tab.
  for (ui::ReportControl* grid : {&rptOP, &rptOP_Anal, &rptOP_Apon, &rptOP_Prog})
    grid->SelectionChanged = [this] { Atualizar_Comandos(); };
  rptOP_Anal.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                    ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    rptOP_Anal_ValueChanging(row, column, item, value, cancel);
  };
  rptOP_Anal.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                   ui::ReportRecordItem& item) {
    rptOP_Anal_ValueChanged(row, column, item);
  };
  rptOP_Cons.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                        ui::ReportRecordItem& item) {
    rptOP_Cons_Button(row, column, item);
  };
  // Key 13 is Enter; other keys pass through untouched.
  const auto refresh_on_enter = [this](int& key) {
    if (key == 13) RefreshGrid();
  };
  for (ui::TextBox* box : {&txtOP, &txtClassificacao, &txtNossoPedido, &txtPedidoCliente})
    box->KeyPress = refresh_on_enter;
  perProduto.Search = [this](std::string& key, bool& found, int mode) {
    product_search(perProduto, key, found, mode);
  };
  // Each row gives the table, its description, key and code columns, and the search title, in the
  // order of the fields of RegisterPicker. The texts are literals, so the pointers copied into the
  // handlers stay valid.
  const std::pair<ui::PersistCombo*, RegisterPicker> registers[] = {
      {&perFactory, {"Factory", "fact_desc", "fact_pkey", "fact_code", "Fabricantes"}},
      {&perEquipamento, {"our_equipments", "ouqu_desc", "ouqu_pkey", "ouqu_code", "Equipamentos"}},
      {&perTecnico, {"Techinical_Production", "tcpr_alia", "tcpr_pkey", "tcpr_chave", "Técnicos"}}};
  for (const auto& [field, picker] : registers)
    field->Search = [field = field, picker = picker](std::string& key, bool& found, int mode) {
      register_search(picker, *field, key, found, mode);
    };
}

void frmOP_Maintenance::Form_Load() {
  cboPosicao.SetListIndex(4);
  cboRota.SetListIndex(0);
  optEmissao.SetValue(true);
  optProg_Ambos.SetValue(true);
  optProd_Fabricado.SetValue(true);
  optProduto_Especifico.SetValue(true);
  optExibir.SetValue(true);
  // Puts two fixed entries ahead of the registered ones: index 0 for no restriction and index 1
  // for orders without a type or status. Real entries therefore start at index 2, which
  // order_filter relies on.
  const auto fill = [](ui::ComboBox& combo, const char* none,
                       const std::vector<std::pair<std::string, std::string>>& entries) {
    combo.Clear();
    combo.AddItem("<TODOS>");
    combo.AddItem(none);
    for (const auto& [text, key] : entries) combo.AddItem(keyed(text, key));
    combo.SetListIndex(0);
  };
  fill(cboTipoOP, "<NÃO CLASSIFICADO>", order_types());
  fill(cboStatusOP, "<NÃO CLASSIFICADA>", order_statuses());
  cboConsulta.SetListIndex(0);
  tabOp.SetTab(0);
}

// Copies the controls into a plain structure without building any condition; order_clause does
// that for each view. Being const, it can be called for any load without changing the form.
OrderFilter frmOP_Maintenance::order_filter() const {
  OrderFilter f;
  f.order_number = vb::Trim(txtOP.Text());
  f.classification = vb::Trim(txtClassificacao.Text());
  f.sales_order = vb::Trim(txtNossoPedido.Text());
  f.customer_order = vb::Trim(txtPedidoCliente.Text());
  // The first option set wins; with none of the three set, no period kind is chosen.
  f.period = optEmissao.Value()     ? OrderFilter::Period::Issue
             : optEntrega.Value()   ? OrderFilter::Period::Delivery
             : optConcluida.Value() ? OrderFilter::Period::Concluded
                                    : OrderFilter::Period::None;
  f.period_start = dtrPeriodo.StartDate();
  f.period_end = dtrPeriodo.EndDate();
  f.position = cboPosicao.ListIndex();
  f.programmed = optProg_Sim.Value()   ? OrderFilter::Programmed::Yes
                 : optProg_Nao.Value() ? OrderFilter::Programmed::No
                                       : OrderFilter::Programmed::Both;
  f.products = keys_of(perProduto);
  f.product_is_component = optProd_Componente.Value();
  f.grade_parent = optProduto_Pai_Grade.Value();
  // Only descriptions added to the list count. Text still being typed in the combo is not part of
  // the filter.
  for (int i = 0; i < cboProd_Descricao.ListCount(); ++i) {
    const std::string entry = vb::Trim(cboProd_Descricao.List(i));
    if (!entry.empty()) f.descriptions.push_back(entry);
  }
  f.exclude_descriptions = optNaoExibir.Value();
  f.followup_memo = vb::Trim(txtMemoFollowUp.Text());
  f.followup_only = chkExibirFollowuUp.Value() == ui::vbChecked;
  f.factories = keys_of(perFactory);
  f.type_index = cboTipoOP.ListIndex();
  // Indexes 0 and 1 are the fixed entries and hold no key, so the key is left empty and the index
  // alone tells the two cases apart.
  if (f.type_index > 1) f.type = key_of(cboTipoOP.Text(), 20);
  f.status_index = cboStatusOP.ListIndex();
  if (f.status_index > 1) f.status = key_of(cboStatusOP.Text(), 20);
  f.quarantine = chkQuarentena.Value() == ui::vbChecked;
  f.routing = cboRota.ListIndex();
  return f;
}

Clause frmOP_Maintenance::Montar_Filtro(View view) const {
  return order_clause(order_filter(), view);
}

// Appointment filters are kept apart from the order filters because just some of the views use
// them: the appointments tab and the average time and labour cost queries.
Clause frmOP_Maintenance::Montar_Filtro_Apontamento(View view) const {
  AppointmentFilter f;
  f.start = dtrPeriodo_Apontamento.StartDate();
  f.end = dtrPeriodo_Apontamento.EndDate();
  f.equipments = keys_of(perEquipamento);
  f.technicians = keys_of(perTecnico);
  for (int i = 0; i < cboAtividade.ListCount(); ++i)
    f.activities.push_back(key_of(cboAtividade.List(i), 50));
  f.open_only = chkApontAberto.Value() == ui::vbChecked;
  return appointment_clause(f, view);
}

// Tab 0 and any number outside 1 to 4 give the synthetic grid, so the reference is valid for any
// input.
ui::ReportControl& frmOP_Maintenance::grid_of(int tab) {
  switch (tab) {
    case 1:
      return rptOP_Anal;
    case 2:
      return rptOP_Apon;
    case 3:
      return rptOP_Prog;
    case 4:
      return rptOP_Cons;
    default:
      return rptOP;
  }
}

// Reloads the current tab. A failed load is handed to the error handler and does not stop the
// steps after it, so the view and the commands are brought up to date either way.
void frmOP_Maintenance::RefreshGrid() {
  const int tab = tabOp.Tab();
  // The first two tabs do not use the appointment filters, so the equipment, technician and
  // activity lists are emptied here. A user who goes back to the appointments tab has to choose
  // them again; the appointment period and the open-only box are kept.
  if (tab == 0 || tab == 1) {
    perEquipamento.RemoveAll();
    perTecnico.RemoveAll();
    cboAtividade.Clear();
  }
  try {
    switch (tab) {
      case 0:
        Carregar_Sintetico();
        break;
      case 1:
        Carregar_Analitico();
        break;
      case 2:
        Carregar_Apontamentos();
        break;
      case 3:
        Carregar_Programacoes();
        break;
      // The query tab loads nothing by itself; its rows come only from cmdQry_Refresh_Click.
      default:
        break;
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmOP_Maintenance.RefreshGrid()");
  }
  // If the filters are on screen the result tabs are hidden, so the same toggle as the button
  // brings the results back into view.
  if (!tabOp.Visible()) cmdMaisFiltros_Click();
  Atualizar_Comandos();
}

void frmOP_Maintenance::cmdMaisFiltros_Click() {
  // The caption itself is the state: ending in ">>" means the results are showing and the filters
  // come next. A new wording has to keep those two characters at the end, or the toggle stops
  // switching to the filters.
  const bool to_filters = vb::Right(cmdMaisFiltros.Caption(), 2) == ">>";
  tabOp.SetVisible(!to_filters);
  fraMaisFiltros.SetVisible(to_filters);
  cmdMaisFiltros.SetCaption(to_filters ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

// Puts text, lists, combos and check boxes back to their starting state. The option buttons keep
// their choice, and no reload is called, so the grids go on showing the earlier rows until the
// next refresh.
void frmOP_Maintenance::cmdLimpar_Click() {
  for (ui::TextBox* box :
       {&txtOP, &txtClassificacao, &txtNossoPedido, &txtPedidoCliente, &txtMemoFollowUp})
    box->SetText("");
  dtrPeriodo.SetStartDate(std::nullopt);
  dtrPeriodo_Apontamento.SetStartDate(std::nullopt);
  for (ui::PersistCombo* list : {&perProduto, &perFactory, &perEquipamento, &perTecnico})
    list->RemoveAll();
  cboProd_Descricao.Clear();
  cboAtividade.Clear();
  cboPosicao.SetListIndex(4);
  cboTipoOP.SetListIndex(0);
  cboStatusOP.SetListIndex(0);
  cboRota.SetListIndex(0);
  chkQuarentena.SetValue(ui::vbUnchecked);
  chkExibirFollowuUp.SetValue(ui::vbUnchecked);
  chkApontAberto.SetValue(ui::vbUnchecked);
}

// Descriptions pile up in the combo's own list, which order_filter reads. Blank text is ignored,
// and the box is emptied so the next one can be typed; repeated texts are not filtered out.
void frmOP_Maintenance::cmdProd_Descricao_Add_Click() {
  const std::string text = vb::Trim(cboProd_Descricao.Text());
  if (text.empty()) return;
  cboProd_Descricao.AddItem(text);
  cboProd_Descricao.SetText("");
}

void frmOP_Maintenance::cmdAtividade_Add_Click() {
  // The picker starts from a fresh instance, so nodes checked in an earlier visit are not added
  // again.
  Forms().unload<frmOperations_and_Activities>();
  auto& picker = Forms().get<frmOperations_and_Activities>();
  picker.SetShowModal(true);
  picker.Load();
  picker.SetOperationType(2);
  picker.ShowModal();
  // The checked nodes must be read before the unload below, which discards the picker. With
  // nothing checked the list stays as it was.
  for (const frmOperations_and_Activities::Picked& p : picker.CheckedNodes()) {
    cboAtividade.AddItem(keyed(p.text, p.key));
    // Selecting the new entry makes it visible in the locked combo and gives the remove button
    // something to act on.
    cboAtividade.SetListIndex(cboAtividade.NewIndex());
  }
  Forms().unload<frmOperations_and_Activities>();
}

void frmOP_Maintenance::cmdAtividade_Remove_Click() {
  // With one entry left the list is emptied even if nothing is selected. Otherwise the selected
  // entry goes and the last one is selected: removing index 0 of three leaves two, with index 1
  // selected.
  if (cboAtividade.ListCount() < 2) {
    cboAtividade.Clear();
  } else if (cboAtividade.ListIndex() >= 0) {
    cboAtividade.RemoveItem(cboAtividade.ListIndex());
    cboAtividade.SetListIndex(cboAtividade.ListCount() - 1);
  }
}

void frmOP_Maintenance::cmdAtividade_Clear_Click() { cboAtividade.Clear(); }

// Common ending of the synthetic and analytic loads. It must come after bind and the dress
// function, since the layout is applied to columns that have to exist already.
void frmOP_Maintenance::finish_tab_view(ui::ReportControl& grid, int count,
                                        Voq_Proc::FoundNoun noun) {
  Cls_CodeJock().Load_Layout(*this, grid, "");
  grid.Redraw();
  Atualizar_Comandos();
  stdStatus.Panel(1).SetText(Voq_Proc::LocatedText(count, noun));
}

void frmOP_Maintenance::Carregar_Sintetico() {
  ui::BusyPointer busy;
  db::Recordset rs = synthetic_rows(Montar_Filtro(View::Synthetic));
  // The order key gets no column, so the user cannot bring it up in the chooser, but its item
  // stays in the record for selected_order.
  const int count = bind(
      rptOP, rs, [](int i) { return i == synthetic::kOrderKey ? Look::Withheld : Look::Shown; });
  dress_synthetic(rptOP);
  finish_tab_view(rptOP, count, {"ordem de produção", "ordens de produção", true});
}

void frmOP_Maintenance::Carregar_Analitico() {
  ui::BusyPointer busy;
  db::Recordset rs = analytic_rows(Montar_Filtro(View::Analytic));
  const int count = bind(rptOP_Anal, rs, [](int i) {
    // The keys and the alert are withheld; dress_analytic shows the alert as the row's preview
    // text instead.
    if ((i >= analytic::kOrderKey && i <= analytic::kComponentKey) || i == analytic::kAlert)
      return Look::Withheld;
    // Fields 11 to 24 and 29 to 38 start hidden but can be brought in through the field chooser; a
    // restored layout may change this.
    return (i >= 11 && i <= 24) || (i >= 29 && i <= 38) ? Look::Hidden : Look::Shown;
  });
  dress_analytic(rptOP_Anal);
  finish_tab_view(rptOP_Anal, count, {"componente", "componentes"});
}

void frmOP_Maintenance::Carregar_Apontamentos() {
  ui::BusyPointer busy;
  const bool ruvo = Session().DatabaseUpper() == "RUVO";
  db::Recordset rs = appointment_rows(Montar_Filtro(View::Appointments),
                                      Montar_Filtro_Apontamento(View::Appointments), ruvo);
  const int count = bind(rptOP_Apon, rs, [ruvo](int i) {
    // These five are the extension fields. They get no column here because dress_appointments adds
    // one for those that have a name in this installation; binding them as well would give the
    // same field two columns.
    if (i == 27 || i == 28 || i >= 33 && i <= 35) return Look::Withheld;
    // Fields 29 and 30 are offered only when the database is RUVO.
    if ((i == 29 || i == 30) && !ruvo) return Look::Withheld;
    const bool shown = i <= 9 || i == 11 || i == 12 || i == 19;
    return shown ? Look::Shown : Look::Hidden;
  });
  // Supplies the extension names: column 28 is asked of the tool fields, and 33, 27, 34 and 35 are
  // product fields 01 to 04 in that order. An empty answer means the column is not offered.
  dress_appointments(rptOP_Apon, ruvo, [](int column) {
    return column == 28 ? tool_field_name("frext_numeric_01")
                        : product_field_name(column == 33   ? "prext_numeric_01"
                                             : column == 27 ? "prext_numeric_02"
                                             : column == 34 ? "prext_numeric_03"
                                                            : "prext_numeric_04");
  });
  Cls_CodeJock().Load_Layout(*this, rptOP_Apon, "");
  rptOP_Apon.Redraw();
  // Subtotals come last, on the grid as the restored layout leaves it, which is why this load does
  // not end in finish_tab_view. The numbers are item indexes, so they hold even when the user has
  // moved columns.
  Cls_CodeJock totals;
  for (int c : {19, 11, 12}) totals.AddSubtotal(static_cast<short>(c), "STANDARD");
  for (int c : {13, 14, 15}) totals.AddSubtotal(static_cast<short>(c), "#,###,##0.000");
  totals.AddSubtotal(17, "CURRENCY");
  totals.DoSubtotal(rptOP_Apon);
  Atualizar_Comandos();
  stdStatus.Panel(1).SetText(Voq_Proc::LocatedText(count, {"apontamento", "apontamentos"}));
}

void frmOP_Maintenance::Carregar_Programacoes() {
  ui::BusyPointer busy;
  db::Recordset rs = programming_rows(Montar_Filtro(View::Programmings));
  const int count = bind(rptOP_Prog, rs, [](int i) {
    // From the order key up to field 21 nothing is offered to the user, but the items remain
    // readable in the record.
    if (i >= programmings::kOrderKey && i <= 21) return Look::Withheld;
    return i <= 14 ? Look::Shown : Look::Hidden;
  });
  dress_programmings(rptOP_Prog);
  Cls_CodeJock().Load_Layout(*this, rptOP_Prog, "");
  rptOP_Prog.Redraw();
  // Totals cover items 13, 26, 17 and 16. The ratios made in dress_programmings are left out,
  // since adding up ratios says nothing about the group.
  Cls_CodeJock totals;
  for (int c : {13, 26, 17, 16}) totals.AddSubtotal(static_cast<short>(c), "#,###,##0.00##");
  totals.DoSubtotal(rptOP_Prog);
  Atualizar_Comandos();
  stdStatus.Panel(1).SetText(Voq_Proc::LocatedText(count, {"programação", "programações", true}));
}

// Runs the query whose name is selected; each branch returns, so the code after the try is reached
// only when no name matched. On a failure the error is reported and the method ends without the
// notice to choose a query.
void frmOP_Maintenance::cmdQry_Refresh_Click() {
  const std::string name = cboConsulta.Text();
  try {
    if (name == kConsultaCarteira) return Carregar_Carteira_Pedidos();
    if (name == kConsultaTempoMedio) return Carregar_Tempo_Medio();
    if (name == kConsultaCusto) return Carregar_Custo_Faturamento();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmOP_Maintenance.cmdQry_Refresh_Click()");
    return;
  }
  // The old rows and columns are removed so that they are not taken for the result of a query that
  // was not run.
  rptOP_Cons.Records().DeleteAll();
  rptOP_Cons.Columns().DeleteAll();
  rptOP_Cons.Populate();
  task("Consultas", "Selecione uma consulta primeiro.");
}

// Ends a query load. The layout is loaded under the query's name, because the three queries share
// this grid but not their columns.
void frmOP_Maintenance::finish_consult() {
  rptOP_Cons.Redraw();
  Cls_CodeJock().Load_Layout(*this, rptOP_Cons, vb::Trim(cboConsulta.Text()));
  rptOP_Cons.Redraw();
}

// Only the period's dates restrict this query; the other order filters and the choice between
// issue, delivery and conclusion are not passed on.
void frmOP_Maintenance::Carregar_Carteira_Pedidos() {
  ui::BusyPointer busy;
  db::Recordset rs = backlog_rows(dtrPeriodo.StartDate(), dtrPeriodo.EndDate());
  bind(rptOP_Cons, rs, [](int i) {
    // Fields from 36 on get no column, yet item 36 is the order key used below and the test for
    // the amount in dress_backlog.
    if (i >= 36) return Look::Withheld;
    const bool hidden = i == 10 || (i >= 12 && i <= 35);
    return hidden ? Look::Hidden : Look::Shown;
  });
  dress_backlog(rptOP_Cons);
  // The three latest appointments of every order listed, read at once.
  std::vector<std::string> orders;
  for (int i = 0; i < rptOP_Cons.Records().Count(); ++i) {
    const std::string key =
        vb::Trim(rptOP_Cons.Records().Record(i).Item(36).Value().text_or_empty());
    // Rows without an order are not asked for and keep their appointment cells as bound.
    if (!key.empty()) orders.push_back(key);
  }
  const auto latest = latest_appointments(orders);
  for (int i = 0; i < rptOP_Cons.Records().Count(); ++i) {
    ui::ReportRecord& r = rptOP_Cons.Records().Record(i);
    const std::string key = vb::Trim(r.Item(36).Value().text_or_empty());
    for (const auto& [order, list] : latest) {
      // Keys are compared without regard to case. The search runs for each row, so an order that
      // appears on several rows has its appointments shown on all of them.
      if (vb::UCase(order) != vb::UCase(key)) continue;
      for (size_t n = 0; n < list.size(); ++n) {
        // Each appointment takes four cells, the newest starting at 18 if the list comes newest
        // first: the first uses 18 to 21, the second 22 to 25, the third 26 to 29. A fourth would
        // write into item 30 and beyond.
        const int at = 18 + static_cast<int>(n) * 4;
        const std::string date = vb::Format(list[n].date, "dd/MM/yyyy");
        // The date is stored as text, so the value and what is shown are the same; the three cells
        // after it receive plain values.
        r.Item(at).SetValue(date);
        r.Item(at).SetCaption(date);
        r.Item(at + 1).SetValue(list[n].technician);
        r.Item(at + 2).SetValue(list[n].equipment);
        r.Item(at + 3).SetValue(list[n].activity);
      }
    }
  }
  finish_consult();
}

void frmOP_Maintenance::Carregar_Tempo_Medio() {
  ui::BusyPointer busy;
  // Both clauses are built for the same view, so that order and appointment filters restrict one
  // statement together.
  db::Recordset rs = average_time_rows(Montar_Filtro(View::AverageTime),
                                       Montar_Filtro_Apontamento(View::AverageTime));
  bind(rptOP_Cons, rs, [](int i) {
    // Fields 8 and 9 stay in the record without a column, and field 10 is left to the chooser.
    if (i == 8 || i == 9) return Look::Withheld;
    return i == 10 ? Look::Hidden : Look::Shown;
  });
  dress_average_time(rptOP_Cons);
  finish_consult();
}

void frmOP_Maintenance::Carregar_Custo_Faturamento() {
  ui::BusyPointer busy;
  db::Recordset rs = labour_cost_rows(Montar_Filtro(View::LabourCost),
                                      Montar_Filtro_Apontamento(View::LabourCost));
  // Field 8 is the only one hidden at first; it is still formatted as currency, ready for when the
  // user brings it in.
  bind(rptOP_Cons, rs, [](int i) { return i == 8 ? Look::Hidden : Look::Shown; });
  dress_labour_cost(rptOP_Cons);
  finish_consult();
}

// Gives the key of the first selected order on the current tab, or an empty text when there is
// none: on the query tab, with nothing selected, on a group heading, or when the record lacks the
// item. Callers must test for empty.
std::string frmOP_Maintenance::selected_order() const {
  const int tab = tabOp.Tab();
  int column = -1;
  const ui::ReportControl* grid = nullptr;
  switch (tab) {
    case 0:
      grid = &rptOP, column = synthetic::kOrderKey;
      break;
    case 1:
      grid = &rptOP_Anal, column = analytic::kOrderKey;
      break;
    case 2:
      grid = &rptOP_Apon, column = appointments::kOrderKey;
      break;
    case 3:
      grid = &rptOP_Prog, column = programmings::kOrderKey;
      break;
    default:
      return {};
  }
  // The method is const but the selection is reached through non-const calls; nothing in the grid
  // is changed here.
  auto& g = const_cast<ui::ReportControl&>(*grid);
  if (g.SelectedRows().Count() == 0) return {};
  ui::ReportRow& row = g.SelectedRows().Row(0);
  if (row.GroupRow() || row.Record() == nullptr) return {};
  // The key is looked up in the record, not through a column, because the views withhold it from
  // their columns.
  ui::ReportRecordItem* item = row.Record()->find_item(column);
  return item == nullptr ? std::string() : vb::Trim(item->Value().text_or_empty());
}

// Checks and normalises a follow-up entry before the grid accepts it, so that
// rptOP_Anal_ValueChanged finds either null or a real date, and a memo of limited length. Other
// columns pass unchanged.
void frmOP_Maintenance::rptOP_Anal_ValueChanging(ui::ReportRow&, ui::ReportColumn& column,
                                                 ui::ReportRecordItem& item, vb::Variant& value,
                                                 bool& cancel) {
  if (column.ItemIndex() == analytic::kFollowUpDate) {
    const std::string text = vb::Trim(value.text_or_empty());
    // A blank entry is a valid way to remove the date; it becomes null, which is saved as no date.
    if (text.empty()) {
      value = vb::Variant::null();
      item.SetCaption("");
      return;
    }
    if (!vb::IsDate(text)) {
      Voq_Proc::ShowTaskDialog(&tskDialog, "Conteúdo Inválido",
                               "O conteúdo informado é inválido de acordo com o tipo de campo.", "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                               Voq_Proc::kTaskIconWarning, 0);
      // Cancelling rejects the typed text, so an invalid date does not reach the save.
      cancel = true;
      return;
    }
    // Only the day is kept: an entry with 14:30 after the date is stored and shown without the
    // time.
    value = vb::CDate(text).date_part();
    item.SetCaption(vb::Format(value, "dd/MM/yyyy"));
  } else if (column.ItemIndex() == analytic::kFollowUpMemo) {
    // Blanks are trimmed before the cut, so leading ones do not use up the 255 characters.
    value = vb::Left(vb::Trim(value.text_or_empty()), 255);
    item.SetCaption(value.text_or_empty());
  }
}

// Writes the follow-up as soon as a cell has changed. Memo and date are saved together from the
// record, whichever of them was edited, so the other one is written again with its current value.
void frmOP_Maintenance::rptOP_Anal_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                                                ui::ReportRecordItem&) {
  const int c = column.ItemIndex();
  if (c != analytic::kFollowUpMemo && c != analytic::kFollowUpDate) return;
  if (row.Record() == nullptr) return;
  ui::ReportRecord& r = *row.Record();
  // Nothing is written unless may_change agrees.
  if (!may_change()) return;
  const vb::Variant& date = r.Item(analytic::kFollowUpDate).Value();
  // Stays without a value for a null or empty date, and is passed on that way to save_followup.
  std::optional<vb::DateTime> when;
  if (!date.is_null() && !date.is_empty()) when = date.to_date();
  const std::string line = r.Item(analytic::kLineKey).Value().text_or_empty();
  // A false answer is taken to mean that the component's line is no longer in the order, and the
  // user is told that the follow-up was not recorded.
  if (!save_followup(line, vb::Trim(r.Item(analytic::kFollowUpMemo).Value().text_or_empty()), when))
    ui::MsgBox("O componente não existe mais na ordem de produção; o follow-up não foi gravado.",
               ui::vbExclamation, core::kAppTitle);
}

}  // namespace production
