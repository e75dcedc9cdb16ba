// frmOP: the programming list, its command bar and the commands on the selected programming:
// creating, showing, deleting with reversal, cancelling a shipping list, printing, routing
// sheets, appointments, labels, posting with the replacement cost, cost recalculation and lots.
#include <cstdlib>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/checks/mod_OP.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/order_form_dialogs.h"
#include "production/orders/order_form_store.h"
#include "production/orders/order_posting.h"
#include "production/screens/orders/frmOP.h"
#include "products/screens/labels/frmEtiquetas_New.h"

namespace production {

// The dialogs live in the session state as callbacks that may be unset, which is why the commands
// below test each one before calling it.
OrderFormDialogs& order_form_dialogs() { return Session().State<OrderFormDialogs>(); }

namespace {

db::Connection& conn() { return Session().Connection(); }

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbQuestion | ui::vbYesNo, core::kAppTitle) == ui::vbYes;
}

std::string kind_text(int kind) {
  switch (kind) {
    case 1:
      return "PRODUÇÃO";
    case 2:
      return "RETRABALHO";
    case 3:
      return "ROMANEIO";
    default:
      return "!!ERRO!!";
  }
}

// A date of zero microseconds stands for "no date" and gives an empty cell instead of a formatted
// zero date.
std::string date_text(vb::DateTime d, const char* mask) {
  return d.micros() == 0 ? std::string() : vb::Format(d, mask);
}

// Turns the text of a quantity cell back into a number. It goes through SqlNumber because strtod
// alone would stop at a thousands separator: "1,234.50" would read as 1.
double read2(const std::string& text) {
  return std::strtod(Marn_Generic::SqlNumber(db::Value(text), 2).c_str(), nullptr);
}

// One row of the command bar table. The key is what the command handler dispatches on; the ids
// repeat (5, 7 and 10 each appear twice in the table), so they cannot tell commands apart.
struct BarEntry {
  int type, id;
  const char* caption;
  const char* key;
  bool group;
};

}  // namespace

// Clears the bar before building it, so a second call does not double the buttons. Each control
// carries its command key as its parameter, and CommandBars_Progr_Execute reads it back in upper
// case; a key changed here must also change in run_programming_command.
void frmOP::Criar_Menu_Programacao() {
  CommandBars_Progr.DeleteAll();
  ui::CommandBar& bar = CommandBars_Progr.Add("Programacoes", ui::xtpBarTop);
  bar.SetShowTextBelowIcons(true);
  const auto add = [](ui::CommandBarControls& to, int type, int id, const char* caption,
                      const char* key, bool group) -> ui::CommandBarControl& {
    ui::CommandBarControl& c = to.Add(type, id, caption);
    c.SetParameter(key);
    c.SetBeginGroup(group);
    c.SetStyle(ui::xtpButtonIconAndCaption);
    return c;
  };
  // The split button has the same key as its first entry, so pressing its face runs the
  // programming by balance without opening the list. The delete button further down is built the
  // same way.
  ui::CommandBarControl& program = add(bar.Controls(), ui::xtpControlSplitButtonPopup, 1,
                                       "Programar Produção", "Programar", false);
  add(program.Controls(), ui::xtpControlButton, 2, "Programação por Saldo", "Programar", false);
  add(program.Controls(), ui::xtpControlButton, 3, "Programação por Romaneio de Embarque",
      "Programar_Romaneio", false);
  add(bar.Controls(), ui::xtpControlButton, 2, "Detalhes", "Detalhes", false);
  ui::CommandBarControl& remove =
      add(bar.Controls(), ui::xtpControlSplitButtonPopup, 3, "Excluir", "Excluir", false);
  add(remove.Controls(), ui::xtpControlButton, 4, "Excluir Programação", "Excluir", false);
  add(remove.Controls(), ui::xtpControlButton, 5, "Cancelar Romaneio de Embarque",
      "Cancelar_Romaneio", false);
  constexpr BarEntry kRest[] = {
      {ui::xtpControlButton, 4, "Imprimir", "Imprimir", true},
      {ui::xtpControlButton, 5, "Ficha Circulante", "Ficha_Circulante", true},
      {ui::xtpControlButton, 5, "Ficha Por Sequência", "Ficha_Circulante_Sequencia", false},
      {ui::xtpControlButton, 6, "Apontamentos", "Apontamentos", true},
      {ui::xtpControlButton, 7, "Transferir Apontamentos", "Apontamento_Transf", false},
      {ui::xtpControlButton, 7, "Distribuição Prevista", "Rota_Critica", false},
      {ui::xtpControlButton, 8, "Produzir", "Produzir", true},
      {ui::xtpControlButton, 12, "Recalcular Custo da Fabricação", "CUSTO", true},
      {ui::xtpControlButton, 9, "Lote dos Componentes", "LOTE_SAIDA", true},
      {ui::xtpControlButton, 10, "Lote do Produto Fabricado", "LOTE_ENTRADA", false},
      {ui::xtpControlButton, 10, "Etiquetas", "ETIQUETAS", false},
  };
  for (const BarEntry& e : kRest) add(bar.Controls(), e.type, e.id, e.caption, e.key, e.group);
}

// The list is cleared before the key is tested, so a new order shows no rows from an order loaded
// earlier. Every reload rebuilds the items, and a caller needing the selected row must have copied
// it beforehand.
void frmOP::Carregar_Programacoes() {
  lvwOP_Moviment.ClearItems();
  if (current_key_.empty()) return;
  // Shows at least two and at most six decimals: 12.5 appears as 12.50, while 0.123456 keeps all
  // its digits.
  constexpr const char* kQty = "#,###,##0.00####";
  for (const order_form::ProgrammingRow& p : order_form::programmings(conn(), current_key_)) {
    ui::ListItem& item = lvwOP_Moviment.AddItem(-1, "", vb::CStr(vb::Variant(p.registered)));
    item.SetSubItems(1, kind_text(p.kind));
    item.SetSubItems(2, p.sequence);
    item.SetSubItems(3, vb::Format(vb::Variant(p.quantity), kQty));
    item.SetSubItems(4, vb::Format(vb::Variant(p.produced), kQty));
    item.SetSubItems(5, vb::Format(vb::Variant(p.percent), kQty));
    item.SetSubItems(6, vb::Format(vb::Variant(p.in_rqd), kQty));
    item.SetSubItems(7, vb::Format(vb::Variant(p.deviation), kQty));
    item.SetSubItems(8, date_text(p.forecast, "dd/mm/yyyy"));
    item.SetSubItems(9, date_text(p.finished, "dd/mm/yyyy"));
    // The order of the tests decides the state. Cancellation wins over everything, then either a
    // produced quantity or a finish date means completed, and an appointment counts only when
    // neither is there. A cancelled row with 5 produced therefore still reads CANCELADO.
    const char* state = p.cancelled                                   ? "CANCELADO"
                        : p.produced != 0 || p.finished.micros() != 0 ? "CONCLUÍDO"
                        : p.has_appointment                           ? "EM PRODUÇÃO"
                                                                      : "PROGRAMADO";
    item.SetSubItems(10, state);
    item.SetSubItems(11, p.user_name);
    // Column 1 holds only the display text of the kind, so the number and the programming's key
    // are stored as well for the commands to work with.
    item.SetSubItems(12, std::to_string(p.kind));
    item.SetSubItems(13, p.key);
  }
}

// Without a key or an origin record the panels keep what they already show. The tag holds the
// record's key behind the visible number.
void frmOP::Carregar_RQD_Origem() {
  if (current_key_.empty()) return;
  const std::optional<order_form::RqdOrigin> rqd = order_form::rqd_origin(conn(), current_key_);
  if (!rqd) return;
  panRQD.SetCaption(rqd->number);
  panRQD.SetTag(rqd->key);
  panRQD_Defeito.SetCaption(rqd->defect);
}

// Copies the first selected row, counting from 1. When nothing is selected it returns false and
// leaves `out` untouched, so the caller must look at the result before using the fields. The
// produced quantity and finish date stay as cell text; read2 converts the quantity when a command
// needs it.
bool frmOP::selected_programming(Selected& out) const {
  for (int i = 1; i <= lvwOP_Moviment.ItemCount(); ++i) {
    const ui::ListItem& item = const_cast<ui::ListView&>(lvwOP_Moviment).Item(i);
    if (!item.Selected()) continue;
    out.kind = std::atoi(item.SubItems(kProgKind).c_str());
    out.key = item.SubItems(kProgKey);
    out.produced = item.SubItems(kProgProduced);
    out.finished = item.SubItems(kProgFinished);
    return true;
  }
  return false;
}

void frmOP::CommandBars_Progr_Execute(ui::CommandBarControl& control) {
  if (!control.Enabled()) return;
  // On a saved order, a failed component check stops every command of this bar, including the ones
  // that only show or print.
  if (!current_key_.empty() && !mod_OP::Validar_Componentes_Ativos(current_key_)) return;
  const std::string key = vb::UCase(control.Parameter());
  // The selection is copied before the command runs, so a handler keeps a valid key even after
  // Carregar_Programacoes has rebuilt the list.
  Selected s;
  const bool selected = selected_programming(s);
  run_programming_command(key, s, selected);
}

void frmOP::run_programming_command(const std::string& key, const Selected& s, bool selected) {
  OrderFormDialogs& dialogs = order_form_dialogs();
  // Every command that writes needs the order open for changes, whatever the bar shows.
  const bool writes = key == "PROGRAMAR" || key == "PROGRAMAR_ROMANEIO" || key == "EXCLUIR" ||
                      key == "CANCELAR_ROMANEIO" || key == "PRODUZIR" || key == "CUSTO";
  // Deleting and cancelling pass this test even when the form is not updatable; their handlers
  // begin with can_delete_programmings instead.
  if (writes && key != "EXCLUIR" && key != "CANCELAR_ROMANEIO" && !updatable_) return;
  if (key == "PROGRAMAR") {
    if (current_key_.empty() || !dialogs.programming) return;
    // The dialog may programme only what is left: with 100 on the form and 60 already programmed,
    // the maximum is 40. The list is reloaded only when the dialog reports success.
    const double maximum =
        taken2(txtQtde.Value()) - order_form::programmed_total(conn(), current_key_);
    if (dialogs.programming(current_key_, maximum)) Carregar_Programacoes();
    return;
  }
  if (key == "PROGRAMAR_ROMANEIO") {
    if (current_key_.empty() || !dialogs.shipping_list_programming) return;
    if (dialogs.shipping_list_programming(current_key_)) Carregar_Programacoes();
    return;
  }
  if (key == "FICHA_CIRCULANTE_SEQUENCIA") {
    // With no row selected this goes on only if the order has no programming at all, and then
    // passes an empty programming key. If programmings exist, one must be selected first.
    if (!selected && order_form::programming_count(conn(), current_key_) != 0) return;
    if (dialogs.routing_sequence) dialogs.routing_sequence(current_key_, selected ? s.key : "");
    return;
  }
  // The commands from here on work on one programming, so without a selection they do nothing.
  if (!selected) return;
  if (key == "DETALHES") {
    const order_form::ShippingState state = order_form::shipping_state(conn(), s.key);
    // Only a shipping list that is neither invoiced nor cancelled opens in its own detail dialog.
    // An invoiced one, like any programming of another kind, goes to the posting consultation.
    if (s.kind == 3 && !state.invoiced && !state.cancelled) {
      if (dialogs.shipping_list_detail) dialogs.shipping_list_detail(s.key);
    } else if (dialogs.posting_consultation) {
      dialogs.posting_consultation(s.key);
    }
  } else if (key == "EXCLUIR") {
    delete_programming(s);
  } else if (key == "CANCELAR_ROMANEIO") {
    cancel_shipping_list(s);
  } else if (key == "IMPRIMIR") {
    print_programming(s);
  } else if (key == "FICHA_CIRCULANTE") {
    if (dialogs.routing_sheet) dialogs.routing_sheet(current_key_, s.key);
  } else if (key == "APONTAMENTOS") {
    if (dialogs.appointments) dialogs.appointments(s.key);
    // Appointments can change a row's state, for instance from PROGRAMADO to EM PRODUÇÃO, so the
    // list is read again after the dialog.
    Carregar_Programacoes();
  } else if (key == "ROTA_CRITICA") {
    if (dialogs.planned_distribution) dialogs.planned_distribution(s.key);
  } else if (key == "APONTAMENTO_TRANSF") {
    if (dialogs.transfer_appointments) dialogs.transfer_appointments(s.key);
  } else if (key == "ETIQUETAS") {
    products::labels::frmEtiquetas_New labels;
    labels.Load_By_Prom(s.key);
    labels.ShowModal();
  } else if (key == "PRODUZIR") {
    post_production(s);
  } else if (key == "CUSTO") {
    recalculate_cost(s);
  } else if (key == "LOTE_SAIDA" || key == "LOTE_ENTRADA") {
    lots(s, key == "LOTE_SAIDA");
  }
}

void frmOP::delete_programming(const Selected& s) {
  // The right is checked here too, not only by the bar's enabled state.
  if (!can_delete_programmings()) {
    warn("Seu usuário não possui permissão para excluir programações de produção.");
    return;
  }
  if (!ask("Confirma a exclusão da seqüência?")) return;
  // The second question appears only when something was produced, because only then are there
  // stock movements to reverse. Declining either question leaves everything as it was.
  if (read2(s.produced) > 0 &&
      !ask("ATENÇÃO! A programação selecionada já foi movimentada. Se você excluí-la, haverá "
           "extorno das movimentações de estoque e todos os apontamentos realizados serão "
           "perdidos. Confirma exclusão?"))
    return;
  {
    ui::BusyPointer busy;
    const vb::DateTime now = Marn_Generic::GetServerDate();
    // The finish date is read from the database, since the list holds it only as text and without
    // the time.
    const vb::DateTime finished = order_form::programming_finished(conn(), s.key);
    vb::DateTime reference = now;
    if (finished.micros() != 0) {
      const vb::DateTime day = finished.date_part();
      // The reversal is dated on the day production finished. If that is today, the current time
      // is used; otherwise it is the last second of that day, 86399 seconds after midnight. A
      // programming finished on the 10th at 14:00 and deleted on the 12th is reversed at 23:59:59
      // on the 10th.
      reference = day == now.date_part() ? now : vb::DateAdd("s", 86399, day);
    }
    try {
      Cls_OP().Delete_Moviment(reference, s.key);
    } catch (const std::exception& e) {
      warn(std::string("Não foi possível excluir a programação: ") + e.what());
    }
  }
  // Both lists are read again even after a failed deletion, so the screen shows what is actually
  // stored.
  Carregar_Componentes(false);
  Carregar_Programacoes();
}

void frmOP::cancel_shipping_list(const Selected& s) {
  if (!can_delete_programmings()) {
    warn("Seu usuário não possui permissão para cancelar romaneios de produção.");
    return;
  }
  if (s.kind != 3) {
    warn("Somente Programações por Romaneio pendentes podem ser canceladas.");
    return;
  }
  // The state comes from the database and not from the list, which may be older than an invoice or
  // cancellation made elsewhere.
  const order_form::ShippingState state = order_form::shipping_state(conn(), s.key);
  if (state.invoiced) {
    warn(
        "Este romaneio já foi vinculado em Nota Fiscal. Somente Programações por Romaneio "
        "pendentes podem ser canceladas.");
    return;
  }
  if (state.cancelled) {
    warn("Esta Programação por Romaneio já se encontra cancelada.");
    return;
  }
  if (!ask("Confirma cancelamento deste romaneio?")) return;
  Cancelar_Romaneio(s.key);
}

void frmOP::Cancelar_Romaneio(const std::string& prom_pkey) {
  bool cancelled = false;
  // The pointer object is destroyed as the try block is left, so the warning in the handler
  // appears with the normal pointer.
  try {
    ui::BusyPointer busy;
    // The list may have been invoiced or cancelled while the confirmation was on screen. A false
    // result means that, and is reported apart from an exception.
    cancelled = order_form::cancel_shipping_list(conn(), prom_pkey);
  } catch (const std::exception& e) {
    warn(std::string("Não foi possível cancelar o romaneio: ") + e.what());
    return;
  }
  // Reloaded before either message, so the row already shows its current state when the user reads
  // the outcome.
  Carregar_Programacoes();
  if (!cancelled) {
    warn("Este romaneio não está mais pendente: ele foi faturado ou cancelado em outra estação.");
    return;
  }
  ui::MsgBox("Programação por Romaneio cancelada com sucesso.", ui::vbInformation, core::kAppTitle);
}

void frmOP::print_programming(const Selected& s) {
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(s.kind == 3 ? "Production_Order_Moviment_Romaneio.rpt"
                                     : "Production_Order_Moviment.rpt");
  // Braces delimit field names in a report formula, so they are removed from the key, and quotes
  // are doubled to stay inside the literal: A'B becomes 'A''B'.
  report.SelectionFormula(
      "{Production_Order_Moviment.prom_pkey} = '" +
      vb::Replace(vb::Replace(vb::Replace(s.key, "{", ""), "}", ""), "'", "''") + "'");
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

// Shipping lists are refused because their posting comes from the invoice, and a programming with
// a produced quantity is refused so that it is not posted twice. Nothing is written until the
// posting dialog returns an answer.
void frmOP::post_production(const Selected& s) {
  if (s.kind == 3) {
    warn("Programação por Romaneio devem ser baixadas mediante emissão de nota fiscal.");
    return;
  }
  if (read2(s.produced) > 0) {
    warn("A programação selecionada já foi concluída.");
    return;
  }
  OrderFormDialogs& dialogs = order_form_dialogs();
  if (!dialogs.posting) return;
  const std::optional<PostingAnswer> answer = dialogs.posting(s.key);
  if (!answer) return;
  PostingRequest q;
  q.order = current_key_;
  q.programming = s.key;
  q.answer = *answer;
  // Both warehouses and the product code are taken from the form as it stands now, while the
  // remaining posting data comes from the dialog's answer.
  q.finished_goods = ui::selected_key(cboAlmo_Produto_Acabado);
  q.work_in_process = ui::selected_key(cboAlmo_WIP);
  q.product_code = vb::Trim(perProduto.Code());
  bool posted = false;
  try {
    ui::BusyPointer busy;
    posted = post_programming(conn(), q);
  } catch (const std::exception& e) {
    warn(std::string("Não foi possível concluir a baixa da programação: ") + e.what());
    return;
  }
  // A false result is a refusal without an exception. It gets its own message, and the lists are
  // left alone because nothing moved.
  if (!posted) {
    warn("A baixa da programação não foi concluída: nada foi movimentado.");
    return;
  }
  // Posting changes the programming's produced quantity and state as well as the components, so
  // both lists are read again before the success message.
  Carregar_Programacoes();
  Carregar_Componentes(false);
  ui::MsgBox(
      "Processo fabril concluído com sucesso. Para confirmar saldos e custos do produto acabado "
      "e componentes utilizados, verifique a posição dos mesmos através da Ficha Kardex.",
      ui::vbInformation, core::kAppTitle);
}

// The opposite condition to posting: only a programming with a produced quantity has a
// manufacturing cost to recalculate.
void frmOP::recalculate_cost(const Selected& s) {
  if (!(read2(s.produced) > 0)) {
    task("Produção em Andamento",
         "Somente programações já concluídas podem ter seu custo de fabricação recalculado",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  if (task("Recálculo de Custo",
           "Deseja recalcular o custo de fabricação desta programação?\r\n\r\nO sistema irá "
           "apurar o custo médio dos componentes na data da fabricação e atualizar o custo do "
           "produto fabricado, bem como a ficha Kardex de ambos.",
           Voq_Proc::kTaskYesNo, 5) != Voq_Proc::kTaskYes)
    return;
  bool done = false;
  try {
    ui::BusyPointer busy;
    done = Cls_OP().Update_Cust_Prom(s.key, true);
  } catch (const std::exception&) {
    // An exception and a plain false end in the same failure message; the exception's text is not
    // shown.
    done = false;
  }
  task("Recálculo de Custo",
       done ? "Programação recalculada com sucesso."
            : "Não foi possível recalcular esta programação.",
       Voq_Proc::kTaskOk, done ? Voq_Proc::kTaskIconInformation : Voq_Proc::kTaskIconError);
}

void frmOP::lots(const Selected& s, bool components) {
  // Lots normally need a finished programming. Setting PRODUCAO_OP_SERIE_FREE to "1" lifts that
  // condition for both consumed and produced lots.
  if (!(read2(s.produced) > 0) && Marn_Generic::GetSetting("PRODUCAO_OP_SERIE_FREE") != "1") {
    task("Produção em Andamento",
         "Somente programações já concluídas podem receber especificação de Lotes Consumidos ou "
         "Fabricados",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  OrderFormDialogs& dialogs = order_form_dialogs();
  auto& dialog = components ? dialogs.component_lots : dialogs.product_lots;
  if (dialog) dialog(s.key);
}

}  // namespace production
