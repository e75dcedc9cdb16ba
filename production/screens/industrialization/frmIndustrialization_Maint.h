// frmIndustrialization_Maint: the console of the subcontracted industrialization processes: the
// processes registered in a period, narrowed by status and by subcontractor, with their dates,
// status and total, and the period's total. "Nova" opens a new process; "Abrir" (or a double
// click) opens the one chosen for editing; the list is read again after either.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/report_control.h"

namespace production {

class frmIndustrialization_Maint : public ui::Form {
 public:
  frmIndustrialization_Maint();

  void cmdPesquisar_Click();
  void cmdNovo_Click();
  void cmdAbrir_Click();
  // The key of the process on the focused row; empty when none is.
  std::string SelectedKey() const;

  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::ComboBox cboSituacao{this, "cboSituacao", ui::vbComboDropdownList};
  ui::CodeDescription txtFornecedor{this, "txtFornecedor"};
  ui::CommandButton cmdPesquisar{this, "cmdPesquisar", "&Pesquisar"};
  ui::ReportControl rptIndustrializacoes{this, "rptIndustrializacoes"};
  ui::Label lblTotal{this, "lblTotal"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Nova"};
  ui::CommandButton cmdAbrir{this, "cmdAbrir", "&Abrir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  // Opens the process (empty: a new one) modally; true when it was saved there.
  bool open_process(const std::string& key);
};

}  // namespace production
