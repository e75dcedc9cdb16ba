// The RPS and NFS-e prints of a service document.
#include <filesystem>

#include "core/data/marn_generic_transaction.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "invoicing/printing/nota_fiscal_print.h"
#include "invoicing/printing/print_copies.h"
#include "invoicing/printing/printing_store.h"
#include "platform/vb/interaction.h"

namespace invoicing::printing {

namespace {

bool opens_municipal_page(const std::string& standard) {
  return standard == "GINFES" || standard == "TIPLAN" || standard == "DSF_v203" ||
         standard == "CHAPECO";
}

Cls_Crystal service_report(const std::string& title, const std::string& file,
                           const std::string& key) {
  Cls_Crystal rpt;
  rpt.WindowTitle(title);
  rpt.WindowState(2);
  rpt.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  rpt.Report_Filename(file);
  rpt.SelectionFormula("{Fiscal_Document_Out.fiou_pkey} = " + fiscal::formula_text(key));
  return rpt;
}

// The slips of the group document that holds the titles, or of the document itself.
void print_slips(const std::string& key, const std::string& group) {
  fiscal::Cls_NotaFiscal::Imprimir_Boletos_666(group.empty() ? key : group, "");
}

void not_printed(const std::string& why) {
  vb::MsgBox("A NFS-e não foi impressa: " + why, vb::vbExclamation, Voq_Proc::kMessageTitle);
}

}  // namespace

void Print_RPS(const std::string& sFiou_Pkey, bool print_bank_slips) {
  db::Connection& conn = Session().Connection();
  const std::optional<ServiceDocument> doc = service_document(conn, sFiou_Pkey);
  if (!doc) return;
  const std::string number = "RPS" + Voq_Proc::ZeroFill(doc->rps_number, 7);
  {
    // The document and its titles take the number together or not at all.
    Marn_Generic::TransactionScope work(conn, "Print_RPS");
    fiscal::Cls_NotaFiscal::Atualizar_Numero(sFiou_Pkey, number, false, true);
    work.commit();
  }
  service_report("RPS - PREVIEW", doc->rps_report, sFiou_Pkey).ShowReport(false, false, false);
  if (print_bank_slips) print_slips(sFiou_Pkey, doc->group);
}

void Print_NFSE(const std::string& sFiou_Pkey, bool print_bank_slips, bool prepare_only,
                const std::string& pdf_folder) {
  db::Connection& conn = Session().Connection();
  const std::optional<ServiceDocument> doc = service_document(conn, sFiou_Pkey);
  const std::string standard = doc ? doc->standard : std::string();
  if (opens_municipal_page(standard)) {
    if (fiscal::Cls_NotaFiscal::Abrir_Link_NFSe(sFiou_Pkey))
      mark_nfse_printed(conn, sFiou_Pkey);
    else
      not_printed(
          "a nota não tem o endereço da sua página no site da prefeitura, nem o número e "
          "o código de verificação para montá-lo.");
  } else if (standard == "DSF") {
    if (doc->nfse_report.empty()) {
      not_printed("a série da nota não indica o relatório de impressão da NFS-e.");
    } else if (std::shared_ptr<reports::Report> report =
                   service_report("NFS-e - PREVIEW", doc->nfse_report, sFiou_Pkey)
                       .ShowReport(false, prepare_only, false)) {
      mark_nfse_printed(conn, sFiou_Pkey);
      // The copy is a convenience: a folder that is missing or cannot be written keeps none.
      if (!pdf_folder.empty()) keep_pdf_copy(*report, pdf_folder, "NFSE_" + doc->number + ".pdf");
    }
  }
  if (!print_bank_slips || !doc) return;
  if (standard != "DSF") return print_slips(sFiou_Pkey, doc->group);
  try {
    print_slips(sFiou_Pkey, doc->group);
  } catch (const std::exception&) {
    // The NFS-e is printed and marked by now; its slips can be printed again from its titles.
  }
}

}  // namespace invoicing::printing
