/*
 * Shows and records one quality report. VoqNew proposes a number and offers the items of an
 * inbound document; picking one fills product and quantity, and saving builds the report from the
 * chosen item and the boxes. VoqLoad fills the same controls from a stored report and disables the
 * inputs. items_ and the item list run in parallel, so a position in one is the position in the
 * other.
 */
#include "production/screens/quality_reports/frmRQD.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

namespace qr = quality_reports;

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmRQD::frmRQD() : ui::Form("frmRQD") {
  SetCaption("RQD - Registro da Qualidade de Disposição");
  cboItem.Click = [this] { cboItem_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  txtQtde.SetFormat("#,##0.00##");
  txtProblema.SetMultiLine(true);
  // Origin and product are filled from code and cannot be typed into; the report's product key
  // comes from the chosen item, not from this text.
  for (ui::TextBox* t : {&txtOrigem, &txtProduto}) {
    t->SetLocked(true);
    t->SetMaxLength(60);
  }
  txtProblema.SetMaxLength(500);
  ui::Placement(*this)
      .row()
      .field("Número:", panNumero)
      .field("Data:", panData)
      .done()
      .field("Origem:", txtOrigem)
      .field("Item do Documento:", cboItem)
      .field("Produto:", txtProduto)
      .field("Quantidade:", txtQtde)
      .field("Não Conformidade:", cboNaoConformidade)
      .field("Problema Detectado:", txtProblema)
      .field(chkRegistro)
      .buttons({cmdSalvar, cmdFechar});
}

// Fills the non-conformity list with its keys. VoqLoad looks a key up in that list, so the form
// has to be loaded before VoqLoad is called.
void frmRQD::Form_Load() {
  Voq_Proc::CenterForm(*this);
  nonconformities_ = qr::nonconformities(conn());
  cboNaoConformidade.Clear();
  for (const qr::Choice& c : nonconformities_) ui::add_keyed(cboNaoConformidade, c.text, c.key);
}

void frmRQD::VoqNew(const std::string& fiin_pkey) {
  saved_ = false;
  panNumero.SetCaption(qr::next_number(conn()));
  panData.SetCaption(vb::Format(vb::Variant(vb::Date()), "dd/mm/yyyy"));
  items_.clear();
  cboItem.Clear();
  // If the document is not found, the item list stays empty and cmdSalvar_Click refuses to save
  // for want of an item.
  if (const auto origin = qr::inbound_origin(conn(), fiin_pkey)) {
    txtOrigem.SetText(origin->caption);
    items_ = origin->items;
    for (const qr::InboundItem& i : items_) cboItem.AddItem(i.text);
    if (!items_.empty()) cboItem.SetListIndex(0);
  }
}

// Answers false before touching any control when the report does not exist, so the caller can
// decide not to show the form.
bool frmRQD::VoqLoad(const std::string& rrqd_pkey) {
  const auto r = qr::load(conn(), rrqd_pkey);
  if (!r) return false;
  panNumero.SetCaption(r->number);
  // A report without a date shows a blank caption.
  panData.SetCaption(r->date.is_null() ? std::string() : vb::Format(r->date, "dd/mm/yyyy"));
  txtOrigem.SetText(r->origin);
  cboItem.Clear();
  cboItem.SetEnabled(false);
  txtProduto.SetText(r->product_desc);
  txtQtde.SetValue(r->quantity);
  const int n = ui::find_key(cboNaoConformidade, r->nonconformity);
  cboNaoConformidade.SetListIndex(n);
  txtProblema.SetText(r->problem);
  chkRegistro.SetValue(r->occurrence_only ? ui::vbChecked : ui::vbUnchecked);
  // The remaining inputs are disabled here; origin and product were already locked by the
  // constructor.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&txtQtde, &cboNaoConformidade,
                                                            &txtProblema, &chkRegistro})
    c->SetEnabled(false);
  return true;
}

void frmRQD::cboItem_Click() {
  const int i = cboItem.ListIndex();
  // The bound is checked against items_, since the position is about to index it; no selection
  // gives a negative position and changes nothing.
  if (i < 0 || i >= static_cast<int>(items_.size())) return;
  txtProduto.SetText(items_[i].text);
  txtQtde.SetValue(items_[i].quantity);
}

// Checks item, quantity and permission in that order and stops at the first that fails, with
// nothing written and the form still open.
void frmRQD::cmdSalvar_Click() {
  const int i = cboItem.ListIndex();
  if (i < 0 || i >= static_cast<int>(items_.size()))
    return warn("Selecione o item do documento que originou o RQD.");
  // Zero and negative quantities are refused, while 0.01 passes. The quantity is not compared with
  // the item's own.
  if (!(txtQtde.Value() > 0)) return warn("Informe uma quantidade maior que zero.");
  // The right asked for is that of inclusion on the inbound document form, so there is no separate
  // permission under this form's own name.
  if (!Cls_Security().rights_on_form("frm_Fiscal_Document_In_Maint", Session().UserKey).Inclusao)
    return warn("Seu usuário não possui permissão para registrar RQD.");
  qr::Report r;
  r.inbound_item = items_[i].key;
  r.product = items_[i].product;
  r.quantity = txtQtde.Value();
  r.nonconformity = ui::selected_key(cboNaoConformidade);
  r.problem = vb::Trim(txtProblema.Text());
  r.occurrence_only = chkRegistro.Value() == ui::vbChecked;
  const std::string number = qr::save_new(conn(), r);
  // Set after save_new has returned, so an exception there leaves Saved false. The flag is a
  // member of the object and can still be read after Unload.
  saved_ = true;
  // The number the report was saved under: another workstation may have taken the one shown.
  ui::MsgBox("RQD registrado com o número " + number + ".", ui::vbInformation, core::kAppTitle);
  Unload();
}

}  // namespace production
