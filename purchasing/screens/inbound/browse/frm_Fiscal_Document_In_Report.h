// frm_Fiscal_Document_In_Report: "Notas de Entrada", the inbound document listings and
// summaries: the report type chosen from a fixed list, narrowed by a period of issue or entry,
// suppliers, third-level families, movement types and one product, and previewed. The
// accountant's list reads a work table filled for the workstation just before printing.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "purchasing/inbound/browse/inbound_report_store.h"

namespace purchasing::inbound {

class frm_Fiscal_Document_In_Report : public ui::Form {
 public:
  frm_Fiscal_Document_In_Report();
  static constexpr const char* kCaption = "Notas de Entrada";
  static constexpr const char* kAccountantTemplate = "Stock_Fiscal_Document_In_Moviment.rpt";

  reports::InboundReportFilter filters() const;
  std::string Gerar_Formula_Selecao() const;
  void cboType_Click();
  void cmdPrinter_Click();
  void cmdClear_Click();
  void perDistribuidor_Event(std::string& key, bool& found, int mode);
  void perFamily_Event(std::string& key, bool& found, int mode);
  void perMovimento_Event(std::string& key, bool& found, int mode);

  ui::Frame fraSaida{this, "fraSaida", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Descendente"};
  ui::Frame fraPeriodo{this, "fraFiltro(1)", "Período"};
  ui::OptionButton optEntrada{this, "optEntrada", "Entrada"};
  ui::OptionButton optEmissao{this, "optEmissao", "Emissão"};
  ui::DatePicker dtpEmissaoInicio{this, "dtpEmissaoInicio"};
  ui::DatePicker dtpEmissaoFinal{this, "dtpEmissaoFinal"};
  ui::Frame fraFornecedor{this, "fraFiltro(2)", "Fornecedor"};
  ui::PersistCombo perDistribuidor{this, "perDistribuidor"};
  ui::Frame Frame1{this, "Frame1", "Família"};
  ui::PersistCombo perFamily{this, "perFamily"};
  ui::Frame Frame5{this, "Frame5", "Movimento Específico"};
  ui::PersistCombo perMovimento{this, "perMovimento"};
  ui::Frame fraProduto{this, "fraFiltro(0)", "Produto Específico"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;
};

}  // namespace purchasing::inbound
