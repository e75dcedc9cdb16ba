// frm_Requisition_Report: "Requisições de Compra", the choice of a requisition report and its
// filters (product, requester, status, number, document, period), turned into the report's
// selection formula with every typed value a quoted literal, and shown in the preview.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"
#include "platform/vb/datetime.h"

namespace purchasing {

// The filters of the report window, as its controls hold them.
struct RequisitionReportFilter {
  std::string product, requester, status, number, document;
  std::optional<vb::DateTime> from;
  vb::DateTime to;
};
// The selection formula of the filters; empty when none applies.
std::string requisition_report_formula(const RequisitionReportFilter& f);

class frm_Requisition_Report : public ui::Form {
 public:
  frm_Requisition_Report();
  static constexpr const char* kCaption = "Requisições de Compra";

  RequisitionReportFilter filters() const;
  void cboType_Click();
  void cmdPrinter_Click();
  void cmdClear_Click();

  ui::Frame fraProduto{this, "fraProduto", "Produto Específico"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::Frame fraRequisitante{this, "fraRequisitante", "Requisitante Específico"};
  ui::ComboBox cboRequisitante{this, "cboRequisitante"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação Específica"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::Frame fraNumero{this, "fraNumero", "Requisição Específica"};
  ui::TextBox txtDocu_Number{this, "txtDocu_Number"};
  ui::Frame fraDocumento{this, "fraDocumento", "Documento Específico"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::Frame fraEmissao{this, "fraEmissao", "Emissão"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::Frame fraTipo{this, "fraTipo"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;
};

}  // namespace purchasing
