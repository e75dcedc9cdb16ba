// frmFornavium_Palete, "Devolução de Paletes": the Fornavium customisation's return of pallets
// against a receivable that counts them at the pallet value (setting "FORNAVIUM_VALOR_PALETE").
// The returned pallets move the receivable and give the driver a credit payable of 0.50 a
// pallet, both in one transaction. A caller holding the receivable's key loads and shows it.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace custom {

class frmFornavium_Palete : public ui::Form {
 public:
  frmFornavium_Palete();

  // Loads the receivable; "OC não localizada!" and no posting when it is not found (with its
  // customer, order and carrier).
  void VoqLoad(const std::string& key);

  ui::Frame fraTitulo{this, "fraTitulo", "Título Movimentado"};
  ui::Label lblValores{this, "lblValores", "Valores:"};
  ui::Label lblPaletes{this, "lblPaletes", "Paletes:"};
  ui::Panel panCust_Code{this, "panCust_Code"};
  ui::Panel panCust_Alia{this, "panCust_Alia"};
  ui::Panel panEmitido_Valor{this, "panEmitido_Valor"};
  ui::Panel panEmitido_Palete{this, "panEmitido_Palete"};
  ui::Panel panDevolvido_Valor{this, "panDevolvido_Valor"};
  ui::Panel panDevolvido_Palete{this, "panDevolvido_Palete"};
  ui::Panel panPendente_Valor{this, "panPendente_Valor"};
  ui::Panel panPendente_Palete{this, "panPendente_Palete"};
  ui::TextBox txtDevolver_Palete{this, "txtDevolver_Palete"};
  ui::Panel panDevolver_Valor{this, "panDevolver_Valor"};
  ui::DatePicker dtpDataMovimento{this, "dtpDataMovimento"};
  ui::Frame fraCredito{this, "fraCredito", "Crédito Gerado ao Motorista"};
  ui::TextBox txtNumero_Vale_Devolucao{this, "txtNumero_Vale_Devolucao"};
  // Read-only: the description of the credit, as long as the payable's takes it.
  ui::TextBox panDescricao{this, "panDescricao"};
  ui::Panel panCredito_Valor{this, "panCredito_Valor"};
  ui::CommandButton cmdLancar{this, "cmdLancar", "&Movimentar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void Calcular_Devolucao();
  void cmdLancar_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  // The pallets typed, cut to two decimals.
  double pallets() const;

  std::string key_, carrier_, order_number_;
  double pallet_value_ = 0;
  double pending_ = 0;
  std::string return_type_;  // the finance type of the return, set by a load that found it
};

}  // namespace custom
