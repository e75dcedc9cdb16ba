// frmClear_Lost_Locks ("Auditoria de Empenhos"): bulk repairs of stock data. It audits the
// reservations and the lots, opens a warehouse for goods held for a customer or a supplier
// (with a balance row for every active product), and recalculates the average cost of chosen
// warehouses from a reference date. Opened not modal from the control panel's status bar.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/task_dialog.h"

class frmClear_Lost_Locks : public ui::Form {
 public:
  frmClear_Lost_Locks();

  ui::Label Label1{this, "Label1"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Auditar Empenhos"};
  ui::CommandButton cmdAuditar_Lotes{this, "cmdAuditar_Lotes", "&Auditar Lotes"};
  ui::CommandButton cmdAlmx_Cliente{this, "cmdAlmx_Cliente", "Almoxarifado Cliente"};
  ui::CommandButton cmdAlmx_Fornecedor{this, "cmdAlmx_Fornecedor", "Almoxarifado Fornecedor"};
  ui::CommandButton cmdRecalcularMedio{this, "cmdRecalcularMedio", "Recalcular Custo Médio"};
  ui::Label lblStatus{this, "lblStatus"};
  ui::ProgressBar pgbStatus{this, "pgbStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdProcessar_Click();
  void cmdAuditar_Lotes_Click();
  void cmdAlmx_Cliente_Click();
  void cmdAlmx_Fornecedor_Click();
  void cmdRecalcularMedio_Click();

  // The customer and supplier choices; the record searches unless replaced. "" for none.
  std::function<std::string()> choose_customer;
  std::function<std::string()> choose_supplier;

 protected:
  void Form_Load() override;

 private:
  enum class Holder { Customer, Supplier };
  void open_holder_warehouse(Holder holder, const std::string& key);
  int task(const std::string& instruction, const std::string& content, int buttons);
};
