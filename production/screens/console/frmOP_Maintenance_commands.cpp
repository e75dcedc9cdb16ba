// frmOP_Maintenance: the command bar and the commands on orders and programmings: a new order
// and the selected one opened for changes, postings, the manual appointment, the routing sheet,
// cascade orders, the cost recalculation and the two prints.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/checks/mod_OP.h"
#include "production/console/console_dialogs.h"
#include "production/console/console_store.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "production/orders/order_posting.h"
#include "production/screens/console/frmOP_Maintenance.h"
#include "production/screens/console/frmOP_Report.h"
#include "production/screens/orders/frmOP_open.h"
#include "production/screens/routings/frmCritical_Process_Flow_AddEvent_New.h"
#include "security/rights/Cls_Security.h"

namespace production {

// Turns a click on the command bar into an action: build_command_bar stores a key in each control,
// and CommandBars_Execute compares that key to pick the branch. A branch gathers its targets from
// the grids, ticked rows first and the selected row otherwise, then runs the checks and questions
// it needs and calls the dialog, posting, costing or report code. Dialogs are reached through
// callbacks kept in the session state, and an empty callback makes the command end quietly.
// Commands that may have changed data reload the list afterwards. The consult grid's buttons work
// differently, by driving the filter panel and the tabs or by starting a timer.
ConsoleDialogs& console_dialogs() { return Session().State<ConsoleDialogs>(); }

using namespace console;

namespace {

// Used both as the menu caption and inside the log text handed to Gerar_Cascata, so rewording it
// also changes what later cascades record.
constexpr const char* kCascadeSaldo =
    "Gerar OP em Cacasta partindo da OP selecionada - (APENAS SALDO FALTANTE)";
constexpr const char* kCascadeCompleta =
    "Gerar OP em Cacasta partindo da OP selecionada - (ESTRUTURA COMPLETA)";
constexpr const char* kRecalcTitle = "Recálculo de Custo";

struct Command {
  const char* caption;
  const char* key;
  bool needs_order;
};

// Any answer other than Yes counts as a refusal.
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbQuestion | ui::vbYesNo, core::kAppTitle) == ui::vbYes;
}

// The records of the grid's data rows in display order (group rows passed over).
std::vector<ui::ReportRecord*> data_records(const ui::ReportControl& grid) {
  // The pointers refer to records of the grid. Callers copy the keys out as strings before they
  // run something that reloads it, and new callers must do the same.
  std::vector<ui::ReportRecord*> out;
  const ui::ReportRows& rows = grid.Rows();
  // Skipping group rows lets callers use the records without a null test while the user has the
  // grid grouped.
  for (int i = 0; i < rows.Count(); ++i)
    if (!rows.Row(i).GroupRow()) out.push_back(rows.Row(i).Record());
  return out;
}

ui::ReportRecord* first_selected(ui::ReportControl& grid) {
  // Callers test the result for null, which covers an empty selection as well as a selected row
  // without a record.
  if (grid.SelectedRows().Count() == 0) return nullptr;
  return grid.SelectedRows().Row(0).Record();
}

}  // namespace

void frmOP_Maintenance::build_command_bar() {
  // Starting from an empty set keeps a second call from adding another bar, and it keeps this bar
  // at Item(1), where Atualizar_Comandos looks for it.
  CommandBars.DeleteAll();
  ui::CommandBar& bar = CommandBars.Add("OP", ui::xtpBarTop);
  bar.SetShowTextBelowIcons(true);
  ui::CommandBarControls& top = bar.Controls();
  // The id is raised before use, so \"Nova OP\" gets 20, \"Detalhes da OP\" 30 and the first entry
  // inside \"Produção\" 60. Inserting a command renumbers those after it, which does not matter to
  // CommandBars_Execute because it goes by the key.
  int id = 10;
  const auto add = [&](ui::CommandBarControls& list, int type, const char* caption,
                       const char* key) -> ui::CommandBarControl& {
    ui::CommandBarControl& c = list.Add(type, id += 10, caption);
    // The key is the link to CommandBars_Execute: a button whose key has no branch there does
    // nothing when clicked.
    c.SetParameter(key);
    c.SetStyle(ui::xtpButtonIconAndCaption);
    return c;
  };
  // A new order, and the selected one opened for changes (its components picked, programmed
  // and posted there).
  add(top, ui::xtpControlButton, "Nova OP", "Novo");
  add(top, ui::xtpControlButton, "Detalhes da OP", "Detalhes");
  add(top, ui::xtpControlButton, "Baixar Programação", "Baixar");
  // The keys of the popups have no branch of their own. They serve Atualizar_Comandos, which
  // enables or disables a popup together with the commands under it.
  ui::CommandBarControl& order = add(top, ui::xtpControlPopup, "Produção", "Producao");
  add(order.Controls(), ui::xtpControlButton, "Apontamento Manual", "Apontar");
  add(order.Controls(), ui::xtpControlButton, "Apontamento Manual em Lote", "Apontar_Manual_Lote");
  add(order.Controls(), ui::xtpControlButton, "Programar Produção e Baixar Automaticamente",
      "Programar_e_Baixar");
  add(order.Controls(), ui::xtpControlButton, "Ficha Circulante", "Ficha_Circulante");
  add(order.Controls(), ui::xtpControlButton, "Detalhes do Apontamento", "Detalhes_Apontamento");
  add(order.Controls(), ui::xtpControlButton, "Necessidade de Componentes Diretos",
      "Capacidade_Necessidade_Direta");
  add(order.Controls(), ui::xtpControlButton, "Necessidade de Componentes Finais (Recursivo)",
      "Capacidade_Necessidade_Recursiva");
  ui::CommandBarControl& cascade = add(top, ui::xtpControlPopup, "Gerar OP em Cascata", "Cascata");
  add(cascade.Controls(), ui::xtpControlButton, kCascadeSaldo, "Gerar_Cascata_Saldo");
  add(cascade.Controls(), ui::xtpControlButton, kCascadeCompleta, "Gerar_Cascata_Completa");
  ui::CommandBarControl& recalc = add(top, ui::xtpControlPopup, kRecalcTitle, "Recalcular_OP");
  add(recalc.Controls(), ui::xtpControlButton, "Recalcular baseado no Custo MÉDIO",
      "Recalcular_OP_Medio");
  add(recalc.Controls(), ui::xtpControlButton, "Recalcular baseado no Custo de REPOSIÇÃO",
      "Recalcular_OP_Reposicao");
  add(recalc.Controls(), ui::xtpControlButton, "Imprimir Relatório de Custo de Produção",
      "Recalcular_OP_Print");
  ui::CommandBarControl& prints = add(top, ui::xtpControlPopup, "Relatórios", "Relatorios");
  add(prints.Controls(), ui::xtpControlButton, "Resumo de Separações Pendentes",
      "Print_Separacao_Pendente");
  add(prints.Controls(), ui::xtpControlButton, "Relatórios de Ordens de Produção", "OP_Report");
}

// Only the top level is visited. Commands that can work from ticked programmings or need no order
// stay enabled and check their targets when they run.
void frmOP_Maintenance::Atualizar_Comandos() {
  const bool order = !selected_order().empty();
  if (CommandBars.Count() == 0) return;
  ui::CommandBarControls& top = CommandBars.Item(1).Controls();
  // Command bar items count from 1 up to and including Count(), unlike grid rows, which start at
  // 0.
  for (int i = 1; i <= top.Count(); ++i) {
    const std::string& key = top.Item(i).Parameter();
    if (key == "Producao" || key == "Cascata" || key == "Detalhes") top.Item(i).SetEnabled(order);
  }
}

// Shows the refusal itself, so callers simply return on false. Gerar_Cascata does not use it,
// because it needs the right to include rather than the right to edit.
bool frmOP_Maintenance::may_change() {
  if (Cls_Security().rights_on_form("frmOP_Maintenance", Session().UserKey).Edicao) return true;
  ui::MsgBox("Você não tem Privilégios para Executar esta Operação!", ui::vbExclamation,
             core::kAppTitle);
  return false;
}

void frmOP_Maintenance::task(const std::string& instruction, const std::string& text) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, text, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, 0);
}

bool frmOP_Maintenance::task_confirm(const std::string& instruction, const std::string& text) {
  // Closing the dialog without choosing Yes is taken as No, so the calling command stops.
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, text, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                                  Voq_Proc::kTaskIconInformation, 0) == Voq_Proc::kTaskYes;
}

void frmOP_Maintenance::export_csv(ui::ReportControl& grid) {
  if (!Cls_CodeJock::MayExport()) return;
  ui::CommonDialog& dialog = cdlDialog;
  dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // The dialog object is reused, and a cancelled dialog can leave the previous name in place.
  // Clearing it first lets the empty test below recognise a cancel instead of overwriting the last
  // export.
  dialog.SetFileName("");
  dialog.ShowSave();
  std::string path = dialog.FileName();
  if (dialog.FileTitle().empty() || path.empty()) return;
  ui::BusyPointer busy;
  // The message depends on the writer's result, so a failed export is not announced as done.
  if (Cls_CodeJock().ExportCSV(grid, path))
    task("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!");
}

void frmOP_Maintenance::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = control.Parameter();
  // Taken as a copy before a branch runs, because dialogs and reloads can move the selection. It
  // comes from the visible tab and is empty when nothing is selected there.
  const std::string order = selected_order();
  if (key == "Novo") {
    show_new_production_order();
    RefreshGrid();
  } else if (key == "Detalhes") {
    if (order.empty()) return;
    show_production_order(order, true);
    RefreshGrid();
  } else if (key == "Apontar") {
    if (!order.empty()) Abrir_Apontamento_Manual(order);
  } else if (key == "Detalhes_Apontamento") {
    // The appointment selected on the appointments tab; the tab is reloaded afterwards.
    ui::ReportRecord* r = tabOp.Tab() == 2 ? first_selected(rptOP_Apon) : nullptr;
    // The key is read only while tab 2 is showing; on another tab it stays empty and the command
    // ends.
    const std::string prmd =
        r ? r->Item(appointments::kAppointmentKey).Value().text_or_empty() : std::string();
    if (prmd.empty() || !console_dialogs().appointment_detail) return;
    console_dialogs().appointment_detail(prmd);
    RefreshGrid();
  } else if (key == "Apontar_Manual_Lote") {
    // The orders ticked in the synthetic list, or the selected one.
    std::vector<std::string> orders;
    // Ticks in the synthetic list count even when another tab is showing, and they win over the
    // selection. With two orders ticked and a third selected, the dialog gets the two; with none
    // ticked it gets the selected one.
    for (ui::ReportRecord* r : data_records(rptOP))
      if (r->Item(0).Checked())
        orders.push_back(r->Item(synthetic::kOrderKey).Value().text_or_empty());
    if (orders.empty() && !order.empty()) orders.push_back(order);
    if (orders.empty() || !console_dialogs().multiple_appointments) return;
    console_dialogs().multiple_appointments(orders);
    RefreshGrid();
  } else if (key == "Capacidade_Necessidade_Direta" || key == "Capacidade_Necessidade_Recursiva") {
    // The orders ticked in the synthetic list, or its selected order.
    if (tabOp.Tab() != 0) {
      ui::MsgBox("Opção disponível apenas na listagem sintética de OP", ui::vbExclamation,
                 core::kAppTitle);
      return;
    }
    std::vector<std::string> orders;
    for (ui::ReportRecord* r : data_records(rptOP))
      if (r->Item(0).Checked())
        orders.push_back(r->Item(synthetic::kOrderKey).Value().text_or_empty());
    // The tab test above guarantees that this fallback order comes from the synthetic list itself.
    if (orders.empty() && !order.empty()) orders.push_back(order);
    if (orders.empty()) return;
    mod_OP::Show_Capacidade_Necessidade(orders, key == "Capacidade_Necessidade_Recursiva");
  } else if (key == "Baixar") {
    // The right is tested before the targets are gathered, so a user without it is not asked to
    // confirm a posting that could not go ahead.
    if (!may_change()) return;
    std::vector<std::pair<std::string, std::string>> list;
    if (Possui_Marcados()) {
      list = marked_programmings();
    } else if (ui::ReportRecord* r = first_selected(rptOP_Prog); r != nullptr) {
      // Order and programming travel together: the programming is what gets posted, and the order
      // supplies the stock data and the number shown for a failure.
      list.push_back({r->Item(programmings::kOrderKey).Value().text_or_empty(),
                      r->Item(programmings::kProgrammingKey).Value().text_or_empty()});
    }
    if (list.empty()) return;
    if (!ask("Confirma baixa das programações marcadas? ATENÇÃO: Programações já baixadas serão "
             "ignoradas."))
      return;
    std::vector<std::string> failed;
    {
      // Busy only while several are posted without the dialog; one goes to the dialog.
      std::optional<Marn_Generic::BusyWork> busy;
      if (list.size() > 1) busy.emplace("Aguarde...");
      for (const auto& [pror, prom] : list)
        if (!Baixar_Programacao(pror, prom, false, list.size() > 1)) {
          const std::optional<OrderFacts> facts = order_facts(pror);
          // If the order cannot be read, its key is listed instead, so the count and the list in
          // the message still agree.
          failed.push_back(facts ? facts->number : pror);
        }
    }
    // The block above has closed, so the busy state is over before the reload and before the
    // message waits for the user.
    RefreshGrid();
    if (!failed.empty())
      ui::MsgBox("Atenção, das " + std::to_string(list.size()) + " programações selecionadas, " +
                     std::to_string(failed.size()) +
                     " programações não puderam ser baixadas: " + vb::Join(failed, ", "),
                 ui::vbExclamation, core::kAppTitle);
  } else if (key == "Programar_e_Baixar") {
    if (order.empty() || !may_change()) return;
    const auto& programming = console_dialogs().programming;
    if (!programming) return;
    // An absent or an empty key both mean that there is no programming to post.
    const std::optional<std::string> prom = programming(order);
    if (!prom || prom->empty()) return;
    // Asks for the success message and the posting dialog. The result is not needed, since the
    // list is reloaded either way: the programming step has already returned a programming, even
    // if its posting is cancelled.
    Baixar_Programacao(order, *prom, true, false);
    RefreshGrid();
  } else if (key == "Ficha_Circulante") {
    // The component check comes first, and a false result keeps the routing sheet closed.
    if (!order.empty() && mod_OP::Validar_Componentes_Ativos(order)) Abrir_Ficha_Circulante(order);
  } else if (key == "Gerar_Cascata_Saldo" || key == "Gerar_Cascata_Completa") {
    if (order.empty()) return;
    const bool whole = key == "Gerar_Cascata_Completa";
    // The log names the menu option by its caption, so the generated orders can be traced to the
    // choice that made them.
    const std::string log = std::string("OP Gerada via Manutenção de OP na opção \"") +
                            (whole ? kCascadeCompleta : kCascadeSaldo) + "\"";
    // New orders show up in the synthetic list, so it is the one reloaded, and only when it is the
    // visible tab and the cascade succeeded.
    if (Gerar_Cascata(order, whole, log) && tabOp.Tab() == 0) Carregar_Sintetico();
  } else if (key == "Recalcular_OP_Medio" || key == "Recalcular_OP_Reposicao") {
    Recalcular_Custo_Programacoes(key == "Recalcular_OP_Medio");
  } else if (key == "Recalcular_OP_Print") {
    Imprimir_Custo_Fabricacao();
  } else if (key == "Print_Separacao_Pendente") {
    Imprimir_Separacoes_Pendentes();
  } else if (key == "OP_Report") {
    Forms().get<frmOP_Report>().Show();
  }
}

bool frmOP_Maintenance::Possui_Marcados() {
  // Two tabs have a tick column that matters here. On the others the grid is null and the answer
  // is false, even if ticks remain in a hidden grid.
  ui::ReportControl* grid = tabOp.Tab() == 0 ? &rptOP : tabOp.Tab() == 3 ? &rptOP_Prog : nullptr;
  if (grid == nullptr) return false;
  for (ui::ReportRecord* r : data_records(*grid))
    if (r->Item(0).Checked()) return true;
  return false;
}

std::vector<std::pair<std::string, std::string>> frmOP_Maintenance::marked_programmings() {
  std::vector<std::pair<std::string, std::string>> out;
  // Reads the programmings grid whatever tab is showing. The result is a list of copied strings,
  // so it survives the reload that follows a posting.
  for (ui::ReportRecord* r : data_records(rptOP_Prog))
    if (r->Item(programmings::kMark).Checked())
      out.push_back({r->Item(programmings::kOrderKey).Value().text_or_empty(),
                     r->Item(programmings::kProgrammingKey).Value().text_or_empty()});
  return out;
}

void frmOP_Maintenance::cmdMarcar_Progr_Click() {
  Cls_CodeJock().Marcar(rptOP_Prog, programmings::kMark);
  // Ticks set by code go through this handler, so the command states are brought up to date here
  // as well.
  Atualizar_Comandos();
}

void frmOP_Maintenance::cmdDesmarcar_Progr_Click() {
  Cls_CodeJock().Desmarcar(rptOP_Prog, programmings::kMark);
  Atualizar_Comandos();
}

void frmOP_Maintenance::cmdGroup_SubTotal_Click() {
  Cls_CodeJock c;
  // These are positions in the appointments grid and must follow its column layout. Column 17 is
  // registered separately below because it needs the currency format.
  for (int col : {19, 11, 12, 13, 14})
    c.AddGroupSubTotal(rptOP_Apon, static_cast<short>(col), "STANDARD");
  c.AddGroupSubTotal(rptOP_Apon, 17, "CURRENCY");
  // The columns are registered on this same object first; the subtotals are then built from them
  // in one pass.
  c.DoGroupSubtotal(rptOP_Apon);
}

void frmOP_Maintenance::Abrir_Apontamento_Manual(const std::string& sPror_Pkey) {
  // The dialog works by order number, so the key is translated here, and an order that no longer
  // exists ends the command.
  const std::optional<OrderFacts> facts = order_facts(sPror_Pkey);
  if (!facts || !console_dialogs().free_appointments) return;
  console_dialogs().free_appointments(facts->number);
}

bool frmOP_Maintenance::Baixar_Programacao(const std::string& sPror_Pkey,
                                           const std::string& sProm_Pkey, bool bMensagem_Sucesso,
                                           bool bBaixar_Automatico) {
  // Both ways of posting leave their outcome here, and an empty value is the single sign that
  // there is nothing to post.
  std::optional<PostingAnswer> answer;
  if (bBaixar_Automatico) {
    if (console_dialogs().automatic_posting)
      answer = console_dialogs().automatic_posting(sProm_Pkey, Marn_Generic::GetServerDate());
    // An automatic answer without a positive quantity is dropped. A produced value of 0 therefore
    // makes the method return false, and a batch counts that programming among its failures.
    if (answer && answer->produced <= 0) answer.reset();
  } else if (order_form_dialogs().posting) {
    answer = order_form_dialogs().posting(sProm_Pkey);
  }
  if (!answer) return false;
  // Read after the dialog has closed, so the wip and finished values handed to the posting are not
  // older than the user's answer.
  const std::optional<OrderFacts> facts = order_facts(sPror_Pkey);
  if (!facts) return false;
  bool posted = false;
  try {
    // An exception is reported and turned into false here, which lets the loop over several
    // programmings go on to the next one.
    posted = post_console_programming(Session().Connection(), sProm_Pkey, *answer, facts->wip,
                                      facts->finished);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmOP_Maintenance.Baixar_Programacao()");
    return false;
  }
  // A posting can also come back false without an exception; no success message appears then, and
  // the caller learns of it through the result.
  if (posted && bMensagem_Sucesso)
    ui::MsgBox(
        "Processo fabril concluído com sucesso. Para confirmar saldos e custos do produto acabado "
        "e componentes utilizados, verifique a posição dos mesmos através da Ficha Kardex.",
        ui::vbInformation, core::kAppTitle);
  return posted;
}

void frmOP_Maintenance::Abrir_Ficha_Circulante(const std::string& sPror_Pkey) {
  // The sheet is opened on the order's first programming, as there is no way to choose another
  // from this command.
  if (order_form_dialogs().routing_sequence)
    order_form_dialogs().routing_sequence(sPror_Pkey, first_programming(sPror_Pkey));
}

bool frmOP_Maintenance::Gerar_Cascata(const std::string& sPror_Pkey, bool bEstrutura_Completa,
                                      const std::string& sLog) {
  const std::optional<OrderFacts> facts = order_facts(sPror_Pkey);
  if (!facts) return false;
  // A dot in the classification marks an order created below another. InStr gives a position
  // counted from 1, or 0 when absent: \"12\" gives 0 and goes on, while \"12.1\" gives 3 and is
  // refused.
  if (vb::InStr(facts->classification, ".") > 0) {
    ui::MsgBox(
        "Apenas OP iniciais (que não foram geradas a em cascata a partir de uma OP superior) "
        "podem ser desdobradas.",
        ui::vbExclamation, core::kAppTitle);
    return false;
  }
  const std::string question =
      bEstrutura_Completa
          ? "Confirma geração das Ordens de Produção em cascata (ESTRUTURA COMPLETA)?\r\n\r\nAs "
            "ordens filhas serão abertas seguindo a quantidade total prevista na ficha técnica "
            "do item pai, independentemente da posição de saldo atual."
          : "Confirma geração das Ordens de Produção em cascata (APENAS SALDO FALTANTE)?\r\n\r\nAs "
            "ordens filhas serão abertas apenas caso haja indisponibilidade total ou parcial de "
            "saldo.";
  if (!ask(question)) return false;
  // A cascade creates orders, so the right tested is Inclusao and not the Edicao that may_change
  // looks at.
  if (!Cls_Security().rights_on_form("frmOP_Maintenance", Session().UserKey).Inclusao) {
    ui::MsgBox("Você não tem Privilégios para Executar esta Operação!", ui::vbExclamation,
               core::kAppTitle);
    return false;
  }
  bool done = false;
  try {
    // Declared inside the try block so that it is destroyed during unwinding, before the error
    // message opens. The result keeps its initial false in that case.
    Marn_Generic::BusyWork busy("Aguarde...");
    done = Cls_OP().Add_Cascata(sPror_Pkey, bEstrutura_Completa, sLog);
  } catch (const std::exception& e) {
    ui::MsgBox(
        std::string("Ocorreu um erro ao tentar desdobrar a OP em cascata:\r\n\r\n") + e.what(),
        ui::vbCritical, core::kAppTitle);
  }
  return done;
}

void frmOP_Maintenance::Recalcular_Custo_Programacoes(bool bCusto_Medio) {
  if (!task_confirm(kRecalcTitle,
                    "Deseja recalcular o custo de fabricação da(s) programação(ções) "
                    "selecionada/marcadas?\r\n\r\nSomente programações concluídas podem ser "
                    "recalculadas. O sistema irá apurar o custo médio dos componentes na data da "
                    "fabricação e atualizar o custo do produto fabricado, bem como a ficha Kardex "
                    "de ambos."))
    return;
  // Tested after the confirmation but before the grid is read, so nothing is collected for a user
  // who may not change data.
  if (!may_change()) return;
  std::vector<std::string> chosen;
  // Remembers where the keys came from. It decides whether the selected row is used and whether a
  // later message speaks of marked programmings or of the selected one.
  bool any_marked = false;
  {
    ui::BusyPointer busy;
    for (ui::ReportRecord* r : data_records(rptOP_Prog)) {
      if (!r->Item(programmings::kMark).Checked()) continue;
      any_marked = true;
      chosen.push_back(r->Item(programmings::kProgrammingKey).Value().text_or_empty());
    }
    // The selected row stands in only when nothing is ticked. With two rows ticked and a third
    // selected, the third is left alone.
    if (!any_marked) {
      ui::ReportRecord* r = first_selected(rptOP_Prog);
      const std::string key =
          r == nullptr ? "" : r->Item(programmings::kProgrammingKey).Value().text_or_empty();
      if (!key.empty()) chosen.push_back(key);
    }
  }
  if (chosen.empty()) {
    task(kRecalcTitle,
         "Selecione uma programação ou marque as que sofrerão o processo de recálculo.");
    return;
  }
  // Finished as the database holds it now, not as the grid was loaded.
  for (const std::string& key : chosen) {
    // A programming that can no longer be found gives no value and is treated as not finished. The
    // first such key ends the command, so the calculation starts only when the whole choice
    // qualifies.
    if (programming_finished(key).value_or(false)) continue;
    task(kRecalcTitle,
         any_marked ? "Uma ou mais programações marcadas não se encontra concluída. Somente "
                      "programações concluídas podem ter seu custo de fabricação recalculado."
                    : "A programação selecionada não se encontra concluída. Somente "
                      "programações concluídas podem ter seu custo de fabricação recalculado.");
    return;
  }
  std::vector<std::string> failed;
  try {
    ui::BusyPointer busy;
    // The whole list goes in one call, and the messages on both failure paths state that no cost
    // was altered. The function has to keep to that: either the full list is recalculated or
    // nothing is.
    failed = recalculate_costs(chosen, bCusto_Medio);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmOP_Maintenance.Recalcular_Custo_Programacoes()");
    task(kRecalcTitle, "O recálculo não foi concluído: nenhum custo foi alterado.");
    return;
  }
  // Programmings returned here had no production to work on. With one such key out of four the
  // message reads \"1 de 4\", and the grid is not reloaded.
  if (!failed.empty()) {
    task(kRecalcTitle, "O recálculo não foi concluído: " + std::to_string(failed.size()) + " de " +
                           std::to_string(chosen.size()) +
                           " programações não possuem produção a recalcular. Nenhum custo foi "
                           "alterado.");
    return;
  }
  // Reloaded before the closing message, so the new costs are already in view behind it.
  RefreshGrid();
  task(kRecalcTitle, "O processo de recálculo foi concluído.");
}

void frmOP_Maintenance::Imprimir_Custo_Fabricacao() {
  if (!task_confirm("Impressão",
                    "Deseja imprimir o relatório de custo de fabricação da(s) programação(ções) "
                    "selecionada/marcadas?"))
    return;
  std::vector<std::string> keys;
  // Ticks win over the selection here too, and finished programmings are not required, since
  // printing changes no cost.
  for (ui::ReportRecord* r : data_records(rptOP_Prog))
    if (r->Item(programmings::kMark).Checked())
      keys.push_back(r->Item(programmings::kProgrammingKey).Value().text_or_empty());
  if (keys.empty()) {
    ui::ReportRecord* r = first_selected(rptOP_Prog);
    const std::string key =
        r == nullptr ? "" : r->Item(programmings::kProgrammingKey).Value().text_or_empty();
    if (key.empty()) {
      task("Impressão", "Selecione uma programação ou marque as que deverão ser impressas.");
      return;
    }
    keys.push_back(key);
  }
  // The server's second alone is shared by two workstations printing in the same second, and
  // each report would then list the other's programmings too: a new key follows it.
  const std::string stamp =
      vb::Format(Marn_Generic::GetServerDate(), "ddMMyyyyhhnnss") + "-" + sql::new_key();
  // Must run before the report opens, because the report finds its rows by this stamp and not by a
  // list of keys. A false result means that some chosen programming is gone, and nothing is
  // printed.
  if (!stamp_programmings(keys, stamp)) {
    task("Impressão",
         "Uma ou mais programações escolhidas não existem mais. Atualize a lista e tente "
         "novamente.");
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  // The quotes make the stamp a text literal in the report's formula. The comparison is exact, so
  // rows stamped by an earlier print are left out.
  report.SelectionFormula("{production_order_moviment.prom_print_aux} = '" + stamp + "'");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Production_Order_Moviment_Detail.rpt");
  report.WindowState(2);
  report.WindowTitle("Custo de Fabricação - PREVIEW");
  report.ShowReport(false, false, false);
}

// Takes no account of ticks, selection or the filter panel, so it asks for no confirmation and
// needs no stamp.
void frmOP_Maintenance::Imprimir_Separacoes_Pendentes() {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  // The amount pending is worked out by a formula inside the report, so the report file must keep
  // a formula of this name; rows at zero or below are dropped.
  report.SelectionFormula("{@f_pendente_separacao}>0");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Production_Order_Separation_Pend.rpt");
  report.WindowState(2);
  report.WindowTitle("Resumo de Separações Pendentes - PREVIEW");
  report.ShowReport(false, false, false);
}

void frmOP_Maintenance::rptOP_Cons_Button(ui::ReportRow& row, ui::ReportColumn& column,
                                          ui::ReportRecordItem&) {
  // A row without a record, such as a group row, has no cells to read.
  if (row.Record() == nullptr) return;
  ui::ReportRecord& r = *row.Record();
  const auto text = [&](int c) { return vb::Trim(r.Item(c).Value().text_or_empty()); };
  // The meaning of a column depends on the consult chosen, so the combo's text is compared with
  // the same constants that name the consults. Changing the combo without running the consult
  // would change how a click is read.
  const std::string name = cboConsulta.Text();
  if (name == kConsultaCusto && column.ItemIndex() == 0) {
    // The order filter keeps this value afterwards, so later reloads stay limited to that order
    // until the user clears it. The other filters remain in force.
    txtOP.SetText(text(0));
    tabOp.user_select_tab(2);
  } else if (name == kConsultaTempoMedio && column.ItemIndex() == 0) {
    // The appointments of that activity and product, the filters put back afterwards.
    std::vector<std::string> activities;
    // Saved as plain copies, because the controls are emptied below to make room for the clicked
    // row's activity and product.
    for (int i = 0; i < cboAtividade.ListCount(); ++i) activities.push_back(cboAtividade.List(i));
    const std::vector<ui::PersistEntry> products = perProduto.entries();
    const bool component = optProd_Componente.Value();
    perProduto.RemoveAll();
    // Column 9 is the product's key and column 1 its description, in the order AddEntry expects.
    perProduto.AddEntry(text(9), text(1));
    optProd_Componente.SetValue(true);
    cboAtividade.Clear();
    // Builds an entry in the form the activity filter holds: the visible text from column 0, 200
    // spaces, then the value from column 8.
    cboAtividade.AddItem(text(0) + std::string(200, ' ') + text(8));
    // The tab has to load during this call, while the temporary filters are in place. The lines
    // after it restore the user's filters, so a load put off until later would run with the wrong
    // ones.
    tabOp.user_select_tab(2);
    cboAtividade.Clear();
    for (const std::string& a : activities) cboAtividade.AddItem(a);
    perProduto.RemoveAll();
    // Entries go back in their saved order, with key and description as they were.
    for (const ui::PersistEntry& e : products) perProduto.AddEntry(e.key, e.description);
    (component ? optProd_Componente : optProd_Fabricado).SetValue(true);
  } else if (name == kConsultaTempoMedio && column.ItemIndex() == 5) {
    // Columns 8 and 9 identify the route step for that activity and product. When none is found
    // the method returns before the timer is started, so no dialog opens.
    route_step_ = route_step(text(8), text(9));
    route_product_ = text(9);
    if (route_step_.empty()) return;
    // A short wait of 10 milliseconds is enough, since its purpose is to let this grid event
    // return before a modal dialog starts.
    tmrRota.SetInterval(10);
    tmrRota.SetEnabled(true);
  }
}

void frmOP_Maintenance::tmrRota_Timer() {
  // Stopped first, because a modal dialog keeps handling events and a running timer would fire
  // again behind it.
  tmrRota.SetEnabled(false);
  // Dropping a leftover instance makes the get below start with a fresh form instead of one still
  // holding an earlier step.
  Forms().unload<frmCritical_Process_Flow_AddEvent_New>();
  auto& dialog = Forms().get<frmCritical_Process_Flow_AddEvent_New>();
  dialog.Load();
  // The product is set before VoqLoad reads the step, and both come before ShowModal, so the
  // dialog opens already filled.
  dialog.SetChild_Prod_Fkey(route_product_);
  dialog.VoqLoad(route_step_);
  dialog.ShowModal();
  // Unloaded again once the user closes it, so the edited step does not linger in the form
  // registry.
  Forms().unload<frmCritical_Process_Flow_AddEvent_New>();
}

}  // namespace production
