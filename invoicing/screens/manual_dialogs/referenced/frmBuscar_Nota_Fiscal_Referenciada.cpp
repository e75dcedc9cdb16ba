/*
 * Lets the user pick one invoice to reference, in one of three ways: an own note by series and
 * number, another party's note by party, series and number, or an access key typed by hand. Each
 * successful way fills the result panels and stores its own key while clearing the other two, so
 * at most one of the three is held. A lookup that finds nothing clears them all, whereas input
 * refused before the lookup leaves the earlier result standing. Confirming checks what is held and
 * shown, sets the success flag and hides the form.
 */
#include "invoicing/screens/manual_dialogs/referenced/frmBuscar_Nota_Fiscal_Referenciada.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "invoicing/manual_dialogs/referenced/referenced_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

constexpr const char* kNotFound =
    "A nota fiscal não foi encontrada. Confirme se os dados foram digitados corretamente.";
// Party codes are padded with zeros to this width, so "42" becomes "000042".
constexpr int kPartyCodeWidth = 6;

void warn(std::string_view text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

std::string date_text(const std::optional<vb::DateTime>& date) {
  return date ? vb::Format(vb::Variant(*date), "dd/mm/yyyy") : std::string();
}

}  // namespace

frmBuscar_Nota_Fiscal_Referenciada::frmBuscar_Nota_Fiscal_Referenciada()
    : ui::Form("frmBuscar_Nota_Fiscal_Referenciada") {
  SetCaption("Localizar Nota Fiscal Própria ou de Terceiros");
  perDist.SetCodeWidth(kPartyCodeWidth);
  perDist.SetZeroFill(true);
  txtSaida_Docu_Numb.SetMaxLength(10);
  txtType.SetMaxLength(3);
  txtCode.SetMaxLength(10);
  // Longer than the 44 digits of a key, which leaves room for separators: in groups of four with a
  // space between them, a key takes 54 characters.
  txtChave_Acesso.SetMaxLength(60);
  ui::Placement form(*this);
  form.wide(fraPropria).wide(fraTerceiros).wide(fraChave).wide(fraResultado);
  form.buttons({cmdSave, cmdFechar});
  ui::Placement own(fraPropria);
  own.row().field("Série Interna:", cboSerie).field("Nº Nota Fiscal:", txtSaida_Docu_Numb);
  own.buttons({cmdBuscar_Nossa});
  ui::Placement other(fraTerceiros);
  other.row().field(optCliente).field(optFornecedor);
  other.field("Emitente:", perDist);
  other.row().field("Série:", txtType).field("Nº:", txtCode);
  other.buttons({cmdBuscar_Terceiros});
  ui::Placement key(fraChave);
  key.field("Chave de Acesso:", txtChave_Acesso);
  key.buttons({cmdChave_Manual});
  ui::Placement result(fraResultado);
  result.row()
      .field("Emissão:", panEmissao)
      .field("Total da Nota:", panTotal)
      .field("Modelo:", panModelo)
      .field("UF Destino:", panUF_Destino);
  result.row().field("Destinatário:", panCust_Desc);
  result.row().field("Chave Acesso:", panChave);

  cmdBuscar_Nossa.Click = [this] { cmdBuscar_Nossa_Click(); };
  cmdBuscar_Terceiros.Click = [this] { cmdBuscar_Terceiros_Click(); };
  cmdChave_Manual.Click = [this] { cmdChave_Manual_Click(); };
  perDist.Search = [this](std::string& k, bool& f, int m) { perDist_Search(k, f, m); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  // Makes Esc act as this button, so leaving by the keyboard also counts as not confirmed.
  cmdFechar.SetCancel(true);
}

void frmBuscar_Nota_Fiscal_Referenciada::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
  // One of the two options has to be set, since perDist_Search does nothing when neither is.
  optFornecedor.SetValue(true);
}

void frmBuscar_Nota_Fiscal_Referenciada::show_result(
    const std::string& party, const std::string& state, const std::string& date,
    const std::string& total, const std::string& key, const std::string& model) {
  panCust_Desc.SetCaption(party);
  panUF_Destino.SetCaption(state);
  panEmissao.SetCaption(date);
  panTotal.SetCaption(total);
  panChave.SetCaption(key);
  panModelo.SetCaption(model);
}

// The panels are cleared together with the keys because cmdSave_Click also reads the access key
// and model from them.
void frmBuscar_Nota_Fiscal_Referenciada::not_found() {
  // The note of an earlier search is no longer the one asked for: confirming now must not
  // hand it back.
  show_result("", "", "", "", "", "");
  fiou_pkey_.clear();
  fiin_pkey_.clear();
  chave_acesso_.clear();
  warn(kNotFound);
}

void frmBuscar_Nota_Fiscal_Referenciada::cmdBuscar_Nossa_Click() {
  // The fields of the other search are emptied, so the form shows only the criteria of the note
  // being looked for.
  perDist.SetCode("");
  txtType.SetText("");
  txtCode.SetText("");
  std::string number = vb::Trim(txtSaida_Docu_Numb.Text());
  // A numeric text is padded to ten digits ("123" becomes "0000000123"); any other text is
  // searched as typed.
  if (Voq_Proc::IsNumber(db::Value(number))) number = Voq_Proc::ZeroFill(number, 10);
  // The series by its whole key, which the entry carries after its name.
  const std::string series =
      cboSerie.ListIndex() < 0 ? std::string() : vb::Trim(vb::Right(cboSerie.Text(), 10));
  const std::optional<referenced::FoundNote> note = referenced::own_note(series, number);
  if (!note) return not_found();
  show_result(note->party, note->state, date_text(note->date),
              vb::Format(vb::Variant(note->value), "Currency"), note->access_key, note->model);
  fiou_pkey_ = note->key;
  fiin_pkey_.clear();
  chave_acesso_.clear();
}

void frmBuscar_Nota_Fiscal_Referenciada::cmdBuscar_Terceiros_Click() {
  txtSaida_Docu_Numb.SetText("");
  if (perDist.Description().empty()) return warn("Selecione o destinatário corretamente.");
  if (!Voq_Proc::IsNumber(db::Value(vb::Trim(txtCode.Text()))))
    return warn("O número da nota fiscal é inválido.");
  std::optional<referenced::FoundNote> note;
  {
    // The block ends the busy pointer before the result is handled, so it is gone when the
    // not-found message appears.
    const ui::BusyPointer busy;
    note = referenced::other_note(
        optCliente.Value(), Session().CompanyCode + vb::Trim(perDist.Code()),
        vb::Trim(txtType.Text()), Voq_Proc::ZeroFill(vb::Trim(txtCode.Text()), 10));
  }
  Marn_Generic::EndWork();
  if (!note) return not_found();
  show_result(note->party, note->state, date_text(note->date),
              vb::Format(vb::Variant(note->value), "Currency"), note->access_key, note->model);
  fiin_pkey_ = note->key;
  fiou_pkey_.clear();
  chave_acesso_.clear();
}

void frmBuscar_Nota_Fiscal_Referenciada::cmdChave_Manual_Click() {
  const std::string key = vb::Trim(txtChave_Acesso.Text());
  // Only digits are counted, so a key typed with spaces or dots passes if it has 44 of them. No
  // other property of the key is tested.
  if (Marn_Generic::OnlyDigits(db::Value(key)).size() != 44)
    return warn("A chave de acesso informada não possui 44 caracteres.");
  const std::string question =
      "Confirma referência a uma chave de acesso informada manualmente?\r\n\r\n"
      "ATENÇÃO: Utilize essa opção somente se estiver referenciando notas que não constam no "
      "sistema. Como não há validação sobre a chave informada, verifique se os números foram "
      "digitados corretamente e dê preferência por utilizar leitura da chave por código de "
      "barras, caso o DANFE referenciado esteja disponível.";
  if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) return;
  // No note was read, so the party, date and total are shown as unknown. Model "55" puts the entry
  // under the rule in cmdSave_Click that demands an access key, which the typed key meets.
  show_result("DESCONHECIDO", "", "DESCONHECIDO", "DESCONHECIDO", txtChave_Acesso.Text(), "55");
  chave_acesso_ = txtChave_Acesso.Text();
  fiou_pkey_.clear();
  fiin_pkey_.clear();
}

// Serves both ways of choosing a party: in search mode the key comes from the search window,
// otherwise it is built from the company code and the padded code typed in the box.
void frmBuscar_Nota_Fiscal_Referenciada::perDist_Search(std::string& key, bool& found, int mode) {
  const bool customer = optCliente.Value();
  if (!customer && !optFornecedor.Value()) return;
  const std::string company = Session().CompanyCode;
  if (mode == ui::kLookupSearch) {
    key = Cls_Search().PartyKey(customer);
    // An empty key means nothing was chosen; the code and description already in the box are kept.
    if (key.empty()) return;
  } else {
    perDist.SetCode(Voq_Proc::ZeroFill(vb::Trim(perDist.Code()), kPartyCodeWidth));
    key = company + perDist.Code();
  }
  const std::optional<referenced::PartyName> party =
      customer ? referenced::customer_name(key, false) : referenced::supplier_alias(key);
  // In search mode the box does not yet hold the chosen code, so it is filled from the party
  // found.
  if (party && mode == ui::kLookupSearch) perDist.SetCode(party->code);
  // Emptied when the party is unknown, which is what cmdBuscar_Terceiros_Click tests before it
  // searches.
  perDist.SetDescription(party ? party->name : std::string());
  found = !perDist.Description().empty();
}

void frmBuscar_Nota_Fiscal_Referenciada::cmdSave_Click() {
  // A key typed by hand is recognised by its panel, as it leaves both note keys empty.
  if (fiou_pkey_.empty() && fiin_pkey_.empty() && panChave.Caption().empty())
    return warn("Nenhuma nota fiscal foi selecionada.");
  // Only model 55 requires the access key; a note of another model can be confirmed without one.
  if (vb::Trim(panModelo.Caption()) == "55" && panChave.Caption().empty())
    return warn(
        "A nota selecionada está sem a informação de chave de acesso, não sendo possível "
        "referenciá-la.");
  success_ = true;
  Hide();
}

void frmBuscar_Nota_Fiscal_Referenciada::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace invoicing
