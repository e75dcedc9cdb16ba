// frmPadroesCodigo, "Padrões de Código": the register of product code patterns on the record
// toolbar. The user types an example of the wanted code and marks the piece that carries the
// running number (start and length); the mask is the example with each digit of that piece
// turned into "?". The stock engine numbers new product codes from these patterns.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/common/party_list_report.h"

namespace products::codes {

class frmPadroesCodigo_Report : public registers::PartyListReportForm {
 public:
  frmPadroesCodigo_Report();
};

class frmPadroesCodigo : public forms::MasterForm {
 public:
  frmPadroesCodigo();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Frame fraExemplo{this, "fraExemplo", "Exemplo de Código"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::Frame fraPedaco{this, "fraPedaco", "Pedaço do Código a ser Sequenciada"};
  ui::TextBox txtInicio{this, "txtInicio"};
  ui::TextBox txtTamanho{this, "txtTamanho"};
  ui::Frame fraMascara{this, "fraMascara", "Máscara Final deste Padrão de Código"};
  ui::Panel panMask{this, "panMask"};
  ui::CheckBox chkPadraoDescartavel{
      this, "chkPadraoDescartavel",
      "Padrão de Código utilizado na geração de Produtos Descartáveis"};
  ui::TextBox txtDescricao_Sug{this, "txtDescricao_Sug"};
  ui::TextBox txtApelido_Sug{this, "txtApelido_Sug"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string&) override {}
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control*) override { return {}; }
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void ReportSortFields() override;
  void HandleEsc() override;
  void cmdClose_Click() override { Unload(); }

  void txtCodigo_Change();
  void txtCodigo_LostFocus();
  void txtInicio_LostFocus();
  // Checks the length and builds the mask; false when the length was refused.
  bool txtTamanho_LostFocus();

 protected:
  void Form_Load() override;

 private:
  bool shown_ = false;  // a pattern is on screen
};

void show_code_patterns();

}  // namespace products::codes
