// frm_Budget_Position: the modal dialog that moves a sales budget to a budget position and
// records what the move needs (next action date, memo, contact e-mail and telephone,
// competitor, loss reason). It enforces the position's requirements, its user group, the lock
// of a final position, a supervisor's validation where a position asks for one and the limit
// on how far ahead the next action may lie. It writes nothing but a competitor the user added,
// and that only when the move is confirmed; the caller reads the answer after it hides.
//
// The caller loads it, sets Bupo_Atual, calls VoqLoad(budget key) and ShowPosition(), shows it
// modally and, when Sucess() is true, reads Bupo_Selected(), the date, the texts, and the
// selected loss reason's and competitor's ids (the keys of their entries; "" for none).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/datetime.h"
#include "registers/sales_position/budget_position_store.h"

namespace registers {

class frm_Budget_Position : public ui::Form {
 public:
  frm_Budget_Position();

  std::string Bupo_Atual;  // the budget's current position; empty for none
  const std::string& Bupo_Selected() const { return selected_; }
  bool Sucess() const { return success_; }

  void VoqLoad(const std::string& sebu_pkey);
  void ShowPosition();

  ui::Label lblHelp{this, "lblHelp",
                    "Defina abaixo a posição atual do orçamento selecionado. Caso deseje, "
                    "especifique uma observação que poderá ser utilizada como histórico "
                    "futuramente. Em seguida, pressione ALTERAR."};
  ui::ComboBox cboPosition{this, "cboPosition"};
  ui::DatePicker dtpProxima_Acao{this, "dtpProxima_Acao"};
  ui::Frame fraCRM{this, "fraCRM", "Informações para CRM"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TextBox txtEmail{this, "txtEmail"};
  ui::TextBox txtTelefone{this, "txtTelefone"};
  ui::ComboBox cboMotivo_Perda{this, "cboMotivo_Perda"};
  ui::ComboBox cboConcorrente{this, "cboConcorrente"};
  ui::CommandButton cmdNovo_Concorrente{this, "cmdNovo_Concorrente", "Novo"};
  ui::Frame fraAprovacao{this, "fraAprovacao", "Informações de Aprovação:"};
  ui::Panel panAprovacao{this, "panAprovacao"};
  ui::Panel panAprovacao_Obs{this, "panAprovacao_Obs"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  void cboPosition_Click();
  void cmdNovo_Concorrente_Click();
  void cmdOk_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  void Carregar_Motivos_Perda();
  void Carregar_Concorrentes(const std::string& select_key = {});
  // The position of the selected entry; null for "<<NÃO CLASSIFICADO>>" or none.
  const BudgetPositionChoice* selected_position() const;
  // The first failed check's message, "" when the move may be confirmed.
  std::string failed_check(const BudgetPositionChoice* chosen);
  bool supervisor_allows(const BudgetPositionChoice* chosen);
  // The competitor chosen, stored now when the user added it in this dialog; false when it
  // could not be stored.
  bool store_new_competitor();

  BudgetPositionStore store_;
  std::vector<BudgetPositionChoice> positions_;  // entry i + 1 of cboPosition
  std::vector<std::string> new_competitors_;     // added by the user, not stored yet
  vb::DateTime today_;                           // the server's date
  std::string budget_key_;
  std::string selected_;
  bool success_ = false;
  bool loading_ = false;
};

}  // namespace registers
