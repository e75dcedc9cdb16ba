// The inbound document commands not built yet tell the user that they are not available in
// this version and change nothing.
#include "platform/ui/constants.h"
#include "purchasing/inbound/commands/inbound_commands.h"

namespace purchasing::inbound {
namespace {

void not_available(InboundCommandHost& host, const char* function) {
  host.message(std::string("A função \"") + function + "\" não está disponível nesta versão.",
               ui::vbOKOnly + ui::vbInformation);
}

}  // namespace

bool Importar_XML(InboundDocument&, InboundCommandHost& host) {
  not_available(host, "Importar XML");
  return false;
}
void Explodir_Estrutura(InboundDocument&, int, InboundCommandHost& host) {
  not_available(host, "Explodir Estrutura");
}
void Vincular_Romaneio(InboundDocument&, InboundCommandHost& host) {
  not_available(host, "Vincular Romaneio");
}
void Estornar_Romaneio(InboundDocument&, const std::string&, InboundCommandHost& host) {
  not_available(host, "Estornar Romaneio");
}
void Imprimir_Romaneio(InboundDocument&, InboundCommandHost& host) {
  not_available(host, "Imprimir Romaneio");
}

}  // namespace purchasing::inbound
