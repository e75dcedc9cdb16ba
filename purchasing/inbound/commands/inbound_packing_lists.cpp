// The stock-entry packing lists of a saved inbound document: a new one is made in production's
// dialog; reversing one deletes its items' kardex rows and replays the kardex, all in one
// transaction, after checking the user's right and asking; printing shows the purchase-order
// packing list of the document.
#include <exception>
#include <string>

#include "core/data/marn_generic_transaction.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/commands/inbound_commands.h"
#include "purchasing/inbound/inbound_document.h"
#include "purchasing/inbound/inbound_services.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "security/rights/Cls_Security.h"
#include "stock/repair/kardex_row_removal.h"

namespace purchasing::inbound {

// Needs a document that already has a key, since the dialog gets only the entry date and that key.
// The list is reloaded whatever the user did in the dialog, because no outcome is read from it.
void Vincular_Romaneio(InboundDocument& doc, InboundCommandHost& host) {
  if (vb::Trim(doc.key).empty()) return;
  // The dialog is a callable held by the services and may be unset; it is tested because calling
  // an empty one would fail.
  const auto& dialog = inbound_services().packing_list_dialog;
  if (!dialog) {
    host.message("A função \"Vincular Romaneio\" não está disponível nesta versão.",
                 vb::vbOKOnly + vb::vbInformation);
    return;
  }
  dialog(doc.data_entrada, doc.key);
  doc.romaneios = store::load_packing_lists(Session().Connection(), doc.key);
  host.document_changed();
}

// The checks run from cheap to costly: a blank id, then the deletion right, then the question, and
// only then the database. The document in memory is changed after the commit, so a failure leaves
// its list as it was.
void Estornar_Romaneio(InboundDocument& doc, const std::string& list_id, InboundCommandHost& host) {
  const std::string id_text = vb::Trim(list_id);
  if (id_text.empty()) return;
  if (!Cls_Security().rights_on_form("frm_Fiscal_Document_In", Session().UserKey).Exclusao) {
    host.message("Você não possui permissão para estornar romaneios de entrada.",
                 vb::vbOKOnly + vb::vbExclamation);
    return;
  }
  if (host.message("Confirma estorno da entrada por romaneio?\r\n\r\nA operação será desfeita e "
                   "não irá gerar registro de estorno na ficha kardex.",
                   vb::vbYesNo + vb::vbQuestion) != vb::vbYes)
    return;
  db::Connection& conn = Session().Connection();
  // Val reads the leading number and gives 0 for text that does not start with one.
  const auto id = static_cast<std::int64_t>(vb::Val(id_text));
  try {
    const std::vector<store::PackingListItem> items = store::packing_list_items(conn, id);
    // A list without items is left in place: the return comes before the transaction is opened, so
    // nothing is deleted.
    if (items.empty()) {
      host.message("O romaneio não possui itens lançados no estoque: nada foi estornado.",
                   vb::vbOKOnly + vb::vbInformation);
      return;
    }
    // An exception from any step below leaves this scope without a commit, so either all items and
    // the list go or none do.
    Marn_Generic::TransactionScope tx("frm_Fiscal_Document_In.cmdOP_Romaneio_Estornar_Click()");
    for (const store::PackingListItem& item : items) {
      // The kardex key was read into memory beforehand, so it is still at hand after the item's
      // row is deleted.
      store::delete_packing_list_item(conn, item.id);
      stock::remove_kardex_row(item.kardex_key);
    }
    store::delete_packing_list(conn, id);
    tx.commit();
  } catch (const std::exception& e) {
    host.message(
        std::string("Não foi possível processar o estorno devido ao erro abaixo.\r\n\r\n") +
            e.what(),
        vb::vbOKOnly + vb::vbCritical);
    return;
  }
  // Read again from the store after the commit, so the document shows what is really left.
  doc.romaneios = store::load_packing_lists(conn, doc.key);
  host.document_changed();
  host.message("Romaneio estornado com sucesso.", vb::vbOKOnly + vb::vbInformation);
}

void Imprimir_Romaneio(InboundDocument& doc, InboundCommandHost&) {
  Cls_Crystal report;
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Buy_Order_Romaneio_Fiin.rpt");
  // The key sits inside a quoted text of the report formula, so an apostrophe in it is doubled:
  // A'B becomes 'A''B'. Otherwise it would end the text early.
  report.SelectionFormula("{Fiscal_Document_In_Item_Buy_Order_Item.fioi_fiin_fkey} = '" +
                          vb::Replace(doc.key, "'", "''") + "'");
  report.ShowReport(false, false, false);
}

}  // namespace purchasing::inbound
