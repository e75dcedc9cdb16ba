// frm_ConsultaNotaFiscal_DI_Detail, "Detalhe - Declaração de Importação": one import declaration
// of a saved outgoing item with its additions, entered and checked as the import declaration
// dialog does; its save writes the declaration and its additions in one transaction and closes.
#pragma once

#include <memory>
#include <string>

#include "invoicing/subforms/declaration_store.h"
#include "purchasing/screens/inbound/audit/frmDI_Detail.h"

namespace invoicing {

class frm_ConsultaNotaFiscal_DI_Detail : public purchasing::import::frmDI_Detail {
 public:
  frm_ConsultaNotaFiscal_DI_Detail();

  void Fiot_Pkey(const std::string& key) { fiot_pkey_ = key; }
  using frmDI_Detail::VoqLoad;
  // Shows the stored declaration with its additions.
  void VoqLoad(const std::string& ftdi_pkey);
  bool Saved() const { return saved_; }

  void cmdFechar_Click() override;

 protected:
  void keep(std::shared_ptr<purchasing::import::Cls_DI_Detail> built) override;

 private:
  std::string fiot_pkey_, ftdi_pkey_;
  bool saved_ = false;
};

}  // namespace invoicing
