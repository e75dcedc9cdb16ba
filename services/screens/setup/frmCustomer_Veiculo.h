// frmCustomer_Veiculo, "Veículo de Terceiro": one vehicle of a customer registered or changed
// and linked to that customer. Opened empty (a new vehicle) or on a stored one; a plate typed
// for a new vehicle that another vehicle carries loads that vehicle instead of a second one.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/text_box.h"

namespace services {

class frmCustomer_Veiculo : public ui::Form {
 public:
  frmCustomer_Veiculo();

  void SetCust_Pkey(std::string key) { customer_ = std::move(key); }
  void VoqLoad(const std::string& id);
  bool Success() const { return success_; }
  long vehicle_id() const { return id_; }

  void chkZero_KM_Click();
  void txtPlaca_LostFocus();
  void cmdAlterar_Click();
  void cmdSave_Click();
  void cmdClose_Click();

  ui::TextBox txtPlaca{this, "txtPlaca"};
  ui::CheckBox chkZero_KM{this, "chkZero_KM", "Veículo Novo (0 KM)"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "Corrigir"};
  ui::TextBox txtRenavan{this, "txtRenavan"};
  ui::TextBox txtChassi{this, "txtChassi"};
  ui::ComboBox cboMarca{this, "cboMarca"};
  ui::TextBox txtModelo{this, "txtModelo"};
  ui::ComboBox cboCombustivel{this, "cboCombustivel"};
  ui::TextBox txtCor{this, "txtCor"};
  ui::DatePicker dtpAno_Modelo{this, "dtpAno_Modelo"};
  ui::DatePicker dtpAno_Fabricacao{this, "dtpAno_Fabricacao"};
  ui::TextBox txtPneu{this, "txtPneu"};
  ui::Frame fraTacografo{this, "fraTacografo", "Tacógrafo"};
  ui::TextBox txtTacografo{this, "txtTacografo"};
  ui::TextBox txtTacografo_Marca{this, "txtTacografo_Marca"};
  ui::TextBox txtTacografo_Modelo{this, "txtTacografo_Modelo"};
  ui::TextBox txtK{this, "txtK"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void load(long id);
  std::string customer_;
  long id_ = 0;  // the vehicle shown; 0 while new
  bool success_ = false;
  bool loading_ = false;
};

// The vehicle form for the customer, empty or on the vehicle `id`; true when it saved.
bool edit_customer_vehicle(const std::string& customer_key, const std::string& id = {});

}  // namespace services
