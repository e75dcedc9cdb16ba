// frmProduct_Formulas_Def: the editor of one price formula: its name, what it defines (the
// replacement cost from the list price, or a sale price from the replacement cost), the
// default flag, its parameters and the final formula. "Testar" asks a value for every
// parameter and for the fixed placeholder and evaluates the formula; only a tested formula
// that evaluated can be saved, and changing the final formula asks for a new test.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "products/store/formula_store.h"

namespace products {

class frmProduct_Formulas_Def : public ui::Form {
 public:
  frmProduct_Formulas_Def();

  // Sub-items of a parameter row (the row text is the literal name).
  enum : int { kPlaceholder = 1, kFormat, kAutoFormula, kAutoFormat, kKey };

  ui::TextBox txtFormulaName{this, "txtFormulaName"};
  ui::Frame fraObjetivo{this, "fraObjetivo", "O que Define?"};
  ui::OptionButton optCR{this, "optCR", "Custo de Reposição"};
  ui::OptionButton optPV{this, "optPV", "Preço de Venda"};
  ui::CheckBox chkDefault{this, "chkDefault", "Está Fórmula é a \"Default\""};
  ui::Frame fraParametros{
      this, "fraParametros",
      "Definição de Parâmetros da Fórmula (Duplo-Clique na lista para alterar)"};
  ui::TextBox txtNomeLiteral{this, "txtNomeLiteral"};
  ui::TextBox txtNomeRepresentativo{this, "txtNomeRepresentativo"};
  ui::TextBox txtFormato{this, "txtFormato"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ListView lvwFormulas{this, "lvwFormulas"};
  ui::Frame fraFormula{this, "fraFormula", "Fórmula Final"};
  ui::TextBox txtFormula{this, "txtFormula"};
  ui::Panel panFormula{this, "panFormula"};
  ui::Panel panResultado{this, "panResultado"};
  ui::CommandButton cmdTest{this, "cmdTest", "Testar"};
  ui::Label lblFixas{this, "lblFixas", "FÓRMULAS FIXAS:"};
  ui::Label lblCusto{this, "lblCusto",
                     "@CUSTO_REPOSICAO = Valor do Campo Custo de Reposição definido no Cadastro de "
                     "Produtos"};
  ui::Label lblTabela{this, "lblTabela",
                      "@PRECO_TABELA = Valor do Campo Preço de Tabela definido no Cadastro de "
                      "Produtos"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // Loads the formula before the editor is shown; without such a formula it stays empty.
  void VoqLoad(const std::string& key);
  const std::string& FormulaKey() const { return key_; }

  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdTest_Click();
  void cmdSalvar_Click();
  void cmdFechar_Click();
  void lvwFormulas_DblClick();
  void lvwFormulas_ColumnClick(ui::ColumnHeader& column);
  void txtNomeRepresentativo_LostFocus();
  void txtFormula_Change();

 protected:
  void Form_Load() override;

 private:
  void warn(const std::string& text);
  // The test's and the save's check of the fixed placeholder of the chosen type.
  bool fixed_placeholder_present();
  void add_row(const FormulaParameter& p);
  double ask_number(const std::string& placeholder, const std::string& suggestion);

  FormulaStore store_;
  std::string key_;
};

}  // namespace products
