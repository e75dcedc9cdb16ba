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

void Vincular_Romaneio(InboundDocument&, InboundCommandHost& host) {
  not_available(host, "Vincular Romaneio");
}

}  // namespace purchasing::inbound
