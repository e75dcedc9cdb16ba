// The cylinder part numbers: the console frmOS_Cil_PartNumber_Main, "Manutenção de Part Number -
// Cilindros", lists them by manufacturer and creates, opens and deletes them; the dialog
// frmOS_Cil_PartNumber, "Part Number", edits one (manufacturer, code, standard, leak detector,
// charging range in pounds and kilograms, working, test and filling pressures with their units).
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace services::inspection {

class frmOS_Cil_PartNumber : public ui::Form {
 public:
  frmOS_Cil_PartNumber();

  void VoqLoad(const std::string& sEpncl_Pkey);
  bool Sucess() const { return success_; }
  void cmdSalvar_Click();

  ui::Frame grpLabel{this, "grpLabel", "Part Number"};
  ui::ComboBox cboFabricante{this, "cboFabricante"};
  ui::TextBox txtPart_Number{this, "txtPart_Number"};
  ui::ComboBox cboNorma{this, "cboNorma"};
  ui::ComboBox cboInstrumento{this, "cboInstrumento"};
  ui::NumericEdit txtFaixa_Carregamento_Minima_Lbs{this, "txtFaixa_Carregamento_Minima_Lbs"};
  ui::NumericEdit txtFaixa_Carregamento_Minima_Kg{this, "txtFaixa_Carregamento_Minima_Kg"};
  ui::NumericEdit txtFaixa_Carregamento_Maxima_Lbs{this, "txtFaixa_Carregamento_Maxima_Lbs"};
  ui::NumericEdit txtFaixa_Carregamento_Maxima_Kg{this, "txtFaixa_Carregamento_Maxima_Kg"};
  ui::NumericEdit txtPressao_Normal{this, "txtPressao_Normal"};
  ui::ComboBox cboPressao_Normal_UN{this, "cboPressao_Normal_UN"};
  ui::NumericEdit txtPressao_Teste{this, "txtPressao_Teste"};
  ui::ComboBox cboPressao_Teste_UN{this, "cboPressao_Teste_UN"};
  ui::NumericEdit txtPressao_Envase{this, "txtPressao_Envase"};
  ui::ComboBox cboPressao_Envase_UN{this, "cboPressao_Envase_UN"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  void refuse(const std::string& instruction, const std::string& content);
  std::string key_;
  bool success_ = false;
};

class frmOS_Cil_PartNumber_Main : public ui::Form {
 public:
  frmOS_Cil_PartNumber_Main();

  void cboFabricante_Click();
  // The toolbar's commands by key: "Novo", "Detalhes", "Excluir", "Verificacoes".
  void CommandBars_Execute(const std::string& key);

  ui::ComboBox cboFabricante{this, "cboFabricante"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "Novo Part Number"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Excluir"};
  ui::CommandButton cmdVerificacoes{this, "cmdVerificacoes", "Verificações"};
  ui::ReportControl rptPartNumber{this, "rptPartNumber"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  std::string selected_key();
  void open_dialog(const std::string& key);
};

}  // namespace services::inspection
