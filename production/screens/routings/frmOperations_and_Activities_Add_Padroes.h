// frmOperations_and_Activities_Add_Padroes, "Valores Padrões de Atributo": the values the
// shop-floor collector offers for one text field of an operation's dictionary; each command
// writes at once.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text_box.h"

class frmOperations_and_Activities_Add_Padroes : public ui::Form {
 public:
  frmOperations_and_Activities_Add_Padroes();

  ui::TextBox txtAtributo{this, "txtAtributo"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::ListView rptDicionario{this, "rptDicionario"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // Sets the field and lists its values.
  void VoqLoad(const std::string& field_key);
  void cmdAdicionar_Click();
  void cmdRemover_Click();

 protected:
  void Form_Load() override;

 private:
  void fill();
  std::string field_key_;
};
