// Sample answers of the municipalities, as the transmitter leaves them in "nfse/Retorno", for
// the tests and the bench: GINFES with its "ns3:"/"ns4:" prefixes, the plain tags of TIPLAN and
// DSF_v203, and the batch answers of DSF.
#pragma once

#include <string>

namespace invoicing::nfse::samples {

inline std::string ginfes_receipt(const std::string& protocol, const std::string& received) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ns3:EnviarLoteRpsResposta "
         "xmlns:ns3=\"http://www.ginfes.com.br/servico_enviar_lote_rps_resposta_v03.xsd\">"
         "<ns3:NumeroLote>12</ns3:NumeroLote><ns3:DataRecebimento>" +
         received + "</ns3:DataRecebimento><ns3:Protocolo>" + protocol +
         "</ns3:Protocolo></ns3:EnviarLoteRpsResposta>";
}

inline std::string ginfes_issued(const std::string& id, const std::string& number,
                                 const std::string& code, const std::string& issued) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ns4:ConsultarNfseRpsResposta "
         "xmlns:ns4=\"http://www.ginfes.com.br/servico_consultar_nfse_rps_resposta_v03.xsd\">"
         "<ns4:CompNfse><ns4:Nfse><ns4:InfNfse Id=\"" +
         id + "\"><ns4:Numero>" + number + "</ns4:Numero><ns4:CodigoVerificacao>" + code +
         "</ns4:CodigoVerificacao>" +
         (issued.empty() ? "" : "<ns4:DataEmissao>" + issued + "</ns4:DataEmissao>") +
         "<ns4:IdentificacaoRps><ns4:Numero>123</ns4:Numero></ns4:IdentificacaoRps>"
         "</ns4:InfNfse></ns4:Nfse></ns4:CompNfse></ns4:ConsultarNfseRpsResposta>";
}

// A refusal or an answer without NFS-e: "ns4:" for GINFES, plain ("") for TIPLAN.
inline std::string messages(const std::string& prefix, const std::string& message,
                            const std::string& correction) {
  const std::string p = prefix.empty() ? "" : prefix + ":";
  const std::string ns = prefix.empty() ? "" : " xmlns:" + prefix + "=\"http://www.abrasf.org.br\"";
  return "<" + p + "ConsultarLoteRpsResposta" + ns + "><" + p + "ListaMensagemRetorno><" + p +
         "MensagemRetorno><" + p + "Codigo>E4</" + p + "Codigo><" + p + "Mensagem>" + message +
         "</" + p + "Mensagem><" + p + "Correcao>" + correction + "</" + p + "Correcao></" + p +
         "MensagemRetorno></" + p + "ListaMensagemRetorno></" + p + "ConsultarLoteRpsResposta>";
}

inline std::string tiplan_receipt(const std::string& protocol, const std::string& received) {
  return "<EnviarLoteRpsResposta><NumeroLote>5</NumeroLote>" +
         (received.empty() ? "" : "<DataRecebimento>" + received + "</DataRecebimento>") +
         "<Protocolo>" + protocol + "</Protocolo></EnviarLoteRpsResposta>";
}

inline std::string tiplan_issued(const std::string& id, const std::string& number,
                                 const std::string& code, const std::string& issued,
                                 const std::string& link) {
  return "<ConsultarLoteRpsResposta><ListaNfse><CompNfse><Nfse><InfNfse Id=\"" + id +
         "\"><Numero>" + number + "</Numero><CodigoVerificacao>" + code +
         "</CodigoVerificacao><DataEmissao>" + issued + "</DataEmissao><LinkNota>" + link +
         "</LinkNota></InfNfse></Nfse></CompNfse></ListaNfse></ConsultarLoteRpsResposta>";
}

inline std::string dsf_receipt(const std::string& municipal, const std::string& sent) {
  return "<ns1:RetornoEnvioLoteRPS xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><Cabecalho>"
         "<CodCidade>6291</CodCidade><Sucesso>true</Sucesso><NumeroLote>" +
         municipal + "</NumeroLote>" +
         (sent.empty() ? "" : "<DataEnvioLote>" + sent + "</DataEnvioLote>") +
         "</Cabecalho></ns1:RetornoEnvioLoteRPS>";
}

// A refused batch: its errors and alerts (each "<Erro>..." or "<Alerta>..." blocks).
inline std::string dsf_refusal(const std::string& municipal, const std::string& errors,
                               const std::string& alerts) {
  return "<ns1:RetornoEnvioLoteRPS xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><Cabecalho>"
         "<Sucesso>false</Sucesso><NumeroLote>" +
         municipal + "</NumeroLote></Cabecalho><Alertas>" + alerts + "</Alertas><Erros>" + errors +
         "</Erros></ns1:RetornoEnvioLoteRPS>";
}

inline std::string dsf_error(const std::string& code, const std::string& text,
                             const std::string& rps) {
  return "<Erro><Codigo>" + code + "</Codigo><Descricao>" + text + "</Descricao>" +
         (rps.empty() ? "" : "<NumeroRPS>" + rps + "</NumeroRPS>") + "</Erro>";
}

inline std::string dsf_query(const std::string& number, const std::string& code,
                             const std::string& rps) {
  return "<ns1:RetornoConsultaLote xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><Cabecalho>"
         "<Sucesso>true</Sucesso></Cabecalho><ListaNFSe><ConsultaNFSe><NumeroNFe>" +
         number + "</NumeroNFe><CodigoVerificacao>" + code + "</CodigoVerificacao><NumeroRPS>" +
         rps + "</NumeroRPS></ConsultaNFSe></ListaNFSe></ns1:RetornoConsultaLote>";
}

}  // namespace invoicing::nfse::samples
