/*
 * Puts a handler in front of the console's detail-view opener: it opens the matching inspection
 * screen and hands unknown commands to the previous handler.
 */
#include "services/screens/inspection/inspection_install.h"

#include "platform/vb/strings.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/inspection/frmOS_Identificacao.h"
#include "services/screens/inspection/frmOS_Identificacao_Cilindro.h"
#include "services/screens/inspection/frmOS_Identificacao_Mang.h"
#include "services/screens/inspection/frmOS_Separacao.h"
#include "services/screens/inspection/frmOS_Separacao_Cilindro.h"

namespace services::inspection {

void install_inspection_services() {
  // The console's detail commands the identification screens answer; the others go on to
  // whatever was installed before.
  mod_frmOS_Maintenance::ConsoleOpeners& openers = mod_frmOS_Maintenance::console_openers();
  // Copied before the member is overwritten and captured by value; a reference would make the new
  // handler call itself without end.
  auto others = openers.detail_view;
  openers.detail_view = [others](const std::string& command, const std::string& key) {
    // Only the comparison uses upper case; the next handler gets the command as it was received.
    const std::string c = vb::UCase(command);
    if (c == "DETALHES_IDENTIFICACAO_EQUIP") return open_extinguisher_identification(key);
    if (c == "DETALHES_IDENTIFICACAO_MANG") return open_hose_identification(key);
    if (c == "DETALHES_IDENTIFICACAO_CILINDRO") return open_cylinder_identification(key);
    if (c == "DETALHES_SEPARACAO_ATIVIDADE") return open_separation(key, 0);
    if (c == "DETALHES_SEPARACAO_ATIVIDADE_CILINDROS_PREVISTO")
      return open_cylinder_separation(key, true);
    if (c == "DETALHES_SEPARACAO_ATIVIDADE_CILINDROS_REAL")
      return open_cylinder_separation(key, false);
    // With no earlier handler installed, an unknown command does nothing.
    if (others) others(command, key);
  };
}

}  // namespace services::inspection
