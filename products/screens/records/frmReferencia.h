// The references of one product for customers (frmReferencia_Cliente) or suppliers
// (frmReferencia_Fornecedor): the code and description under which each party knows it. The
// user edits the list and saves it whole, in one transaction; a party that stays keeps the
// other values its row carries. Opened for a product by show_party_references.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/text_box.h"
#include "products/store/party_product_store.h"

namespace products {

// What the two forms share; each form names its party kind. (Declared over two lines so the
// list of the program's forms takes only the two forms, not this base.)
// clang-format off
class frmReferencia
    : public ui::Form {
  // clang-format on
 public:
  void set_Prod_Pkey(const std::string& key);

  ui::Label panProd_Code{this, "panProd_Code"};
  ui::Label panProd_Desc{this, "panProd_Desc"};
  ui::CodeDescription& party() { return party_; }
  ui::TextBox txtReferencia{this, "txtReferencia"};
  ui::TextBox txtDesc_Referencia{this, "txtDesc_Referencia"};
  ui::ListView& list() { return list_; }
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdAlter{this, "cmdAlter", "Alterar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  void cmdAdd_Click();
  void cmdAlter_Click();
  void cmdRemove_Click();
  void cmdSalvar_Click();
  void cmdCancel_Click() { Unload(); }
  void party_Search(std::string& key, bool& found, int mode);

 protected:
  frmReferencia(std::string name, PartyKind kind, const char* party_field, const char* list_name);

 private:
  void Carregar_Referencias();
  bool customer() const { return kind_ == PartyKind::Customer; }

  PartyKind kind_;
  ui::CodeDescription party_;
  ui::ListView list_;
  std::string product_;
};

class frmReferencia_Cliente : public frmReferencia {
 public:
  frmReferencia_Cliente();
  ui::CodeDescription& perCustomer = party();
  ui::ListView& lvwCusp = list();
};

class frmReferencia_Fornecedor : public frmReferencia {
 public:
  frmReferencia_Fornecedor();
  ui::CodeDescription& perDistributor = party();
  ui::ListView& lvwDisp = list();
};

// The form of that kind for the product, modally (the sales information centre's buttons).
void show_party_references(const std::string& product_key, PartyKind kind);

}  // namespace products
