// frmCodeJock_SubTotal: the modal dialog in which the user ticks the columns whose sums go into
// the group captions of a report grid (Cls_CodeJock::DoGroupSubtotal fills it, shows it and
// reads the ticked rows after it hides). Applying with nothing ticked is refused with a notice.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

class frmCodeJock_SubTotal : public ui::Form {
 public:
  frmCodeJock_SubTotal();

  // True once "Aplicar SubTotal" was accepted; false after "Fechar Janela" or the close box.
  bool Sucess() const { return Sucess_; }
  // Removes the grid's records and columns and creates its five columns: the tick box, the
  // column name, the operation, and the hidden column index and display format.
  void prepare_columns();

  ui::ReportControl rptColunas{this, "rptColunas"};
  ui::CommandButton cmdAplicar{this, "cmdAplicar", "Aplicar SubTotal"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Fechar Janela"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdAplicar_Click();
  void cmdSair_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool Sucess_ = false;
};
