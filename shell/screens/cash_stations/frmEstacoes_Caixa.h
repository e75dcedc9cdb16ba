// frmEstacoes_Caixa: the computers that may open and close a cash, each bound to the bank
// account that serves as its cash account. "&Adicionar" checks the three fields together and
// lists every failure in the pending dialog, else inserts the workstation and empties the
// fields; "&Remover" asks before deleting the selected workstation. Every change is written at
// once; the form stays open until "&Sair".
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace shell {

inline constexpr const char* kCashDesksTitle = "Estações de Caixa";
inline constexpr const char* kCashDesksHelp =
    "A relação abaixo exibe os computadores que estão habilitados a realizar aberturas e "
    "fechamento de caixa e, dessa forma, operar como estações de faturamento e recebimento. "
    "Esta opção só tem efeito se sistema estiver parametrizado para modo de operação com "
    "abertura e fechamento de caixa.";
inline constexpr const char* kInvalidStationName = "Nome da estação inválido!";
inline constexpr const char* kInvalidStationDesc = "Descrição da estação inválida!";
inline constexpr const char* kInvalidStationAccount = "Conta Corrente do caixa inválida!";
inline constexpr const char* kRemoveStationQuestion =
    "Confirma a exclusão desta estação como Estação de Caixa?";

}  // namespace shell

class frmEstacoes_Caixa : public ui::Form {
 public:
  frmEstacoes_Caixa();

  // The grid's item indexes.
  enum Column : int { kStation = 0, kDescription = 1, kAccount = 2, kKey = 3 };

  ui::Label lblHelp{this, "lblHelp", shell::kCashDesksHelp};
  ui::ReportControl rptEstacoes{this, "rptEstacoes"};
  ui::Label lblComp_Name{this, "lblComp_Name", "Nome da Estação:"};
  ui::TextBox txtComp_Name{this, "txtComp_Name"};
  ui::Label lblDesc{this, "lblDesc", "Descrição:"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Label lblBank_Account{this, "lblBank_Account", "Conta Caixa:"};
  ui::ComboBox cboBank_Account{this, "cboBank_Account"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};

  void LoadStations();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void fill_accounts();
  // The pending list of the three checks; true when the workstation may be added.
  bool validate();
};
