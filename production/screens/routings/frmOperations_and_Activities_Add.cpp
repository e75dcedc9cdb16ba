/*
 * Fills the operation dialog either from a parent code, through SetClassification, or from a
 * stored key, through SetOper_Pkey, and turns its controls back into an Operation in Fields. Both
 * closing commands only record the outcome in sucess_ and hide the form, so the opener can still
 * read the controls. The shared oper_pkey_ acts as a switch: while it is empty, the commands that
 * add fields or products do nothing. Removing a field and linking or unlinking a product ask for
 * the Edit right, write through the routings store and then reload the list; a field rename is
 * written straight from the grid's edit event.
 */
#include "production/screens/routings/frmOperations_and_Activities_Add.h"

#include <memory>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "forms/screens/attributes/frmCustom_Attributes.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/routings/routing_rights.h"
#include "production/routings/typed_number.h"
#include "production/screens/routings/frmOperations_and_Activities_Add_Padroes.h"

namespace routings = production::routings;

namespace {

constexpr ui::Color kLightGrey = 0xE0E0E0;
// These values number both the grid columns and the cells of a record, so LoadDictionary has to
// add its cells in this same order.
enum DictionaryColumn { kCampo = 0, kTipo, kDisparo, kChave };

// Appends the next cell of the record; its position comes from the order of the calls, not from a
// column index.
void set_cell(ui::ReportRecord& r, const std::string& text, ui::Color back = 0xFFFFFF) {
  ui::ReportRecordItem& item = r.AddItem(text);
  item.SetBackColor(back);
}

// The product search of both product commands: every kind ticked and enabled, grade parents
// and children shown, restricted by `complement`.
std::string search_product(const std::string& complement) {
  // The search object is a reference obtained from the holder, so the holder stays in scope until
  // the chosen key has been read.
  Cls_Search holder;
  Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
  search.Field = "prod_desc";
  search.ReturnField = "prod_pkey";
  search.Complement = complement;
  search.SetFilterDefault(true, true, true, true, true, true, true);
  search.SetFilterEnabled(true, true, true, true, true, true, true);
  // A cancelled search gives back an empty key, which cmdAdicionar_Produto_Click takes as no
  // choice.
  if (!search.ShowSearch(false, false, true, true)) return {};
  return search.ProductKey();
}

}  // namespace

// Sets the limits, columns and handlers before any data arrives; SetOper_Pkey and the load methods
// rely on the columns defined here.
frmOperations_and_Activities_Add::frmOperations_and_Activities_Add()
    : ui::Form("frmOperations_and_Activities_Add") {
  SetCaption("Adicionar nova Operação ou Atividade");
  txtNome.SetMaxLength(100);
  txtURL.SetMaxLength(250);
  txtTempo_Minimo_Anterior.SetText("0,00");
  txtTempo_Minimo_Anterior.SetMaxLength(12);
  tabDados.SetTabCaption(0, "Dicionário para entrada no Coletor de Dados ");
  tabDados.SetTabCaption(1, "Informação sobre Lotes");
  rptDicionario.SetAllowEdit(true);
  rptDicionario.Columns().Add(kCampo, "Campo", 50).SetEditable(true);
  rptDicionario.Columns().Add(kTipo, "Tipo", 25).SetEditable(false);
  rptDicionario.Columns().Add(kDisparo, "Disparo", 25).SetEditable(false);
  // The row's key travels in a hidden column, from which renaming, removing and the default values
  // take the field to work on.
  rptDicionario.Columns().Add(kChave, "cttr_pkey", 0).SetVisible(false);
  rptDicionario.SelectionChanged = [this] { update_defaults_button(); };
  rptDicionario.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem& item) {
    // Only an edit of the name column is stored, and a row without a record has no key to store it
    // under.
    if (column.ItemIndex() != kCampo || row.Record() == nullptr) return;
    const std::string name = vb::Trim(item.Value().text_or_empty());
    // The trimmed name goes back into the cell, so the grid shows the same text that is passed to
    // the store: " Lote " becomes "Lote".
    item.SetValue(name);
    if (!routings::may_change_operations(security::RecordChange::Edit)) return;
    try {
      routings::rename_field(row.Record()->Item(kChave).Value().text_or_empty(), name);
    } catch (...) {
      Marn_Generic::HandleError(true, false, "frmOperations_and_Activities_Add.rptDicionario");
    }
  };
  lvwProdutos.SetView(ui::lvwReport);
  lvwProdutos.SetFullRowSelect(true);
  lvwProdutos.AddColumn(-1, {}, "Codigo", 1800);
  lvwProdutos.AddColumn(-1, {}, "Produto", 4200);
  // Zero width hides the product's key, which is sub-item 2 of the row and is what unlinking
  // passes to the store.
  lvwProdutos.AddColumn(-1, {}, "operp_prod_fkey", 0);
  perServico.Search = [this](std::string& key, bool& found, int mode) {
    perServico_Search(key, found, mode);
  };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdAdicionar_Campo.Click = [this] { cmdAdicionar_Campo_Click(); };
  cmdRemover_Campo.Click = [this] { cmdRemover_Campo_Click(); };
  cmdValores_Padroes.Click = [this] { cmdValores_Padroes_Click(); };
  cmdAdicionar_Produto.Click = [this] { cmdAdicionar_Produto_Click(); };
  cmdRemover_Produto.Click = [this] { cmdRemover_Produto_Click(); };
  // Stays off until a text field has the focus; update_defaults_button decides from then on.
  cmdValores_Padroes.SetEnabled(false);

  ui::Placement form(*this);
  form.field("Classificação:", panClassification)
      .field("Nome:", txtNome)
      .field("Observações:", txtObservacoes)
      .field(chkColetor)
      .field(chkColetor_Apont_LNao_Produtivo)
      .field(chkInativo)
      .field("Serviço vinculado à Operação:", perServico)
      .wide(fraQualidade)
      .wide(tabDados)
      .buttons({cmdSalvar, cmdFechar});
  ui::Placement quality(fraQualidade);
  quality.wide(lblTempo);
  quality.row().field(txtTempo_Minimo_Anterior).field(lblMinutos);
  quality.field(chkBloqueio)
      .field(chkOPRetrabalho)
      .field(chkIgnorar_Copia_OP_Retrab)
      .field(chkApontamento_Livre)
      .field("URL para consulta externa vinculada a esta operação:", txtURL);
  ui::Placement(tabDados, 0)
      .wide(rptDicionario)
      .buttons({cmdAdicionar_Campo, cmdRemover_Campo, cmdValores_Padroes});
  ui::Placement(tabDados, 1)
      .field(chkInfo_Lotes)
      .wide(lvwProdutos)
      .buttons({cmdAdicionar_Produto, cmdRemover_Produto});
}

void frmOperations_and_Activities_Add::Form_Load() { Voq_Proc::CenterForm(*this); }

// The close box counts as "Fechar": the dialog hides with nothing confirmed.
void frmOperations_and_Activities_Add::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode == ui::vbFormControlMenu) {
    // Cancelling the unload keeps the form and its controls alive, so closing by the box ends like
    // the button. Other unload modes pass through, which lets the opener really unload the dialog.
    Cancel = 1;
    cmdFechar_Click();
  }
}

// Used for a new operation. The parent code has to be stored first, because GetNewClassification
// works from classification_ and not from an argument.
void frmOperations_and_Activities_Add::SetClassification(const std::string& classification) {
  classification_ = vb::Trim(classification);
  panClassification.SetCaption(GetNewClassification());
}

// Asks the store again at each call, so the answer reflects the operations stored at that moment
// rather than the caption shown earlier.
std::string frmOperations_and_Activities_Add::GetNewClassification() const {
  return routings::next_classification(classification_);
}

// Cuts the last part off the parent code held in classification_: "1.2.3" has its last dot at
// position 4, so the first 3 characters, "1.2", are returned. A code without a dot, such as "1",
// gives an empty string.
std::string frmOperations_and_Activities_Add::GetSuperParent() const {
  const long dot = vb::InStrRev(classification_, ".");
  return dot > 0 ? vb::Left(classification_, dot - 1) : std::string();
}

void frmOperations_and_Activities_Add::show_service(const routings::ServiceProduct& p) {
  perServico.SetCode(p.code);
  perServico.SetDescription(p.desc);
  perServico.SetKey(p.key);
}

void frmOperations_and_Activities_Add::SetOper_Pkey(const std::string& key) {
  // The key is taken over before loading and dropped again when no operation comes back, whether
  // the key was unknown or the load threw. The empty key then keeps the add commands from writing
  // under an operation that was not loaded.
  oper_pkey_ = key;
  std::optional<routings::StoredOperation> stored;
  try {
    stored = routings::load_operation(key);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmOperations_and_Activities_Add.Oper_Pkey");
  }
  if (!stored) {
    oper_pkey_.clear();
    return;
  }
  const routings::Operation& o = stored->fields;
  panClassification.SetCaption(stored->classification);
  txtNome.SetText(o.desc);
  txtObservacoes.SetText(o.memo);
  chkColetor.SetValue(o.coletor ? 1 : 0);
  chkColetor_Apont_LNao_Produtivo.SetValue(o.nao_produtiva ? 1 : 0);
  chkBloqueio.SetValue(o.bloqueio ? 1 : 0);
  chkOPRetrabalho.SetValue(o.retrabalho ? 1 : 0);
  chkIgnorar_Copia_OP_Retrab.SetValue(o.ignorar_copia ? 1 : 0);
  chkApontamento_Livre.SetValue(o.apontamento_livre ? 1 : 0);
  chkInfo_Lotes.SetValue(o.info_lotes ? 1 : 0);
  chkInativo.SetValue(o.inativo ? 1 : 0);
  txtTempo_Minimo_Anterior.SetText(vb::Format(db::Value(o.tempo_minimo_anterior), "0.00"));
  txtURL.SetText(o.url);
  // Cleared first so that an operation without a service product does not keep the one shown
  // before.
  perServico.ClearField();
  if (const auto p = routings::service_product_by_key(o.service_product_key)) {
    perServico.SetCode(p->code);
    // Only the code is set here; the lookup by code supplies the description and key, as it does
    // for a typed code.
    perServico.RaiseLookup(ui::kLookupCode);
  }
  LoadDictionary(oper_pkey_);
  LoadProducts();
}

// Reads the controls as they stand and validates nothing itself; cmdSalvar_Click has already
// refused an empty name and an unreadable time before it confirms.
routings::Operation frmOperations_and_Activities_Add::Fields() const {
  routings::Operation o;
  o.desc = vb::Trim(txtNome.Text());
  o.memo = vb::Trim(txtObservacoes.Text());
  o.coletor = chkColetor.Value() == 1;
  o.nao_produtiva = chkColetor_Apont_LNao_Produtivo.Value() == 1;
  o.bloqueio = chkBloqueio.Value() == 1;
  o.retrabalho = chkOPRetrabalho.Value() == 1;
  o.ignorar_copia = chkIgnorar_Copia_OP_Retrab.Value() == 1;
  o.apontamento_livre = chkApontamento_Livre.Value() == 1;
  o.info_lotes = chkInfo_Lotes.Value() == 1;
  o.inativo = chkInativo.Value() == 1;
  // The fallback to zero matters only if this is called without a confirmed save, since the save
  // command demands a readable number.
  o.tempo_minimo_anterior = routings::typed_number_or_zero(txtTempo_Minimo_Anterior.Text());
  o.url = txtURL.Text();
  // The description is the proof that the service was found: a failed code lookup blanks it, and
  // then no service key is handed over, even if the field still holds text in its code box.
  if (!vb::Trim(perServico.Description()).empty()) o.service_product_key = perServico.Key();
  return o;
}

// Serves two lookups: the search mode opens the product search limited to services, and any other
// mode resolves the code in the field. Both report through key and found.
void frmOperations_and_Activities_Add::perServico_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string chosen = search_product("prod_service = 1");
    // The search returns just a key, so the product is read again to get the code and description
    // to show.
    const auto p = routings::service_product_by_key(chosen);
    found = p.has_value();
    if (p) {
      show_service(*p);
      key = p->key;
    }
    return;
  }
  const auto p = routings::service_product_by_code(perServico.Code());
  // An unknown code blanks the description as well as the key, which is what Fields relies on to
  // leave the service out.
  perServico.SetDescription(p ? p->desc : std::string());
  key = p ? p->key : std::string();
  found = p.has_value();
}

void frmOperations_and_Activities_Add::cmdSalvar_Click() {
  if (vb::Trim(txtNome.Text()).empty()) {
    ui::MsgBox("Especifique o nome da Operação ou Atividade primeiro.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // A time the box cannot read as a number is refused rather than stored as 0.
  if (!routings::typed_number(txtTempo_Minimo_Anterior.Text()).has_value()) {
    ui::MsgBox("Informe o tempo mínimo da atividade anterior em minutos.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // The outcome is set before hiding, because hiding lets the opener continue and read Sucess.
  sucess_ = true;
  Hide();
}

void frmOperations_and_Activities_Add::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

// --- Dictionary -----------------------------------------------------------------------------

void frmOperations_and_Activities_Add::LoadDictionary(const std::string& key) {
  rptDicionario.Records().DeleteAll();
  try {
    for (const routings::DictionaryField& f : routings::dictionary(key)) {
      ui::ReportRecord& r = rptDicionario.Records().Add();
      set_cell(r, f.name, kLightGrey);
      set_cell(r, f.type);
      set_cell(r, f.trigger);
      set_cell(r, f.key);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmOperations_and_Activities_Add.LoadDictionary()");
  }
  // Populate turns the records into visible rows, so the button state is worked out after it, from
  // the row that has the focus then.
  rptDicionario.Populate();
  update_defaults_button();
}

// Gives the key of the focused row, or an empty string when there is no row or the row carries no
// record; the callers stop on empty.
std::string frmOperations_and_Activities_Add::selected_field_key() const {
  ui::ReportRow* row = rptDicionario.FocusedRow();
  if (row == nullptr || row->Record() == nullptr) return {};
  return row->Record()->Item(kChave).Value().text_or_empty();
}

// Default values exist for text fields only, so the type shown in the grid must be exactly
// "Texto"; another wording of the type in the store would leave the button off.
void frmOperations_and_Activities_Add::update_defaults_button() {
  ui::ReportRow* row = rptDicionario.FocusedRow();
  cmdValores_Padroes.SetEnabled(row != nullptr && row->Record() != nullptr &&
                                row->Record()->Item(kTipo).Value().text_or_empty() == "Texto");
}

void frmOperations_and_Activities_Add::cmdAdicionar_Campo_Click() {
  // A field needs a stored operation to belong to, so nothing opens for a new one.
  if (oper_pkey_.empty()) return;
  auto dialog = std::make_unique<frmCustom_Attributes>();
  dialog->Oper_Pkey(oper_pkey_);
  dialog->Load();
  dialog->ShowModal();
  // The other dialog does the adding; the grid is reloaded only when it reports success, and
  // before it is unloaded.
  if (dialog->Success()) LoadDictionary(oper_pkey_);
  dialog->Unload();
}

void frmOperations_and_Activities_Add::cmdRemover_Campo_Click() {
  const std::string key = selected_field_key();
  if (key.empty()) return;
  const int answer = Voq_Proc::ShowTaskDialog(
      &tskDialog, "Remover Campo",
      "Confirma remoção do campo do dicionário?\n\nATENÇÃO: Se o campo já foi utilizado em "
      "alguma coleta essa informação será perdida e não poderá mais ser recuperada.",
      "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
      Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
  if (answer != Voq_Proc::kTaskYes) return;
  // The right is asked for after the confirmation and just before the write, so a refusal leaves
  // the field and the grid untouched.
  if (!routings::may_change_operations(security::RecordChange::Edit)) return;
  try {
    routings::remove_field(key);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmOperations_and_Activities_Add.cmdRemover_Click()");
  }
  // Runs after a failed removal too, so a field that is still stored stays in the list.
  LoadDictionary(oper_pkey_);
}

void frmOperations_and_Activities_Add::cmdValores_Padroes_Click() {
  const std::string key = selected_field_key();
  if (key.empty()) return;
  auto dialog = std::make_unique<frmOperations_and_Activities_Add_Padroes>();
  dialog->Load();
  // The field is handed over after Load and before the modal show, so the values are listed when
  // the window appears.
  dialog->VoqLoad(key);
  dialog->ShowModal();
  dialog->Unload();
}

// --- Linked products ------------------------------------------------------------------------

void frmOperations_and_Activities_Add::LoadProducts() {
  lvwProdutos.ClearItems();
  // The list is already cleared here, so a keyless dialog shows no products from an earlier
  // operation.
  if (oper_pkey_.empty()) return;
  try {
    for (const routings::LinkedProduct& p : routings::linked_products(oper_pkey_)) {
      ui::ListItem& item = lvwProdutos.AddItem(-1, {}, p.code);
      item.SetSubItems(1, p.desc);
      item.SetSubItems(2, p.key);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmOperations_and_Activities_Add.LoadProducts()");
  }
}

void frmOperations_and_Activities_Add::cmdAdicionar_Produto_Click() {
  if (oper_pkey_.empty()) return;
  // The complement is the opposite of the service lookup's: only products that are not services
  // can be linked.
  const std::string product = search_product("prod_service = 0");
  if (product.empty()) return;
  if (!routings::may_change_operations(security::RecordChange::Edit)) return;
  try {
    routings::link_product(oper_pkey_, product);
  } catch (...) {
    Marn_Generic::HandleError(true, false,
                              "frmOperations_and_Activities_Add.cmdAdicionar_Produto_Click()");
  }
  LoadProducts();
}

void frmOperations_and_Activities_Add::cmdRemover_Produto_Click() {
  ui::ListItem* item = lvwProdutos.SelectedItem();
  if (item == nullptr) return;
  if (ui::MsgBox("Confirma remoção do item?", ui::vbYesNo + ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes) {
    return;
  }
  if (!routings::may_change_operations(security::RecordChange::Edit)) return;
  try {
    // The key is read from the selected row before LoadProducts clears the list, after which the
    // item pointer must not be used.
    routings::unlink_product(oper_pkey_, item->SubItems(2));
  } catch (...) {
    Marn_Generic::HandleError(true, false,
                              "frmOperations_and_Activities_Add.cmdRemover_Produto_Click()");
  }
  LoadProducts();
}
