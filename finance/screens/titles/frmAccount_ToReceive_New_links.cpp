// The receivable-title form's links and histories: the renegotiation lists and the hand
// association of a parent, related titles, the invoice details, the boleto and the bank-file
// and credit-bureau histories.
#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "finance/screens/titles/title_openers.h"
#include "fiscal/nfe_admin/invoice_services.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

// A missing date gives an empty cell, so the grids need no test of their own.
std::string day(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), "dd/MM/yyyy") : std::string();
}

// An absent amount gives an empty cell, while an amount of zero is still printed as a number.
std::string amount(const std::optional<vb::Currency>& v) {
  return v ? vb::Format(db::Value(*v), "Standard") : std::string();
}

// Replaces the whole list. The title key goes in the row's tag because no column shows it, and
// open_related reads it back from there.
void fill_titles(ui::ListView& list, const std::vector<finance::titles::RelatedTitle>& titles) {
  list.ClearItems();
  for (const finance::titles::RelatedTitle& t : titles) {
    ui::ListItem& item = list.AddItem(-1, "", t.document);
    item.SetSubItems(1, day(t.registered));
    item.SetSubItems(2, day(t.due));
    item.SetSubItems(3, vb::Format(db::Value(t.value), "Standard"));
    item.SetTag(db::Value(t.key));
  }
}

}  // namespace

// Both lists are read again from the store for current_key_, parents in the first and children in
// the second, so it can be called after any change to the links.
void frmAccount_ToReceive_New::LoadRenegotiationGrids() {
  fill_titles(lvwRenegotiation, finance::titles::renegotiated_parents(current_key_));
  fill_titles(lvwRenegotiation_New, finance::titles::renegotiated_children(current_key_));
}

// Rebuilds the bank-file list for current_key_. Each row's tag carries its file, which
// cmdFileDetail_Click hands to the viewer.
void frmAccount_ToReceive_New::LoadCnabHistory() {
  lvwCNAB.ClearItems();
  for (const finance::titles::CnabEntry& e : finance::titles::cnab_history(current_key_)) {
    ui::ListItem& item = lvwCNAB.AddItem(-1, "", day(e.date));
    item.SetSubItems(1, e.sent ? "Envio" : "Retorno");
    item.SetSubItems(2, amount(e.value));
    // Code, description and occurrence belong to a return, so a sent entry leaves these two cells
    // blank. A return with code X and description Y shows "X - Y".
    item.SetSubItems(3, e.sent ? std::string() : e.return_code + " - " + e.return_description);
    item.SetSubItems(4, e.sent ? std::string() : e.occurrence);
    item.SetSubItems(5, amount(e.paid));
    item.SetSubItems(6, amount(e.interest));
    item.SetSubItems(7, amount(e.fine));
    item.SetSubItems(8, e.bank_title_code);
    item.SetTag(db::Value(e.file));
  }
}

void frmAccount_ToReceive_New::LoadSerasaHistory() {
  lvwSerasa.ClearItems();
  for (const finance::titles::SerasaEntry& e : finance::titles::serasa_history(current_key_)) {
    ui::ListItem& item = lvwSerasa.AddItem(-1, "", day(e.date));
    item.SetSubItems(1, e.file_name);
    item.SetSubItems(2, e.user);
    item.SetSubItems(3, e.file);
  }
}

// Links a parent typed by hand to the title shown. It needs a title that already has a key, since
// the link is stored between two keys.
void frmAccount_ToReceive_New::cmdRenegocicacao_Associar_Click() {
  if (vb::Trim(current_key_).empty()) return;
  Forms().unload<frmGeneric_Textbox>();
  frmGeneric_Textbox& input = Forms().get<frmGeneric_Textbox>();
  input.SetCaption("Associar Título Renegociado");
  input.panMessage.SetCaption("Informe o ID do título PAI que originou o título atual");
  input.ShowModal();
  // The answer and the text are copied before the dialog is unloaded, because they are read from
  // the dialog's own state.
  const bool confirmed = input.Sucess();
  const std::string typed = vb::Trim(input.txtInformacao.Text());
  Forms().unload<frmGeneric_Textbox>();
  if (!confirmed) return;
  // The typed ID is turned into a title key first. An ID with no title and the title's own ID get
  // the same refusal. The comparison ignores case and outer spaces, so a title cannot be made its
  // own parent by a difference in spelling.
  const std::string parent = finance::titles::receivable_key(typed);
  if (parent.empty() || vb::UCase(vb::Trim(parent)) == vb::UCase(vb::Trim(current_key_)))
    return warn("Título não encontrado.");
  finance::titles::associate_parent(current_key_, parent,
                                    "frmAccount_ToReceive_New.cmdRenegociacao_Associar_Click()");
  // Shows the new parent at once.
  LoadRenegotiationGrids();
}

// Shows the title selected in either renegotiation list, read-only. Does nothing without a
// selected row or when the row's tag is blank.
void frmAccount_ToReceive_New::open_related(const ui::ListView& list) {
  const ui::ListItem* item = list.SelectedItem();
  if (!item) return;
  const std::string key = vb::Trim(item->Tag().text_or_empty());
  if (key.empty()) return;
  // A separate local form is used, so the title on this form keeps its key and its edits.
  // ShowModal holds the function until the user leaves, which keeps the object alive while it is
  // on screen.
  frmAccount_ToReceive_New related;
  // The key must be set before VoqLoad, which loads the title it names.
  related.SetCurrentKey(key);
  related.Load();
  related.SetUpdatable(false);
  related.VoqLoad();
  related.ShowModal();
  related.Unload();
}

void frmAccount_ToReceive_New::cmdDetalhar_1_Click() { open_related(lvwRenegotiation); }

void frmAccount_ToReceive_New::cmdDetalhar_2_Click() { open_related(lvwRenegotiation_New); }

// The group key kept in the panel's tag decides the path. A title with a group opens the group
// viewer and does not fall back to its single invoice, and InvoiceKey is used only when there is
// no group. Each viewer is a callback that may be unset, so it is tested before the call.
void frmAccount_ToReceive_New::cmdDetalhesNF_Click() {
  const std::string group = panNFNumero.Tag();
  const finance::titles::InvoiceGroupViewer& views = finance::titles::invoice_group_viewer();
  if (!group.empty() && views.show) return views.show(group);
  if (group.empty() && !InvoiceKey.empty() && views.show_document)
    return views.show_document(InvoiceKey);
  warn(group.empty() ? "A consulta da nota fiscal não está disponível nesta versão."
                     : "A consulta do grupo de notas fiscais não está disponível nesta versão.");
}

void frmAccount_ToReceive_New::cmdBoleto_Print_Click() {
  // The bank-collection area's generator picks or asks for the account when the title has
  // none; no account afterwards means no boleto was produced.
  std::string account = panBoleto_CC.Tag();
  const fiscal::BoletoGenerator& generator = fiscal::boleto_generator();
  if (generator.generate) generator.generate(current_key_, account, "");
  // The generator is tested again because a title may already have an account when no generator is
  // set, and that must not count as a printed boleto. On success the title is loaded again to show
  // its current data.
  if (generator.generate && !vb::Trim(account).empty()) {
    VoqLoad();
    return;
  }
  warn(
      "O boleto não foi gerado por um dos motivos abaixo:\r\n\r\n- Este título não possui tipo de "
      "pagamento que permite geração de boletos\r\n\r\n- Não existe nenhuma conta configurada "
      "para a emissão dos boletos\r\n\r\n- O processo de impressão foi cancelado pelo usuário.");
}

// The click does nothing without a selected row or a registered viewer.
void frmAccount_ToReceive_New::cmdFileDetail_Click() {
  if (!lvwCNAB.SelectedItem()) return;
  const finance::titles::CnabFileViewer& viewer = finance::titles::cnab_file_viewer();
  if (viewer.show) viewer.show(lvwCNAB.SelectedItem()->Tag().text_or_empty());
}
