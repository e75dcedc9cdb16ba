// frmLivro_Fiscal_Item: the fiscal-book values of one item of an outgoing document ("Livro
// Fiscal - Detalhamento de Item"): its CFOP, the ICMS, IPI, PIS and COFINS rates, bases and
// values and the tax situation codes. The first opening copies them from the item; from then
// on the form shows and corrects the book row alone. Opened modally by the document viewer.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace exports::fiscal_book {

struct BookValues;

class frmLivro_Fiscal_Item : public ui::Form {
 public:
  frmLivro_Fiscal_Item();

  ui::Panel panProduto_Codigo{this, "panProduto_Codigo"};
  ui::Label panProduto_Descricao{this, "panProduto_Descricao"};
  ui::Frame fraCFOP{this, "fraCFOP", "CFOP:"};
  ui::TextBox txtCFOP{this, "txtCFOP"};
  ui::Frame fraICMS{this, "fraICMS", "ICMS:"};
  ui::NumericEdit txtICMS{this, "txtICMS"};
  ui::NumericEdit txtICMS_Valor_Base{this, "txtICMS_Valor_Base"};
  ui::NumericEdit txtICMS_Valor{this, "txtICMS_Valor"};
  ui::Frame fraIPI{this, "fraIPI", "IPI:"};
  ui::NumericEdit txtIPI{this, "txtIPI"};
  ui::NumericEdit txtIPI_Valor_Base{this, "txtIPI_Valor_Base"};
  ui::NumericEdit txtIPI_Valor{this, "txtIPI_Valor"};
  ui::Frame fraPIS{this, "fraPIS", "PIS:"};
  ui::NumericEdit txtPIS{this, "txtPIS"};
  ui::NumericEdit txtPIS_Valor_Base{this, "txtPIS_Valor_Base"};
  ui::NumericEdit txtPIS_Valor{this, "txtPIS_Valor"};
  ui::Frame fraCOFINS{this, "fraCOFINS", "COFINS:"};
  ui::NumericEdit txtCOFINS{this, "txtCOFINS"};
  ui::NumericEdit txtCOFINS_Valor_Base{this, "txtCOFINS_Valor_Base"};
  ui::NumericEdit txtCOFINS_Valor{this, "txtCOFINS_Valor"};
  ui::Frame fraCST{this, "fraCST", "Código da Situação Tributária - CST e CSOSN"};
  ui::TextBox txtSit_Trib_A{this, "txtSit_Trib_A"};
  ui::TextBox txtSit_Trib{this, "txtSit_Trib"};
  ui::TextBox txtCSOSN{this, "txtCSOSN"};
  ui::TextBox txtCST_IPI{this, "txtCST_IPI"};
  ui::TextBox txtCST_PIS{this, "txtCST_PIS"};
  ui::TextBox txtCST_Cofins{this, "txtCST_Cofins"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  // Opens the book of the outgoing item `sFiot_Pkey` (created from the item the first time).
  void VoqLoad(const std::string& sFiot_Pkey, const std::string& sFiit_Pkey);
  void cmdSalvar_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  void Carregar_Livro(const std::string& key);
  void show_values(const BookValues& v);
  BookValues values() const;
  std::string fiot_pkey_;
  std::string fiit_pkey_;
};

// Installs the editor as the document viewer's fiscal-book dialog.
void install_fiscal_book_dialog();

}  // namespace exports::fiscal_book
