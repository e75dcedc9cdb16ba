#include "core/connection_failure.h"

#include <curl/curl.h>

namespace core {

std::string connection_failure(int code, const std::string& where) {
  switch (static_cast<CURLcode>(code)) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return "o endereço " + where + " não foi encontrado";
    case CURLE_COULDNT_CONNECT:
      return "não foi possível conectar a " + where + " (o servidor não aceitou a conexão)";
    case CURLE_OPERATION_TIMEDOUT:
      return where + " não respondeu a tempo";
    case CURLE_LOGIN_DENIED:
      return where + " recusou o usuário ou a senha";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "o certificado do servidor " + where + " não é confiável";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
      return "não foi possível estabelecer a conexão segura com " + where;
    case CURLE_SSL_CERTPROBLEM:
      return "o certificado digital da empresa não pôde ser usado na conexão com " + where;
    case CURLE_SSL_CACERT_BADFILE:
      return "o arquivo das autoridades certificadoras não pôde ser lido";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return "a conexão com " + where + " foi interrompida";
    default:
      return "falha de comunicação com " + where + " (código " + std::to_string(code) +
             " da biblioteca de rede)";
  }
}

}  // namespace core
