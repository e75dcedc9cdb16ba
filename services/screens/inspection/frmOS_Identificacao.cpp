/*
 * Identifies the extinguishers of one service order: a grid lists the units, and a three-tab panel
 * edits the selected one and saves it. The entry function at the end loads the form, then hands it
 * the order; the grid is filled, and each selection change clears the panel and reloads it from
 * the database. Choosing a manufacturer, project code, agent or result sets off handlers that
 * refill other fields, so assignments must follow that order. filling_ and loading_ hold those
 * handlers back while code writes to the panel. unit_key_ names the unit a save writes to, and is
 * empty when none is loaded.
 */
#include "services/screens/inspection/frmOS_Identificacao.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/screens/inspection/identification_frame.h"

namespace services::inspection {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Returns nothing, so a void handler can write "return warn(...)" to refuse and leave in one
// statement.
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A panel number as the panel reads it: cut to two decimals.
double panel_number(double v) { return Marn_Generic::SqlNumberValue(db::Value(v), 2); }
// Panel texts and panel values go through the same cut, so a typed year or charge compares on
// equal terms with one read from a numeric field.
double panel_number(const std::string& text) {
  return Marn_Generic::SqlNumberValue(db::Value(vb::Trim(text)), 2);
}

// False for an empty text, so a caller that also limits the length can pass the text to std::stoi
// without it throwing.
bool all_digits(const std::string& t) {
  return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

// A year as a date's year takes it: four digits, 1 January of it a valid date.
std::optional<int> typed_year(const std::string& text) {
  const std::string t = vb::Trim(text);
  // The length is tested on the trimmed text: " 2019 " passes, "19" and "02019" do not.
  if (t.size() != 4 || !all_digits(t)) return std::nullopt;
  const int y = std::stoi(t);
  // In VB, DateSerial takes the years 0 to 99 as two-digit ones, so "0099" would turn into a year
  // of another century; it is refused here.
  if (y < 100) return std::nullopt;
  return y;
}

// A month "1".."12" (with or without its leading zero) as two digits; none for any other text.
std::optional<std::string> typed_month(const std::string& text) {
  const std::string t = vb::Trim(text);
  if (t.empty() || t.size() > 2 || !all_digits(t)) return std::nullopt;
  const int m = std::stoi(t);
  // Both "7" and "07" give "07"; "0", "00" and "13" give none.
  if (m < 1 || m > 12) return std::nullopt;
  return Voq_Proc::ZeroFill(t, 2);
}

std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }

// A width of 0 makes a hidden column: its cell is still read by index, as kcOsrs is, but does not
// appear. Columns start out read-only, and lay_out opens the seal column again afterwards.
void column(ui::ReportControl& grid, int index, const char* caption, int width) {
  ui::ReportColumn& c = grid.Columns().Add(index, caption, width, width > 0);
  c.SetEditable(false);
  if (width == 0) c.SetVisible(false);
}

}  // namespace

// The columns and limits are set before connect() attaches the handlers, so building the screen
// cannot run them. Key preview lets the form see F2 whichever control has the focus.
frmOS_Identificacao::frmOS_Identificacao() : ui::Form("frmOS_Identificacao") {
  SetCaption("Identificação dos Equipamentos");
  SetKeyPreview(true);
  lay_out();
  connect();
}

// Sets captions, text limits, positions and grid columns. Nothing here depends on an order, so it
// runs once, from the constructor.
void frmOS_Identificacao::lay_out() {
  tabPainel.SetTabCaption(0, "Identificação");
  tabPainel.SetTabCaption(1, "Medições");
  tabPainel.SetTabCaption(2, "Resultado e Verificações");
  // Two characters for a month and four for a year, the longest texts typed_month and typed_year
  // accept.
  for (ui::TextBox* t : {&txtMesFabricacao, &txtMes_Ultimo_Teste}) t->SetMaxLength(2);
  for (ui::TextBox* t : {&txtAnoFabricacao, &txtAno_Ultimo_Teste}) t->SetMaxLength(4);
  for (ui::TextBox* t : {&txtNum_Patrimonio, &txtNum_Cilindro, &txtVivi, &txtFaixaTemp})
    t->SetMaxLength(30);
  for (ui::TextBox* t : {&txtCapacidade, &txtRastreabilidadeAgente, &txtComponentes})
    t->SetMaxLength(60);
  txtObsCilindro.SetMaxLength(200);
  ui::Placement(fraUnidades)
      .buttons({cmdRptPreview, cmdField, cmdCollapse, cmdExpand, cmdExportCSV, cmdSearch_Patrim,
                cmdExcluir})
      .wide(rptIdent);
  ui::Placement(tabPainel, 0)
      .row()
      .field("Fabricante:", cboFabricante)
      .field("Código de Projeto:", cboCodProjeto)
      .done()
      .row()
      .field("N°. Patrimonio:", txtNum_Patrimonio)
      .field(cmdBuscar_Patrimonio)
      .field("N° do Cilindro:", txtNum_Cilindro)
      .field(cmdBuscar_Cilindro)
      .done()
      .row()
      .field("Mês/Ano Fabricação:", txtMesFabricacao)
      .field(txtAnoFabricacao)
      .field("Vivi:", txtVivi)
      .done()
      .field(chkSem_Vivi)
      .row()
      .field("Agente Extintor:", cboAgenteExtintor)
      .field("Norma:", cboNorma)
      .done()
      .row()
      .field("Unidade Medida do Agente:", panUnidade)
      .field("Carga Nominal:", panCapacidade)
      .done()
      .row()
      .field("Capacidade Extintora:", txtCapacidade)
      .field("Rastreabilidade Agente:", txtRastreabilidadeAgente)
      .done()
      .row()
      .field("Componentes:", txtComponentes)
      .field("Observações Cilindro:", txtObsCilindro)
      .done();
  ui::Placement(tabPainel, 1)
      .row()
      .field("Tara Declarada (Kg):", txtTara_Declarada)
      .field("Tara Aferida (Kg):", txtTara_Aferida)
      .done()
      .row()
      .field("Peso Cil. Vazio (PV):", txtPesoCilVazio)
      .field("Peso Cil. Cheio (PC)", txtPesoCilCheio)
      .done()
      .row()
      .field("Perda Massa (KG):", txtPerdaMassa)
      .field("Volume(L) V=PC-PV", txtVolume)
      .done()
      .row()
      .field("Cap. Max. 0.68xV(KG)", txtCapMaxima)
      .field("Faixa Temp", txtFaixaTemp)
      .done()
      .row()
      .field("Pressão Trabalho (KGF/CM²):", txtPressao_Normal)
      .field("Pressão Teste (KGF/CM²):", txtPressao_Teste)
      .done()
      .row()
      .field("Exp. Total", txtExpTotal)
      .field("Exp. Perm", txtExpPerm)
      .done()
      .row()
      .field("%Deformação", txtPercDeform)
      .field("Exp. Elast.", txtExpElast)
      .done();
  ui::Placement(tabPainel, 2)
      .row()
      .field(optAprovado)
      .field(optNaoAprovado)
      .field(cboNaoConformidade)
      .done()
      .row()
      .field("Mês/Ano Último Teste:", txtMes_Ultimo_Teste)
      .field(txtAno_Ultimo_Teste)
      .field("Próximo Teste:", panProximoTeste)
      .done()
      .row()
      .field("Próxima Manutenção:", dtpProximaManutencao)
      .field(panNA_ProximaManutencao)
      .done()
      .wide(rptVerificacoes);
  ui::Placement(*this)
      .wide(fraUnidades)
      .wide(tabPainel)
      .buttons({lblEtiquetas, cmdPrint_Etiquetas, cmdPrint_Unico})
      .buttons({cmdSave, cmdFechar});

  column(rptIdent, kcOK, "OK", 3);
  column(rptIdent, kcCodigo, "Código", 10);
  column(rptIdent, kcEquipamento, "Equipamento", 29);
  column(rptIdent, kcAtividade, "Atividade", 28);
  column(rptIdent, kcPatrimonio, "N° Patrimonio", 10);
  column(rptIdent, kcCilindro, "N° Cilindro", 10);
  column(rptIdent, kcVivi, "Vivi", 10);
  // The keys and the result of each unit travel in hidden columns. Their indexes run without a gap
  // from kcOsrt to kcOser, and fill_grid adds its cells in the same sequence; a new column has to
  // be added in both places.
  for (int c = kcOsrt; c <= kcOser; ++c) column(rptIdent, c, "", 0);
  // Editing in the grid needs both this column flag and the grid's own permission on the next
  // line; the other columns stay closed.
  rptIdent.Columns().Find(kcVivi)->SetEditable(true);
  rptIdent.SetAllowEdit(true);
  add_status_images(imgColumn);
  rptIdent.SetIcons(&imgColumn);

  set_up_check_grid(rptVerificacoes);
}

// Attaches the handlers to the controls. Each one captures this, so the handlers and the controls
// share the form's lifetime.
void frmOS_Identificacao::connect() {
  rptIdent.SelectionChanged = [this] { Carregar_Extintor(); };
  // Runs before an edited seal enters the cell. A seal in use is refused and the edit cancelled;
  // otherwise the trimmed text replaces what was typed.
  rptIdent.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& c, ui::ReportRecordItem&,
                                  vb::Variant& value, bool& cancel) {
    if (c.ItemIndex() != kcVivi) return;
    const std::string seal = vb::Trim(value.text_or_empty());
    if (Verifica_Vivi(seal)) {
      warn("Este selo já foi utilizado em outro lançamento!");
      cancel = true;
      return;
    }
    value = vb::Variant(seal);
  };
  // Copies the accepted seal into the panel, because saving reads txtVivi and not the grid.
  // txtVivi_Validate does the same in the other direction.
  rptIdent.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn& c, ui::ReportRecordItem& item) {
    if (c.ItemIndex() != kcVivi) return;
    item.SetCaption(vb::Trim(item.Value().text_or_empty()));
    txtVivi.SetText(vb::Trim(item.Value().text_or_empty()));
  };
  cboFabricante.Click = [this] { cboFabricante_Click(); };
  cboCodProjeto.Click = [this] { cboCodProjeto_Click(); };
  cboAgenteExtintor.Click = [this] { cboAgenteExtintor_Click(); };
  optAprovado.Click = [this] { optAprovado_Click(); };
  optNaoAprovado.Click = [this] { optNaoAprovado_Click(); };
  txtVivi.Validate = [this](bool& cancel) { txtVivi_Validate(cancel); };
  txtNum_Cilindro.Validate = [this](bool& cancel) { txtNum_Cilindro_Validate(cancel); };
  txtNum_Patrimonio.Validate = [this](bool& cancel) { txtNum_Patrimonio_Validate(cancel); };
  txtAno_Ultimo_Teste.LostFocus = [this] { txtAno_Ultimo_Teste_LostFocus(); };
  // The derived values are recalculated on leaving a field, not at each keystroke, so a half-typed
  // number raises no warning.
  for (ui::NumericEdit* n : {&txtPesoCilVazio, &txtPesoCilCheio})
    n->LostFocus = [this] { Calcular_Volume(); };
  cmdBuscar_Patrimonio.Click = [this] { look_up(true); };
  cmdBuscar_Cilindro.Click = [this] { look_up(false); };
  // Enter in either number field does the same lookup as the button beside it.
  txtNum_Patrimonio.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) look_up(true);
  };
  txtNum_Cilindro.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) look_up(false);
  };
  for (ui::NumericEdit* n : {&txtTara_Declarada, &txtTara_Aferida})
    n->LostFocus = [this] { Calcular_Perda_Massa(); };
  for (ui::NumericEdit* n : {&txtExpPerm, &txtExpTotal})
    n->LostFocus = [this] { Calcular_Deformacao(); };
  month_moves_to_year(txtMesFabricacao, txtAnoFabricacao);
  month_moves_to_year(txtMes_Ultimo_Teste, txtAno_Ultimo_Teste);
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdPrint_Etiquetas.Click = [this] { cmdPrint_Etiquetas_Click(); };
  cmdPrint_Unico.Click = [this] { cmdPrint_Unico_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdSearch_Patrim.Click = [this] { cmdSearch_Patrim_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdField.Click = [this] { cmdField_Click(); };
  cmdCollapse.Click = [this] { collapse_groups(rptIdent); };
  cmdExpand.Click = [this] { expand_groups(rptIdent); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
}

// Fills the lists that do not depend on a unit. This must happen before VoqLoad, since load_panel
// finds its entries by key in them. The project codes are missing here because they depend on the
// manufacturer and are filled by cboFabricante_Click.
void frmOS_Identificacao::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (const Entry& e : factories(conn())) ui::add_keyed(cboFabricante, e.text, e.key);
  for (const Entry& e : nonconformities(conn())) ui::add_keyed(cboNaoConformidade, e.text, e.key);
  for (const Entry& e : agents(conn())) ui::add_keyed(cboAgenteExtintor, e.text, e.key);
  // The blank entry with an empty key lets the user go back to no standard.
  ui::add_keyed(cboNorma, "", "");
  for (const Entry& e : norms(conn())) ui::add_keyed(cboNorma, e.text, e.key);
}

// Closes the screen when the order has no forecast date or no units. It relies on VoqLoad having
// set the order and filled the grid, so the form may only be shown after that call. The first
// refusal returns, so only one message appears.
void frmOS_Identificacao::Form_Activate() {
  const std::optional<OrderDates> order = order_dates(conn(), oser_pkey_);
  if (!order || !order->previsao) {
    warn(
        "A Ordem de Serviço está com o campo Previsão de Atendimento em branco, o que impede o "
        "cálculo de Próximo Teste, Próxima Manutenção e, consequentemente, a identificação dos "
        "extintores.");
    Unload();
    return;
  }
  if (rptIdent.Records().Count() == 0) {
    warn("Não existe nenhum equipamento separado para identificação.");
    Unload();
  }
}

void frmOS_Identificacao::Form_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == ui::vbKeyF2) cmdSave_Click();
}

// Loads an order, and loads it again after a removal. The order key is set first because
// Limpar_Campos takes its default date from it; the customer is kept for the search of earlier
// records in Buscar_Ultimo_Registro.
void frmOS_Identificacao::VoqLoad(const std::string& sOser_Pkey) {
  oser_pkey_ = sOser_Pkey;
  const std::optional<OrderDates> order = order_dates(conn(), oser_pkey_);
  cust_pkey_ = order ? order->customer : std::string();
  Limpar_Campos();
  fill_grid();
  Carregar_Extintor();
}

// Rebuilds the rows from the database. Cells have no names, only positions, so the AddItem calls
// must keep the order of the kc column indexes.
void frmOS_Identificacao::fill_grid() {
  rptIdent.Records().DeleteAll();
  for (const UnitRow& u : extinguisher_units(conn(), oser_pkey_)) {
    ui::ReportRecord& r = rptIdent.Records().Add();
    // Green means that a result was recorded, approved or not; red means that the unit still waits
    // for one.
    r.AddItem(vb::Variant(std::string())).SetIcon(u.aprovado.has_value() ? kImageGreen : kImageRed);
    for (const std::string* v :
         {&u.code, &u.equipment, &u.activity_desc, &u.patrimonio, &u.cilindro})
      r.AddItem(vb::Variant(*v)).SetEditable(false);
    // The one visible text cell left open to editing, marked by a grey background.
    r.AddItem(vb::Variant(u.vivi)).SetBackColor(ui::RGB(224, 224, 224));
    for (const std::string* v : {&u.osrt_pkey, &u.osrs_pkey, &u.oper_fkey})
      r.AddItem(vb::Variant(*v)).SetEditable(false);
    // Null keeps "no result yet" apart from "not approved".
    r.AddItem(u.aprovado ? vb::Variant(*u.aprovado) : vb::Variant::null()).SetEditable(false);
    r.AddItem(vb::Variant(u.prod_fkey)).SetEditable(false);
    r.AddItem(vb::Variant(u.oser_fkey)).SetEditable(false);
  }
  rptIdent.Populate();
  rptIdent.Redraw();
}

// Moves the grid to the unit with this number. Whether one was found is ignored, so a number that
// is not in the order brings no message.
void frmOS_Identificacao::Buscar_Patrimonio(const std::string& sPatrimonio) {
  (void)focus_matching(rptIdent, kcPatrimonio, sPatrimonio);
}

// Empties the panel. Setting a list index runs the list's Click handler, so filling_ is raised to
// keep Aplicar_Perfil_Verificacoes from asking questions meanwhile. The earlier value is put back
// rather than false, so a caller that had already raised the flag keeps it.
void frmOS_Identificacao::Limpar_Campos() {
  const bool was_filling = filling_;
  filling_ = true;
  for (ui::ComboBox* c :
       {&cboFabricante, &cboCodProjeto, &cboAgenteExtintor, &cboNorma, &cboNaoConformidade})
    c->SetListIndex(-1);
  optAprovado.SetValue(false);
  optNaoAprovado.SetValue(false);
  chkSem_Vivi.SetValue(0);
  for (ui::TextBox* t :
       {&txtNum_Patrimonio, &txtNum_Cilindro, &txtMesFabricacao, &txtAnoFabricacao, &txtVivi,
        &txtCapacidade, &txtRastreabilidadeAgente, &txtComponentes, &txtObsCilindro, &txtFaixaTemp,
        &txtMes_Ultimo_Teste, &txtAno_Ultimo_Teste})
    t->SetText("");
  for (ui::NumericEdit* n :
       {&txtTara_Declarada, &txtTara_Aferida, &txtPesoCilVazio, &txtPesoCilCheio, &txtPerdaMassa,
        &txtVolume, &txtCapMaxima, &txtPressao_Normal, &txtPressao_Teste, &txtExpTotal, &txtExpPerm,
        &txtPercDeform, &txtExpElast})
    n->SetValue(0);
  // The next maintenance starts at twelve months after the order's forecast date, or after the
  // server's date when there is none: a forecast of 15 March 2024 gives 15 March 2025. With no
  // order key the query is skipped.
  const std::optional<vb::DateTime> base = oser_pkey_.empty() ? std::nullopt : base_date();
  dtpProximaManutencao.SetValue(vb::DateAdd("m", 12, base.value_or(Marn_Generic::GetServerDate())));
  // Choosing a project code locks the pressures; the next unit must start with them open.
  txtPressao_Normal.SetReadOnly(false);
  txtPressao_Teste.SetReadOnly(false);
  // The check grid goes back to the list for no agent, no activity and not approved, so the
  // previous unit's profile does not stay.
  Carregar_Verificacoes("", "", false);
  filling_ = was_filling;
}

// Shows the selected unit, or an empty panel when there is no row, no key or no stored unit. In
// those cases unit_key_ stays empty, and Gravar_Identificacao then writes nothing.
void frmOS_Identificacao::Carregar_Extintor() {
  ui::ReportRecord* record = selected_unit(rptIdent);
  Limpar_Campos();
  unit_key_.clear();
  if (record == nullptr) return;
  const std::string key = cell_text(*record, kcOsrs);
  if (key.empty()) return;
  const bool was_filling = filling_;
  filling_ = true;
  const std::optional<Unit> unit = load_unit(conn(), key);
  if (unit) {
    // filling_ only holds back the check profile; loading_ also stops cboCodProjeto_Click, which
    // would otherwise replace the unit's saved values with those of the project code.
    loading_ = true;
    unit_key_ = key;
    load_panel(*unit, *record);
    loading_ = false;
  }
  filling_ = was_filling;
}

// Copies a stored unit into the panel. The order matters: the manufacturer fills the code list,
// the agent sets the unit caption, and the last test's year feeds the next test. Carregar_Extintor
// must have raised both flags first.
void frmOS_Identificacao::load_panel(const Unit& u, const ui::ReportRecord& record) {
  // Passing through -1 makes the next assignment a change even if the same entry was selected, and
  // a unit without a manufacturer ends with none.
  cboFabricante.SetListIndex(-1);
  if (!u.fact_fkey.empty()) cboFabricante.SetListIndex(ui::find_key(cboFabricante, u.fact_fkey));
  cboCodProjeto.SetListIndex(-1);
  if (!u.ecpj_fkey.empty() && !u.ecpj_code.empty()) {
    // The code list holds texts and no keys, and a generic code is listed with an asterisk, so a
    // generic code 123 has to be looked for as "*123". A code no longer in the list leaves the
    // field unselected.
    const std::string shown = (u.ecpj_generic ? "*" : "") + u.ecpj_code;
    for (int i = 0; i < cboCodProjeto.ListCount(); ++i)
      if (cboCodProjeto.List(i) == shown) {
        cboCodProjeto.SetListIndex(i);
        break;
      }
  }
  txtNum_Patrimonio.SetText(u.patrimonio);
  txtNum_Cilindro.SetText(u.cilindro);
  split_month_year(u.mes_ano_fabricacao, txtMesFabricacao, txtAnoFabricacao);
  const ProductFacts product = product_facts(conn(), cell_text(record, kcProduto));
  // The agent saved with the unit wins; the product's agent fills in for a unit that has none yet.
  const std::string agent = u.tage_fkey.empty() ? product.tage_fkey : u.tage_fkey;
  cboAgenteExtintor.SetListIndex(ui::find_key(cboAgenteExtintor, agent));
  cboNorma.SetListIndex(-1);
  cboNorma.SetListIndex(ui::find_key(cboNorma, u.nbrt_fkey));
  txtVivi.SetText(u.vivi);
  txtCapacidade.SetText(u.capacidade);
  txtRastreabilidadeAgente.SetText(u.rastreabilidade);
  txtComponentes.SetText(u.componentes);
  txtObsCilindro.SetText(u.obs_cilindro);
  txtTara_Declarada.SetValue(u.tara);
  txtTara_Aferida.SetValue(u.tara_aferida);
  txtPesoCilVazio.SetValue(u.peso_vazio);
  txtPesoCilCheio.SetValue(u.peso_cheio);
  txtPerdaMassa.SetValue(u.perda_massa);
  txtVolume.SetValue(u.volume);
  txtCapMaxima.SetValue(u.capacidade_max);
  // Working and test pressures are shown for the pressure test activity and as 0 for the others.
  // cmdSave_Click requires both to be above 0 for that same activity.
  const bool pressure_test = activity_key(cell_text(record, kcOper)) == kActivityPressureTest;
  txtPressao_Normal.SetValue(pressure_test ? u.pressao_normal : 0);
  txtPressao_Teste.SetValue(pressure_test ? u.pressao_teste : 0);
  txtExpTotal.SetValue(u.exp_total);
  txtExpPerm.SetValue(u.exp_perm);
  txtPercDeform.SetValue(u.perc_deform);
  txtExpElast.SetValue(u.exp_elast);
  txtFaixaTemp.SetText(u.faixa_temp);
  cboNaoConformidade.SetListIndex(
      u.ncon_fkey.empty() ? -1 : ui::find_key(cboNaoConformidade, u.ncon_fkey));
  // Without a recorded result neither option is set here, and cmdSave_Click refuses to save until
  // one is chosen.
  if (u.aprovado) {
    optAprovado.SetValue(*u.aprovado);
    optNaoAprovado.SetValue(!*u.aprovado);
  }
  chkSem_Vivi.SetValue(u.sem_vivi ? 1 : 0);
  txtAno_Ultimo_Teste.SetText(u.ultimo_teste);
  txtMes_Ultimo_Teste.SetText(u.ultimo_teste_mes);
  // Comes after the year of the last test, which it reads from its text field.
  Calcular_Proximo_Teste();
  // A date stored by an earlier save is shown again, so saving once more keeps it.
  if (u.proxima_manutencao) dtpProximaManutencao.SetValue(*u.proxima_manutencao);
  // The unit of measure was put into panUnidade by cboAgenteExtintor_Click when the agent was
  // selected above, so this line cannot move before that.
  panCapacidade.SetCaption(standard(product.carga_nominal) + " " + panUnidade.Caption());
  // With filling_ raised no profile was applied, so the grid still holds the list from
  // Limpar_Campos; the stored answers are ticked on that list.
  tick_answers(rptVerificacoes, unit_answers(conn(), u.pkey));
}

void frmOS_Identificacao::Carregar_Verificacoes(const std::string& agent,
                                                const std::string& activity, bool approved) {
  fill_checks(rptVerificacoes, extinguisher_checks(conn(), agent, activity, approved));
}

// Replaces the check list with the configured one for the agent, activity and result now in the
// panel. It runs when the user changes the agent or the result. If the unit already has stored
// answers the user must agree first; any answer but Yes keeps the present list.
void frmOS_Identificacao::Aplicar_Perfil_Verificacoes() {
  const std::string agent = ui::selected_key(cboAgenteExtintor);
  const std::string activity = selected_activity();
  const bool approved = optAprovado.Value();
  // Stops here while code is writing to the panel. This covers cboCodProjeto_Click too: an agent
  // set by a project code does not bring in a new profile.
  if (filling_) return;
  if (!unit_key_.empty() && !unit_answers(conn(), unit_key_).empty() &&
      ui::MsgBox("Deseja substituir a definição atual de verificações pela padrão que consta "
                 "configurada?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  Carregar_Verificacoes(agent, activity, approved);
}

// Approval shows the maintenance date and clears and locks the nonconformity, so an approved unit
// cannot be saved with one chosen earlier. The date's visibility is more than display:
// Gravar_Identificacao tests it before storing the date.
void frmOS_Identificacao::optAprovado_Click() {
  dtpProximaManutencao.SetVisible(true);
  panNA_ProximaManutencao.SetVisible(false);
  cboNaoConformidade.SetListIndex(-1);
  cboNaoConformidade.SetEnabled(false);
  if (!loading_) Aplicar_Perfil_Verificacoes();
}

// The opposite state: no maintenance date applies, and a nonconformity may be chosen.
void frmOS_Identificacao::optNaoAprovado_Click() {
  panNA_ProximaManutencao.SetVisible(true);
  dtpProximaManutencao.SetVisible(false);
  cboNaoConformidade.SetEnabled(true);
  if (!loading_) Aplicar_Perfil_Verificacoes();
}

// Refills the codes for the chosen manufacturer, which drops any code selected before. Callers
// therefore select the manufacturer first and the code second.
void frmOS_Identificacao::cboFabricante_Click() {
  cboCodProjeto.Clear();
  // The blank entry is always index 0. Other methods count on it: index 0 or below means no
  // project code, and a refused code falls back to 0.
  cboCodProjeto.AddItem("");
  for (const std::string& code : project_codes(conn(), ui::selected_key(cboFabricante)))
    cboCodProjeto.AddItem(code);
}

// Checks the chosen code against the selected unit's product and, if agent and charge agree,
// copies its capacity, pressures, agent and standard into the panel.
void frmOS_Identificacao::cboCodProjeto_Click() {
  // A stored unit's code is shown as it was saved, with the values saved beside it.
  if (loading_) return;
  const bool was_filling = filling_;
  filling_ = true;
  // Puts filling_ back on each of the returns below. When a refusal runs this handler a second
  // time, the inner run restores true and the outer one the original value.
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{filling_, was_filling};
  const int index = cboCodProjeto.ListIndex();
  if (index < 0) {
    txtPressao_Normal.SetReadOnly(false);
    txtPressao_Teste.SetReadOnly(false);
    return;
  }
  const std::string text = cboCodProjeto.List(index);
  // The pressures of a chosen code are not typed by hand; the blank entry opens them again.
  txtPressao_Normal.SetReadOnly(!text.empty());
  txtPressao_Teste.SetReadOnly(!text.empty());
  const std::optional<ProjectCode> code =
      project_code(conn(), text, ui::selected_key(cboFabricante));
  // With no code found for the text, the values an earlier code may have left are cleared.
  if (!code) {
    txtCapacidade.SetText("");
    txtPressao_Normal.SetValue(0);
    txtPressao_Teste.SetValue(0);
    cboNorma.SetListIndex(-1);
    return;
  }
  ui::ReportRecord* record = selected_unit(rptIdent);
  const ProductFacts product =
      product_facts(conn(), record ? cell_text(*record, kcProduto) : std::string());
  // Explains the mismatch, then selects the blank entry. That selection runs this handler again,
  // which opens the pressures, so nothing from the refused code is copied.
  const auto refuse = [&](const char* instruction, const std::string& content) {
    Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle, "",
                             Voq_Proc::kTaskOk, 1, 0);
    cboCodProjeto.SetListIndex(0);
  };
  const std::string equipment =
      record ? cell_text(*record, kcCodigo) + " - " + cell_text(*record, kcEquipamento) : "";
  // The agents are compared only when both are known, ignoring upper and lower case; a missing
  // agent on either side is accepted.
  if (!product.tage_fkey.empty() && !code->tage_fkey.empty() &&
      vb::UCase(product.tage_fkey) != vb::UCase(code->tage_fkey))
    return refuse("Agente Divergente",
                  "O agente extintor do código de projeto selecionado é diferente do agente do "
                  "equipamento " +
                      equipment + ".");
  // The code's charge is a text, so its number is taken out first. Both charges are then cut to
  // two decimals, which lets them be compared with !=: 6.004 and 6 both become 6.
  const double code_charge = panel_number(Marn_Generic::OnlyNumber(db::Value(code->carga_nominal)));
  if (panel_number(product.carga_nominal) != code_charge)
    return refuse("Carga Nominal Divergente",
                  "A carga nominal do código de projeto selecionado é diferente da carga nominal "
                  "do equipamento " +
                      equipment + ".");
  txtCapacidade.SetText(code->capacidade);
  txtPressao_Normal.SetValue(code->pressao_normal);
  txtPressao_Teste.SetValue(code->pressao_teste);
  // Selecting the agent also updates the unit caption through cboAgenteExtintor_Click, while
  // filling_ keeps the check list as it is.
  cboAgenteExtintor.SetListIndex(-1);
  cboAgenteExtintor.SetListIndex(ui::find_key(cboAgenteExtintor, code->tage_fkey));
  cboNorma.SetListIndex(-1);
  cboNorma.SetListIndex(ui::find_key(cboNorma, code->nbrt_fkey));
}

// Offers the check profile first, then shows the agent's unit of measure, or nothing when no agent
// is selected. load_panel reads that caption for the nominal charge.
void frmOS_Identificacao::cboAgenteExtintor_Click() {
  Aplicar_Perfil_Verificacoes();
  const std::string key = ui::selected_key(cboAgenteExtintor);
  panUnidade.SetCaption(key.empty() ? std::string() : agent_unit(conn(), key));
}

// The activity key as the row holds it, empty with no row. Callers pass it through activity_key
// before comparing it with the activity constants.
std::string frmOS_Identificacao::selected_activity() {
  ui::ReportRecord* record = selected_unit(rptIdent);
  return record ? cell_text(*record, kcOper) : std::string();
}

// The order's forecast date, or none if the order or the date is missing. The callers then use the
// server's date.
std::optional<vb::DateTime> frmOS_Identificacao::base_date() {
  const std::optional<OrderDates> order = order_dates(conn(), oser_pkey_);
  if (order && order->previsao) return order->previsao;
  return std::nullopt;
}

// The next test falls five years after the base date: a forecast in 2024 shows 2029. For an
// activity other than the pressure test, a valid year typed as the last test replaces the base, so
// 2021 shows 2026. A pressure test is itself the last test, so the typed year is ignored.
void frmOS_Identificacao::Calcular_Proximo_Teste() {
  const vb::DateTime base = base_date().value_or(Marn_Generic::GetServerDate());
  int year = vb::DateAdd("m", 60, base).year();
  if (activity_key(selected_activity()) != kActivityPressureTest) {
    if (const std::optional<int> typed = typed_year(txtAno_Ultimo_Teste.Text()))
      year = vb::DateAdd("m", 60, vb::DateSerial(*typed, 1, 1)).year();
  }
  panProximoTeste.SetCaption(std::to_string(year));
}

// Checks the last test's year for the two recent-test activities; for other activities, or a text
// that is not all digits, it only recalculates the next test. look_up calls it too, so a year
// copied from an earlier record passes the same check.
void frmOS_Identificacao::txtAno_Ultimo_Teste_LostFocus() {
  const std::string typed = vb::Trim(txtAno_Ultimo_Teste.Text());
  const std::string activity = activity_key(selected_activity());
  if (typed.empty() || !all_digits(typed) ||
      (activity != kActivityRecentTestA && activity != kActivityRecentTestB)) {
    Calcular_Proximo_Teste();
    return;
  }
  const std::optional<OrderDates> order = order_dates(conn(), oser_pkey_);
  // The year is measured against the order's registration, not today, so an old order reopened
  // later gives the same answer. The server's year serves only when there is no registration date.
  const int registered =
      order && order->registro ? order->registro->year() : Marn_Generic::GetServerDate().year();
  const double y = panel_number(typed);
  const char* refusal = nullptr;
  // For an order registered in 2024, 2025 is refused as later and 2019 as five years old; 2020 to
  // 2024 pass.
  if (registered < y)
    refusal = "Ano inválido (superior ao atual).";
  else if (registered - y >= 5)
    refusal = "Ano inválido (diferença maior ou igual a 5 anos).";
  if (refusal == nullptr) {
    Calcular_Proximo_Teste();
    return;
  }
  warn(refusal);
  txtAno_Ultimo_Teste.SetText("");
  // The next test no longer counts from the refused year.
  Calcular_Proximo_Teste();
}

// Full weight minus empty weight gives the volume, and 0.68 of that the maximum capacity: 20 less
// 15 gives 5, and then 3.4. The capacity is worked out from the volume field, so the volume must
// be set first.
void frmOS_Identificacao::Calcular_Volume() {
  txtVolume.SetValue(panel_number(txtPesoCilCheio.Value()) - panel_number(txtPesoCilVazio.Value()));
  txtCapMaxima.SetValue(0.68 * panel_number(txtVolume.Value()));
}

// The loss is the declared tare minus the measured one: 10 and 9.3 give 0.7, or 7%, and a warning;
// 10 and 9.5 give 5% and none. The test needs both tares above 0, which avoids dividing by zero
// and a false 100% loss while the measured tare is still blank. The warning does not block saving.
void frmOS_Identificacao::Calcular_Perda_Massa() {
  const double declared = panel_number(txtTara_Declarada.Value());
  const double measured = panel_number(txtTara_Aferida.Value());
  txtPerdaMassa.SetValue(declared - measured);
  if (declared > 0 && measured > 0 && panel_number(txtPerdaMassa.Value()) / declared > 0.06)
    warn("ATENÇÃO: Perda de Massa superior a 6%");
}

// Permanent over total expansion, as a percentage: 6 of 50 gives 12% and a warning. With a total
// of 0 there is no division and the percentage already in the field stays; the 10% limit is tested
// on it all the same.
void frmOS_Identificacao::Calcular_Deformacao() {
  const double total = panel_number(txtExpTotal.Value());
  if (total > 0) txtPercDeform.SetValue(panel_number(txtExpPerm.Value()) / total * 100);
  if (panel_number(txtPercDeform.Value()) > 10)
    warn("ATENÇÃO: Percentual de deformação superior a 10%");
}

// Searches by asset number or by cylinder number, never both: the other one is passed empty.
// Without a selected row, or with no product in it, nothing happens.
void frmOS_Identificacao::look_up(bool by_asset) {
  ui::ReportRecord* record = selected_unit(rptIdent);
  const std::string product = record ? cell_text(*record, kcProduto) : std::string();
  if (product.empty()) return;
  Buscar_Ultimo_Registro(product, by_asset ? vb::Trim(txtNum_Patrimonio.Text()) : "",
                         by_asset ? "" : vb::Trim(txtNum_Cilindro.Text()));
  // The search may have brought in a last-test year, which is now checked as if typed, and the
  // next test is recalculated.
  txtAno_Ultimo_Teste_LostFocus();
}

// Fills the panel from the customer's earlier record of the same product and number. The seal, the
// measured tare and the result are not copied, as they belong to the present inspection. When
// nothing is found the panel is left as it was, with a message naming the number searched for.
void frmOS_Identificacao::Buscar_Ultimo_Registro(const std::string& prod_pkey,
                                                 const std::string& patrimonio,
                                                 const std::string& cilindro) {
  const std::optional<PreviousUnit> p =
      previous_unit(conn(), cust_pkey_, prod_pkey, patrimonio, cilindro, unit_key_);
  if (!p) {
    if (!vb::Trim(patrimonio).empty())
      warn("Último registro para este produto com esse número de patrimônio não foi encontrado!");
    else if (!vb::Trim(cilindro).empty())
      warn("Último registro para este produto com esse número de cilindro não foi encontrado!");
    return;
  }
  txtNum_Patrimonio.SetText(p->patrimonio);
  txtNum_Cilindro.SetText(p->cilindro);
  cboFabricante.SetListIndex(-1);
  cboCodProjeto.SetListIndex(-1);
  // Selecting the manufacturer fills the code list that the loop searches. loading_ is not raised
  // here, so the code found goes through the checks of cboCodProjeto_Click and may be refused.
  if (!p->fact_fkey.empty()) {
    cboFabricante.SetListIndex(ui::find_key(cboFabricante, p->fact_fkey));
    // The earlier record gives the bare code, while the list marks generic ones with an asterisk,
    // so both forms are accepted.
    for (int i = 0; i < cboCodProjeto.ListCount(); ++i)
      if (vb::Trim(cboCodProjeto.List(i)) == p->ecpj_code ||
          vb::Trim(cboCodProjeto.List(i)) == "*" + p->ecpj_code) {
        cboCodProjeto.SetListIndex(i);
        break;
      }
  }
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(p->mes_ano_fabricacao));
  // Four digits are a year alone, as in "2015"; a text such as "03/2015" has six and is split into
  // month and year.
  if (digits.size() == 4)
    txtAnoFabricacao.SetText(digits);
  else
    split_month_year(p->mes_ano_fabricacao, txtMesFabricacao, txtAnoFabricacao);
  // Tested in its own order: that order's closing year (registration while open) is the last test.
  txtAno_Ultimo_Teste.SetText(activity_key(p->oper_fkey) == kActivityPressureTest
                                  ? std::to_string(p->order_year)
                                  : p->ultimo_teste);
  txtMes_Ultimo_Teste.SetText(p->ultimo_teste_mes);
  txtTara_Declarada.SetValue(p->tara);
  // The project code selected above has already set capacity and standard; coming later, the
  // earlier record's own values win.
  txtCapacidade.SetText(p->capacidade);
  txtRastreabilidadeAgente.SetText(p->rastreabilidade);
  cboNorma.SetListIndex(-1);
  cboNorma.SetListIndex(ui::find_key(cboNorma, p->nbrt_fkey));
  // Uses the declared tare just copied and the measured tare already in the panel, so the 6%
  // warning can appear during a search.
  Calcular_Perda_Massa();
  txtPesoCilVazio.SetValue(p->peso_vazio);
  txtPesoCilCheio.SetValue(p->peso_cheio);
  txtObsCilindro.SetText(p->obs);
  Calcular_Volume();
  // The data is copied even from a refused unit; the user is only told about it.
  if (p->aprovado && !*p->aprovado)
    warn(
        "ATENÇÃO! O último registro deste Patrimônio/Cilindro encontra-se marcado como "
        "REPROVADO!");
}

// True when the seal is in use. unit_key_ goes along to identify the unit being edited.
bool frmOS_Identificacao::Verifica_Vivi(const std::string& seal) {
  return seal_taken(conn(), seal, unit_key_);
}

// Checks the seal on leaving the field and copies it to the grid. An empty seal, or no selected
// row, passes without a check; a seal in use sets Cancel, which keeps the user in the field.
void frmOS_Identificacao::txtVivi_Validate(bool& Cancel) {
  const std::string seal = vb::Trim(txtVivi.Text());
  if (seal.empty()) return;
  ui::ReportRecord* record = selected_unit(rptIdent);
  if (record == nullptr) return;
  if (Verifica_Vivi(seal)) {
    warn("Este selo já foi utilizado em outro lançamento!");
    Cancel = true;
    return;
  }
  ui::ReportRecordItem& cell = record->Item(kcVivi);
  cell.SetValue(vb::Variant(seal));
  cell.SetCaption(seal);
  rptIdent.Redraw();
}

// True, after a message, when the same number already appears in the unit's own order. The order
// key is taken from the row. Blank numbers are not compared, so several units may go without one.
// kind must hold a NumberKind value, as it is cast back to that type.
bool frmOS_Identificacao::number_refused(int kind, const ui::TextBox& field) {
  const std::string value = vb::Trim(field.Text());
  if (value.empty()) return false;
  ui::ReportRecord* record = selected_unit(rptIdent);
  if (record == nullptr) return false;
  const auto k = static_cast<NumberKind>(kind);
  if (!number_taken(conn(), k, cell_text(*record, kcOser), value, unit_key_)) return false;
  warn(k == NumberKind::CylinderNumber
           ? "Já existe um lançamento nesta mesma OS com este mesmo número de cilindro!"
           : "Já existe um lançamento nesta mesma OS com este mesmo número de patrimônio!");
  return true;
}

void frmOS_Identificacao::txtNum_Cilindro_Validate(bool& Cancel) {
  if (number_refused(static_cast<int>(NumberKind::CylinderNumber), txtNum_Cilindro)) Cancel = true;
}

void frmOS_Identificacao::txtNum_Patrimonio_Validate(bool& Cancel) {
  if (number_refused(static_cast<int>(NumberKind::AssetNumber), txtNum_Patrimonio)) Cancel = true;
}

bool frmOS_Identificacao::may_change() const { return may_edit_units(); }

// Runs from the button and from F2. It checks what the user must complete, stopping at the first
// problem, and leaves the writing to Gravar_Identificacao.
void frmOS_Identificacao::cmdSave_Click() {
  ui::ReportRecord* record = selected_unit(rptIdent);
  if (record == nullptr) return;
  if (activity_key(cell_text(*record, kcOper)) == kActivityPressureTest &&
      (panel_number(txtPressao_Normal.Value()) <= 0 || panel_number(txtPressao_Teste.Value()) <= 0))
    return warn("O preenchimento da Pressão de Teste e Pressão de Trabalho são obrigatórios.");
  if (!optAprovado.Value() && !optNaoAprovado.Value())
    return warn("Selecione a situação do equipamento entre Aprovado ou Não Aprovado primeiro.");
  if (cboFabricante.ListIndex() < 0) return warn("Selecione o fabricante primeiro.");
  // From 2004 on, a unit without a project code needs a confirmation. Index -1 is nothing selected
  // and 0 the blank entry, so both count as no code.
  if (panel_number(txtAnoFabricacao.Text()) >= 2004 && cboCodProjeto.ListIndex() <= 0 &&
      ui::MsgBox("O ano de fabricação do extintor é >=2004, porém não foi selecionado Código de "
                 "Projeto. Confirma essa posição?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  Gravar_Identificacao();
}

// The list holds only texts, so the key is looked up again from the text and the manufacturer.
// Empty when either is unselected or no code matches, which saves the unit without a project code.
std::string frmOS_Identificacao::project_code_key() {
  const int index = cboCodProjeto.ListIndex();
  if (cboFabricante.ListIndex() < 0 || index < 0) return {};
  const std::optional<ProjectCode> code =
      project_code(conn(), cboCodProjeto.List(index), ui::selected_key(cboFabricante));
  return code ? code->pkey : std::string();
}

// Gathers the panel into one UnitSave, stores it and marks the row. It tests the result, the
// loaded unit and the user's right to edit by itself, so it writes nothing if one is missing,
// whoever calls it.
void frmOS_Identificacao::Gravar_Identificacao() {
  if ((!optAprovado.Value() && !optNaoAprovado.Value()) || unit_key_.empty()) return;
  if (!may_change()) return;
  ui::ReportRecord* record = selected_unit(rptIdent);
  UnitSave save;
  Unit& u = save.unit;
  u.pkey = unit_key_;
  u.ecpj_fkey = project_code_key();
  u.fact_fkey = ui::selected_key(cboFabricante);
  u.patrimonio = txtNum_Patrimonio.Text();
  u.cilindro = txtNum_Cilindro.Text();
  u.mes_ano_fabricacao = join_month_year(txtMesFabricacao.Text(), txtAnoFabricacao.Text());
  u.tage_fkey = ui::selected_key(cboAgenteExtintor);
  u.nbrt_fkey = ui::selected_key(cboNorma);
  u.vivi = txtVivi.Text();
  u.capacidade = txtCapacidade.Text();
  u.rastreabilidade = txtRastreabilidadeAgente.Text();
  u.componentes = txtComponentes.Text();
  u.obs_cilindro = txtObsCilindro.Text();
  u.tara = panel_number(txtTara_Declarada.Value());
  u.tara_aferida = panel_number(txtTara_Aferida.Value());
  u.peso_vazio = panel_number(txtPesoCilVazio.Value());
  u.peso_cheio = panel_number(txtPesoCilCheio.Value());
  u.perda_massa = panel_number(txtPerdaMassa.Value());
  u.volume = panel_number(txtVolume.Value());
  u.capacidade_max = panel_number(txtCapMaxima.Value());
  u.pressao_normal = panel_number(txtPressao_Normal.Value());
  u.pressao_teste = panel_number(txtPressao_Teste.Value());
  u.exp_total = panel_number(txtExpTotal.Value());
  u.exp_perm = panel_number(txtExpPerm.Value());
  u.perc_deform = panel_number(txtPercDeform.Value());
  u.exp_elast = panel_number(txtExpElast.Value());
  u.faixa_temp = txtFaixaTemp.Text();
  u.ncon_fkey = ui::selected_key(cboNaoConformidade);
  u.aprovado = optAprovado.Value();
  u.sem_vivi = chkSem_Vivi.Value() == 1;
  // Only a valid four-digit year is stored; with any other text the field keeps the value a new
  // Unit starts with. The month is handled likewise and becomes empty if it is not 1 to 12.
  if (typed_year(txtAno_Ultimo_Teste.Text())) u.ultimo_teste = vb::Trim(txtAno_Ultimo_Teste.Text());
  u.ultimo_teste_mes = typed_month(txtMes_Ultimo_Teste.Text()).value_or("");
  // The next test follows the last test now in the panel; a cylinder's next maintenance is the
  // same 1 January, approved or not.
  Calcular_Proximo_Teste();
  // Calcular_Proximo_Teste has just written a plain year into the caption, which is why it can be
  // converted without a check.
  const int next_test = std::stoi(panProximoTeste.Caption());
  u.proximo_teste = vb::DateSerial(next_test, 1, 1);
  const std::string desc =
      record ? product_facts(conn(), cell_text(*record, kcProduto)).desc : std::string();
  // The product's description decides, in upper or lower case, by its first eight letters. Other
  // products store the picker's date only when approved; a refused one gets no next maintenance
  // from here.
  if (vb::UCase(vb::Left(desc, 8)) == "CILINDRO")
    u.proxima_manutencao = vb::DateSerial(next_test, 1, 1);
  else if (dtpProximaManutencao.Visible() && optAprovado.Value())
    u.proxima_manutencao = dtpProximaManutencao.Value();
  save.answers = ticked_checks(rptVerificacoes);
  const SaveOutcome outcome = save_extinguisher(conn(), save);
  // On failure the grid is left untouched, so the row's icon still tells what is stored.
  if (!outcome.saved) return warn(outcome.message);
  // The row is found by the key that was saved. Its icon turns green for either result, as
  // fill_grid would show it after a reload.
  for (int r = 0; r < rptIdent.Records().Count(); ++r) {
    ui::ReportRecord& rec = rptIdent.Records().Record(r);
    if (cell_text(rec, kcOsrs) != unit_key_) continue;
    rec.Item(kcOK).SetIcon(kImageGreen);
    rec.Item(kcAprovado).SetValue(vb::Variant(*u.aprovado));
    break;
  }
  rptIdent.Redraw();
}

// Asks for confirmation, checks the right to remove, then removes the unit. The reload at the end
// also runs when another user got there first, so the row that no longer exists leaves the grid.
void frmOS_Identificacao::cmdExcluir_Click() {
  ui::ReportRecord* record = selected_unit(rptIdent);
  if (record == nullptr || cell_text(*record, kcOsrs).empty()) return;
  if (!confirm_removal(tskDialog)) return;
  if (!may_remove_units()) return;
  if (!remove_unit(conn(), UnitKind::Extinguisher, cell_text(*record, kcOsrs),
                   "frmOS_Identificacao.cmdExcluir_Click()"))
    warn("Este equipamento já foi excluído por outro usuário.");
  VoqLoad(oser_pkey_);
}

void frmOS_Identificacao::cmdSearch_Patrim_Click() {
  search_by_number(rptIdent, kcPatrimonio, "Localizar Patrimônio",
                   "Informa o n° do patrimônio a ser localizado:");
}

void frmOS_Identificacao::cmdExportCSV_Click() { export_grid_csv(cdlDialog, tskDialog, rptIdent); }

void frmOS_Identificacao::cmdRptPreview_Click() {
  preview_grid(rptIdent, "Identificação de Extintores", Caption());
}

void frmOS_Identificacao::cmdField_Click() { frmFieldChooser::ShowFor(*this, rptIdent); }

void frmOS_Identificacao::cmdFechar_Click() { Unload(); }

// The labels first bring the warranty base dates of the printed units up to date.
void frmOS_Identificacao::cmdPrint_Etiquetas_Click() {
  // The order key with an empty unit covers the whole order; cmdPrint_Unico_Click passes them the
  // other way round to cover one unit.
  update_warranty_base(conn(), oser_pkey_, "");
  print_identification(Caption(), "ZEBRA_Extin.rpt",
                       print_selection(PrintScope::Order, oser_pkey_));
}

void frmOS_Identificacao::cmdPrint_Unico_Click() {
  const std::string unit = unit_to_print(rptIdent, kcOsrs);
  if (unit.empty()) return;
  update_warranty_base(conn(), "", unit);
  print_identification(Caption(), "ZEBRA_Extin.rpt", print_selection(PrintScope::Unit, unit));
}

// Opens the screen on an order and returns once it is closed. An earlier instance is discarded
// first, so no state is carried over. Load comes before VoqLoad because Form_Load fills the lists
// the panel searches, and the optional asset number is located before the form is shown. The last
// unload releases the form after the modal display ends.
void open_extinguisher_identification(const std::string& oser_pkey, const std::string& patrimonio) {
  Forms().unload<frmOS_Identificacao>();
  frmOS_Identificacao& f = Forms().renew<frmOS_Identificacao>();
  f.Load();
  f.VoqLoad(oser_pkey);
  if (!vb::Trim(patrimonio).empty()) f.Buscar_Patrimonio(vb::Trim(patrimonio));
  f.ShowModal();
  Forms().unload<frmOS_Identificacao>();
}

}  // namespace services::inspection
