// frmCustomer_Analise_Finance, "Posição Financeira": the receivables of one customer under the
// user's filters (document, sales order, due dates, a value range, open or settled), in a
// chosen order, with the totals of issue and net value; "Detalhes" shows the current row's
// title read-only. It writes nothing.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace finance::reports {

struct PositionFilter;

class frmCustomer_Analise_Finance : public ui::Form {
 public:
  static constexpr int kKeyColumn = 7;

  frmCustomer_Analise_Finance();

  // The customer to analyse; a key without a customer code is cleared.
  void SetCurrentKey(const std::string& key);
  const std::string& CurrentKey() const { return key_; }
  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  // The condition of the filters as they stand.
  PositionFilter Montar_Filtro() const;

  ui::Panel panCust_Code{this, "panCust_Code"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::TabControl tabFinance{this, "tabFinance", 1};
  ui::CheckBox chkDocumento{this, "chkDocumento", "Documento Específico"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::CheckBox chkPedido{this, "chkPedido", "Pedido de Venda Específico"};
  ui::TextBox txtPedido{this, "txtPedido"};
  ui::Frame fraVencimento{this, "fraVencimento", "Vencimento"};
  ui::DatePicker dtpVencimentoInicio{this, "dtpVencimentoInicio"};
  ui::DatePicker dtpVencimentoFinal{this, "dtpVencimentoFinal"};
  ui::CheckBox chkFaixa{this, "chkFaixa", "Faixa de Valores"};
  ui::ComboBox cboTipoValor{this, "cboTipoValor"};
  ui::NumericEdit txtValorEspecifico{this, "txtValorEspecifico"};
  ui::NumericEdit txtVariacao{this, "txtVariacao"};
  ui::Frame fraPosicao{this, "fraPosicao", "Posição"};
  ui::OptionButton optTodos{this, "optTodos", "Todos"};
  ui::OptionButton optAbertos{this, "optAbertos", "Abertos"};
  ui::OptionButton optQuitados{this, "optQuitados", "Quitados"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optASC{this, "optASC", "CRES"};
  ui::OptionButton optDESC{this, "optDESC", "DECR"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Atualizar Grid"};
  ui::Toolbar tbrPedidos{this, "tbrPedidos"};
  ui::FlexGrid flgAccount{this, "flgAccount", 1, 8};
  ui::Panel panTotalEmissao{this, "panTotalEmissao"};
  ui::Panel panTotalLiquido{this, "panTotalLiquido"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void lay_out();
  void FormataGrid();
  void today_and_tomorrow();
  void tbrPedidos_ButtonClick(const std::string& key);

  std::string key_;
};

}  // namespace finance::reports
