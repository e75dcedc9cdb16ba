#include "invoicing/screens/nfse/frmFaturamento_Envio_NFSE_Vinhedo.h"

namespace invoicing::nfse {

frmFaturamento_Envio_NFSE_Vinhedo::frmFaturamento_Envio_NFSE_Vinhedo()
    : NfseRemittanceForm({"frmFaturamento_Envio_NFSE_Vinhedo", "NFS-e Vinhedo - Integração com TXT",
                          "VINHEDO", "GENERATE_NFSE_VINHEDO", "CONSULTAR_NFSE_VINHEDO", false}) {}

}  // namespace invoicing::nfse
