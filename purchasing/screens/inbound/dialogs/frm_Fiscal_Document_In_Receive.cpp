/*
 * Shows the pending quantities of a document and posts their receipt into a warehouse. VoqLoad
 * stores the document key and its lines in members, and the grid, the pending test and Receber
 * work from that one set. Form_Load fills the warehouse list, so it has to run before VoqLoad can
 * preselect an entry. The button checks and confirms before it calls Receber; a direct call to
 * Receber skips those questions.
 */
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Receive.h"

#include <algorithm>

#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Retorno.h"

namespace purchasing::inbound {

namespace rc = dialogs;

frm_Fiscal_Document_In_Receive::frm_Fiscal_Document_In_Receive()
    : ui::Form("frm_Fiscal_Document_In_Receive") {
  SetCaption(kCaption);
  ui::Placement form(*this);
  form.wide(rptReceb).field(lblAlmoxarifado, cboAlmoxarifado).buttons({cmdReceber, cmdCancelar});
  cmdReceber.Click = [this] { cmdReceber_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  struct Col {
    int index;
    const char* caption;
    int width;
    int align;
  };
  // VoqLoad adds its cells in the order of these columns, so a new column needs a cell at the same
  // position there.
  for (const Col& c :
       {Col{kCodigo, "Código", 20, ui::vbLeftJustify},
        Col{kProduto, "Produto", 60, ui::vbLeftJustify},
        Col{kSaldo, "Saldo Pendente", 15, ui::vbRightJustify}, Col{kUN, "UN", 5, ui::vbCenter}}) {
    ui::ReportColumn& column = rptReceb.Columns().Add(c.index, c.caption, c.width);
    column.SetAlignment(c.align);
    column.SetHeaderAlignment(c.align);
  }
}

void frm_Fiscal_Document_In_Receive::Form_Load() {
  core::set_main_watermark(rptReceb);
  cboAlmoxarifado.Clear();
  for (const rc::Warehouse& w : rc::warehouses(Session().Connection()))
    ui::add_keyed(cboAlmoxarifado, w.description, w.key);
}

// Supplies the title and footer shared by the form's messages and returns the button pressed,
// which matters only for the Yes/No confirmation.
int frm_Fiscal_Document_In_Receive::task(const std::string& instruction, const std::string& content,
                                         int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

void frm_Fiscal_Document_In_Receive::VoqLoad(const std::string& fiin_pkey) {
  db::Connection& conn = Session().Connection();
  fiin_pkey_ = fiin_pkey;
  lines_ = rc::receivable_items(conn, fiin_pkey);
  rptReceb.Records().DeleteAll();
  for (const rc::ReceiptLine& l : lines_) {
    ui::ReportRecord& r = rptReceb.Records().Add();
    r.AddItem(vb::Variant(l.code));
    r.AddItem(vb::Variant(l.description));
    // The cell keeps the number as its value and only the caption is formatted: 12.5 shows two
    // decimals, 0.1234 all four.
    r.AddItem(vb::Variant(l.pending))
        .SetCaption(vb::Format(vb::Variant(l.pending), "#,###,##0.00##"));
    r.AddItem(vb::Variant(l.unit));
  }
  rptReceb.Populate();
  // If this leaves nothing selected, cmdReceber_Click stops at its test for a negative ListIndex.
  cboAlmoxarifado.SetListIndex(
      ui::find_key(cboAlmoxarifado, rc::document_warehouse(conn, fiin_pkey)));
}

bool frm_Fiscal_Document_In_Receive::Receber(const std::string& fiin_pkey,
                                             const std::string& almx_pkey) {
  // Lines are read only for a document other than the loaded one. A direct caller thus needs no
  // VoqLoad, and the button posts the very lines the user was shown.
  if (fiin_pkey != fiin_pkey_) VoqLoad(fiin_pkey);
  rc::ReceiptResult result;
  {
    ui::BusyPointer busy;
    result = rc::receive(fiin_pkey, almx_pkey, lines_);
  }
  // A failure without a message shows nothing here; cmdReceber_Click adds its own general notice
  // after each failed receipt.
  if (!result.ok && !result.message.empty())
    task("Recebimento de Materiais", result.message, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  // Returned sold goods just received are linked to the sales they return, after the receipt
  // is committed and the busy state has ended.
  if (result.ok && result.posted > 0 && has_unlinked_sales_returns(fiin_pkey))
    open_return_links(rc::ReturnKind::Sale, fiin_pkey);
  return result.ok;
}

void frm_Fiscal_Document_In_Receive::cmdReceber_Click() {
  // Tests the receivable quantity instead of the raw pending figure. A document with no lines also
  // counts as fully received.
  const bool pending = std::any_of(lines_.begin(), lines_.end(), [](const rc::ReceiptLine& l) {
    return rc::receivable_quantity(l.pending) > 0;
  });
  if (!pending) {
    task("Recebimento de Materiais",
         "Todo o documento já foi atendido, não havendo saldo pendente para recebimento.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
    return;
  }
  if (cboAlmoxarifado.ListIndex() < 0) {
    task("Almoxarifado Inválido",
         "Informe corretamente o almoxarifado de recebimento dos materiais.", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconWarning);
    return;
  }
  // Any redirect to the quarantine warehouse is resolved here, because Receber passes the key it
  // gets straight on to the store.
  const std::string warehouse =
      rc::receiving_warehouse(Session().Connection(), ui::selected_key(cboAlmoxarifado));
  if (task("Recebimento de Materiais",
           "Confirma recebimento dos materiais no almoxarifado indicado?", Voq_Proc::kTaskYesNo,
           Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  // The form closes only on success; after a failure it stays open with its lines, so the user can
  // try again.
  if (Receber(fiin_pkey_, warehouse)) {
    Unload();
    return;
  }
  task("Recebimento de Materiais", "Não foi possível efetuar o recebimento.", Voq_Proc::kTaskOk,
       Voq_Proc::kTaskIconWarning);
}

}  // namespace purchasing::inbound
