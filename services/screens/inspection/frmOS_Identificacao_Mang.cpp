#include "services/screens/inspection/frmOS_Identificacao_Mang.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "services/inspection/unit_store.h"
#include "services/screens/inspection/identification_frame.h"

namespace services::inspection {

namespace {

db::Connection& conn() { return Session().Connection(); }

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

constexpr const char* kCondemned = "CONDENADA CÓDIGO 02";

void column(ui::ReportControl& grid, int index, const char* caption, int width) {
  ui::ReportColumn& c = grid.Columns().Add(index, caption, width, width > 0);
  c.SetEditable(false);
  if (width == 0) c.SetVisible(false);
}

// A group of "Aprovado" / "Reprovado" options as its one-letter code; "" when neither is on.
std::string code_of(const ui::OptionButton& approved, const ui::OptionButton& refused) {
  return approved.Value() ? "A" : refused.Value() ? "R" : "";
}

void choose(const std::string& code, ui::OptionButton& approved, ui::OptionButton& refused,
            ui::OptionButton* not_applicable) {
  if (code == "A")
    approved.SetValue(true);
  else if (code == "R")
    refused.SetValue(true);
  else if (not_applicable != nullptr)
    not_applicable->SetValue(true);
}

void tick(ui::CheckBox& box, const std::optional<bool>& value) {
  if (value) box.SetValue(*value ? 1 : 0);
}

}  // namespace

frmOS_Identificacao_Mang::frmOS_Identificacao_Mang() : ui::Form("frmOS_Identificacao_Mang") {
  SetCaption("Identificação das Mangueiras");
  SetKeyPreview(true);
  lay_out();
  connect();
}

void frmOS_Identificacao_Mang::lay_out() {
  tabPainel.SetTabCaption(0, "Identificação");
  tabPainel.SetTabCaption(1, "Resultados");
  txtIdentificacao.SetMaxLength(30);
  txtMemo.SetMaxLength(200);
  txtMemo.SetMultiLine(true);
  for (ui::DatePicker* d : {&dtpProximaManutencao, &dtpProximaInspecao}) d->SetCheckBox(true);
  ui::Placement(fraUnidades)
      .buttons({cmdRptPreview, cmdField, cmdCollapse, cmdExpand, cmdExportCSV, cmdSearch_Patrim,
                cmdExcluir})
      .wide(rptIdent);
  ui::Placement(tabPainel, 0)
      .row()
      .field("Fabricante:", cboFabricante)
      .field("Tipo:", cboTipoMangueira)
      .done()
      .row()
      .field("Tipo de Serviço:", cboTipoServico)
      .field("Aplicação:", cboAplicacao)
      .done()
      .row()
      .field("Identificação:", txtIdentificacao)
      .field(cmdBuscar)
      .field("Pressão Ensaio (KGF/CM²):", txtPressao_Ensaio)
      .done()
      .row()
      .field("Compr. Luva de Empatamento:", txtCompr_Luva)
      .field("Comprimento Final:", txtCompr_Final)
      .done()
      .row()
      .field("Próxima Manutenção:", dtpProximaManutencao)
      .field("Próxima Inspeção:", dtpProximaInspecao)
      .done()
      .field("Observações:", txtMemo);
  ui::Placement(fraMarcacao).row().field(optMarcacao_Aprovado).field(optMarcacao_Reprovado);
  ui::Placement(fraUniao).row().field(optUniao_Aprovado).field(optUniao_Reprovado);
  ui::Placement(fraVedacao).row().field(optVedacao_Aprovado).field(optVedacao_Reprovado);
  ui::Placement(fraEnsaio)
      .row()
      .field(optEnsaio_Aprovado)
      .field(optEnsaio_Reprovado)
      .field(optEnsaio_Aprovado_Reprovado_NA);
  ui::Placement(fraNovoEnsaio)
      .row()
      .field(optNovoEnsaio_Aprovado)
      .field(optNovoEnsaio_Reprovado)
      .field(optNovoEnsaio_NA);
  ui::Placement(fraAtividades)
      .row()
      .field(chkAtv_Reempatacao)
      .field(chkAtv_Subst_Uniao)
      .done()
      .row()
      .field(chkAtv_Subst_Vedacao)
      .field(chkAtv_Subst_Anel);
  ui::Placement(fraResultado)
      .row()
      .field(optAprovado)
      .field(optReprovado)
      .field(optAprovado_Reprovado_NA);
  ui::Placement(tabPainel, 1)
      .row()
      .field(fraMarcacao)
      .field(fraUniao)
      .field(fraVedacao)
      .done()
      .row()
      .field(fraEnsaio)
      .field(fraNovoEnsaio)
      .done()
      .row()
      .field(fraAtividades)
      .field(fraResultado)
      .done();
  ui::Placement(*this)
      .wide(fraUnidades)
      .wide(tabPainel)
      .buttons({lblEtiquetas, cmdPrint_Etiquetas, cmdPrint_Unico})
      .buttons({cmdCopiar, cmdSave, cmdFechar});

  column(rptIdent, kcOK, "OK", 3);
  column(rptIdent, kcCodigo, "Código", 10);
  column(rptIdent, kcMangueira, "Mangueira", 45);
  column(rptIdent, kcTipo, "Tipo", 10);
  column(rptIdent, kcIdentificacao, "Identificação", 10);
  column(rptIdent, kcAplicacao, "Aplicação", 12);
  column(rptIdent, kcResultado, "Resultado", 10);
  for (int c = kcOsrt; c <= kcTipoServico; ++c) column(rptIdent, c, "", 0);
  rptIdent.Columns().Find(kcOK)->SetAlignment(ui::vbCenter);
  add_status_images(imgColumn);
  rptIdent.SetIcons(&imgColumn);
}

void frmOS_Identificacao_Mang::connect() {
  rptIdent.SelectionChanged = [this] { rptIdent_SelectionChanged(); };
  cboTipoMangueira.Click = [this] { cboTipoMangueira_Click(); };
  cboTipoServico.Click = [this] { cboTipoServico_Click(); };
  chkAtv_Reempatacao.Click = [this] { chkAtv_Reempatacao_Click(); };
  txtCompr_Final.LostFocus = [this] { txtCompr_Final_LostFocus(); };
  txtIdentificacao.Validate = [this](bool& cancel) { txtIdentificacao_Validate(cancel); };
  txtIdentificacao.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) Buscar_Ocorrencia_Anterior(vb::Trim(txtIdentificacao.Text()));
  };
  cmdBuscar.Click = [this] { Buscar_Ocorrencia_Anterior(vb::Trim(txtIdentificacao.Text())); };
  cmdCopiar.Click = [this] { cmdCopiar_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdPrint_Etiquetas.Click = [this] { cmdPrint_Etiquetas_Click(); };
  cmdPrint_Unico.Click = [this] { cmdPrint_Unico_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdSearch_Patrim.Click = [this] {
    search_by_number(rptIdent, kcIdentificacao, "Localizar Identificação",
                     "Informe o n° de identificação a ser localizado:");
  };
  cmdExportCSV.Click = [this] { export_grid_csv(cdlDialog, tskDialog, rptIdent); };
  cmdRptPreview.Click = [this] {
    preview_grid(rptIdent, "Identificação de Mangueiras", Caption());
  };
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptIdent); };
  cmdCollapse.Click = [this] { collapse_groups(rptIdent); };
  cmdExpand.Click = [this] { expand_groups(rptIdent); };
}

void frmOS_Identificacao_Mang::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (const Entry& e : factories(conn())) ui::add_keyed(cboFabricante, e.text, e.key);
  for (int t = 1; t <= 5; ++t)
    ui::add_keyed(cboTipoMangueira, "Tipo " + std::to_string(t), std::to_string(t));
  ui::add_keyed(cboTipoServico, "Ensaio Hidrostático", "E");
  ui::add_keyed(cboTipoServico, "Inspeção", "I");
  ui::add_keyed(cboAplicacao, "Residencial", "R");
  ui::add_keyed(cboAplicacao, "Indústria/Comércio", "I");
}

void frmOS_Identificacao_Mang::Form_Activate() {
  const std::optional<OrderDates> order = order_dates(conn(), oser_pkey_);
  if (order && order->previsao) return;
  warn(
      "A Ordem de Serviço está com o campo Previsão de Atendimento em branco, o que impede o "
      "cálculo de Próxima Manutenção e Próxima Inspeção.");
  Unload();
}

// F2 saves here too, as the button's caption says.
void frmOS_Identificacao_Mang::Form_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == ui::vbKeyF2) cmdSave_Click();
}

bool frmOS_Identificacao_Mang::Verifica_Mangueiras(const std::string& sOser_Pkey) {
  if (hose_items(conn(), sOser_Pkey) > 0) {
    top_up_hoses(conn(), sOser_Pkey);
    return true;
  }
  warn(
      "Não existem mangueiras para identificação nesta OS. Verifique se a Ordem de Retirada "
      "das mesmas foi preenchida corretamente.");
  return false;
}

void frmOS_Identificacao_Mang::VoqLoad(const std::string& sOser_Pkey) {
  oser_pkey_ = sOser_Pkey;
  Limpar_Campos();
  fill_grid();
  rptIdent_SelectionChanged();
}

void frmOS_Identificacao_Mang::fill_grid() {
  rptIdent.Records().DeleteAll();
  for (const HoseRow& h : hose_units(conn(), oser_pkey_)) {
    // An inspection needs no final result: it counts as judged. A hose never judged shows "?".
    const bool inspection = !h.aprovado && h.tipo_servico == "I";
    const bool green = inspection || h.aprovado.value_or(false);
    const std::string result = inspection   ? "N/A"
                               : h.aprovado ? (*h.aprovado ? "Aprovado" : "Reprovado")
                                            : "?";
    ui::ReportRecord& r = rptIdent.Records().Add();
    r.AddItem(vb::Variant(std::string())).SetIcon(green ? kImageGreen : kImageRed);
    for (const std::string* v : {&h.code, &h.desc, &h.tipo, &h.patrimonio, &h.aplicacao, &result,
                                 &h.osrt_pkey, &h.osrs_pkey, &h.oper_fkey})
      r.AddItem(vb::Variant(*v));
    r.AddItem(h.aprovado ? vb::Variant(*h.aprovado) : vb::Variant::null());
    for (const std::string* v : {&h.prod_fkey, &h.oser_fkey, &h.tipo_servico})
      r.AddItem(vb::Variant(*v));
  }
  rptIdent.Populate();
  rptIdent.Redraw();
}

void frmOS_Identificacao_Mang::Limpar_Campos() {
  filling_ = true;
  for (ui::ComboBox* c : {&cboFabricante, &cboTipoServico, &cboAplicacao}) c->SetListIndex(-1);
  txtIdentificacao.SetText("");
  txtMemo.SetText("");
  for (ui::NumericEdit* n : {&txtPressao_Ensaio, &txtCompr_Luva, &txtCompr_Final}) n->SetValue(0);
  for (ui::CheckBox* c :
       {&chkAtv_Reempatacao, &chkAtv_Subst_Uniao, &chkAtv_Subst_Vedacao, &chkAtv_Subst_Anel})
    c->SetValue(0);
  for (ui::OptionButton* o :
       {&optMarcacao_Aprovado, &optMarcacao_Reprovado, &optUniao_Aprovado, &optUniao_Reprovado,
        &optVedacao_Aprovado, &optVedacao_Reprovado, &optEnsaio_Aprovado, &optEnsaio_Reprovado,
        &optEnsaio_Aprovado_Reprovado_NA, &optNovoEnsaio_Aprovado, &optNovoEnsaio_Reprovado,
        &optNovoEnsaio_NA, &optAprovado, &optReprovado, &optAprovado_Reprovado_NA})
    o->SetValue(false);
  // No dates of another hose stay behind to be saved with this one.
  dtpProximaManutencao.SetValue(std::nullopt);
  dtpProximaInspecao.SetValue(std::nullopt);
  filling_ = false;
}

void frmOS_Identificacao_Mang::show_hose(const Hose& h, bool from_previous) {
  cboFabricante.SetListIndex(-1);
  if (!h.fact_fkey.empty()) cboFabricante.SetListIndex(ui::find_key(cboFabricante, h.fact_fkey));
  cboTipoMangueira.SetListIndex(-1);
  cboTipoMangueira.SetListIndex(h.tipo > 0 ? ui::find_key(cboTipoMangueira, std::to_string(h.tipo))
                                           : -1);
  if (!from_previous) {
    cboTipoServico.SetListIndex(-1);
    cboTipoServico.SetListIndex(
        h.tipo_servico.empty() ? -1 : ui::find_key(cboTipoServico, h.tipo_servico));
  }
  cboAplicacao.SetListIndex(-1);
  cboAplicacao.SetListIndex(h.aplicacao.empty() ? -1 : ui::find_key(cboAplicacao, h.aplicacao));
  txtIdentificacao.SetText(h.patrimonio);
  txtPressao_Ensaio.SetValue(h.pressao_ensaio);
  txtCompr_Luva.SetValue(h.compr_luva);
  txtCompr_Final.SetValue(h.compr_final);
  txtMemo.SetText(h.memo);
  choose(h.marcacao, optMarcacao_Aprovado, optMarcacao_Reprovado, nullptr);
  choose(h.unioes, optUniao_Aprovado, optUniao_Reprovado, nullptr);
  choose(h.vedacao, optVedacao_Aprovado, optVedacao_Reprovado, nullptr);
  choose(h.ensaio, optEnsaio_Aprovado, optEnsaio_Reprovado, &optEnsaio_Aprovado_Reprovado_NA);
  choose(h.novo_ensaio, optNovoEnsaio_Aprovado, optNovoEnsaio_Reprovado, &optNovoEnsaio_NA);
  if (h.aprovado)
    (*h.aprovado ? optAprovado : optReprovado).SetValue(true);
  else if (!from_previous && h.tipo_servico == "I")
    optAprovado_Reprovado_NA.SetValue(true);
  if (from_previous) return;
  tick(chkAtv_Reempatacao, h.reempatacao);
  tick(chkAtv_Subst_Uniao, h.subst_unioes);
  tick(chkAtv_Subst_Vedacao, h.subst_vedacoes);
  tick(chkAtv_Subst_Anel, h.subst_aneis);
  if (h.proxima_manutencao) dtpProximaManutencao.SetValue(*h.proxima_manutencao);
  if (h.proximo_teste) dtpProximaInspecao.SetValue(*h.proximo_teste);
}

bool frmOS_Identificacao_Mang::Carregar_Mangueira(const std::string& unit_key) {
  filling_ = true;
  if (const std::optional<Hose> h = load_hose(conn(), unit_key)) show_hose(*h, false);
  filling_ = false;
  return true;
}

void frmOS_Identificacao_Mang::rptIdent_SelectionChanged() {
  ui::ReportRecord* record = selected_unit(rptIdent);
  const std::string key = record ? cell_text(*record, kcOsrs) : std::string();
  Limpar_Campos();
  unit_key_.clear();
  if (!key.empty() && Carregar_Mangueira(key)) unit_key_ = key;
}

void frmOS_Identificacao_Mang::cboTipoMangueira_Click() {
  static constexpr double kPressures[] = {12, 17, 18, 17, 17};
  const std::string code = ui::selected_key(cboTipoMangueira);
  if (code.size() == 1 && code[0] >= '1' && code[0] <= '5')
    txtPressao_Ensaio.SetValue(kPressures[code[0] - '1']);
}

void frmOS_Identificacao_Mang::cboTipoServico_Click() {
  if (!filling_) Calcular_Proximas_Datas();
}

void frmOS_Identificacao_Mang::chkAtv_Reempatacao_Click() {
  if (chkAtv_Reempatacao.Value() != 1) return;
  for (ui::CheckBox* c : {&chkAtv_Subst_Uniao, &chkAtv_Subst_Vedacao, &chkAtv_Subst_Anel})
    c->SetValue(1);
}

std::string frmOS_Identificacao_Mang::selected_product() {
  ui::ReportRecord* record = selected_unit(rptIdent);
  return record ? cell_text(*record, kcProduto) : std::string();
}

void frmOS_Identificacao_Mang::txtCompr_Final_LostFocus() {
  const double nominal = nominal_length(conn(), selected_product());
  if (nominal <= 0) return;
  const double length = Marn_Generic::SqlNumberValue(db::Value(txtCompr_Final.Value()), 2);
  if (1 - length / nominal <= 0.03) return;
  optReprovado.SetValue(true);
  // The condemnation code goes first; what the technician wrote stays after it.
  const std::string memo = vb::Trim(txtMemo.Text());
  if (memo.find(kCondemned) == std::string::npos)
    txtMemo.SetText(memo.empty() ? kCondemned : std::string(kCondemned) + " - " + memo);
  warn(
      "Atenção! O comprimento informado é mais do que 3% inferior ao comprimento nominal da "
      "mangueira, gerando reprovação da mesma.");
}

void frmOS_Identificacao_Mang::Calcular_Proximas_Datas() {
  const std::optional<OrderDates> order = order_dates(conn(), oser_pkey_);
  const vb::DateTime base =
      order && order->previsao ? *order->previsao : Marn_Generic::GetServerDate();
  const std::string type = ui::selected_key(cboTipoServico);
  if (type == "E") {
    dtpProximaManutencao.SetValue(vb::DateAdd("m", 12, base));
    dtpProximaInspecao.SetValue(vb::DateAdd("m", 6, base));
    return;
  }
  if (type != "I") return;
  const std::string identification = vb::Trim(txtIdentificacao.Text());
  std::optional<vb::DateTime> last;
  if (!identification.empty())
    last = last_hydrostatic_test(conn(), identification, order ? order->customer : "");
  if (!last) return warn("Último ensaio hidrostático não encontrado.");
  dtpProximaManutencao.SetValue(*last);
  dtpProximaInspecao.SetValue(*last);
  optEnsaio_Aprovado_Reprovado_NA.SetValue(true);
  optAprovado_Reprovado_NA.SetValue(true);
}

void frmOS_Identificacao_Mang::txtIdentificacao_Validate(bool& Cancel) {
  const std::string value = vb::Trim(txtIdentificacao.Text());
  ui::ReportRecord* record = selected_unit(rptIdent);
  if (value.empty() || record == nullptr) return;
  if (!number_taken(conn(), NumberKind::HoseIdentification, cell_text(*record, kcOser), value,
                    unit_key_))
    return;
  warn("Já existe um lançamento nesta mesma OS com este mesmo número de patrimônio!");
  Cancel = true;
}

void frmOS_Identificacao_Mang::cmdSave_Click() {
  if (cboTipoMangueira.ListIndex() < 0) return warn("Informe o Tipo de Mangueira.");
  if (cboTipoServico.ListIndex() < 0) return warn("Informe o Tipo de Serviço.");
  if (cboAplicacao.ListIndex() < 0) return warn("Informe a Aplicação.");
  Gravar_Identificacao();
}

Hose frmOS_Identificacao_Mang::panel() const {
  Hose h;
  h.pkey = unit_key_;
  h.fact_fkey = ui::selected_key(cboFabricante);
  h.patrimonio = txtIdentificacao.Text();
  const std::string tipo = ui::selected_key(cboTipoMangueira);
  h.tipo = tipo.empty() ? 0 : std::stoi(tipo);
  h.tipo_servico = ui::selected_key(cboTipoServico);
  h.aplicacao = ui::selected_key(cboAplicacao);
  h.pressao_ensaio = txtPressao_Ensaio.Value();
  h.compr_luva = txtCompr_Luva.Value();
  h.compr_final = txtCompr_Final.Value();
  h.memo = txtMemo.Text();
  h.marcacao = code_of(optMarcacao_Aprovado, optMarcacao_Reprovado);
  h.unioes = code_of(optUniao_Aprovado, optUniao_Reprovado);
  h.vedacao = code_of(optVedacao_Aprovado, optVedacao_Reprovado);
  h.ensaio = code_of(optEnsaio_Aprovado, optEnsaio_Reprovado);
  h.novo_ensaio = code_of(optNovoEnsaio_Aprovado, optNovoEnsaio_Reprovado);
  if (optAprovado.Value() || optReprovado.Value()) h.aprovado = optAprovado.Value();
  h.reempatacao = chkAtv_Reempatacao.Value() == 1;
  h.subst_unioes = chkAtv_Subst_Uniao.Value() == 1;
  h.subst_vedacoes = chkAtv_Subst_Vedacao.Value() == 1;
  h.subst_aneis = chkAtv_Subst_Anel.Value() == 1;
  h.proxima_manutencao = dtpProximaManutencao.Value();
  h.proximo_teste = dtpProximaInspecao.Value();
  return h;
}

void frmOS_Identificacao_Mang::Gravar_Identificacao() {
  if (unit_key_.empty() ||
      (!optAprovado.Value() && !optReprovado.Value() && !optAprovado_Reprovado_NA.Value()))
    return;
  if (!may_edit_units()) return;
  const std::string saved = unit_key_;
  if (!save_hose(conn(), panel()))
    warn("Esta mangueira foi excluída por outro usuário. Nada foi gravado.");
  VoqLoad(oser_pkey_);
  for (ui::ReportRow* row : rptIdent.Rows()) {
    if (row->GroupRow() || cell_text(*row->Record(), kcOsrs) != saved) continue;
    rptIdent.SetFocusedRow(row);
    rptIdent_SelectionChanged();
    break;
  }
}

void frmOS_Identificacao_Mang::Buscar_Ocorrencia_Anterior(const std::string& patrimonio) {
  const std::string product = selected_product();
  const std::optional<OrderDates> order = order_dates(conn(), oser_pkey_);
  const std::optional<Hose> h =
      previous_hose(conn(), patrimonio, order ? order->customer : "", product, oser_pkey_);
  if (!h)
    return warn("O patrimônio " + patrimonio +
                " não foi encontrado em nenhuma ocorrência anterior para o item " +
                product_label(conn(), product));
  Limpar_Campos();
  show_hose(*h, true);
}

void frmOS_Identificacao_Mang::cmdCopiar_Click() {
  if (ui::MsgBox("Deseja copiar os dados do registro anterior para cima do registro atual, "
                 "preenchendo os campos?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  ui::ReportRow* row = rptIdent.SelectedRows().Count() ? &rptIdent.SelectedRows().Row(0) : nullptr;
  if (row != nullptr && !row->GroupRow() && row->Index() == 0)
    return warn(
        "O registro selecionado é o primeiro, não havendo registro anterior para ser "
        "copiado.");
  std::string key;
  if (row != nullptr && !row->GroupRow()) {
    const ui::ReportRow& above = rptIdent.Rows().Row(row->Index() - 1);
    if (!above.GroupRow()) key = cell_text(*above.Record(), kcOsrs);
  }
  Limpar_Campos();
  if (!key.empty()) Carregar_Mangueira(key);
}

void frmOS_Identificacao_Mang::cmdExcluir_Click() {
  ui::ReportRecord* record = selected_unit(rptIdent);
  if (record == nullptr || cell_text(*record, kcOsrs).empty()) return;
  if (!confirm_removal(tskDialog) || !may_remove_units()) return;
  if (!remove_unit(conn(), UnitKind::Hose, cell_text(*record, kcOsrs),
                   "frmOS_Identificacao_Mang.cmdExcluir_Click()"))
    warn("Esta mangueira já foi excluída por outro usuário.");
  VoqLoad(oser_pkey_);
}

void frmOS_Identificacao_Mang::cmdPrint_Etiquetas_Click() {
  print_identification(Caption(), "Etiquetas_Mangueira.rpt",
                       print_selection(PrintScope::HoseOrder, oser_pkey_));
}

void frmOS_Identificacao_Mang::cmdPrint_Unico_Click() {
  const std::string unit = unit_to_print(rptIdent, kcOsrs);
  if (!unit.empty())
    print_identification(Caption(), "Etiquetas_Mangueira.rpt",
                         print_selection(PrintScope::Unit, unit));
}

void open_hose_identification(const std::string& oser_pkey) {
  Forms().unload<frmOS_Identificacao_Mang>();
  frmOS_Identificacao_Mang& f = Forms().renew<frmOS_Identificacao_Mang>();
  f.Load();
  if (f.Verifica_Mangueiras(oser_pkey)) {
    f.VoqLoad(oser_pkey);
    f.ShowModal();
  }
  Forms().unload<frmOS_Identificacao_Mang>();
}

}  // namespace services::inspection
