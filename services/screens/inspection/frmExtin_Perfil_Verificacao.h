// The inspection check profiles: frmExtin_Perfil_Verificacao, "Perfis de Verificação", ticks
// the checks an extinguisher of an agent type, activity and result (page "Extintores"), or a
// cylinder of an agent type, service and result (page "Cilindros"), has ticked by default;
// frmOS_Cil_PartNumber_Perfil, "Verificações do Part Number", those of a cylinder part number.
// Every tick is stored at once.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "services/inspection/profile_store.h"

namespace services::inspection {

class frmExtin_Perfil_Verificacao : public ui::Form {
 public:
  frmExtin_Perfil_Verificacao();

  void Load_Verificacoes_Extintor();
  void Load_Verificacoes_Cilindro();

  ui::TabControl TabControl1{this, "TabControl1", 2};
  ui::ComboBox cboAgente_Extintor{this, "cboAgente_Extintor"};
  ui::ComboBox cboAtividade{this, "cboAtividade"};
  ui::ComboBox cboAprovado{this, "cboAprovado"};
  ui::ReportControl rptCheck{this, "rptCheck"};
  ui::ComboBox cboAgente_Extintor_Cilindros{this, "cboAgente_Extintor_Cilindros"};
  ui::ComboBox cboServico_Cilindro{this, "cboServico_Cilindro"};
  ui::ComboBox cboAprovado_Cilindro{this, "cboAprovado_Cilindro"};
  ui::ReportControl rptCheck_Cilindro{this, "rptCheck_Cilindro"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  CylinderProfile cylinder_profile() const;
};

class frmOS_Cil_PartNumber_Perfil : public ui::Form {
 public:
  frmOS_Cil_PartNumber_Perfil();

  void VoqLoad(const std::string& sExpvc_epncl_fkey);

  ui::ReportControl rptCheck_Cilindro{this, "rptCheck_Cilindro"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 private:
  std::string key_;
};

}  // namespace services::inspection
