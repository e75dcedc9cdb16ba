// frmProduct_Mount: "MONTAGEM de Produto", the wizard that defines an assembled product (a list
// of component products, each with a quantity, an optional size and a unit cost) and saves it
// as a product of its own with its sheet, cost and sale prices, customers and notes. Mode 1
// creates a product, mode 3 alters one found on the start page. Shown modally through its
// shared instance; the caller reads Sucess and CurrentKey (the sheet written).
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "production/screens/confection/composed_product_form.h"

namespace production::confection {

class frmProduct_Mount : public ComposedProductForm {
 public:
  frmProduct_Mount();

  const std::string& Prbm_Pkey() const { return prbm_pkey_; }

  void VoqLoad(const std::string& sheet);
  void LimpaCampos() override;
  void cmdLocalizar_Click();
  void AtualizaTotalProduto() {}

  // Components page.
  ui::TextBox txtProd_Code{this, "txtProd_Code"};
  ui::Label panProd_Desc{this, "panProd_Desc"};
  ui::Frame fraQtde{this, "fraQtde", "Dados Quantitativos"};
  ui::TextBox txtQtde{this, "txtQtde"};
  ui::Label lblTamanho{this, "lblTamanho", "Tamanho [m]"};
  ui::TextBox txtTamanho{this, "txtTamanho"};
  ui::Label panTamanho{this, "panTamanho", "N/A"};
  ui::TextBox txtCustoUnitario{this, "txtCustoUnitario"};
  ui::TextBox txtObservacao{this, "txtObservacao"};
  ui::Label panCustoTotal{this, "panCustoTotal"};
  ui::Label panQtdeTotal{this, "panQtdeTotal"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Inserir"};
  ui::CommandButton cmdUpdate{this, "cmdUpdate", "&Alterar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ListView lvwItens{this, "lvwItens"};
  ui::Label lblQtde{this, "lblQtde", "0 Iten(s) lançados..."};
  ui::Label panCustoItens0{this, "panCustoItens0"};
  ui::Label panSomaQtde{this, "panSomaQtde"};

  void txtProd_Code_Change();
  void item_box_LostFocus(ui::TextBox& box);
  void cmdAdd_Click();
  void cmdUpdate_Click();
  void cmdRemove_Click();
  void CalculaCustoItem();
  void AtualizaTotalItens();
  void LimpaCamposItem(bool include_code);
  bool look_up(ui::Control* field, bool search) override;

 protected:
  void Form_Load() override;

 private:
  void layout();
  void wire();
  void finish() override;
  void load_chosen(const ui::ListItem& row) override;
  ui::Control& first_field() override;
  void forward_own_page() override;
  bool VoqSave() override;
  void add_line(const Line& line);

  std::string prbm_pkey_;
  bool line_taken_back_ = false;
};

// The main window's command: a fresh instance in mode 1, shown modally, then unloaded.
void show_assembly();

}  // namespace production::confection
