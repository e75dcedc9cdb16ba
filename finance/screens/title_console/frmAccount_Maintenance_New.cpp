/*
 * Runs the title maintenance window, with its filters and the grids on four tab pages. The nature
 * chosen (1 payable, 2 receivable) steers the labels, the lists and which filters count, and
 * changing it clears most of the others. Form_Load fills the lists, sets the defaults, applies the
 * user's rights and only then builds the command bar; loaded_ marks that this is done.
 * Montar_Filtro turns the controls into a tc::TitleFilter, and the lookup handlers turn codes or
 * search choices into keys and descriptions.
 */
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_CashFlow.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace tc = finance::title_console;

namespace {

constexpr const char* kForm = "frmAccount_Maintenance_New";
// The second entry of both cboCarteira and cboTipoPagamento. keyed_or_none goes by that place, not
// by the text, and turns it into an empty key.
constexpr const char* kNoPosition = "<SEM POSIÇÃO>";

// A typed amount read to two decimals, further decimals cut; 0 when it is no number.
vb::Currency typed(const std::string& text) {
  const std::string number = Marn_Generic::SqlNumber(db::Value(vb::Trim(text)), 2);
  return vb::Currency::parse(number).value_or(vb::Currency());
}

// The leading texts carry no key and must come first, because readers go by position: after one
// leading entry a ListIndex above 0 has a key, and after two keyed_or_none tells the cases apart.
// Index 0 is selected at the end, which the leading text guarantees to exist even when the entries
// are empty.
void fill(ui::ComboBox& combo, std::initializer_list<const char*> leading,
          const std::vector<tc::Entry>& entries) {
  combo.Clear();
  for (const char* text : leading) combo.AddItem(text);
  for (const tc::Entry& e : entries) ui::add_keyed(combo, e.text, e.key);
  combo.SetListIndex(0);
}

// The key of a list whose second entry stands for titles without one: none for the first
// entry, "" for the second, else the entry's key.
std::optional<std::string> keyed_or_none(const ui::ComboBox& combo) {
  // An index below 0, with nothing selected, sets no filter either.
  if (combo.ListIndex() <= 0) return std::nullopt;
  if (combo.ListIndex() == 1) return std::string();
  return ui::selected_key(combo);
}

// Compared in capitals, so the case of the session's database name does not matter. The answer
// decides which option reset_renegotiation_filter sets.
bool database_of_final_titles() {
  const std::string db = vb::UCase(Session().Database);
  return db == "KELUNT" || db == "KELOVA" || db == "KELDRIM";
}

}  // namespace

// Sets up what holds for the whole life of the window: captions, icon keys, field lengths, layout
// and handlers. Lists, default values and rights are left to Form_Load.
frmAccount_Maintenance_New::frmAccount_Maintenance_New() : ui::Form(kForm) {
  SetCaption("Manutenção de Títulos");
  tabFinanceiro.SetTabCaption(0, "Titulos");
  tabFinanceiro.SetTabCaption(1, "&Movimentações Financeiras");
  tabFinanceiro.SetTabCaption(2, "Consultas");
  tabFinanceiro.SetTabCaption(3, "Títulos Consecutivos");
  for (const char* key : {"Sel", "Auditado_Sim", "Auditado_Nao", "CRM"}) imgColumn.Add(-1, key);
  for (const char* key :
       {"Novo", "Detalhes", "Alterar", "Duplicar", "Excluir", "Fechar", "Imprimir", "Movimentar",
        "Comissao", "Cheques", "Renegociar", "CNAB", "Processar", "RECEBIMENTO_CLASSIFICADO",
        "Bordero", "Novo_Consecutivo", "QUITAR", "CRM"})
    imgList.Add(-1, key);
  rptTitulo.SetIcons(&imgColumn);
  rptTitConsecutivos.SetIcons(&imgColumn);
  rptTitulo.SetMultipleSelection(false);
  rptTitulo.SetShowFooterRows(true);
  rptTitConsecutivos.SetShowFooterRows(true);
  // Parts of the texts: the fields need not hold whole descriptions.
  for (ui::TextBox* t : {&txtDocumento, &txtDescricao, &txtMemo, &txtSacado_Cedente})
    t->SetMaxLength(20);
  for (ui::TextBox* t : {&txtFaixa, &txtFaixa_Variacao}) {
    t->SetMaxLength(16);
    t->SetAlignment(ui::vbRightJustify);
  }
  txtAcerto_Comprovante_Entrega.SetMaxLength(20);
  txtAcerto_Numero.SetMaxLength(10);
  txtNota_Fiscal_Propria.SetMaxLength(20);
  txtPedido_Venda.SetMaxLength(20);
  perFluxoCaixa.SetCodeWidth(6);
  perGrupoFluxoCaixa.SetCodeWidth(6);
  perSacado_Cedente.SetCodeWidth(6);
  // The tick switches the invoice date filter on; without it Montar_Filtro passes neither of the
  // two dates.
  dtpInicio.SetCheckBox(true);
  // Hidden at first, because it takes turns with tabFinanceiro: cmdMaisFiltros_Click shows one and
  // hides the other.
  panMaisFiltros.SetVisible(false);

  ui::Placement(grpNatureza).field(optPagar).field(optReceber);
  // One field a row keeps the filters' columns narrow enough for the main window.
  ui::Placement(fraTexto)
      .field("Documento:", txtDocumento)
      .field("Descrição:", txtDescricao)
      .field("Observações:", txtMemo)
      .field(lblSacado_Cedente, txtSacado_Cedente);
  ui::Placement(fraPeriodo)
      .row()
      .field(optEmissao)
      .field(optVencimento)
      .field(optQuitacao)
      .done()
      .field(dtrPeriodo);
  ui::Placement(grpSacado_Cedente).field(perSacado_Cedente);
  ui::Placement(fraPosicao).field(chkParcial).field(chkTotalLiquidado).field(chkTotalPendente);
  ui::Placement(fraFaixa)
      .field(cboFaixa)
      .field("Valor:", txtFaixa)
      .field("Variação (+/-):", txtFaixa_Variacao);
  ui::Placement(tabFinanceiro, kPageTitles)
      .row()
      .field(cmdMarcar)
      .field(cmdDesmarcar)
      .field(cmdCollapse)
      .field(cmdExpand)
      .field(cmdGroup_SubTotal)
      .field(cmdExportar)
      .row()
      .field(cmdPreview)
      .field(cmdColunas)
      .field(cmdGridEdit)
      .field(cmdField_Calc)
      .field(cmdTelaCheia)
      .done()
      .wide(rptTitulo);
  ui::Placement(tabFinanceiro, kPageMovements).wide(rptMovimentos);
  ui::Placement(tabFinanceiro, kPageConsultations)
      .row()
      .field(lblConsulta, cboConsulta)
      .field(cmdQry_Refresh)
      .done()
      .wide(rptConsultas);
  ui::Placement(tabFinanceiro, kPageConsecutive)
      .row()
      .field(cmdMarcar_TitCons)
      .field(cmdDesmarcar_TitCons)
      .field(cmdExportar_TitCons)
      .field(cmdPreview_TitCons)
      .field(cmdColunas_TitCons)
      .done()
      .wide(rptTitConsecutivos);
  ui::Placement(fraVendedor).row().field(optVendedor_Sacado).field(optVendedor_Nota);
  ui::Placement(fraCarteira).row().field(optCarteira_Igual).field(optCarteira_Diferente);
  ui::Placement(fraMaisFiltros)
      .row()
      .field("Movimentação Financeira:", cboMovimento)
      .field("Grupo Fluxo de Caixa:", perGrupoFluxoCaixa)
      .field("Banco Portador:", cboBanco)
      .row()
      .field("Vendedor:", cboVendedorSacado)
      .field("Conta Fluxo de Caixa:", perFluxoCaixa)
      .field("Tipo de Pagamento:", cboTipoPagamento)
      .row()
      .field("Carteira:", cboCarteira)
      .field("Série:", cboSerie)
      .field(chkIgnorarLibComissao)
      .row()
      .field(fraCarteira)
      .field(fraVendedor);
  ui::Placement(fraNotaOrigem)
      .row()
      .field("Data da Entrada (NF Entrada) / Emissão (NF Saída):", dtpInicio)
      .field("a", dtpFim);
  ui::Placement(panOutros).wide(fraNotaOrigem).wide(fraOrigem).wide(fraAcerto);
  chkIgnorarLibComissao.SetCaption("Ignorar títulos com liberação de comissão");
  ui::Placement(fraReneg)
      .field(optReneg_Todos)
      .field(optReneg_Old)
      .field(optReneg_New)
      .field(optReneg_Nunca)
      .field(optReneg_Finais);
  ui::Placement(fraAcerto)
      .field("No. Comprovante de Entrega vinculado ao Título:", txtAcerto_Comprovante_Entrega)
      .field("No. do Acerto Financeiro vinculado ao Título:", txtAcerto_Numero);
  ui::Placement(fraOrigem)
      .row()
      .field("Nota Fiscal Própria Nº", txtNota_Fiscal_Propria)
      .field("Pedido de Venda Nº", txtPedido_Venda);
  ui::Placement form(*this);
  form.wide(CommandBars);
  // The branch row lies apart from the filter columns below: its caption would widen them.
  form.buttons({lblPeriodo_Permitido, lblLabel_Filial, cboFilial});
  form.row().field(grpNatureza).field(fraPeriodo).field(fraFaixa);
  form.row().field(fraTexto).field(grpSacado_Cedente).field(fraPosicao);
  form.buttons({cmdRefreshGrid, cmdLimpar, cmdMaisFiltros, cmdLegenda});
  form.wide(tabFinanceiro);
  ui::Placement(panMaisFiltros).wide(fraMaisFiltros).row().field(fraReneg).field(panOutros);
  form.wide(panMaisFiltros);
  form.wide(stdStatus);

  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  cmdMarcar_TitCons.Click = [this] { cmdMarcar_TitCons_Click(); };
  cmdDesmarcar_TitCons.Click = [this] { cmdDesmarcar_TitCons_Click(); };
  optPagar.Click = [this] { optPagar_Click(); };
  optReceber.Click = [this] { optReceber_Click(); };
  dtpInicio.Change = [this] { dtpInicio_Change(); };
  // Return in one of these fields runs the search, just as cmdRefreshGrid does.
  for (ui::TextBox* t :
       {&txtDocumento, &txtDescricao, &txtMemo, &txtSacado_Cedente, &txtFaixa, &txtFaixa_Variacao})
    t->KeyPress = [this](int& key) { text_filter_key(key); };
  perFluxoCaixa.Search = [this](std::string& k, bool& f, int m) { perFluxoCaixa_Search(k, f, m); };
  perGrupoFluxoCaixa.Search = [this](std::string& k, bool& f, int m) {
    perGrupoFluxoCaixa_Search(k, f, m);
  };
  perSacado_Cedente.Search = [this](std::string& k, bool& f, int m) {
    perSacado_Cedente_Search(k, f, m);
  };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  tabFinanceiro.TabClick = [this](int) { tabFinanceiro_Click(); };
  rptTitulo.SelectionChanged = [this] { Atualizar_Comandos(); };
  // A tick changes the totals of the marked titles as well as the commands, while a mere selection
  // refreshes only the commands.
  rptTitulo.ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem&) {
    Atualizar_Comandos();
    Totalizar_Marcados();
  };
  install_grid_tools();
  cboConsulta.Click = [this] { cboConsulta_Click(); };
  cmdQry_Refresh.Click = [this] { cmdQry_Refresh_Click(); };
  rptConsultas.InplaceButtonDown = [this](ui::ReportRow& r, ui::ReportColumn& c,
                                          ui::ReportRecordItem& i) {
    rptConsultas_InplaceButtonDown(r, c, i);
  };
  // A double click on the posting period opens its dialog; the label shows the period after.
  lblPeriodo_Permitido.DblClick = [this] {
    Cls_Trevandolio period;
    period.Alterar_Periodo_Permitido(0);
    lblPeriodo_Permitido.SetCaption(period.Pegar_Texto_Periodo_Permitido(0));
  };
  rptTitConsecutivos.SelectionChanged = [this] { Atualizar_Comandos(); };
  rptTitConsecutivos.ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem&) {
    Atualizar_Comandos();
  };
}

// The order matters. The status panels and lists are there before optPagar is set, because its
// handler clears the form and refills the series. Rights come after the defaults they may
// override, and the command bar is built before Atualizar_Comandos is called here.
void frmAccount_Maintenance_New::Form_Load() {
  Cls_Trevandolio period;
  period.Atualizar_Periodos();
  lblPeriodo_Permitido.SetCaption(period.Pegar_Texto_Periodo_Permitido(0));
  core::RestoreWindowState(*this);
  for (ui::ReportControl* grid : {&rptTitulo, &rptMovimentos, &rptConsultas, &rptTitConsecutivos})
    core::set_main_watermark(*grid);
  tabFinanceiro.SetTab(kPageTitles);
  tabFinanceiro.SetTabVisible(kPageMovements, false);
  // Panels are numbered from 1. Panel 2 takes the count of titles found, 3 a heading, and 4, 6 and
  // 8 captions, each followed by a narrower panel that gets no text here.
  for (int i = 1; i <= 9; ++i) stdStatus.AddPanel();
  // Panels sized to their texts and to values in the millions, so that the status bar fits a
  // main window of 1,024 pixels.
  stdStatus.Panel(1).SetWidth(300);
  stdStatus.Panel(2).SetWidth(2700);
  // With panels 1 and 2 the widths come to 300 + 2700 + 4 x 1650 + 3 x 1400 = 13800, so widening
  // one panel calls for narrowing another.
  for (int i : {3, 4, 6, 8}) stdStatus.Panel(i).SetWidth(1650);
  for (int i : {5, 7, 9}) stdStatus.Panel(i).SetWidth(1400);
  stdStatus.Panel(3).SetText("TOTAL Marcado:");
  stdStatus.Panel(4).SetText("Valor de Emissão");
  stdStatus.Panel(6).SetText("Valor Líquido");
  stdStatus.Panel(8).SetText("Valor Quitado");
  fill_lists();
  const vb::DateTime today = vb::Now().date_part();
  dtrPeriodo.SetStartDate(today);
  // The period ends one day after it starts. cmdLimpar_Click sets the same default, so the two
  // have to be kept alike.
  dtrPeriodo.SetEndDate(vb::DateAdd("d", 1, today));
  dtpInicio.SetValue(today);
  dtpFim.SetValue(today);
  dtpInicio.SetChecked(false);
  // Called directly, so that dtpFim is disabled to match the cleared tick whether or not the
  // control raises Change for it.
  dtpInicio_Change();
  optPagar.SetValue(true);
  optVencimento.SetValue(true);
  optCarteira_Igual.SetValue(true);
  optVendedor_Sacado.SetValue(true);
  // This option and the two controls below serve receivables only, and the form starts with
  // payables.
  optVendedor_Nota.SetEnabled(false);
  chkIgnorarLibComissao.SetEnabled(false);
  txtPedido_Venda.SetEnabled(false);
  reset_renegotiation_filter();
  // Comes after the defaults, since a user barred from payables is moved to receivables here.
  apply_rights();
  BuildCommandBar();
  Atualizar_Comandos();
  stdStatus.Panel(2).SetText("0 títulos localizados...");
  Totalizar_Marcados();
  // From now on cmdLimpar_Click refreshes the commands too; earlier in the loading the command bar
  // was not yet built.
  loaded_ = true;
  // Comes last, because its message box holds up the code until it is answered.
  payables_alert();
}

// Cancel is left as it came, so this handler does not stop the window from closing.
void frmAccount_Maintenance_New::Form_Unload(int& Cancel) {
  (void)Cancel;
  core::SaveWindowState(*this);
}

void frmAccount_Maintenance_New::Form_Deactivate() {
  // The column chooser serves the grid of this window only.
  Forms().unload<frmFieldChooser>();
}

// The number of fixed entries before the keyed ones decides how Montar_Filtro reads a list, so
// adding or removing one here means changing the reading there.
void frmAccount_Maintenance_New::fill_lists() {
  mod_Shared::FillBranchCombo(cboFilial, true);
  fill_series();
  cboFaixa.Clear();
  // Montar_Filtro passes the selected text itself on as the range column, so rewording an entry
  // changes the filter.
  for (const char* t : {"Valor Líquido", "Valor Emissão", "Valor Quitação"}) cboFaixa.AddItem(t);
  cboFaixa.SetListIndex(0);
  fill(cboMovimento, {"<TODOS>"}, tc::finance_codes());
  fill(cboVendedorSacado, {"<TODOS>"}, tc::sellers());
  fill(cboBanco, {"<TODOS>", "<SEM BANCO PORTADOR>"}, tc::banks_in_use());
  fill(cboCarteira, {"<TODOS>", kNoPosition}, tc::positions());
  fill(cboTipoPagamento, {"<TODOS>", kNoPosition}, tc::payment_types());
  cboConsulta.Clear();
  for (const char* t :
       {"<SELECIONE UMA OPÇÃO>", "Títulos EMITIDOS por Conta Fluxo de Caixa",
        "Títulos EMITIDOS por Centro de Custo", "Títulos QUITADOS por Centro de Custo"})
    cboConsulta.AddItem(t);
  cboConsulta.SetListIndex(0);
}

// Receivables take their series from the branch; otherwise the list holds series 1 to 9, with the
// number as key. The result depends on Natureza(), so both option handlers run this again when the
// nature changes.
void frmAccount_Maintenance_New::fill_series() {
  if (Natureza() == 2) {
    mod_Shared::FillSeriesComboByBranch(cboSerie, true, "");
  } else {
    cboSerie.Clear();
    cboSerie.AddItem("<TODOS>");
    for (int i = 1; i <= 9; ++i)
      ui::add_keyed(cboSerie, "Série " + std::to_string(i), std::to_string(i));
  }
  cboSerie.SetListIndex(0);
}

// These rights work in reverse: to have one is to be barred. A user barred from both gets no
// nature at all and no refresh button. One barred from payables is moved to receivables, and one
// barred from receivables stays on the payables default set by Form_Load.
void frmAccount_Maintenance_New::apply_rights() {
  Cls_Security security;
  bBloquear_Pagar = security.HasFunctionAcess("BLOQUEAR CONTAS A PAGAR");
  bBloquear_Receber = security.HasFunctionAcess("BLOQUEAR CONTAS A RECEBER");
  if (bBloquear_Pagar && bBloquear_Receber) {
    cmdRefreshGrid.SetEnabled(false);
    optPagar.SetValue(false);
    optReceber.SetValue(false);
    optPagar.SetEnabled(false);
    optReceber.SetEnabled(false);
  } else if (bBloquear_Pagar) {
    optReceber.SetValue(true);
    // Called directly, so that labels, lists and filters follow the option even if setting it by
    // code raises no Click.
    optReceber_Click();
    optPagar.SetEnabled(false);
  } else if (bBloquear_Receber) {
    optReceber.SetEnabled(false);
  }
}

// Inverts the answer, because the right asked for is a prohibition: a user who has it is not
// allowed.
bool frmAccount_Maintenance_New::allowed(const char* right) const {
  Cls_Security security;
  return !security.HasFunctionAcess(right);
}

// Zero, a negative amount or text that is no number turns the alert off. The days are reckoned
// from the server's date, not this machine's clock, and no message appears when none is returned.
void frmAccount_Maintenance_New::payables_alert() {
  const vb::Currency threshold = typed(Marn_Generic::GetSetting("FINANCE_TOPAY_ALERT"));
  if (threshold <= vb::Currency()) return;
  const std::vector<tc::AlertDay> days =
      tc::payables_alert(threshold, Marn_Generic::GetServerDate());
  if (days.empty()) return;
  std::string text =
      "ATENÇÃO! Os próximos dias possuem total a pagar acima do valor de alerta de " +
      vb::Format(db::Value(threshold), "Currency") + " :\n";
  for (const tc::AlertDay& d : days)
    text += "\n" + vb::Format(db::Value(d.day), "dd/mm/yyyy") + " - " +
            vb::Format(db::Value(d.due), "Currency");
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Gives 1 for payable, 2 for receivable and 0 when neither is set, as when apply_rights bars both.
// Callers have to allow for 0, as the lookups below do.
int frmAccount_Maintenance_New::Natureza() const {
  if (optPagar.Value()) return 1;
  if (optReceber.Value()) return 2;
  return 0;
}

// The default depends on the database, so Form_Load and cmdLimpar_Click both come here instead of
// setting an option themselves.
void frmAccount_Maintenance_New::reset_renegotiation_filter() {
  (database_of_final_titles() ? optReneg_Finais : optReneg_Todos).SetValue(true);
}

// The two dates count as one filter, so the end is open only while the start is ticked.
void frmAccount_Maintenance_New::dtpInicio_Change() { dtpFim.SetEnabled(dtpInicio.Checked()); }

// Key 13 is Return. It is set to 0 so that the text box does not handle it as well; other keys
// pass unchanged.
void frmAccount_Maintenance_New::text_filter_key(int& key_ascii) {
  if (key_ascii != 13) return;
  key_ascii = 0;
  cmdRefreshGrid_Click();
}

// Reads the controls and changes nothing on the form. Filters meant for receivables only are taken
// over only for nature 2, so a value left in a disabled control cannot narrow a search for
// payables.
tc::TitleFilter frmAccount_Maintenance_New::Montar_Filtro() const {
  tc::TitleFilter f;
  const bool receivable = Natureza() == 2;
  // Index 0 sets no branch. With two entries or fewer the branch is left out too, whatever is
  // selected.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f.branch = mod_Shared::BranchCodeOf(cboFilial);
  f.document = vb::Trim(txtDocumento.Text());
  f.description = vb::Trim(txtDescricao.Text());
  f.memo = vb::Trim(txtMemo.Text());
  f.party_name = vb::Trim(txtSacado_Cedente.Text());
  f.range_column = cboFaixa.Text();
  f.range_value = typed(txtFaixa.Text());
  f.range_variation = typed(txtFaixa_Variacao.Text());
  for (const ui::PersistEntry& e : perSacado_Cedente.entries()) f.parties.push_back(e.key);
  // Without a start date, the end date and the choice between issue, due and settlement are
  // ignored as well.
  if (dtrPeriodo.StartDate()) {
    f.period_start = dtrPeriodo.StartDate();
    f.period_end = dtrPeriodo.EndDate();
    f.date_kind = optEmissao.Value()      ? tc::DateKind::Issue
                  : optVencimento.Value() ? tc::DateKind::Due
                  : optQuitacao.Value()   ? tc::DateKind::Settlement
                                          : tc::DateKind::None;
  }
  // The first option found set decides. With none of these four set the filter is All, which is
  // how optReneg_Todos takes effect without being read.
  f.renegotiation = optReneg_Old.Value()      ? tc::Renegotiation::Old
                    : optReneg_New.Value()    ? tc::Renegotiation::New
                    : optReneg_Nunca.Value()  ? tc::Renegotiation::Never
                    : optReneg_Finais.Value() ? tc::Renegotiation::Final
                                              : tc::Renegotiation::All;
  f.partial = chkParcial.Value() == ui::vbChecked;
  f.settled = chkTotalLiquidado.Value() == ui::vbChecked;
  f.pending = chkTotalPendente.Value() == ui::vbChecked;
  if (cboMovimento.ListIndex() > 0) f.movement_type = ui::selected_key(cboMovimento);
  f.ignore_commission_release = receivable && chkIgnorarLibComissao.Value() == ui::vbChecked;
  // The description, not the code, shows that a lookup succeeded, so a code that was typed but not
  // found sets no filter. The same goes for the account below.
  if (!perGrupoFluxoCaixa.Description().empty())
    f.cash_flow_group = Session().CompanyCode + Session().SiteCode + perGrupoFluxoCaixa.Code();
  if (!perFluxoCaixa.Description().empty())
    f.cash_flow_account = Session().CompanyCode + Session().SiteCode + perFluxoCaixa.Code();
  if (receivable && cboVendedorSacado.ListIndex() > 0) {
    f.seller = ui::selected_key(cboVendedorSacado);
    f.seller_basis =
        optVendedor_Nota.Value() ? tc::SellerBasis::Invoice : tc::SellerBasis::Customer;
    // With neither basis chosen there is nothing to match the seller against, so the key is taken
    // back.
    if (!optVendedor_Nota.Value() && !optVendedor_Sacado.Value()) f.seller.clear();
  }
  // Each of these three filters has three states: no value for all titles, an empty key for titles
  // without one, or the chosen key.
  f.bank = keyed_or_none(cboBanco);
  f.payment_type = keyed_or_none(cboTipoPagamento);
  f.position = keyed_or_none(cboCarteira);
  f.position_differs = optCarteira_Diferente.Value();
  if (cboSerie.ListIndex() > 0) f.series = ui::selected_key(cboSerie);
  // Both dates are taken only while the start is ticked and holds a value.
  if (dtpInicio.Checked() && dtpInicio.Value()) {
    f.invoice_start = dtpInicio.Value();
    f.invoice_end = dtpFim.Value();
  }
  if (receivable) f.delivery_receipt = vb::Trim(txtAcerto_Comprovante_Entrega.Text());
  f.settlement_number = vb::Trim(txtAcerto_Numero.Text());
  f.own_invoice = vb::Trim(txtNota_Fiscal_Propria.Text());
  if (receivable) f.sell_order = vb::Trim(txtPedido_Venda.Text());
  return f;
}

// Empties the title grid and its recordset, then puts the filters back to their defaults. The
// nature, the branch, the kind of date and the column of the value range stay as chosen. Both
// option handlers call it, so it also has to work while the form is still loading.
void frmAccount_Maintenance_New::cmdLimpar_Click() {
  rptTitulo.Records().DeleteAll();
  rptTitulo.Columns().DeleteAll();
  rptTitulo.FooterRecords().DeleteAll();
  rptTitulo.Populate();
  titles_ = db::Recordset();
  perSacado_Cedente.RemoveAll();
  perSacado_Cedente.ClearField();
  for (ui::TextBox* t :
       {&txtDocumento, &txtDescricao, &txtMemo, &txtSacado_Cedente, &txtAcerto_Comprovante_Entrega,
        &txtAcerto_Numero, &txtNota_Fiscal_Propria, &txtPedido_Venda})
    t->SetText("");
  txtFaixa.SetText("0,00");
  txtFaixa_Variacao.SetText("0,00");
  const vb::DateTime today = vb::Now().date_part();
  dtrPeriodo.SetStartDate(today);
  dtrPeriodo.SetEndDate(vb::DateAdd("d", 1, today));
  for (ui::CheckBox* c :
       {&chkParcial, &chkTotalLiquidado, &chkTotalPendente, &chkIgnorarLibComissao})
    c->SetValue(ui::vbUnchecked);
  // A list may not be filled yet, and then it has no index 0 to select.
  for (ui::ComboBox* c :
       {&cboMovimento, &cboVendedorSacado, &cboBanco, &cboCarteira, &cboTipoPagamento, &cboSerie})
    if (c->ListCount() > 0) c->SetListIndex(0);
  optCarteira_Igual.SetValue(true);
  perFluxoCaixa.ClearField();
  perGrupoFluxoCaixa.ClearField();
  reset_renegotiation_filter();
  dtpInicio.SetValue(today);
  dtpFim.SetValue(today);
  dtpInicio.SetChecked(false);
  dtpInicio_Change();
  optVendedor_Sacado.SetValue(true);
  Totalizar_Marcados();
  // The check covers a call made before the status panels have been added.
  if (stdStatus.PanelCount() >= 2) stdStatus.Panel(2).SetText("0 títulos localizados...");
  // During loading this is skipped; Form_Load does it itself once the command bar is built.
  if (loaded_) Atualizar_Comandos();
}

// The visibility of the tab control is the state. If the grids show now, they give way to the
// extra filters and the caption offers the way back; the filter values are not touched.
void frmAccount_Maintenance_New::cmdMaisFiltros_Click() {
  const bool grids = tabFinanceiro.Visible();
  tabFinanceiro.SetVisible(!grids);
  for (ui::Control* f : std::initializer_list<ui::Control*>{&panMaisFiltros}) f->SetVisible(grids);
  cmdMaisFiltros.SetCaption(grids ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

// Leaves at once if the option is off, so a Click that comes with it cleared has no effect.
// Otherwise the form is cleared, because parties and series chosen for receivables do not fit
// payables, and the filters for receivables are reset and disabled.
void frmAccount_Maintenance_New::optPagar_Click() {
  if (!optPagar.Value()) return;
  grpSacado_Cedente.SetCaption("Cedentes Específicos (Fornecedores)");
  lblSacado_Cedente.SetCaption("Cedente:");
  chkIgnorarLibComissao.SetEnabled(false);
  chkIgnorarLibComissao.SetValue(ui::vbUnchecked);
  cmdLimpar_Click();
  // The option is set by now, so Natureza() gives 1 and the fixed series are listed.
  fill_series();
  optVendedor_Sacado.SetValue(true);
  optVendedor_Nota.SetEnabled(false);
  txtPedido_Venda.SetText("");
  txtPedido_Venda.SetEnabled(false);
}

// The counterpart of optPagar_Click. It clears the form in the same way, lists the branch's series
// and opens the filters that only receivables have.
void frmAccount_Maintenance_New::optReceber_Click() {
  if (!optReceber.Value()) return;
  grpSacado_Cedente.SetCaption("Sacados Específicos (Clientes)");
  lblSacado_Cedente.SetCaption("Sacado:");
  chkIgnorarLibComissao.SetEnabled(true);
  cmdLimpar_Click();
  fill_series();
  optVendedor_Nota.SetEnabled(true);
  txtPedido_Venda.SetEnabled(true);
}

// Turns a typed code or a search choice into the full key of company, site and code. Found is
// judged by the description, which is looked up for the current nature only.
void frmAccount_Maintenance_New::perFluxoCaixa_Search(std::string& key, bool& found, int mode) {
  const int nature = Natureza();
  if (mode != ui::kLookupSearch) {
    // The code is padded to six digits before the key is built, so 123 becomes 000123.
    perFluxoCaixa.SetCode(Voq_Proc::ZeroFill(vb::Trim(perFluxoCaixa.Code()), 6));
    key = Session().CompanyCode + Session().SiteCode + perFluxoCaixa.Code();
    if (nature != 0) perFluxoCaixa.SetDescription(tc::cash_flow_account_desc(key, nature));
  } else {
    // The search needs a nature; without one the call ends with found as it came in.
    if (nature == 0) return;
    Cls_Search_CashFlow search;
    search.ShowSearch(nature);
    if (!search.Cafl_Pkey().empty()) {
      key = search.Cafl_Pkey();
      const std::string prefix = Session().CompanyCode + Session().SiteCode;
      // Mid counts from 1, so the code begins one past the prefix: after a prefix of 6 characters
      // it is taken from position 7.
      perFluxoCaixa.SetCode(vb::Mid(key, static_cast<long>(prefix.size()) + 1));
      perFluxoCaixa.SetDescription(tc::cash_flow_account_desc(key, nature));
    }
  }
  found = !perFluxoCaixa.Description().empty();
}

// Groups are looked up without a nature, unlike the accounts in perFluxoCaixa_Search. The typed
// code is padded in the same way, and the key again carries company and site.
void frmAccount_Maintenance_New::perGrupoFluxoCaixa_Search(std::string& key, bool& found,
                                                           int mode) {
  if (mode != ui::kLookupSearch) {
    perGrupoFluxoCaixa.SetCode(Voq_Proc::ZeroFill(vb::Trim(perGrupoFluxoCaixa.Code()), 6));
    key = Session().CompanyCode + Session().SiteCode + perGrupoFluxoCaixa.Code();
    perGrupoFluxoCaixa.SetDescription(tc::cash_flow_group_desc(key));
  }
  found = !perGrupoFluxoCaixa.Description().empty();
}

// The nature picks the search: suppliers for 1, customers for 2. With no nature, nothing chosen or
// another lookup mode, it returns early and leaves found as it came in.
void frmAccount_Maintenance_New::perSacado_Cedente_Search(std::string& key, bool& found, int mode) {
  const int nature = Natureza();
  if (nature == 0) return;
  if (mode == ui::kLookupSearch) {
    if (nature == 1) {
      Cls_Search_Distributor s;
      s.ShowSearch();
      key = vb::Trim(s.DistributorKey());
    } else {
      Cls_Search_Customer s;
      s.ShowSearch(false);
      key = vb::Trim(s.CustomerKey());
    }
    if (key.empty()) return;
  } else if (mode == ui::kLookupCode) {
    perSacado_Cedente.SetCode(Voq_Proc::ZeroFill(vb::Trim(perSacado_Cedente.Code()), 6));
    // A party key carries the company but not the site, unlike the cash flow keys above.
    key = Session().CompanyCode + perSacado_Cedente.Code();
  } else {
    return;
  }
  // Typed codes and search choices both end in this lookup, and the key is then taken from the
  // record found. If there is none, the description is emptied, so no earlier name stays beside an
  // unknown code.
  const std::optional<tc::PartyFound> party = tc::party_by_key(nature, key);
  if (party) {
    key = party->key;
    // A typed code has been padded above already, so only a search choice needs its code filled
    // in.
    if (mode == ui::kLookupSearch) perSacado_Cedente.SetCode(party->code);
  }
  perSacado_Cedente.SetDescription(party ? party->name : std::string());
  found = !perSacado_Cedente.Description().empty();
}
