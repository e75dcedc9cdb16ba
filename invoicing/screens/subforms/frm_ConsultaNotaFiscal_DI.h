// frm_ConsultaNotaFiscal_DI, "Declaração de Importação": the import declarations of one saved
// outgoing item, listed as the import declaration dialog lists them. A declaration is added or
// changed in the declaration editor, which saves by itself; the list reloads whenever the
// editor closes. "&Remover" deletes a declaration with its additions in one transaction;
// "&Salvar" only closes.
#pragma once

#include <string>

#include "purchasing/screens/inbound/audit/frmDI.h"

namespace invoicing {

class frm_ConsultaNotaFiscal_DI : public purchasing::import::frmDI {
 public:
  frm_ConsultaNotaFiscal_DI();

  using frmDI::VoqLoad;
  void VoqLoad(const std::string& fiot_pkey);

  void cmdAdicionar_Click() override;
  void cmdAlterar_Click() override;
  void cmdRemover_Click() override;

 private:
  void FormataGrid_DI();
  void open_editor(const std::string& ftdi_pkey);

  std::string fiot_pkey_;
};

}  // namespace invoicing
