// frmDistributor_Mass_Change: " Alteração Cadastral em Grupo", the modal dialog that writes the
// same values into the ticked fields of every supplier the browser handed in
// (Add_Distributor). Salvar checks that something is ticked and that the user may change
// suppliers, gathers the unfilled choices in the pending-authorisation dialog, asks for
// confirmation and writes every supplier with one statement in one transaction; then it
// unloads itself. Cancelar unloads it without writing.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/task_dialog.h"
#include "registers/screens/common/browser_tools.h"
#include "registers/supplier/supplier_mass_change_store.h"

namespace registers {

class frmDistributor_Mass_Change : public ui::Form {
 public:
  frmDistributor_Mass_Change();

  // A key given twice is listed twice; the statement changes its supplier once.
  void Add_Distributor(std::string& key) { suppliers_.push_back(key); }
  // The keys listed; counted in full, so a long list is never taken for an empty one.
  int CountDistributor() const { return static_cast<int>(suppliers_.size()); }
  const std::vector<std::string>& suppliers() const { return suppliers_; }

  // The changes the ticked boxes ask for, as Salvar writes them.
  supplier_mass_change::Changes changes() const;

  ui::Label lblInfo{this, "lblInfo",
                    "Informe quais campos serão afetados e informe o seu conteúdo. Todos os "
                    "fornecedores marcados serão alterados conforme as indicações abaixo."};
  ui::CheckBox chkSituacao{this, "chkSituacao", "Situação:"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::CheckBox chkRamo{this, "chkRamo", "Ramo de Atividade:"};
  ui::ComboBox cboRamo{this, "cboRamo"};
  ui::CheckBox chkTransportadora{this, "chkTransportadora", "Transportadora:"};
  ui::CodeDescription perCarrier{this, "perCarrier"};
  ui::CheckBox chkCondPagto{this, "chkCondPagto", "Cond. Pagto. Padrão:"};
  ui::ComboBox cboCondPagto{this, "cboCondPagto"};
  ui::CheckBox chkNascimento{this, "chkNascimento", "Data de Nascimento:"};
  ui::DatePicker dtpNascimento{this, "dtpNascimento"};
  ui::CheckBox chkCriticidade{this, "chkCriticidade", "Criticidade:"};
  ui::ComboBox cboCriticidade{this, "cboCriticidade"};
  ui::CheckBox chkIPI_Padrao{this, "chkIPI_Padrao", "%IPI Padrão:"};
  ui::NumericEdit txtIPI_Padrao{this, "txtIPI_Padrao", 4};
  ui::CheckBox chkICMS_Padrao{this, "chkICMS_Padrao", "%ICMS Padrão:"};
  ui::NumericEdit txtICMS_Padrao{this, "txtICMS_Padrao", 4};
  ui::CheckBox chkLead_Time{this, "chkLead_Time", "Lead-Time Padrão:"};
  ui::NumericEdit txtLeadTime{this, "txtLeadTime", 0};
  ui::Label lblDias{this, "lblDias", "Dias"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdSalvar_Click();
  void cmdSair_Click();
  void perCarrier_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;

 private:
  std::vector<browser_tools::MassChangeField> fields() const;

  std::vector<std::string> suppliers_;
};

}  // namespace registers
