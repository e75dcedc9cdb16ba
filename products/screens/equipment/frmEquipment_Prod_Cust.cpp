/*
 * Links one chosen equipment to products and customers, with a tab for each kind of owner.
 * Choosing an equipment refills both lists from the store; the pickers resolve a typed code or a
 * search result to an owner's key, and the add and remove buttons write one link and then reload.
 * The equipment's key travels at the end of its combo text and an owner's key in a zero-width list
 * column, so those two places must keep their format.
 */
#include "products/screens/equipment/frmEquipment_Prod_Cust.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/codes/code_rights.h"
#include "products/equipment/equipment_store.h"
#include "products/labels/label_store.h"

namespace products::equipment {
namespace {

// Insert and delete rights are checked under this name.
constexpr const char* kForm = "frmEquipment_Prod_Cust";

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// Sub-item 2 holds the owner's key; listed and the remove buttons read it from there, so the
// column order is fixed.
void fill(ui::ListView& list, const std::vector<Linked>& rows) {
  list.ClearItems();
  for (const Linked& l : rows) {
    ui::ListItem& item = list.AddItem(-1, {}, l.code);
    item.SetSubItems(1, l.name);
    item.SetSubItems(2, l.key);
  }
}

bool listed(ui::ListView& list, const std::string& key) {
  // List items are numbered from 1, so the last one is ItemCount itself.
  for (int i = 1; i <= list.ItemCount(); ++i) {
    if (list.Item(i).SubItems(2) == key) return true;
  }
  return false;
}

}  // namespace

frmEquipment_Prod_Cust::frmEquipment_Prod_Cust() : ui::Form("frmEquipment_Prod_Cust") {
  SetCaption("Equipamentos por Clientes e Produtos");
  set_mdi_child(true);
  cboEquipamento.SetBackColor(0xC0FFC0);
  tabEquipamento.SetTabCaption(0, "Produtos que Utilizam o Equipamento");
  tabEquipamento.SetTabCaption(1, "Clientes que Possuem o Equipamento");
  for (ui::ListView* list : {&lvwProduct, &lvwCustomer}) {
    list->SetView(ui::lvwReport);
    list->SetFullRowSelect(true);
    list->AddColumn(-1, {}, "Código", 1400);
    list->AddColumn(-1, {}, list == &lvwProduct ? "Produto" : "Cliente", 4200);
    list->AddColumn(-1, {}, "pkey", 0);
  }
  // An index below zero means no row is chosen, and the lists are then left as they are.
  cboEquipamento.Click = [this] {
    if (cboEquipamento.ListIndex() >= 0) Load_Lists(chosen_equipment());
  };
  perProdutos.Search = [this](std::string& k, bool& f, int m) { perProdutos_Event(k, f, m); };
  perCustomer.Search = [this](std::string& k, bool& f, int m) { perCustomer_Event(k, f, m); };
  cmdAdd_Product.Click = [this] { cmdAdd_Product_Click(); };
  cmdAdd_Customer.Click = [this] { cmdAdd_Customer_Click(); };
  cmdRemove_Product.Click = [this] { cmdRemove_Product_Click(); };
  cmdRemove_Customer.Click = [this] { cmdRemove_Customer_Click(); };
  cmdSair.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.field("Equipamento:", cboEquipamento).wide(tabEquipamento).buttons({cmdSair});
  ui::Placement products(tabEquipamento, 0);
  products.wide(lvwProduct)
      .field("Produto:", perProdutos)
      .buttons({cmdAdd_Product, cmdRemove_Product});
  ui::Placement customers(tabEquipamento, 1);
  customers.wide(lvwCustomer)
      .field("Cliente:", perCustomer)
      .buttons({cmdAdd_Customer, cmdRemove_Customer});
}

void frmEquipment_Prod_Cust::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboEquipamento.Clear();
  const std::vector<Equipment> all = all_equipment();
  // With no equipment there is nothing to link to, so the whole tab control is disabled and the
  // add and remove buttons with it.
  if (all.empty()) {
    tabEquipamento.SetEnabled(false);
    return;
  }
  // The 200 spaces push the key out of the visible text, while chosen_equipment can still cut it
  // from the end.
  for (const Equipment& e : all)
    cboEquipamento.AddItem(e.code + " - " + e.desc + std::string(200, ' ') + e.key);
  // Selecting a row comes last, once the rows exist; this method does not call Load_Lists itself.
  cboEquipamento.SetListIndex(0);
}

std::string frmEquipment_Prod_Cust::chosen_equipment() const {
  // Works for keys of up to ten characters: with a key of eight, the last ten characters are two
  // padding spaces and the key, and Trim drops the spaces. A longer key would lose its beginning.
  return vb::Trim(vb::Right(cboEquipamento.Text(), 10));
}

// Both pickers are cleared with the lists, so an addition on one tab also drops an owner picked
// but not yet added on the other.
void frmEquipment_Prod_Cust::Load_Lists(const std::string& equipment) {
  fill(lvwProduct, links_of_equipment(Owner::Product, equipment));
  perProdutos.ClearField();
  fill(lvwCustomer, links_of_equipment(Owner::Customer, equipment));
  perCustomer.ClearField();
}

void frmEquipment_Prod_Cust::perProdutos_Event(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, false, true);
    search.ShowSearch(false, false, true, true);
    // A cancelled search leaves key, found and the picker's text untouched.
    if (search.ProductKey().empty()) return;
    const std::optional<labels::ProductHead> p = labels::product_head(search.ProductKey());
    perProdutos.SetCode(p ? p->bar_code : "");
    perProdutos.SetDescription(p ? p->desc : "");
    key = search.ProductKey();
  } else if (mode == ui::kLookupCode) {
    const std::optional<labels::ProductHead> p = labels::product_by_code(perProdutos.Code());
    perProdutos.SetDescription(p ? p->desc : "");
    key = p ? p->key : "";
  } else {
    return;
  }
  // The description decides the outcome, so a product stored without one counts as not found even
  // though key is set.
  found = !perProdutos.Description().empty();
}

void frmEquipment_Prod_Cust::perCustomer_Event(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    const std::string chosen = vb::Trim(search.CustomerKey());
    if (chosen.empty()) return;
    const std::optional<Linked> c = owner_of(Owner::Customer, chosen);
    perCustomer.SetCode(c ? c->code : "");
    perCustomer.SetDescription(c ? c->name : "");
    key = chosen;
  } else if (mode == ui::kLookupCode) {
    // Customer keys are the company code followed by the customer code. The key is set even when
    // no such customer exists; found tells the caller the difference.
    key = Session().CompanyCode + perCustomer.Code();
    const std::optional<Linked> c = owner_of(Owner::Customer, key);
    perCustomer.SetDescription(c ? c->name : "");
  } else {
    return;
  }
  found = !perCustomer.Description().empty();
}

void frmEquipment_Prod_Cust::cmdAdd_Product_Click() {
  if (perProdutos.Description().empty()) {
    warn("Selecione o produto a ser adicionado primeiro.");
    return;
  }
  const std::string key = vb::Trim(perProdutos.Key());
  // The order of tests matters: a product already in the list warns without a write, and a missing
  // insert right makes the second half false, so nothing is written and no duplicate warning
  // appears. add_link returning false means the link was already stored, for instance by another
  // workstation; the reload below then shows it.
  if (listed(lvwProduct, key) || (codes::may(kForm, codes::Change::Insert) &&
                                  !add_link(Owner::Product, key, chosen_equipment()))) {
    warn("Este produto já foi relacionado com este equipamento.");
  }
  Load_Lists(chosen_equipment());
}

void frmEquipment_Prod_Cust::cmdAdd_Customer_Click() {
  if (perCustomer.Description().empty()) {
    warn("Selecione o cliente a ser adicionado primeiro.");
    return;
  }
  const std::string key = vb::Trim(perCustomer.Key());
  // Same short-circuit as for products: listed first, then the right, then the write.
  if (listed(lvwCustomer, key) || (codes::may(kForm, codes::Change::Insert) &&
                                   !add_link(Owner::Customer, key, chosen_equipment()))) {
    warn("Este cliente já foi relacionado com este equipamento.");
  }
  Load_Lists(chosen_equipment());
}

void frmEquipment_Prod_Cust::cmdRemove_Product_Click() {
  ui::ListItem* item = lvwProduct.SelectedItem();
  if (!item) return;
  if (ui::MsgBox("Confirma remoção?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  if (!codes::may(kForm, codes::Change::Delete)) return;
  // The item belongs to the list, so its key is read before Load_Lists clears the rows. The reload
  // shows the stored links whatever the removal did.
  remove_link(Owner::Product, item->SubItems(2), chosen_equipment());
  Load_Lists(chosen_equipment());
}

void frmEquipment_Prod_Cust::cmdRemove_Customer_Click() {
  ui::ListItem* item = lvwCustomer.SelectedItem();
  if (!item) return;
  if (ui::MsgBox("Confirma remoção?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // The right is checked after the confirmation, so a refusal comes only once the user has
  // answered yes.
  if (!codes::may(kForm, codes::Change::Delete)) return;
  remove_link(Owner::Customer, item->SubItems(2), chosen_equipment());
  Load_Lists(chosen_equipment());
}

void show_equipment_links() {
  frmEquipment_Prod_Cust& f = Forms().get<frmEquipment_Prod_Cust>();
  // A form already loaded is shown again with its current choice instead of being reset.
  if (!f.loaded()) f.Load();
  f.Show();
}

}  // namespace products::equipment
