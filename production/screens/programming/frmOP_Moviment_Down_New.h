// frmOP_Moviment_Down_New, "Produzir - Baixa de Processo Fabril": posts one programming as
// produced (quantity, loss, completion date, cost method and the used quantity of every
// component), or shows a posted one read-only. It moves no stock: the caller posts the
// production through the production order core with the results it reads back. It also
// raises child orders for short sub-assemblies and prints or exports its component grid.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/vb/currency.h"
#include "production/orders/order_form_dialogs.h"
#include "production/programming/posting_store.h"

namespace production {

class frmOP_Moviment_Down_New : public ui::Form {
 public:
  enum : int {
    kColCode = 0,
    kColDesc,
    kColAllocated,
    kColUsed,
    kColDeviation,
    kColAverage,
    kColReplacement,
    kColTotalAverage,
    kColTotalReplacement,
    kColProduct,
    kColHistory,
    kColLine,
    kCols
  };

  frmOP_Moviment_Down_New();

  void VoqLoad(const std::string& prom_pkey, bool lock);
  void Prom_Pkey(const std::string& key) { VoqLoad(key, false); }
  vb::Currency Custo_Unitario() const;
  int Valorizacao() const;
  void NoMessages(bool v) { no_messages_ = v; }
  double Produzir() const { return produced_; }
  double Perda() const { return lost_; }
  bool Sucess() const { return success_; }
  // With this set the confirmation checks and keeps the components' rows (history_rows)
  // for the caller to write with its stock posting, instead of writing them itself.
  void WriteWithPosting(bool v) { write_with_posting_ = v; }
  const std::vector<PostingHistoryRow>& history_rows() const { return history_; }
  // The produced and lost quantities of the programming as loaded.
  double posted_at_load() const { return head_.produced + head_.lost; }

  bool BaixarAutomatico = false;
  double mvarSaldo_Pendente = 0;

  void cmdSalvar_Click();
  void cmdFechar_Click();
  void cmdGerarOP_Click();
  void cmdRptPreview_Click();
  void cmdExportCSV_Click();
  void Recalcular_Custos();
  void optCusto_Medio_Click();
  void optCusto_Reposicao_Click();
  void optCusto_Manual_Click();
  void txtPerda_Change();
  void dtpEnd_Date_Change();
  // The check of a used quantity typed in the grid for the history row; `cancel` refuses it.
  void rptDown_ValueChanging(const std::string& history, vb::Variant& value, bool& cancel);

  ui::Frame fraProduzir{this, "fraProduzir", "Produzir"};
  ui::Panel panProduto_Acabado{this, "panProduto_Acabado"};
  ui::Panel panUnidade{this, "panUnidade"};
  ui::Panel panProgramado{this, "panProgramado"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::NumericEdit txtPerda{this, "txtPerda", 4};
  ui::Panel panEm_RQD{this, "panEm_RQD"};
  ui::Frame fraConclusao{this, "fraConclusao", "Produção Concluída em:"};
  ui::DatePicker dtpEnd_Date{this, "dtpEnd_Date"};
  ui::Frame fraCusto{this, "fraCusto", "Custo Final do Produto Fabricado Baseado no"};
  ui::OptionButton optCusto_Medio{this, "optCusto_Medio", "Custo Médio Total"};
  ui::OptionButton optCusto_Reposicao{this, "optCusto_Reposicao", "Custo de Reposição Total"};
  ui::OptionButton optCusto_Manual{this, "optCusto_Manual", "Manual |  Custo Unitário:"};
  ui::NumericEdit txtCusto_Unitario{this, "txtCusto_Unitario", 2};
  ui::Frame fraComponentes{this, "fraComponentes", "Componentes Alocados na Programação"};
  ui::ReportControl rptDown{this, "rptDown"};
  ui::Label lblCusto_Apont{this, "lblCusto_Apont", "Custo sobre os Apontamentos: R$ 0,00"};
  ui::CommandButton cmdGerarOP{
      this, "cmdGerarOP",
      "&Gerar OP's complementares para SubConjuntos sem Saldo Suficiente para atender a essa "
      "OP pai."};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  // What the grid holds per row, for tests and the callers' checks.
  struct Row {
    posting::Component c;
    double allocated = 0, used = 0, deviation = 0, average = 0;
  };
  const std::vector<Row>& rows() const { return rows_; }

 protected:
  void Form_Load() override;

 private:
  void format_grid(bool average, bool replacement);
  void fill_grid();
  void totals();
  bool picking() const;
  vb::DateTime cost_date() const;
  int task(const std::string& instruction, const std::string& text, int buttons, int icon);
  void warn(const std::string& text);
  bool check_stock();
  std::string prom_pkey_;
  bool lock_ = false, no_messages_ = false, success_ = false, write_with_posting_ = false;
  double produced_ = 0, lost_ = 0, appointments_ = 0;
  posting::Head head_;
  std::vector<Row> rows_;
  std::vector<PostingHistoryRow> history_;
};

}  // namespace production
