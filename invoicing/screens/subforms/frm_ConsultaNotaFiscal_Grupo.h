// frm_ConsultaNotaFiscal_Grupo, "Grupo de Faturamento": one billing group, read only: the
// number of the document that names it, its member documents with their total and its
// receivables; each row's "Detalhar" opens the document or the receivable read-only.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

namespace invoicing {

class frm_ConsultaNotaFiscal_Grupo : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Grupo();

  void VoqLoad(const std::string& group_key);

  ui::Panel panDocumento{this, "panDocumento"};
  ui::Frame fraNotas{this, "fraNotas", "Demais Documentos Vinculados ao Grupo"};
  ui::ReportControl rptNotas{this, "rptNotas"};
  ui::Frame fraDuplicatas{this, "fraDuplicatas", "Duplicatas Vinculadas ao Grupo"};
  ui::ReportControl rptDuplicatas{this, "rptDuplicatas"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void Carregar_Duplicatas(const std::string& group_key);
  void open_document(const std::string& fiou_pkey);
  void open_receivable(const std::string& tore_pkey);
};

}  // namespace invoicing
