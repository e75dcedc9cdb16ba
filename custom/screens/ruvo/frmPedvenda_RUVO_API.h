// frmPedvenda_RUVO_API, "Dados - API": one installation's technical scope of a budget, as the
// answers to two campaign questionnaires: the budget's (campaign 3: requirements, inspection,
// documents) and each item's (campaign 2: fluid, concentration, state, flow, temperature,
// pressure). Every answer is written the moment it is given; an item's text answers can be
// copied to another item. Opened from the budget menu's "Requisitos API".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace custom {

class frmPedvenda_RUVO_API : public ui::Form {
 public:
  frmPedvenda_RUVO_API();

  void VoqLoad(const std::string& budget_key);

  ui::TabControl tabDados{this, "tabDados", 2};
  // The questions' frames and the answers' controls, by their ids in the campaign tables.
  std::map<int, std::unique_ptr<ui::Frame>> grpPergunta;
  std::map<int, std::unique_ptr<ui::TextBox>> txtResposta;
  std::map<int, std::unique_ptr<ui::Label>> lblResposta;
  std::map<int, std::unique_ptr<ui::CheckBox>> chkResposta;
  std::map<int, std::unique_ptr<ui::OptionButton>> optResposta;
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdCopiar{this, "cmdCopiar", "Copiar"};
  ui::CommandButton cmdColar{this, "cmdColar", "Colar do Item:"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void chkResposta_Click(int id);
  void optResposta_Click(int id);
  void txtResposta_Validate(int id);
  void rptItens_SelectionChanged();
  void cmdCopiar_Click();
  void cmdColar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void Montar_Perguntas(int campaign);
  void Carregar_Respostas(const std::string& event);
  void Limpar_Respostas_Texto();
  void Gerar_Evento_Orcamento();
  // The selected item's key and "IT"; empty without a selected row.
  std::string selected_item(std::string* order = nullptr);

  std::string budget_, budget_event_, item_event_;
  bool loading_ = false;
};

// Shows the form modally on the budget (the budget menu's "Requisitos API").
void open_budget_scope(const std::string& budget_key);
// Installs it as sales::budget_scope_form().
void install_budget_scope_form();

}  // namespace custom
