/*
 * Drives the purchase requisition window from its defaults to the stored record. Form_Load
 * prepares the window for a new entry, and VoqLoad then lays an existing requisition over those
 * defaults. The member key_ separates the two cases: while it is empty, saving creates a
 * requisition, otherwise it rewrites the one loaded. The sales-order item and the project id are
 * kept in members beside the controls that show them, and saving reads the members, so both must
 * change together. Each save goes through input_ok first and closes the window as its last step.
 */
#include "purchasing/screens/requisitions/frmBuyRequisition.h"

#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "purchasing/screens/requisitions/cost_centre_entries.h"
#include "purchasing/screens/requisitions/product_field.h"
#include "security/rights/Cls_Security.h"
#include "security/users/user_store.h"

namespace purchasing {

namespace rs = requisition_store;
namespace cc = cost_centres;

namespace {

constexpr const char* kHelp =
    "A lista abaixo demonstra o histórico de atendimentos a esta requisição. A coluna \"A "
    "Faturar\" indica o saldo já atendido a determinado Pedido de Venda mas que ainda não foi "
    "faturado no mesmo. Caso a requisição não tenha se originado de um Pedido de Venda, esta "
    "coluna apresentará o valor \"N/A\", indicando que a mesma \"Não se Aplica\" a esta "
    "requisição e portando deve ser ignorada.";

}  // namespace

// Sets captions, wires the events and lays out the controls without touching the database; the
// values that need a connection wait for Form_Load.
frmBuyRequisition::frmBuyRequisition() : ui::Form("frmBuyRequisition") {
  SetCaption("Requisição de Compra");
  TabControl1.SetTabCaption(0, "&Geral");
  TabControl1.SetTabCaption(1, "&Histórico de Atendimentos (Pedidos de Venda)");
  lblHelp.SetCaption(kHelp);
  lvwLiberacao.SetView(ui::lvwReport);
  lvwLiberacao.SetFullRowSelect(true);
  lvwLiberacao.AddColumn(-1, {}, "Histórico", 4200, ui::lvwColumnLeft);
  lvwLiberacao.AddColumn(-1, {}, "Qtde Atendida", 1500, ui::lvwColumnRight);
  lvwLiberacao.AddColumn(-1, {}, "A Faturar", 1500, ui::lvwColumnRight);
  lvwLiberacao.AddColumn(-1, {}, "Usuário", 1500, ui::lvwColumnLeft);
  cboAccount.SetFontName("Consolas");
  dtpData_Esperada.SetCheckBox(true);
  optItem_Cadastrado.SetValue(true);
  // The click handlers are attached further down, so the free-text box is hidden by hand to match
  // the option selected just above.
  txtProduto_Livre.SetVisible(false);
  panCliente.SetCaption("N/A");
  panOP.SetCaption("N/A");
  panOP_Produto.SetCaption("N/A");
  cmdLP_RefreshGrid.SetToolTipText("Efetua a busca dos registros");
  optItem_Cadastrado.Click = [this] { optItem_Click(); };
  optItem_Livre.Click = [this] { optItem_Click(); };
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  perProduto.Change = [this] { perProduto_Change(); };
  txtPedido.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyReturn) txtPedido_Enter();
  };
  cmdLP_RefreshGrid.Click = [this] { cmdLP_RefreshGrid_Click(); };
  cmdAccount_Browse.Click = [this] { cmdAccount_Browse_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };

  ui::Placement(fraDocumento).field(panNumero).field("Lote (Grupo):", txtDocumento);
  ui::Placement(fraItem)
      .row()
      .field(optItem_Cadastrado)
      .field(optItem_Livre)
      .done()
      .wide(perProduto)
      .wide(txtProduto_Livre);
  ui::Placement general(TabControl1, 0);
  general.row()
      .field(fraDocumento)
      .field("Emissão:", dtpEmissao)
      .field("Filial:", cboFilial)
      .row()
      .field("Situação:", panSituacao)
      .field("Requisitante:", panRequisitante)
      .done()
      .wide(fraItem)
      .row()
      .field("Quantidade Requisitada:", txtQtde)
      .field("Prazo de Entrega Solicitado:", dtpData_Esperada)
      .row()
      .field("Centro de Custo:", cboAccount)
      .field(cmdAccount_Browse)
      .row()
      .field("Projeto Vinculado:", panProjeto)
      .field(cmdLP_RefreshGrid)
      .row()
      .field("Pedido de Venda Requisitante:", txtPedido)
      .field(panCliente)
      .row()
      .field("OP Requisitante:", panOP)
      .field(panOP_Produto)
      .done()
      .field("Observações:", txtMemo);
  ui::Placement(TabControl1, 1).wide(lblHelp).wide(lvwLiberacao);
  ui::Placement(*this).wide(TabControl1).buttons({cmdSave, cmdCancelar});
}

void frmBuyRequisition::Form_Load() {
  Voq_Proc::CenterForm(*this);
  try {
    db::Connection& conn = Session().Connection();
    mod_Shared::FillBranchCombo(cboFilial, false);
    panSituacao.SetCaption("Aguardando Aprovação");
    const vb::DateTime today = vb::Date();
    // Day, month, two-digit year and the day's count plus one, the count without padding: with 3
    // requisitions counted on 5 March 2024 the panel shows "0503244". It is for display only, as
    // save_new does not pass this number on.
    panNumero.SetCaption(fmt::format("{:02}{:02}{:02}{}", today.day(), today.month(),
                                     today.year() % 100, rs::count_of_day(conn, today) + 1));
    // The session's user name stands in when the user record gives no name.
    panRequisitante.SetCaption(vb::Trim(Session().UserName));
    const std::string user_name = security::user_name_of(Session().UserKey);
    if (!user_name.empty()) panRequisitante.SetCaption(user_name);
    dtpEmissao.SetValue(Marn_Generic::GetServerDate());
    dtpEmissao.SetEnabled(Marn_Generic::GetSetting("REQU_BLOCK_EMISSAO") != "1");
    dtpData_Esperada.SetValue(Marn_Generic::GetServerDate());
    // The date ends up empty, which save_new passes on as no expected date unless the user picks
    // one.
    dtpData_Esperada.SetValue(std::nullopt);
    const std::string db = Session().DatabaseUpper();
    // The history tab is shown only for two databases, matched against the upper-cased name, so a
    // name added here must be in capitals.
    TabControl1.SetTabVisible(1, db == "TROSKANE" || db == "VELMORUSK");
    cc::fill_default(cboAccount, Session().BranchCode);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmBuyRequisition.Form_Load()");
  }
}

// Needs the window loaded first, because the branch is picked from the entries Form_Load puts in
// cboFilial and some captions rely on its defaults. Branch, item and sales order are locked for a
// stored requisition; what remains editable is saved by save_change.
void frmBuyRequisition::VoqLoad(const std::string& requisition) {
  ui::BusyPointer busy;
  // Set before the record is known to exist. A key without a record therefore still never leads to
  // save_new, and the save button is disabled below.
  key_ = requisition;
  db::Connection& conn = Session().Connection();
  const rs::StoredRequisition r = rs::load(conn, requisition);
  if (r.found) {
    // If no entry carries the stored site, the selection stays as it was.
    for (int i = 0; i < cboFilial.ListCount(); ++i)
      if (mod_Shared::BranchCodeOf(cboFilial, i) == r.site) {
        cboFilial.SetListIndex(i);
        break;
      }
    cboFilial.SetEnabled(false);
    panNumero.SetCaption(r.number);
    txtDocumento.SetText(r.document);
    dtpEmissao.SetValue(r.registered);
    dtpData_Esperada.SetValue(r.expected);
    panRequisitante.SetCaption(r.requester_name);
    // Any other status leaves the caption set by Form_Load in place.
    if (r.status >= 1 && r.status <= 3) panSituacao.SetCaption(rs::status_caption(r.status));
    if (!r.product.empty()) {
      optItem_Cadastrado.SetValue(true);
      // Called directly, so that the matching input is on show before it is filled, without
      // relying on SetValue to raise the click.
      optItem_Click();
      perProduto.SetCode(r.product_code);
      // Runs the picker's own look-up as if the code had been typed. It must come before the
      // sales-order fields are filled, since a change of product clears them.
      perProduto.RaiseLookup(ui::kLookupCode);
      perProduto.SetEnabled(false);
    } else {
      optItem_Livre.SetValue(true);
      optItem_Click();
      txtProduto_Livre.SetText(r.free_text);
      txtProduto_Livre.SetEnabled(false);
    }
    optItem_Cadastrado.SetEnabled(false);
    optItem_Livre.SetEnabled(false);
    // The same cut that checking and saving apply, so the box shows the quantity as it would be
    // saved: 12.3456 appears as 12.34.
    txtQtde.SetValue(cc::cut_to_cents(r.quantity.to_double()).to_double());
    txtPedido.SetEnabled(false);
    // The product's change emptied the customer: a requisition without sales order shows N/A.
    panCliente.SetCaption("N/A");
    // A sales order takes precedence over a production order. The link is only shown here:
    // sell_item_ is not set, and save_change does not write it.
    if (!r.sell_order.empty()) {
      txtPedido.SetText(r.sell_order_number);
      panCliente.SetCaption(r.customer_alias);
    } else if (!r.production_order.empty()) {
      panOP.SetCaption(r.production_number);
      panOP_Produto.SetCaption(r.production_product);
    }
    txtMemo.SetText(r.memo);
    project_ = r.project_id;
    panProjeto.SetCaption(r.project_id.empty() ? std::string()
                                               : " " + r.project_id + " | " + r.project_name);
    // Only a requisition that waits for service and no sales order raised can be changed.
    const bool changeable = r.sell_order.empty() && r.status == rs::kAwaiting;
    cmdSave.SetEnabled(changeable);
    cmdAccount_Browse.SetEnabled(changeable);
  } else {
    // A key that matches no requisition cannot be saved over.
    cmdSave.SetEnabled(false);
    cmdAccount_Browse.SetEnabled(false);
  }
  lvwLiberacao.ClearItems();
  for (const rs::ReleaseLine& line : rs::releases_of(conn, requisition)) {
    ui::ListItem& item = lvwLiberacao.AddItem(-1, {}, line.memo);
    item.SetSubItems(1, cc::standard(line.released));
    // The help text on this tab explains "N/A" to the user, so the two should stay in step.
    item.SetSubItems(2, !r.found || r.sell_order.empty() ? "N/A" : cc::standard(line.unconsumed));
    item.SetSubItems(3, line.user_alias);
  }
  // The entries are rebuilt through cc::add because save_change reads the shares back from this
  // list, not from the database.
  cboAccount.Clear();
  for (const rs::ShareLine& s : rs::shares_of(conn, requisition))
    cc::add(cboAccount, s.name, s.percent, s.account);
  if (cboAccount.ListCount() > 0) cboAccount.SetListIndex(0);
}

void frmBuyRequisition::optItem_Click() {
  show_item_kind(optItem_Cadastrado.Value(), perProduto, txtProduto_Livre);
}

void frmBuyRequisition::perProduto_Search(std::string& key, bool& found, int mode) {
  resolve_product(perProduto, key, found, mode);
}

void frmBuyRequisition::perProduto_Change() {
  // A sales-order link belongs to the product chosen when it was made.
  txtPedido.SetText("");
  // save_new looks at this member and not at the text box, so clearing the text alone would keep
  // the old product's link.
  sell_item_.clear();
  panCliente.SetCaption("");
}

// Runs on the Return key and is the only place that gives sell_item_ a value; a number that is
// merely typed creates no link.
void frmBuyRequisition::txtPedido_Enter() {
  if (perProduto.Description().empty()) {
    ui::MsgBox("Selecione o produto requisitado primeiro.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  db::Connection& conn = Session().Connection();
  const std::string typed = vb::Trim(txtPedido.Text());
  std::string number;
  // The number is tried as typed, then filled with zeros to ten places: "4521" becomes
  // "0000004521". Text that is neither a known number nor numeric leaves the number empty.
  if (rs::sell_order_number_exists(conn, typed))
    number = typed;
  else if (Voq_Proc::IsNumber(db::Value(typed)))
    number = Voq_Proc::ZeroFill(typed, 10);
  // Order number and product code are searched together, so an existing order without this product
  // is refused too, and any earlier link is dropped.
  const auto link = rs::find_sell_order_item(conn, number, vb::Trim(perProduto.Code()));
  if (!link) {
    txtPedido.SetText("");
    sell_item_.clear();
    panCliente.SetCaption("");
    ui::MsgBox(
        "O pedido informado contendo o produto informado não foi localizado. Verifique a "
        "digitação e tente novamente.",
        ui::vbExclamation, core::kAppTitle);
    return;
  }
  txtPedido.SetText(link->number);
  sell_item_ = link->item;
  panCliente.SetCaption(link->customer_alias);
}

void frmBuyRequisition::cmdLP_RefreshGrid_Click() { pick_project(panProjeto, project_); }

void frmBuyRequisition::cmdAccount_Browse_Click() {
  // Only percentages are apportioned: the dialog shows no value.
  mod_Shared::EditAccountAllocation(cboAccount, vb::Currency());
}

// Gathers every problem before answering, so the user sees them together rather than one per
// attempt. It guards both new entries and changes.
bool frmBuyRequisition::input_ok() {
  Cls_Security security;
  const bool registered = optItem_Cadastrado.Value();
  // A registered item is judged by its description, which a successful look-up fills, so a code
  // alone is not enough.
  if (registered ? perProduto.Description().empty() : vb::Trim(txtProduto_Livre.Text()).empty())
    security.AddPendencia("Nenhum produto foi definido.", 2);
  // Cut before the comparison: 0.009 becomes 0.00 and is refused, instead of passing here and
  // being saved as zero. The check for fractions runs only on a quantity above zero.
  const vb::Currency quantity = cc::cut_to_cents(txtQtde.Value());
  if (quantity <= vb::Currency())
    security.AddPendencia("Quantidade requisitada deve ser superior a zero.", 2);
  else if (!products::Cls_Product().Get_Aceita_Qtde_Fracionada_ByCode(vb::Trim(perProduto.Code()),
                                                                      quantity.to_double()))
    security.AddPendencia(
        "A Unidade de Medida deste produto não aceita quantidades fracionadas, somente inteiros.",
        2);
  if (cboAccount.ListCount() == 0) security.AddPendencia("Nenhum Centro de Custo foi definido.", 2);
  if (security.CountPendencias() == 0) return true;
  std::string event;
  security.VerifyPendencias("Requisição de Compra", "", "", event);
  return false;
}

void frmBuyRequisition::cmdSave_Click() {
  if (!input_ok()) return;
  try {
    // An exception in either path skips its final Unload and is handled below.
    key_.empty() ? save_new() : save_change();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmBuyRequisition.cmdSave_Click()");
  }
}

void frmBuyRequisition::save_new() {
  db::Connection& conn = Session().Connection();
  rs::NewRequisition r;
  r.site = mod_Shared::BranchCodeOf(cboFilial);
  r.product = vb::Trim(perProduto.Key());
  r.quantity = cc::cut_to_cents(txtQtde.Value());
  r.memo = vb::Trim(txtMemo.Text());
  if (!sell_item_.empty()) {
    r.sell_order = rs::sell_order_of_item(conn, sell_item_);
    // The order is looked up from its item at saving time. If none is found, the item is dropped
    // as well, so the requisition is saved with both or with neither.
    if (r.sell_order.empty()) sell_item_.clear();
  }
  r.sell_item = sell_item_;
  // The time of day is removed; an empty picker leaves the expected date unset.
  if (dtpData_Esperada.Value()) r.expected = dtpData_Esperada.Value()->date_part();
  r.document = vb::Trim(txtDocumento.Text());
  r.project_id = project_;
  r.free_text = vb::Trim(txtProduto_Livre.Text());
  r.shares = cc::shares_of(cboAccount);
  std::string key;
  // On failure key_ stays empty, so pressing save again is still treated as a new requisition.
  if (!Cls_Buy_Requisition().Add_Requisition_New(r, key)) {
    ui::MsgBox("Não foi possível gerar a requisição.", ui::vbCritical, core::kAppTitle);
    return;
  }
  // Kept for whoever opened the window: requisition_key() gives the new key after a successful
  // save and stays empty if a new entry was cancelled.
  key_ = key;
  Unload();
}

void frmBuyRequisition::save_change() {
  rs::Change c;
  c.requisition = key_;
  c.document = vb::Trim(txtDocumento.Text());
  // The issue date falls back to the server's date when the picker is empty, while an empty
  // expected date is passed on as empty.
  c.registered = dtpEmissao.Value().value_or(Marn_Generic::GetServerDate());
  c.expected = dtpData_Esperada.Value();
  c.quantity = cc::cut_to_cents(txtQtde.Value());
  c.user = Session().UserKey;
  c.memo = vb::Trim(txtMemo.Text());
  c.project_id = project_;
  c.shares = cc::shares_of(cboAccount);
  rs::save_change(Session().Connection(), c);
  Unload();
}

void frmBuyRequisition::cmdCancelar_Click() { Unload(); }

}  // namespace purchasing
