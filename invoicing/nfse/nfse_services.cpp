#include "invoicing/nfse/nfse_services.h"

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/nfe/return_pass.h"
#include "invoicing/nfse/mod_NFSe.h"
#include "platform/vb/interaction.h"

namespace invoicing::nfse {

namespace fs = std::filesystem;

void install_nfse_readers() {
  fiscal::nfe::install_nfse_return_reader("GINFES", [](const fs::path& folder, const std::string&) {
    ReturnReport report;
    mod_NFSe::Processar_Retorno_GINFES(folder, report);
    tell_problems(report);
  });
  fiscal::nfe::install_nfse_return_reader(
      "TIPLAN", [](const fs::path& folder, const std::string& branch) {
        ReturnReport report;
        mod_NFSe::Processar_Retorno_TIPLAN(folder, branch, report);
        tell_problems(report);
      });
  fiscal::nfe::install_nfse_return_reader(
      "DSF_v203", [](const fs::path& folder, const std::string& branch) {
        ReturnReport report;
        mod_NFSe::Processar_Retorno_DSF_v203(folder, branch, report);
        tell_problems(report);
      });
}

void tell_problems(const ReturnReport& report) {
  if (report.problems.empty()) return;
  std::string text = "Arquivos de retorno de NFS-e não processados:";
  for (const std::string& p : report.problems) text += "\r\n\r\n" + p;
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}

}  // namespace invoicing::nfse
