// frmOnde_Estou, "Onde Estou?": the user writes where he is, for his colleagues to see. The
// note is saved as a CRM event of the category "AAA" owned by the user, occupying his agenda,
// with no one responsible; the second tab shows every collaborator's latest note (the same
// board as the start panel's).
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace analytics {

inline constexpr const char* kWhereAmICategory = "AAA";

class frmOnde_Estou : public ui::Form {
 public:
  frmOnde_Estou();

  ui::TabControl tabOnde{this, "tabOnde", 2};
  ui::Label lblOnde{this, "lblOnde", "Informe abaixo onde você está:"};
  ui::TextBox txtOnde{this, "txtOnde"};
  ui::ReportControl rptConsulta{this, "rptConsulta"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void tabOnde_Click(int PreviousTab);
  void cmdSalvar_Click();

 protected:
  void Form_Load() override;
};

// The menu command: a fresh dialog, shown modally.
void show_where_am_i();

}  // namespace analytics
