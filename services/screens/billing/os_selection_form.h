// What the invoicing and the material remittance forms of service orders share: the movement
// type, series and recipient fields, the grid of rows to mark with the quantity and unit price
// the user may change, the marking button, the checks before filling and the hand-over of the
// marked rows to the fill of the fiscal document.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "services/screens/billing/os_invoice_fill.h"

namespace services::billing {

class OsSelectionForm : public ui::Form {
 public:
  // The texts that tell the two forms apart.
  struct Texts {
    const char* quantity_caption;  // "Faturar", "Remeter"
    const char* above_pending;     // the question on a quantity above what is pending
    const char* none_marked;
    const char* confirm_instruction;
    const char* right;  // the function right the fill needs
  };

  enum : int {
    kColCodigo = 0,
    kColDescricao,
    kColUN,
    kColPendente,
    kColQtde,
    kColUnitario,
    kColOsit,
    kColProd,
    kColNcm,
    kColOser,
    kCols
  };

  bool Success() const { return success_; }
  void cmdMarcar_Click();
  void cmdSalvar_Click();
  void cmdFechar_Click();
  void perCliente_Search(std::string& key, bool& found, int mode);
  // The checks of a quantity or a price typed in the grid.
  void rptProdutos_ValueChanging(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);

  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::CodeDescription perCliente{this, "perCliente"};
  ui::ReportControl rptProdutos{this, "rptProdutos"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "&Marcar Todos"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Preencher Nota Fiscal"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  OsSelectionForm(std::string name, Texts texts);

  // The lists and defaults of the opening.
  void fill_header_lists(bool sales_only);
  // Selects the movement type of that key ("01" and the code) or of that code; unchanged when
  // no entry has it.
  void select_movement(const std::string& moty_pkey);
  // Selects the series of that key; unchanged when no entry has it.
  void select_series(const std::string& series_key);
  // The recipient of a stored customer key.
  void set_recipient(const std::string& cust_pkey);
  // Fills the grid; `pending_caption` names column 3, hidden with `hide_pending`.
  void show_rows(const std::vector<SelectionRow>& rows, const std::string& pending_caption,
                 bool hide_pending);
  // What the fill needs beside the rows and header fields.
  virtual void complete_request(FillRequest& request) = 0;
  int task(const std::string& instruction, const std::string& text, int buttons, int icon);

 private:
  std::vector<FillRow> marked_rows();
  Texts texts_;
  bool success_ = false;
};

}  // namespace services::billing
