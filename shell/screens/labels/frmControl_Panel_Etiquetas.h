// frmControl_Panel_Etiquetas: the register of the report templates that print labels. A
// template is a ".rpt" file chosen through "Selecionar" (its name only is kept), a display name,
// remarks and one usage. "&Adicionar" reports only the first missing field, else inserts the
// template and empties the fields; "&Remover" deletes the selected template without asking and
// reports a failure. Every change is written at once; the form stays open until "&Fechar".
#pragma once

#include <array>

#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "shell/labels/label_template_store.h"

namespace shell {

inline constexpr const char* kLabelTemplatesTitle = "Modelos de Etiqueta";
inline constexpr const char* kLabelTemplatesHelp =
    "A lista abaixo informa os relatórios de etiqueta disponíveis para uso no sistema. Cada "
    "arquivo corresponde a um modelo específico. Solicite ajuda ao administrador do sistema "
    "antes de utilizar este recurso.";
inline constexpr const char* kLabelFileFilter = "Arquivos RPT (*.rpt)|*.rpt";
inline constexpr const char* kLabelFileTitle = "Selecione um RPT de Etiqueta";
inline constexpr const char* kInvalidLabelFile = "Arquivo Inválido";
inline constexpr const char* kInvalidLabelFileText =
    "Informe corretamente o arquivo RPT da etiqueta.";
inline constexpr const char* kInvalidLabelName = "Nome Inválido";
inline constexpr const char* kInvalidLabelNameText =
    "Especifique um nome para aparecer na lista de opções de etiquetas.";
inline constexpr const char* kInvalidLabelUsage = "Uso Inválido";
inline constexpr const char* kInvalidLabelUsageText =
    "Especifique corretamente a origem do uso desta etiqueta.";

}  // namespace shell

class frmControl_Panel_Etiquetas : public ui::Form {
 public:
  frmControl_Panel_Etiquetas();

  // The grid's item indexes.
  enum Column : int { kFile = 0, kName = 1, kUsage = 2, kMemo = 3, kKey = 4 };

  ui::Label lblHelp{this, "lblHelp", shell::kLabelTemplatesHelp};
  ui::ReportControl rptEtiq{this, "rptEtiq"};
  ui::Label lblBrowse{this, "lblBrowse", "Arquivo RPT:"};
  ui::Panel panBrowse{this, "panBrowse"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "Selecionar"};
  ui::Label lblDesc_Rpt{this, "lblDesc_Rpt", "Nome de Exibição:"};
  ui::TextBox txtDesc_Rpt{this, "txtDesc_Rpt"};
  ui::Label lblMemo{this, "lblMemo", "Observações:"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Label lblUso{this, "lblUso", "Uso:"};
  ui::OptionButton optUso_Livre{this, "optUso_Livre"};
  ui::OptionButton optUso_PV{this, "optUso_PV"};
  ui::OptionButton optUso_PV_Sint{this, "optUso_PV_Sint"};
  ui::OptionButton optUso_PV_Sintetico_Lote{this, "optUso_PV_Sintetico_Lote"};
  ui::OptionButton optUso_NF{this, "optUso_NF"};
  ui::OptionButton optUso_NF_Sintetico{this, "optUso_NF_Sintetico"};
  ui::OptionButton optUso_NF_Sintetico_Lote{this, "optUso_NF_Sintetico_Lote"};
  ui::OptionButton optUso_NF_Volume{this, "optUso_NF_Volume"};
  ui::OptionButton optUso_TextoLivre{this, "optUso_TextoLivre"};
  ui::OptionButton optUso_Fiin_Anal{this, "optUso_Fiin_Anal"};
  ui::OptionButton optUso_Fiin_Sint{this, "optUso_Fiin_Sint"};
  ui::OptionButton optUso_Fiin_Sint_Lote{this, "optUso_Fiin_Sint_Lote"};
  ui::OptionButton optUso_Pror_Fabr_Sint_Lote{this, "optUso_Pror_Fabr_Sint_Lote"};
  ui::OptionButton optUso_Pror_Fabr_Sint{this, "optUso_Pror_Fabr_Sint"};
  ui::OptionButton optUso_Pror_Fabr_Analitico{this, "optUso_Pror_Fabr_Analitico"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::CommonDialog dlgFile{this, "dlgFile"};

  // The usage options in the order of label_usages().
  const std::array<ui::OptionButton*, shell::kLabelUsageCount>& usage_options() const {
    return options_;
  }

  void LoadTemplates();
  void cmdBrowse_Click();
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  // The index of the chosen usage, or -1.
  int chosen_usage() const;
  // Shows the first missing field; true when all are given.
  bool validate();

  std::array<ui::OptionButton*, shell::kLabelUsageCount> options_;
};
