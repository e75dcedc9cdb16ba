// frm_ConsultaNotaFiscal_DI, "Declaração de Importação": the import declarations of one saved
// outgoing item. A declaration is added or changed in the declaration editor, which saves by
// itself; the list reloads whenever the editor closes. "&Remover" deletes a declaration with
// its additions in one transaction; "&Salvar" only closes.
#pragma once

#include <string>
#include <vector>

#include "invoicing/subforms/declaration_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/report_control.h"

namespace invoicing {

class frm_ConsultaNotaFiscal_DI : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_DI();

  void VoqLoad(const std::string& fiot_pkey);

  ui::Frame fraDI{this, "fraDI", "Declarações de Importação"};
  ui::ReportControl rptDI{this, "rptDI"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};

  void cmdAdicionar_Click();
  void cmdAlterar_Click();
  void cmdRemover_Click();
  void cmdSalvar_Click();

 protected:
  void Form_Load() override;

 private:
  void FormataGrid_DI();
  void open_editor(const std::string& ftdi_pkey);

  std::string fiot_pkey_;
};

}  // namespace invoicing
