/*
 * Shows the stock ledger of one product, with its balances on top and four tabs for movements,
 * reservations, lots and a monthly chart. A successful product lookup stores product_key_, enables
 * the tabs and loads the balances; editing the product field clears all of that again. The
 * selected warehouse is the second shared input, read through warehouse_key(). RefreshGrid loads
 * only the visible tab, so the other tabs are brought up to date when they are opened. Other
 * screens enter through open_kardex_on_product, which starts from a newly loaded form and drives
 * the same lookup and refresh as a user would.
 */
#include "stock/screens/kardex/frmKardex.h"

#include <exception>

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "security/rights/Cls_Security.h"
#include "stock/kardex/kardex_store.h"
#include "stock/quarantine/quarantine.h"
#include "stock/screens/lots/lot_grids.h"

namespace stock {

namespace {

constexpr const char* kFigure = "#,###,###,##0.00######";
constexpr const char* kNotAvailable =
    "Não foi possível consultar o saldo, por favor, tente novamente.";

}  // namespace

frmKardex::frmKardex() : ui::Form("frmKardex") {
  set_mdi_child(true);
  SetCaption("Ficha Kardex do Produto");
  SetBackColor(kLightBlue);
  perProduct.SetBackColor(kLightBlue);
  perProduct.SetCodeWidth(14);
  tabKardex.SetTabCaption(0, "Ficha Kardex");
  tabKardex.SetTabCaption(1, "&Empenhos Ativos");
  tabKardex.SetTabCaption(2, "Rastreabilidade de Lotes");
  tabKardex.SetTabCaption(3, "Gráfico de Movimentação");
  rptKardex.SetShowHeaderRows(true);
  rptKardex.SetShowFooterRows(true);
  rptEmpenho.SetShowFooterRows(true);
  rptLotes.SetShowFooterRows(true);
  // The starting options are set before the Click handlers are attached further down. Setting them
  // afterwards could start a load of reservations or lots with no product chosen.
  optEmpenho_Todos.SetValue(true);
  cmdField_Emp.SetToolTipText("Personalizar exibição de campos");
  cmdExportCSV_Emp.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdField_Calc.SetToolTipText("Calcular e preencher campos especiais");
  optLotes_Ativos.SetValue(true);
  chkLote_Filtrar_Almox.SetValue(ui::vbChecked);
  for (ui::ReportControl* grid : {&rptKardex, &rptEmpenho, &rptLotes, &rptLote_Det, &rptLote_Almx})
    core::set_main_watermark(*grid);
  for (ui::Panel* p :
       {&panUnidade, &panLocalizacao, &panLabel_Resumo, &panSaldo_Fisico, &panSaldo_Empenhado,
        &panSaldo_Disponivel, &panSaldo_Em_Producao, &panSaldo_Encomendado, &panSaldo_Quarentena})
    p->SetAlignment(ui::vbRightJustify);
  // panUnidade is also in the list above, so this line has to follow the loop to replace its right
  // alignment.
  panUnidade.SetAlignment(ui::vbCenter);

  perProduct.Search = [this](std::string& key, bool& found, int mode) {
    perProduct_Search(key, found, mode);
  };
  perProduct.Change = [this] { perProduct_Change(); };
  perMoty.Search = [this](std::string& key, bool& found, int mode) {
    perMoty_Search(key, found, mode);
  };
  cboAlmoxarifado.Click = [this] { cboAlmoxarifado_Click(); };
  chkCores.Click = [this] { chkCores_Click(); };
  chkOrdenacao.Click = [this] { chkOrdenacao_Click(); };
  // The tab index passed in is ignored, because RefreshGrid asks the control for the current tab
  // itself.
  tabKardex.TabClick = [this](int) { RefreshGrid(); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdAlterar_Localizacao.Click = [this] { cmdAlterar_Localizacao_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdRecalcular.Click = [this] { cmdRecalcular_Click(); };
  cmdEditar.Click = [this] { cmdEditar_Click(); };
  cmdPrint_Ficha.Click = [this] { cmdPrint_Ficha_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdField.Click = [this] { cmdField_Click(); };
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdProd_Detail.Click = [this] { cmdProd_Detail_Click(); };
  optEmpenho_Todos.Click = [this] { Load_Empenhos(); };
  optEmpenho_Selecionado.Click = [this] { Load_Empenhos(); };
  cmdAtualizar_Emp.Click = [this] { Load_Empenhos(); };
  cmdDetalhes_Emp.Click = [this] { cmdDetalhes_Emp_Click(); };
  cmdField_Emp.Click = [this] { frmFieldChooser::ShowFor(*this, rptEmpenho); };
  cmdExportCSV_Emp.Click = [this] { cmdExportCSV_Emp_Click(); };
  cmdField_Calc.Click = [this] { cmdField_Calc_Click(); };
  optLotes_Ativos.Click = [this] { Load_Lotes(); };
  optLotes_Todos.Click = [this] { Load_Lotes(); };
  // Changing the filter runs the same handler as selecting another lot.
  chkLote_Filtrar_Almox.Click = [this] { rptLotes_SelectionChanged(); };
  rptLotes.SelectionChanged = [this] { rptLotes_SelectionChanged(); };
  txtLocalizar.Change = [this] { Localizar_Lote(txtLocalizar.Text()); };
  // The test keeps the chart from loading while another tab is showing, for instance when
  // Form_Load selects the first analysis.
  cboKardex_TipoAnalise.Click = [this] {
    if (tabKardex.Tab() == 3) Load_Variacao_Mensal();
  };

  ui::Placement form(*this);
  form.wide(panToolbar)
      .wide(fraAlmoxarifado)
      .wide(fraSaldos)
      .field(lblHelp)
      .wide(tabKardex)
      .wide(stdStatus);
  ui::Placement bar(panToolbar);
  bar.row().field(lblProduto, perProduct).field(panUnidade).field(cmdSair);
  ui::Placement filters(fraAlmoxarifado);
  filters.row().field(cboAlmoxarifado).field(fraPeriodo).field(fraMoty).field(cmdRefreshGrid);
  ui::Placement(fraPeriodo).field(drgPeriodo);
  ui::Placement(fraMoty).field(perMoty);
  ui::Placement figures(fraSaldos);
  figures.row()
      .field(lblResumo, panLabel_Resumo)
      .field(lblFisico, panSaldo_Fisico)
      .field(lblEmpenhado, panSaldo_Empenhado)
      .field(lblDisponivel, panSaldo_Disponivel);
  figures.row()
      .field(lblLocalizacao, panLocalizacao)
      .field(cmdAlterar_Localizacao)
      .field(lblEmProducao, panSaldo_Em_Producao)
      .field(lblEncomendado, panSaldo_Encomendado)
      .field(lblQuarentena, panSaldo_Quarentena);
  // The number is the tab index, and it has to agree with the captions set at the top of the
  // constructor and with the cases in RefreshGrid.
  ui::Placement ledger(tabKardex, 0);
  ledger.row().field(chkCores).field(chkOrdenacao);
  // Two rows, so the ledger's commands fit beside the screen's width.
  ledger.buttons({cmdDetalhes, cmdEditar, cmdRecalcular, cmdProd_Detail});
  ledger.buttons({cmdPrint_Ficha, cmdRptPreview, cmdExportCSV, cmdField, cmdLimpar});
  ledger.wide(rptKardex);
  ui::Placement reservations(tabKardex, 1);
  reservations.wide(fraEmpenho_Opcoes);
  ui::Placement(fraEmpenho_Opcoes)
      .row()
      .field(Label1)
      .field(optEmpenho_Todos)
      .field(optEmpenho_Selecionado);
  reservations.buttons(
      {cmdAtualizar_Emp, cmdDetalhes_Emp, cmdField_Emp, cmdExportCSV_Emp, cmdField_Calc});
  reservations.wide(rptEmpenho);
  ui::Placement lots(tabKardex, 2);
  lots.wide(fraLotes_Opcoes);
  ui::Placement(fraLotes_Opcoes)
      .row()
      .field(optLotes_Ativos)
      .field(optLotes_Todos)
      .field(lblLocalizar, txtLocalizar);
  lots.wide(rptLotes).field(chkLote_Filtrar_Almox).field(lblLote_Det).wide(rptLote_Det);
  lots.field(lblLote_Almx).wide(rptLote_Almx);
  ui::Placement chart(tabKardex, 3);
  chart.field(lblTipoAnalise, cboKardex_TipoAnalise).wide(chartKardex);
}

// Prepares the screen without a product: the tabs and the refresh button stay disabled until
// enable_product(true) is called by a lookup.
void frmKardex::Form_Load() {
  core::RestoreWindowState(*this);
  stdStatus.SetBackColor(kLightBlue);
  tabKardex.SetEnabled(false);
  cmdRefreshGrid.SetEnabled(false);
  cboAlmoxarifado.Clear();
  const std::vector<KardexWarehouse> warehouses = kardex_warehouses(Session().Connection());
  // The entry for all warehouses is offered only when there is more than one, and its key is
  // empty.
  if (warehouses.size() > 1) ui::add_keyed(cboAlmoxarifado, kAll, "");
  for (const KardexWarehouse& w : warehouses) ui::add_keyed(cboAlmoxarifado, w.description, w.key);
  // Prefers a real warehouse over the combined entry. Three warehouses make four entries and index
  // 1 is the first real one; a single warehouse has no combined entry, so index 0 is right. With
  // no warehouse nothing is selected, and Load_Saldos then shows blanks.
  if (cboAlmoxarifado.ListCount() > 0)
    cboAlmoxarifado.SetListIndex(cboAlmoxarifado.ListCount() > 1 ? 1 : 0);
  cboKardex_TipoAnalise.Clear();
  cboKardex_TipoAnalise.AddItem("Variação Mensal");
  cboKardex_TipoAnalise.SetListIndex(0);
  lblHelp.SetVisible(true);
  cmdRecalcular.SetVisible(!all_warehouses());
  cmdEditar.SetVisible(!all_warehouses());
  // Visibility depends on the warehouse and the enabled state on the user's right, so the edit
  // button is usable only when both allow it.
  cmdEditar.SetEnabled(Cls_Security().HasFunctionAcess("PERMITIR EDIÇÃO DE REGISTRO", "frmKardex"));
}

void frmKardex::Form_Unload(int& cancel) {
  (void)cancel;
  // Stores the state that Form_Load restores at the next opening. As cancel is left alone, this
  // handler does not hold up the closing.
  core::SaveWindowState(*this);
}

std::string frmKardex::warehouse_key() const { return ui::selected_key(cboAlmoxarifado); }

// Recognises the combined entry by its text, not by its empty key. When there is only one
// warehouse that entry was not added.
bool frmKardex::all_warehouses() const {
  return cboAlmoxarifado.ListIndex() >= 0 && cboAlmoxarifado.Text() == kAll;
}

// Chooses the loader by tab index. An index without a case loads nothing, so a new tab needs a
// case here as well as its layout and caption.
void frmKardex::RefreshGrid() {
  switch (tabKardex.Tab()) {
    case 0:
      Load_Kardex();
      break;
    case 1:
      Load_Empenhos();
      break;
    case 2:
      Load_Lotes();
      break;
    case 3:
      Load_Variacao_Mensal();
      break;
    default:
      break;
  }
}

void frmKardex::cmdRefreshGrid_Click() { RefreshGrid(); }

void frmKardex::cmdSair_Click() { Unload(); }

// Without a product the warehouse list is locked too, and the help label takes the place of the
// results.
void frmKardex::enable_product(bool found) {
  tabKardex.SetEnabled(found);
  cmdRefreshGrid.SetEnabled(found);
  cboAlmoxarifado.SetEnabled(found);
  lblHelp.SetVisible(!found);
}

// Fills a product field either from the search window or from the typed code. The product counts
// as found only if its description is not empty. It works on the field passed in and not on
// frmKardex, so other screens can share it.
void look_up_product(ui::CodeDescription& field, std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, true, true);
    // If the user leaves the search without choosing, nothing is assigned: the field, key and
    // found keep the values they came in with.
    if (search.ShowSearch(false, false, true, true)) {
      const KardexProduct p = kardex_product_by_key(conn, search.ProductKey());
      // The search yields a key, so the code has to be written into the field here; in the other
      // mode the user has already typed it.
      field.SetCode(p.code);
      field.SetDescription(p.description);
      key = p.key;
      found = !p.description.empty();
    }
  } else {
    const KardexProduct p = kardex_product_by_code(conn, field.Code());
    field.SetDescription(p.description);
    key = p.key;
    found = !p.description.empty();
  }
}

void frmKardex::perProduct_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  look_up_product(perProduct, key, found, mode);
  // Must come before Load_Saldos, which reads the member and not the local key.
  product_key_ = key;
  enable_product(found);
  if (found) panUnidade.SetCaption(kardex_product_by_key(conn, key).unit);
  // Also called when the typed code is unknown: the description is then empty, and Load_Saldos
  // blanks the figures instead of querying.
  Load_Saldos();
}

// Clears everything that belongs to the previous product, so its figures cannot stand beside a
// code still being typed. The first test compares keys, so the clearing is skipped only while the
// field still holds the product stored by the lookup.
void frmKardex::perProduct_Change() {
  // The field reports its own look-up too: the product it found stays.
  if (perProduct.Found() && !product_key_.empty() && perProduct.Key() == product_key_) return;
  enable_product(false);
  product_key_.clear();
  blank_figures();
  // blank_figures leaves the unit and the location alone, so both are emptied here.
  panUnidade.SetCaption("");
  panLocalizacao.SetCaption("");
  Load_Lotes_Det(rptLote_Det, "", "", "", "", "");
  Load_Lotes_Local(rptLote_Almx, "", "", "");
  rptLotes.Records().DeleteAll();
  // The grid shows the removal only after Populate.
  rptLotes.Populate();
}

// Finds a movement type by search window or by code. Both ways end in the same test, so a type
// without a description is reported as not found.
void frmKardex::perMoty_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "moviment_type";
    search.SearchField = "moty_desc";
    search.ReturnField = "moty_pkey";
    if (search.ShowSearch("", false)) {
      const KardexMovementType t = kardex_movement_type(conn, search.GenericPkey());
      perMoty.SetCode(t.code);
      perMoty.SetDescription(t.description);
      key = search.GenericPkey();
    }
  } else {
    // Typed codes are padded to four digits before the key is built: "12" becomes "0012", which is
    // also written back to the field, and the key is the company code followed by "0012".
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perMoty.Code()), 4);
    perMoty.SetCode(code);
    key = Session().CompanyCode + code;
    perMoty.SetDescription(kardex_movement_type(conn, key).description);
  }
  found = !perMoty.Description().empty();
}

void frmKardex::cboAlmoxarifado_Click() {
  // The edit and the recalculation act on one warehouse only.
  cmdRecalcular.SetVisible(!all_warehouses());
  cmdEditar.SetVisible(!all_warehouses());
  // The list is also changed while the form loads, before any product exists, and there is nothing
  // to refresh then.
  if (!product_key_.empty()) cmdRefreshGrid_Click();
}

// Only repaints the rows already loaded; nothing is read from the database.
void frmKardex::chkCores_Click() { Paint_Kardex_Colors(chkCores.Value() == ui::vbChecked); }

void frmKardex::chkOrdenacao_Click() {
  // While loading_ is set the change does not come from the user, so neither the message nor a
  // reload should follow.
  if (loading_) return;
  if (chkOrdenacao.Value() == ui::vbChecked) {
    ui::MsgBox(
        "Atenção! Ao alterar a ordem padrão de exibição da ficha Kardex ela perderá sua função de "
        "exibir os eventos sequenciais que resultaram no saldo físico atual, podendo parecer "
        "inconsistente. Essa função deve ser utilizada somente como método auxiliar de análise "
        "com claro conhecimento prévio por parte do usuário acerca do funcionamento da Ficha "
        "Kardex.",
        ui::vbInformation, core::kAppTitle);
    // Sorting is allowed only after the user has seen the message, because a ledger in another
    // order no longer shows how the balance came about.
    rptKardex.SetAllowColumnSort(true);
  } else {
    // Clearing the box loads the tab again, which replaces rows the user may have sorted.
    RefreshGrid();
  }
}

void frmKardex::blank_figures() {
  for (ui::Panel* p :
       {&panLabel_Resumo, &panSaldo_Fisico, &panSaldo_Empenhado, &panSaldo_Disponivel,
        &panSaldo_Em_Producao, &panSaldo_Encomendado, &panSaldo_Quarentena})
    p->SetCaption("");
}

// Reads the balances of the current product and shows them with the time of the query. It needs
// both a product description and a selected warehouse; without either one it empties the panels
// and does not query.
void frmKardex::Load_Saldos() {
  if (perProduct.Description().empty() || cboAlmoxarifado.ListIndex() < 0) {
    blank_figures();
    return;
  }
  ui::BusyPointer busy;
  // Pending events, such as repainting, are handled before the queries start. Other handlers can
  // run at this point, which is why product_key_ is read only afterwards.
  ui::DoEvents();
  panLabel_Resumo.SetCaption(vb::Format(vb::Variant(vb::Now()), "dd/mm/yyyy hh:nn:ss"));
  try {
    db::Connection& conn = Session().Connection();
    // Only these figures depend on the warehouse. Production, orders and quarantine are asked for
    // by product alone, so they stay the same when another warehouse is chosen.
    const KardexStockFigures f = kardex_stock_figures(conn, product_key_, warehouse_key());
    production::Cls_OP op;
    const double producing = op.Get_Saldo_EmProducao(product_key_, {}, 0, nullptr);
    Cls_Buy_Order orders;
    const vb::Currency ordered = orders.Get_Saldo_Encomendado(product_key_);
    Stock_Quarantine quarantine;
    const double quarantined = quarantine.Get_Saldo_Quarentena(product_key_);
    // All balances have been read by now, so a query that fails above leaves the balance panels
    // untouched rather than half updated.
    panSaldo_Fisico.SetCaption(vb::Format(vb::Variant(kardex_display_number(f.physical)), kFigure));
    panSaldo_Empenhado.SetCaption(
        vb::Format(vb::Variant(kardex_display_number(f.reserved)), kFigure));
    panSaldo_Disponivel.SetCaption(
        vb::Format(vb::Variant(kardex_display_number(f.available)), kFigure));
    panSaldo_Em_Producao.SetCaption(vb::Format(vb::Variant(producing), kFigure));
    panSaldo_Encomendado.SetCaption(vb::Format(vb::Variant(ordered), kFigure));
    panSaldo_Quarentena.SetCaption(vb::Format(vb::Variant(quarantined), kFigure));
    panLocalizacao.SetCaption(kardex_product_location(conn, product_key_));
  } catch (const std::exception& e) {
    report_failure(e);
  }
}

// Ends the current work before showing the box, since the box waits for the user. The exception
// text follows the general message after a blank line.
void frmKardex::report_failure(const std::exception& e) {
  Marn_Generic::EndWork();
  ui::MsgBox(std::string(kNotAvailable) + "\r\n\r\n" + e.what(), ui::vbExclamation,
             core::kAppTitle);
}

namespace {

// Returns a newly loaded form with the product already looked up, or nullptr for a blank code,
// which callers must test. The form belongs to the registry, so the caller must not delete it.
frmKardex* fresh_kardex(const std::string& product_code) {
  if (vb::Trim(product_code).empty()) return nullptr;
  // An open ledger is unloaded first, so its product, period and filters do not carry over.
  if (frmKardex* open = Forms().find<frmKardex>()) open->Unload();
  frmKardex& kardex = Forms().get<frmKardex>();
  // Load has to come before the lookup: it selects the warehouse that Load_Saldos needs, and it
  // disables the tabs that a successful lookup enables.
  kardex.Load();
  kardex.perProduct.SetCode(vb::Trim(product_code));
  // Setting the code does not by itself give a key; this call runs perProduct_Search in code mode,
  // which stores product_key_.
  kardex.perProduct.RaiseLookup(ui::kLookupCode);
  return &kardex;
}

}  // namespace

void open_kardex_on_product(const std::string& product_code) {
  frmKardex* kardex = fresh_kardex(product_code);
  if (!kardex) return;
  kardex->Show();
  // The lookup has loaded only the balances, so the grid needs its own refresh.
  kardex->cmdRefreshGrid_Click();
}

// Same as the shorter form, but with a period, which must be set before the refresh at the end so
// that the load can use it.
void open_kardex_on_product(const std::string& product_code, std::optional<vb::DateTime> start,
                            std::optional<vb::DateTime> end) {
  frmKardex* kardex = fresh_kardex(product_code);
  if (!kardex) return;
  // A missing end leaves the control's own end date in place, whereas the start is passed on even
  // when it is empty.
  if (end) kardex->drgPeriodo.SetEndDate(end);
  kardex->drgPeriodo.SetStartDate(start);
  kardex->Show();
  kardex->cmdRefreshGrid_Click();
}

}  // namespace stock
