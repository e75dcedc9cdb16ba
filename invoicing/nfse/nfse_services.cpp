#include "invoicing/nfse/nfse_services.h"

#include "core/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/nfe/return_pass.h"
#include "invoicing/nfse/frmFaturamento_Envio_NFSE_Dizoroda.h"
#include "invoicing/nfse/frmFaturamento_Envio_NFSE_Vinhedo.h"
#include "invoicing/nfse/frmFaturamento_Envio_RPS.h"
#include "invoicing/nfse/mod_NFSe.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"

namespace invoicing::nfse {
namespace {

namespace fs = std::filesystem;

template <class F>
void show_modal() {
  Forms().unload<F>();
  F& form = Forms().get<F>();
  form.ShowModal();
  Forms().unload<F>();
}

}  // namespace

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

bool open_nfse_command(const std::string& key) {
  if (key == "NFES_Envio_RPS") {
    Forms().get<frmFaturamento_Envio_RPS>().Show();
  } else if (key == "NFES_Envio_NFSE_Vinhedo") {
    show_modal<frmFaturamento_Envio_NFSE_Vinhedo>();
  } else if (key == "NFES_Envio_NFSE_Dizoroda") {
    show_modal<frmFaturamento_Envio_NFSE_Dizoroda>();
  } else {
    return false;
  }
  return true;
}

void tell_problems(const ReturnReport& report) {
  if (report.problems.empty()) return;
  std::string text = "Arquivos de retorno de NFS-e não processados:";
  for (const std::string& p : report.problems) text += "\r\n\r\n" + p;
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace invoicing::nfse
