/*
 * Moves equipment between the available and the linked list of one owner, with a shared base form
 * and two thin subclasses that differ in owner kind, form name and heading. CurrentKey sets the
 * owner and loads the form, whose lists are read from the store by that key. The buttons write the
 * ticked rows, or drop every link, and then read both lists again, so the screen follows the
 * store. An empty key_ stops the writes.
 */
#include "products/screens/equipment/frmOwner_Equipment.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "products/codes/code_rights.h"

namespace products::equipment {
namespace {

// The links are the equipment dialog's data: its rights rule both owners' dialogs.
constexpr const char* kRightsForm = "frmEquipment_Prod_Cust";

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// Returns copies of the keys in the hidden column, so they stay valid after the list is cleared.
std::vector<std::string> ticked(ui::ListView& list) {
  std::vector<std::string> out;
  for (int i = 1; i <= list.ItemCount(); ++i) {
    if (list.Item(i).Checked()) out.push_back(list.Item(i).SubItems(1));
  }
  return out;
}

}  // namespace

OwnerEquipmentForm::OwnerEquipmentForm(std::string name, Owner owner, const std::string& heading)
    : ui::Form(std::move(name)), owner_(owner) {
  SetCaption("Equipamentos");
  Label1.SetCaption(heading);
  for (ui::ListView* list : {&lvwEquip_Origem, &lvwEquip_Destino}) {
    list->SetView(ui::lvwReport);
    list->SetCheckboxes(true);
    list->SetFullRowSelect(true);
    list->AddColumn(-1, {}, "Equipamento", 4200);
    // Zero width hides the key column that ticked reads as sub-item 1.
    list->AddColumn(-1, {}, "equi_pkey", 0);
  }
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdReset.Click = [this] { cmdReset_Click(); };
  cmdSair.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.row().field(panCode).field(panDesc);
  form.field("Equipamentos disponíveis:", lvwEquip_Origem).buttons({cmdAdd, cmdRemove});
  form.field(Label1, lvwEquip_Destino).buttons({cmdReset, cmdSair});
}

void OwnerEquipmentForm::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Load_List(-1);
  Load_List(0);
}

void OwnerEquipmentForm::CurrentKey(const std::string& key) {
  // The key must be set before Load, since Form_Load fills both lists from it.
  key_ = key;
  if (!loaded()) Load();
  const std::optional<Linked> o = owner_of(owner_, key);
  panCode.SetCaption(o ? o->code : "");
  // Clearing the key for an unknown owner, or one with an empty code, makes the three writing
  // buttons return without touching the store.
  if (!o || o->code.empty()) {
    key_.clear();
    return;
  }
  panDesc.SetCaption(o->name);
}

void OwnerEquipmentForm::Load_List(int mode) {
  ui::ListView& list = mode == 0 ? lvwEquip_Origem : lvwEquip_Destino;
  list.ClearItems();
  // The last argument selects linked equipment: mode -1 passes true, mode 0 false.
  for (const Equipment& e : equipment_of(owner_, key_, mode != 0))
    list.AddItem(-1, {}, e.desc).SetSubItems(1, e.key);
}

void OwnerEquipmentForm::cmdAdd_Click() {
  const std::vector<std::string> chosen = ticked(lvwEquip_Origem);
  if (chosen.empty()) {
    warn("Marque ao menos 1 equipamento para adição primeiro.");
    return;
  }
  if (key_.empty() || !codes::may(kRightsForm, codes::Change::Insert)) return;
  // The result of each write is not looked at: a link added elsewhere meanwhile is simply shown by
  // the reload.
  for (const std::string& e : chosen) add_link(owner_, key_, e);
  // Both lists are reloaded because a linked row leaves one and enters the other.
  Load_List(0);
  Load_List(-1);
}

void OwnerEquipmentForm::cmdRemove_Click() {
  const std::vector<std::string> chosen = ticked(lvwEquip_Destino);
  if (chosen.empty()) {
    warn("Marque ao menos 1 equipamento para remoção primeiro.");
    return;
  }
  if (key_.empty() || !codes::may(kRightsForm, codes::Change::Delete)) return;
  for (const std::string& e : chosen) remove_link(owner_, key_, e);
  Load_List(0);
  Load_List(-1);
}

void OwnerEquipmentForm::cmdReset_Click() {
  if (ui::MsgBox("Deseja descartar a definição atual?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  // The key and the right are checked after the question, so a yes without them changes nothing.
  if (key_.empty() || !codes::may(kRightsForm, codes::Change::Delete)) return;
  remove_all_links(owner_, key_);
  Load_List(0);
  Load_List(-1);
}

frmCustomer_Equipment::frmCustomer_Equipment()
    : OwnerEquipmentForm("frmCustomer_Equipment", Owner::Customer,
                         "Equipamentos utilizados no Cliente:") {}

frmProduct_Equipment::frmProduct_Equipment()
    : OwnerEquipmentForm("frmProduct_Equipment", Owner::Product,
                         "Equipamentos que utilizam o Produto:") {}

namespace {
template <class F>
void show_for(const std::string& key) {
  // A leftover instance is unloaded first and a new one made, so CurrentKey meets an unloaded form
  // and its Load fills the lists for this owner. The final unload leaves no instance holding the
  // old key.
  Forms().unload<F>();
  F& f = Forms().renew<F>();
  f.CurrentKey(key);
  f.ShowModal();
  Forms().unload<F>();
}
}  // namespace

void show_customer_equipment(const std::string& customer_key) {
  show_for<frmCustomer_Equipment>(customer_key);
}
void show_product_equipment(const std::string& product_key) {
  show_for<frmProduct_Equipment>(product_key);
}

}  // namespace products::equipment
