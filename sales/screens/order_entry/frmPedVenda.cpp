// The entry form's public contract, the layout of each document type, the read-only mode and
// the look-ups of its code fields.
#include "sales/screens/order_entry/frmPedVenda.h"

#include "core/data/marn_generic_sql.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;

// Keeps the form's mode in lTipoDocumento, bUpdatable, bReadOnly and bLoading, which the handlers
// test before they act. Construction lays out and wires the controls; the load then fills the
// lists and, once a type is set, applies that type's layout. The type should be set first, then a
// document loaded or started, and read-only mode entered last, because the load resets the key and
// the editable flag. A text snapshot of customer, payment condition and item cells decides whether
// closing asks before discarding.
frmPedVenda::frmPedVenda() : ui::Form("frmPedVenda") { build(); }

// While this runs the derived part of a variant does not exist yet, so an installation hook
// reached from build() would run the standard version, not the variant's own.
frmPedVenda::frmPedVenda(const char* form_name) : ui::Form(form_name) { build(); }

void frmPedVenda::build() {
  SetCaption(" Pedido de Venda");
  SetKeyPreview(true);
  // Both stock boxes carry the control name txtSaldo_Produto; the index tells them apart, 0 for
  // the reserved balance and 1 for the current one.
  txtSaldo_Reservado.SetIndex(0);
  txtSaldo_Atual.SetIndex(1);
  lay_out();
  lay_out_item_entry();
  wire_events();
  wire_import_events();
  wire_budget_parts();
}

frmPedVenda::~frmPedVenda() { forget_held_codes(); }

void frmPedVenda::wire_events() {
  perCustomer.Search = [this](std::string& k, bool& f, int m) { perCustomer_Search(k, f, m); };
  perInstallmenting.Search = [this](std::string& k, bool& f, int m) {
    perInstallmenting_Search(k, f, m);
  };
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  // Has to follow the assignment above: it wraps perProduto.Search as it stands, and a handler
  // assigned later would replace the wrapped one.
  scope_product_pick();
  perCustomer.Change = [this] {
    if (bLoading) return;
    panMemo.SetCaption("");
  };
  cboFilial.Change = [this] { cboFilial_Click(); };
  chkExportacao.Click = [this] { chkExportacao_Click(); };
  cboMonetary.Click = [this] { cboMonetary_Click(); };
  cboAlmoxarifado.Change = [this] { Show_Product_Stock(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdDown.Click = [this] { cmdDown_Click(); };
  cmdExplodir.Click = [this] { cmdExplodir_Click(); };
  cboPreco.Click = [this] { cboPreco_Click(); };
  cboConsulta_Item.Click = [this] { cboConsulta_Item_Click(); };
  // A line's double click forms the prices of the whole document on the installations that
  // price that way.
  rptItens.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) {
    // Pricing rewrites the lines, so a double click does nothing once SetUpdatable(false) was
    // called.
    if (!bUpdatable) return;
    if (Session().DatabaseUpper() == "KRT")
      Price_Items_KRT();
    else if (Session().DatabaseUpper() == "TOLVAFIRE")
      Price_Items_Tolva();
  };
  for (int i = 0; i < static_cast<int>(cmdCliente.size()); ++i) {
    cmdCliente[i].SetIndex(i);
    cmdCliente[i].Click = [this, i] { cmdCliente_Event(i); };
  }
  cmdCust_Novo.Click = [this] { cmdCust_Novo_Click(); };
  cmdCustom.Click = [this] { cmdCustom_Click(); };
  cmdAdd_Contact.Click = [this] { cmdAdd_Contact_Click(); };
  cmdFormar_Preco.Click = [this] { cmdFormar_Preco_Click(); };
  cmdFormar_Preco_Ex.Click = [this] { cmdFormar_Preco_Ex_Click(); };
  cboPerfil_Transporte.Click = [this] { cboPerfil_Transporte_Click(); };
  cmdAplicar_Historico.Click = [this] { cmdAplicar_Historico_Click(); };
  cmdSomar_Historico.Click = [this] { cmdSomar_Historico_Click(); };
  cmdCRM.Click = [this] { cmdCRM_Click(); };
  cmdDuplicatas_Clear.Click = [this] { cmdDuplicatas_Clear_Click(); };
  optDET_Cond_Predefinida.Click = [this] { optDET_Cond_Predefinida_Click(); };
  optDET_Cond_Customizada.Click = [this] { optDET_Cond_Customizada_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdSave_Manter.Click = [this] { cmdSave_Manter_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  wire_startup_events();
  cmdCalcular_Frete.Click = [this] { Calculate_Frete_Regiao("", ""); };
  cmdCalc_Peso.Click = [this] { cmdCalc_Peso_Click(); };
  cmdDuplicar.Click = [this] { cmdDuplicar_Click(); };
  cmdAdd_Profissional.Click = [this] { cmdAdd_Profissional_Click(); };
  txtProfissional_Comissao.Change = [this] { txtProfissional_Comissao_Change(); };
  txtProfissional_Valor.Change = [this] { txtProfissional_Valor_Change(); };
  // Unticking ICMS unticks IPI; ticking IPI ticks ICMS.
  chkICMS_Incluso.Click = [this] {
    // Together the two handlers rule out one combination, IPI ticked with ICMS unticked. From 1
    // and 1, clearing ICMS clears IPI as well; from 0 and 0, ticking IPI brings ICMS to 1.
    if (chkICMS_Incluso.Value() == 0 && chkIPI_Incluso.Value() == 1) chkIPI_Incluso.SetValue(0);
    if (!bLoading) refresh_memo_texts();
  };
  chkIPI_Incluso.Click = [this] {
    if (chkIPI_Incluso.Value() == 1 && chkICMS_Incluso.Value() == 0) chkICMS_Incluso.SetValue(1);
    if (!bLoading) refresh_memo_texts();
  };
  wire_item_entry_events();
}

// The branch's series and movement types; a budget's validity text of the branch.
void frmPedVenda::cboFilial_Click() {
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, site_code());
  // A single series leaves nothing to choose; with several, the choice is left to the user.
  if (cboSerie.ListCount() == 1) cboSerie.SetListIndex(0);
  // The branch's own text comes first, then the general setting. The bLoading test leaves the text
  // alone during Form_Load, where apply_type_layout has already written it; afterwards, picking
  // another branch replaces what was typed.
  if (lTipoDocumento == 1 && !bLoading) {
    std::string validity = Marn_Generic::GetSetting("SEBU_MEMO_VALIDADE", nullptr, site_code());
    if (validity.empty()) validity = Marn_Generic::GetSetting("SEBU_MEMO_VALIDADE");
    txtValidade.SetText(validity);
  }
  fill_movement_types({});
  bPreco_Em_Selecao = true;  // filling selects the first list: nothing to price yet
  // The standard lists are the fallback: false means the installation's procedure left cboPreco as
  // it was.
  if (!Interceptar_Fluxo_Lista_Preco()) fill_price_lists();
  bPreco_Em_Selecao = false;
}

void frmPedVenda::refresh_register_lists() {
  // Both choices are copied before the lists are rebuilt, the series by its text and the movement
  // type by its key, because list positions may shift when a register entry is added.
  const std::string series = cboSerie.Text();
  const std::string movement = cboTipoMovimento.ListIndex() >= 0
                                   ? cboTipoMovimento.ItemKey(cboTipoMovimento.ListIndex())
                                   : std::string();
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, site_code());
  for (int i = 0; i < cboSerie.ListCount(); ++i)
    if (cboSerie.List(i) == series) cboSerie.SetListIndex(i);
  // Reached with no selection when the earlier series is gone from the branch; a sole remaining
  // series is then taken.
  if (cboSerie.ListIndex() < 0 && cboSerie.ListCount() == 1) cboSerie.SetListIndex(0);
  fill_movement_types(movement);
}

// The branch's movement types for the document; `keep` (a key) stays chosen, or else the
// documents' default type is.
void frmPedVenda::fill_movement_types(const std::string& keep) {
  cboTipoMovimento.Clear();
  // The default, SEBU_MOTY_DEFAULT for a budget and VIVI_MOTY_DEFAULT otherwise, stands in just
  // for an empty `keep`. A key that the branch no longer lists matches no entry, so the loop
  // selects nothing.
  const std::string chosen =
      keep.empty() ? Marn_Generic::GetSetting(std::string(settings_prefix()) + "MOTY_DEFAULT")
                   : keep;
  for (const oe::ListEntry& e : oe::movement_types(lTipoDocumento, site_code())) {
    cboTipoMovimento.AddItem(e.text);
    cboTipoMovimento.SetItemKey(cboTipoMovimento.NewIndex(), e.key);
    if (!chosen.empty() && e.key == chosen)
      cboTipoMovimento.SetListIndex(cboTipoMovimento.NewIndex());
  }
}

void frmPedVenda::Form_Load() {
  // Held until the last step, so that handlers set off by filling the lists can tell a load from
  // the user's own change.
  bLoading = true;
  // The load makes the form editable again, so SetUpdatable(false) has to come after it.
  bUpdatable = true;
  bCodigoReservado = false;
  colOS_Vinculadas.clear();
  // "Standard" shows two decimals; the other format shows at least two and up to six, so 2.5
  // appears with two decimals and 0.123456 keeps all six.
  sFormatoPreco =
      Marn_Generic::GetSetting("SELLER_PRICE_STANDARD") == "1" ? "Standard" : "#,###,##0.00####";
  // Comes before the layout because it fills cboFilial, from which site_code() takes the branch
  // for the budget's validity text.
  fill_lists();
  fill_startup_lists();
  FormataGrid_Parcelas();
  // With no type set yet the layout is left out; a later SetTipoDocumento on the loaded form
  // applies it.
  if (lTipoDocumento == 1 || lTipoDocumento == 2) apply_type_layout();
  show_generator_button();
  import_start_up();
  // Called outright, after the type is laid out, since the movement types it lists depend on both
  // the branch and the type.
  cboFilial_Click();
  release_stale_reservations();
  // A key given through SetCurrentKey before the load is dropped here.
  sCurrentKey.clear();
  apply_startup_switches();
  bLoading = false;
}

void frmPedVenda::fill_lists() {
  cboPerfil_Transporte.Clear();
  cboPerfil_Transporte.AddItem("<NÃO UTILIZADO>");
  // The key sits at the end of the item's text, after 200 blanks, and not in an item key as for
  // the warehouses below. Code that needs it has to cut it from the text.
  for (const oe::ListEntry& e : oe::transport_profiles())
    cboPerfil_Transporte.AddItem(e.text + std::string(200, ' ') + e.key);
  cboPerfil_Transporte.SetListIndex(0);
  cboHistorico.Clear();
  for (const oe::ListEntry& e : oe::fiscal_histories())
    cboHistorico.AddItem(e.text + std::string(200, ' ') + e.key);
  cboModalidade_Frete.Clear();
  // Positions matter here: freight_payer() turns the first six indexes into payer letters, so the
  // order in which freight_modes() returns its rows must match that table.
  for (const oe::ListEntry& e : oe::freight_modes()) cboModalidade_Frete.AddItem(e.text);
  cboAlmoxarifado.Clear();
  for (const oe::ListEntry& e : oe::warehouses()) {
    cboAlmoxarifado.AddItem(e.text);
    cboAlmoxarifado.SetItemKey(cboAlmoxarifado.NewIndex(), e.key);
  }
  if (cboAlmoxarifado.ListCount() > 0) cboAlmoxarifado.SetListIndex(0);
  cmdCalcular_Frete.SetVisible(oe::has_freight_rules());
  fill_currencies();
  cboMonetary.SetEnabled(false);
  txtCotacao_Moeda.SetEnabled(false);
  show_foreign_fields(false);
  cboTipo_Transporte.Clear();
  for (const char* kind : {"", "A - Aéreo", "M - Marítimo"}) cboTipo_Transporte.AddItem(kind);
  for (ui::DatePicker* d : {&dtpData_Partida, &dtpData_Chegada, &dtpData_Invoice}) {
    // Today's date goes in first and is then replaced by no value, so the three export dates start
    // out empty.
    d->SetValue(vb::Date());
    d->SetValue(std::nullopt);
  }
  mod_Shared::FillBranchCombo(cboFilial);
}

// More than a getter: a type other than 1 or 2 becomes 2 and the Salvar button is hidden. It does
// not apply the order's layout. VoqNew calls it for this effect.
long frmPedVenda::TipoDocumento() {
  if (lTipoDocumento == 1 || lTipoDocumento == 2) return lTipoDocumento;
  cmdSave.SetVisible(false);
  lTipoDocumento = 2;
  return 2;
}

// When the user declines, the old type stays and the caller is not told; reading TipoDocumento()
// afterwards shows which type holds.
void frmPedVenda::SetTipoDocumento(long type) {
  // The grid is rebuilt for the type, which takes every line out: asked first.
  if (loaded() && type != lTipoDocumento && !confirm_lines_removed()) return;
  // Set before Load(), because Form_Load reads it to choose the layout and the movement types.
  lTipoDocumento = type;
  if (!loaded()) {
    Load();  // the layout needs the lists the load fills
    return;
  }
  apply_type_layout();
  cboFilial_Click();  // the movement types of budgets and of orders differ
}

void frmPedVenda::apply_type_layout() {
  cboConsulta_Item.Clear();
  const bool budget = lTipoDocumento == 1;
  if (lTipoDocumento == 1 || lTipoDocumento == 2) {
    SetCaption(budget ? " Orçamento" : " Pedido de Venda");
    tabPedido_Orcamento.SetTabCaption(0, budget ? "&Dados do Orçamento" : "&Dados do Pedido");
    tabPedido_Orcamento.SetTabCaption(1, budget ? "&Itens do Orçamento" : "&Itens do Pedido");
    // Pages count from 0: 5 is export, shown for orders, and 7 is CRM, shown for budgets.
    tabPedido_Orcamento.SetTabVisible(5, !budget);
    tabPedido_Orcamento.SetTabVisible(7, budget);
    // The bReadOnly test keeps a repeated layout from opening the field again in a read-only view.
    txtValidade.SetEnabled(budget && !bReadOnly);
    if (budget) {
      std::string validity = Marn_Generic::GetSetting("SEBU_MEMO_VALIDADE", nullptr, site_code());
      if (validity.empty()) validity = Marn_Generic::GetSetting("SEBU_MEMO_VALIDADE");
      txtValidade.SetText(validity);
    }
    cboDET_Condicao_Personalizada.SetVisible(budget);
    chkExportacao.SetCaption(budget ? "Orçamento em Moeda Estrangeira"
                                    : "Pedido em Moeda Estrangeira");
    txtDeli_Days.SetVisible(budget);
    dtpDeli_Date.SetVisible(!budget);
    grpHistorico_Posicao.SetVisible(budget);
    rptTitulos.SetVisible(!budget);
    cmdRevision.SetVisible(budget);
    // Each run of the layout overwrites the three memo texts with the type's defaults, for example
    // SEBU_MEMO_GARANTIA for a budget, so a stored document's own texts must be loaded after it.
    const std::string p = settings_prefix();
    txtPrazoEntrega.SetText(Marn_Generic::GetSetting(p + "MEMO_ENTREGA"));
    txtEmbalagem.SetText(Marn_Generic::GetSetting(p + "MEMO_EMBALAGEM"));
    txtGarantia.SetText(Marn_Generic::GetSetting(p + "MEMO_GARANTIA"));
    // The entries are relative to the type: index 0 is the last price in the same kind of document
    // and index 1 in the other kind. Code that goes by the index must also look at lTipoDocumento.
    cboConsulta_Item.AddItem(budget ? "Último Preço de Orçamento" : "Último Preço de Pedido");
    cboConsulta_Item.AddItem(budget ? "Último Preço de Pedido" : "Último Preço de Orçamento");
    txtOrcamento_Origem.SetVisible(!budget);
    lblOrcamento_Origem.SetVisible(!budget);
  }
  if (cboConsulta_Item.ListCount() > 0) cboConsulta_Item.SetListIndex(0);
  FormataGrid_Itens();
  FormataGrid_Profissionais();
  // Runs last, so that a variant adjusts captions, fields and grids that the standard layout has
  // already set.
  installation_type_layout();
}

// Read-only mode is one-way: passing true sets the flag but does not enable the controls again or
// clear bReadOnly.
void frmPedVenda::SetUpdatable(bool updatable) {
  bUpdatable = updatable;
  if (!updatable) enter_read_only();
}

// Every control that edits the document is disabled, grids included; only leaving, the
// customer card and CRM stay.
void frmPedVenda::enter_read_only() {
  bReadOnly = true;
  cmdSave.SetVisible(false);
  cmdSave_Manter.SetVisible(false);
  // The sweep goes by control kind, so a new text box or button is locked without being named
  // here. A control of a kind missing from the switch needs its own line below.
  for (ui::Control* c : Controls()) {
    switch (c->kind()) {
      case ui::ControlKind::TextBox:
      case ui::ControlKind::ComboBox:
      case ui::ControlKind::DatePicker:
      case ui::ControlKind::NumericEdit:
      case ui::ControlKind::CheckBox:
      case ui::ControlKind::MaskedEdit:
      case ui::ControlKind::CommandButton:
      case ui::ControlKind::OptionButton:
      case ui::ControlKind::CodeDescription:
        c->SetEnabled(false);
        break;
      default:
        break;
    }
  }
  for (ui::ReportControl* grid : {&rptItens, &rptDuplicatas, &rptProfissionais})
    grid->SetAllowEdit(false);
  // The exceptions must follow the sweep, which has just disabled these buttons too.
  cmdCancelar.SetEnabled(true);
  for (ui::CommandButton& b : cmdCliente) b.SetEnabled(true);
  cmdCust_Novo.SetEnabled(false);
  cmdCRM.SetEnabled(true);
  cmdDuplicar.SetEnabled(false);
  // Without key preview the form no longer sees keys before the focused control does, so its own
  // key handling stays out of a read-only view.
  SetKeyPreview(false);
}

std::string frmPedVenda::CurrentKey() const { return vb::Trim(sCurrentKey); }

void frmPedVenda::VoqNew() {
  // Called for its side effect: an unset type becomes an order before the number and the defaults
  // are chosen by type.
  TipoDocumento();
  cmdRevision.SetVisible(false);
  colOS_Vinculadas.clear();
  sCertificado_Lido.clear();
  dtFaturamento_Programado_Lido.reset();
  // Without a branch neither the cash-flow account nor a document number is proposed.
  if (!site_code().empty()) {
    // The setting holds the account's whole key: company, branch "001" and the code.
    perFluxoCaixa.SetCode(vb::Mid(Marn_Generic::GetSetting("CASH_FLOW_DEFAULT"), 6));
    if (!perFluxoCaixa.Code().empty()) perFluxoCaixa.RaiseLookup(ui::kLookupCode);
    // A number is taken just when the code is blank, so a code already in the box is kept and no
    // further number is used up.
    if (vb::Trim(txtCodigo.Text()).empty()) {
      txtCodigo.SetText(mod_Shared::GetNextSellDocNumber(
          lTipoDocumento == 1 ? mod_Shared::kSellDocBudget : mod_Shared::kSellDocOrder,
          site_code()));
      remember_held_code(number_reservation_name(), txtCodigo.Text());
      reclaim_other_windows_codes();
    }
  }
  Set_Default_Tipo_Frete();
  optDET_Cond_Predefinida.SetValue(true);
  panCodigo.SetCaption(txtCodigo.Text());
  installation_new_document();
  // Must stay last: the snapshot then includes the defaults and whatever the variant added, and
  // closing an untouched new document asks nothing.
  remember_saved_state();
}

// ---- helpers ----

std::string frmPedVenda::site_code() const { return mod_Shared::BranchCodeOf(cboFilial); }

std::string frmPedVenda::customer_key() const { return Session().CompanyCode + perCustomer.Code(); }

// Built with the session's branch, not the one chosen in cboFilial, which site_code() returns.
std::string frmPedVenda::seller_key(const ui::CodeDescription& field) const {
  return Session().CompanyCode + Session().SiteCode + field.Code();
}

std::string frmPedVenda::movement_key() const {
  const int i = cboTipoMovimento.ListIndex();
  return i < 0 ? std::string() : cboTipoMovimento.ItemKey(i);
}

// The freight payer letter of the freight mode chosen; none chosen gives "".
std::string frmPedVenda::freight_payer() const {
  // Indexed by list position, so the third mode gives "T". From the seventh on, the letter comes
  // from the text itself: an entry starting "9 - " gives "9 " and, trimmed, "9".
  static constexpr const char* kLetters[] = {"E", "D", "T", "3", "4", "S"};
  const int i = cboModalidade_Frete.ListIndex();
  if (i < 0) return {};
  if (i < 6) return kLetters[i];
  return vb::Trim(vb::Left(cboModalidade_Frete.List(i), 2));
}

double frmPedVenda::read_number(const std::string& text) {
  // Val accepts just a point as decimal separator and stops at the first character it cannot read,
  // so "12,50" passed directly would give 12. SqlNumber therefore converts the typed text first.
  return vb::Val(Marn_Generic::SqlNumber(db::Value(text), 2));
}

// Every type other than 1 gets the order's prefix, including 0, when no type has been set.
const char* frmPedVenda::settings_prefix() const { return lTipoDocumento == 1 ? "SEBU_" : "VIVI_"; }

// The description decides the outcome: an empty one counts as not found and empties `key`, even if
// the register holds the code.
void frmPedVenda::lookup(ui::CodeDescription& field, std::string& key, bool& found,
                         const std::string& description) {
  field.SetDescription(description);
  found = !description.empty();
  key = found ? field.Code() : std::string();
}

void frmPedVenda::show_customer_delivery_address(const oe::CustomerFacts& c) {
  txtDeli_Adrr.SetText(c.deli_adrr);
  txtDeli_Numb.SetText(c.deli_numb);
  txtDeli_Comp.SetText(c.deli_comp);
  txtDeli_Zip.SetText(c.deli_zip);
  txtDeli_Neib.SetText(c.deli_neib);
  txtDeli_City.SetText(c.deli_city);
  txtDeli_Coun.SetText(c.deli_coun);
  // Just the customer's value is upper-cased, so the entries of cboStat must be in capitals to
  // match.
  for (int i = 0; i < cboStat.ListCount(); ++i)
    if (cboStat.List(i) == vb::UCase(c.deli_stat)) cboStat.SetListIndex(i);
}

std::string frmPedVenda::document_snapshot() {
  // Covers the customer, the payment condition and every item cell; a change in other fields, such
  // as memos or freight, does not count as unsaved. The control characters keep neighbouring cells
  // apart, so "1" and "23" differ from "12" and "3".
  std::string shown = perCustomer.Code() + '\x1f' + perInstallmenting.Code();
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptItens.Records().Record(i);
    shown += '\x1e';
    for (int c = 0; c < r.ItemCount(); ++c) {
      shown += r.Item(c).Value().text_or_empty();
      shown += '\x1f';
    }
  }
  return shown;
}

bool frmPedVenda::may_discard() {
  if (bReadOnly || document_snapshot() == saved_snapshot_) return true;
  // The second button is the default, so pressing Enter answers No and keeps the document open.
  return ui::MsgBox(std::string(lTipoDocumento == 1 ? "O orçamento" : "O pedido") +
                        " tem alterações que não foram salvas. Deseja fechá-lo e descartá-las?",
                    ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kTitle) == ui::vbYes;
}

std::string frmPedVenda::saved_message() const {
  return std::string(lTipoDocumento == 1 ? "Orçamento " : "Pedido de Venda ") +
         vb::Trim(txtCodigo.Text()) + " salvo com sucesso.";
}

void frmPedVenda::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // A close made by code is not questioned, because such callers have settled it themselves:
  // cmdCancelar_Click asks before it calls Unload(). Setting Cancel to 1 keeps the window open.
  if (UnloadMode != ui::vbFormCode && !may_discard()) Cancel = 1;
}

void frmPedVenda::cmdCancelar_Click() {
  if (!may_discard()) return;
  bSucess = false;
  Unload();
}

// The standard form answers none of the installation's grid requests and sets no list price.
bool frmPedVenda::installation_grid_request_edit(ui::ReportRecord&, int, bool&) { return false; }
std::optional<bool> frmPedVenda::installation_grid_value(ui::ReportRecord&, int, vb::Variant&) {
  return std::nullopt;
}
std::optional<double> frmPedVenda::installation_entry_list_price(const std::string&) {
  return std::nullopt;
}

}  // namespace sales
