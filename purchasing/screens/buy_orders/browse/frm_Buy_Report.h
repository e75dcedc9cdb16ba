// frm_Buy_Report: "Pedidos de Compra", the purchase order reports: the report chosen from the
// form's list, narrowed by branch, movement type, suppliers, product, served document, origin,
// item type and a period of issue or delivery, shown in the preview. The filters become the
// report's selection formula, or the condition added to a report's own query, with every typed
// value a quoted literal.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// The report's filters, as the form's controls hold them.
struct BuyReportFilter {
  std::string site, movement_type, product, document;
  std::vector<std::string> suppliers;
  int origin = 0;  // 0 all, 1 national, 2 imported
  char type = 0;   // 0 all, else 'E', 'V' or 'I'
  bool by_delivery = false;
  std::optional<vb::DateTime> from;
  vb::DateTime to;
};
// The selection formula and the SQL condition of the filters; both empty when none applies.
struct BuyReportCondition {
  std::string formula, sql;
};
BuyReportCondition buy_report_condition(const BuyReportFilter& filter);
// A report's own query with the condition added (" WHERE " or " AND ") and its order.
std::string buy_report_query(const std::string& query, const std::string& condition,
                             const std::string& order);

class frm_Buy_Report : public ui::Form {
 public:
  frm_Buy_Report();
  static constexpr const char* kCaption = "Pedidos de Compra";

  BuyReportFilter filters() const;
  void cboType_Click();
  void cmdPrinter_Click();
  void cmdClear_Click();
  void perDistribuidor_Search(std::string& key, bool& found, int mode);

  ui::Frame fraTipo{this, "fraTipo", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Descendente"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Frame fraMovimento{this, "fraMovimento", "Movimento Específico"};
  ui::ComboBox cboMovimentType{this, "cboMovimentType"};
  ui::Frame fraDistribuidor{this, "fraDistribuidor", "Distribuidor"};
  ui::PersistCombo perDistribuidor{this, "perDistribuidor"};
  ui::Frame fraProduto{this, "fraProduto", "Produto Específico"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::Frame fraDocumento{this, "fraDocumento", "Documento Atendido Específico"};
  ui::TextBox txtDoc_Requisitante{this, "txtDoc_Requisitante"};
  ui::Frame fraOutros{this, "fraOutros", "Outros"};
  ui::ComboBox cboTipo{this, "cboTipo"};
  ui::ComboBox cboOrigem{this, "cboOrigem"};
  ui::OptionButton optEmissao{this, "optEmissao", "Emissão"};
  ui::OptionButton optEntrega{this, "optEntrega", "Entrega"};
  ui::DatePicker dtpEmissaoInicio{this, "dtpEmissaoInicio"};
  ui::DatePicker dtpEmissaoFinal{this, "dtpEmissaoFinal"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;
};

}  // namespace purchasing
