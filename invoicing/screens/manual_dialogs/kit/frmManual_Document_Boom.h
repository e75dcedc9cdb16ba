// frmManual_Document_Boom, " Explosão de Estrutura": the defaults for the rows a kit explosion
// gives (movement type and CFOP, unit-price source and the inbound note it may come from,
// taxes and situation codes, product type, stock movement, whether the kit row stays, phantom
// kits, repeated products). The dialog explodes nothing: it hides with Sucess set and its
// caller reads the choices (Choices) and does the explosion.
#pragma once

#include <string>

#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace invoicing {

class frmManual_Document_Boom : public ui::Form {
 public:
  frmManual_Document_Boom();

  ui::Label lblHelp{this, "lblHelp"};
  ui::ComboBox cboMoty{this, "cboMoty"};
  ui::CodeDescription perCFOP{this, "perCFOP"};
  ui::ComboBox cboUnitario{this, "cboUnitario"};
  ui::Frame grpLabel{this, "grpLabel", "Nota de Entrada"};
  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::CommandButton cmdLocalizar{this, "cmdLocalizar", "Localizar"};
  ui::Panel panNF_Entrada{this, "panNF_Entrada"};
  ui::ComboBox cboTotaliza{this, "cboTotaliza"};
  ui::ComboBox cboImpostos{this, "cboImpostos"};
  ui::ComboBox cboCST_IPI{this, "cboCST_IPI"};
  ui::ComboBox cboCST_PIS{this, "cboCST_PIS"};
  ui::ComboBox cboCST_COFINS{this, "cboCST_COFINS"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto"};
  ui::ComboBox cboMovimenta_Estoque{this, "cboMovimenta_Estoque"};
  ui::ComboBox cboManter{this, "cboManter"};
  ui::CheckBox chkForcarFantasma{
      this, "chkForcarFantasma",
      "Trazer somente itens finais. Caso algum Kit seja encontrado, o mesmo será considerado\n"
      "fantasma e seus filhos serão pegos."};
  ui::Frame fraRepetidos{this, "fraRepetidos", "Produtos Repetidos"};
  ui::OptionButton optSomar{
      this, "optSomar",
      "Somar os saldos de produtos repetidos (o preço unitário será mantido, devendo ser igual)"};
  ui::OptionButton optRemover{this, "optRemover",
                              "Substituir os produtos repetidos (produtos que já existirem serão "
                              "removidos e reinseridos)"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  // The document's party; which CFOP column of a movement type is proposed follows it.
  void Cust_Pkey(std::string key) { cust_pkey_ = std::move(key); }
  void Dist_Pkey(std::string key) { dist_pkey_ = std::move(key); }
  bool Sucess() const { return sucess_; }
  // The situation chosen in each CST list; empty for the register's own.
  std::string CST_IPI() const;
  std::string CST_PIS() const;
  std::string CST_COFINS() const;
  // Everything the caller reads after a confirmed dialog.
  frmManual_Document::KitChoices Choices() const;

  void cboMoty_Click();
  void cboUnitario_Click();
  void perFornecedor_Search(std::string& key, bool& found, int mode);
  void perFornecedor_Change();
  void perCFOP_Search(std::string& key, bool& found, int mode);
  void txtNumero_LostFocus();
  void cmdLocalizar_Click();
  void cmdOk_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  void fill_lists();
  void message(const std::string& instruction, const std::string& content);
  void forget_located_note();

  std::string cust_pkey_, dist_pkey_;
  std::string found_supplier_code_;
  bool sucess_ = false;
};

}  // namespace invoicing
