// frmIndustrialization_Item: the dialog that adds an item to an industrialization. Choosing
// the product proposes its unit cost (see industrialization::starting_unit_cost), which the
// user may change; OK checks the product, the quantity (above zero, whole where the product's
// unit takes no fractions) and the cost, and hands the item back.
#pragma once

#include <optional>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "production/industrialization/industrialization_store.h"

namespace production {

class frmIndustrialization_Item : public ui::Form {
 public:
  frmIndustrialization_Item();

  void cmdOK_Click();
  // The item confirmed; none when the dialog was cancelled.
  const std::optional<industrialization::Item>& Result() const { return result_; }

  ui::CodeDescription txtProduto{this, "txtProduto"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::NumericEdit txtCusto{this, "txtCusto", 4};
  ui::Label lblTotal{this, "lblTotal"};
  ui::CommandButton cmdOK{this, "cmdOK", "&OK"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;

 private:
  void product_chosen(const std::string& key, bool found);
  void show_total();

  std::optional<industrialization::Item> result_;
};

}  // namespace production
