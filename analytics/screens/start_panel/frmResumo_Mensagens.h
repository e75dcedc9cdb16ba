// frmResumo_Mensagens, the message board: once after login, the board texts of the user's
// groups and the due CRM reminders marked for the board, one list; the chosen message's text
// below it; the user may delete his own reminders (never a group's text, never another
// person's reminder). Shown modally by the main window.
#pragma once

#include <string>
#include <vector>

#include "analytics/start_panel/message_board_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace analytics::start_panel {

inline constexpr const char* kConfirmDelete = "Confirma exclusão dessa mensagem?";

class frmResumo_Mensagens : public ui::Form {
 public:
  frmResumo_Mensagens();

  ui::Label lblSaudacao{this, "lblSaudacao"};
  ui::ListBox lstMural{this, "lstMural"};
  ui::TextBox txtMensagem{this, "txtMensagem"};
  ui::Label lblInfo{this, "lblInfo",
                    "Mensagens do mural são criadas através da opção \"Exibir no Mural\" da tela "
                    "de eventos e serão exibidas a cada logon no sistema."};
  ui::CommandButton cmdDescartar{this, "cmdDescartar", "Excluir Mensagem"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::Timer tmrClick{this, "tmrClick", 200, true};

  void Carregar_Mural();
  void Exibir_Mensagem();
  void cmdDescartar_Click();
  void tmrClick_Timer();

  const std::vector<BoardEntry>& entries() const { return entries_; }

 protected:
  void Form_Load() override;

 private:
  std::vector<BoardEntry> entries_;
};

// The board, shown modally.
void show_message_board();

}  // namespace analytics::start_panel
