// frmEquipment_Prod_Cust, "Equipamentos por Clientes e Produtos": one equipment with the
// products that use it and the customers that own it, on two tabs; a product or a customer is
// picked by code or through the search and linked, a selected one unlinked. Every change is
// written at once; a link is stored once whatever two workstations do.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/tab_control.h"

namespace products::equipment {

class frmEquipment_Prod_Cust : public ui::Form {
 public:
  frmEquipment_Prod_Cust();

  ui::ComboBox cboEquipamento{this, "cboEquipamento", ui::vbComboDropdownList};
  ui::TabControl tabEquipamento{this, "tabEquipamento", 2};
  ui::ListView lvwProduct{this, "lvwProduct"};
  ui::CodeDescription perProdutos{this, "perProdutos"};
  ui::CommandButton cmdAdd_Product{this, "cmdAdd_Product", "&Adicionar"};
  ui::CommandButton cmdRemove_Product{this, "cmdRemove_Product", "&Remover"};
  ui::ListView lvwCustomer{this, "lvwCustomer"};
  ui::CodeDescription perCustomer{this, "perCustomer"};
  ui::CommandButton cmdAdd_Customer{this, "cmdAdd_Customer", "&Adicionar"};
  ui::CommandButton cmdRemove_Customer{this, "cmdRemove_Customer", "&Remover"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void Load_Lists(const std::string& equipment);
  std::string chosen_equipment() const;
  void perProdutos_Event(std::string& key, bool& found, int mode);
  void perCustomer_Event(std::string& key, bool& found, int mode);
  void cmdAdd_Product_Click();
  void cmdAdd_Customer_Click();
  void cmdRemove_Product_Click();
  void cmdRemove_Customer_Click();

 protected:
  void Form_Load() override;
};

void show_equipment_links();

}  // namespace products::equipment
