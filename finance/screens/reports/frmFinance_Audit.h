// frmFinance_Audit, "Auditoria": the finance audit of a period of invoice dates, in one of two
// analyses (invoices against their receivables; the commission position of their titles);
// "Detalhes" shows the current line's document or title read-only. It writes nothing.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/toolbar.h"
#include "platform/vb/datetime.h"

namespace finance::reports {

class frmFinance_Audit : public ui::Form {
 public:
  frmFinance_Audit();

  void DataInicial(const vb::DateTime& date) { first_ = date; }
  void DataFinal(const vb::DateTime& date) { last_ = date; }
  // Only the documents of this seller are audited.
  void Seller_Pkey(const std::string& key) { seller_ = key; }
  void cmdRefreshGridFat_Click();
  void tbrFat_ButtonClick(const std::string& key);

  ui::ComboBox cboTipoAnalise{this, "cboTipoAnalise"};
  ui::CommandButton cmdRefreshGridFat{this, "cmdRefreshGridFat", "Atualizar"};
  ui::Toolbar tbrFat{this, "tbrFat"};
  ui::FlexGrid flgGridFat{this, "flgGridFat", 1, 8};

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void clear_lines();

  vb::DateTime first_;
  vb::DateTime last_;
  std::string seller_;
};

}  // namespace finance::reports
