// frmReceita_Novo, "Geração Manual de Receituário": creates a prescription awaiting print, with
// no invoice, for a product that has prescription data and at least one pattern. Sucess tells
// the caller whether one was created.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace invoicing {

class frmReceita_Novo : public ui::Form {
 public:
  frmReceita_Novo();

  bool Sucess() const { return sucess_; }

  ui::Label lblAjuda{this, "lblAjuda"};
  ui::Frame fraProduto{this, "fraProduto", "Produto para o Receituário"};
  ui::TextBox txtProd_Code{this, "txtProd_Code"};
  ui::Panel panProd_Desc{this, "panProd_Desc"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  bool IncluiReceita(const std::string& product, const std::string& pattern);
  void cmdSave_Click();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void search_product();
  void enter_code();
  bool sucess_ = false;
};

}  // namespace invoicing
