// frmCustomer_History: the customer history window ("Histórico do Cliente"), a child window of
// the main window with one shared instance. The user picks a customer by typed code or through
// the customer search; the tabs of the customer's sales orders, budgets and outgoing invoices
// show only while a customer is found. The tabs hold no history yet and nothing is written.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace registers {

class frmCustomer_History : public ui::Form {
 public:
  frmCustomer_History();

  static constexpr ui::Color kLightBlue = 0xFFDBBF;  // RGB 191, 219, 255

  ui::Panel panToolbar{this, "panToolbar"};
  ui::Label lblCliente{this, "lblCliente", "Analisando o Cliente:"};
  ui::CodeDescription perCustomer{this, "perCustomer"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};
  ui::Label lblHelp{this, "lblHelp",
                    "Nenhum Cliente Selecionado! Selecione um Cliente para habilitar a pesquisa "
                    "de histórico."};
  ui::TabControl tabCentral{this, "tabCentral", 3};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};
  ui::Frame fraDescricao{this, "fraDescricao", "Descrição Parcial"};
  ui::TextBox txtPV_Descricao{this, "txtPV_Descricao"};
  ui::Frame fraProduto{this, "fraProduto", "Produto Específico"};
  ui::PersistCombo perPV_Produto{this, "perPV_Produto"};
  ui::OptionButton optPV_Emissao{this, "optPV_Emissao", "Emissão"};
  ui::OptionButton optPV_Entrega{this, "optPV_Entrega", "Entrega"};
  ui::DateRange drgAbertura{this, "drgAbertura"};
  ui::StatusBar stdStatus{this, "stdStatus"};

  void perCustomer_Search(std::string& key, bool& found, int mode);
  void cmdSair_Click();

 protected:
  void Form_Load() override;

 private:
  void show_tabs(bool found);

  std::string found_code_;  // the code of the customer the last look-up found
};

}  // namespace registers
