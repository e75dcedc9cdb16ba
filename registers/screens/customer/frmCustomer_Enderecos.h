// frmCustomer_Enderecos: a customer's further delivery places ("Endereços e Locais Adicionais").
// The customer card sets Cust_Pkey, calls VoqLoad and shows it modally. "Adicionar" stores the
// place in the fields; "Alterar" takes the chosen place into the fields, and the next
// "Adicionar" rewrites that same place, so documents that keep its id still find it;
// "Remover" deletes it after a question. Every write needs the edit right on the customer card.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace registers {

class frmCustomer_Enderecos : public ui::Form {
 public:
  frmCustomer_Enderecos();

  static constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";

  ui::TextBox txtNome_Endereco{this, "txtNome_Endereco"};
  ui::TextBox txtEntrega_Documento{this, "txtEntrega_Documento"};
  ui::TextBox txtEntrega_Endereco{this, "txtEntrega_Endereco"};
  ui::TextBox txtEntrega_Numero{this, "txtEntrega_Numero"};
  ui::TextBox txtEntrega_Complemento{this, "txtEntrega_Complemento"};
  ui::TextBox txtEntrega_Bairro{this, "txtEntrega_Bairro"};
  ui::MaskedEdit txtEntrega_CEP{this, "txtEntrega_CEP"};
  ui::TextBox txtEntrega_Cidade{this, "txtEntrega_Cidade"};
  ui::CommandButton cmdSearch_City{this, "cmdSearch_City", "F3"};
  ui::ComboBox cboEntrega_UF{this, "cboEntrega_UF"};
  ui::TextBox txtEntrega_Pais{this, "txtEntrega_Pais"};
  ui::ReportControl rptEndereco{this, "rptEndereco"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "Alterar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Fechar"};

  void Cust_Pkey(std::string key) { cust_pkey_ = std::move(key); }
  void VoqLoad();

  void cmdAdicionar_Click();
  void cmdAlterar_Click();
  void cmdRemover_Click();
  void cmdSair_Click();
  void cmdSearch_City_Click();
  void cboEntrega_UF_Click();

  // The id of the place being changed; 0 while a new place is typed.
  long editing_id() const { return editing_id_; }

 protected:
  void Form_Load() override;

 private:
  long selected_id();
  void clear_fields();
  bool may_write();

  std::string cust_pkey_;
  std::string branch_country_;
  long editing_id_ = 0;
};

}  // namespace registers
