// frmSearch_Cheques: "Busca de Cheques", the registered cheques that meet the filters (drawer,
// branch and number anywhere in the text, credit and issue date ranges taken whole days, a
// value with a tolerance), within a row limit, each with its custody balance; with
// chkCustodia ticked only the cheques held in custody stay. Every row carries a check box;
// "&Fechar" or a double-click hands back the keys of the ticked rows in Cheq_Pkey. The dialog
// searches once when it opens. Every typed value and date is bound as a parameter.
#pragma once

#include <string>
#include <vector>

#include "forms/search/cheque_search_store.h"
#include "platform/db/value.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

class frmSearch_Cheques : public ui::Form {
 public:
  frmSearch_Cheques();

  std::vector<std::string> Cheq_Pkey;  // the ticked cheques, in grid order

  ui::Frame fraSacado{this, "fraSacado", "Sacado / Cedente"};
  ui::TextBox txtSacado{this, "txtSacado"};
  ui::Frame fraCredito{this, "fraCredito", "Data de Crédito"};
  ui::DatePicker dtpCredito_Inicio{this, "dtpCredito_Inicio"};
  ui::Label lblCredito_A{this, "lblCredito_A", "a"};
  ui::DatePicker dtpCredito_Fim{this, "dtpCredito_Fim"};
  ui::Frame fraAgencia{this, "fraAgencia", "Agência Específica"};
  ui::TextBox txtAgencia{this, "txtAgencia"};
  ui::Frame fraNumero{this, "fraNumero", "Número do Cheque"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::Frame fraValor{this, "fraValor", "Valor"};
  ui::NumericEdit txtValor{this, "txtValor"};
  ui::Label lblVariacao{this, "lblVariacao", "Com variação + / - de:"};
  ui::NumericEdit txtValor_Variacao{this, "txtValor_Variacao"};
  ui::Frame fraEmissao{this, "fraEmissao", "Emissão"};
  ui::DatePicker dtpEmissao_Inicio{this, "dtpEmissao_Inicio"};
  ui::Label lblEmissao_A{this, "lblEmissao_A", "a"};
  ui::DatePicker dtpEmissao_Fim{this, "dtpEmissao_Fim"};
  ui::ComboBox cboTop{this, "cboTop"};
  ui::CheckBox chkCustodia{this, "chkCustodia",
                           "Exibir somente cheques EM CUSTÓDIA (recebidos via contas a receber e "
                           "nunca utilizados em algum pagamento ou transferência)"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::ReportControl rptCheque{this, "rptCheque"};
  ui::Label lblQtde{this, "lblQtde", "0 Cheque(s) encontrado(s)..."};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // The condition of the filters as they stand, its values bound from $1 on; "" when no filter
  // is set.
  using Condition = forms::search::ChequeCondition;
  Condition BuildFilterCondition() const;
  // Runs the search; a search already running is not started again.
  void cmdLP_RefreshGrid_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void cmdClose_Click();
  void fill_grid();

  bool searched_on_open_ = false;  // the activation search runs once, not on every reactivation
  bool searching_ = false;
};
