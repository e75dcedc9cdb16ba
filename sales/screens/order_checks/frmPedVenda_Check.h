// frmPedVenda_Check, "Check-List de Verificações - Análise Crítica do Pedido ou Contrato": the
// critical analysis of one order, item by item of the verification register, each answered in
// the form of its type (tick, yes or no, date, decimal, whole number, text) with an
// observation; saved with the order's memo and receipt date in one transaction, and printed.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "sales/order_checks/check_list_store.h"

namespace sales {

class frmPedVenda_Check : public ui::Form {
 public:
  enum : int { kItem = 0, kVerificacao, kGrupo, kObservacoes, kColumns };

  frmPedVenda_Check();

  void VoqLoad(const std::string& vivi_pkey);

  ui::Label Label1{this, "Label1"};
  ui::ReportControl rptCheck{this, "rptCheck"};
  ui::Label lblData{this, "lblData", "Data de Recebimento do Pedido:"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::Label lblMemo{this, "lblMemo", "Observações:"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  void rptCheck_ValueChanging(ui::ReportRecord& record, int column, vb::Variant& value,
                              bool& cancel);
  void cmdSave_Click();
  void cmdPrint_Click();
  void cmdClose_Click();

 protected:
  void Form_Load() override;

 private:
  std::string order_key_;
  std::vector<order_checks::CheckRow> rows_;  // by record
};

namespace order_checks {
// What an answer of the type shows for its stored text, and what is stored for what the cell
// holds (nullopt: the type is not written).
std::string shown_answer(const std::string& type, const std::string& stored);
std::optional<std::string> stored_answer(const std::string& type, const std::string& shown,
                                         bool ticked);
}  // namespace order_checks

}  // namespace sales
