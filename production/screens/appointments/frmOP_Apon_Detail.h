// frmOP_Apon_Detail: one appointment shown with its order, programming and component (fixed)
// and corrected by hand: activity and its code, equipment, date, operator, minutes, quantity
// and the concluded flag, written in one statement after the checks and a confirmation. Two
// tabs list the time intervals the shop-floor collector recorded (start and end corrected in
// place, an interval deleted) and the custom dictionary values (each changed through a dialog
// of its type once a supervisor has released it); those changes are written at once.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "production/appointments/appointment_store.h"
#include "production/appointments/appointment_times_store.h"

namespace production {

class frmOP_Apon_Detail : public ui::Form {
 public:
  frmOP_Apon_Detail();

  void VoqLoad(const std::string& prmd_pkey);
  void cboProgramacao_Click();
  void cboComponente_Click();
  void cboAtividade_Click();
  void perTecnico_Search(std::string& key, bool& found, int mode);
  void cmdSalvar_Click();
  void Carregar_Detalhamento(const std::string& prmd_pkey);
  void Carregar_Dicionario(const std::string& prmd_pkey);
  void rptDetail_ValueChanging(ui::ReportRecord& record, int column, vb::Variant& value,
                               bool& cancel);
  void rptDetail_ValueChanged(ui::ReportRecord& record, int column);
  void cmdRemover_Click();
  void cmdEdiar_Click();

  ui::CheckBox chkLivre{
      this, "chkLivre",
      "Realizar apontamentos livres (sem relação com ficha circulante definida na OP)"};
  ui::CodeDescription perOrdemProducao{this, "perOrdemProducao"};
  ui::ComboBox cboProgramacao{this, "cboProgramacao"};
  ui::ComboBox cboComponente{this, "cboComponente"};
  ui::ComboBox cboAtividade{this, "cboAtividade"};
  ui::TextBox txtAtividade{this, "txtAtividade"};
  ui::ComboBox cboEquipamento{this, "cboEquipamento"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::CodeDescription perTecnico{this, "perTecnico"};
  ui::Frame fraTempos{this, "fraTempos", "Tempos Totais de Apontamento (Em Minutos)"};
  ui::NumericEdit txtTempo_Producao{this, "txtTempo_Producao"};
  ui::NumericEdit txtTempo_Setup{this, "txtTempo_Setup"};
  ui::Panel panTempo_Producao_padrao{this, "panTempo_Producao_padrao"};
  ui::Frame fraUnidades{this, "fraUnidades", "Unidades Trabalhadas"};
  ui::NumericEdit txtQtde{this, "txtQtde", 3};
  ui::CheckBox chkApontamento_Concluido{this, "chkApontamento_Concluido",
                                        "O Apontamento está Concluído"};
  ui::TabControl tabApontamento{this, "tabApontamento", 2};
  ui::ReportControl rptDetail{this, "rptDetail"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Excluir"};
  ui::ReportControl rptDicionario{this, "rptDicionario"};
  ui::CommandButton cmdEdiar{this, "cmdEdiar", "Editar"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  void set_up_tabs();
  std::string key_, pror_pkey_;
  std::vector<appointments::Activity> activities_;
  std::vector<appointments::DictionaryValue> values_;
  std::vector<appointments::Interval> intervals_;
};

}  // namespace production
