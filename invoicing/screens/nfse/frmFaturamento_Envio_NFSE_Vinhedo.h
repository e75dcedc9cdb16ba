// frmFaturamento_Envio_NFSE_Vinhedo ("NFS-e Vinhedo - Integração com TXT"): the remittance screen
// of the municipality of Vinhedo (nfse_remittance_form.h).
#pragma once

#include "invoicing/screens/nfse/nfse_remittance_form.h"

namespace invoicing::nfse {

class frmFaturamento_Envio_NFSE_Vinhedo : public NfseRemittanceForm {
 public:
  frmFaturamento_Envio_NFSE_Vinhedo();
};

}  // namespace invoicing::nfse
