// frm_ConsultaNotaFiscal_Export, "Detalhe da Exportação para o Item": the export details of one
// saved outgoing item. Rows are added and changed in the export editor, which saves by itself;
// the list reloads whenever it closes. "&Remover" deletes a row; "&Salvar" only closes.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace invoicing {

class frm_ConsultaNotaFiscal_Export : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Export();

  void VoqLoad(const std::string& fiot_pkey);

  ui::ReportControl rptExport{this, "rptExport"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdFifo{this, "cmdFifo", "Preenchimento Automático Método FIFO/PEPS"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};

  void cmdAdicionar_Click();
  void cmdAlterar_Click();
  void cmdRemover_Click();
  void cmdSalvar_Click();

 protected:
  void Form_Load() override;

 private:
  void FormataGrid_Export();
  void open_editor(const std::string& itexp_id);

  std::string fiot_pkey_;
};

}  // namespace invoicing
