// frmIndustrialization: one subcontracted industrialization process: the subcontractor, its
// group, the dates the goods were sent and came back, its status, notes and the items sent
// with their quantities, unit costs and the total. VoqNew prepares a new process, numbered when
// it is saved; VoqLoad shows a saved one for editing. Saving is refused, with nothing written,
// when another workstation saved the process after it was opened here.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "production/industrialization/industrialization_store.h"

namespace production {

class frmIndustrialization : public ui::Form {
 public:
  frmIndustrialization();

  void VoqNew();
  bool VoqLoad(const std::string& indu_pkey);
  void cmdIncluirItem_Click();
  void cmdExcluirItem_Click();
  void cmdSalvar_Click();
  // A save went through while the dialog was open.
  bool Saved() const { return saved_; }
  const industrialization::Process& Current() const { return process_; }

  ui::Panel panNumero{this, "panNumero"};
  ui::CodeDescription txtFornecedor{this, "txtFornecedor"};
  ui::ComboBox cboGrupo{this, "cboGrupo", ui::vbComboDropdownList};
  ui::ComboBox cboSituacao{this, "cboSituacao", ui::vbComboDropdownList};
  ui::DatePicker dtpEnvio{this, "dtpEnvio"};
  ui::DatePicker dtpRetorno{this, "dtpRetorno"};
  ui::TextBox txtObs{this, "txtObs"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::Label lblTotal{this, "lblTotal"};
  ui::CommandButton cmdIncluirItem{this, "cmdIncluirItem", "&Incluir Item"};
  ui::CommandButton cmdExcluirItem{this, "cmdExcluirItem", "E&xcluir Item"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void fill_groups();
  void show_items();
  // The process as the controls hold it.
  industrialization::Process typed() const;

  industrialization::Process process_;
  bool saved_ = false;
};

}  // namespace production
