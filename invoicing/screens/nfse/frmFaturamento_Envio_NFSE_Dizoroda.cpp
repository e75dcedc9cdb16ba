#include "invoicing/screens/nfse/frmFaturamento_Envio_NFSE_Dizoroda.h"

namespace invoicing::nfse {

frmFaturamento_Envio_NFSE_Dizoroda::frmFaturamento_Envio_NFSE_Dizoroda()
    : NfseRemittanceForm({"frmFaturamento_Envio_NFSE_Dizoroda",
                          "NFS-e Dizoroda - Integração com TXT", "DIZORODA",
                          "GENERATE_NFSE_DIZORODA", "CONSULTAR_NFSE_DIZORODA", true}) {}

}  // namespace invoicing::nfse
