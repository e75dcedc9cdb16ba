// frmPre_Account_ToPay_Maintenance, "Manutenção de Pré-Despesas": lists the pre-expenses by
// period, position, employee, supplier, category and document with their total; creates,
// shows and deletes them through the record form; and closes the marked pre-expenses of one
// supplier into one new payable, whose saving stamps them in the same transaction.
#pragma once

#include <string>
#include <vector>

#include "finance/titles/pre_expenses/pre_expense_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

class frmPre_Account_ToPay_Maintenance : public ui::Form {
 public:
  frmPre_Account_ToPay_Maintenance();

  ui::Toolbar tbrPre{this, "tbrPre"};
  ui::Frame fraEmissao{this, "fraEmissao", "Emissão"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::Frame fraPosicao{this, "fraPosicao", "Posição"};
  ui::OptionButton optTodos{this, "optTodos", "Todos"};
  ui::OptionButton optAbertos{this, "optAbertos", "Abertos"};
  ui::OptionButton optFechado{this, "optFechado", "Fechados"};
  ui::CodeDescription perEmployee{this, "perEmployee"};
  ui::CodeDescription perCedente{this, "perCedente"};
  ui::ComboBox cboCategoria{this, "cboCategoria"};
  ui::Frame fraDocumento{this, "fraDocumento", "Documento"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Atualizar Grid"};
  ui::ListView lvwPreAcc{this, "lvwPreAcc"};
  ui::Panel panTotal{this, "panTotal"};
  ui::ComboBox cboType{this, "cboType"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Imprimir"};

  void cmdRefreshGrid_Click();
  void cmdPrinter_Click();
  void tbrPre_ButtonClick(const std::string& key);
  // The filters as the store reads them.
  finance::pre_expenses::Filter BuildFilter() const;
  // Closes the pre-expenses of those keys into one new payable.
  void CloseIntoPayable(const std::vector<std::string>& keys);

 protected:
  void Form_Load() override;

 private:
  static constexpr int kPendente = 6, kPkey = 7;
  std::string selected_key() const;
  bool selected_open() const;
  void novo();
  void detalhes();
  void excluir();
  void fechar();
};
