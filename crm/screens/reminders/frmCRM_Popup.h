// frmCRM_Popup: the small window that tells the user of his due reminders: a greeting, their
// number and the links to the reminders list and to the events centre, closed by its button
// or after a few seconds. Its links are the main window's pop-up items.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"
#include "platform/vb/datetime.h"

class frmCRM_Popup : public ui::Form {
 public:
  frmCRM_Popup();

  ui::Label lblSaudacao{this, "lblSaudacao"};
  ui::CommandButton cmdLembretes{this, "cmdLembretes"};
  ui::CommandButton cmdVisualizar{this, "cmdVisualizar",
                                  "Clique aqui para Visualizar os Lembretes"};
  ui::CommandButton cmdCentral{this, "cmdCentral", "Clique aqui para abrir a Central de Eventos"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};
  ui::Timer tmrFechar{this, "tmrFechar", 4000, false};

  // Fills the texts for `count` due reminders at the server's `now`.
  void fill(long count, vb::DateTime now, const std::string& login);

 private:
  void item_click(int id);
};

namespace crm {

// "Há 2 lembretes pendentes aguardando sua checagem" (the singular for one).
std::string pending_text(long count);

}  // namespace crm
