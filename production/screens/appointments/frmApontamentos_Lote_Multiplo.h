// frmApontamentos_Lote_Multiplo, "Apontamentos Múltiplos": one activity, done on one equipment
// by one operator on one day with one production and set-up time, appointed at once on the
// programmings of several production orders, each with its own quantity, never above what is
// still pending of the activity. All of them are recorded in one transaction.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "production/appointments/appointment_store.h"

namespace production {

class frmApontamentos_Lote_Multiplo : public ui::Form {
 public:
  enum : int { kColPendente = 7, kColApontar = 8, kColProm = 9, kColProd = 10, kCols = 11 };

  frmApontamentos_Lote_Multiplo();
  void VoqLoad(std::vector<std::string> orders);
  void Carregar_Ordens();
  // The quantity typed for a row: false (and a message) when it is no number or above what is
  // pending.
  bool rptOrdens_ValueChanging(ui::ReportRecord& record, const std::string& text);
  void cmdSalvar_Click();

  ui::ComboBox cboAtividade{this, "cboAtividade"};
  ui::ComboBox cboEquipamento{this, "cboEquipamento"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::CodeDescription perTecnico{this, "perTecnico"};
  ui::NumericEdit txtTempo_Producao{this, "txtTempo_Producao"};
  ui::NumericEdit txtTempo_Setup{this, "txtTempo_Setup"};
  ui::OptionButton optApontamento_Concluido_SIM{this, "optApontamento_Concluido_SIM",
                                                "Apontamento Concluído"};
  ui::OptionButton optApontamento_Concluido_NAO{this, "optApontamento_Concluido_NAO",
                                                "Apontamento NÃO Concluído"};
  ui::ReportControl rptOrdens{this, "rptOrdens"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Registrar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

 protected:
  void Form_Load() override;

 private:
  std::vector<std::string> orders_;
  std::vector<appointments::OrderProgramming> rows_;
};

}  // namespace production
