// frmAccount_Perfil: the saved cost-centre apportionment profiles, "Perfis de Centro de Custo":
// the profiles, and the cost centres of the selected one with their percentages, which are
// corrected in place and saved at once. Select (with a profile selected) sets Sucess and hides
// the dialog so that the caller reads the item grid; Close hides it with Sucess false.
#pragma once

#include <cstdint>
#include <optional>

#include "core/screens/reports/Cls_CodeJock.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

class frmAccount_Perfil : public ui::Form {
 public:
  frmAccount_Perfil();

  ui::ReportControl rptPerfil{this, "rptPerfil"};
  ui::ReportControl rptPerfil_Item{this, "rptPerfil_Item"};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar"};
  ui::CommandButton cmdImportCSV{this, "cmdImportCSV", "Importar"};
  ui::CommandButton cmdSelecionar{this, "cmdSelecionar", "&Selecionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Excluir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  bool Sucess() const { return sucess_; }

  void Load_Profiles();
  void Load_Profile_Items();
  void cmdSelecionar_Click();
  void cmdRemover_Click();
  void cmdFechar_Click();
  void cmdExportCSV_Click();
  // Reads the selected profile's percentages back from an exported file: all or none.
  void cmdImportCSV_Click();
  void cmdRptPreview_Click();

 protected:
  void Form_Load() override;

 private:
  // The id of the first selected row of the profile grid.
  std::optional<std::int64_t> selected_profile() const;
  void percentage_changing(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void percentage_changed(ui::ReportRow& row, ui::ReportRecordItem& item);
  void update_total();

  bool sucess_ = false;
};
