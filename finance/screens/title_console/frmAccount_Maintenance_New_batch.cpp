// The commands on the marked titles that the console saves itself: the batch change of their
// data and the classified receipt.
#include <exception>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/cheques/cheque_dialogs.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "finance/title_console/classified_receipt.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "registers/finance/mass_change_titles.h"
#include "registers/screens/finance/frmAccount_Position_New.h"

namespace tc = finance::title_console;
namespace col = finance::title_console::col;

namespace {

// Reads the net value from the grid cell with two decimals. Text that can't be parsed counts as
// zero, so the checks for a value above zero refuse that title.
vb::Currency shown_net(const ui::ReportRecord& r) {
  return vb::Currency::parse(Marn_Generic::SqlNumber(r.Item(col::kValorLiquido).Value(), 2))
      .value_or(vb::Currency());
}

}  // namespace

// Collects the new data in a modal form and applies it to the marked titles in one call. It needs
// a single nature, so nature 0 ends it at once.
void frmAccount_Maintenance_New::Alterar_Lote() {
  const int nature = Natureza();
  if (nature == 0) return;
  Forms().unload<frmAccount_Position_New>();
  frmAccount_Position_New& f = Forms().get<frmAccount_Position_New>();
  f.SetNatureza(nature);
  f.ShowModal();
  // The answer and the changes are copied out before the form is unloaded, because f must not be
  // used after that. Unloading before the test also covers a cancelled form.
  const bool confirmed = f.Sucess();
  const registers::mass_change::Changes changes = f.Changes();
  Forms().unload<frmAccount_Position_New>();
  if (!confirmed) return;
  const std::vector<std::string> keys = marked_keys();
  if (!keys.empty()) {
    try {
      // Every marked title changes, or none does.
      registers::mass_change::apply(changes, nature, keys);
    } catch (const std::exception& e) {
      // On failure the method ends without refreshing, so the grid stays as the user left it.
      task("Alteração em Lote", std::string("Nenhum título foi alterado: ") + e.what(),
           Voq_Proc::kTaskIconError);
      return;
    }
  }
  cmdRefreshGrid_Click();
}

// Gathers the titles, checks them, asks for the receipt and, if needed, the bank data, and only
// then posts everything in one call. Each early return before that call leaves the data unchanged.
void frmAccount_Maintenance_New::Receber_Classificado() {
  if (Natureza() != 2) return;
  std::vector<tc::ReceiptTitle> titles;
  const std::vector<ui::ReportRecord*> marked = marked_records();
  const tc::ReceiptCodes codes = tc::receipt_codes();
  // With no marks the selected title is received alone, and no grouping code is required.
  if (marked.empty()) {
    const std::string key = current_key();
    if (key.empty()) return;
    const ui::ReportRecord* r = rptTitulo.SelectedRows().Row(0).Record();
    if (shown_net(*r) <= vb::Currency())
      return task("Seleção Inválida",
                  "O título selecionado para baixa precisa possuir Valor Líquido maior que zero.",
                  Voq_Proc::kTaskIconWarning);
    titles.push_back({key, shown_net(*r)});
  } else {
    // Even a single marked title takes this branch and so needs the grouping code.
    if (codes.grouping.empty())
      return task("Configuração Incompleta",
                  "Para receber classificado vários títulos ao mesmo tempo, é necessário que um "
                  "movimento de Baixa por Renegociação/Agrupamento esteja configurado no sistema.",
                  Voq_Proc::kTaskIconWarning);
    // The loop pairs keys[i] with marked[i], so both lists must hold the same titles in the same
    // order.
    const std::vector<std::string> keys = marked_keys();
    // The count tests in the loop come before at(), which throws for a key that the map lacks.
    const std::map<std::string, std::string> parties = tc::party_codes(2, keys);
    for (size_t i = 0; i < marked.size(); ++i) {
      if (shown_net(*marked[i]) <= vb::Currency())
        return task("Seleção Inválida",
                    "Todos os títulos selecionados para baixa precisam possuir Valor Líquido "
                    "maior que zero.",
                    Voq_Proc::kTaskIconWarning);
      // The customer compared by its key, so two customers of one code never pass.
      if (parties.count(keys[i]) && parties.count(keys[0]) &&
          parties.at(keys[i]) != parties.at(keys[0]))
        return task("Seleção Inválida", "Todos os títulos devem pertencer ao mesmo sacado.",
                    Voq_Proc::kTaskIconWarning);
      titles.push_back({vb::Trim(keys[i]), shown_net(*marked[i])});
    }
  }
  // The dialog gets the sum of the net values: 100.00 and 50.50 give 150.50.
  vb::Currency total;
  for (const tc::ReceiptTitle& t : titles) total += t.net;
  const finance::cheques::ClassifiedReceiptDialog& dialog =
      finance::cheques::classified_receipt_dialog();
  // The dialog is a replaceable function; when none is set the command ends quietly. An empty
  // receipt below means that the user gave none.
  if (!dialog) return;
  const std::optional<finance::cheques::ClassifiedReceipt> receipt = dialog(total, "");
  if (!receipt) return;
  // The bank movement is asked before the transaction opens: no dialog waits inside it.
  std::optional<finance::BankMovementParameters> bank;
  if (codes.receipt_moves_bank) {
    const finance::BankParametersSource& ask = finance::bank_parameters_source();
    if (ask) {
      finance::BankMovementRequest request;
      request.title_nature = 2;
      // The request names a title only when there is exactly one; for several the field stays
      // empty.
      request.title = titles.size() == 1 ? titles.front().key : std::string();
      request.direction = 1;
      // The bank moves what is really received: a total of 150.50 with a discount of 10.00 asks
      // for 140.50.
      request.amount = total - receipt->discount;
      request.cheques_allowed = false;
      bank = ask(request);
    }
    // Reached when the user gives no parameters and also when no source is set. Nothing has been
    // posted yet.
    if (!bank)
      return task("Cancelamento",
                  "Você não especificou os parâmetros bancários para baixa e o processo foi "
                  "cancelado.",
                  Voq_Proc::kTaskIconWarning);
  }
  const tc::ReceiptOutcome outcome = tc::receive_classified(titles, *receipt, codes, bank);
  // A refused receipt shows the texts of the outcome and skips the refresh.
  if (!outcome.done) return task(outcome.instruction, outcome.message, Voq_Proc::kTaskIconWarning);
  cmdRefreshGrid_Click();
  task("Recebimento Concluído", "Recebimento classificado concluído com sucesso!",
       Voq_Proc::kTaskIconInformation);
}
