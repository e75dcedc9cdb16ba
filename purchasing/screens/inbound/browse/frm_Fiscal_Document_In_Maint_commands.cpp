// The inbound documents browse's command bar, the commands' state by the open tab and the
// selection, and what each command runs on the document of the first selected row.
#include "core/data/marn_generic_error.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/screens/labels/frmEtiquetas_New.h"
#include "products/screens/readjustment/frmProduct_Reajuste_Preco.h"
#include "purchasing/inbound/browse/inbound_browse_services.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/screens/inbound/audit/audit_opener.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint.h"
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Financ.h"
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Receive.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/inbound_form_commands.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/Cls_Security.h"
#include "stock/cancellation/cancellation_inbound.h"
#include "stock/quarantine/quarantine.h"
#include "stock/quarantine/release_screen_hook.h"

namespace purchasing::inbound {

namespace bs = browse;
namespace bt = registers::browser_tools;

namespace {

// Refusals and failures pass vbExclamation in place of the default icon.
void info(const std::string& text, int icon = ui::vbInformation) {
  ui::MsgBox(text, icon, core::kAppTitle);
}

}  // namespace

// Shows the form's one task dialog with the title and footer filled in. The result is the button
// pressed, to be compared with constants such as kTaskYes.
int frm_Fiscal_Document_In_Maint::task(const std::string& instruction, const std::string& content,
                                       int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

// Each control gets two handles that other methods rely on: the id, by which bar_control and
// Atualizar_Comandos find it, and the action text, by which CommandBars_Execute chooses the work.
// Changing either one means changing it there too.
void frm_Fiscal_Document_In_Maint::Criar_CommandBars() {
  // Dropping the old bars keeps a repeated call from stacking a second one, and keeps Item(1) in
  // bar_control pointing at this bar.
  CommandBars.DeleteAll();
  ui::CommandBar& bar = CommandBars.Add("Manutenção NF Entrada", ui::xtpBarTop);
  bar.SetShowTextBelowIcons(true);
  ui::CommandBarControls& c = bar.Controls();
  constexpr int B = ui::xtpControlButton, S = ui::xtpControlSplitButtonPopup,
                P = ui::xtpControlPopup;
  // Sets the enabled state at creation. Commands that need a document start disabled, since no row
  // is selected before the first load.
  const auto add = [&c](int type, int id, const char* caption, const char* action, bool group,
                        bool enabled) -> ui::CommandBarControl& {
    ui::CommandBarControl& control =
        bt::add_two_line_bar_button(c, type, id, caption, action, group);
    control.SetEnabled(enabled);
    return control;
  };
  add(B, 10, "Novo", "Novo", false, true);
  add(B, 20, "Detalhar Nota", "Detalhes", false, false);
  add(B, 30, "Excluir Nota", "Excluir", false, false);
  add(B, 40, "Receber Materiais", "Receber", true, false);
  add(B, 43, "Gerar Nota Referenciada", "NF_Referenciada", false, false);
  add(B, 45, "Lotes de Entrada", "LOTE_ENTRADA", false, false);
  // Ids of their own: they stay enabled throughout, whatever the rule of "Lotes de Entrada".
  add(B, 41, "Liberar Quarentena", "QUARENTENA", false, true);
  add(B, 42, "Registro de Certificados", "CERTIFICADO", false, true);
  // A plain popup with no action of its own: it only opens its menu. Its three entries are not
  // switched one by one in Atualizar_Comandos; only the popup itself is.
  ui::CommandBarControl& advanced = add(P, 46, "Opções Avançadas", "", false, true);
  bt::add_bar_control(advanced.Controls(), B, 47, "Alterar Data Entrada", "Data_Entrada");
  bt::add_bar_control(advanced.Controls(), B, 48, "Alterar Número da Nota", "Numero_Nota");
  bt::add_bar_control(advanced.Controls(), B, 49, "Gerar RQD", "RQD");
  add(B, 50, "Pedidos de Compra de Origem", "Pedido_Compra", true, false);
  add(B, 60, "Duplicatas", "Financeiro", false, false);
  // A split button, unlike the popup above: pressing it attaches an XML file, while its arrow
  // opens the further XML commands.
  ui::CommandBarControl& xml = add(S, 70, "Anexar XML NF-e", "NFE_XML", true, false);
  bt::add_bar_control(xml.Controls(), B, 71, "Recuperar Arquivo XML", "NFE_XML_SAVE");
  bt::add_bar_control(xml.Controls(), B, 72, "Inserir Chave de Acesso", "NFE_XML_CHAVE");
  bt::add_bar_control(xml.Controls(), B, 73, "Gerar XML para Integração", "NFE_XML_EXPORT", true);
  add(B, 75, "Livro Fiscal", "Livro_Fiscal", false, false);
  add(B, 80, "Etiquetas", "Etiquetas", true, false);
  add(B, 85, "Reajustar Preços", "REAJUSTE", false, false);
  add(B, 90, "Sair", "Fechar", true, true);
}

// Returns null before the bar exists or, through the search, when the id is not found, so callers
// test the pointer.
ui::CommandBarControl* frm_Fiscal_Document_In_Maint::bar_control(int id) {
  if (CommandBars.Count() == 0) return nullptr;
  return bt::find_bar_control(CommandBars.Item(1).Controls(), id);
}

// Derives the state of the commands from the open tab and the first selected row. It runs after
// every refresh and on every selection change. Ids 41 and 42 are left out on purpose and keep the
// state they were created with.
void frm_Fiscal_Document_In_Maint::Atualizar_Comandos() {
  auto set = [this](int id, bool on) {
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(on);
  };
  // Commands combined with this flag work on the document view only. They read cells by the
  // synthetic grid's column numbers, which need not hold the same data in the analytic grid.
  const bool synthetic = tabNF.Tab() != 1;
  const bool selected = !selected_key().empty();
  // Only the first eight letters are compared, in upper case, so a text such as "Pendente -
  // parcial" still counts as PENDENTE. The synthetic column number is passed for both views; the
  // value matters only when the synthetic tab is open.
  const std::string receipt =
      vb::UCase(vb::Left(selected_cell(bs::kSynReceipt, bs::kSynReceipt).text_or_empty(), 8));
  // The kind stands in a different column in each view, hence the two indexes. Only documents of
  // suppliers can lead to purchase orders of origin.
  const bool supplier = selected_cell(bs::kSynKind, bs::kAnaKind).text_or_empty() == "FORNECEDOR";
  set(10, true);
  set(20, selected);
  set(30, selected);
  set(40, synthetic && selected && receipt == "PENDENTE");
  set(50, selected && supplier);
  set(46, synthetic && selected);
  set(60, selected);
  set(70, synthetic && selected);
  set(75, synthetic && selected);
  set(80, synthetic && selected);
  set(85, synthetic && selected);
  set(90, true);
  set(45, synthetic && selected);
  set(43, true);
}

// Runs the command named by the control's parameter; bar clicks and double clicks on a row both
// arrive here. Exceptions from the commands called below are reported in one place.
void frm_Fiscal_Document_In_Maint::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string action = control.Parameter();
  try {
    // The key is read once, before any dialog opens, so the whole command works on the document
    // that was selected at the click.
    const std::string key = selected_key();
    // Most branches test this themselves and do nothing without a document, because a control may
    // be enabled or called while no row is selected.
    const bool any = !key.empty();
    if (action == "Novo") {
      new_document();
    } else if (action == "Detalhes") {
      if (any) show_document(key);
    } else if (action == "Excluir") {
      if (any) delete_document(key);
    } else if (action == "Receber") {
      if (any) receive(key);
    } else if (action == "Financeiro") {
      if (any) payables(key);
    } else if (action == "Data_Entrada") {
      // The correction returns true only when something was written. The grid is reloaded before
      // the message, so the new date is already visible behind it.
      if (any && Ajusta_Data_Entrada(key)) {
        RefreshGrid();
        info("Data e Hora da entrada alterada com sucesso.");
      }
    } else if (action == "Numero_Nota") {
      // Same order as for the entry date: write, reload, then confirm.
      if (any && Ajusta_Numero_Nota(key)) {
        RefreshGrid();
        info(
            "O número do documento e registros derivados (Duplicatas, Kardex, etc.) foram "
            "atualizados com sucesso.");
      }
    } else if (action == "NFE_XML") {
      // Number and total are taken from the selected row rather than read again from the database.
      if (any)
        Anexar_XML_NFe(key, vb::Trim(selected_cell(bs::kSynNumber, bs::kSynNumber).text_or_empty()),
                       selected_cell(bs::kSynTotal, bs::kSynTotal).to_double());
    } else if (action == "NFE_XML_SAVE") {
      // Either a selected row or at least one ticked document is enough to recover files.
      if (any || Possui_Notas_Marcadas(rptNF_Sintetico)) Salvar_XML_NFe();
    } else if (action == "NFE_XML_EXPORT") {
      // The integration export works on ticked documents alone; a selected row without a tick does
      // not count.
      if (!Possui_Notas_Marcadas(rptNF_Sintetico))
        info("Nenhuma nota foi marcada para integração.", ui::vbExclamation);
      else
        Gerar_XML_Integracao();
    } else if (action == "Pedido_Compra") {
      if (any) buy_orders_of_origin();
    } else if (action == "Etiquetas") {
      labels(key);
    } else if (action == "QUARENTENA") {
      if (any) release_quarantine(key);
    } else if (action == "CERTIFICADO") {
      // Called without testing for a document: the certificate register can also be opened with no
      // selection.
      certificates(key);
    } else if (action == "Livro_Fiscal") {
      if (!any) return;
      {
        // The inner block ends the busy pointer before the audit screen opens.
        ui::BusyPointer busy;
        ui::DoEvents();
      }
      audit::open_fiscal_audit(key);
    } else if (action == "REAJUSTE") {
      if (any) readjust_prices(key);
    } else if (action == "NF_Referenciada") {
      Gerar_Nota_Referenciada();
    } else if (action == "RQD") {
      if (!any) return;
      // The report is supplied from outside through the services. As long as none is registered,
      // the user is told that the command is not available.
      if (const auto& report = bs::inbound_browse_services().quality_report)
        report(key);
      else
        core::services::show_not_built("Gerar RQD");
    } else if (action == "LOTE_ENTRADA") {
      if (any) inbound_lots(key);
    } else if (action == "NFE_XML_CHAVE") {
      // The browse gives this menu item no work of its own: the access key comes with the
      // attached XML ("Anexar XML NF-e").
      core::services::show_not_built("Inserir Chave de Acesso");
    } else if (action == "Fechar") {
      // Closes the form whose handler is still running, so nothing in this branch may use the form
      // afterwards.
      Unload();
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_Fiscal_Document_In_Maint.CommandBars_Execute()");
  }
}

// Hands the ticked item rows to the service that prepares the outgoing document. The command stays
// enabled in both tabs, so the view and the ticks are checked here and each refusal gets its own
// message.
void frm_Fiscal_Document_In_Maint::Gerar_Nota_Referenciada() {
  if (tabNF.Tab() != 1) {
    ui::MsgBox(
        "Opção ainda não disponível na visão Sintética. Para utilizar, opte pela seleção através "
        "da visão Analítica.",
        ui::vbOKOnly + ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The marked item rows the view shows: group rows carry no record, and rows inside a
  // collapsed group are not shown.
  std::vector<bs::MarkedInboundItem> items;
  for (const ui::ReportRow* row : rptNF_Analitico.Rows()) {
    const ui::ReportRecord* r = row->Record();
    // The count is tested before a cell is read, so a record too short to have the item column is
    // skipped instead of being indexed past its end.
    if (r == nullptr || r->ItemCount() <= bs::kAnaItem || !r->Item(bs::kAnaTick).Checked())
      continue;
    // Cells are taken as trimmed text, with empty text in place of a missing value.
    const auto text = [r](int i) { return vb::Trim(r->Item(i).Value().text_or_empty()); };
    items.push_back(
        {text(bs::kAnaItem), text(bs::kAnaCode), text(bs::kAnaDescription), text(bs::kAnaUnit)});
  }
  if (items.empty()) {
    ui::MsgBox("Nenhum item foi marcado.", ui::vbOKOnly + ui::vbExclamation, core::kAppTitle);
    return;
  }
  bs::InboundBrowseServices& services = bs::inbound_browse_services();
  // The check comes after the items are collected, so an empty selection is reported first even
  // when the service is absent.
  if (!services.referenced_document)
    return core::services::show_not_built("Gerar Nota Referenciada");
  services.referenced_document(items);
}

void frm_Fiscal_Document_In_Maint::new_document() {
  // An entry form that is already open is unloaded, so the new document starts on a fresh instance
  // instead of on the one displayed before.
  if (auto* open = Forms().find<frm_Fiscal_Document_In>()) open->Unload();
  Forms().get<frm_Fiscal_Document_In>().Show();
}

void frm_Fiscal_Document_In_Maint::show_document(const std::string& key) {
  ui::BusyPointer busy;
  // Lets pending window messages run before the load, so the screen is up to date while the user
  // waits.
  ui::DoEvents();
  show_inbound_document(key);
}

// Deletes in a fixed order: confirmation, notice about the payables, authorisation, cancellation.
// Nothing is changed before the last step, so leaving at any earlier point has no effect on the
// data.
void frm_Fiscal_Document_In_Maint::delete_document(const std::string& key) {
  if (task("Excluir Nota de Entrada",
           "Confirma a exclusão desta nota fiscal? ATENÇÃO: Essa operação é irreversível.",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  // The notice is left out only when the setting is exactly "1"; a missing or different value
  // shows it. It informs and does not stop the deletion.
  if (Marn_Generic::GetSetting("ERP_FIIN_DROP_TOPA") != "1")
    info(
        "ATENÇÃO! As duplicatas geradas por essa nota (contas a pagar) NÃO SÃO excuídas "
        "automaticamente do sistema financeiro quando ocorre exclusão da nota de entrada. Esse "
        "procedimento é intencional e, portanto, deve haver comunicação com o financeiro a fim de "
        "se apurar a situação das duplicatas em questão e, se for o caso, solicitar exclusão das "
        "mesmas.");
  // The code and supplier name are needed for the authorisation request. If the document can no
  // longer be read, the command ends without a message.
  const auto facts = bs::document_facts(Session().Connection(), key);
  if (!facts) return;
  Cls_Security security;
  security.AddPendencia("Exclusão de Nota não autorizada!", 1, "LIBERA EXCLUSÃO NF ENTRADA");
  const std::string memo = "Tentativa de Exclusão de Nota de Entrada\r\nNota: " + facts->code +
                           "\r\nFornecedor: " + facts->supplier_name;
  std::string event;
  // False means the right "LIBERA EXCLUSÃO NF ENTRADA" was not granted, and the document stays.
  // The memo tells whoever authorises which note is concerned.
  if (!security.VerifyPendencias(memo, facts->code, "", event)) return;
  bool deleted = false;
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    std::string document = key, item;
    deleted = stock::Document_In_Cancel(document, item);
  }
  // On failure the grid keeps its rows; only a completed deletion reloads it.
  if (!deleted) return info("Não voi possível excluir a nota fiscal.", ui::vbExclamation);
  cmdRefreshGrid_Click();
}

// Unloading first guarantees a new instance without values from an earlier document. Load must
// come before VoqLoad, which fills the loaded form, and the modal call holds this method until the
// user is done, after which the instance is released.
void frm_Fiscal_Document_In_Maint::receive(const std::string& key) {
  Forms().unload<frm_Fiscal_Document_In_Receive>();
  auto& form = Forms().get<frm_Fiscal_Document_In_Receive>();
  form.Load();
  form.VoqLoad(key);
  form.ShowModal();
  Forms().unload<frm_Fiscal_Document_In_Receive>();
}

void frm_Fiscal_Document_In_Maint::payables(const std::string& key) {
  Forms().unload<frm_Fiscal_Document_In_Financ>();
  auto& form = Forms().get<frm_Fiscal_Document_In_Financ>();
  form.Load();
  // The key is set on the loaded form before it is shown, because ShowModal does not return until
  // it closes.
  form.SetFiin_Pkey(key);
  form.ShowModal();
  Forms().unload<frm_Fiscal_Document_In_Financ>();
}

// Opens the purchase order browse restricted to the orders behind the selected note. Number,
// supplier and name come from the row, each with its own column per view, so this works in both
// tabs.
void frm_Fiscal_Document_In_Maint::buy_orders_of_origin() {
  const std::string number =
      vb::Trim(selected_cell(bs::kSynNumber, bs::kAnaNumber).text_or_empty());
  const std::string supplier =
      vb::Trim(selected_cell(bs::kSynSupplier, bs::kAnaSupplier).text_or_empty());
  const std::string name =
      vb::Trim(selected_cell(bs::kSynEmitter, bs::kAnaEmitter).text_or_empty());
  // Counting first avoids opening an empty list and lets the user be told why there is nothing to
  // show.
  if (bs::buy_order_count(Session().Connection(), number, supplier) == 0)
    return info(
        "Nenhum pedido de compra originou esta nota de entrada. Ou ela foi lançada manualmente ou "
        "o pedido de origem foi excluído.");
  Forms().unload<frmProduct_Request_Maintenance>();
  frmProduct_Request_Maintenance& orders = Forms().get<frmProduct_Request_Maintenance>();
  orders.Load();
  orders.txtNota_Entrada.SetText(number);
  // The refresh and clear buttons are switched off, so the user cannot use them to leave the
  // filter set up here.
  orders.cmdRefreshGrid.SetEnabled(false);
  orders.cmdLimpar.SetEnabled(false);
  // The start date is removed so that the browse's own period does not hide older orders of this
  // note.
  orders.dtrPeriodo.SetStartDate(std::nullopt);
  orders.perFornecedor.AddEntry(supplier, name);
  // The handler is called directly, which works although its button is disabled. It has to follow
  // the filter values set above.
  orders.cmdRefreshGrid_Click();
  orders.Show();
}

void frm_Fiscal_Document_In_Maint::labels(const std::string& key) {
  Forms().unload<products::labels::frmEtiquetas_New>();
  auto& form = Forms().get<products::labels::frmEtiquetas_New>();
  form.Load();
  // The key is passed as a quoted SQL literal with inner quotes doubled: AB'1 becomes 'AB''1'.
  // Without the doubling such a key would end the literal early.
  form.Load_By_Fiin("'" + vb::Replace(key, "'", "''") + "'");
  form.ShowModal();
  Forms().unload<products::labels::frmEtiquetas_New>();
}

// Two paths: a note with an inspection requirement is released here, after confirmation and
// authorisation; any other goes to the quarantine release screen.
void frm_Fiscal_Document_In_Maint::release_quarantine(const std::string& key) {
  db::Connection& conn = Session().Connection();
  const auto facts = bs::document_facts(conn, key);
  // A note whose facts cannot be read also takes the screen's path, and the tests below can rely
  // on facts being present.
  if (!facts || !facts->inspection) return stock::open_quarantine_release(key);
  if (ui::MsgBox("A nota fiscal possui requisito de inspeção, confirma liberação?",
                 ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  Cls_Security security;
  security.AddPendencia("Liberação de Inspeção requer autorização", 1,
                        "PERMITE LIBERAR QUARENTENA");
  const std::string memo = "Tentativa de Liberação da Inspeção\r\nNota: " + facts->code +
                           " Série: " + facts->series + "Emitente: " + facts->emitter_alias;
  std::string event;
  // Without the right "PERMITE LIBERAR QUARENTENA" the release ends here, before remarks are asked
  // for.
  if (!security.VerifyPendencias(memo, facts->code, "", event)) return;
  std::optional<std::string> remarks;
  {
    Forms().unload<frmMemo>();
    frmMemo& dialog = Forms().get<frmMemo>();
    dialog.Load();
    dialog.SetCaption("Observações de Inspeção - Preenchimento Opcional");
    dialog.ShowModal();
    // Remarks remain unset when the dialog is dismissed, and are empty text when it is confirmed
    // blank. In both cases the release goes on, since they are optional. The text is copied before
    // the dialog is unloaded.
    if (dialog.Sucess()) remarks = vb::Trim(dialog.txtMemo.Text());
    Forms().unload<frmMemo>();
  }
  // The releasing user is the one who authorised it; without a prompt, the signed-in user.
  const std::string user =
      security.ValidateUserPkey().empty() ? Session().UserKey : security.ValidateUserPkey();
  // False means no release was written because another station had already done it, so the success
  // message must not follow.
  if (!bs::release_inspection(conn, key, user, remarks))
    return info("A inspeção desta nota já foi liberada em outra estação.", ui::vbExclamation);
  info("Liberação realizada com sucesso.");
}

// The lots received with the selected document, dated at its entry; then the offer to release
// its fully lotted quarantine items of a quality-assured supplier.
void frm_Fiscal_Document_In_Maint::inbound_lots(const std::string& key) {
  const auto& open = bs::inbound_browse_services().inbound_lots;
  if (!open) return core::services::show_not_built("Lotes de Entrada");
  std::optional<vb::DateTime> entry;
  // The entry date is read by the synthetic column number for both views; the bar enables this
  // command only in the synthetic tab.
  const vb::Variant date = selected_cell(bs::kSynEntry, bs::kSynEntry);
  // A cell without a valid date leaves entry unset, and the lots are opened without one instead of
  // failing in the conversion.
  if (vb::IsDate(date)) entry = vb::CDate(date);
  open(key, entry);
  stock::Stock_Quarantine().Checar_Liberacao_Automatica_Quarentena(key);
}

void frm_Fiscal_Document_In_Maint::certificates(const std::string& key) {
  // Only the analytic view has one product per row, so only there is the product code passed along
  // with the document. In the synthetic view, or without a selection, it stays empty.
  const std::string product =
      tabNF.Tab() == 1 && !key.empty()
          ? vb::Trim(selected_cell(bs::kAnaCode, bs::kAnaCode).text_or_empty())
          : std::string();
  bs::InboundBrowseServices& services = bs::inbound_browse_services();
  if (!services.certificates) return core::services::show_not_built("Registro de Certificados");
  services.certificates(key, product);
}

void frm_Fiscal_Document_In_Maint::readjust_prices(const std::string& key) {
  std::vector<std::string> items;
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    // The products are read before the form is touched, so a document without any returns without
    // disturbing an open readjustment window.
    items = bs::item_products(Session().Connection(), key);
  }
  if (items.empty()) return;
  Forms().unload<products::frmProduct_Reajuste_Preco>();
  auto& form = Forms().get<products::frmProduct_Reajuste_Preco>();
  // Loading comes before the products are added, and all of them are added before the modal call,
  // which blocks until the user closes the form.
  form.Load();
  // A product on several items is handed over once per item.
  for (const std::string& product : items) form.Add_Product(product);
  form.ShowModal();
  Forms().unload<products::frmProduct_Reajuste_Preco>();
}

}  // namespace purchasing::inbound
