/*
 * Ties the bank screens to the rest of the program in two ways. Command names are registered with
 * functions that show a form or start a manual entry, and the slots through which the finance
 * engine and the cash desk ask for bank dialogs are filled with this area's functions. Registering
 * the commands also fills the slots, so one call at start does both. The move of a single movement
 * stands apart: it runs its own modal dialog and reports the outcome to its caller.
 */
#include "finance/screens/banks/bank_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/screens/banks/Cls_Bank_Account.h"
#include "finance/screens/banks/frmBank_Account.h"
#include "finance/screens/banks/frmBank_Account_Moviment_Batch.h"
#include "finance/screens/banks/frmBank_Account_Transfer.h"
#include "finance/screens/banks/frmBank_Report.h"
#include "finance/screens/banks/frmBank_Transfer.h"
#include "finance/screens/banks/frmCash_Flow.h"
#include "finance/screens/banks/frmCash_Flow_Group.h"
#include "finance/screens/banks/frmTransfer_BankAccount_Maintenance.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "sales/counter_sale/cash_desk_hooks.h"
#include "shell/commands/command_registry.h"

namespace finance::banks {

namespace {

// Each register is one shared instance, shown without modality.
template <class F>
void show_single() {
  Forms().get<F>().Show();
}

}  // namespace

void add_bank_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Contas_Bancarias", show_single<frmBank_Account>);
  registry.add("CALL_Financ_Lancto_Bancarios", &manual_bank_entry);
  registry.add("CALL_Cadastro_FC", show_single<frmCash_Flow>);
  registry.add("CALL_Cadastro_Grupos_FC", show_single<frmCash_Flow_Group>);
  registry.add("CALL_Financ_Transferencia", show_single<frmBank_Transfer>);
  registry.add("CALL_Rpt_Extratos", show_single<frmBank_Report>);
  registry.add("CALL_Financ_Manut_Transferencias",
               show_single<frmTransfer_BankAccount_Maintenance>);
  install_bank_movement_sources();
}

// Each slot is simply assigned, so a second call leaves the same functions in place.
void install_bank_movement_sources() {
  bank_parameters_source() = &ask_bank_movement;
  batch_bank_source() = &ask_batch_movements;
  // The cash desk's transfer between bank accounts, the form's one instance shown modeless.
  sales::cash_desk::cash_desk_screens().bank_transfer = [] {
    Forms().get<frmBank_Transfer>().Show();
  };
}

bool move_bank_movement(const std::string& bamo_pkey) {
  frmBank_Account_Transfer& f = Forms().renew<frmBank_Account_Transfer>();
  f.Load();
  if (!f.VoqLoad(bamo_pkey)) {
    Forms().unload<frmBank_Account_Transfer>();
    ui::MsgBox("Não foi possível localizar o movimento na origem.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  f.ShowModal();
  // The answer is copied out before the unload, because `f` refers to the form instance being
  // unloaded and must not be read afterwards.
  const bool moved = f.Sucess();
  Forms().unload<frmBank_Account_Transfer>();
  return moved;
}

}  // namespace finance::banks
