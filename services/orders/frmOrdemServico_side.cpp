// The service order form's print button (the preview of the saved order, or its label in the
// installation that prints labels), its photos, the deletion of its CRM events, and the invoice
// viewer and customer record it opens.
#include <filesystem>
#include <fstream>

#include "core/data/marn_generic_work.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/dialogs/frmFoto.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "registers/customer/frmCustomer.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "security/rights/Cls_Security.h"
#include "services/console/os_print_store.h"
#include "services/orders/frmOrdemServico.h"
#include "services/orders/os_sql.h"

namespace services {

namespace ds = document_store;

void frmOrdemServico::cmdImprimir_Click() {
  // The saved row is printed: an order never saved has nothing to print.
  if (key_.empty()) return;
  const ds::StoredOrder order = ds::load_header(os_sql::conn(), key_);
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("os.rpt");
  report.Subject("");
  report.Cust_Pkey(order.text("oser_cust_fkey"));
  if (Session().DatabaseUpper() == "QIX_SOVRENA") {
    report.Report_Filename(order.text("oser_site") == "008" ? "Etiqueta_OS_MB.rpt"
                                                            : "Etiqueta_OS.rpt");
    const std::string sell_order = order.text("oser_vivi_fkey");
    if (!sell_order.empty())
      report.AddFormula(
          "f_sinal",
          vb::truncate_to(vb::Currency::from_double(Cls_Sell_Order().Pegar_Valor_Sinal(sell_order)),
                          2)
              .to_fixed(2));
    ds::write_label_items(os_sql::conn(), key_);
  }
  const std::string mail = console::customer_mail(key_);
  if (!mail.empty()) report.EMail(mail);
  std::string key = key_;
  std::erase(key, '{');
  std::erase(key, '}');
  report.SelectionFormula("{OS.oser_pkey} = '" + mod_General_Trevandolio::SqlQuote(key) + "'");
  report.ShowReport(false, false, false);
}

void frmOrdemServico::cmdFoto_Novo_Click() {
  if (key_.empty()) {
    ui::MsgBox("Somente OS já salvas podem ter fotos capturadas.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  frmFoto dialog;
  dialog.ShowModal();
  const std::string path = dialog.imgFoto.Tag();
  if (dialog.Success() && !path.empty() && path != "EXCLUIR" &&
      std::filesystem::is_regular_file(path)) {
    std::ifstream in(path, std::ios::binary);
    const db::Bytes picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The row and its picture are one statement: no photo is ever left without its image.
    ds::add_photo(os_sql::conn(), key_, dialog.txtDescricao.Text(), picture);
  }
  if (dialog.loaded()) dialog.Unload();
  load_side_lists();
}

void frmOrdemServico::cmdFoto_Excluir_Click() {
  if (rptFotos.SelectedRows().Count() == 0) return;
  ui::ReportRecord* rec = rptFotos.SelectedRows().Row(0).Record();
  if (rec == nullptr) return;
  const long id = vb::CLng(rec->Item(rec->ItemCount() - 1).Value());
  if (ui::MsgBox("Confirma exclusão da imagem?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  Cls_Security security;
  security.AddPendencia("Para excluir fotos é necessário autenticar o usuário.", 1, "EXCLUIR FOTO");
  std::string event;
  if (!security.VerifyPendencias("Exclusão de Foto na Ordem de Serviço", txtCodigo.Text(), "",
                                 event))
    return;
  ds::delete_photo(os_sql::conn(), key_, id);
  load_side_lists();
}

void frmOrdemServico::cmdCRM_Excluir_Click() {
  ui::ReportRecord* rec =
      rptCRM.SelectedRows().Count() == 0 ? nullptr : rptCRM.SelectedRows().Row(0).Record();
  if (rec == nullptr) {
    task_warning("Evento não Selecionado", "Nenhum evento foi selecionado para exclusão");
    return;
  }
  const std::string event = rec->Item(rec->ItemCount() - 1).Value().text_or_empty();
  // Only the owner deletes an event, checked against the stored row.
  if (ds::crm_event_owner(os_sql::conn(), key_, event) != vb::Trim(Session().UserKey)) {
    ui::MsgBox("Somente o dono do evento pode excluí-lo.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  if (!task_question("Confirmação de Exclusão",
                     "Confirma exclusão deste evento? ATENÇÃO: Essa operação é irreversível."))
    return;
  ds::delete_crm_event(os_sql::conn(), key_, event);
  load_side_lists();
}

void frmOrdemServico::cmdDetalhar_NF_Click() {
  ui::ReportRecord* rec = rptNota_Fiscal.SelectedRows().Count() == 0
                              ? nullptr
                              : rptNota_Fiscal.SelectedRows().Row(0).Record();
  if (rec == nullptr) return;
  const std::string document = rec->Item(rec->ItemCount() - 1).Value().text_or_empty();
  invoicing::viewer::frm_ConsultaNotaFiscal viewer;
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    viewer.Load();
    viewer.SetDocumentChange(false);
    viewer.CarregaNotaFiscal(document);
  }
  viewer.ShowModal();
  if (viewer.loaded()) viewer.Unload();
}

// The customer's record, then the question whether to take over what may have changed there.
void frmOrdemServico::cmdDetalhes_Click() {
  if (perCustomer.Description().empty()) return;
  registers::frmCustomer card;
  card.Load();
  card.VoqLoad(Session().CompanyCode + vb::Trim(perCustomer.Code()));
  card.ShowModal();
  if (card.loaded()) card.Unload();
  cmdCopy_Click();
}

}  // namespace services
