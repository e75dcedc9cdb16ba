// frmProduct_FichaTecnica_Novo: "Novo Produto Montado - Ficha Técnica", the parent product of a
// new technical sheet (its fiscal and billing data, its code from a code pattern) saved with
// its empty sheet header; after VoqLoad, the same data and the phantom flag of an existing
// assembled product. Shown modally; the caller reads Sucess and Prod_Bar__Code, then unloads.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"

namespace products::technical_sheet {

class frmProduct_FichaTecnica_Novo : public ui::Form {
 public:
  frmProduct_FichaTecnica_Novo();

  void VoqLoad(const std::string& product_key);
  bool Sucess() const { return sucess_; }
  const std::string& Prod_Bar__Code() const { return prod_bar__code_; }

  ui::Frame fraDados{this, "fraDados", "Dados Fiscais e de Faturamento do Produto Pai"};
  ui::ComboBox cboPadrao{this, "cboPadrao"};
  ui::Label panLabel_BarCode{this, "panLabel_BarCode", "Código Previsto"};
  ui::Label panProd_Bar__Code{this, "panProd_Bar__Code"};
  ui::ComboBox cboTipoProduto{this, "cboTipoProduto"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtDesc_Tecn{this, "txtDesc_Tecn"};
  ui::CodeDescription perFamilia{this, "perFamilia"};
  ui::CodeDescription perFactory{this, "perFactory"};
  ui::CodeDescription perClassFiscal{this, "perClassFiscal"};
  ui::CodeDescription perUnidadeMedida{this, "perUnidadeMedida"};
  ui::ComboBox cboTab_A{this, "cboTab_A"};
  ui::ComboBox cboTab_B{this, "cboTab_B"};
  ui::NumericEdit txtICMS{this, "txtICMS", 2};
  ui::NumericEdit txtBaseICMS{this, "txtBaseICMS", 2};
  ui::NumericEdit txtIPI{this, "txtIPI", 2};
  ui::CheckBox chkUseChild{this, "chkUseChild"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  void cboPadrao_Click();
  void cmdSave_Click();
  void cmdFechar_Click() { Hide(); }

 protected:
  void Form_Load() override;

 private:
  void code_search(ui::CodeDescription& field, int which, std::string& key, bool& found, int mode);
  bool checks_pass();

  std::string edited_;
  std::string prod_bar__code_;
  bool sucess_ = false;
};

}  // namespace products::technical_sheet
