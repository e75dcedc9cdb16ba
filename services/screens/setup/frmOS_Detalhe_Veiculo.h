// frmOS_Detalhe_Veiculo, "Veículo - Dados Adicionais": the tachograph and seal details of the
// vehicle a service order works on, typed by the user and read back by the service order when
// they were saved. It reads and writes no table; edit_vehicle_details runs the whole cycle.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"

namespace services {

class frmOS_Detalhe_Veiculo : public ui::Form {
 public:
  frmOS_Detalhe_Veiculo();

  bool Success() const { return success_; }
  void cmdSalvar_Click();
  void cmdSair_Click();

  ui::Frame fraTacografo{this, "fraTacografo", "Dados do Tacógrafo"};
  ui::TextBox txtTacografo{this, "txtTacografo"};
  ui::TextBox txtMarca{this, "txtMarca"};
  ui::TextBox txtModelo{this, "txtModelo"};
  ui::TextBox txtK{this, "txtK"};
  ui::TextBox txtPneu{this, "txtPneu"};
  ui::NumericEdit txtKM{this, "txtKM", 2};
  ui::Frame fraSelagem{this, "fraSelagem", "Dados da Selagem"};
  ui::TextBox txtVivi_Plastico_01{this, "txtVivi_Plastico_01"};
  ui::TextBox txtVivi_Plastico_02{this, "txtVivi_Plastico_02"};
  ui::TextBox txtVivi_Plastico_03{this, "txtVivi_Plastico_03"};
  ui::TextBox txtVivi_Plastico_04{this, "txtVivi_Plastico_04"};
  ui::TextBox txtVivi_Adesivo_01{this, "txtVivi_Adesivo_01"};
  ui::TextBox txtVivi_Adesivo_02{this, "txtVivi_Adesivo_02"};
  ui::TextBox txtVivi_Adesivo_03{this, "txtVivi_Adesivo_03"};
  ui::TextBox txtVivi_Adesivo_04{this, "txtVivi_Adesivo_04"};
  ui::TextBox txtVivi_Adesivo_05{this, "txtVivi_Adesivo_05"};
  ui::TextBox txtVivi_Adesivo_06{this, "txtVivi_Adesivo_06"};
  ui::TextBox txtGRU{this, "txtGRU"};
  ui::TextBox txtGRU_Selagem{this, "txtGRU_Selagem"};
  ui::TextBox txtNome_Proprietario{this, "txtNome_Proprietario"};
  ui::CheckBox chkRelacracao_Cambio{this, "chkRelacracao_Cambio", "Ocorreu Relacração de Câmbio"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sai&r"};

  ui::TextBox* plastico(int i);  // 0 to 3
  ui::TextBox* adesivo(int i);   // 0 to 5

 protected:
  void Form_Load() override;

 private:
  bool success_ = false;
};

// The vehicle details as the service order holds them.
struct VehicleDetails {
  std::string marca, modelo, k, tacografo, pneu;
  long km = 0;
  std::string plastico[4], adesivo[6];
  std::string gru, gru_selagem, nome_proprietario;
  bool relacracao_cambio = false;
};
// Shows a fresh dialog with the details; when the user saved, they take the fields back (texts
// trimmed, the km a whole number, halves to the even one) and true is returned. Otherwise they
// stay as they were.
bool edit_vehicle_details(VehicleDetails& details);

}  // namespace services
