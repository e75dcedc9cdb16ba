// The subjects of the messages exchanged with the companion programs (`itms_subject` of
// `VOQ_Interop_Messages`): one constant per subject, compared by exact text, so that a sender,
// the connector mode that answers and the simulator spell each one the same way. The comment
// of each group says which program answers it (1 the NF-e module, 2 the connector).
#pragma once

#include <string_view>

namespace interop_subjects {

using Subject = std::string_view;

// Registers (2): address by postal code, company by CNPJ.
inline constexpr Subject CEPSOAWS = "CEPSOAWS";
inline constexpr Subject CEPSOAWS_RESUMIDO = "CEPSOAWS_RESUMIDO";
inline constexpr Subject RECEITAWS = "RECEITAWS";

// Product pictures and configurators (2).
inline constexpr Subject CAPTURAR_WEBCAM = "CAPTURAR_WEBCAM";
inline constexpr Subject QUENDA_F6 = "QUENDA_F6";
// Not a message of the table: the fixed message id of the picture-resizing command line.
inline constexpr Subject IMG_RESIZE = "IMG_RESIZE";

// Sales documents (2): item generators of customer installations, information centres,
// release for invoicing, service matrix, digital signature.
inline constexpr Subject VASKEL_GERADOR = "VASKEL_GERADOR";
inline constexpr Subject QXV_GERADOR = "QXV_GERADOR";
inline constexpr Subject DENVIK_GERADOR = "DENVIK_GERADOR";
inline constexpr Subject LUMBRA_GERADOR = "LUMBRA_GERADOR";
inline constexpr Subject TRESKMEAT_GRADE = "TRESKMEAT_GRADE";
inline constexpr Subject CLI_CENTRAL_INFO = "CLI_CENTRAL_INFO";
inline constexpr Subject PV_CENTRAL_INFO = "PV_CENTRAL_INFO";
inline constexpr Subject ORC_CENTRAL_INFO = "ORC_CENTRAL_INFO";
inline constexpr Subject PV_LIBERAR_PEDIDO = "PV_LIBERAR_PEDIDO";
inline constexpr Subject RUVO_MATRIZ_SERVICOS_PV = "RUVO_MATRIZ_SERVICOS_PV";
inline constexpr Subject RUVO_CONSULTAR_SALDO_RESUMIDO = "RUVO_CONSULTAR_SALDO_RESUMIDO";
inline constexpr Subject D4SIGN_SEND = "D4SIGN_SEND";
// The technical proposal of a budget: its PDF folder, key and number, "|"-separated.
inline constexpr Subject QVR_PROPOSTA_TECNICA = "QVR_PROPOSTA_TECNICA";

// Budgets opened by the companion programs through the program's own connector mode.
inline constexpr Subject QUENDA_SEBU_NEW = "QUENDA_SEBU_NEW";
inline constexpr Subject QUENDA_SEBU_DETALHES = "QUENDA_SEBU_DETALHES";
// The responses of the customer batch invoicing job.
inline constexpr Subject QUENDA_FATURAMENTO = "QUENDA_FATURAMENTO";

// Purchasing and inbound documents: XML import (2), purchase orders of a supplier (2), the
// integration XML of inbound documents (1), attachments and the repository (2).
inline constexpr Subject IMPORTAR_XML = "IMPORTAR_XML";
inline constexpr Subject FIIN_IMPORTAR_PEDIDO = "FIIN_IMPORTAR_PEDIDO";
inline constexpr Subject GERA_XML_ENTRADA = "GERA_XML_ENTRADA";
inline constexpr Subject REQU_ANEXOS = "REQU_ANEXOS";
inline constexpr Subject REPOSITORIO_UPLOAD = "REPOSITORIO_UPLOAD";

// Electronic fiscal documents. NF-e generation: versions 110 and 200 to the NF-e module (1),
// the later versions to the connector (2).
inline constexpr Subject GENERATE_NFE = "GENERATE_NFE";
inline constexpr Subject GENERATE_NFE_200 = "GENERATE_NFE_200";
inline constexpr Subject GENERATE_NFE_310 = "GENERATE_NFE_310";
inline constexpr Subject GENERATE_NFE_400 = "GENERATE_NFE_400";
inline constexpr Subject GENERATE_NFE_400_RT = "GENERATE_NFE_400_RT";
// NFS-e of each municipal standard (2); "GENERATE_NFSE_" and the standard name.
inline constexpr Subject GENERATE_NFSE_GINFES = "GENERATE_NFSE_GINFES";
inline constexpr Subject GENERATE_NFSE_TIPLAN = "GENERATE_NFSE_TIPLAN";
inline constexpr Subject GENERATE_NFSE_DSF_v203 = "GENERATE_NFSE_DSF_v203";
inline constexpr Subject GENERATE_NFSE_CHAPECO = "GENERATE_NFSE_CHAPECO";
inline constexpr Subject GENERATE_NFSE_DSF = "GENERATE_NFSE_DSF";
inline constexpr Subject GENERATE_NFSE_NACIONAL = "GENERATE_NFSE_NACIONAL";
inline constexpr Subject GENERATE_NFSE_VINHEDO = "GENERATE_NFSE_VINHEDO";
inline constexpr Subject GENERATE_NFSE_DIZORODA = "GENERATE_NFSE_DIZORODA";
inline constexpr Subject CONSULTAR_NFSE_POR_LOTE = "CONSULTAR_NFSE_POR_LOTE";
inline constexpr Subject CONSULTAR_NFSE_POR_RPS = "CONSULTAR_NFSE_POR_RPS";
inline constexpr Subject CONSULTAR_NFSE_VINHEDO = "CONSULTAR_NFSE_VINHEDO";
inline constexpr Subject CONSULTAR_NFSE_DIZORODA = "CONSULTAR_NFSE_DIZORODA";
// Queries, recovery, events and mail of electronic documents.
inline constexpr Subject CONSULTAR_SITUACAO_NFE = "CONSULTAR_SITUACAO_NFE";    // 2
inline constexpr Subject CONSULTAR_SITUACAO_LOTE = "CONSULTAR_SITUACAO_LOTE";  // 1
inline constexpr Subject RECUPERA_XML_PROC = "RECUPERA_XML_PROC";              // 1
inline constexpr Subject MERGE_PDF_FOLDER = "MERGE_PDF_FOLDER";                // 2
inline constexpr Subject CANCELAR_NFE_EVENTO = "CANCELAR_NFE_EVENTO";          // 1
inline constexpr Subject GERA_XML_CCE = "GERA_XML_CCE";                        // 1
inline constexpr Subject GET_CERTIFICATE_NAME = "GET_CERTIFICATE_NAME";        // 1
inline constexpr Subject SENDMAIL_TEST = "SENDMAIL_TEST";                      // 1
inline constexpr Subject SENDMAIL_NFE = "SENDMAIL_NFE";                        // 1
inline constexpr Subject SENDMAIL_NFSE = "SENDMAIL_NFSE";                      // 1
// NFC-e and CF-e SAT coupons (2).
inline constexpr Subject IMPRIMIR_NFCE = "IMPRIMIR_NFCE";
inline constexpr Subject IMPRIMIR_CANCELAMENTO_NFCE = "IMPRIMIR_CANCELAMENTO_NFCE";
inline constexpr Subject EMITIR_SAT = "EMITIR_SAT";
inline constexpr Subject EMITIR_SAT_NUVEM = "EMITIR_SAT_NUVEM";
inline constexpr Subject IMPRIMIR_SAT = "IMPRIMIR_SAT";
inline constexpr Subject CANCELAR_SAT = "CANCELAR_SAT";
inline constexpr Subject CANCELAR_SAT_NUVEM = "CANCELAR_SAT_NUVEM";
inline constexpr Subject NFP_DESPACHO = "NFP_DESPACHO";

// Bank slips (2): the slip of a receivable, the remittance file, the reading of a return file.
inline constexpr Subject SICOOB_BOLETO = "SICOOB_BOLETO";
inline constexpr Subject SICREDI_BOLETO = "SICREDI_BOLETO";
inline constexpr Subject SOFISA_BOLETO = "SOFISA_BOLETO";
inline constexpr Subject DAYCOVAL_BOLETO = "DAYCOVAL_BOLETO";
inline constexpr Subject CAIXA_BOLETO = "CAIXA_BOLETO";
inline constexpr Subject SICOOB_REMESSA_240 = "SICOOB_REMESSA_240";
inline constexpr Subject SICREDI_REMESSA_240 = "SICREDI_REMESSA_240";
inline constexpr Subject SOFISA_REMESSA_240 = "SOFISA_REMESSA_240";
inline constexpr Subject DAYCOVAL_REMESSA_400 = "DAYCOVAL_REMESSA_400";
inline constexpr Subject CAIXA_REMESSA_240 = "CAIXA_REMESSA_240";
inline constexpr Subject SICOOB_RETORNO_240 = "SICOOB_RETORNO_240";
inline constexpr Subject SICREDI_RETORNO_240 = "SICREDI_RETORNO_240";
inline constexpr Subject SOFISA_RETORNO_240 = "SOFISA_RETORNO_240";
inline constexpr Subject DAYCOVAL_RETORNO_400 = "DAYCOVAL_RETORNO_400";
inline constexpr Subject CAIXA_RETORNO_240 = "CAIXA_RETORNO_240";
inline constexpr Subject ENVIAR_EMAIL_BOLETO_WEXPOL = "ENVIAR_EMAIL_BOLETO_WEXPOL";

}  // namespace interop_subjects
