// frmRQD: one quality (non-conformity) report. VoqNew prepares a new report on an inbound
// document (its number, the document as origin, one of its items as the product); VoqLoad
// shows a saved one, the caller turning off its save button when it only shows it.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "production/quality_reports/quality_report_store.h"

namespace production {

class frmRQD : public ui::Form {
 public:
  frmRQD();

  void VoqNew(const std::string& fiin_pkey);
  bool VoqLoad(const std::string& rrqd_pkey);
  void cboItem_Click();
  void cmdSalvar_Click();
  bool Saved() const { return saved_; }

  ui::Panel panNumero{this, "panNumero"};
  ui::Panel panData{this, "panData"};
  ui::TextBox txtOrigem{this, "txtOrigem"};
  ui::ComboBox cboItem{this, "cboItem", ui::vbComboDropdownList};
  ui::TextBox txtProduto{this, "txtProduto"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::ComboBox cboNaoConformidade{this, "cboNaoConformidade", ui::vbComboDropdownList};
  ui::TextBox txtProblema{this, "txtProblema"};
  ui::CheckBox chkRegistro{this, "chkRegistro",
                           "Apenas registro de ocorrência (não entra nos saldos)"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  std::vector<quality_reports::InboundItem> items_;
  std::vector<quality_reports::Choice> nonconformities_;
  bool saved_ = false;
};

}  // namespace production
