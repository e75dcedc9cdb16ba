// The counter form's start, wiring, shared state routines, new documents and the customer.
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/interop/mod_api.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/hook_registry.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/db/literal.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/party/party_kind.h"
#include "registers/screens/common/browser_tools.h"
#include "sales/counter_sale/counter_numbering.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento.h"
#include "security/rights/Cls_Security.h"
#include "shell/screens/menu/mdiMain.h"

namespace sales::counter_sale {
namespace {

// A setting counts as on when its text is exactly "1"; an empty one or any other text is off.
bool on(const char* key) { return Marn_Generic::GetSetting(key) == "1"; }

// Customer code without the company prefix. perDET_Customer_Search compares it with the company
// code in front and skips the history and the register notes for this customer.
constexpr const char* kConsumer = "000000";
// Sits at index 0 of the document's condition list and is given no key. That is why condition_key
// treats index 0 as no condition and Confirmar_Codigo_Condicao starts its search at 1.
constexpr const char* kCustomEntry = "<CONDIÇÃO PERSONALIZADA>";

}  // namespace

// Gives the form its layout and handlers; the lists, rights and settings wait for Form_Load.
frmPedVenda_Balcao::frmPedVenda_Balcao() : ui::Form("frmPedVenda_Balcao") {
  SetCaption("VoqMarn 5.0 - Ponto de Venda");
  SetKeyPreview(true);
  lay_out();
  wire();
}

frmPedVenda_Balcao::~frmPedVenda_Balcao() = default;

// Connects the controls' events to the form's methods. The lambdas read keys, tabs and texts when
// the event happens, not when they are wired, so wire can run before the lists are filled.
void frmPedVenda_Balcao::wire() {
  cmdLIVRE_Novo_Pedido.Click = [this] { cmdLIVRE_Novo_Pedido_Click(); };
  cmdLIVRE_Novo_Orcamento.Click = [this] { cmdLIVRE_Novo_Orcamento_Click(); };
  cmdLIVRE_Sair.Click = [this] { user_close(); };
  cmdModo.Click = [this] { cmdModo_Click(); };
  cmdListaPreco.Click = [this] { tabBalcao.SetTab(kListaPreco); };
  cmdManutencao.Click = [this] { tabBalcao.SetTab(kManutencao); };
  cmdTrocar_Usuario.Click = [this] { cmdTrocar_Usuario_Click(); };
  cmdLIVRE_Novo_OS.Click = [] {
    // The hook is looked up on each click, so it may be registered after this form was built.
    // Without one the user gets the not-built message.
    const auto& open = service_order_tab_services().new_service_order;
    if (open)
      open();
    else
      core::services::show_not_built("Ordem de Serviço");
  };
  // The main window's own lock: it closes the other windows and asks for a login again.
  cmdBloquear_Sessao.Click = [] {
    core::MainWindowServices* main = core::main_window();
    // The click does nothing when there is no main window or when it is not an mdiMain.
    if (auto* window = main ? dynamic_cast<mdiMain*>(main->form()) : nullptr)
      window->cmdBloquear_Sessao_Click();
  };
  for (ui::OptionButton* o :
       {&optLeitura_CodigoPadrao, &optLeitura_CodigoResumido, &optLeitura_NumeroSerie})
    o->Click = [this] { optLeitura_Click(); };
  tabBalcao.TabClick = [this](int previous) { tabBalcao_Click(previous); };
  perDET_Customer.Search = [this](std::string& key, bool& found, int mode) {
    perDET_Customer_Search(key, found, mode);
  };
  perDET_Carrier.Search = [this](std::string& key, bool& found, int mode) {
    perDET_Carrier_Search(key, found, mode);
  };
  // Mode -1 makes the carrier search empty and disable the carrier's fields. key and found are
  // there because the method wants references; their values are dropped.
  perDET_Carrier.Reset = [this] {
    std::string key;
    bool found = false;
    perDET_Carrier_Search(key, found, -1);
  };
  perMAN_Customer.Search = [this](std::string& key, bool& found, int mode) {
    perMAN_Customer_Search(key, found, mode);
  };
  cmdCust_Detalhes.Click = [this] { cmdCust_Detalhes_Click(); };
  cmdCust_Detalhes_Simp.Click = [this] { cmdCust_Detalhes_Simp_Click(); };
  // Clearing the customer drops the history shown for it and gives the price list back, except on
  // the database where fill_combos keeps that list disabled.
  perDET_Customer.Reset = [this] {
    rptHistorico.ClearItems();
    cboDET_Lista_Preco.SetEnabled(Session().DatabaseUpper() != "QIX_SOVRENA");
  };
  txtCondicao_Pagamento_Code.Change = [this] { txtCondicao_Pagamento_Code_Change(); };
  perDET_Produto.Search = [this](std::string& key, bool& found, int mode) {
    perDET_Produto_Search(key, found, mode);
  };
  perDET_Produto.Reset = [this] { Calcular_Preco_Item({}, {}, PriceSource::Product); };
  // Builds one handler per field. source is copied into the handler and tells Calcular_Preco_Item
  // which field was edited; product and customer are read at the moment the field is left, so a
  // change of either in between is taken into account.
  const auto reprice = [this](PriceSource source) {
    return [this, source] { Calcular_Preco_Item(perDET_Produto.Key(), customer_key(), source); };
  };
  txtDET_Qtde.LostFocus = reprice(PriceSource::None);
  txtDET_Unitario.LostFocus = reprice(PriceSource::Unit);
  txtDET_Desconto_Perc.LostFocus = reprice(PriceSource::DiscountPerc);
  txtDET_Desconto_Valor.LostFocus = reprice(PriceSource::DiscountValue);
  cboDET_Lista_Preco.Click = reprice(PriceSource::List);
  // These three amounts belong to the document and not to an item, so leaving them recalculates
  // the totals without repricing the item being entered.
  for (ui::TextBox* t : {&txtDET_Desconto_Pedido, &txtDET_Frete, &txtDET_Despesas_Acessorias})
    t->LostFocus = [this] { Calcular_Totais(); };
  cmdDET_Adicionar.Click = [this] { cmdDET_Adicionar_Click(); };
  cmdDET_Alterar.Click = [this] { cmdDET_Alterar_Click(); };
  cmdDET_Remover.Click = [this] { cmdDET_Remover_Click(); };
  cmdDescartavel.Click = [this] { cmdDescartavel_Click(); };
  cmdSelfColor.Click = [this] { cmdSelfColor_Click(); };
  cmdFechar_OS_Novo.Click = [this] { cmdFechar_OS_Novo_Click(); };
  cmdEmbalagens.Click = [this] { cmdEmbalagens_Click(); };
  cboOS_Tipo.Click = [this] { cboOS_Tipo_Click(); };
  cboFilial_OS.Click = [this] { cboFilial_OS_Click(); };
  optCliente_Especifico.Click = [this] { optCliente_Especifico_Click(); };
  optCliente_Parcial.Click = [this] { optCliente_Parcial_Click(); };
  txtDocu_Numb.LostFocus = [this] { txtDocu_Numb_LostFocus(); };
  for (ui::TextBox* box : {&txtDocu_Numb, &txtCliente_Parcial})
    box->KeyPress = [this](int& key) {
      if (key == ui::vbKeyReturn) cmdRefreshGrid_Click();
    };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdExpand_OS.Click = [this] {
    ui::BusyPointer busy;
    Cls_CodeJock().Report_ExpandGroups(rptOS);
  };
  cmdCollapse_OS.Click = [this] {
    ui::BusyPointer busy;
    Cls_CodeJock().Report_CollapseGroups(rptOS.Rows());
  };
  cmdField_OS.Click = [this] { frmFieldChooser::ShowFor(*this, rptOS); };
  CommandBars_OS.Execute = [this](ui::CommandBarControl& c) {
    const auto& execute = service_order_tab_services().execute;
    // With no service order module registered the command is ignored, without the message that the
    // new-order button shows.
    if (execute) execute(c, rptOS, *this);
  };
  perCustomer.Search = [this](std::string& key, bool& found, int mode) {
    registers::browser_tools::search_picker(registers::party::kCustomers, perCustomer, key, found,
                                            mode, [] {
                                              Cls_Search_Customer search;
                                              search.ShowSearch(true);
                                              // A dialog closed without a customer gives an empty
                                              // list here, before the collection of chosen keys is
                                              // asked for.
                                              if (vb::Trim(search.CustomerKey()).empty())
                                                return std::vector<std::string>{};
                                              return search.Colecao_CustomerPkey();
                                            });
  };
  lvwProdutos.DblClick = [this] { lvwProdutos_Activate(); };
  cmdAplicar_Desconto_Itens0.Click = [this] { cmdAplicar_Desconto_Itens_Click(0); };
  cmdAplicar_Desconto_Itens1.Click = [this] { cmdAplicar_Desconto_Itens_Click(1); };
  chkEncomenda.Click = [this] { chkEncomenda_Click(); };
  cboDET_Condicao_Pagamento.Click = [this] { cboDET_Condicao_Pagamento_Click(); };
  cmdDuplicatas_ADD.Click = [this] { cmdDuplicatas_ADD_Click(); };
  cmdDuplicatas_Clear.Click = [this] { cmdDuplicatas_Clear_Click(); };
  cmdDuplicatas_Tipo.Click = [this] { cmdDuplicatas_Tipo_Click(); };
  rptDuplicatas.ItemClick = [this](ui::ListItem&) { rptDuplicatas_SelectionChanged(); };
  optDET_Cond_Predefinida.Click = [this] { optDET_Cond_Predefinida_Click(); };
  optDET_Cond_Customizada.Click = [this] { optDET_Cond_Customizada_Click(); };
  // The delivery commands act on orders only.
  optMAN_Pedido.Click = [this] {
    // Rows loaded for the other kind of document must not stay under the new choice, so the list
    // is emptied; cmdMAN_Atualizar fills it again.
    rptPedidos.Records().DeleteAll();
    rptPedidos.Populate();
    chkExibir_Nao_Faturados.SetVisible(true);
    // FindControl may give null for a button that is not on the bars, hence the test before
    // SetVisible.
    for (int id : {kBarIniciarEntrega, kBarConcluirEntrega})
      if (ui::CommandBarControl* c = CommandBars.FindControl(ui::xtpControlButton, id))
        c->SetVisible(true);
  };
  optMAN_Orcamento.Click = [this] {
    rptPedidos.Records().DeleteAll();
    rptPedidos.Populate();
    chkExibir_Nao_Faturados.SetVisible(false);
    for (int id : {kBarIniciarEntrega, kBarConcluirEntrega})
      if (ui::CommandBarControl* c = CommandBars.FindControl(ui::xtpControlButton, id))
        c->SetVisible(false);
  };
  cmdMAN_Atualizar.Click = [this] { RefreshGrid_Pedidos({}); };
  cmdMAN_Limpar.Click = [this] { cmdMAN_Limpar_Click(); };
  // The end date can be edited while the start date has a value; emptying the start date disables
  // it.
  dtpMAN_Inicio.Change = [this] { dtpMAN_Fim.SetEnabled(dtpMAN_Inicio.Value().has_value()); };
  cmdLP_RefreshGrid.Click = [this] { cmdLP_RefreshGrid_Click(); };
  cmdLP_Exibir_Foto.Click = [this] { cmdLP_Exibir_Foto_Click(); };
  cmdAtualizarGerencial.Click = [this] { Atualizar_Gerenciamento(); };
  // The dashboard is refreshed while its own tab is showing. A choice made elsewhere loses
  // nothing, because tabBalcao_Click refreshes it when the tab is opened.
  cboGerencial_Vendedor.Click = [this] {
    if (tabBalcao.Tab() == kGerencial) Atualizar_Gerenciamento();
  };
  tmrGerenciamento.Tick = [this] {
    if (tabBalcao.Tab() == kGerencial) Atualizar_Gerenciamento();
  };
  cmdGerencial_Iniciar_Entrega.Click = [this] { delivery_step(true); };
  cmdGerencial_Concluir_Entrega.Click = [this] { delivery_step(false); };
  cmdAdd_Profissional.Click = [this] { cmdAdd_Profissional_Click(); };
  cmdRemove_Profissional.Click = [this] { cmdRemove_Profissional_Click(); };
  // A professional is an active supplier: one of another status shows no name and is not
  // found.
  perProfissional.Search = [this](std::string& key, bool& found, int mode) {
    if (mode == ui::kLookupSearch) {
      Cls_Search_Distributor search;
      // Giving up the search returns before key and found are touched, so the professional shown
      // before stays.
      if (!search.ShowSearch() || vb::Trim(search.DistributorKey()).empty()) return;
      key = vb::Trim(search.DistributorKey());
      // The box shows the key without its two leading company characters: "01000123" shows as
      // "000123". std::min keeps substr from throwing on a key shorter than two.
      perProfissional.SetCode(key.substr(std::min<size_t>(2, key.size())));
    } else if (mode == ui::kLookupCode) {
      // The typed code is joined to the company code as it stands; unlike the carrier's and the
      // maintenance customer's, it is not padded with zeros here.
      key = Session().CompanyCode + perProfissional.Code();
    } else {
      return;
    }
    const ProfessionalFacts p = professional_facts(key);
    found = p.found;
    perProfissional.SetDescription(p.name);
  };
  perPartic_CondPagto.Search = [this](std::string& key, bool& found, int mode) {
    if (mode == ui::kLookupSearch) {
      Cls_Search_Generic search;
      search.Table = "Installmenting";
      search.SearchField = "tall_desc";
      search.ReturnField = "tall_pkey";
      if (!search.ShowSearch({}, false) || search.GenericPkey().empty()) return;
      key = search.GenericPkey();
      perPartic_CondPagto.SetCode(key.substr(std::min<size_t>(2, key.size())));
    } else {
      key = Session().CompanyCode + perPartic_CondPagto.Code();
    }
    const std::string name = condition_description(key);
    // An empty description is what marks a condition as unknown, so a condition registered without
    // one is not found either.
    found = !name.empty();
    perPartic_CondPagto.SetDescription(name);
  };
  // The percentage and the value follow each other against the document total, only while
  // the one typed in has the focus.
  txtProfissional_Comissao.Change = [this] {
    // Each box writes into the other. Without the focus test that write would start the other
    // box's calculation, and rounding could overwrite what is being typed. On a total of 200,
    // typing 5 gives 10,00.
    if (!txtProfissional_Comissao.has_focus()) return;
    const double total = read_number(panDET_Total_Geral.Caption());
    txtProfissional_Valor.SetText(
        standard(total * read_number(txtProfissional_Comissao.Text()) / 100));
  };
  txtProfissional_Valor.Change = [this] {
    if (!txtProfissional_Valor.has_focus()) return;
    const double total = read_number(panDET_Total_Geral.Caption());
    // The reverse way: 10 on a total of 200 gives 5,00. A total of zero gives 0 and avoids the
    // division.
    txtProfissional_Comissao.SetText(
        standard(total > 0 ? read_number(txtProfissional_Valor.Text()) / total * 100 : 0));
  };
  rptLista_Preco.ItemClick = [this](ui::ListItem&) { rptLista_Preco_SelectionChanged(); };
  cboLP_Lista_Preco.Click = [this] { Calcular_Preco_Lista(); };
  cboLP_Condicao_Pagamento.Click = [this] { Calcular_Preco_Lista(); };
  rptPedidos.SelectionChanged = [this] { rptPedidos_SelectionChanged(); };
  cmdExpand.Click = [this] {
    ui::BusyPointer busy;
    Cls_CodeJock().Report_ExpandGroups(rptPedidos);
  };
  cmdCollapse.Click = [this] {
    ui::BusyPointer busy;
    Cls_CodeJock().Report_CollapseGroups(rptPedidos.Rows());
  };
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptPedidos); };
  cmdGroup_SubTotal.Click = [this] {
    Cls_CodeJock grid;
    // The subtotal column has to be declared before DoGroupSubtotal works the groups out.
    grid.AddGroupSubTotal(rptPedidos, kManTotal, "CURRENCY");
    grid.DoGroupSubtotal(rptPedidos);
  };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdEditar_Obs_Internas.Click = [this] { cmdEditar_Obs_Internas_Click(); };
  // Both options reload the history of the customer on screen; customer_key is empty when none is
  // entered.
  optHistorico_Faturamento.Click = [this] { Carregar_Historico(customer_key()); };
  optHistorico_Vendas.Click = [this] { Carregar_Historico(customer_key()); };
  cmdEditar_Prazo.Click = [this] { cmdEditar_Prazo_Click(); };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(&c); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdRptPreview_OS.Click = [this] { cmdRptPreview_OS_Click(); };
  cboFilial.Click = [this] { cboFilial_Click(); };
  cboMAN_Filial.Click = [this] { cboMAN_Filial_Click(); };
  optVendedor_Ativos.Click = [this] { cboMAN_Filial_Click(); };
  optVendedor_Todos.Click = [this] { cboMAN_Filial_Click(); };
}

// Prepares the form before any document exists: the seller's rights, then the lists, then the
// company's settings on top of them. The document tabs stay hidden until Novo_Documento shows
// them.
void frmPedVenda_Balcao::Form_Load() {
  const SellerRights rights = seller_rights(Session().EmployeeKey);
  mvarBalcao_Free = rights.free;
  mvarBalcao_Venda_Livre = rights.venda_livre;
  // Mode 1 is a sales order and 0 a budget. A reserved flag of 0 means there is no number to give
  // back, which Form_Unload and tabBalcao_Click rely on.
  mvarBalcao_Modo_Operacao = 1;
  mvarBalcao_Numero_Reservado = 0;
  mvarBalcao_Carregando_Condicao = false;
  fill_combos();
  // Bloquear_Edicao leaves these two controls alone under the same setting, so unlocking a
  // document does not enable them again.
  if (on("SELLPOINT_BLOCK_TALL")) {
    cboDET_Condicao_Pagamento.SetEnabled(false);
    txtCondicao_Pagamento_Code.SetEnabled(false);
  }
  // Closing the unit price as well matters, because a lower price typed there would be a discount
  // by another way. Novo_Documento disables the three again for each new document.
  if (on("SELLPOINT_BLOCK_DESCONTO")) {
    for (ui::Control* c : {static_cast<ui::Control*>(&txtDET_Desconto_Perc),
                           static_cast<ui::Control*>(&txtDET_Desconto_Valor),
                           static_cast<ui::Control*>(&txtDET_Unitario)})
      c->SetEnabled(false);
  }
  dtpDET_Emissao.SetValue(Marn_Generic::GetServerDate());
  for (int t : {kSimplificado, kDetalhado, kDadosAdicionais, kSalvar})
    tabBalcao.SetTabVisible(t, false);
  // The dashboard tab is shown by its setting alone, whatever the seller's rights.
  tabBalcao.SetTabVisible(kGerencial, on("ERP_FL_TAB_GERENC"));
  Configurar_Aba_OS();
  tabBalcao.SetTab(kLivre);
  chkEncomenda.SetVisible(Session().SerialNumberStockMode);
  // The reading mode the company starts with, the other two locked where it says so.
  const int reading = static_cast<int>(
      std::trunc(read_number(Marn_Generic::GetSetting("SELLPOINT_BUSCA_PRODUTO"))));
  // An empty setting reads as 0, the standard code. The value is passed on unchecked, while the
  // lock below insists on 0 to 2: with any other number it would disable all three options.
  Definir_Modo_Leitura(reading);
  if (on("SELLPOINT_BUSCA_PRODUTO_LOCK") && reading >= 0 && reading <= 2) {
    optLeitura_CodigoPadrao.SetEnabled(reading == 0);
    optLeitura_CodigoResumido.SetEnabled(reading == 1);
    optLeitura_NumeroSerie.SetEnabled(reading == 2);
  }
  lblUsuario.SetCaption(vb::UCase(Session().UserName));
  // The shop's own background picture, when the program's folder holds one.
  const std::filesystem::path background = mod_API::program_folder() / kFreeBackground;
  // The error_code form of is_regular_file does not throw, so a missing or unreadable path just
  // leaves the picture out.
  std::error_code missing;
  if (std::filesystem::is_regular_file(background, missing))
    picLivre.SetPicture(background.string());
  // The lists of the form show the main window's watermark, centred.
  for (ui::ReportControl* grid : {&rptPedidos, &rptOS}) core::set_main_watermark(*grid, 2);
  for (ui::ListView* list : {&rptDuplicatas, &rptLista_Preco, &rptHistorico, &rptGerenciamento})
    core::set_main_watermark(*list, 2);
  cmdEmbalagens.SetVisible(sells_packaging_kits());
  Criar_CommandBars();
  std::string no_carrier;
  bool found = false;
  // Starts the carrier's fields empty and disabled, the same state that clearing the carrier
  // gives.
  perDET_Carrier_Search(no_carrier, found, -1);
  // The entry fields and the panels start from no item and an empty grid, as they do after
  // Limpar_Campos.
  Calcular_Preco_Item({}, {}, PriceSource::Product);
  Calcular_Totais();
}

// The user's name is written again on each activation, since the session's user can change while
// this window stays open.
void frmPedVenda_Balcao::Form_Activate() {
  lblUsuario.SetCaption(vb::UCase(Session().UserName));
  register_lists_.activated();
}

// Adds the conditions and movement types that the open form does not list yet. Entries are matched
// by key and nothing is cleared, so the current choices hold; an entry renamed or removed in the
// register stays as it was loaded.
void frmPedVenda_Balcao::offer_new_register_entries() {
  const auto add_missing = [](ui::ComboBox& combo, const std::vector<Entry>& list) {
    for (const Entry& e : list)
      if (ui::find_key(combo, e.key) < 0) ui::add_keyed(combo, e.text, e.key);
  };
  const std::vector<Entry> terms = payment_conditions();
  for (ui::ComboBox* combo :
       {&cboDET_Condicao_Pagamento, &cboLP_Condicao_Pagamento, &cboMAN_Condicao_Pagamento})
    add_missing(*combo, terms);
  const std::vector<Entry> types = counter_movement_types();
  for (ui::ComboBox* combo : {&cboDET_Tipo_Movimento, &cboMAN_Tipo_Movimento})
    add_missing(*combo, types);
}

// Fills the form's lists from the registers and settings. Several lists begin with an entry of
// their own before the registered ones, and other methods depend on that place, so the order of
// the AddItem calls matters.
void frmPedVenda_Balcao::fill_combos() {
  // The flag marks the branch as being set by the program while its handler is called by hand; it
  // is lowered before the remaining lists are filled.
  mvarBalcao_Carregando = true;
  mod_Shared::FillBranchCombo(cboFilial, false);
  cboFilial_Click();
  mvarBalcao_Carregando = false;
  cboDET_Serie.SetListIndex(-1);
  cboDET_Lista_Preco.Clear();
  // One installation offers each branch its own lists; the others every active list.
  std::vector<int> lists;
  if (vb::UCase(vb::Trim(Session().CustomizationId)) == "ONDRESA_JUNDIAI") {
    const std::string site = branch_key();
    // A branch outside the four gets no numbered list and is left with the contract entry below.
    lists = site == "001"   ? std::vector<int>{1, 2}
            : site == "002" ? std::vector<int>{3, 4}
            : site == "003" ? std::vector<int>{5, 6}
            : site == "004" ? std::vector<int>{7}
                            : std::vector<int>{};
  } else {
    // A list is offered unless its flag is "1", so a list with no setting is active. The number is
    // padded here but not in the name: list 3 uses LISTA_PRECO_03_INATIVO and PRICE_3_NAME.
    for (int n = 1; n <= 10; ++n)
      if (Marn_Generic::GetSetting(fmt::format("LISTA_PRECO_{:02}_INATIVO", n)) != "1")
        lists.push_back(n);
  }
  for (int n : lists) {
    std::string name = vb::Trim(Marn_Generic::GetSetting(fmt::format("PRICE_{}_NAME", n)));
    if (name.empty()) name = "Não Nomeada";
    cboDET_Lista_Preco.AddItem(std::to_string(n) + " - " + name);
    // The key is the bare number, so renaming a list does not change what combo_key returns.
    cboDET_Lista_Preco.SetItemKey(cboDET_Lista_Preco.NewIndex(), std::to_string(n));
  }
  cboDET_Lista_Preco.AddItem("DE CONTRATO");
  cboDET_Lista_Preco.SetItemKey(cboDET_Lista_Preco.NewIndex(), "DE CONTRATO");
  // Index 0 exists even with no numbered list, because the contract entry was just added.
  cboDET_Lista_Preco.SetListIndex(0);
  cboLP_Lista_Preco.Clear();
  // Texts and keys are copied position by position, so the same index means the same price list in
  // both boxes.
  for (int i = 0; i < cboDET_Lista_Preco.ListCount(); ++i) {
    cboLP_Lista_Preco.AddItem(cboDET_Lista_Preco.List(i));
    cboLP_Lista_Preco.SetItemKey(i, cboDET_Lista_Preco.ItemKey(i));
  }
  cboLP_Lista_Preco.SetListIndex(0);
  // On this database the price list is not the user's to choose and budgets cannot be started from
  // the opening tab.
  if (Session().DatabaseUpper() == "QIX_SOVRENA") {
    cboDET_Lista_Preco.SetEnabled(false);
    cboLP_Lista_Preco.SetEnabled(false);
    cmdLIVRE_Novo_Orcamento.SetEnabled(false);
  }
  cboDET_Condicao_Pagamento.Clear();
  // Has to be the first entry; see condition_key, which reads index 0 as no registered condition.
  cboDET_Condicao_Pagamento.AddItem(kCustomEntry);
  cboLP_Condicao_Pagamento.Clear();
  cboLP_Condicao_Pagamento.AddItem("<INDEPENDENTE DA CONDIÇÃO>");
  for (const Entry& e : payment_conditions()) {
    cboDET_Condicao_Pagamento.AddItem(e.text);
    cboDET_Condicao_Pagamento.SetItemKey(cboDET_Condicao_Pagamento.NewIndex(), e.key);
    cboLP_Condicao_Pagamento.AddItem(e.text);
    cboLP_Condicao_Pagamento.SetItemKey(cboLP_Condicao_Pagamento.NewIndex(), e.key);
  }
  cboLP_Condicao_Pagamento.SetListIndex(0);
  const auto fill = [](ui::ComboBox& combo, const std::vector<Entry>& list) {
    combo.Clear();
    for (const Entry& e : list) {
      combo.AddItem(e.text);
      combo.SetItemKey(combo.NewIndex(), e.key);
    }
  };
  fill(cboDET_Tipo_Movimento, counter_movement_types());
  // With a single movement type there is nothing to choose, so it is selected at once.
  if (cboDET_Tipo_Movimento.ListCount() == 1) cboDET_Tipo_Movimento.SetListIndex(0);
  // Filled for each instalment chosen in the grid.
  cboDuplicatas_Tipo_Pagamento.Clear();
  cboCanal.Clear();
  // Stays first, because Limpar_Campos selects index 0 to mean no channel.
  cboCanal.AddItem("<SEM CANAL DEFINIDO>");
  for (const Entry& e : channels()) {
    cboCanal.AddItem(e.text);
    cboCanal.SetItemKey(cboCanal.NewIndex(), e.key);
  }
  // The maintenance filters: each first entry sets no filter.
  const auto fill_filter = [](ui::ComboBox& combo, const char* all,
                              const std::vector<Entry>& list) {
    combo.Clear();
    combo.AddItem(all);
    for (const Entry& e : list) {
      combo.AddItem(e.text);
      combo.SetItemKey(combo.NewIndex(), e.key);
    }
    combo.SetListIndex(0);
  };
  mod_Shared::FillBranchCombo(cboMAN_Filial, true);
  cboMAN_Filial_Click();
  fill_filter(cboMAN_Tipo_Movimento, "<TODOS OS MOVIMENTOS>", counter_movement_types());
  fill_filter(cboMAN_Condicao_Pagamento, "<TODAS AS CONDIÇÕES>", payment_conditions());
  mod_Shared::FillSeriesComboByBranch(cboMAN_Serie, true, {});
  cboMAN_Serie.SetListIndex(0);
  // Called once the maintenance lists above hold their entries.
  cmdMAN_Limpar_Click();
  // The dashboard: the last three days, every seller.
  const vb::DateTime server_day = Marn_Generic::GetServerDate();
  // The period comes from the server's date, so a workstation with a wrong clock still sees the
  // right days; the start cannot be set later than that date.
  dtpGerenciamento_Inicio.SetValue(vb::DateAdd("d", -3, server_day));
  dtpGerenciamento_Inicio.SetMaxDate(server_day);
  cboGerencial_Vendedor.Clear();
  cboGerencial_Vendedor.AddItem("<TODOS OS VENDEDORES>");
  for (const Entry& e : active_sellers()) {
    cboGerencial_Vendedor.AddItem(e.text);
    cboGerencial_Vendedor.SetItemKey(cboGerencial_Vendedor.NewIndex(), e.key);
  }
  cboGerencial_Vendedor.SetListIndex(0);
  // The 26 Brazilian states and the Federal District, for the vehicle's licence plate.
  cboCarr_Placa_UF.Clear();
  for (const char* uf :
       {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
        "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
    cboCarr_Placa_UF.AddItem(uf);
}

// No selection gives an empty key, without asking the box for item -1.
std::string frmPedVenda_Balcao::combo_key(const ui::ComboBox& combo) {
  const int i = combo.ListIndex();
  return i < 0 ? std::string() : vb::Trim(combo.ItemKey(i));
}

// Compares trimmed and without regard to case. When the key is empty or not in the list the
// selection stays as it was, so a caller that needs an empty box must clear it first.
void frmPedVenda_Balcao::select_combo_key(ui::ComboBox& combo, const std::string& key) {
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (!key.empty() && vb::LCase(vb::Trim(combo.ItemKey(i))) == vb::LCase(vb::Trim(key))) {
      combo.SetListIndex(i);
      return;
    }
  }
}

std::string frmPedVenda_Balcao::branch_key() const { return mod_Shared::BranchCodeOf(cboFilial); }
// An empty code gives an empty key, not the bare company code, so callers can test for no customer
// with empty().
std::string frmPedVenda_Balcao::customer_key() const {
  return perDET_Customer.Code().empty() ? std::string()
                                        : Session().CompanyCode + perDET_Customer.Code();
}
std::string frmPedVenda_Balcao::seller_key() const { return combo_key(cboDET_Vendedor); }
std::string frmPedVenda_Balcao::movement_key() const { return combo_key(cboDET_Tipo_Movimento); }
// Index 0 is the custom condition and -1 is no choice; both give an empty key.
std::string frmPedVenda_Balcao::condition_key() const {
  return cboDET_Condicao_Pagamento.ListIndex() <= 0 ? std::string()
                                                    : combo_key(cboDET_Condicao_Pagamento);
}

// Locks or unlocks the document's entry controls. Restrictions set by the company outlive an
// unlock: passing false frees a control when its setting allows it, not otherwise.
void frmPedVenda_Balcao::Bloquear_Edicao(bool bBloquear) {
  if (!on("SELLPOINT_BLOCK_TALL")) {
    cboDET_Condicao_Pagamento.SetEnabled(!bBloquear);
    txtCondicao_Pagamento_Code.SetEnabled(!bBloquear);
  }
  // For a document not saved yet the seller box follows the seller's right, whatever bBloquear
  // says; for a saved one this method leaves the box as it is.
  if (mvarBalcao_Pkey.empty()) cboDET_Vendedor.SetEnabled(mvarBalcao_Venda_Livre);
  perDET_Customer.SetLocked(bBloquear);
  perDET_Produto.SetLocked(bBloquear);
  for (ui::Control* c :
       {static_cast<ui::Control*>(&cmdDET_Adicionar), static_cast<ui::Control*>(&cmdDET_Alterar),
        static_cast<ui::Control*>(&cmdDET_Remover),
        static_cast<ui::Control*>(&cmdAplicar_Desconto_Itens0),
        static_cast<ui::Control*>(&cmdAplicar_Desconto_Itens1),
        static_cast<ui::Control*>(&dtpDET_Emissao),
        static_cast<ui::Control*>(&cboDET_Tipo_Movimento),
        static_cast<ui::Control*>(&cmdDuplicatas_ADD),
        static_cast<ui::Control*>(&cmdDuplicatas_Clear), static_cast<ui::Control*>(&rptDuplicatas)})
    c->SetEnabled(!bBloquear);
  // Locked is the reverse of enabled, so the setting joins with "or" here and with "and not" in
  // the series below. With the setting on, this box stays locked even for bBloquear = false.
  txtDET_Desconto_Pedido.SetLocked(on("ERP_FL_DESC_TOTAL_LOCK") || bBloquear);
  txtDET_Frete.SetLocked(bBloquear);
  txtDET_Despesas_Acessorias.SetLocked(bBloquear);
  cboDET_Serie.SetEnabled(!on("ERP_FL_SERIE_DEFAULT_LOCK") && !bBloquear);
  cmdDescartavel.SetEnabled(on("ERP_FL_BTN_PRD_DSCRTV") && !bBloquear);
  cmdSelfColor.SetEnabled(on("ERP_FL_BTN_SELFCOLOR") && !bBloquear);
  for (ui::Control* c : {static_cast<ui::Control*>(&perProfissional),
                         static_cast<ui::Control*>(&perPartic_CondPagto),
                         static_cast<ui::Control*>(&txtProfissional_Comissao),
                         static_cast<ui::Control*>(&txtProfissional_Valor),
                         static_cast<ui::Control*>(&rptProfissionais),
                         static_cast<ui::Control*>(&cmdAdd_Profissional),
                         static_cast<ui::Control*>(&cmdRemove_Profissional)})
    c->SetEnabled(!bBloquear);
}

// Puts the entry fields back to their starting values. It leaves the document's number, its mode
// and the reserved flag alone; Abandonar_Documento and Novo_Documento deal with those.
void frmPedVenda_Balcao::Limpar_Campos() {
  limit_for_.reset();
  chkEncomenda.SetEnabled(true);
  panObservacoes.SetCaption({});
  cmdFechar_OS_Novo.SetEnabled(false);
  perDET_Customer.SetEnabled(true);
  cmdCust_Detalhes.SetEnabled(true);
  cmdCust_Detalhes_Simp.SetEnabled(on("ERP_FL_BTN_CUST_SIMP"));
  dtpData_Recebimento.SetValue(std::nullopt);
  dtpDET_Emissao.SetValue(Marn_Generic::GetServerDate());
  cboDET_Condicao_Pagamento.SetListIndex(-1);
  cboDET_Vendedor.SetListIndex(-1);
  if (Session().SerialNumberStockMode) {
    // The raised flag marks the tick as removed by the program and not by the user.
    mvarBalcao_Carregando = true;
    chkEncomenda.SetValue(0);
    mvarBalcao_Carregando = false;
  }
  lvwProdutos.ClearItems();
  for (ui::TextBox* t : {&txtDET_Desconto_Pedido, &txtDET_Frete, &txtDET_Despesas_Acessorias})
    t->SetText("0");
  perDET_Carrier.ClearField();
  optCarr_Destinatario.SetValue(true);
  for (ui::TextBox* t :
       {&txtLocalRetiradaMercadorias, &txtCarr_Placa, &txtCarr_Marca, &txtCarr_Especie,
        &txtCarr_Numeros, &txtContato_Cliente, &txtPrazoEntrega, &txtGarantia,
        &txtReferencia_Cliente, &txtEmbalagem, &txtValidade, &txtMemo_Interno, &txtMemo})
    t->SetText({});
  cboCarr_Placa_UF.SetListIndex(-1);
  for (ui::TextBox* t : {&txtCarr_Qtde, &txtCarr_PesoBruto, &txtCarr_PesoLiquido}) t->SetText("0");
  FormataGrid_Profissionais();
  const std::string series = Marn_Generic::GetSetting("ERP_FL_SERIE_DEFAULT");
  if (!series.empty()) {
    for (int i = 0; i < cboDET_Serie.ListCount(); ++i) {
      // The setting is compared with the first character of the entry's text, so a setting longer
      // than one character matches nothing and leaves the series as it is.
      if (cboDET_Serie.List(i).substr(0, 1) != series) continue;
      cboDET_Serie.SetListIndex(i);
      if (on("ERP_FL_SERIE_DEFAULT_LOCK")) cboDET_Serie.SetEnabled(false);
      break;
    }
  }
  cboCanal.SetListIndex(cboCanal.ListCount() > 0 ? 0 : -1);
  optDET_Cond_Predefinida.SetValue(true);
  // The handler is called by hand after the option is set, so the condition fields follow even if
  // the option was already on.
  optDET_Cond_Predefinida_Click();
  Calcular_Preco_Item({}, {}, PriceSource::Product);
  // Cleared last: until this line the methods called above still see the key of the document being
  // left.
  mvarBalcao_Pkey.clear();
}

// Gives up the document on screen. The number goes back first, while mode, branch and number still
// describe it; then the fields are emptied and the document tabs hidden, which tabBalcao_Click
// reads as no document open.
void frmPedVenda_Balcao::Abandonar_Documento(int tab) {
  Liberar_Numero_Documento();
  mvarBalcao_Numero_Reservado = 0;
  Limpar_Campos();
  Calcular_Totais();
  for (int t : {kDetalhado, kDadosAdicionais, kSalvar}) tabBalcao.SetTabVisible(t, false);
  if (tab == kLivre) tabBalcao.SetTabVisible(kManutencao, true);
}

// Sets the kind of document and what the screen shows for it: 0 is a budget, with validity and a
// custom condition text, and 1 is an order, where both are emptied and closed. Another value is
// stored but changes nothing on screen.
void frmPedVenda_Balcao::Definir_Modo_Operacao(int eModo) {
  mvarBalcao_Modo_Operacao = eModo;
  if (eModo == 0) {
    cmdModo.SetCaption("Orçamento");
    txtValidade.SetEnabled(true);
    txtDET_Condicao_Personalizada.SetVisible(true);
    // The same grid column serves both kinds: quantity converted in a budget, quantity billed in
    // an order.
    lvwProdutos.Column(col::Faturado).SetText("Convertido");
  } else if (eModo == 1) {
    cmdModo.SetCaption("Pedido de Venda");
    txtValidade.SetText({});
    txtValidade.SetEnabled(false);
    txtDET_Condicao_Personalizada.SetText({});
    txtDET_Condicao_Personalizada.SetVisible(false);
    lvwProdutos.Column(col::Faturado).SetText("Faturado");
  }
}

// Keeps the stored number and the one on the panel equal; set both through here.
void frmPedVenda_Balcao::Definir_Numero_Documento(const std::string& sNumero) {
  mvarBalcao_Numero = sNumero;
  panCodigo.SetCaption(sNumero);
}

// Gives the number back under the current mode, so call it before the mode changes. It clears
// neither the number nor the reserved flag; the callers reset or replace them.
void frmPedVenda_Balcao::Liberar_Numero_Documento() {
  if (mvarBalcao_Numero.empty()) return;
  // The qualified name is needed, because inside the class the plain name means this method. The
  // branch is the one the number was drawn for, as the branch box may have changed since.
  counter_sale::Liberar_Numero_Documento(
      mvarBalcao_Modo_Operacao,
      mvarBalcao_Numero_Filial.empty() ? branch_key() : mvarBalcao_Numero_Filial,
      mvarBalcao_Numero);
}

// Starts a budget (0) or an order (1): empties the form, draws a number, then fills in the default
// customer, seller, condition and movement. The order of these steps decides which default wins.
void frmPedVenda_Balcao::Novo_Documento(int eModo) {
  Bloquear_Edicao(false);
  Limpar_Campos();
  Calcular_Totais();
  // Must come before Definir_Modo_Operacao and the new branch: the number left over belongs to the
  // old mode and branch. A number that was not reserved here is not given back.
  if (mvarBalcao_Numero_Reservado == 1) Liberar_Numero_Documento();
  mvarBalcao_OS.clear();
  // Limpar_Campos has just disabled this button, so it is enabled after that call.
  cmdFechar_OS_Novo.SetEnabled(true);
  mvarBalcao_Sopo_Fkey.clear();
  Definir_Modo_Operacao(eModo);
  mvarBalcao_Numero_Reservado = 1;
  // The branch is remembered with the number, so the number can be returned to it later even if
  // another branch is chosen meanwhile.
  mvarBalcao_Numero_Filial = branch_key();
  Definir_Numero_Documento(Gerar_Numero_Documento(eModo, mvarBalcao_Numero_Filial));
  // Raising the lookup sends code "0" through perDET_Customer_Search, as if it had been typed, so
  // the description and payment condition are filled too.
  perDET_Customer.SetCode("0");
  perDET_Customer.RaiseLookup(ui::kLookupCode);
  if (Session().DatabaseUpper() != "MERUSA") {
    const std::string employee = vb::Trim(Session().EmployeeKey);
    if (!employee.empty()) {
      for (int i = 0; i < cboDET_Vendedor.ListCount(); ++i) {
        if (vb::LCase(vb::Trim(cboDET_Vendedor.ItemKey(i))) != vb::LCase(employee)) continue;
        cboDET_Vendedor.SetListIndex(i);
        // Without the free-sale right the seller sells under their own name. If the employee is
        // not in the list, no seller is selected.
        if (!mvarBalcao_Venda_Livre) cboDET_Vendedor.SetEnabled(false);
        break;
      }
    }
  } else {
    select_combo_key(cboDET_Vendedor, "010010000001");
  }
  // Runs after the customer lookup, so a default condition found in the list replaces the one
  // taken from the customer. An empty setting leaves the customer's.
  select_combo_key(cboDET_Condicao_Pagamento,
                   vb::Trim(Marn_Generic::GetSetting("SELLPOINT_DEFAULT_TALL")));
  if (on("SELLPOINT_BLOCK_DESCONTO")) {
    txtDET_Desconto_Perc.SetEnabled(false);
    txtDET_Desconto_Valor.SetEnabled(false);
    txtDET_Unitario.SetEnabled(false);
  }
  cmdModo.SetEnabled(false);
  for (int t : {kDetalhado, kDadosAdicionais, kSalvar}) tabBalcao.SetTabVisible(t, true);
  tabBalcao.SetTab(kDetalhado);
  // Opens the customer choice at once when the company asks for it; by now the number is drawn and
  // the document tabs are showing.
  if (on("SELLPOINT_NOVO_BUSCA")) Abrir_Cliente_Balcao(true);
  select_combo_key(cboDET_Tipo_Movimento,
                   vb::Trim(Marn_Generic::GetSetting("VIVI_SEBU_MOTY_DEFAULT")));
  Voq_Proc::SafeSetFocus(&perDET_Produto);
}

// Works in two ways. A saved budget becomes the starting point of a new order, and a saved order
// is left alone; a document not saved yet changes kind and number.
void frmPedVenda_Balcao::cmdModo_Click() {
  if (!mvarBalcao_Pkey.empty()) {
    // A saved budget is copied into a new order; the budget itself stays as it is.
    if (mvarBalcao_Modo_Operacao != 0) return;
    if (ui::MsgBox("Deseja copiar o conteúdo deste orçamento em um novo pedido?",
                   ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
      return;
    // Clearing the key cuts the link to the saved budget, so what is on screen counts as a new
    // document.
    Definir_Modo_Operacao(1);
    mvarBalcao_Pkey.clear();
    // The rows are new order items: no saved key, nothing of them billed yet.
    for (int i = 1; i <= lvwProdutos.ItemCount(); ++i) {
      set_cell(lvwProdutos.Item(i), col::ItemPkey, {});
      set_cell(lvwProdutos.Item(i), col::Faturado, standard(0));
    }
    // The budget's number is not given back here, since the saved budget keeps it; the order gets
    // one of its own.
    mvarBalcao_Numero_Reservado = 1;
    mvarBalcao_Numero_Filial = branch_key();
    Definir_Numero_Documento(Gerar_Numero_Documento(1, mvarBalcao_Numero_Filial));
    cmdModo.SetEnabled(false);
    return;
  }
  // A new document switches kind under a number of the other kind.
  Liberar_Numero_Documento();
  Definir_Modo_Operacao(mvarBalcao_Modo_Operacao == 0 ? 1 : 0);
  mvarBalcao_Numero_Filial = branch_key();
  Definir_Numero_Documento(Gerar_Numero_Documento(mvarBalcao_Modo_Operacao, branch_key()));
}

// Decides what opening a tab does: saving, placing the focus, refreshing, or giving up the open
// document. The price list and the dashboard can be visited without losing the document;
// maintenance, the opening tab and service orders cannot.
void frmPedVenda_Balcao::tabBalcao_Click(int previous) {
  (void)previous;
  const int t = tabBalcao.Tab();
  Mostrar_Comandos_OS(t == kOrdensServico);
  if (t == kSalvar) {
    // The save tab works as a button: the form goes back to the details first and then saves, so
    // the user is not left on an empty page.
    tabBalcao.SetTab(kDetalhado);
    Salvar_Documento();
    return;
  }
  if (t == kDetalhado) {
    Voq_Proc::SafeSetFocus(&perDET_Produto);
    // The company may start the entry on another field of the form.
    const std::string focus = vb::Trim(Marn_Generic::GetSetting("SELLPOINT_FOCO"));
    if (!focus.empty()) {
      for (ui::Control* control : Controls()) {
        // The setting holds a control's name, compared without regard to case. A name that fits no
        // control leaves the focus on the product.
        if (vb::LCase(control->Name()) != vb::LCase(focus)) continue;
        Voq_Proc::SafeSetFocus(control);
        break;
      }
    }
    return;
  }
  if (t == kDadosAdicionais) {
    Voq_Proc::SafeSetFocus(&perDET_Carrier);
    return;
  }
  if (t == kListaPreco) {
    if (txtLP_Busca.Visible() && txtLP_Busca.Enabled()) Voq_Proc::SafeSetFocus(&txtLP_Busca);
    return;
  }
  if (t == kGerencial) {
    Atualizar_Gerenciamento();
    return;
  }
  if (t != kManutencao && t != kLivre && t != kOrdensServico) return;
  // A hidden details tab means that no document is open, so there is nothing to ask or give up.
  if (!tabBalcao.TabVisible(kDetalhado)) return;
  // The question is for a document whose number is still reserved. One opened without a
  // reservation is left without asking.
  if (mvarBalcao_Numero_Reservado == 1) {
    const bool budget = mvarBalcao_Modo_Operacao == 0;
    const std::string where = t == kManutencao ? "\"Manutenção\""
                              : t == kLivre    ? "\"Livre\""
                                               : "\"Ordem de Serviço\"";
    const int answer = ui::MsgBox(
        "Se você colocar seu ponto de venda em posição " + where + ", perderá o " +
            (budget ? "orçamento" : "pedido") + " que está lancando. Confirma essa posição?",
        ui::vbYesNo | ui::vbQuestion,
        std::string("Desistência de ") + (budget ? "Orçamento!" : "Pedido!"));
    if (answer != ui::vbYes) {
      // Refusing brings the user back to the document, which has not been touched so far.
      tabBalcao.SetTab(kDetalhado);
      return;
    }
  }
  Abandonar_Documento(t);
}

void frmPedVenda_Balcao::Abrir_Lista_Preco() {
  // Read before the tab changes: it records whether a document was open when the price list was
  // called up.
  mvarBalcao_Controle_Busca =
      tabBalcao.TabVisible(kDetalhado) || tabBalcao.TabVisible(kDadosAdicionais);
  tabBalcao.SetTab(kListaPreco);
  Voq_Proc::SafeSetFocus(&txtLP_Busca);
}

// Hands the sales point to another user by replacing the session's user and opening the form
// again, so that Form_Load reads the new seller's rights. A login given up changes nothing.
void frmPedVenda_Balcao::cmdTrocar_Usuario_Click() {
  Cls_Security security;
  if (!security.ValidateUser(true, Session().BranchCode)) return;
  const UserFacts user = user_facts(security.ValidateUserPkey());
  ui::BusyPointer busy;
  // The session must hold the new user before the menu and the new form are made, since Form_Load
  // takes its rights from EmployeeKey.
  Session().UserKey = security.ValidateUserPkey();
  Session().EmployeeKey = user.employee_key;
  Session().UserName = user.name;
  // The document on screen is given up without a question; its number is released.
  mvarBalcao_Trocando_Usuario = true;
  Unload();  // destroyed only once this handler is over: nothing of it is read below
  if (core::MainWindowServices* main = core::main_window()) main->Make_Menu();
  Forms().get<frmPedVenda_Balcao>().Show();
  Marn_Generic::EndWork();
}

// Finds the document's customer by search or by typed code, then brings in the payment condition,
// history, notes and status. While the box is locked it does nothing, so a locked document keeps
// its customer.
void frmPedVenda_Balcao::perDET_Customer_Search(std::string& key, bool& found, int mode) {
  if (perDET_Customer.Locked()) return;
  // An empty value means no restriction. For a seller without the free right it holds their own
  // key, which limits both the search and the typed code.
  const std::string own = mvarBalcao_Free ? std::string() : vb::Trim(Session().EmployeeKey);
  CustomerFacts c;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Customer";
    search.SearchField = "cust_desc";
    search.ReturnField = "cust_pkey";
    // Such a seller finds their own customers and those with no seller; COALESCE and btrim make a
    // null and a blank seller count alike.
    if (!own.empty())
      search.WHEREClause =
          "COALESCE(btrim(cust_sell_fkey::text), '') IN ('', " + db::quote_text(own) + ")";
    // Giving up the search returns before anything changes, so the customer shown before stays.
    if (!search.ShowSearch("Clientes", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    perDET_Customer.SetCode(key.substr(std::min<size_t>(2, key.size())));
    c = customer_facts(key);
  } else {
    c = customer_of_code(Session().CompanyCode, perDET_Customer.Code(), own);
    key = c.key;
  }
  found = c.found;
  // Written before the test on found, so a code that finds nobody does not leave the previous
  // customer's name beside it.
  perDET_Customer.SetDescription(c.description);
  if (!found) return;
  Selecionar_Condicao_Cliente(c);
  const bool consumer = key == Session().CompanyCode + kConsumer;
  // Emptied for the consumer as well, otherwise the previous customer's history would stay on
  // screen.
  rptHistorico.ClearItems();
  if (!consumer) Carregar_Historico(key);
  if (!consumer && !c.memo.empty())
    ui::MsgBox("EXISTEM OBSERVAÇÕES NO CADASTRO DO CLIENTE:\r\n\r\n" + c.memo,
               ui::vbOKOnly | ui::vbInformation, kTitle);
  // A status other than "2" brings a warning and nothing more: the customer stays selected and the
  // sale can go on.
  if (c.status != "2")
    ui::MsgBox(
        "ATENÇÃO!! O Cliente encontra-se com o status abaixo sinalizado em seu "
        "cadastro:\r\n\r\n" +
            c.status + " - " + status_description(c.status),
        ui::vbOKOnly | ui::vbExclamation, kTitle);
}

// Serves the search, the typed code and, with mode -1, the clearing of the carrier. All three end
// in the same two outcomes: fields emptied and disabled, or filled and enabled.
void frmPedVenda_Balcao::perDET_Carrier_Search(std::string& key, bool& found, int mode) {
  ui::Control* const fields[] = {&txtDocu_01,   &txtDocu_02,     &txtCarr_Endereco,
                                 &txtCarr_Numb, &txtCarr_Bairro, &txtCarr_Complemento,
                                 &txtCarr_CEP,  &txtCarr_Cidade};
  CarrierFacts c;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Carrier";
    search.SearchField = "carr_desc";
    search.ReturnField = "carr_pkey";
    if (search.ShowSearch({}, false) && !search.GenericPkey().empty()) {
      key = search.GenericPkey();
      c = carrier_facts(key);
      perDET_Carrier.SetCode(c.code);
      perDET_Carrier.SetDescription(c.description);
    }
    // Judged by the description on screen, so a search given up still counts as found when a
    // carrier was there before.
    found = !perDET_Carrier.Description().empty();
    // Given up: the carrier shown before stays, with its fields.
    if (found && !c.found) c = carrier_facts(Session().CompanyCode + perDET_Carrier.Code());
  } else if (mode == ui::kLookupCode) {
    // Codes have four digits, so "12" becomes "0012" before the company code goes in front.
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perDET_Carrier.Code()), 4);
    perDET_Carrier.SetCode(code);
    key = Session().CompanyCode + code;
    c = carrier_facts(key);
    perDET_Carrier.SetDescription(c.description);
    found = c.found;
  } else if (mode != -1) {
    return;
  }
  // An unknown code ends like a reset, so no address of an earlier carrier remains.
  if (mode == -1 || !found) {
    for (ui::Control* f : fields) f->SetEnabled(false);
    txtDocu_01.SetText({});
    txtCarr_CEP.SetText({});
    for (ui::TextBox* t : {&txtDocu_02, &txtCarr_Endereco, &txtCarr_Numb, &txtCarr_Complemento,
                           &txtCarr_Bairro, &txtCarr_Cidade})
      t->SetText({});
    return;
  }
  for (ui::Control* f : fields) f->SetEnabled(true);
  // The mask is chosen before the number is written: 14 digits for a company's CNPJ, 11 for a
  // person's CPF.
  txtDocu_01.SetMask(c.company ? "##.###.###/####-##" : "###.###.###-##");
  lblDocu_01.SetCaption(c.company ? "CNPJ:" : "CPF:");
  txtDocu_01.SetText(c.docu_01);
  txtDocu_02.SetText(c.docu_02);
  txtCarr_Endereco.SetText(c.address);
  txtCarr_Numb.SetText(c.number);
  txtCarr_Complemento.SetText(c.complement);
  txtCarr_Bairro.SetText(c.district);
  txtCarr_CEP.SetText(c.zip);
  txtCarr_Cidade.SetText(c.city);
}

// The customer filter of the maintenance tab. Unlike the document's customer search, it is not
// limited to the seller's own customers and brings in no condition, history or warning.
void frmPedVenda_Balcao::perMAN_Customer_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Customer";
    search.SearchField = "cust_desc";
    search.ReturnField = "cust_pkey";
    if (search.ShowSearch("Clientes", false) && !search.GenericPkey().empty()) {
      key = search.GenericPkey();
      perMAN_Customer.SetCode(key.substr(std::min<size_t>(2, key.size())));
      perMAN_Customer.SetDescription(customer_facts(key).description);
    }
  } else if (mode == ui::kLookupCode) {
    // Customer codes have six digits, so "45" becomes "000045".
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perMAN_Customer.Code()), 6);
    perMAN_Customer.SetCode(code);
    key = Session().CompanyCode + code;
    perMAN_Customer.SetDescription(customer_facts(key).description);
  } else {
    return;
  }
  // A search given up keeps the earlier description and so still counts as found.
  found = !perMAN_Customer.Description().empty();
}

// Drops the selected condition once the typed code no longer matches it, so the box and the code
// do not contradict each other. When they match, nothing happens, which also covers the code of
// the condition already selected.
void frmPedVenda_Balcao::txtCondicao_Pagamento_Code_Change() {
  const int i = cboDET_Condicao_Pagamento.ListIndex();
  if (i <= 0) return;
  if (vb::LCase(condition_key()) ==
      vb::LCase(Session().CompanyCode + txtCondicao_Pagamento_Code.Text()))
    return;
  // Raised around the change so that the box's handler can tell a selection cleared by typing from
  // one made by the user.
  mvarBalcao_Digitando_Condicao = true;
  cboDET_Condicao_Pagamento.SetListIndex(-1);
  mvarBalcao_Digitando_Condicao = false;
}

// Takes the typed code as final: with company "01", "7" becomes "0007" and the key "010007". A
// match selects the condition; otherwise the selection is cleared and the focus returns to the
// code.
void frmPedVenda_Balcao::Confirmar_Codigo_Condicao() {
  const std::string key =
      Session().CompanyCode + Voq_Proc::ZeroFill(vb::Trim(txtCondicao_Pagamento_Code.Text()), 4);
  for (int i = 1; i < cboDET_Condicao_Pagamento.ListCount(); ++i) {
    if (vb::LCase(vb::Trim(cboDET_Condicao_Pagamento.ItemKey(i))) == vb::LCase(key)) {
      cboDET_Condicao_Pagamento.SetListIndex(i);
      return;
    }
  }
  mvarBalcao_Digitando_Condicao = true;
  cboDET_Condicao_Pagamento.SetListIndex(-1);
  mvarBalcao_Digitando_Condicao = false;
  Voq_Proc::SafeSetFocus(&txtCondicao_Pagamento_Code);
}

// The customer's own condition comes before the company's default. If the wanted one is empty or
// not in the list, the present selection stays.
void frmPedVenda_Balcao::Selecionar_Condicao_Cliente(const CustomerFacts& c) {
  if (!c.found) return;
  const std::string wanted = !c.condition.empty()
                                 ? c.condition
                                 : vb::Trim(Marn_Generic::GetSetting("SELLPOINT_DEFAULT_TALL"));
  select_combo_key(cboDET_Condicao_Pagamento, wanted);
}

void frmPedVenda_Balcao::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Asked when the user closes the window; the program's own unload (the change of user, the
  // end of the program) closes it without asking.
  if (mvarBalcao_Sair_Sem_Perguntar || mvarBalcao_Trocando_Usuario || UnloadMode == ui::vbFormCode)
    return;
  if (ui::MsgBox("Deseja fechar o Ponto de Venda?", ui::vbYesNo | ui::vbQuestion,
                 "Fechar Ponto de Venda") != ui::vbYes)
    Cancel = 1;
}

void frmPedVenda_Balcao::Form_Unload(int& Cancel) {
  (void)Cancel;
  // A number still reserved belongs to a document that was never saved, so it goes back before the
  // form disappears. The flag is then lowered so that it is not released twice.
  if (mvarBalcao_Numero_Reservado == 1) Liberar_Numero_Documento();
  mvarBalcao_Numero_Reservado = 0;
  // The closing dialog exists once it has been opened; it is unloaded along with the form that
  // owns it.
  if (closing_) closing_->Unload();
}

}  // namespace sales::counter_sale
