// One SOAP 1.2 call to a web service of the tax authority over TLS, the client authenticated
// by the branch's A1 certificate (libcurl with OpenSSL). The message goes as the layouts ask:
//   <soap12:Envelope><soap12:Body><nfeDadosMsg xmlns="<wsdl namespace>">message</nfeDadosMsg>
// and the answer is the content of nfeResultMsg. The server's certificate is checked against
// the certificate authorities of the system, or the file the settings name.
#pragma once

#include <string>

#include "fiscal/nfe_transmission/a1_certificate.h"

namespace fiscal::nfe_transmission {

struct SoapCall {
  std::string url;
  std::string service;    // "NFeAutorizacao4": the wsdl namespace's last part
  std::string operation;  // "nfeAutorizacaoLote": the SOAP action's last part
  std::string message;    // the service's message (enviNFe, consReciNFe, envEvento, ...)
  std::string ca_file;    // empty: the system's certificate authorities
  long timeout_seconds = 60;
};

enum class SoapOutcome {
  Answered,  // the service answered; `answer` holds nfeResultMsg's content
  TimedOut,  // no answer within the time: the message may have been received
  Failed,    // no connection, TLS refused, an HTTP error or an answer without nfeResultMsg
};

struct SoapResult {
  SoapOutcome outcome = SoapOutcome::Failed;
  std::string answer;
  std::string error;  // Portuguese, with libcurl's reason
};

SoapResult soap_call(const SoapCall& call, const A1Certificate& cert);

// The SOAP envelope of a message, as sent.
std::string soap_envelope(const std::string& service, const std::string& message);
// The content of nfeResultMsg in a SOAP answer; empty when it has none.
std::string soap_result(const std::string& envelope);

}  // namespace fiscal::nfe_transmission
