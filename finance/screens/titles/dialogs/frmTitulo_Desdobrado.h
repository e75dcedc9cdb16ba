// frmTitulo_Desdobrado, "Desdobramento de Títulos": turns one total owed to a supplier or by a
// customer into one title per instalment row. The rows come from a payment term, an equal split
// or rows added by hand, and are edited in place; the titles are generated only when the rows
// add up to the total, and all of them in one transaction: every row's title or none.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

class frmTitulo_Desdobrado : public ui::Form {
 public:
  frmTitulo_Desdobrado();

  static constexpr int kDays = 0, kDue = 1, kValue = 2;

  ui::Frame fraNatureza{this, "fraNatureza", "Natureza"};
  ui::OptionButton optPagar{this, "optPagar", "A Pagar"};
  ui::OptionButton optReceber{this, "optReceber", "A Receber"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Label lblSacado_Cedente{this, "lblSacado_Cedente", "Identificação do Cedente:"};
  ui::CodeDescription perSacado_Cedente{this, "perSacado_Cedente"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::CheckBox chkParcelas{this, "chkParcelas",
                           "Inserir \"/1\"; \"/2\"; \"/3\"; etc. automaticamente no finao do "
                           "documento"};
  ui::ComboBox cboMofi_Emissao{this, "cboMofi_Emissao"};
  ui::CodeDescription perBanco{this, "perBanco"};
  ui::CodeDescription perBancoBaixa{this, "perBancoBaixa"};
  ui::CodeDescription perFluxoCaixa{this, "perFluxoCaixa"};
  ui::ComboBox cboPosition{this, "cboPosition"};
  ui::ComboBox cboPayment{this, "cboPayment"};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::NumericEdit txtValor{this, "txtValor"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdAccount_Browse{this, "cmdAccount_Browse", "Ratear"};
  ui::CodeDescription perInstallmenting{this, "perInstallmenting"};
  ui::Frame fraParcelas{this, "fraParcelas", "Desdobramento de Parcela"};
  ui::ReportControl rptParcelas{this, "rptParcelas"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Nova Linha"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Excluir Linha"};
  ui::CommandButton cmdDividir{this, "cmdDividir", "&Dividir Automático"};
  ui::Panel panTotal_Lancado{this, "panTotal_Lancado"};
  ui::Panel panTotal_Pendente{this, "panTotal_Pendente"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Gerar Títulos"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};

  void Format_Grid();
  void Totalizar_Parcelas();
  void Carregar_Parcelas(const std::string& term);
  void cmdAdd_Click();
  void cmdRemover_Click();
  void cmdDividir_Click();
  void cmdAccount_Browse_Click();
  void cmdSalvar_Click();
  // The nature chosen: 1 payables, 2 receivables, 0 none.
  int Natureza() const;

 protected:
  void Form_Load() override;

 private:
  void nature_changed();
  void add_row(double days, const vb::DateTime& due, vb::Currency value);
  void cell_changing(ui::ReportRow& row, ui::ReportColumn& column, vb::Variant& value,
                     bool& cancel);
  bool checks_pass();
  bool generate();
  // The rows of the total split into n parts, the last taking what rounding left.
  void split(const std::vector<double>& days);

  std::string loaded_term_code_;
};
