// frmFiscal_Series_Maint, " Séries de Notas Fiscais": the list of every fiscal series, from which
// series are created, opened in the editor and deleted. Only a user with the series right may
// change them; a series still held by documents cannot be deleted and is made inactive instead.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace invoicing {

inline constexpr const char* kSeriesNoRight =
    "Você não possui permissão para executar esta função.";
inline constexpr const char* kSeriesDeleteQuestion = "Confirma a exclusão da série?";
inline constexpr const char* kSeriesDeleteRefused =
    "Não foi possível excluir a série fiscal. É provável que a mesma possua histórico que impeça a "
    "exclusão. Nesse caso, prefira torná-la Inativa.";

class frmFiscal_Series_Maint : public ui::Form {
 public:
  frmFiscal_Series_Maint();

  void RefreshList();

  ui::ReportControl rptSeries{this, "rptSeries"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "&Excluir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdNovo_Click();
  void rptSeries_RowDblClick();
  void cmdExcluir_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string selected_key();
  bool allowed();
  void edit(const std::string& key);
};

// The control panel's "Séries Fiscais" opens the list, a fresh window each time.
void install_series_list();

}  // namespace invoicing
