// frmAccount_ToReceive_Maintenance, "Manutenção de Títulos em Carteira": the receivables the
// company collects itself, listed by branch, customers, document, due period and status, with
// the total of the list and of the ticked rows (ticked rows are of one customer), and the
// commands on the selected title: receive it in portfolio, show it, post interest, print its
// promissory note, its debt-confession term or its receipt. Receipts and every command but
// "Fechar" need the workstation's cash desk open, decided when the console opens.
#pragma once

#include <string>

#include "finance/dialogs/portfolio_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

class frmAccount_ToReceive_Maintenance : public ui::Form {
 public:
  frmAccount_ToReceive_Maintenance();

  // List columns past the visible ones.
  static constexpr int kNet = 5, kKey = 6, kCustomer = 7;

  void Imprimir_Promissoria(const std::string& sTore_Pkey);
  void Imprimir_Termo(const std::string& sTore_Pkey);

  void cmdRefreshGrid_Click();
  void cmdClear_Click();
  void CommandBars_NF_Execute(ui::CommandBarControl& control);
  // The bar's control of that key (case ignored); null when none.
  ui::CommandBarControl* command(const std::string& key);
  bool receipts_enabled() const { return receipts_; }
  // The filters as the panel holds them.
  finance::dialogs::PortfolioFilter Montar_Filtro() const;

  ui::Label lblFilial{this, "lblFilial", "Filial Atual:"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Frame fraCliente{this, "fraCliente", "Cliente Específico"};
  ui::PersistCombo perCliente{this, "perCliente"};
  ui::TextBox txtDocument{this, "txtDocument"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::Frame fraStatus{this, "fraStatus", "Situação"};
  ui::OptionButton optTodos{this, "optTodos", "Exibir Todos"};
  ui::OptionButton optPendentes{this, "optPendentes", "Exibir Pendentes"};
  ui::OptionButton optQuitados{this, "optQuitados", "Exibir Quitados"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar Filtros"};
  ui::CommandBars CommandBars_NF{this, "CommandBars_NF"};
  ui::ListView lvwToReceive{this, "lvwToReceive"};
  ui::Panel panTotalLiquido{this, "panTotalLiquido"};
  ui::Panel panTotalMarcado{this, "panTotalMarcado"};

 protected:
  void Form_Load() override;

 private:
  void Montar_Barra_Comandos();
  void Lancar_Juros(const std::string& key);
  void receive(const std::string& key);
  void show_title(const std::string& key);
  void print_receipt(const ui::ListItem& row);
  void lvwToReceive_ItemCheck(ui::ListItem& item);
  void perCliente_Search(std::string& key, bool& found, int mode);
  void refresh_ticked_total();
  void reset_period();

  bool receipts_ = false;
};
