// frmOP_Moviment, "Programação de Produção": programs a quantity of a production order for
// production or rework, with its raw-material list (what the programming needs of each
// component line, what the raw-material warehouse can give, the shortage and the share
// covered), the units of the order's group it covers, the planned lot, dates and observation
// and the movement types of the transfer between warehouses. The order form and the console
// show it; the sales order and the quality disposition drive it unseen through its public
// members and cmdSalvar_Click.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "production/programming/programming_store.h"

namespace production {

class frmOP_Moviment : public ui::Form {
 public:
  enum : int {
    kColCode = 0,
    kColDesc,
    kColUnit,
    kColRequired,
    kColAvailable,
    kColShortage,
    kColCoverage,
    kColProduct,
    kColPerUnit,
    kColLine,
    kColService,
    kCols
  };

  frmOP_Moviment();

  bool VoqLoad_OLD(const std::string& prom_pkey);
  // Writes the programming; raises when no order is set. True when saved.
  bool VoqSave(std::string& new_key);
  void Create_MP_List();
  void NoMessages(bool v) { no_messages_ = v; }
  const std::string& Prom_Pkey() const { return prom_pkey_; }
  void Pror_Pkey(const std::string& key);
  double Qtde_Maxima() const { return maximum_; }
  void Qtde_Maxima(double v);
  bool Sucess() const { return success_; }
  void cmdSalvar_Click();
  void cmdFechar_Click();
  void cmdCopiar_Click();
  void txtQtde_LostFocus();

  ui::Frame fraProgramacao{this, "fraProgramacao", "Programação"};
  ui::ComboBox cboTipo{this, "cboTipo"};
  ui::NumericEdit txtQtde{this, "txtQtde", 8};
  ui::TextBox txtSequencia{this, "txtSequencia"};
  ui::ComboBox cboLote{this, "cboLote", ui::vbComboDropdown};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panUsuario{this, "panUsuario"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpPrevisao{this, "dtpPrevisao"};
  ui::Frame fraMateriais{this, "fraMateriais", "Matérias-Primas"};
  ui::ReportControl rptMateriais{this, "rptMateriais"};
  ui::Label lblSaldo{this, "lblSaldo"};
  ui::Label lblInsuficiencia{this, "lblInsuficiencia"};
  ui::Frame fraTransferencia{this, "fraTransferencia", "Transferência entre Almoxarifados"};
  ui::ComboBox cboEntrada{this, "cboEntrada"};
  ui::ComboBox cboSaida{this, "cboSaida"};
  ui::Frame fraObs{this, "fraObs", "Observação"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdCopiar{this, "cmdCopiar", "Copiar Observação"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  const std::vector<programming::MaterialLine>& lines() const { return lines_; }

 protected:
  void Form_Load() override;

 private:
  void task(const std::string& text);
  double quantity2() const;
  std::string pror_pkey_, prom_pkey_, loaded_key_;
  double maximum_ = 0, programmed_at_open_ = 0;
  bool no_messages_ = false, success_ = false;
  std::vector<programming::MaterialLine> lines_;
};

}  // namespace production
