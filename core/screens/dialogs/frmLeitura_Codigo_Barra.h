// frmLeitura_Codigo_Barra: reads a bar code twice. The first read must have the expected number
// of characters (Qtde_Caracteres), the second must equal the first; Enter in each field checks
// it. When both agree Success is True and the dialog hides; Codigo_Barras is the read, trimmed.
// The close button gives Success False.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"

class frmLeitura_Codigo_Barra : public ui::Form {
 public:
  frmLeitura_Codigo_Barra();

  void Qtde_Caracteres(int count) { expected_length_ = count; }
  bool Success() const { return success_; }
  const std::string& Codigo_Barras() const { return codigo_barras_; }

  ui::Label lblCodigo{this, "lblCodigo", "Código de barras:"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::Label lblConfirmacao{this, "lblConfirmacao", "Confirme o código:"};
  ui::TextBox txtConfirmacao{this, "txtConfirmacao"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdFechar_Click();

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void txtCodigo_KeyDown(int& KeyCode, int Shift);
  void txtConfirmacao_KeyDown(int& KeyCode, int Shift);
  // The first read has the expected length; otherwise says so and empties it.
  bool first_read_valid();

  int expected_length_ = 0;
  bool success_ = false;
  std::string codigo_barras_;
};
