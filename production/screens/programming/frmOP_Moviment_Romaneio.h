// frmOP_Moviment_Romaneio, "Programação por Romaneio de Embarque": loads component lines of
// a production order onto a shipping list, or cancels what is pending of them, with the
// lines' total, loaded, cancelled and pending quantities and the share of the order the list
// carries. Saving writes the list and its rows in one transaction and then rebuilds the
// order's reservations; the list is issued later when linked to an outbound document.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "production/programming/shipping_list_store.h"

namespace production {

class frmOP_Moviment_Romaneio : public ui::Form {
 public:
  enum : int {
    kColCode = 0,
    kColDesc,
    kColUnit,
    kColTotal,
    kColLoaded,
    kColCancelled,
    kColPending,
    kColLoad,
    kColCancel,
    kColProduct,
    kColPerUnit,
    kColLine,
    kCols
  };

  frmOP_Moviment_Romaneio();

  void VoqLoad(const std::string& pror_pkey);
  bool Success() const { return success_; }
  void Calcular_Percentual();
  void cmdSalvar_Click();
  void cmdFechar_Click();
  void cmdPreencher_Pendente_Click();
  void cmdPreencher_Cancelado_Click();
  void cmdPrint_Click();
  // The check of a quantity typed in "Carregar" or "CANCELAR" of the line.
  void rptMateriais_ValueChanging(const std::string& line, int column, vb::Variant& value,
                                  bool& cancel);

  ui::Frame fraDocumento{this, "fraDocumento", "Documento"};
  ui::Panel panDocumento{this, "panDocumento"};
  ui::NumericEdit txtPercentual{this, "txtPercentual", 2};
  ui::ReportControl rptMateriais{this, "rptMateriais"};
  ui::CommandButton cmdPreencher_Pendente{this, "cmdPreencher_Pendente",
                                          "CARREGAR Todo Saldo Pendente"};
  ui::CommandButton cmdPreencher_Cancelado{this, "cmdPreencher_Cancelado",
                                           "CANCELAR Todo Saldo Pendente"};
  ui::Frame fraObs{this, "fraObs", "Observações Gerais"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "Imprimir Romaneio Completo"};
  ui::CommandButton cmdRptPreview_Orc_Sint{this, "cmdRptPreview_Orc_Sint", "Imprimir Grid"};
  ui::CommandButton cmdExportCSV_Orc_Sint{this, "cmdExportCSV_Orc_Sint", "Exportar"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  const std::vector<double>& load() const { return load_; }
  const std::vector<double>& cancelled() const { return cancel_; }

 protected:
  void Form_Load() override;

 private:
  void fill_grid(const char* edited_format);
  int index_of(const std::string& line) const;
  std::string pror_pkey_;
  bool success_ = false;
  std::vector<shipping::Line> lines_;
  std::vector<double> load_, cancel_;
};

// The report of every shipping list of the order, in a preview titled after `caption`.
void print_full_shipping_lists(const std::string& pror_pkey, const std::string& caption);

}  // namespace production
