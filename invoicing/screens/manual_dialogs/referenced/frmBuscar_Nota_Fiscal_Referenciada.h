// frmBuscar_Nota_Fiscal_Referenciada, "Localizar Nota Fiscal Própria ou de Terceiros": finds
// the note a document refers to — an own outgoing note by series and number, another
// company's incoming note by issuer, series and number, or an NF-e access key typed by hand —
// and hides with Success set for its caller to read. A search that finds nothing leaves no
// note chosen. It writes nothing.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace invoicing {

class frmBuscar_Nota_Fiscal_Referenciada : public ui::Form {
 public:
  frmBuscar_Nota_Fiscal_Referenciada();

  ui::Frame fraPropria{this, "fraPropria", "Buscar Nota Fiscal Própria (Emissão Própria)"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtSaida_Docu_Numb{this, "txtSaida_Docu_Numb"};
  ui::CommandButton cmdBuscar_Nossa{this, "cmdBuscar_Nossa", "&Localizar Nota Fiscal"};
  ui::Frame fraTerceiros{this, "fraTerceiros",
                         "Buscar Nota Fiscal de Terceiros (Nota Emitida por Outra Empresa)"};
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::CodeDescription perDist{this, "perDist"};
  ui::TextBox txtType{this, "txtType"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::CommandButton cmdBuscar_Terceiros{this, "cmdBuscar_Terceiros", "&Localizar Nota Fiscal"};
  ui::Frame fraChave{this, "fraChave", "Chave de Acesso Avulsa Informanda Manualmente"};
  ui::TextBox txtChave_Acesso{this, "txtChave_Acesso"};
  ui::CommandButton cmdChave_Manual{this, "cmdChave_Manual", "&Aplicar Chave Manual"};
  ui::Frame fraResultado{this, "fraResultado", "Nota Fiscal Localizada"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::Panel panUF_Destino{this, "panUF_Destino"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panChave{this, "panChave"};
  ui::Panel panModelo{this, "panModelo"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Referenciar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  const std::string& Fiou_Pkey() const { return fiou_pkey_; }
  const std::string& Fiin_Pkey() const { return fiin_pkey_; }
  const std::string& Chave_Acesso() const { return chave_acesso_; }
  bool Success() const { return success_; }

  void cmdBuscar_Nossa_Click();
  void cmdBuscar_Terceiros_Click();
  void cmdChave_Manual_Click();
  void perDist_Search(std::string& key, bool& found, int mode);
  void cmdSave_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  // Shows the note found, or clears the result (no note chosen) when there is none.
  void show_result(const std::string& party, const std::string& state, const std::string& date,
                   const std::string& total, const std::string& key, const std::string& model);
  void not_found();

  std::string fiou_pkey_, fiin_pkey_, chave_acesso_;
  bool success_ = false;
};

}  // namespace invoicing
