// The requisition console's command bar, its button states and the commands on one
// requisition: new, batch entry, details, attendance, rejection, substitution, deletion,
// attachments, the quotations generated, CSV export and print preview.
#include "core/data/marn_generic_error.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "purchasing/screens/quotations/frmProduct_Quotation_Maint.h"
#include "purchasing/screens/requisitions/frmBuyRequisition.h"
#include "purchasing/screens/requisitions/frmProduct_Requisition_Maint.h"
#include "purchasing/screens/requisitions/frmRequisition_Add.h"
#include "purchasing/screens/requisitions/requisition_substitution.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/Cls_Security.h"
#include "shell/commands/command_catalog.h"

namespace purchasing {

namespace bt = registers::browser_tools;

namespace {

// Habilitar_Botoes does not list this id, so the attachments button keeps its state whatever row
// is selected; Exibir_Anexos accepts an empty key for that reason.
constexpr int kAttachmentsId = 36;

// A bar button: its caption on two lines below the icon (broken at its first blank), the
// whole caption as its tool tip.
ui::CommandBarControl& add_button(ui::CommandBarControls& list, int type, int id,
                                  const char* caption, const char* command, bool group = false) {
  std::string shown = caption;
  // Just the first blank is replaced: "Gerar Pedido de Compra" becomes "Gerar" above "Pedido de
  // Compra", while "Anexos" has no blank and stays on one line.
  if (const auto blank = shown.find(' '); blank != std::string::npos) shown[blank] = '\n';
  ui::CommandBarControl& c = bt::add_bar_control(list, type, id, caption, command, group);
  c.SetCaption(shown);
  c.SetToolTipText(caption);
  return c;
}
// This grant works in reverse: a user who holds it is refused deletion. Both the button state and
// the delete command ask for it through delete_blocked().
constexpr const char* kBlockDelete = "BLOQUEAR BOTÃO EXCLUIR";

// The directive is registered once for every form (no form name), so it is asked that way.
bool delete_blocked() { return Cls_Security().HasFunctionAcess(kBlockDelete); }

}  // namespace

// All of the console's task dialogs go through here and share tskDialog, the title and the footer.
// The result is the button chosen, which callers compare with values such as kTaskYes.
int frmProduct_Requisition_Maint::task(const std::string& instruction, const std::string& content,
                                       int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, 0);
}

bool frmProduct_Requisition_Maint::right(int action) {
  // The right is looked up for this console even when the command opens another form, such as
  // frmBuyRequisition for a new requisition.
  return mod_Cadastro::CheckFormAccess(*this, action);
}

void frmProduct_Requisition_Maint::Montar_Barra_Comandos() {
  // Emptying the bars first lets this method run again without doubling the buttons.
  CommandBars.DeleteAll();
  ui::CommandBar& bar = CommandBars.Add("Cotacao", ui::xtpBarTop);
  // Captions stand below the icons, on two lines, so the whole bar fits the window.
  bar.SetShowTextBelowIcons(true);
  ui::CommandBarControls& c = bar.Controls();
  // Each button carries two identities that must stay in step with other methods: the number, by
  // which bar_control and Habilitar_Botoes find it, and the command word, which
  // CommandBars_Execute compares. The attendance button, for example, is 40 in the first and
  // "Atender" in the second.
  ui::CommandBarControl& add =
      add_button(c, ui::xtpControlSplitButtonPopup, 10, "Nova Requisição", "Novo");
  // The batch entry hangs under the split button's arrow. It bypasses add_button, so its caption
  // stays on one line as a menu entry.
  bt::add_bar_control(add.Controls(), ui::xtpControlButton, 11, "Lançar Requisições em Lote",
                      "Novo_Lote");
  add_button(c, ui::xtpControlButton, 20, "Detalhar Requisição", "Detalhes");
  add_button(c, ui::xtpControlButton, 30, "Excluir Requisição", "Excluir");
  add_button(c, ui::xtpControlButton, 35, "Informar Supervisão", "Supervisao", true);
  add_button(c, ui::xtpControlButton, 37, "Substituir Produto", "Substituir", true);
  add_button(c, ui::xtpControlButton, kAttachmentsId, "Anexos", "Anexos");
  add_button(c, ui::xtpControlButton, 40, "Atender Requisição", "Atender", true);
  add_button(c, ui::xtpControlButton, 50, "Rejeitar Requisição", "Rejeitar");
  add_button(c, ui::xtpControlButton, 60, "Gerar Cotações", "Gerar_CT", true);
  add_button(c, ui::xtpControlButton, 65, "Gerar Pedido de Compra", "Gerar_PC");
  add_button(c, ui::xtpControlButton, 70, "Cotações Geradas", "CT_Emitidos", true);
  add_button(c, ui::xtpControlButton, 80, "Sair", "Sair", true);
}

ui::CommandBarControl* frmProduct_Requisition_Maint::bar_control(int id) {
  // Callers have to test for null: the grid can report a change of selection while no bar exists
  // yet. Bars are counted from 1, so Item(1) is the one Montar_Barra_Comandos adds.
  if (CommandBars.Count() == 0) return nullptr;
  return bt::find_bar_control(CommandBars.Item(1).Controls(), id);
}

// Derives the button states from the first selected row. It has to run after whatever may change
// the selection or the rows, which is why the refresh and the deletion both end with it.
void frmProduct_Requisition_Maint::Habilitar_Botoes() {
  const std::string key = selected_key();
  const bool selected = !key.empty();
  long status = 0;
  if (selected) {
    // A non-empty key means that the first selected row is a requisition and not a group row, so
    // its record can be read without a further test.
    const ui::ReportRecord* record = rptRequisicao.SelectedRows().Row(0).Record();
    const db::Value v = record->Item(kStatus).Value();
    // A status that is missing or not a number counts as 0 instead of raising an error.
    status = v.is_number() ? v.to_long() : 0;
  }
  auto enable = [this](int id, bool on) {
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(on);
  };
  for (int id : {20, 35, 37, 60, 65, 70}) enable(id, selected);
  enable(30, selected && !delete_blocked());
  // Attendance and rejection need a requisition that is still waiting. With an attended one
  // selected, 40 and 50 go grey while details, quotations and the purchase order stay available.
  enable(40, selected && status == requisition_store::kAwaiting);
  enable(50, selected && status == requisition_store::kAwaiting);
}

// Single entry point for the bar and for the double click on a row. The key is read once, before
// the command runs, so a later refresh of the grid cannot change which requisition is meant.
// Commands repeat their own conditions because the button state is just a first barrier, and an
// exception from any of them ends in the one handler below.
void frmProduct_Requisition_Maint::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = selected_key();
  const std::string& command = control.Parameter();
  try {
    if (command == "Novo") {
      if (!right(0)) return;
      // Dropping a leftover instance first makes the form open without values from an earlier use.
      // ShowModal returns when the user closes it, so the refresh after it already sees the new
      // requisition.
      Forms().unload<frmBuyRequisition>();
      Forms().get<frmBuyRequisition>().ShowModal();
      cmdRefreshGrid_Click();
      Forms().unload<frmBuyRequisition>();
    } else if (command == "Novo_Lote") {
      if (!right(0)) return;
      Forms().unload<frmRequisition_Add>();
      frmRequisition_Add& batch = Forms().get<frmRequisition_Add>();
      batch.Load();
      batch.ShowModal();
      Forms().unload<frmRequisition_Add>();
    } else if (command == "Detalhes") {
      if (key.empty()) return;
      Forms().unload<frmBuyRequisition>();
      frmBuyRequisition& form = Forms().get<frmBuyRequisition>();
      // Load runs the form's own setup, so it comes before the key is handed over; both must
      // precede ShowModal, which holds up this code until the window closes.
      form.Load();
      form.VoqLoad(key);
      form.ShowModal();
      Forms().unload<frmBuyRequisition>();
    } else if (command == "Atender" || command == "Rejeitar") {
      if (key.empty() || !right(1)) return;
      attend_or_reject(key, command == "Rejeitar");
    } else if (command == "Gerar_CT") {
      if (!right(1)) return;
      Gerar_Cotacoes();
    } else if (command == "CT_Emitidos") {
      if (!key.empty()) show_quotations(key);
    } else if (command == "Supervisao") {
      // A marked row is enough here, even with no row selected; the key may then be empty when it
      // is passed on.
      if (key.empty() && !Existe_Marcada()) return;
      Informar_Supervisao(key);
      cmdRefreshGrid_Click();
    } else if (command == "Substituir") {
      if (key.empty() || !right(1)) return;
      // The grid is read again before the success message, so the new product is already visible
      // behind the dialog. When Substituir returns false neither step happens.
      if (Substituir(key)) {
        cmdRefreshGrid_Click();
        task("Substituir Produto", "Substituição efetuada com sucesso!", Voq_Proc::kTaskOk,
             Voq_Proc::kTaskIconInformation);
      }
    } else if (command == "Gerar_PC") {
      if (!right(0)) return;
      Gerar_Pedido_Compra();
    } else if (command == "Excluir") {
      if (key.empty()) return;
      // The right is checked here too: a disabled button is not the only way to this command.
      if (delete_blocked()) {
        ui::MsgBox("Você não possui permissão para excluir requisições.", ui::vbExclamation,
                   core::kAppTitle);
        return;
      }
      if (!right(3)) return;
      remove_selected();
    } else if (command == "Anexos") {
      Exibir_Anexos(key);
    } else if (command == "Sair") {
      Unload();
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmProduct_Requisition_Maint.CommandBars_Execute()");
  }
}

// Attendance and rejection follow one path: confirm, fetch what is still pending, record the
// outcome. They differ in their texts and in the last argument of the recording call.
void frmProduct_Requisition_Maint::attend_or_reject(const std::string& key, bool reject) {
  const char* instruction = reject ? "Rejeitar Requisição" : "Atender Requisição";
  if (task(instruction,
           reject ? "Confirma rejeição a esta requisição?"
                  : "Confirma o atendimento manual a esta requisição? Caso a requisição tenha "
                    "sido gerada por item em pedido de venda, este produto poderá seguir no "
                    "processo de faturamento.",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  Cls_Buy_Requisition requisition;
  vb::Currency pending;
  // A true result comes with the pending amount in `pending`. The check asks the data and not the
  // grid, because the row shown may be older than the last change made elsewhere.
  if (!requisition.Get_Requisition_Pendent_ByReq(key, pending)) {
    task(instruction, "Esta requisição não possui pendência a ser atendida ou rejeitada.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  // The whole pending amount is settled at once; there is no partial attendance from this command.
  const bool done = requisition.Add_Requisition_Liberation_New(
      key, pending, reject ? "Rejeitada Manualmente" : "Atendido Manualmente", {}, reject ? 3 : -1);
  if (done)
    task(instruction, reject ? "Requisição rejeitada!" : "Requisição atendida!", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
  else
    task(instruction,
         reject ? "Não foi possível rejeitar esta requisição."
                : "Não foi possível atender esta requisição!",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
}

void frmProduct_Requisition_Maint::remove_selected() {
  if (task("Excluir Requisição", "Confirma a exclusão da requisição?", Voq_Proc::kTaskYesNo,
           Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  ui::ReportRecord* record = rptRequisicao.SelectedRows().Row(0).Record();
  // The deletion comes before the grid is touched: if it throws, the row stays on screen and
  // CommandBars_Execute handles the error.
  Cls_Buy_Requisition().Delete(bt::key_of(*record, {kMark, kKey}));
  // A record is removed from the list that owns it, the children of its parent or the top level of
  // the grid, because Index() counts within that list.
  ui::ReportRecords& list =
      record->ParentRecord() ? record->ParentRecord()->Childs() : rptRequisicao.Records();
  list.RemoveAt(record->Index());
  // Rows are drawn from the records, so the grid must be populated again for the row to vanish.
  // The selection may have moved by then, and the buttons are worked out anew.
  rptRequisicao.Populate();
  Habilitar_Botoes();
}

bool frmProduct_Requisition_Maint::Substituir(const std::string& key) {
  return substitute_requisition_product(key, "frmProduct_Requisition_Maint.Substituir()");
}

void frmProduct_Requisition_Maint::show_quotations(const std::string& key) {
  // The quotations of the marked requisitions, else of the selected one, whatever their dates,
  // positions and documents.
  std::vector<std::string> numbers;
  for (const ui::ReportRecord* r : marked_records())
    numbers.push_back(vb::Trim(r->Item(kNumber).Value().text_or_empty()));
  // The selected row counts only when nothing is marked: with two rows marked and a third
  // selected, the two marked numbers are used.
  if (numbers.empty() && !key.empty())
    numbers.push_back(vb::Trim(bt::selected_text(rptRequisicao, kNumber)));
  using quotations::frmProduct_Quotation_Maint;
  // A quotation console that is already open is closed first, so filters set in it earlier cannot
  // narrow this search.
  Forms().unload<frmProduct_Quotation_Maint>();
  frmProduct_Quotation_Maint& console = Forms().get<frmProduct_Quotation_Maint>();
  // Loading must precede the filter settings below, or the form's own load step could overwrite
  // them afterwards.
  console.Load();
  console.drgCadastro.SetStartDate(std::nullopt);
  console.optPC_Todas.SetValue(true);
  console.optPosicao_Todas.SetValue(true);
  console.optSC_Todas.SetValue(true);
  for (const std::string& n : numbers) console.cboRequisicao.AddItem(n);
  // Selects the number added last. If the list is empty this gives -1, which means no selection.
  console.cboRequisicao.SetListIndex(console.cboRequisicao.ListCount() - 1);
  // Show does not wait for the window to close, unlike ShowModal, so the search on the next line
  // runs straight away.
  console.Show();
  console.cmdRefreshGrid_Click();
}

void frmProduct_Requisition_Maint::Exibir_Anexos(const std::string& key) {
  // The grid's key is exchanged for the numeric id that the message carries. Without a key no
  // query is made, and a requisition that is not found sends an empty id.
  const requisition_store::RowFacts facts =
      key.empty() ? requisition_store::RowFacts{}
                  : requisition_store::facts_of(Session().Connection(), key);
  const std::string id = facts.found ? std::to_string(facts.id) : std::string();
  std::string message_id, error;
  Cls_Interop interop;
  // The message box needs both a false result and an error text that is not blank.
  if (!interop.Send_Message(Cls_Interop::kModuloConector, interop_subjects::REQU_ANEXOS, message_id,
                            "", id, error, "", false) &&
      !vb::Trim(error).empty())
    ui::MsgBox("Ocorreu um erro durante a chamada:\n\n" + error, ui::vbExclamation,
               core::kAppTitle);
}

void frmProduct_Requisition_Maint::cmdExportCSV_Click() {
  // The confirmation depends on the result of the export, so a false return shows no message here.
  if (bt::export_csv(rptRequisicao))
    task("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
}

void frmProduct_Requisition_Maint::cmdRptPreview_Click() {
  grid_print::print_grid(rptRequisicao, "Manutenção de Cotações de Produtos e Serviços");
}

}  // namespace purchasing
