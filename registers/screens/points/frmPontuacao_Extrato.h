// frmPontuacao_Extrato: the points statement ("Extrato de Pontuação") of one beneficiary of the
// points programme: every entry from a start date (or all of them), the balance of the entries
// listed and the total balance; the user adds manual credits and debits, removes manual
// entries (those invoices earned go only when the invoice is cancelled) and prints it.
// Adding and removing need the form's insert and delete rights. PointsStatementStore holds the
// SQL.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "registers/points/beneficiary_store.h"
#include "registers/points/points_statement_store.h"

namespace registers {

class frmPontuacao_Extrato : public ui::Form {
 public:
  frmPontuacao_Extrato();

  ui::Frame fraLabel0{this, "fraLabel0", "Beneficiário"};
  ui::CodeDescription perBeneficiario{this, "perBeneficiario"};
  ui::Panel panLabel0{this, "panLabel0", "Exibir a partir de"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::CommandButton cmdRefresh{this, "cmdRefresh", "Atualizar Grid"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};
  ui::Frame fraLabel1{this, "fraLabel1", "Extrato"};
  ui::DatePicker dtpDate{this, "dtpDate"};
  ui::TextBox txtHistorico{this, "txtHistorico"};
  ui::NumericEdit txtPontos{this, "txtPontos", 0};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ListView lvwExtrato{this, "lvwExtrato"};
  ui::Panel panLabel27{this, "panLabel27", "Saldo no Período"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::Panel panLabel1{this, "panLabel1", "Saldo Total"};
  ui::Panel panSaldoTotal{this, "panSaldoTotal"};

  void cmdRefresh_Click();
  void cmdPrint_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void perBeneficiario_Search(std::string& Key, bool& Found, int Mode);
  void perBeneficiario_Change();
  void txtPontos_KeyPress(int& KeyAscii);

  // What the printed statement is given: the period formula and the selection of entries.
  std::string period_formula() const;
  std::string selection_formula() const;

 protected:
  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void enable_commands(bool enabled);

  std::string listed_code_;  // the beneficiary whose statement is listed
  BeneficiaryStore beneficiaries_;
  PointsStatementStore statement_;
};

}  // namespace registers
