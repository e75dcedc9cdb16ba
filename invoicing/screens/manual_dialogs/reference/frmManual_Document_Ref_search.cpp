// The referencing dialog's searches: each finds its source from what the user typed or chose,
// shows its header and loads its items; a search that fails says why and changes nothing.
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_dialogs/reference/frmManual_Document_Ref.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

using manual::exclaim;

namespace {

constexpr const char* kNoteNotFound =
    "A nota fiscal não foi encontrada. Confirme se os dados foram digitados corretamente.";
constexpr const char* kDemoNotFound =
    "A CI não foi encontrada ou não é do tipo 0015-SAÍDA PARA DEMONSTRAÇÃO. Confirme se os dados "
    "foram digitados corretamente.";

// A missing date gives an empty text, so the header panel stays blank.
std::string date_text(const db::Value& date) {
  return date.is_null() || date.is_empty() ? std::string() : vb::Format(date, "dd/mm/yyyy");
}

// The whole list is taken, not just the selected entry. Blanks typed around an entry are removed
// here, since the add buttons store the text as typed.
std::vector<std::string> entries(const ui::ComboBox& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ListCount(); ++i) out.push_back(vb::Trim(list.List(i)));
  return out;
}

}  // namespace

// The series' own key (the hidden end of its entry): a key of more than one character names
// its series, where the entry's first character would name another.
std::string frmManual_Document_Ref::series_code() const {
  return vb::Trim(vb::Right(cboSerie.Text(), 10));
}

// The destination state is not set here: the note searches set it themselves, and the report
// search leaves it alone.
void frmManual_Document_Ref::show_header(const reference::SourceHeader& h) {
  panCust_Desc.SetCaption(h.party);
  panEmissao.SetCaption(date_text(h.date));
  panTotal.SetCaption(manual::currency(vb::Currency::from_double(h.total)));
  panChave.SetCaption(h.access_key);
}

// Works in two steps: series and number give the candidates, then the chosen key is read again as
// a full note, with the demo condition applied. The number is padded to ten digits, so "123" is
// searched as "0000000123".
void frmManual_Document_Ref::find_outgoing(const std::string& number, bool demo) {
  Marn_Generic::BusyWork busy("Aguarde...");
  const std::vector<reference::SourceHeader> candidates =
      reference::outgoing_candidates(series_code(), Voq_Proc::ZeroFill(vb::Trim(number), 10));
  // Stays empty both when nothing matches and when the user leaves the choice without confirming,
  // so the two cases end in the same message.
  std::string key;
  if (candidates.size() == 1) {
    key = candidates.front().key;
  } else if (candidates.size() > 1) {
    // Unloading first gives a new form, without the entries of an earlier use.
    Forms().unload<frmGeneric_Combo>();
    frmGeneric_Combo& choice = Forms().get<frmGeneric_Combo>();
    for (const reference::SourceHeader& c : candidates)
      ui::add_keyed(choice.cboGeneric,
                    date_text(c.date) + " - " +
                        manual::currency(vb::Currency::from_double(c.total)) + " - " + c.party,
                    c.key);
    // The busy state is ended before the modal choice, which waits for the user, and is started
    // again afterwards for the next query.
    busy.end();
    choice.SetCaption("Selecione o Documento");
    choice.panMessage.SetCaption("Mais de um documento foi encontrado. Selecione o desejado.");
    choice.ShowModal();
    // The key must be read before the form is unloaded, as the list belongs to it.
    if (choice.Sucess()) key = ui::selected_key(choice.cboGeneric);
    Forms().unload<frmGeneric_Combo>();
    busy.message("Aguarde...");
  }
  if (key.empty()) {
    busy.end();
    exclaim(kNoteNotFound);
    return;
  }
  const std::optional<reference::SourceHeader> note = reference::outgoing_note(key, demo);
  // A key can be found and still be refused here, for example a note that does not meet the demo
  // condition; the message depends on which search was asked for.
  if (!note) {
    busy.end();
    exclaim(demo ? kDemoNotFound : kNoteNotFound);
    return;
  }
  show_header(*note);
  panUF_Destino.SetCaption(note->state);
  // Ended before loading because Carregar_Itens may itself ask the user a question.
  busy.end();
  Carregar_Itens(key, "", {}, false, "", {}, demo);
  if (demo) cmdReceber_Total.SetEnabled(true);
  // Confirming is enabled only after the items are loaded; the earlier returns leave the button as
  // it was.
  cmdSave.SetEnabled(true);
}

void frmManual_Document_Ref::cmdBuscar_Nossa_Click() {
  find_outgoing(txtSaida_Docu_Numb.Text(), false);
}

void frmManual_Document_Ref::cmdBuscar_Demo_Click() {
  if (vb::Trim(txtCI.Text()).empty()) return exclaim("Informe o número da CI de Demo primeiro.");
  find_outgoing(txtCI.Text(), true);
}

void frmManual_Document_Ref::cmdBuscar_Terceiros_Click() {
  // An empty description is taken to mean that no party was resolved from the code.
  if (perDist.Description().empty()) return exclaim("Selecione o destinatário corretamente.");
  if (vb::Trim(txtType.Text()).empty()) return exclaim("Informe a série fiscal corretamente.");
  if (!Voq_Proc::IsNumber(db::Value(txtCode.Text())))
    return exclaim("O número da nota fiscal é inválido.");
  const ui::BusyPointer busy;
  const bool customer = optCliente.Value();
  // The party key is the company code followed by the party code. The note number goes in trimmed
  // but not padded with zeros, unlike in find_outgoing.
  const std::optional<reference::SourceHeader> note =
      reference::incoming_note(customer, Session().CompanyCode + perDist.Code(),
                               vb::Trim(txtType.Text()), vb::Trim(txtCode.Text()));
  if (!note) return exclaim(kNoteNotFound);
  show_header(*note);
  panUF_Destino.SetCaption(note->state);
  Carregar_Itens("", note->key, {}, false, "", {}, false);
  cmdSave.SetEnabled(true);
}

// Searches the reports already listed in cboRQD; a number still in the text box takes part only
// after it has been added.
void frmManual_Document_Ref::cmdBuscar_RQD_Click() {
  txtRQD.SetText(vb::Trim(txtRQD.Text()));
  if (cboRQD.ListCount() == 0) return exclaim("Nenhum RQD foi relacionado para importação..");
  const std::optional<reference::ReportsFound> found = reference::reports(entries(cboRQD));
  if (!found)
    return exclaim(
        "O RQD não foi encontrado, não se origina de Nota Fiscal de Entrada ou então já se "
        "encontra Disposto. Confirme se os dados foram digitados corretamente.");
  show_header(found->header);
  // Both note keys are passed empty so that Carregar_Itens reaches the reports, and without_origin
  // picks which of the two report sources it reads.
  Carregar_Itens("", "", found->keys, found->without_origin, "", {}, false);
  cmdSave.SetEnabled(true);
}

// The inventory listings live in tables this database may not have yet.
bool frmManual_Document_Ref::inventory_missing() {
  // Returns true after telling the user, so callers simply return.
  if (reference::inventory_available()) return false;
  exclaim(manual::kDialogNotAvailable);
  return true;
}

void frmManual_Document_Ref::cmdCarregar_Click() {
  if (inventory_missing()) return;
  cboInventarios.Clear();
  const vb::DateTime today = vb::Date();
  // A date left empty counts as today, so with both empty the search covers today alone.
  for (const reference::InventoryListing& l : reference::inventory_listings(
           dtpInicio.Value().value_or(today), dtpFim.Value().value_or(today))) {
    ui::add_keyed(cboInventarios,
                  Voq_Proc::PadText(l.description, 35, 1) + " | Data Base: " +
                      vb::Format(l.base_date, "dd/mm/yyyy") + " | Almx: " + l.warehouse,
                  l.key);
  }
  if (cboInventarios.ListCount() == 0)
    return exclaim("Nenhuma listagem de inventário localizada no período.");
  // Preselects the last listing added, so an inventory can be loaded without choosing one first.
  cboInventarios.SetListIndex(cboInventarios.ListCount() - 1);
}

void frmManual_Document_Ref::cmdBuscar_Inventario_Click() {
  if (inventory_missing()) return;
  if (cboInventarios.ListIndex() < 0) return exclaim("Selecione um inventário primeiro.");
  const ui::BusyPointer busy;
  // No header is shown for an inventory; its key alone selects the source.
  Carregar_Itens("", "", {}, false, ui::selected_key(cboInventarios), {}, false);
  cmdSave.SetEnabled(true);
}

void frmManual_Document_Ref::cmdBuscar_PV_Click() {
  if (cboPV.ListCount() == 0) return exclaim("Relaciona eo menos um pedido de venda primeiro.");
  const ui::BusyPointer busy;
  const std::vector<std::string> keys = reference::sell_orders(entries(cboPV));
  // With no order found, the grid and the confirm button stay as they were.
  if (keys.empty()) return;
  Carregar_Itens("", "", {}, false, "", keys, false);
  cmdSave.SetEnabled(true);
}

// Adds the typed order to the list that cmdBuscar_PV_Click reads, then empties the box for the
// next one. A blank text adds nothing.
void frmManual_Document_Ref::cmdAdd_PV_Click() {
  if (vb::Trim(txtPV.Text()).empty()) return;
  cboPV.AddItem(txtPV.Text());
  cboPV.SetListIndex(cboPV.NewIndex());
  txtPV.SetText("");
}

void frmManual_Document_Ref::cmdAdd_RQD_Click() {
  if (vb::Trim(txtRQD.Text()).empty()) return;
  cboRQD.AddItem(txtRQD.Text());
  cboRQD.SetListIndex(cboRQD.NewIndex());
}

}  // namespace invoicing
