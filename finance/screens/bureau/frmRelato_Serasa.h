// frmRelato_Serasa, the Relato title selection: the receivables of legal entities with a
// movement registered in a period, open or settled, ticked and handed with the period to the
// file dialog; "Detalhes" shows one read-only; the grid is exported as CSV or previewed; and
// "Conciliação" copies a Relato-layout file with the payment dates the system knows now.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/toolbar.h"

namespace finance::bureau {

// Copies the Relato-layout file (records at LF or CR LF) into `folder` as
// "CONCILIADO_<name>.TXT" with each title record's payment date as the system knows it now;
// the output path.
std::string Conciliar(const std::string& input, const std::string& folder);

class frmRelato_Serasa : public ui::Form {
 public:
  static constexpr int kS = 0, kKey = 9;

  frmRelato_Serasa();

  void Atualizar_Grid();
  void tbrAccount_ButtonClick(const std::string& key);
  void Gerar_Conciliacao();
  void cmdExportCSV_Click();
  void cmdRptPreview_Click();

  ui::Frame fraPeriodo{this, "fraPeriodo", "Títulos Emitidos ou Baixados entre"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::Toolbar tbrAccount{this, "tbrAccount"};
  ui::ReportControl rptTitulos{this, "rptTitulos"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Visualizar"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::CommonDialog CommonDialog{this, "CommonDialog"};
  ui::Label lblHelp{this, "lblHelp"};

 protected:
  void Form_Load() override;
};

}  // namespace finance::bureau
