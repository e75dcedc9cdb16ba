// frmCustomer_Equipment and frmProduct_Equipment, "Equipamentos": the equipment of one customer
// (product): the equipment not linked to it and the equipment linked, each list with check
// boxes; the ticked rows are linked or unlinked, or every link of the owner discarded. An owner
// that does not exist gets no link written and none discarded.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "products/equipment/equipment_store.h"

namespace products::equipment {

class OwnerEquipmentForm : public ui::Form {
 public:
  // Sets the owner: loads the dialog when needed and shows its code and name.
  void CurrentKey(const std::string& key);
  const std::string& owner_key() const { return key_; }

  ui::ListView lvwEquip_Origem{this, "lvwEquip_Origem"};
  ui::ListView lvwEquip_Destino{this, "lvwEquip_Destino"};
  ui::Label Label1{this, "Label1"};
  ui::Panel panCode{this, "panCode"};
  ui::Panel panDesc{this, "panDesc"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::CommandButton cmdReset{this, "cmdReset", "Reiniciar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  // -1 the linked equipment, 0 the equipment not linked.
  void Load_List(int mode);
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdReset_Click();

 protected:
  OwnerEquipmentForm(std::string name, Owner owner, const std::string& heading);
  void Form_Load() override;

 private:
  Owner owner_;
  std::string key_;
};

class frmCustomer_Equipment : public OwnerEquipmentForm {
 public:
  frmCustomer_Equipment();
};

class frmProduct_Equipment : public OwnerEquipmentForm {
 public:
  frmProduct_Equipment();
};

void show_customer_equipment(const std::string& customer_key);
void show_product_equipment(const std::string& product_key);

}  // namespace products::equipment
