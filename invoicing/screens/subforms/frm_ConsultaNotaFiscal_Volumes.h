// frm_ConsultaNotaFiscal_Volumes, "Detalhamento de Volumes": the volumes an outgoing document
// leaves in, and the contents of the selected one. New volumes and contents go through the
// contents dialog; a volume can be deleted or copied; the whole packing can be generated from
// the products' sale packagings or as empty boxes of a typed count (each replacement in one
// transaction, every question asked before it opens); the labels are previewed; a line's
// observation is written as it is edited.
#pragma once

#include <string>
#include <vector>

#include "invoicing/subforms/volume_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

namespace invoicing {

class frm_ConsultaNotaFiscal_Volumes : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Volumes();

  void VoqLoad(const std::string& fiou_pkey);

  ui::Frame grpLabel{this, "grpLabel", "Volumes Existentes"};
  ui::ReportControl rptVolumes{this, "rptVolumes"};
  ui::Frame GroupBox1{this, "GroupBox1", "Detalhamento do Volume Selecionado"};
  ui::Panel panDescricao{this, "panDescricao"};
  ui::Panel panMemo{this, "panMemo"};
  ui::ReportControl rptDetail{this, "rptDetail"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "Novo"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Excluir"};
  ui::CommandButton cmdDuplicar{this, "cmdDuplicar", "Duplicar com Base no Selecionado"};
  ui::CommandButton cmdEmbalagem{this, "cmdEmbalagem",
                                 "&Gerar com Base nas Embalagens Cadastradas"};
  ui::CommandButton cmdAuto{this, "cmdAuto",
                            "Gerar apenas a Capa de Volume (sem itens) com base em Qtde Total "
                            "Digitada"};
  ui::CommandButton cmdEtiquetas{this, "cmdEtiquetas", "Etiquetas"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdNovo_Click();
  void cmdDetalhes_Click();
  void cmdExcluir_Click();
  void cmdDuplicar_Click();
  void cmdEmbalagem_Click();
  void cmdAuto_Click();
  void cmdEtiquetas_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void show_selected();
  const subforms::Volume* selected() const;
  void open_contents(const std::string& desc, const std::string& fiov_pkey);
  std::optional<vb::Currency> choose_packaging(const subforms::ItemPackagings& item);

  std::string fiou_pkey_;
  std::vector<subforms::Volume> volumes_;
  std::vector<subforms::VolumeLine> lines_;
};

}  // namespace invoicing
