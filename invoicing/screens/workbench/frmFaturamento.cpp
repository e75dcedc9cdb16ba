/*
 * Builds and runs the workbench window where orders are released and invoiced. The constructor
 * sets up the controls, lays them out and wires their events; Form_Load then fills the filters,
 * starts the cash desk, checks the transmitters and installs the NF-e hooks, which Form_Unload
 * takes away again. The first page lists orders awaiting release, and the second holds the
 * invoicing grid and the approved requests on two inner pages, so a refresh first asks which inner
 * page is in front. The loading_ flag is shared by the event handlers to keep them quiet while
 * Form_Load sets values.
 */
#include "invoicing/screens/workbench/frmFaturamento.h"

#include <filesystem>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/screens/nfe/nfe_request.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/clock.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace store = workbench;

namespace {

// The bytes run blue, green, red: 0xFF is 255 for blue, 0xDB is 219 for green and 0xBF is 191 for
// red.
constexpr ui::Color kLightBlue = 0xFFDBBF;  // RGB(191, 219, 255)
constexpr const char* kAll = "<TODOS>";

// The key travels with each entry and is not part of the visible text. With code_first, code "10"
// and text "Venda" show as "10 - Venda". Entries are appended, so fixed ones must be added
// beforehand and the caller clears the list.
void fill_entries(ui::ComboBox& combo, const std::vector<store::Entry>& rows, bool code_first) {
  for (const store::Entry& e : rows)
    ui::add_keyed(combo, code_first ? e.code + " - " + e.text : e.text, e.key);
}

}  // namespace

frmFaturamento::frmFaturamento() : ui::Form("frmFaturamento") {
  set_mdi_child(true);
  SetCaption("Liberação de Pedidos e Faturamento");
  SetBackColor(kLightBlue);
  SetKeyPreview(true);
  tabPedidos.SetTabCaption(0, "&Pedidos Aguardando Liberação");
  tabPedidos.SetTabCaption(1, "&Notas Fiscais e Pedidos Liberados");
  tabFaturamento_Solicitacao.SetTabCaption(0, "Notas Fiscais e Pedidos Liberados");
  tabFaturamento_Solicitacao.SetTabCaption(1, "Solicitações de Liberação Aprovadas");
  for (const char* key : {"Credito", "Cancelar", "Faturar", "Detalhes", "Imprimir", "NFE",
                          "NFE_RETORNO", "NFE_CONS", "NFE_DANFE", "NFE_EMAIL", "NFE_Funcoes",
                          "Abrir_Caixa", "Fechar_Caixa", "Numeracao", "ECF", "Fechar"})
    imgList.Add(-1, key);
  // These controls are created hidden, although lay_out still gives them a place.
  cmdLiberacaoAvancada.SetVisible(false);
  lblCompr_Entrega.SetVisible(false);
  txtCompr_Entrega.SetVisible(false);
  // The same width drives the zero fill in perCustomer_Search, so changing it also changes the
  // customer keys built there.
  perCustomer.SetCodeWidth(6);
  perCustomer.SetZeroFill(true);
  txtPedido.SetMaxLength(20);
  txtRomaneio.SetMaxLength(10);
  txtBank_Cod.SetMaxLength(3);
  txtCust_Memo.SetMultiLine(true);
  txtCust_Memo.SetLocked(true);
  txtPed_NF_Memo.SetMultiLine(true);
  txtPed_NF_Memo.SetLocked(true);
  dtpEmissaoInicio.SetCheckBox(true);
  dtpFat_Inicio.SetCheckBox(true);
  for (auto* rpt : {&rptFaturamento, &rptSolicitacoes}) {
    rpt->SetMultipleSelection(false);
    rpt->SetShowFooterRows(true);
    rpt->SetAllowEdit(true);  // the marking check boxes; every other column is read-only
  }
  lvwEmpenho.SetFullRowSelect(true);
  lvwEmpenho.AddColumn(-1, "", "Pedido", 1100);
  lvwEmpenho.AddColumn(-1, "", "Emissão", 1100, ui::lvwColumnCenter);
  lvwEmpenho.AddColumn(-1, "", "Cliente", 2600);
  lvwEmpenho.AddColumn(-1, "", "Valor", 1300, ui::lvwColumnRight);
  lvwEmpenho.AddColumn(-1, "", "Desconto", 1000, ui::lvwColumnCenter);
  lvwEmpenho.AddColumn(-1, "", "Vendedor", 1500);
  lvwEmpenho.AddColumn(-1, "", "Obs Internas", 2500);
  lvwEmpenho.AddColumn(-1, "", "Obs Posição", 2500);
  // A column of width 0 keeps the order key in the row without showing it.
  lvwEmpenho.AddColumn(-1, "", "vivi_pkey", 0);
  lvwParcelas.SetFullRowSelect(true);
  lvwParcelas.AddColumn(-1, "", "Vencto", 1100);
  lvwParcelas.AddColumn(-1, "", "Valor", 1200, ui::lvwColumnRight);
  lvwParcelas.AddColumn(-1, "", "Tipo Pagto", 1600);
  lvwParcelas.AddColumn(-1, "", "Comprov. Entrega", 0);
  lvwParcelas.AddColumn(-1, "", "seto_pkey", 0);
  lay_out();
  // Each group's first option, once the groups hold their options.
  optLiberacao_Emissao.SetValue(true);
  // The options are chosen before wire() attaches the handlers. Done the other way round, a Click
  // raised by these calls could already reach handlers that change dates or ask about contingency.
  optPeriodo_Emissao.SetValue(true);
  optDoc_Todos.SetValue(true);
  optEmissao_Normal_1.SetValue(true);
  wire();
}

frmFaturamento::~frmFaturamento() = default;

// Fills each frame with its fields first and then puts the frames on their page. The order of the
// calls decides the order on screen, so moving a line here moves a control. Controls have to be
// created and captioned elsewhere; this method only places them and hides two panels.
void frmFaturamento::lay_out() {
  // Both bars stand above the pages (the renderer docks a form's bars at its top): the
  // cashier's bar, then the invoicing bar, whose commands act on the second page's grids.
  ui::Placement form(*this);
  form.wide(CommandBars_Principal);
  form.wide(CommandBars_NF);
  form.wide(tabPedidos);
  panToolbar.SetVisible(false);

  // Page 1: the orders open for release.
  ui::Placement(fraVendedor).field(cboVendedor);
  ui::Placement(fraLiberacao_Periodo)
      .row()
      .field(optLiberacao_Emissao)
      .field(optLiberacao_Fat_Programado)
      .field(dtpEmissaoInicio)
      .field("a", dtpEmissaoFinal);
  ui::Placement(fraFiltros_Liberar)
      .row()
      .field("Filial Pesquisada:", cboFilialLiberar)
      .field("Cliente Específico:", perCustomer)
      .done()
      .row()
      .field("Pedido Parcial:", txtPedido)
      .field("Tipo de Movimento:", cboTipoMovimento)
      .done()
      .row()
      .field("Pertencentes ao Romaneio N°:", txtRomaneio)
      .field("Posição Pedido:", cboPosicao_Pedido);
  ui::Placement page1(tabPedidos, 0);
  page1.row().field(fraVendedor).field(fraLiberacao_Periodo);
  page1.wide(fraFiltros_Liberar);
  page1.buttons(
      {cmdLiberacaoAvancada, cmdLiberacaoLoteOP, cmdRefreshGrid, cmdDetalhes, cmdLiberar});
  page1.wide(lvwEmpenho);
  page1.row().field(panMemo).field("TOTAL:", panTotal);

  // Page 2: the invoicing grid and the release requests.
  ui::Placement(fraTipoEmissao)
      .field(optEmissao_Normal_1)
      .field(optEmissao_SVC_AN_6)
      .field(optEmissao_SVC_RS_7);
  ui::Placement(fraDocumentos).field(optDoc_Todos).field(optDoc_PV).field(optDoc_NF);
  ui::Placement(fraPeriodo)
      .field(optPeriodo_Emissao)
      .field(optPeriodo_Programado)
      .row()
      .field(dtpFat_Inicio)
      .field("a", dtpFat_Fim);
  ui::Placement(fraFiltros_NF)
      .row()
      .field("Filial:", cboFilialNF)
      .field("Canal:", cboCanal)
      .done()
      .row()
      .field("Movimento:", cboMoty)
      .field("Fechamento:", cboPeriodicidade)
      .done()
      .row()
      .field("Vendedor:", cboVendedorFat)
      .field(lblCompr_Entrega, txtCompr_Entrega)
      .field(cmdRefreshGrid_NF);
  ui::Placement(tabFaturamento_Solicitacao, 0).wide(rptFaturamento);
  ui::Placement(tabFaturamento_Solicitacao, 1).wide(rptSolicitacoes);
  ui::Placement(fraCust_Memo).wide(txtCust_Memo);
  ui::Placement(fraPed_NF_Memo).wide(txtPed_NF_Memo);
  ui::Placement(fraSerie_Banco)
      .row()
      .field("Série:", panSerie)
      .field(cmdSerie)
      .done()
      .field(cmdRedefinirPagto)
      .row()
      .field("Banco:", txtBank_Cod)
      .field(panBank_Desc);
  // Each band on a surface of its own, so its frames do not line up with the other band's.
  ui::Placement(panFiltros_NF).row().field(fraFiltros_NF).field(fraPeriodo).field(fraDocumentos);
  ui::Placement(panRodape_NF)
      .row()
      .field(lvwParcelas)
      .field(fraCust_Memo)
      .field(fraPed_NF_Memo)
      .field(fraSerie_Banco)
      .field(fraTipoEmissao);
  SSPanel1.SetVisible(false);
  ui::Placement page2(tabPedidos, 1);
  page2.wide(panFiltros_NF);
  page2.wide(tabFaturamento_Solicitacao);
  page2.wide(panRodape_NF);
}

// Attaches the handlers, each holding this form by pointer. Most lead straight to the method of
// the same name, while the series and payment buttons go through run_dialog_command with the name
// of their entry. It runs last in the constructor, so the settings made before it trigger none of
// these handlers.
void frmFaturamento::wire() {
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdRefreshGrid_NF.Click = [this] { cmdRefreshGrid_NF_Click(); };
  cmdLiberar.Click = [this] { cmdLiberar_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdLiberacaoLoteOP.Click = [this] { cmdLiberacaoLoteOP_Click(); };
  cmdLiberacaoAvancada.Click = [this] { cmdLiberacaoAvancada_Click(); };
  cmdSerie.Click = [this] { run_dialog_command("Serie"); };
  cmdRedefinirPagto.Click = [this] { run_dialog_command("RedefinirPagto"); };
  cboCanal.Click = [this] { cboCanal_Click(); };
  cboVendedorFat.Click = [this] { cboVendedorFat_Click(); };
  dtpFat_Inicio.Change = [this] { dtpFat_Inicio_Change(); };
  optPeriodo_Programado.Click = [this] { optPeriodo_Programado_Click(); };
  optLiberacao_Fat_Programado.Click = [this] { optLiberacao_Fat_Programado_Click(); };
  txtBank_Cod.Change = [this] { txtBank_Cod_Change(); };
  // Key and Found are passed by reference because the handler answers through them.
  perCustomer.Search = [this](std::string& key, bool& found, int mode) {
    perCustomer_Search(key, found, mode);
  };
  tabPedidos.TabClick = [this](int) { tabPedidos_PageChanged(); };
  tabFaturamento_Solicitacao.TabClick = [this](int) { tabFaturamento_Solicitacao_PageChanged(); };
  optEmissao_SVC_AN_6.Click = [this] { optEmissao_SVC_AN_6_Click(); };
  optEmissao_SVC_RS_7.Click = [this] { optEmissao_SVC_RS_7_Click(); };
  CommandBars_NF.Execute = [this](ui::CommandBarControl& c) { CommandBars_NF_Execute(c); };
  CommandBars_Principal.Execute = [this](ui::CommandBarControl& c) {
    CommandBars_Principal_Execute(c);
  };
  rptFaturamento.SelectionChanged = [this] { rptFaturamento_SelectionChanged(); };
  rptFaturamento.ItemCheck = [this](ui::ReportRow& row, ui::ReportRecordItem& item) {
    rptFaturamento_ItemCheck(row, item);
  };
  rptFaturamento.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn&,
                                            ui::ReportRecordItem& item) {
    rptFaturamento_ItemButtonClick(row, item.ButtonCaption());
  };
  rptSolicitacoes.SelectionChanged = [this] { rptSolicitacoes_SelectionChanged(); };
  lvwEmpenho.ItemClick = [this](ui::ListItem&) { lvwEmpenho_Click(); };
  lvwEmpenho.ColumnClick = [this](ui::ColumnHeader& h) { lvwEmpenho_ColumnClick(h.Index()); };
  lvwParcelas.DblClick = [this] { lvwParcelas_DblClick(); };
}

void frmFaturamento::Form_Load() {
  // Filling the combos and setting the dates can raise events. While this flag is set, the channel
  // and seller filters do not refresh the grid and the contingency options do not ask for
  // confirmation.
  loading_ = true;
  store::purge_interop_messages();
  mod_Shared::FillBranchCombo(cboFilialLiberar, true);
  mod_Shared::FillBranchCombo(cboFilialNF, true);
  Montar_Menu_Principal();
  Montar_Menu_NF();
  fill_filters();
  objCaixa = std::make_unique<WorkbenchCashDesk>();
  const auto& cash = workbench_cash_desk_services();
  // A service that was not installed counts as no cash control. The desk is then left alone, since
  // the next line needs the flag as well.
  bControle_Caixa = cash.Has_Cashdesk_Control && cash.Has_Cashdesk_Control();
  if (bControle_Caixa && objCaixa->IsOpen_Cash()) objCaixa->OpenCash();
  const vb::DateTime now = vb::Now();
  // The release period opens five days back: on the 20th it runs from the 15th to the 20th.
  dtpEmissaoInicio.SetValue(vb::DateAdd("d", -5, now));
  dtpEmissaoFinal.SetValue(now);
  tabPedidos.SetTab(0);
  tabFaturamento_Solicitacao.SetTab(0);
  // This needs the branch combo filled above, because it walks through its entries. It also has to
  // come before Atualizar_Comandos, as the commands follow the flag it sets.
  check_transmitters();
  dtpFat_Fim.SetValue(now);
  dtpFat_Inicio.SetValue(std::nullopt);
  // Called directly so that the end date is disabled to match the empty start date, whether or not
  // setting the value raised the event.
  dtpFat_Inicio_Change();
  txtCust_Memo.SetBackColor(kLightBlue);
  txtPed_NF_Memo.SetBackColor(kLightBlue);
  Atualizar_Comandos();
  core::set_main_watermark(rptFaturamento);
  // The NF-e command shows its result in this workbench's grid while it is loaded.
  fiscal::nfe::NfeRequestHooks nfe;
  // This hook holds the form by pointer, which is why Form_Unload replaces the hooks with empty
  // ones. The one below captures nothing and does no printing when no print service is installed.
  nfe.refresh = [this] { cmdRefreshGrid_NF_Click(); };
  nfe.print_rps = [](const std::string& key) {
    if (const auto& print = workbench_printing().Print_RPS) print(key, true);
  };
  fiscal::nfe::install_nfe_request_hooks(std::move(nfe));
  loading_ = false;
}

// Rebuilds each filter list from empty, with the entry for everything first and selected. Setting
// index 0 may raise Click, so the method relies on loading_ being set by its caller to avoid a
// grid refresh for each combo.
void frmFaturamento::fill_filters() {
  cboTipoMovimento.Clear();
  cboTipoMovimento.AddItem(kAll);
  fill_entries(cboTipoMovimento, store::sales_movement_types(), true);
  cboTipoMovimento.SetListIndex(0);
  const std::vector<store::Entry> sellers = store::active_sellers();
  for (ui::ComboBox* combo : {&cboVendedor, &cboVendedorFat}) {
    combo->Clear();
    combo->AddItem(kAll);
    for (const store::Entry& s : sellers)
      ui::add_keyed(*combo, vb::Mid(s.code, 6) + " - " + s.text, s.key);
    combo->SetListIndex(0);
  }
  cboCanal.Clear();
  cboCanal.AddItem(kAll);
  // This fixed entry has no key and stays at position 1, so keyed channels start at 2. The order
  // positions below follow the same pattern.
  cboCanal.AddItem("<SEM CANAL DEFINIDO>");
  fill_entries(cboCanal, store::channels(), true);
  cboCanal.SetListIndex(0);
  cboMoty.Clear();
  cboMoty.AddItem(kAll);
  cboMoty.SetListIndex(0);
  fill_entries(cboMoty, store::document_movement_types(), true);
  cboPosicao_Pedido.Clear();
  cboPosicao_Pedido.AddItem(kAll);
  cboPosicao_Pedido.AddItem("<SEM POSIÇÃO>");
  cboPosicao_Pedido.SetListIndex(0);
  fill_entries(cboPosicao_Pedido, store::order_positions(), true);
  cboPeriodicidade.Clear();
  cboPeriodicidade.AddItem("<TODAS>");
  for (const auto& [text, code] :
       std::initializer_list<std::pair<const char*, const char*>>{{"NÃO POSSUI", ""},
                                                                  {"DIÁRIO", "D"},
                                                                  {"SEMANAL", "S"},
                                                                  {"QUINZENAL", "Q"},
                                                                  {"MENSAL", "M"}})
    ui::add_keyed(cboPeriodicidade, text, code);
  cboPeriodicidade.SetListIndex(0);
}

// Every listed branch whose transmitter is UniNFE gets its working folders; a missing base
// folder is told once per start-up. The flag tells whether any listed branch uses UniNFE, so
// the return pass and the commands follow each of them, not only the last one listed.
void frmFaturamento::check_transmitters() {
  bTransmissor_UniNFE = false;
  // Counting starts at 1, so the first entry of the combo is not read as a branch.
  for (int i = 1; i < cboFilialNF.ListCount(); ++i) {
    const std::string branch = mod_Shared::BranchCodeOf(cboFilialNF, i);
    if (Marn_Generic::GetSetting("NFE_TRANSMISSOR", nullptr, branch) != "UNINFE") continue;
    bTransmissor_UniNFE = true;
    std::string folder = Marn_Generic::GetSetting("NFE_UNINFE_PATH", nullptr, branch);
    if (vb::Right(folder, 1) != "\\" && vb::Right(folder, 1) != "/") folder += "\\";
    // Windows separators become forward slashes for the file calls, so "C:\Uninfe" is first closed
    // as "C:\Uninfe\" and then used as "C:/Uninfe/". The message below shows the form with the
    // original separators.
    const std::string local = vb::Replace(folder, "\\", "/");
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(local, ec)) {
      // Missing parents are created too, and a folder that already exists is no error. Passing ec
      // keeps a file system failure from throwing and stopping the form from loading.
      std::filesystem::create_directories(local + "Envio/Assinado/", ec);
      std::filesystem::create_directories(local + "VoqMarn/", ec);
      continue;
    }
    // The loop goes on without a message in a silent session or once one has been shown. The
    // branch still counts as using UniNFE, because the flag was set before the folder was looked
    // at.
    if (Session().Silent || bNotShowMsgOnLoad) continue;
    Voq_Proc::ShowTaskDialog(
        &tskDialog, "Configuração Incorreta",
        "Há um problema com a configuração da Nf-e. A pasta base do Projeto Open Source UniNFE "
        "não foi encontrada no caminho abaixo na filial (" +
            branch + "):\r\n\r\n" + folder +
            "\r\n\r\nNão será possível transmitir nenhuma NF-e enquanto este problema não for "
            "sanado.",
        "", core::kAppTitle, "", ui::vbOKOnly, Voq_Proc::kTaskIconWarning, 0);
    bNotShowMsgOnLoad = true;
  }
}

// Releases the cash desk object and removes the NF-e hooks. Without the second step a later NF-e
// result would call the refresh of a form that is no longer there.
void frmFaturamento::Form_Unload(int&) {
  objCaixa.reset();
  fiscal::nfe::install_nfe_request_hooks({});
}

void frmFaturamento::cmdRefreshGrid_Click() { Carregar_Pedidos(""); }

// Refreshes only the grid in front. The requests are loaded afresh whenever their page is opened,
// so they need no refresh from the other page.
void frmFaturamento::cmdRefreshGrid_NF_Click() {
  if (tabFaturamento_Solicitacao.Tab() == 0)
    RefreshGrid_Faturamento("", "", "");
  else
    Carregar_Solicitacoes();
}

void frmFaturamento::cboCanal_Click() {
  // A selection made by code during loading, or while the form is hidden, must not start a query.
  if (Visible() && !loading_) cmdRefreshGrid_NF_Click();
}

void frmFaturamento::cboVendedorFat_Click() { cboCanal_Click(); }

// A missing start date switches the end date off, so the period can be edited only as a pair.
void frmFaturamento::dtpFat_Inicio_Change() {
  dtpFat_Fim.SetEnabled(dtpFat_Inicio.Value().has_value());
}

// Sets both ends of the period to the server's date, so a wrong clock on the workstation does not
// matter. The start date then has a value, and the closing call enables the end date.
void frmFaturamento::optPeriodo_Programado_Click() {
  const vb::DateTime today = Marn_Generic::GetServerDate();
  dtpFat_Inicio.SetValue(today);
  dtpFat_Fim.SetValue(today);
  dtpFat_Inicio_Change();
}

void frmFaturamento::optLiberacao_Fat_Programado_Click() {
  const vb::DateTime today = Marn_Generic::GetServerDate();
  dtpEmissaoInicio.SetValue(today);
  dtpEmissaoFinal.SetValue(today);
}

void frmFaturamento::txtBank_Cod_Change() { panBank_Desc.SetCaption(""); }

void frmFaturamento::Form_KeyDown(int& KeyCode, int) {
  ui::Control* focus = ActiveControl();
  // Only the bank code box uses these keys; with the focus anywhere else the key passes through
  // unchanged.
  if (focus == nullptr || focus == &perCustomer || focus != &txtBank_Cod) return;
  if (KeyCode == ui::vbKeyF3) {
    Cls_Search_Generic search;
    search.Table = "Bank";
    search.SearchField = "bank_desc";
    search.ReturnField = "bank_pkey";
    // A cancelled search or a blank key leaves the present code and name as they are.
    if (!search.ShowSearch("", false) || vb::Trim(search.GenericPkey()).empty()) return;
    // The search window may have moved the focus, and the result is taken only if it is back in
    // the bank box.
    if (ActiveControl() != &txtBank_Cod) return;
    // The code is set before the name, because a change of the code clears the name. Mid drops the
    // first two characters of the key, so "01237" gives "237".
    txtBank_Cod.SetText(vb::Mid(search.GenericPkey(), 3));
    panBank_Desc.SetCaption(store::bank_name(search.GenericPkey()));
    bank_lookup_done();
  } else if (KeyCode == ui::vbKeyReturn) {
    // The typed code is filled to three digits before the lookup: "1" becomes "001", and the
    // company code goes in front to form the key.
    txtBank_Cod.SetText(Voq_Proc::ZeroFill(vb::Trim(txtBank_Cod.Text()), 3));
    panBank_Desc.SetCaption(store::bank_name(Session().CompanyCode + txtBank_Cod.Text()));
    bank_lookup_done();
  }
}

// Takes the bank name as the sign of success. With a name the focus moves on; without one it stays
// and the whole code is selected, so the next keystroke replaces it.
void frmFaturamento::bank_lookup_done() {
  if (!vb::Trim(panBank_Desc.Caption()).empty()) {
    Marn_Generic::MoveFocus(*this, &txtBank_Cod, 1);
  } else {
    Voq_Proc::SafeSetFocus(&txtBank_Cod);
    txtBank_Cod.SetSelStart(0);
    txtBank_Cod.SetSelLength(static_cast<int>(txtBank_Cod.Text().size()));
  }
}

// Serves two modes. A search takes the key of the customer picked and fills code and name from it.
// Otherwise the typed code is filled with zeros to the box's width, so "42" becomes "000042", and
// the company code is put before it to form the key. In both modes Found depends on whether a
// description is present at the end.
void frmFaturamento::perCustomer_Search(std::string& Key, bool& Found, int Mode) {
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    if (search.ShowSearch(false) && !search.CustomerKey().empty()) {
      Key = search.CustomerKey();
      perCustomer.SetCode(store::customer_code(Key));
      perCustomer.SetDescription(store::customer_name(Key));
    }
  } else {
    const std::string code =
        Voq_Proc::ZeroFill(vb::Trim(perCustomer.Code()), perCustomer.CodeWidth());
    perCustomer.SetCode(code);
    Key = Session().CompanyCode + code;
    perCustomer.SetDescription(store::customer_name(Key));
  }
  Found = !perCustomer.Description().empty();
}

// Changing the outer page brings the inner tab back to the invoicing grid. The test avoids setting
// a page that is already in front.
void frmFaturamento::tabPedidos_PageChanged() {
  if (tabFaturamento_Solicitacao.Tab() != 0) tabFaturamento_Solicitacao.SetTab(0);
}

// Opening the requests page reloads its grid, while going back to the invoicing grid only updates
// the commands and keeps the rows as they were.
void frmFaturamento::tabFaturamento_Solicitacao_PageChanged() {
  if (tabFaturamento_Solicitacao.Tab() == 1)
    Carregar_Solicitacoes();
  else
    Atualizar_Comandos();
}

void frmFaturamento::contingency_confirmation(ui::OptionButton& option, const char* code) {
  // An option that is no longer chosen asks nothing, and neither does one set while the form is
  // loading.
  if (!option.Value() || loading_) return;
  const std::string question = std::string("ATENÇÃO! Para utilizar a contingência ") + code +
                               " é necessário que esteja habilitado pela SEFAZ de ORIGEM e nas "
                               "configurações do transmissor de NF-e (UNINFE).\r\n\r\nConfirma "
                               "habilitação?";
  // Any answer but yes puts normal emission back, so emission_type returns 1 again.
  if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    optEmissao_Normal_1.SetValue(true);
}

void frmFaturamento::optEmissao_SVC_AN_6_Click() {
  contingency_confirmation(optEmissao_SVC_AN_6, "6=SVC-AN");
}
void frmFaturamento::optEmissao_SVC_RS_7_Click() {
  contingency_confirmation(optEmissao_SVC_RS_7, "7=SVC-RS");
}

// Gives 6 or 7 for the two contingency options and 1 in every other case, including when no option
// is chosen. The numbers match those shown in the confirmation texts.
int frmFaturamento::emission_type() const {
  if (optEmissao_SVC_AN_6.Value()) return 6;
  if (optEmissao_SVC_RS_7.Value()) return 7;
  return 1;
}

}  // namespace invoicing
