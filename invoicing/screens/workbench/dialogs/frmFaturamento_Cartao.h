// frmFaturamento_Cartao, "Identificação de Recebimento em Cartão": the card operator, brand and
// authorisation number of one card receivable. The lists hold "<NÃO ESPECIFICADO>" and then
// one entry per operator or brand, its key at the right-hand end after a run of blanks.
// "&Salvar" asks for an operator and a brand when any is registered, and always for the
// authorisation number; both buttons only hide the dialog.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace invoicing {

inline constexpr const char* kNotSpecified = "<NÃO ESPECIFICADO>";
inline constexpr const char* kCardOperatorMissing = "Informe a administradora do cartão.";
inline constexpr const char* kCardBrandMissing = "Informe a bandeira do cartão.";
inline constexpr const char* kCardAuthorisationMissing = "Informe o número da autorização.";

class frmFaturamento_Cartao : public ui::Form {
 public:
  frmFaturamento_Cartao();

  // Select the first entry whose key is the given one; no change when none is.
  void Crca_Pkey(const std::string& key);
  void Crdmg_ID(const std::string& key);
  // True after a "&Salvar" that passed its checks.
  bool Sucess() const { return sucess_; }

  ui::Panel panTipo_Pagamento{this, "panTipo_Pagamento"};
  ui::Panel panValor{this, "panValor"};
  ui::ComboBox cboAdministradora{this, "cboAdministradora"};
  ui::ComboBox cboManager{this, "cboManager"};
  ui::TextBox txtAutorizacao{this, "txtAutorizacao"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdOk_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  bool sucess_ = false;
};

// The key at the right-hand end of a list entry: its last characters, trimmed.
std::string card_entry_key(const std::string& entry, size_t width);

}  // namespace invoicing
