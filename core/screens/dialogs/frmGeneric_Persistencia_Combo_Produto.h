// frmGeneric_Persistencia_Combo_Produto: the generic dialog to choose several products. The
// caller sets the caption, the message of panMessage and Permitir_Vazio, shows it modally and
// reads Sucess and Produtos (the chosen product keys, in list order). OK with no product is
// refused unless Permitir_Vazio allows it; both buttons only hide the dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"

// The product look-up of the dialog's field belongs to the search area, which registers it
// when a session starts; each new dialog binds its field through it. Without one the field
// resolves nothing.
using ProductLookupBinder = std::function<void(ui::LookupField&)>;
void register_product_lookup(ProductLookupBinder binder);

class frmGeneric_Persistencia_Combo_Produto : public ui::Form {
 public:
  frmGeneric_Persistencia_Combo_Produto();

  bool Sucess() const { return sucess_; }
  void Permitir_Vazio(bool allow) { permitir_vazio_ = allow; }
  // A new list of the chosen products' keys (`prod_pkey`), in list order.
  std::vector<std::string> Produtos() const;

  ui::Panel panMessage{this, "panMessage"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool sucess_ = false;
  bool permitir_vazio_ = false;
};
