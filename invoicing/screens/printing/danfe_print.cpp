// The DANFE of an NF-e, the DANFE NFC-e (here or through the connector), and the hand-over of a
// service document to its RPS or NFS-e print.
#include <filesystem>

#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe/danfe/danfe_nfce.h"
#include "fiscal/nfe/xml/nfe_document_xml.h"
#include "fiscal/nfe_admin/invoice_services.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "fiscal/screens/printing/nota_fiscal_mail.h"
#include "invoicing/printing/nota_fiscal_print.h"
#include "invoicing/printing/print_copies.h"
#include "invoicing/printing/printing_store.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"

namespace invoicing::printing {

namespace {

constexpr int kMaxInstalments = 12;

bool setting_on(const char* key, const std::string& site) {
  return Marn_Generic::GetSetting(key, nullptr, site) == "1";
}

// The text the template's barcode draws (Code 128 of the key's digits).
std::string barcode_text(const std::string& access_key) { return access_key; }

// Instalments, memo or billing address, and the bank slips of the bank-collection titles: the
// first title settles the account the others use, so a first title without one leaves the
// rest without slips.
void add_instalments(Cls_Crystal& rpt, db::Connection& conn, const std::string& key,
                     const DanfeDocument& doc, bool print_bank_slips,
                     const std::string& export_folder) {
  const std::vector<Instalment> titles = danfe_instalments(conn, key);
  if (titles.empty()) return;
  const std::string memo = !doc.memo.empty() ? doc.memo
                           : doc.billing_address.empty()
                               ? std::string()
                               : "Endereco Cobranca: " + doc.billing_address;
  rpt.AddFormula("f_dup_memo", "Get_NFe_Texto_Acertado (" + fiscal::formula_text(memo) + ")");
  std::string account;
  const auto& generate = fiscal::boleto_generator().generate;
  for (std::size_t i = 0; i < titles.size() && i < kMaxInstalments; ++i) {
    const Instalment& t = titles[i];
    const std::string n = std::to_string(i + 1);
    rpt.AddFormula("f_dup_vencto_" + n,
                   fiscal::formula_text(t.due ? vb::Format(db::Value(*t.due), "dd/mm/yyyy") : ""));
    rpt.AddFormula("f_dup_valor_" + n, fiscal::formula_text(vb::Format(t.value, "Standard")));
    if (print_bank_slips && t.has_payment_type && t.bank_collection &&
        (i == 0 || !account.empty()) && generate)
      generate(t.key, account, export_folder);
  }
}

// The text of the credit a Simples Nacional issuer transfers, with the items' rate and sum (the
// pCredSN and vCredICMSSN of its NF-e).
std::string simples_credit_text(const DanfeDocument& doc) {
  return "PERMITE O APROVEITAMENTO DO CRÉDITO DE ICMS NO VALOR DE R$ " +
         vb::Format(db::Value(doc.simples_credit), "Standard") + ", CORRESPONDENTE À ALÍQUOTA DE " +
         vb::Format(db::Value(doc.simples_credit_rate), "Standard") +
         "%, NOS TERMOS DO ART. 23 DA LEI COMPLEMENTAR Nº 123, DE 2006";
}

void add_body_switches(Cls_Crystal& rpt, db::Connection& conn, const DanfeDocument& doc) {
  if (setting_on("NFE_NOSSO_PEDIDO_CORPO", doc.site))
    rpt.AddFormula("f_sett_NFE_NOSSO_PEDIDO_CORPO", "'1'");
  if (setting_on("NFE_PEDIDO_CLIENTE_CORPO", doc.site))
    rpt.AddFormula("f_sett_NFE_PEDIDO_CLIENTE_CORPO", "'1'");
  if (setting_on("NFE_VENDEDOR_CORPO", doc.site))
    rpt.AddFormula("f_vendedor", fiscal::formula_text(doc.seller_alias));
  if (setting_on("NFE_CONTATO_CLIENTE_CORPO", doc.site) && doc.customer != fiscal::kDefaultConsumer)
    rpt.AddFormula("f_contato", fiscal::formula_text(first_contact(conn, doc.customer)));
}

void print_nfe(db::Connection& conn, const std::string& key, const DanfeDocument& doc,
               bool print_bank_slips, bool prepare_only, const std::string& pdf_folder,
               bool without_fiscal_value, const std::string& month) {
  const std::string authorised = authorised_folder(doc.site, month);
  Cls_Crystal rpt;
  rpt.WindowTitle("DANFE - PREVIEW");
  rpt.WindowState(2);
  rpt.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  rpt.Report_Filename("DANFE_R10.rpt");
  rpt.SelectionFormula("{Fiscal_Document_Out.fiou_pkey} = " + fiscal::formula_text(key));
  rpt.AddFormula("f_codbar_chave_acesso", fiscal::formula_text(barcode_text(doc.access_key)));
  rpt.AddFormula("f_serie",
                 fiscal::formula_text(fiscal::nfe::xml::series_of_access_key(doc.access_key)));
  add_instalments(rpt, conn, key, doc, print_bank_slips, authorised);
  add_body_switches(rpt, conn, doc);
  rpt.AddFormula("f_sem_validade", without_fiscal_value ? "'1'" : "'0'");
  // A document of the homologation environment (tpAmb 2, the NF-e's unless the branch works in
  // production) has no fiscal value, and its DANFE says so.
  if (Marn_Generic::GetSetting("NFE_MODO_OPERACAO", nullptr, doc.site) != "1")
    rpt.AddFormula("f_homologacao", "'1'");
  rpt.AddFormula("f_doc_emitente", fiscal::formula_text(doc.issuer_document));
  rpt.AddFormula("f_doc_destinatario", fiscal::formula_text(doc.recipient_document));
  rpt.AddFormula("f_doc_transportador", fiscal::formula_text(doc.carrier_document));
  if (doc.simples_credit > 0)
    rpt.AddFormula("f_credito_sn", fiscal::formula_text(simples_credit_text(doc)));
  const std::shared_ptr<reports::Report> report = rpt.ShowReport(false, prepare_only, false);
  // A mirror is no print of the document; a template the runtime could not open (it said so)
  // printed nothing.
  if (without_fiscal_value || !report) return;
  if (!doc.access_key.empty() && !month.empty()) {
    const std::string folder = pdf_folder.empty() ? authorised : pdf_folder;
    switch (keep_pdf_copy(*report, folder, doc.access_key + "-procNFe.pdf")) {
      case CopyResult::Written:
      case CopyResult::AlreadyThere:
        break;
      case CopyResult::NoFolder:
        vb::MsgBox(
            "O DANFE não foi marcado como impresso: a pasta onde se guarda a sua cópia em "
            "PDF não foi encontrada." +
                std::string(folder.empty() ? "" : "\r\n\r\n" + folder),
            vb::vbExclamation, Voq_Proc::kMessageTitle);
        return;
      case CopyResult::Failed:
        return;
    }
  }
  mark_danfe_printed(conn, key);
}

void nfce_not_printed(const std::string& reason) {
  vb::MsgBox("Não foi possível imprimir a NFC-e\r\n\r\n" + reason, vb::vbExclamation,
             Voq_Proc::kMessageTitle);
}

// The DANFE NFC-e laid out by this program: to the workstation's printer (not when only copies
// are prepared), with its PDF copy kept in `pdf_folder`, else beside the authorised XML when
// that folder is there.
void print_nfce_here(db::Connection& conn, const std::string& key, const DanfeDocument& doc,
                     bool prepare_only, const std::string& pdf_folder, const std::string& month) {
  const fiscal::nfe::danfe::PreparedDanfe prepared =
      fiscal::nfe::danfe::prepare_danfe_nfce(conn, key);
  if (!prepared.report) return nfce_not_printed(prepared.error);
  try {
    if (!prepare_only) prepared.report->PrintOut();
  } catch (const std::exception& e) {
    return nfce_not_printed(e.what());
  }
  if (!doc.access_key.empty() && !month.empty())
    keep_pdf_copy(*prepared.report,
                  pdf_folder.empty() ? authorised_folder(doc.site, month) : pdf_folder,
                  doc.access_key + "-procNFe.pdf");
  mark_nfce_printed(conn, key);
}

// The NF-e module of the installation prints the NFC-e: ours has no report runtime, so this
// program prints it; another installed module gets the request through the connector.
void print_nfce(db::Connection& conn, const std::string& key, const DanfeDocument& doc,
                bool prepare_only, const std::string& pdf_folder, const std::string& month) {
  Cls_Interop interop;
  if (interop.NfeModuleIsOurs())
    return print_nfce_here(conn, key, doc, prepare_only, pdf_folder, month);
  std::string id, error;
  if (interop.Send_Message(Cls_Interop::kModuloConector, interop_subjects::IMPRIMIR_NFCE, id, "",
                           key, error, "", true)) {
    mark_nfce_printed(conn, key);
    return;
  }
  nfce_not_printed(error);
}

}  // namespace

std::string authorised_folder(const std::string& site, const std::string& month) {
  const std::string root = Marn_Generic::GetSetting("NFE_UNINFE_PATH", nullptr, site);
  if (root.empty() || month.empty()) return {};
  return (std::filesystem::path(root) / "Enviado" / "Autorizados" / month).string() + "/";
}

void Print_DANFE(const std::string& sFiou_Pkey, bool& print_bank_slips, bool prepare_only,
                 const std::string& pdf_folder, bool without_fiscal_value) {
  db::Connection& conn = Session().Connection();
  const std::optional<DanfeDocument> doc = danfe_document(conn, sFiou_Pkey);
  if (!doc) return;
  if (without_fiscal_value) print_bank_slips = false;
  const std::string month = doc->date ? vb::Format(db::Value(*doc->date), "yyyymm") : "";
  if (doc->model == "55") {
    print_nfe(conn, sFiou_Pkey, *doc, print_bank_slips, prepare_only, pdf_folder,
              without_fiscal_value, month);
  } else if (doc->model == "65") {
    print_nfce(conn, sFiou_Pkey, *doc, prepare_only, pdf_folder, month);
  } else if (doc->model == "NFSE") {
    if (doc->protocol.empty()) {
      // Renumbering and a preview are no part of preparing copies of documents.
      if (!prepare_only) Print_RPS(sFiou_Pkey, true);
    } else {
      Print_NFSE(sFiou_Pkey, true, prepare_only,
                 pdf_folder.empty() ? authorised_folder(doc->site, month) : pdf_folder);
    }
  }
}

}  // namespace invoicing::printing
