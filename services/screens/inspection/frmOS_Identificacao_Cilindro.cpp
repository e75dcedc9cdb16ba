/*
 * Lets the workshop pick a cylinder of a service order in a grid, edit its identity, filling
 * weights, functional test and check list, then save, remove or print it. VoqLoad fills the grid
 * and rptIdent_SelectionChanged refills the panel from the stored cylinder; panel() gathers the
 * fields back for save_cylinder. unit_key_ names the unit on show and calibration_date_ its
 * detector's calibration. Choosing a list entry in code runs its Click handler, so filling_ marks
 * the program's own writes. Form_Load has to fill the lists before VoqLoad selects in them.
 */
#include "services/screens/inspection/frmOS_Identificacao_Cilindro.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/clock.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/screens/inspection/identification_frame.h"

namespace services::inspection {

namespace {

// Asked of the session at each use and not kept, so the form holds no connection of its own.
db::Connection& conn() { return Session().Connection(); }

// Returns void so that a handler can write "return warn(...)" to report and leave in one
// statement.
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Passes a field's number through SqlNumberValue with 2. Both panel() and Verifica_Qtde_Agente use
// it, so the divergence warning is judged on the same figures that go to the store.
double panel_number(double v) { return Marn_Generic::SqlNumberValue(db::Value(v), 2); }

// A width of 0 makes a hidden column. It still takes its index, so the cells after it keep their
// places and handlers can read the keys it holds.
void column(ui::ReportControl& grid, int index, const char* caption, int width,
            int alignment = ui::vbLeftJustify) {
  ui::ReportColumn& c = grid.Columns().Add(index, caption, width, width > 0);
  c.SetEditable(false);
  c.SetAlignment(alignment);
  c.SetHeaderAlignment(alignment);
  if (width == 0) c.SetVisible(false);
}

// The selection is dropped first, and an empty key stops there. It must not reach find_key,
// because cboNorma has a blank entry with an empty key, and "nothing stored" would turn into a
// chosen row.
void select_key(ui::ComboBox& list, const std::string& key) {
  list.SetListIndex(-1);
  if (!key.empty()) list.SetListIndex(ui::find_key(list, key));
}

}  // namespace

// Nothing is read from the database here: the lists wait for Form_Load and the units for VoqLoad.
frmOS_Identificacao_Cilindro::frmOS_Identificacao_Cilindro()
    : ui::Form("frmOS_Identificacao_Cilindro") {
  SetCaption("Identificação dos Equipamentos");
  // With key preview the form sees a key before the field that has the focus; without it F2 would
  // not reach Form_KeyDown while the user is typing.
  SetKeyPreview(true);
  lay_out();
  connect();
}

// Builds the fixed part of the screen once: length limits, the three tabs and the grid. The
// columns are added under the numbers of the Column enum, and fill_grid has to add its cells in
// that same order.
void frmOS_Identificacao_Cilindro::lay_out() {
  tabPainel.SetTabCaption(0, "Identificação");
  tabPainel.SetTabCaption(1, "Envase");
  tabPainel.SetTabCaption(2, "Teste Funcional e Verificações");
  for (ui::TextBox* t : {&txtMesFabricacao, &txtMes_UltimoTeste}) t->SetMaxLength(2);
  for (ui::TextBox* t : {&txtAnoFabricacao, &txtAno_UltimoTeste}) t->SetMaxLength(4);
  txtNum_Cilindro.SetMaxLength(30);
  txtOrigem_Gas.SetMaxLength(60);
  txtObsCilindro.SetMaxLength(200);
  // The moment of the test is entered in two pickers. This one shows the time, and panel() takes
  // the hour and minute from it and the day from dtpData_Aprovacao.
  dtpHora_Aprovacao.SetFormat(ui::dtpTime);
  ui::Placement(fraUnidades)
      .buttons({cmdRptPreview, cmdField, cmdCollapse, cmdExpand, cmdExportCSV, cmdExcluir})
      .wide(rptIdent);
  ui::Placement(tabPainel, 0)
      .row()
      .field("Fabricante do Cilindro:", cboFabricante)
      .field("Fabricante do Sistema:", cboFabricante_Cilindro)
      .done()
      .row()
      .field("Part Number:", cboCodProjeto)
      .field("N° do Cilindro:", txtNum_Cilindro)
      .field(cmdBuscar)
      .done()
      .row()
      .field("Mês/Ano Fabricação:", txtMesFabricacao)
      .field(txtAnoFabricacao)
      .field("Mês/Ano Ultimo Teste:", txtMes_UltimoTeste)
      .field(txtAno_UltimoTeste)
      .done()
      .row()
      .field("Agente Extintor:", cboAgenteExtintor)
      .field("Norma Fabricação Cilindro:", cboNorma)
      .done()
      .row()
      .field("Unidade Medida do Agente:", panUnidade)
      .field("Capacidade de Carga (KG/LBS):", panCapacidade)
      .done()
      .row()
      .field("Pressão Trabalho:", txtPressao_Normal)
      .field(cboPressao_Normal_UN)
      .field("Pressão Ensaio:", txtPressao_Teste)
      .field(cboPressao_Teste_UN)
      .done()
      .row()
      .field(optAprovado)
      .field(optNaoAprovado)
      .field(cboNaoConformidade)
      .done()
      .field("Observações Cilindro:", txtObsCilindro);
  ui::Placement(tabPainel, 1)
      .row()
      .field("Quantidade de Agente (LBS/KG):", txtQtde_Agente_Lbs)
      .field(txtQtde_Agente_Kg)
      .field("Temperatura de Envase:", txtTemperatura_Envase)
      .done()
      .row()
      .field("Faixa de Carregamento Mínima:", txtFaixa_Carregamento_Minima_Lbs)
      .field(txtFaixa_Carregamento_Minima_Kg)
      .field("Faixa de Carregamento Máxima:", txtFaixa_Carregamento_Maxima_Lbs)
      .field(txtFaixa_Carregamento_Maxima_Kg)
      .done()
      .row()
      .field("Pressão de Envase @21ºC:", txtPressao_Envase)
      .field(cboPressao_Envase_UN)
      .field("Pressão Corrigida:", txtPressao_Corrigida)
      .field(cboPressao_Corrigida_UN)
      .done()
      .field("Origem do Agente Extintor:", txtOrigem_Gas)
      .row()
      .field("A - Peso Vazio Sem Conexão (LBS/KG):", txtPeso_Vazio_Lbs)
      .field(txtPeso_Vazio_Kg)
      .field("B - Peso Vazio com Conexão:", txtPeso_Vazio_Conexao)
      .done()
      .row()
      .field("D - Peso Cheio - Press s/ Conexão (LBS/KG):", txtPeso_Cheio_Press_Sem_Conexao_Lbs)
      .field(txtPeso_Cheio_Press_Sem_Conexao_Kg)
      .field("C - Peso Cheio com Conexão:", txtPeso_Cheio_Conexao)
      .done()
      .field("E - Qtde de Agente Envazado:", panQtde_Agente_Envazado)
      .wide(lblMensagem);
  ui::Placement(fraTeste).row().field(optTeste_Conforme).field(optTeste_Nao_Conforme);
  ui::Placement(tabPainel, 2)
      .row()
      .field("Leak Utilizado:", cboInstrumento)
      .field("Modelo:", panInstrumento_Modelo)
      .done()
      .row()
      .field("Ponto de Calibração:", panInstrumento_Calibracao)
      .field("Nº de Série:", panInstrumento_Serie)
      .done()
      .row()
      .field("Nº Cert. Calibração:", panInstrumento_Certificado)
      .field("Validade:", panInstrumento_Validade)
      .done()
      .row()
      .field("Data e Resultado do Teste:", dtpData_Aprovacao)
      .field(dtpHora_Aprovacao)
      .field(fraTeste)
      .field("Operador:", cboOperador)
      .done()
      .wide(rptVerificacoes);
  ui::Placement(*this)
      .wide(fraUnidades)
      .wide(tabPainel)
      .buttons({lblEtiquetas, cmdPrint_Etiquetas, cmdPrint_Unico, cmdPrintCertificado,
                cmdPrintCertificado_Todos})
      .buttons({cmdSave, cmdFechar});

  column(rptIdent, kcOK, "OK", 3, ui::vbCenter);
  column(rptIdent, kcCodigo, "Código", 10);
  column(rptIdent, kcEquipamento, "Equipamento", 29);
  column(rptIdent, kcEnvase, "Envase", 7, ui::vbCenter);
  column(rptIdent, kcPintura, "Pintura", 7, ui::vbCenter);
  column(rptIdent, kcEnsaio, "Ensaio", 7, ui::vbCenter);
  column(rptIdent, kcCilindro, "N° Cilindro", 10);
  // From kcOsrt to kcOser the columns are hidden and carry the keys and the result that handlers
  // read with cell_text. The loop goes by enum order, so a visible column placed between the two
  // would be hidden as well.
  for (int c = kcOsrt; c <= kcOser; ++c) column(rptIdent, c, "", 0);
  add_status_images(imgColumn);
  rptIdent.SetIcons(&imgColumn);
  set_up_check_grid(rptVerificacoes);
}

// The lambdas capture this, so they may run only while the form lives. The Click handlers also run
// when code changes a selection, and show_cylinder counts on that to fill dependent lists and
// labels.
void frmOS_Identificacao_Cilindro::connect() {
  rptIdent.SelectionChanged = [this] { rptIdent_SelectionChanged(); };
  cboFabricante.Click = [this] { cboFabricante_Click(); };
  cboCodProjeto.Click = [this] { cboCodProjeto_Click(); };
  cboAgenteExtintor.Click = [this] { cboAgenteExtintor_Click(); };
  cboInstrumento.Click = [this] { cboInstrumento_Click(); };
  optAprovado.Click = [this] { optAprovado_Click(); };
  optNaoAprovado.Click = [this] { optNaoAprovado_Click(); };
  txtNum_Cilindro.Validate = [this](bool& cancel) { txtNum_Cilindro_Validate(cancel); };
  // The divergence depends on these three fields: the empty and full weights with connection and
  // the declared agent in kilograms. Leaving one of them repeats the comparison; the pound fields
  // take no part in it.
  for (ui::NumericEdit* n : {&txtPeso_Vazio_Conexao, &txtPeso_Cheio_Conexao, &txtQtde_Agente_Kg})
    n->LostFocus = [this] { Verifica_Qtde_Agente(); };
  month_moves_to_year(txtMesFabricacao, txtAnoFabricacao);
  month_moves_to_year(txtMes_UltimoTeste, txtAno_UltimoTeste);
  cmdBuscar.Click = [this] { cmdBuscar_Click(); };
  txtNum_Cilindro.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) cmdBuscar_Click();
  };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdPrint_Etiquetas.Click = [this] { cmdPrint_Etiquetas_Click(); };
  cmdPrint_Unico.Click = [this] { cmdPrint_Unico_Click(); };
  cmdPrintCertificado.Click = [this] { cmdPrintCertificado_Click(); };
  cmdPrintCertificado_Todos.Click = [this] { cmdPrintCertificado_Todos_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdExportCSV.Click = [this] { export_grid_csv(cdlDialog, tskDialog, rptIdent); };
  cmdRptPreview.Click = [this] {
    preview_grid(rptIdent, "Identificação de Extintores", Caption());
  };
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptIdent); };
  cmdCollapse.Click = [this] { collapse_groups(rptIdent); };
  cmdExpand.Click = [this] { expand_groups(rptIdent); };
}

// Fills the lists that don't depend on a unit. It has to run before VoqLoad, since select_key can
// choose only entries that are already there. Part numbers are left out because
// cboFabricante_Click loads them for the chosen manufacturer.
void frmOS_Identificacao_Cilindro::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // One query feeds both manufacturer lists, so the cylinder's and the system's manufacturers
  // share the same keys.
  for (const Entry& e : factories(conn())) {
    ui::add_keyed(cboFabricante, e.text, e.key);
    ui::add_keyed(cboFabricante_Cilindro, e.text, e.key);
  }
  for (const Entry& e : nonconformities(conn())) ui::add_keyed(cboNaoConformidade, e.text, e.key);
  for (const Entry& e : agents(conn())) ui::add_keyed(cboAgenteExtintor, e.text, e.key);
  // The blank first entry lets the user take a norm away again; panel() then reads its empty key
  // into nbrt_fkey.
  ui::add_keyed(cboNorma, "", "");
  for (const Entry& e : norms(conn())) ui::add_keyed(cboNorma, e.text, e.key);
  for (const Entry& e : instruments(conn())) ui::add_keyed(cboInstrumento, e.text, e.key);
  for (const Entry& e : operators(conn())) ui::add_keyed(cboOperador, e.text, e.key);
  for (ui::ComboBox* u : {&cboPressao_Envase_UN, &cboPressao_Corrigida_UN, &cboPressao_Normal_UN,
                          &cboPressao_Teste_UN})
    fill_pressure_units(*u);
  dtpData_Aprovacao.SetValue(vb::Now());
  dtpHora_Aprovacao.SetValue(vb::Now());
}

// open_cylinder_identification loads the order before showing the form, so an empty grid here
// means the order has no units, and the form closes after the warning. The same happens on a later
// activation if the last unit has been removed.
void frmOS_Identificacao_Cilindro::Form_Activate() {
  if (rptIdent.Records().Count() > 0) return;
  warn("Não existe nenhum equipamento separado para identificação.");
  Unload();
}

// F2 goes through cmdSave_Click and not straight to Gravar_Identificacao, so the key meets the
// same checks and messages as the button.
void frmOS_Identificacao_Cilindro::Form_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == ui::vbKeyF2) cmdSave_Click();
}

// Loads an order, and reloads it after a removal. The customer is kept for Buscar_Ultimo_Registro
// and is empty if the order isn't found. The selection handler is called outright so that the
// panel matches the new rows even if the grid raised no event, and is emptied when there are none.
void frmOS_Identificacao_Cilindro::VoqLoad(const std::string& sOser_Pkey) {
  oser_pkey_ = sOser_Pkey;
  const std::optional<OrderDates> order = order_dates(conn(), oser_pkey_);
  cust_pkey_ = order ? order->customer : std::string();
  Limpar_Campos();
  fill_grid();
  rptIdent_SelectionChanged();
}

// Cells go in by position, so their order must be that of the Column enum: the icon, six visible
// texts, two keys, a 0, the result, the product's key and the order's key.
void frmOS_Identificacao_Cilindro::fill_grid() {
  rptIdent.Records().DeleteAll();
  for (const CylinderRow& y : cylinder_units(conn(), oser_pkey_)) {
    ui::ReportRecord& r = rptIdent.Records().Add();
    // aprovado is optional, and the test asks whether a result exists, not what it is. A unit
    // stored as not approved is therefore green too; red means no result yet.
    r.AddItem(vb::Variant(std::string())).SetIcon(y.aprovado ? kImageGreen : kImageRed);
    for (const std::string* v : {&y.code, &y.desc, &y.envase, &y.pintura, &y.ensaio, &y.cilindro,
                                 &y.osrt_pkey, &y.osrs_pkey})
      r.AddItem(vb::Variant(*v));
    r.AddItem(vb::Variant(0));
    // A null keeps an undecided unit apart from one stored as false.
    r.AddItem(y.aprovado ? vb::Variant(*y.aprovado) : vb::Variant::null());
    r.AddItem(vb::Variant(y.prod_fkey));
    r.AddItem(vb::Variant(y.oser_fkey));
  }
  rptIdent.Populate();
  rptIdent.Redraw();
}

// The number fields a part number can set. Habilitar_Campos_Projeto and the clearing branch of
// cboCodProjeto_Click share this list, so a field added here is unlocked and reset along with the
// others. The pointers refer to the form's own members; the caller owns nothing.
std::vector<ui::NumericEdit*> frmOS_Identificacao_Cilindro::design_numbers() {
  return {&txtFaixa_Carregamento_Minima_Lbs,
          &txtFaixa_Carregamento_Minima_Kg,
          &txtFaixa_Carregamento_Maxima_Lbs,
          &txtFaixa_Carregamento_Maxima_Kg,
          &txtPressao_Normal,
          &txtPressao_Teste,
          &txtPressao_Envase};
}

// Switches the design fields as a group. cboCodProjeto_Click opens them all this way and then
// closes, one by one, those for which the part number gives a value.
void frmOS_Identificacao_Cilindro::Habilitar_Campos_Projeto(bool enabled) {
  for (ui::NumericEdit* n : design_numbers()) n->SetEnabled(enabled);
  for (ui::ComboBox* c : {&cboPressao_Normal_UN, &cboPressao_Teste_UN, &cboPressao_Envase_UN,
                          &cboNorma, &cboInstrumento})
    c->SetEnabled(enabled);
}

// Empties the panel before another unit is shown. It ends with filling_ at false whatever it was
// before, so a caller that goes on filling has to set the flag after this call. unit_key_ is left
// alone; rptIdent_SelectionChanged clears it.
void frmOS_Identificacao_Cilindro::Limpar_Campos() {
  filling_ = true;
  // Emptying cboFabricante also runs its handler, which drops the part numbers of the previous
  // manufacturer.
  for (ui::ComboBox* c : {&cboFabricante, &cboFabricante_Cilindro, &cboCodProjeto,
                          &cboAgenteExtintor, &cboNorma, &cboNaoConformidade})
    c->SetListIndex(-1);
  optAprovado.SetValue(false);
  optNaoAprovado.SetValue(false);
  for (ui::TextBox* t : {&txtNum_Cilindro, &txtMesFabricacao, &txtAnoFabricacao, &txtObsCilindro,
                         &txtMes_UltimoTeste, &txtAno_UltimoTeste, &txtOrigem_Gas})
    t->SetText("");
  for (ui::NumericEdit* n :
       {&txtPressao_Normal, &txtPressao_Teste, &txtQtde_Agente_Lbs, &txtQtde_Agente_Kg,
        &txtFaixa_Carregamento_Minima_Lbs, &txtFaixa_Carregamento_Minima_Kg,
        &txtFaixa_Carregamento_Maxima_Lbs, &txtFaixa_Carregamento_Maxima_Kg, &txtTemperatura_Envase,
        &txtPressao_Envase, &txtPressao_Corrigida, &txtPeso_Vazio_Lbs, &txtPeso_Vazio_Kg,
        &txtPeso_Vazio_Conexao, &txtPeso_Cheio_Conexao, &txtPeso_Cheio_Press_Sem_Conexao_Lbs,
        &txtPeso_Cheio_Press_Sem_Conexao_Kg})
    n->SetValue(0);
  txtPressao_Normal.SetReadOnly(false);
  txtPressao_Teste.SetReadOnly(false);
  cboInstrumento.SetListIndex(-1);
  // Called outright so that the detector's labels, the operator and the test's result and moment
  // are reset even if no detector was selected and the line above raised no Click.
  cboInstrumento_Click();
  Carregar_Verificacoes("");
  Habilitar_Campos_Projeto(true);
  // Has to follow the zeroing of the weights: 0 minus 0 equals the declared 0, so a warning left
  // by the previous unit disappears.
  Verifica_Qtde_Agente();
  filling_ = false;
}

// Puts the selected row's unit into the panel. With no row or an empty key the panel stays blank
// and unit_key_ empty, which Gravar_Identificacao takes as nothing to save.
void frmOS_Identificacao_Cilindro::rptIdent_SelectionChanged() {
  ui::ReportRecord* record = selected_unit(rptIdent);
  const std::string key = record ? cell_text(*record, kcOsrs) : std::string();
  Limpar_Campos();
  unit_key_.clear();
  if (key.empty()) return;
  // Set only now because Limpar_Campos has just put it back to false. Without it, selecting the
  // stored part number could ask the user about replacing the check list.
  filling_ = true;
  if (const std::optional<Cylinder> y = load_cylinder(conn(), key)) {
    // The key must be in place before show_cylinder: selecting the instrument there makes
    // cboInstrumento_Click read the calibration date stored under it. If no cylinder is found, the
    // key stays empty.
    unit_key_ = key;
    show_cylinder(*y, *record);
  }
  filling_ = false;
}

// The order of the steps matters, since several lists write other fields when selected. The
// manufacturer loads the part numbers, the part number writes and locks its design values, and the
// unit's own stored values then go over them. Moving the part number further down would replace
// stored readings with design values.
void frmOS_Identificacao_Cilindro::show_cylinder(const Cylinder& y,
                                                 const ui::ReportRecord& record) {
  select_key(cboFabricante, y.fact_fkey);
  select_key(cboFabricante_Cilindro, y.cil_fact_fkey);
  cboCodProjeto.SetListIndex(-1);
  // This list holds codes without keys, so the search compares text. It relies on cboFabricante
  // having refilled the list above, and a code that isn't there leaves nothing selected.
  if (!y.epncl_fkey.empty())
    for (int i = 0; i < cboCodProjeto.ListCount(); ++i)
      if (cboCodProjeto.List(i) == y.epncl_code) {
        cboCodProjeto.SetListIndex(i);
        break;
      }
  txtNum_Cilindro.SetText(y.cilindro);
  split_month_year(y.mes_ano_fabricacao, txtMesFabricacao, txtAnoFabricacao);
  const ProductFacts product = product_facts(conn(), cell_text(record, kcProduto));
  // The agent stored with the unit wins; the product's agent fills in when the unit has none.
  select_key(cboAgenteExtintor, y.tage_fkey.empty() ? product.tage_fkey : y.tage_fkey);
  select_key(cboNorma, y.nbrt_fkey);
  txtObsCilindro.SetText(y.obs);
  txtPressao_Normal.SetValue(y.pressao_normal);
  txtPressao_Teste.SetValue(y.pressao_teste);
  // Comes before the result on purpose: choosing "approved" runs optAprovado_Click, which clears
  // and disables this list, while "not approved" leaves the selection standing. With no stored
  // result both buttons stay off.
  if (!y.ncon_fkey.empty())
    cboNaoConformidade.SetListIndex(ui::find_key(cboNaoConformidade, y.ncon_fkey));
  if (y.aprovado) (*y.aprovado ? optAprovado : optNaoAprovado).SetValue(true);
  txtQtde_Agente_Lbs.SetValue(y.qtde_lb);
  txtQtde_Agente_Kg.SetValue(y.qtde_kg);
  txtFaixa_Carregamento_Minima_Lbs.SetValue(y.min_lbs);
  txtFaixa_Carregamento_Minima_Kg.SetValue(y.min_kg);
  txtFaixa_Carregamento_Maxima_Lbs.SetValue(y.max_lbs);
  txtFaixa_Carregamento_Maxima_Kg.SetValue(y.max_kg);
  txtTemperatura_Envase.SetValue(y.temperatura);
  txtPressao_Envase.SetValue(y.pressao_envase);
  txtPressao_Corrigida.SetValue(y.pressao_corrigida);
  txtOrigem_Gas.SetText(y.origem_gas);
  txtPeso_Vazio_Lbs.SetValue(y.vazio_lbs);
  txtPeso_Vazio_Kg.SetValue(y.vazio_kg);
  txtPeso_Vazio_Conexao.SetValue(y.vazio_conexao);
  txtPeso_Cheio_Conexao.SetValue(y.cheio_conexao);
  txtPeso_Cheio_Press_Sem_Conexao_Lbs.SetValue(y.cheio_sem_lbs);
  txtPeso_Cheio_Press_Sem_Conexao_Kg.SetValue(y.cheio_sem_kg);
  split_month_year(y.mes_ano_ultimo_teste, txtMes_UltimoTeste, txtAno_UltimoTeste);
  show_pressure_unit(cboPressao_Envase_UN, y.envase_un);
  show_pressure_unit(cboPressao_Corrigida_UN, y.corrigida_un);
  show_pressure_unit(cboPressao_Normal_UN, y.normal_un);
  show_pressure_unit(cboPressao_Teste_UN, y.teste_un);
  calibration_date_ = y.insma_data;
  if (y.insmd_id) {
    select_key(cboInstrumento, std::to_string(*y.insmd_id));
  } else {
    cboInstrumento.SetEnabled(true);
  }
  // The test's result, moment and operator are written after the instrument, because
  // cboInstrumento_Click resets all of them when no instrument is selected.
  optTeste_Conforme.SetValue(false);
  optTeste_Nao_Conforme.SetValue(false);
  if (y.teste_aprovado)
    (*y.teste_aprovado ? optTeste_Conforme : optTeste_Nao_Conforme).SetValue(true);
  if (y.teste_data) {
    dtpData_Aprovacao.SetValue(*y.teste_data);
    dtpHora_Aprovacao.SetValue(*y.teste_data);
  }
  select_key(cboOperador, y.tcpr_fkey);
  // Must follow the agent, whose handler sets the caption of panUnidade. A nominal load of 45 with
  // the unit KG reads "45.00 KG" where the decimal sign is a point.
  panCapacidade.SetCaption(vb::Format(vb::Variant(product.carga_nominal), "Standard") + " " +
                           panUnidade.Caption());
  tick_answers(rptVerificacoes, unit_answers(conn(), y.pkey));
  // The weights were written by the program, so no field has lost the focus and the comparison has
  // to be run by hand.
  Verifica_Qtde_Agente();
}

void frmOS_Identificacao_Cilindro::Verifica_Qtde_Agente() {
  const double filled =
      panel_number(txtPeso_Cheio_Conexao.Value()) - panel_number(txtPeso_Vazio_Conexao.Value());
  panQtde_Agente_Envazado.SetCaption(vb::Format(vb::Variant(filled), "Standard"));
  const double declared = panel_number(txtQtde_Agente_Kg.Value());
  // Subtraction leaves binary remainders: 30.3 minus 20.2 gives 10.100000000000001 as a double,
  // which differs from 10.1 until both are rounded to two places.
  const auto rounded = [](double v) { return Voq_Proc::RoundValue(v, 2); };
  if (rounded(declared) == rounded(filled)) return lblMensagem.SetVisible(false);
  lblMensagem.SetCaption("Atenção, há divergência entre a Quanidade de Agente (" +
                         vb::Format(vb::Variant(declared), "General Number") +
                         " Kg) e o campo E - Qtde de Agente Envazado (" +
                         vb::Format(vb::Variant(filled), "General Number") + " Kg)");
  lblMensagem.SetVisible(true);
}

// Replaces the whole check list on screen. The key is empty when the panel is being cleared or
// when no part number matches.
void frmOS_Identificacao_Cilindro::Carregar_Verificacoes(const std::string& part_number_key) {
  fill_checks(rptVerificacoes, cylinder_checks(conn(), part_number_key));
}

// Loads the default check list of the part number just chosen. It asks first if the unit on show
// already has stored answers; a unit without them gets the new list at once. The store is
// untouched here, since the ticks are read at save time.
void frmOS_Identificacao_Cilindro::Aplicar_Perfil_Verificacoes() {
  const int index = cboCodProjeto.ListIndex();
  const std::optional<PartNumber> p = part_number(conn(), ui::selected_key(cboFabricante),
                                                  index < 0 ? "" : cboCodProjeto.List(index));
  // While the program fills the panel, the list loaded by Limpar_Campos has to stay for
  // tick_answers, and the user must not be asked about a choice they didn't make.
  if (filling_) return;
  // Any answer but yes keeps the present checks, yet cboCodProjeto_Click still goes on to apply
  // the design values.
  if (!unit_key_.empty() && !unit_answers(conn(), unit_key_).empty() &&
      ui::MsgBox("Deseja substituir a definição atual de verificações pela padrão que consta "
                 "configurada?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  Carregar_Verificacoes(p ? p->pkey : std::string());
}

// Part numbers belong to a manufacturer, so changing it discards the chosen one. Code that sets
// both must set the manufacturer first. The blank first entry lets the user go back to no part
// number.
void frmOS_Identificacao_Cilindro::cboFabricante_Click() {
  cboCodProjeto.Clear();
  cboCodProjeto.AddItem("");
  for (const std::string& code : part_numbers(conn(), ui::selected_key(cboFabricante)))
    cboCodProjeto.AddItem(code);
}

// Copies the part number's design values into the panel and locks those it states. The check list
// is handled first, while filling_ still tells whether the user or the program made the choice.
void frmOS_Identificacao_Cilindro::cboCodProjeto_Click() {
  Aplicar_Perfil_Verificacoes();
  // The flag is put back at both exits instead of being set to false: under show_cylinder it is
  // already true, and dropping it here would end that filling halfway.
  const bool was_filling = filling_;
  filling_ = true;
  const int index = cboCodProjeto.ListIndex();
  const std::optional<PartNumber> p = part_number(conn(), ui::selected_key(cboFabricante),
                                                  index < 0 ? "" : cboCodProjeto.List(index));
  // What an earlier part number locked is free again before this one locks its own fields.
  Habilitar_Campos_Projeto(true);
  if (!p) {
    // The filling pressure is left out of the reset, and so is its unit, so both keep what they
    // show when no part number applies.
    for (ui::NumericEdit* n : design_numbers())
      if (n != &txtPressao_Envase) n->SetValue(0);
    cboPressao_Normal_UN.SetListIndex(0);
    cboPressao_Teste_UN.SetListIndex(0);
    cboNorma.SetListIndex(-1);
    cboInstrumento.SetListIndex(-1);
    filling_ = was_filling;
    return;
  }
  // A value above 0 is a design figure and closes the field; 0 means the part number doesn't state
  // one. A min_kg of 10 shows 10 and can't be edited, while 0 shows 0 and stays open for typing.
  const auto design = [](ui::NumericEdit& field, double value) {
    field.SetValue(value);
    if (value > 0) field.SetEnabled(false);
  };
  design(txtFaixa_Carregamento_Minima_Lbs, p->min_lbs);
  design(txtFaixa_Carregamento_Minima_Kg, p->min_kg);
  design(txtFaixa_Carregamento_Maxima_Lbs, p->max_lbs);
  design(txtFaixa_Carregamento_Maxima_Kg, p->max_kg);
  // The unit is locked along with its value, and the value decides. A pressure above 0 closes both
  // fields; with a pressure of 0 a stated unit is preselected, but both stay open.
  const auto pressure = [&](ui::NumericEdit& field, ui::ComboBox& units, double value,
                            const std::string& unit) {
    design(field, value);
    if (!unit.empty()) show_pressure_unit(units, unit);
    if (value > 0) units.SetEnabled(false);
  };
  pressure(txtPressao_Normal, cboPressao_Normal_UN, p->trabalho, p->trabalho_un);
  pressure(txtPressao_Teste, cboPressao_Teste_UN, p->ensaio, p->ensaio_un);
  pressure(txtPressao_Envase, cboPressao_Envase_UN, p->envase, p->envase_un);
  select_key(cboNorma, p->nbrt_fkey);
  // Locked only if the norm was really found in the list; otherwise the user would face an empty
  // field that can't be filled.
  if (cboNorma.ListIndex() >= 0 && !p->nbrt_fkey.empty()) cboNorma.SetEnabled(false);
  // The detector is a proposal: no lock follows, so the user may choose another. The selection
  // also runs cboInstrumento_Click, which shows its calibration.
  select_key(cboInstrumento, p->insmd_id ? std::to_string(*p->insmd_id) : std::string());
  filling_ = was_filling;
}

// The unit of measure follows from the agent and is never typed. With no agent it is blanked
// without asking the database.
void frmOS_Identificacao_Cilindro::cboAgenteExtintor_Click() {
  const std::string key = ui::selected_key(cboAgenteExtintor);
  panUnidade.SetCaption(key.empty() ? std::string() : agent_unit(conn(), key));
}

// Shows the chosen detector with its calibration. The labels are blanked first, so an early return
// leaves nothing of the previous detector. With no detector there is no test to describe, and the
// operator, the result and the moment are reset as well.
void frmOS_Identificacao_Cilindro::cboInstrumento_Click() {
  const std::string id = ui::selected_key(cboInstrumento);
  for (ui::Label* l : {&panInstrumento_Modelo, &panInstrumento_Calibracao, &panInstrumento_Serie,
                       &panInstrumento_Certificado, &panInstrumento_Validade})
    l->SetCaption("");
  if (id.empty()) {
    cboOperador.SetListIndex(-1);
    optTeste_Conforme.SetValue(false);
    optTeste_Nao_Conforme.SetValue(false);
    dtpData_Aprovacao.SetValue(vb::Now());
    dtpHora_Aprovacao.SetValue(vb::Now());
    return;
  }
  // The keys of this list are ids written as decimal text. The empty key has to be dealt with
  // before this point, because std::stol throws on it.
  const long insmd_id = std::stol(id);
  const std::optional<Instrument> ins = instrument(conn(), insmd_id);
  if (!ins) return;
  panInstrumento_Modelo.SetCaption(ins->modelo);
  panInstrumento_Calibracao.SetCaption(ins->ponto);
  panInstrumento_Serie.SetCaption(ins->serie);
  // Read again at each change, because a detector chosen just before may have left its own latest
  // date in the member. For a unit with no stored date this brings back "none", and the new
  // detector's latest calibration is then looked up.
  if (!unit_key_.empty()) calibration_date_ = stored_calibration_date(conn(), unit_key_);
  // The calibration in force: the one the unit was tested under, else the latest. A date with
  // no calibration left shows none, never the previous detector's.
  const std::optional<Calibration> cal =
      calibration(conn(), insmd_id, unit_key_.empty() ? std::nullopt : calibration_date_);
  if (!cal) return;
  // The latest calibration's date is adopted only when no date is stored for the unit. panel()
  // then saves it, so the unit stays tied to that calibration when newer ones are registered.
  if (unit_key_.empty() || !calibration_date_) calibration_date_ = cal->data;
  panInstrumento_Certificado.SetCaption(cal->certificado);
  if (cal->validade)
    panInstrumento_Validade.SetCaption(vb::Format(vb::Variant(*cal->validade), "dd/MM/yyyy"));
}

// An approved unit carries no nonconformity: the list is emptied before being closed, so panel()
// reads an empty ncon_fkey.
void frmOS_Identificacao_Cilindro::optAprovado_Click() {
  cboNaoConformidade.SetListIndex(-1);
  cboNaoConformidade.SetEnabled(false);
}

void frmOS_Identificacao_Cilindro::optNaoAprovado_Click() { cboNaoConformidade.SetEnabled(true); }

// The search is tied to the product of the selected row, so without a row or a product nothing
// happens. This screen has no asset number field, hence the empty second argument.
void frmOS_Identificacao_Cilindro::cmdBuscar_Click() {
  ui::ReportRecord* record = selected_unit(rptIdent);
  const std::string product = record ? cell_text(*record, kcProduto) : std::string();
  if (!product.empty()) Buscar_Ultimo_Registro(product, "", vb::Trim(txtNum_Cilindro.Text()));
}

// Copies the identity of an earlier record of the same customer and product into the panel to save
// typing; nothing is stored until the user saves. That record's filling weights, functional test
// and result are not taken over, since they belong to its own inspection.
void frmOS_Identificacao_Cilindro::Buscar_Ultimo_Registro(const std::string& prod_pkey,
                                                          const std::string& patrimonio,
                                                          const std::string& cilindro) {
  const std::optional<PreviousUnit> p =
      previous_unit(conn(), cust_pkey_, prod_pkey, patrimonio, cilindro, unit_key_);
  if (!p) {
    // A search without a number ends quietly when nothing is found; only a number the user gave
    // deserves a message. The panel is left as it was in both cases.
    if (!vb::Trim(cilindro).empty())
      warn("Último registro para este produto com esse número de cilindro não foi encontrado!");
    return;
  }
  txtNum_Cilindro.SetText(p->cilindro);
  // The manufacturer has to come before the part number search further down, because its handler
  // loads the list searched there.
  select_key(cboFabricante, p->fact_fkey);
  select_key(cboFabricante_Cilindro, p->cil_fact_fkey);
  split_month_year(p->mes_ano_fabricacao, txtMesFabricacao, txtAnoFabricacao);
  split_month_year(p->mes_ano_ultimo_teste, txtMes_UltimoTeste, txtAno_UltimoTeste);
  select_key(cboNorma, p->nbrt_fkey);
  txtObsCilindro.SetText(p->obs);
  txtQtde_Agente_Lbs.SetValue(p->qtde_lb);
  txtQtde_Agente_Kg.SetValue(p->qtde_kg);
  cboCodProjeto.SetListIndex(-1);
  for (int i = 0; !p->epncl_code.empty() && i < cboCodProjeto.ListCount(); ++i)
    if (cboCodProjeto.List(i) == p->epncl_code) {
      cboCodProjeto.SetListIndex(i);
      break;
    }
  // Needs a stored result of false: an earlier record without a result gives no warning. The
  // result of the present unit is left for the user to choose.
  if (p->aprovado && !*p->aprovado)
    warn(
        "ATENÇÃO! O último registro deste Patrimônio/Cilindro encontra-se marcado como "
        "REPROVADO!");
}

// Refuses a cylinder number already used in the same order. The key of the unit on show goes along
// so that its own saved number doesn't count as a duplicate. An empty number passes, so the field
// isn't compulsory.
void frmOS_Identificacao_Cilindro::txtNum_Cilindro_Validate(bool& Cancel) {
  const std::string value = vb::Trim(txtNum_Cilindro.Text());
  ui::ReportRecord* record = selected_unit(rptIdent);
  if (value.empty() || record == nullptr) return;
  if (!number_taken(conn(), NumberKind::CylinderScreenNumber, cell_text(*record, kcOser), value,
                    unit_key_))
    return;
  warn("Já existe um lançamento nesta mesma OS com este mesmo número de cilindro!");
  Cancel = true;
}

// Checks in turn the row, the result and the manufacturer, and stops at the first that is missing.
// A missing row ends quietly, the other two with a message.
void frmOS_Identificacao_Cilindro::cmdSave_Click() {
  if (selected_unit(rptIdent) == nullptr) return;
  if (!optAprovado.Value() && !optNaoAprovado.Value())
    return warn("Selecione a situação do equipamento entre Aprovado ou Não Aprovado primeiro.");
  if (cboFabricante.ListIndex() < 0) return warn("Selecione o fabricante primeiro.");
  Gravar_Identificacao();
}

// Reads the fields into a Cylinder and changes nothing on screen. aprovado receives a value even
// if neither button is on, and it would be false, so the caller must first make sure a result was
// chosen, as Gravar_Identificacao does.
Cylinder frmOS_Identificacao_Cilindro::panel() const {
  Cylinder y;
  y.pkey = unit_key_;
  // The list gives only the code, so the key is looked up by manufacturer and code. Without either
  // of them, or without a match, epncl_fkey stays empty.
  const int index = cboCodProjeto.ListIndex();
  if (index >= 0 && cboFabricante.ListIndex() >= 0)
    if (const std::optional<PartNumber> p =
            part_number(conn(), ui::selected_key(cboFabricante), cboCodProjeto.List(index)))
      y.epncl_fkey = p->pkey;
  y.fact_fkey = ui::selected_key(cboFabricante);
  y.cil_fact_fkey = ui::selected_key(cboFabricante_Cilindro);
  y.cilindro = txtNum_Cilindro.Text();
  y.mes_ano_fabricacao = join_month_year(txtMesFabricacao.Text(), txtAnoFabricacao.Text());
  y.tage_fkey = ui::selected_key(cboAgenteExtintor);
  y.nbrt_fkey = ui::selected_key(cboNorma);
  y.obs = txtObsCilindro.Text();
  y.pressao_normal = panel_number(txtPressao_Normal.Value());
  y.pressao_teste = panel_number(txtPressao_Teste.Value());
  y.ncon_fkey = ui::selected_key(cboNaoConformidade);
  y.aprovado = optAprovado.Value();
  y.qtde_lb = panel_number(txtQtde_Agente_Lbs.Value());
  y.qtde_kg = panel_number(txtQtde_Agente_Kg.Value());
  y.min_lbs = panel_number(txtFaixa_Carregamento_Minima_Lbs.Value());
  y.min_kg = panel_number(txtFaixa_Carregamento_Minima_Kg.Value());
  y.max_lbs = panel_number(txtFaixa_Carregamento_Maxima_Lbs.Value());
  y.max_kg = panel_number(txtFaixa_Carregamento_Maxima_Kg.Value());
  y.temperatura = panel_number(txtTemperatura_Envase.Value());
  y.pressao_envase = panel_number(txtPressao_Envase.Value());
  y.pressao_corrigida = panel_number(txtPressao_Corrigida.Value());
  y.origem_gas = txtOrigem_Gas.Text();
  y.vazio_lbs = panel_number(txtPeso_Vazio_Lbs.Value());
  y.vazio_kg = panel_number(txtPeso_Vazio_Kg.Value());
  y.vazio_conexao = panel_number(txtPeso_Vazio_Conexao.Value());
  y.cheio_conexao = panel_number(txtPeso_Cheio_Conexao.Value());
  y.cheio_sem_lbs = panel_number(txtPeso_Cheio_Press_Sem_Conexao_Lbs.Value());
  y.cheio_sem_kg = panel_number(txtPeso_Cheio_Press_Sem_Conexao_Kg.Value());
  y.mes_ano_ultimo_teste = join_month_year(txtMes_UltimoTeste.Text(), txtAno_UltimoTeste.Text());
  y.envase_un = cboPressao_Envase_UN.Text();
  y.corrigida_un = cboPressao_Corrigida_UN.Text();
  y.normal_un = cboPressao_Normal_UN.Text();
  y.teste_un = cboPressao_Teste_UN.Text();
  // The test's details are taken only when a detector is chosen. The pickers show a date even when
  // no test was made, so without this condition that date would be saved as a test.
  const std::string detector = ui::selected_key(cboInstrumento);
  if (!detector.empty()) {
    y.insmd_id = std::stol(detector);
    y.insma_data = calibration_date_;
    // With neither button on, teste_aprovado stays unset, so a test without a result isn't stored
    // as a failed one.
    if (optTeste_Conforme.Value() || optTeste_Nao_Conforme.Value())
      y.teste_aprovado = optTeste_Conforme.Value();
    y.tcpr_fkey = ui::selected_key(cboOperador);
    // The test's moment: the date of the one picker and the time of the other, seconds 0.
    const vb::DateTime d = dtpData_Aprovacao.Date(), t = dtpHora_Aprovacao.Date();
    y.teste_data = vb::DateTime::from_parts(d.year(), d.month(), d.day(), t.hour(), t.minute());
  }
  return y;
}

// Repeats the check of the result because the method can be reached without cmdSave_Click, and
// panel() would turn a missing choice into false. After saving, the row is updated in place
// instead of reloading the order, so the selection and the panel stay as they are.
void frmOS_Identificacao_Cilindro::Gravar_Identificacao() {
  if ((!optAprovado.Value() && !optNaoAprovado.Value()) || unit_key_.empty()) return;
  if (!may_edit_units()) return;
  const SaveOutcome outcome = save_cylinder(conn(), panel(), ticked_checks(rptVerificacoes));
  // A refused save shows the reason given by save_cylinder and leaves the grid's icon and result
  // as they were.
  if (!outcome.saved) return warn(outcome.message);
  for (int r = 0; r < rptIdent.Records().Count(); ++r) {
    ui::ReportRecord& rec = rptIdent.Records().Record(r);
    if (cell_text(rec, kcOsrs) != unit_key_) continue;
    // Green whatever the result, by the same rule as in fill_grid: the icon says that a result
    // exists.
    rec.Item(kcOK).SetIcon(kImageGreen);
    rec.Item(kcAprovado).SetValue(vb::Variant(optAprovado.Value()));
    break;
  }
  rptIdent.Redraw();
}

// Works on the key in the selected row and not on unit_key_, so a row whose cylinder could not be
// loaded can be removed too. The confirmation comes first, and the permission is checked only
// after the user agrees.
void frmOS_Identificacao_Cilindro::cmdExcluir_Click() {
  ui::ReportRecord* record = selected_unit(rptIdent);
  if (record == nullptr || cell_text(*record, kcOsrs).empty()) return;
  if (!confirm_removal(tskDialog) || !may_remove_units()) return;
  // A false return means the unit was already gone. The order is reloaded either way, so the grid
  // again shows what is stored and the panel lets go of the removed unit.
  if (!remove_unit(conn(), UnitKind::Cylinder, cell_text(*record, kcOsrs),
                   "frmOS_Identificacao_Cilindro.cmdExcluir_Click()"))
    warn("Este cilindro já foi excluído por outro usuário.");
  VoqLoad(oser_pkey_);
}

// Goes by the order's key, so no row has to be selected.
void frmOS_Identificacao_Cilindro::cmdPrint_Etiquetas_Click() {
  print_identification(Caption(), "Etiqueta_Cilindro.rpt",
                       print_selection(PrintScope::Order, oser_pkey_));
}

// Uses the same label report as the whole order, narrowed to one unit. An empty key from
// unit_to_print means there is nothing to print.
void frmOS_Identificacao_Cilindro::cmdPrint_Unico_Click() {
  const std::string unit = unit_to_print(rptIdent, kcOsrs);
  if (!unit.empty())
    print_identification(Caption(), "Etiqueta_Cilindro.rpt",
                         print_selection(PrintScope::Unit, unit));
}

// The report file is the one used for the whole order's certificates; the selection passed along
// is what limits it to this unit.
void frmOS_Identificacao_Cilindro::cmdPrintCertificado_Click() {
  const std::string unit = unit_to_print(rptIdent, kcOsrs);
  if (!unit.empty())
    print_identification(Caption(), "OS_Certificado_Agente_Limpo_All.rpt",
                         print_selection(PrintScope::Unit, unit));
}

// The whole order's certificates, asked from a unit of it.
void frmOS_Identificacao_Cilindro::cmdPrintCertificado_Todos_Click() {
  // The unit's key serves only as a gate here; the print itself goes by the order.
  if (unit_to_print(rptIdent, kcOsrs).empty()) return;
  print_identification(Caption(), "OS_Certificado_Agente_Limpo_All.rpt",
                       print_selection(PrintScope::Order, oser_pkey_));
}

// An earlier instance is dropped first, so no state of another order remains. Load fills the lists
// that VoqLoad selects from, and ShowModal comes last because it holds control until the form
// closes. The reference f must not be used after the final unload.
void open_cylinder_identification(const std::string& oser_pkey) {
  Forms().unload<frmOS_Identificacao_Cilindro>();
  frmOS_Identificacao_Cilindro& f = Forms().renew<frmOS_Identificacao_Cilindro>();
  f.Load();
  f.VoqLoad(oser_pkey);
  f.ShowModal();
  Forms().unload<frmOS_Identificacao_Cilindro>();
}

}  // namespace services::inspection
