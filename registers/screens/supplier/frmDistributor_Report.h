// frmDistributor_Report: "Relatórios de Fornecedor", the modeless window that prints one of the
// four supplier reports (analytical and synthetic lists, registration card, envelopes) through
// the report runtime. Its filters become a selection formula over Distributor, with every
// typed or chosen value a quoted literal, and, for the synthetic list, a readable text of the
// filters. It writes nothing.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"

namespace registers {

class frmDistributor_Report : public ui::Form {
 public:
  frmDistributor_Report();

  static constexpr const char* kCaption = "Relatórios de Fornecedor";

  void cboType_Click();
  void cboOrdem_Click();
  void cmdPrinter_Click();
  void cmdClear_Click();
  void cmdClose_Click();
  void perDistribuidor_Search(std::string& key, bool& found, int mode);
  void perRamo_Search(std::string& key, bool& found, int mode);

  // The selection formula of the filters; rebuilds the filter description as it goes.
  std::string BuildSelectionFormula();
  const std::string& filter_description() const { return filter_description_; }
  // The template of the chosen report kind ("" without one).
  std::string template_name() const;

  ui::Frame fraType{this, "fraType", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::Frame fraDistribuidor{this, "fraDistribuidor", "Fornecedor"};
  ui::PersistCombo perDistribuidor{this, "perDistribuidor"};
  ui::Frame fraCity{this, "fraCity", "Cidade"};
  ui::ComboBox cboCity{this, "cboCity"};
  ui::Frame fraState{this, "fraState", "Estado"};
  ui::ComboBox cboState{this, "cboState"};
  ui::Frame fraStatus{this, "fraStatus", "Status"};
  ui::ComboBox cboStatus{this, "cboStatus"};
  ui::Frame fraCriticidade{this, "fraCriticidade", "Criticidade"};
  ui::ComboBox cboCriticidade{this, "cboCriticidade"};
  ui::Frame fraTipoFornecedor{this, "fraTipoFornecedor", "Tipo de Fornecedor"};
  ui::ComboBox cboTipoFornecedor{this, "cboTipoFornecedor"};
  ui::Frame fraRamo{this, "fraRamo", "Ramo de Atividade"};
  ui::PersistCombo perRamo{this, "perRamo"};
  ui::Frame fraOrdem{this, "fraOrdem", "Ordenado por:"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Asc"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Desc"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void LoadCityStateLists();
  void SetFilterScheme(bool supplier, bool city, bool state, bool status, bool criticality,
                       bool line_of_business);

  std::string filter_description_;
};

}  // namespace registers
