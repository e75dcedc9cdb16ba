// frmFaturamento_Envio_NFSE_Dizoroda ("NFS-e Dizoroda - Integração com TXT"): the remittance screen
// of the municipality of Dizoroda (nfse_remittance_form.h).
#pragma once

#include "invoicing/screens/nfse/nfse_remittance_form.h"

namespace invoicing::nfse {

class frmFaturamento_Envio_NFSE_Dizoroda : public NfseRemittanceForm {
 public:
  frmFaturamento_Envio_NFSE_Dizoroda();
};

}  // namespace invoicing::nfse
