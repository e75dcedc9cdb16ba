// frmDireitos_Acesso: the whole menu as the rights tree shows it, with no owner: no rights are
// read, every box starts unticked, and nothing is written (ticks are lost on closing). No
// command of the system opens it.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_panel.h"
#include "platform/ui/timer.h"
#include "security/screens/rights/menu_rights_tree.h"

class frmDireitos_Acesso : public ui::Form {
 public:
  frmDireitos_Acesso();

  ui::ImageList imgList_16{this, "imgList_16"};
  ui::TaskPanel tskPainel{this, "tskPainel"};
  ui::ReportControl rptTree{this, "rptTree"};
  ui::StatusBar stdBar{this, "stdBar"};
  ui::Timer tmrResize{this, "tmrResize", 100, false};

  void Load_Tree();
  void tmrResize_Timer();

 protected:
  void Form_Load() override;
  void Form_Resize() override;

 private:
  security::MenuRightsTree tree_;
};
