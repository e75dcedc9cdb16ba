// frmSearch_Lote: "Lotes, Corridas ou N° de Séries Disponíveis", the lots of one product that
// hold a balance (positive or negative) in one warehouse, and on request the lots there of the
// components of the product's technical sheet. Set Almx_Pkey and Herdar_Lote_Filho first:
// setting Prod_Pkey loads the list. Choosing a row keeps its number, length and width (cut to
// two decimals) and sets Sucess; "&Fechar" or Esc leave Sucess false and the number empty.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

class frmSearch_Lote : public ui::Form {
 public:
  frmSearch_Lote();

  std::string Almx_Pkey;           // warehouse whose balances are listed
  bool Herdar_Lote_Filho = false;  // also list the lots of the technical-sheet components
  // The product whose lots are listed; setting it loads the dialog and the list.
  void SetProd_Pkey(std::string prod_pkey);
  const std::string& Prod_Pkey() const { return prod_pkey_; }

  std::string Lote_Numero;
  double Lote_Comprimento = 0;
  double Lote_Largura = 0;
  bool Sucess = false;

  ui::Panel panProduto{this, "panProduto"};
  ui::Label lblLocalizar{this, "lblLocalizar", "Localizar:"};
  ui::TextBox txtLocalizar{this, "txtLocalizar"};
  ui::ReportControl rptLotes{this, "rptLotes"};
  ui::CommandButton cmdSelecionar{this, "cmdSelecionar", "&Selecionar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void LoadLots();
  // Moves the focused row to the first row with a cell that shows the text.
  void LocateText();

 protected:
  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void cmdSelecionar_Click();
  void cmdFechar_Click();

  std::string prod_pkey_;
};
