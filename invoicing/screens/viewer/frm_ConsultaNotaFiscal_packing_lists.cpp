// The viewer's loading-list commands: bind, reverse, print and detail the lists shown in
// lvwRomaneios. A reversal undoes the list's stock postings without reversing kardex rows; it
// needs its right, removes each posting's lot rows with it, and runs whole in one transaction,
// the production order's components reserved again inside it.
#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/viewer/item_edit_store.h"
#include "invoicing/viewer/viewer_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "stock/lots/lot_movements.h"
#include "stock/repair/kardex_row_removal.h"

namespace invoicing::viewer {
namespace {

namespace is = item_store;
// Both reversals test this right after finding a selected list and before asking for confirmation,
// so a user without it never reaches the question.
constexpr const char* kReverseRight = "PODE ESTORNAR ROMANEIO";
constexpr const char* kNotAvailable = "Este recurso ainda não está disponível nesta versão.";
constexpr const char* kReverseError = "Não foi possível processar o estorno devido ao erro abaixo.";
// Both reversals append this to their question, because the kardex rows are removed and no
// reversal entry will show what happened.
constexpr const char* kNoKardexNote =
    "A operação será desfeita e não irá gerar registro de estorno na ficha kardex.";

// True only for the Yes button, so closing the box in some other way counts as a refusal.
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}
// Returns nothing, which lets the void handlers show a message and leave in one statement, `return
// say(...)`.
void say(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}

// Braces go wherever they stand, then outer spaces: "{A1-B2} " becomes "A1-B2". The argument is a
// copy, so the caller's text keeps its braces.
std::string without_braces(std::string key) {
  key.erase(std::remove_if(key.begin(), key.end(), [](char c) { return c == '{' || c == '}'; }),
            key.end());
  return vb::Trim(key);
}

// Removes a posted kardex row with its lot rows, the lots' balances and the kardex replayed.
void undo_posting(const std::string& kard_pkey) {
  // Starts no transaction of its own. Both reversals call it inside theirs, so a failure halfway
  // through the lot rows takes the earlier removals back too.
  stock::Stock_Lots lots;
  // The lot rows are found through the kardex row's key, so they are removed before that row is.
  for (const std::string& lot : is::lot_rows_of_kardex(kard_pkey)) lots.Delete_Lote(false, lot, "");
  stock::remove_kardex_row(kard_pkey);
}

}  // namespace

// Decides whether the document's lists are production lists or stock-entry lists. The movement
// kind is read again at each call and compared in upper case, so "s" and "S" both mean production
// and any other value means entry.
bool frm_ConsultaNotaFiscal::production_lists() {
  return vb::UCase(store::movement_kind(is::document_movement_type(key_))) == "S";
}

// Gives an empty string when no row is selected, which every caller takes as nothing to do. The
// key comes from the row without its braces, in the form the store calls and the report formula
// receive.
std::string frm_ConsultaNotaFiscal::selected_packing_list() {
  ui::ListItem* item = lvwRomaneios.SelectedItem();
  return item == nullptr ? std::string() : without_braces(item->SubItems(2));
}

// Does nothing without an open document. The kind of list picks one of two dialogs, and the list
// is loaded again afterwards because the dialog returns nothing that tells whether it bound
// anything.
void frm_ConsultaNotaFiscal::cmdOP_Romaneio_Vincular_Click() {
  if (key_.empty()) return;
  const bool production = production_lists();
  const auto& bind =
      production ? viewer_dialogs().bind_production_list : viewer_dialogs().bind_entry_list;
  // The dialogs are callables that may not be set, and calling an empty std::function would throw,
  // so this is tested first.
  if (!bind) return say(kNotAvailable, ui::vbExclamation);
  bind(key_);
  Carrega_Romaneios();
}

// The two kinds of list undo different records, so the document's movement kind is settled before
// either reversal starts.
void frm_ConsultaNotaFiscal::cmdOP_Romaneio_Estornar_Click() {
  if (production_lists())
    Estornar_Romaneio_OP();
  else
    Estornar_Romaneio_Entrada();
}

// Undoes a stock-entry list: selection, right and confirmation are settled first, then each item
// goes with its stock posting, and the list itself goes last.
void frm_ConsultaNotaFiscal::Estornar_Romaneio_Entrada() {
  const std::string list = selected_packing_list();
  if (list.empty()) return;
  if (!Cls_Security().HasFunctionAcess(kReverseRight))
    return say("Você não possui permissão para estornar romaneios.", ui::vbExclamation);
  if (!ask(std::string("Confirma estorno da entrada por romaneio?\r\n\r\n") + kNoKardexNote))
    return;
  try {
    Marn_Generic::BusyWork busy("Estornando romaneio..");
    Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal.Estornar_Romaneio_Entrada()");
    // Each posting pairs the list's item row with the kardex row it produced. Both are removed in
    // the same pass, so no item outlives its stock movement within the transaction.
    for (const is::PackingListPosting& p : is::entry_list_postings(list)) {
      is::delete_entry_list_item(p.row);
      undo_posting(p.kard_pkey);
    }
    // The list is deleted only after the loop has removed the items that belong to it.
    is::delete_entry_list(list);
    tx.commit();
  } catch (const std::exception& e) {
    // The busy notice and the transaction scope were destroyed when the exception left the try
    // block, so this reload and the message run after both have ended.
    Carrega_Romaneios();
    return say(std::string(kReverseError) + "\r\n\r\n" + e.what(), ui::vbCritical);
  }
  Carrega_Romaneios();
  say("Romaneio estornado com sucesso.", ui::vbInformation);
}

// Undoes a production list. Unlike the entry reversal it keeps the schedule and its rows: the
// consumption is cleared, the stock postings are removed and the schedule is marked as not
// shipped.
void frm_ConsultaNotaFiscal::Estornar_Romaneio_OP() {
  const std::string schedule = selected_packing_list();
  if (schedule.empty()) return;
  if (!Cls_Security().HasFunctionAcess(kReverseRight))
    return say("Você não possui permissão para estornar romaneios.", ui::vbExclamation);
  if (!ask(std::string("Confirma estorno da baixa por romaneio?\r\n\r\n") + kNoKardexNote)) return;
  try {
    Marn_Generic::BusyWork busy("Estornando romaneio..");
    // Read by schedule and document together, so only the postings of this document are undone.
    // With none found, no transaction is opened and the schedule stays as it is.
    const std::vector<is::PackingListPosting> postings =
        is::production_list_postings(schedule, key_);
    if (!postings.empty()) {
      Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal.Estornar_Romaneio_OP()");
      for (const is::PackingListPosting& p : postings) {
        is::clear_consumption(p.row);
        undo_posting(p.kard_pkey);
      }
      // Runs after all postings are undone, and returns the production order whose components the
      // next step reserves.
      const std::string order = is::unship_schedule(schedule);
      // The components are reserved again before the commit, so the order never stands
      // without its reservation.
      if (viewer_dialogs().reserve_components) viewer_dialogs().reserve_components(order);
      tx.commit();
    }
  } catch (const std::exception& e) {
    Carrega_Romaneios();
    return say(std::string(kReverseError) + "\r\n\r\n" + e.what(), ui::vbCritical);
  }
  // Also reached when there was nothing to undo, in which case the reload is the only effect.
  Carrega_Romaneios();
}

// Previews the report of the selected schedule. It only reads, so it asks for neither a right nor
// a confirmation.
void frm_ConsultaNotaFiscal::cmdOP_Romaneio_Imprimir_Click() {
  const std::string schedule = selected_packing_list();
  if (schedule.empty()) return;
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Production_Order_Moviment_Romaneio.rpt");
  // The key stands between single quotes in the formula, so a quote inside it is doubled: A'1 is
  // written 'A''1'. Otherwise it would end the text early.
  report.SelectionFormula("{Production_Order_Moviment.prom_pkey} = '" +
                          vb::Replace(schedule, "'", "''") + "'");
  report.ShowReport(false, false, false);
}

void frm_ConsultaNotaFiscal::cmdOP_Romaneio_Detalhar_Click() {
  const std::string schedule = selected_packing_list();
  if (schedule.empty()) return;
  const std::string order = is::schedule_order(schedule);
  if (order.empty()) return;  // a stock-entry list has no production order
  // Tested after the order is known, so a list without an order ends silently even when this
  // dialog is not set.
  if (!viewer_dialogs().production_order) return say(kNotAvailable, ui::vbExclamation);
  viewer_dialogs().production_order(order);
}

}  // namespace invoicing::viewer
