// frmAccount_Hierarquico_Add: the node dialog of the cost-centre tree, "Adicionar Centro de
// Custo", for adding a cost centre under a parent classification or changing one. It only
// collects the values: Save (a name is required) sets Sucess and hides it, Close hides it; the
// tree writes the row.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

class frmAccount_Hierarquico_Add : public ui::Form {
 public:
  frmAccount_Hierarquico_Add();

  ui::Panel panClassification{this, "panClassification"};
  ui::TextBox txtNome{this, "txtNome"};
  ui::TextBox txtCodigo_Resumido{this, "txtCodigo_Resumido"};
  ui::CheckBox chkInativo{this, "chkInativo", "Centro de Custo Inativo"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // Change mode: fills the fields from the cost centre of the key; an unknown key is
  // forgotten and leaves the fields empty.
  void SetAcco_Pkey(const std::string& key);
  const std::string& Acco_Pkey() const { return acco_pkey_; }
  // Add mode: the parent classification ("" for the top level); shows the new one.
  void SetClassification(const std::string& parent);
  const std::string& Classification() const { return parent_; }
  std::string GetNewClassification() const;
  bool Sucess() const { return sucess_; }

  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string acco_pkey_;
  std::string parent_;
  bool sucess_ = false;
};
