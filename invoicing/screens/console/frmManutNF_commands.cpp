// The console's command handler: the selected document (and item product), the user's right for
// the command checked again when it runs, then the command by its key.
#include "core/data/marn_generic_work.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/console/console_form_store.h"
#include "invoicing/console/console_services.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "invoicing/screens/dispatch/frmNF_Despacho.h"
#include "invoicing/screens/viewer/document_viewer.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/screens/labels/frmEtiquetas_New.h"
#include "security/rights/Cls_Security.h"
#include "stock/cancellation/cancellation_outgoing.h"
#include "stock/queries/kardex_screen_hook.h"

namespace invoicing {

namespace {

// The text of a cell of the first selected row of a grid; "" without one or on a group row.
std::string selected_cell(ui::ReportControl& grid, int column) {
  // The count comes first because Row(0) needs at least one selected row. The later null checks
  // cover a row without a record and a record without this column, and all of them give the same
  // blank text.
  if (grid.SelectedRows().Count() == 0) return {};
  ui::ReportRecord* record = grid.SelectedRows().Row(0).Record();
  if (record == nullptr) return {};
  const ui::ReportRecordItem* item = record->find_item(column);
  return item == nullptr ? std::string() : vb::Trim(item->Value().text_or_empty());
}

// The commands a function right protects; the command states enable them by the same right.
const char* right_of(const std::string& key) {
  // Keys are matched exactly, including case, and the returned text is the name under which the
  // right is looked up.
  if (key == "Detalhes") return "DETALHAR NOTA FISCAL";
  if (key == "Cancelar") return "CANCELAR NOTA FISCAL";
  if (key == "Excluir") return "EXCLUIR NOTA FISCAL";
  if (key == "Reimprimir") return "REIMPRIMIR NOTA FISCAL";
  if (key == "Despacho") return "DESPACHAR NOTA FISCAL";
  // A null result means that no function right is tied to the command, and command_allowed then
  // lets it run.
  return nullptr;
}

// A text as a literal of the report formula language.
std::string formula_text(const std::string& text) {
  return "'" + mod_General_Trevandolio::SqlQuote(text) + "'";
}

std::string formula_date(const vb::DateTime& d) {
  // The formula language takes a date as year, month and day, so 5 March 2024 becomes
  // date(2024,03,05).
  return "date(" + vb::Format(d, "yyyy,mm,dd") + ")";
}

int task(ui::TaskDialog& dialog, const std::string& title, const std::string& text, int buttons,
         int icon) {
  return Voq_Proc::ShowTaskDialog(&dialog, title, text, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

constexpr int kTaskIconQuestion = 5;

}  // namespace

// The right is asked for again on each call, under this form's name and menu, so nothing is
// remembered between commands.
bool frmManutNF::right(const char* function) const {
  Cls_Security security;
  return security.HasFunctionAcess(function, "frmManutNF", kMenuName);
}

// A refusal is announced here, so the caller only has to return. The lookup is skipped when
// right_of gives null.
bool frmManutNF::command_allowed(const std::string& key) {
  const char* function = right_of(key);
  if (function == nullptr || right(function)) return true;
  ui::MsgBox("Você não possui permissão para executar esta função.",
             ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return false;
}

// The control's Parameter is the command key. The selection is read first, then missing input ends
// the command silently, then the right is checked, and only then does the chain run one command.
void frmManutNF::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = control.Parameter();
  std::string document;
  std::string product;
  // The synthetic tab supplies only a document, the analytic tab a document and a product. On any
  // other tab both stay blank, so Kardex, which needs a product, runs only from the analytic tab.
  if (tabNF.Tab() == kTabSintetico) {
    document = selected_cell(rptNF, kColFiouPkey);
  } else if (tabNF.Tab() == kTabAnalitico) {
    document = selected_cell(rptNF_Anal, kColAnalFiouPkey);
    product = selected_cell(rptNF_Anal, kColAnalProdFkey);
  }
  // Keys left out of this list can reach their command with a blank document, as ECF_NF, CRM and
  // Etiquetas do. A new command that cannot handle a blank key must be added here.
  const bool needs_document = key == "Detalhes" || key == "Cancelar" || key == "Excluir" ||
                              key == "Reimprimir" || key == "NF_RETORNO" || key == "NF_Email" ||
                              key == "Espelho" || key == "Espelho_1" || key == "Espelho_2" ||
                              key == "Despacho" || key == "DANFE" || key == "Lotes";
  // These exits come before the right check, so a user with nothing selected sees no permission
  // message.
  if (needs_document && document.empty()) return;
  if (key == "Kardex" && product.empty()) return;
  if (!command_allowed(key)) return;

  if (key == "Detalhes") {
    viewer::show_outgoing_document(document);
  } else if (key == "Cancelar") {
    cancel_document(document);
  } else if (key == "Excluir") {
    delete_document(document);
  } else if (key == "Reimprimir") {
    enable_reprint(document);
  } else if (key == "ECF_NF") {
    Gerar_NF_Cupom_Fiscal(document);
  } else if (key == "NF_RETORNO") {
    Gerar_NF_Retorno(document);
  } else if (key == "NF_REFERENCIADA") {
    Gerar_NF_Referenciada();
  } else if (key == "NFE_XML" || key == "NFE_DANFE_PDF" || key == "TIPO_NOTA" ||
             key == "SAIDA_REAL") {
    // The bulk commands accept marks in place of a selection: with two rows marked and a blank
    // document the count is 2 and the command goes on. Only when both are lacking does it stop.
    if (document.empty() && Contar_Marcados(rptNF, kColCheck) == 0) return;
    if (key == "NFE_XML") Salvar_XML_NFe();
    if (key == "NFE_DANFE_PDF") Salvar_PDF_DANFE();
    if (key == "TIPO_NOTA") Alterar_Tipo_Nota();
    if (key == "SAIDA_REAL") Atribuir_Saida_Real();
  } else if (key == "NF_Email") {
    Enviar_NFe_Email(document);
  } else if (key == "Espelho" || key == "Espelho_1") {
    Imprimir_Espelho(document, 1);
  } else if (key == "Espelho_2") {
    Imprimir_Espelho(document, 2);
  } else if (key == "Etiquetas") {
    // The key may be blank here, because print_labels looks for marks before it needs it.
    print_labels(document);
  } else if (key == "Despacho") {
    show_dispatch_form(document, 1);
  } else if (vb::Left(key, 4) == "RPT_") {
    // Every key with this prefix goes to the report table, where one without an entry prints
    // nothing.
    command_report(key);
  } else if (key == "CRM") {
    Abrir_CRM_Nota(document);
  } else if (key == "CRM_LIVRE") {
    Abrir_CRM_Nota("");
  } else if (key == "Kardex") {
    stock::open_kardex(product);
  } else if (key == "DANFE") {
    Imprimir_DANFE_SAT(document, selected_cell(rptNF, kColSerieModelo));
  } else if (key == "Lotes") {
    document_lots(document);
  } else if (key == "Sair") {
    Unload();
    // Returns at once, so nothing more is done on the form after it has been unloaded.
    return;
  } else {
    return;
  }
  // Reached after any recognised command except Sair, so a pointer changed along the way is
  // restored. The early returns above do not pass here.
  ui::Screen::SetMousePointer(ui::vbDefault);
}

void frmManutNF::cancel_document(const std::string& key) {
  const console_form::DocumentSeries doc = console_form::document_series(key);
  if (!doc.found) return;
  // The setting is read for the document's own site, and upper case makes the comparison below
  // ignore how it was typed.
  const std::string transmitter =
      vb::UCase(Marn_Generic::GetSetting("NFE_TRANSMISSOR", nullptr, doc.site));
  // In this case the note is not cancelled here: a request is stored and the user finishes on the
  // billing screen. A model 55 note with another transmitter takes the ordinary path below.
  if (doc.model == "55" && transmitter == "UNINFE") {
    if (task(tskDialog, "Cancelamento de NF-e",
             "Esta NF-e estará disponível na tela de faturamento e a solicitação de cancelamento"
             " deverá ser feita através dela. Deseja Continuar?",
             Voq_Proc::kTaskYesNo, kTaskIconQuestion) != Voq_Proc::kTaskYes)
      return;
    console_form::request_nfe_cancellation(key);
    task(tskDialog, "Cancelamento de NF-e",
         "A NF-e está disponível na tela de faturamento. Proceda com a solicitação de"
         " cancelamento através dela.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
    return;
  }
  if (task(tskDialog, "Cancelamento de Nota", "Confirma cancelamento da nota fiscal?",
           Voq_Proc::kTaskYesNo, kTaskIconQuestion) != Voq_Proc::kTaskYes)
    return;
  // Declared outside the block because the busy pointer lives only inside it; the pointer is
  // released before either message box opens.
  bool cancelled = false;
  {
    ui::BusyPointer busy;
    std::string document = key;
    bool own_transaction = true;
    bool give_back = true;
    std::string order;
    cancelled = stock::Document_Out_Cancel(document, own_transaction, give_back, order);
  }
  // A failed cancellation leaves both the grid and the command bar as they were.
  if (!cancelled) {
    ui::MsgBox("Não foi possível cancelar a nota!", ui::vbExclamation, core::kAppTitle);
    return;
  }
  ui::MsgBox("Nota Cancelada!", ui::vbInformation, core::kAppTitle);
  RefreshGrid();
  // Done after the refresh, and only if the bar has this control, since bar_control can return
  // null.
  if (ui::CommandBarControl* c = bar_control(20)) c->SetEnabled(false);
}

void frmManutNF::delete_document(const std::string& key) {
  if (task(tskDialog, "Excluir Nota Emitida",
           "Confirma a exclusão desta nota fiscal? ATENÇÃO: Essa operação é irreversível.",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  // The grid is reloaded only after a successful deletion; on failure the list stays as it was.
  if (fiscal::Cls_NotaFiscal::Document_Delete(key)) {
    task(tskDialog, "Excluir Nota Emitida", "Nota Fiscal excluída com sucesso.", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
    RefreshGrid();
  } else {
    task(tskDialog, "Excluir Nota Emitida", "Não foi possível excluir a nota!", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconWarning);
  }
}

void frmManutNF::enable_reprint(const std::string& key) {
  const console_form::DocumentSeries doc = console_form::document_series(key);
  // The lambda returns nothing, so "return refuse(...)" shows the message and leaves the method in
  // one statement.
  const auto refuse = [this](const char* text) {
    task(tskDialog, "Não Permitido", text, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  };
  // Tested before the models, so a fiscal coupon gets this message whatever its model is.
  if (doc.ecf) return refuse("Não é possível habilitar reimpressão em cupons fiscais.");
  if (doc.model == "55")
    return refuse("Não é possível habilitar reimpressão em NF-e. Solicite impressão do DANFE.");
  if (doc.model == "59")
    return refuse("Não é possível habilitar reimpressão em SAT. Solicite impressão do SAT.");
  if (ui::MsgBox("Deseja liberar a nota fiscal para reimpressão?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  // Stored before the refresh so that the reloaded grid reads the new state.
  console_form::enable_reprint(key);
  RefreshGrid();
  task(tskDialog, "Reimpressão Habilitada",
       "Nota liberada para reimpressão. Ela estará disponível na tela de faturamento.",
       Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
}

// The labels of the marked documents of the synthetic grid (whatever tab is active), or else of
// the selected document, in a fresh label form shown modally.
void frmManutNF::print_labels(const std::string& key) {
  Forms().unload<products::labels::frmEtiquetas_New>();
  std::string list;
  // Marks win over the key passed in. Marks on A1 and B2 give the list 'A1','B2', while a lone
  // selection of A1 gives 'A1'; without either, the method ends before a form is created.
  if (Contar_Marcados(rptNF, kColCheck) == 0) {
    if (key.empty()) return;
    list = "'" + key + "'";
  } else {
    for (ui::ReportRow* row : rptNF.Rows()) {
      const ui::ReportRecord* record = row->Record();
      if (record == nullptr) continue;
      const ui::ReportRecordItem* mark = record->find_item(kColCheck);
      const ui::ReportRecordItem* pkey = record->find_item(kColFiouPkey);
      // A row takes part only if it has both cells and its check is set, which keeps empty entries
      // for absent columns out of the list.
      if (mark == nullptr || !mark->Checked() || pkey == nullptr) continue;
      if (!list.empty()) list += ",";
      list += "'" + vb::Trim(pkey->Value().text_or_empty()) + "'";
    }
  }
  products::labels::frmEtiquetas_New& form = Forms().get<products::labels::frmEtiquetas_New>();
  // The form is loaded before it is given the documents, and ShowModal comes last because it holds
  // this method until the form closes.
  form.Load();
  form.Load_By_Fiou(list);
  form.ShowModal();
}

// The lots of the selected document's items, their movements dated at its issue.
void frmManutNF::document_lots(const std::string& key) {
  // The lots screen is an optional service, so it is tested before use and the user is told when
  // it is absent.
  const auto& open = console::console_services().document_lots;
  if (!open) return unavailable("Registro de Lotes");
  // Stays empty when there is no selected row, no record, no such column or no valid date. The
  // lots screen is opened all the same, with no issue date.
  std::optional<vb::DateTime> issued;
  if (rptNF.SelectedRows().Count() > 0 && rptNF.SelectedRows().Row(0).Record() != nullptr) {
    const ui::ReportRecordItem* item = rptNF.SelectedRows().Row(0).Record()->find_item(kColEmissao);
    if (item != nullptr) {
      const vb::Variant value = item->Value();
      // IsDate guards CDate, which raises an error on a value that is not a date.
      if (vb::IsDate(value)) issued = vb::CDate(value);
    }
  }
  open(key, issued);
}

std::string frmManutNF::delivery_list_formula(bool with_vehicles) const {
  std::string f = "{fiscal_document_out.fiou_stat} <> '6' AND ";
  // The option button decides whether the period applies to the issue date or to the exit date;
  // the rest of the formula is the same for both.
  const std::string field = optNF_Emissao.Value() ? "{fiscal_document_out.fiou_date}"
                                                  : "{fiscal_document_out.fiou_out__date}";
  // A missing start becomes today and a missing end becomes the start, so an empty period covers
  // just one day. Both limits are included in the comparison.
  const vb::DateTime start = dtrPeriodo.StartDate().value_or(vb::Now().date_part());
  const vb::DateTime end = dtrPeriodo.EndDate().value_or(start);
  f += field + " >= " + formula_date(start) + " AND " + field + " <= " + formula_date(end);
  // The branch condition needs an entry beyond index 0 and a list of more than two entries. With
  // only two in the list, choosing index 1 adds no condition.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f += " AND {Fiscal_Document_Out.fiou_site} = " +
         formula_text(mod_Shared::BranchCodeOf(cboFilial));
  // An empty picker adds nothing, so it does not restrict the report. Keys V1 and V2 add " AND
  // (field = 'V1' OR field = 'V2')"; without the parentheses, the OR would let rows past the other
  // conditions.
  const auto group = [&f](const ui::PersistCombo& picker, const std::string& field_name) {
    if (picker.ListCount() == 0) return;
    f += " AND (";
    for (int i = 0; i < picker.ListCount(); ++i)
      f += (i ? " OR " : "") + field_name + " = " + formula_text(picker.GetPkey(i));
    f += ")";
  };
  // The same seller keys are compared with the seller on the customer's record or the one on the
  // document, as the option button says.
  group(perVendedor, optVendedor_Cadastro.Value() ? "{Customer.cust_sell_fkey}"
                                                  : "{Fiscal_Document_Out.fiou_sell_fkey}");
  // Vehicles narrow only the synthetic delivery list, the one report for which command_report
  // passes true.
  if (with_vehicles) group(perNossoVeiculo, "{Fiscal_Document_Out.fiou_veic_fkey}");
  return f;
}

void frmManutNF::command_report(const std::string& key) {
  struct Report {
    const char* key;
    const char* file;
    const char* title;
  };
  // The key is both the command's parameter and the lookup value here, so a new report needs an
  // entry with exactly the same key as its menu item.
  static constexpr Report kReports[] = {
      {"RPT_Despacho_Pendente_Synt", "Seller_Sell_Order_Out__Date_Pend_Synt.rpt",
       "Notas de Saída com Despacho Pendente - PREVIEW"},
      {"RPT_Despacho_Pendente_Anal", "Seller_Sell_Order_Out__Date_Pend_Anal.rpt",
       "Notas de Saída com Despacho Pendente - PREVIEW"},
      {"RPT_Romaneio_Entrega_Sint", "Romaneio_Entrega_Sint.rpt",
       "Romaneio de Entrega Sintético - PREVIEW"},
      {"RPT_Romaneio_Entrega_Anal", "Romaneio_Entrega_Anal.rpt",
       "Romaneio de Entrega Sintético - PREVIEW"}};
  for (const Report& r : kReports) {
    if (key != r.key) continue;
    // Created only after a match, so an unknown key shows no wait notice. It lasts until the end
    // of this pass, covering the call to ShowReport.
    Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
    Cls_Crystal report;
    report.WindowTitle(r.title);
    report.WindowState(2);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    report.Report_Filename(r.file);
    report.SQLQuery("");
    // The 14 characters "RPT_Despacho_P" match both pending dispatch reports. They take notes
    // without an exit date and ignore the period, branch and pickers on the form, while the two
    // delivery lists follow those filters.
    if (vb::Left(key, 14) == "RPT_Despacho_P")
      report.SelectionFormula(
          "{fiscal_document_out.fiou_stat} <> '6' AND "
          "ISNULL({fiscal_document_out.fiou_out__date})");
    else
      report.SelectionFormula(delivery_list_formula(key == "RPT_Romaneio_Entrega_Sint"));
    report.ShowReport(false, false, false);
  }
}

}  // namespace invoicing
