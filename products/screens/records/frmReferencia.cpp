/*
 * Edits the references of a product in memory and writes them back together. One base class builds
 * the window and takes its wording, limits and lookups from the party kind, while the two
 * subclasses only pass that kind and their control names. set_Prod_Pkey fills the list from the
 * database. After that, adding, altering and removing touch list rows alone, and nothing is stored
 * until cmdSalvar_Click hands all the rows to replace_party_references. The third sub-item of a
 * row holds the party key, which ties the row to its party through all these steps.
 */
#include "products/screens/records/frmReferencia.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/store/product_photo_store.h"

namespace products {

namespace {

// Returns void so that cmdAdd_Click can show the message and leave in one statement.
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmReferencia::frmReferencia(std::string name, PartyKind kind, const char* party_field,
                             const char* list_name)
    : ui::Form(std::move(name)), kind_(kind), party_(this, party_field), list_(this, list_name) {
  SetCaption(customer() ? "Referência do Produto para o Cliente Específico"
                        : "Referência do Produto para o Fornecedor Específico");
  // Party codes are six characters with leading zeros, the same form that party_Search builds
  // before it makes a key.
  party_.SetCodeWidth(6);
  party_.SetZeroFill(true);
  txtReferencia.SetMaxLength(customer() ? 60 : 20);
  txtDesc_Referencia.SetMaxLength(120);
  list_.SetView(ui::lvwReport);
  // Column 0 is the item's own text, so SubItems(1) is "Código". The two columns of width 0 carry
  // keys for the code and are not meant to be seen.
  const std::pair<const char*, int> columns[] = {{customer() ? "Cliente" : "Fornecedor", 2265},
                                                 {"Código", 1140},
                                                 {"Descrição", 3510},
                                                 {"Cust_Pkey", 0},
                                                 {"Cusp_Pkey", 0}};
  for (const auto& [caption, width] : columns) list_.AddColumn(-1, {}, caption, width);
  ui::Placement(*this)
      .row()
      .field("Produto:", panProd_Code)
      .field(panProd_Desc)
      .done()
      .field(customer() ? "Cliente" : "Fornecedor", party_)
      .row()
      .field("Código", txtReferencia)
      .field("Descrição", txtDesc_Referencia)
      .done()
      .buttons({cmdAdd, cmdAlter, cmdRemove})
      .wide(list_)
      .buttons({cmdSalvar, cmdCancel});
  // The handlers capture this; the controls that hold them are members of the same form.
  party_.Search = [this](std::string& k, bool& f, int m) { party_Search(k, f, m); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdAlter.Click = [this] { cmdAlter_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
}

frmReferencia_Cliente::frmReferencia_Cliente()
    : frmReferencia("frmReferencia_Cliente", PartyKind::Customer, "perCustomer", "lvwCusp") {}
frmReferencia_Fornecedor::frmReferencia_Fornecedor()
    : frmReferencia("frmReferencia_Fornecedor", PartyKind::Supplier, "perDistributor", "lvwDisp") {}

// An unknown product blanks both labels, but the list is still loaded under the key given.
void frmReferencia::set_Prod_Pkey(const std::string& key) {
  product_ = key;
  const auto p = photos::by_key(Session().Connection(), key);
  panProd_Code.SetCaption(p ? p->code : "");
  panProd_Desc.SetCaption(p ? p->description : "");
  Carregar_Referencias();
}

// Clears first, so choosing a product again does not double the rows.
void frmReferencia::Carregar_Referencias() {
  list_.ClearItems();
  for (const PartyCodeRow& r : load_party_codes(Session().Connection(), kind_, product_, true)) {
    ui::ListItem& item = list_.AddItem(-1, {}, r.alias);
    item.SetSubItems(1, r.code_mask);
    item.SetSubItems(2, r.description);
    item.SetSubItems(3, r.party_key);
    item.SetSubItems(4, customer() ? product_ + r.party_key : "");
  }
}

// Answers the lookup field through key and found. A cancelled search or another mode returns early
// and leaves both as the caller set them.
void frmReferencia::party_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    const std::string chosen = search.PartyKey(customer());
    if (chosen.empty()) return;
    key = chosen;
    const auto p = find_party(conn, kind_, key);
    party_.SetCode(p ? p->code : "");
    party_.SetDescription(p ? p->description : "");
  } else if (mode == ui::kLookupCode) {
    // A typed "42" becomes "000042"; with a company code of "01" the key is then "01000042".
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(party_.Code()), 6);
    party_.SetCode(code);
    key = Session().CompanyCode + code;
    const auto p = find_party(conn, kind_, key);
    party_.SetDescription(p ? p->description : "");
  } else {
    return;
  }
  // The description decides: a party that is missing, or has a blank description, counts as not
  // found.
  found = !vb::Trim(party_.Description()).empty();
}

void frmReferencia::cmdAdd_Click() {
  // The description is tested and not the code, because party_Search fills it only for a party it
  // could find.
  if (vb::Trim(party_.Description()).empty())
    return warn(customer() ? "É necessário informar um cliente antes!"
                           : "É necessário informar um fornecedor antes!");
  if (vb::Trim(txtReferencia.Text()).empty()) return warn("É necessário informar uma referência!");
  // Built the same way as in party_Search, so it can be compared with the party key kept in each
  // row.
  const std::string key = Session().CompanyCode + party_.Code();
  for (int i = 1; i <= list_.ItemCount(); ++i) {
    if (list_.Item(i).SubItems(3) != key) continue;
    const std::string question = std::string("ATENÇÃO! O ") +
                                 (customer() ? "cliente" : "fornecedor") +
                                 " selecionado já foi adicionado. Deseja substituir ?";
    // Answering no leaves both the list and the entry fields as they were.
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) return;
    // The loop must stop right after the removal, since the item count and the positions of later
    // rows have changed.
    list_.RemoveItem(i);
    break;
  }
  ui::ListItem& item = list_.AddItem(-1, {}, vb::Trim(party_.Description()));
  item.SetSubItems(1, vb::Trim(txtReferencia.Text()));
  item.SetSubItems(2, vb::Trim(txtDesc_Referencia.Text()));
  item.SetSubItems(3, key);
  item.SetSubItems(4, "");
  party_.SetCode("");
  party_.SetDescription("");
  txtReferencia.SetText("");
  txtDesc_Referencia.SetText("");
}

// Moves the selected row back to the entry fields; cmdAdd_Click then returns it as a new row. As
// the old row is gone by then, the question about replacing it does not come up for it.
void frmReferencia::cmdAlter_Click() {
  ui::ListItem* item = list_.SelectedItem();
  if (item == nullptr) return;
  const std::string key = item->SubItems(3);
  // Drops the two-character company code: "01000042" gives "000042". A key of two characters or
  // fewer gives a blank code.
  party_.SetCode(key.size() > 2 ? key.substr(2) : "");
  // The lookup fills the description, without which cmdAdd_Click refuses the entry.
  party_.RaiseLookup(ui::kLookupCode);
  txtReferencia.SetText(item->SubItems(1));
  txtDesc_Referencia.SetText(item->SubItems(2));
  // Removed last, because item points at this row and its texts are read above.
  list_.RemoveItem(item->Index());
}

void frmReferencia::cmdRemove_Click() {
  if (ui::ListItem* item = list_.SelectedItem()) list_.RemoveItem(item->Index());
}

void frmReferencia::cmdSalvar_Click() {
  if (ui::MsgBox("Confima especificação acima?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  // Rows go in list order with codes and descriptions trimmed; an empty list is passed on as an
  // empty set.
  std::vector<PartyCodeRow> rows;
  for (int i = 1; i <= list_.ItemCount(); ++i) {
    const ui::ListItem& item = list_.Item(i);
    rows.push_back({"", item.Text(), vb::Trim(item.SubItems(1)), vb::Trim(item.SubItems(2)),
                    item.SubItems(3)});
  }
  // On failure the message is shown and the window stays open with the edited list, so the user
  // can try again. Only a save that went through reaches Unload.
  try {
    replace_party_references(Session().Connection(), kind_, product_, rows);
  } catch (const std::exception& e) {
    ui::MsgBox("As referências não foram gravadas.\r\n\r\n" + std::string(e.what()), ui::vbCritical,
               core::kAppTitle);
    return;
  }
  Unload();
}

// Unloads before and after, so each opening starts from a new form and no old entries remain. The
// product is set between Load and ShowModal because ShowModal returns only when the user is done.
void show_party_references(const std::string& product_key, PartyKind kind) {
  auto open = [&](auto& form) {
    form.Load();
    form.set_Prod_Pkey(product_key);
    form.ShowModal();
  };
  if (kind == PartyKind::Customer) {
    Forms().unload<frmReferencia_Cliente>();
    open(Forms().renew<frmReferencia_Cliente>());
    Forms().unload<frmReferencia_Cliente>();
  } else {
    Forms().unload<frmReferencia_Fornecedor>();
    open(Forms().renew<frmReferencia_Fornecedor>());
    Forms().unload<frmReferencia_Fornecedor>();
  }
}

}  // namespace products
