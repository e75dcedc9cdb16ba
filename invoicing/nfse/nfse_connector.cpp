#include "invoicing/nfse/nfse_connector.h"

#include "core/interop/Cls_Interop.h"

namespace invoicing::nfse {

ConnectorReply ask_connector(const std::string& subject, const std::string& value,
                             const std::string& site) {
  Cls_Interop interop;
  std::string msg_id, error;
  if (interop.Send_Message(Cls_Interop::kModuloConector, subject, msg_id, "", value, error, site,
                           true))
    return {true, {}};
  if (error.empty())
    return {false,
            "Falha de Comunicação. O Módulo VoqConector e não respondeu à mensagem enviada!"};
  return {false,
          "Problemas na Geração. O Módulo VoqConector respondeu à mensagem enviada, mas retornou o "
          "erro abaixo:\r\n\r\n" +
              error};
}

}  // namespace invoicing::nfse
