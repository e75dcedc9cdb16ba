/*
 * Finds one invoice by either of two routes and keeps its key for the caller. Each search button
 * checks its fields, asks form_store for the document and, on a hit, stores the key in one of two
 * strings, empties the other and fills the panels through show_found. Salvar and Fechar both just
 * hide the form and differ in success_, so Success() has to be read along with the keys, before
 * the form is unloaded.
 */
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_CTE_Ref.h"

#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/cte_reference_store.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"

namespace purchasing::inbound {

frm_Fiscal_Document_In_CTE_Ref::frm_Fiscal_Document_In_CTE_Ref()
    : ui::Form("frm_Fiscal_Document_In_CTE_Ref") {
  SetCaption(kCaption);
  TabControl1.SetTabCaption(kTerceiros, "Nota Fiscal de Terceiros");
  TabControl1.SetTabCaption(kPropria, "Nota Fiscal Própria");
  // perDist_Search reads this width back through CodeWidth() to pad a typed code, so the width
  // here also decides the key that gets looked up.
  perDist.SetCodeWidth(6);
  txtType.SetMaxLength(3);
  txtCode.SetMaxLength(10);
  txtSaida_Docu_Numb.SetMaxLength(10);
  // The supplier option starts selected. The handlers test optCliente alone and take anything else
  // as a supplier.
  optFornecedor.SetValue(true);
  for (ui::Panel* p : {&panCust_Desc, &panEmissao, &panTotal}) p->SetCaption("");
  panTotal.SetAlignment(ui::vbRightJustify);

  ui::Placement form(*this);
  form.wide(TabControl1).wide(GroupBox1).buttons({cmdSalvar, cmdFechar});
  ui::Placement(TabControl1, kTerceiros)
      .buttons({optFornecedor, optCliente})
      .field("Emitente:", perDist)
      .row()
      .field("Série:", txtType)
      .field("Nº:", txtCode)
      .done()
      .buttons({cmdBuscar_Terceiros});
  ui::Placement(TabControl1, kPropria)
      .field("Série Interna:", cboSerie)
      .field("Nº Nota Fiscal:", txtSaida_Docu_Numb)
      .buttons({cmdBuscar_Nossa});
  ui::Placement(GroupBox1)
      .field("Destinatário:", panCust_Desc)
      .row()
      .field("Emissão:", panEmissao)
      .field("Total da Nota:", panTotal);

  cmdBuscar_Nossa.Click = [this] { cmdBuscar_Nossa_Click(); };
  cmdBuscar_Terceiros.Click = [this] { cmdBuscar_Terceiros_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  perDist.Search = [this](std::string& key, bool& found, int mode) {
    perDist_Search(key, found, mode);
  };
  // The inbound key was found for the old number and series, so editing either one drops it and
  // blanks the panels.
  txtCode.Change = [this] { clear_choice(); };
  txtType.Change = [this] { clear_choice(); };
  // Pads a typed number to ten digits, "123" becoming "0000000123". A blank box is left blank,
  // since padding it would give ten zeros, which the blank check in cmdBuscar_Terceiros_Click
  // would let through.
  txtCode.LostFocus = [this] {
    if (!vb::Trim(txtCode.Text()).empty()) txtCode.SetText(Voq_Proc::ZeroFill(txtCode.Text(), 10));
  };
}

void frm_Fiscal_Document_In_CTE_Ref::Form_Load() {
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
}

void frm_Fiscal_Document_In_CTE_Ref::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Closing the window is "Fechar": the dialog hides and the caller unloads it.
  if (UnloadMode == ui::vbFormControlMenu) {
    // Cancelling keeps the form and its fields alive for the caller to read. Other unload modes
    // pass untouched, so the caller can still unload the form itself.
    Cancel = 1;
    cmdFechar_Click();
  }
}

int frm_Fiscal_Document_In_CTE_Ref::message(const std::string& text) {
  return ui::MsgBox(text, ui::vbExclamation, core::kAppTitle);
}

void frm_Fiscal_Document_In_CTE_Ref::clear_choice() {
  fiin_pkey_.clear();
  for (ui::Panel* p : {&panCust_Desc, &panEmissao, &panTotal}) p->SetCaption("");
}

void frm_Fiscal_Document_In_CTE_Ref::show_found(const std::string& name,
                                                const std::optional<vb::DateTime>& date,
                                                vb::Currency total) {
  panCust_Desc.SetCaption(name);
  // The date is optional; a document without one shows an empty panel.
  panEmissao.SetCaption(date ? vb::Format(*date, "dd/MM/yyyy") : "");
  panTotal.SetCaption(vb::Format(total, "CURRENCY"));
}

void frm_Fiscal_Document_In_CTE_Ref::cmdBuscar_Nossa_Click() {
  if (!vb::IsNumeric(vb::Variant(txtSaida_Docu_Numb.Text()))) {
    message("O número da nota fiscal é inválido!");
    return;
  }
  ui::BusyPointer busy;
  // With no series selected the entry is blank and the search still runs. Otherwise the first
  // character alone is passed on: an entry starting "1 - " searches series "1".
  const std::string entry = cboSerie.ListIndex() < 0 ? "" : cboSerie.List(cboSerie.ListIndex());
  const auto doc = form_store::own_invoice(vb::Left(entry, 1),
                                           Voq_Proc::ZeroFill(txtSaida_Docu_Numb.Text(), 10));
  if (!doc) {
    message(kNotFound);
    return;
  }
  // Filling one key and emptying the other leaves exactly one set after a hit, which is how the
  // caller tells an own invoice from an inbound one.
  fiin_pkey_.clear();
  fiou_pkey_ = doc->key;
  show_found(doc->name, doc->date, doc->total);
}

// Resolves the issuer as supplier or customer, by search window or by typed code. Both ways fill
// the description, and a non-empty description is what counts as found.
void frm_Fiscal_Document_In_CTE_Ref::perDist_Search(std::string& key, bool& found, int mode) {
  const bool customer = optCliente.Value();
  if (mode == ui::kLookupSearch) {
    if (customer) {
      Cls_Search_Customer search;
      if (search.ShowSearch(false) && !search.CustomerKey().empty()) key = search.CustomerKey();
    } else {
      Cls_Search_Distributor search;
      if (search.ShowSearch() && !search.DistributorKey().empty()) key = search.DistributorKey();
    }
    // A cancelled search leaves key as it came in, so a key already held is shown again and an
    // empty one changes nothing.
    if (!key.empty()) {
      perDist.SetCode(form_store::issuer_code(!customer, key));
      perDist.SetDescription(form_store::issuer_description(!customer, key));
    }
  } else {
    perDist.SetCode(Voq_Proc::ZeroFill(perDist.Code(), perDist.CodeWidth()));
    // The key is the company code followed by the padded code: "42" is looked up as the company
    // code plus "000042". cmdBuscar_Terceiros_Click builds it the same way, so the two must change
    // together.
    key = Session().CompanyCode + perDist.Code();
    perDist.SetDescription(form_store::issuer_description(!customer, key));
  }
  found = !perDist.Description().empty();
  clear_choice();
}

void frm_Fiscal_Document_In_CTE_Ref::cmdBuscar_Terceiros_Click() {
  if (perDist.Description().empty()) {
    message("Selecione o destinatário corretamente.");
    return;
  }
  if (vb::Trim(txtCode.Text()).empty() || !vb::IsNumeric(vb::Variant(txtCode.Text()))) {
    message("O número da nota fiscal é inválido.");
    return;
  }
  ui::BusyPointer busy;
  // The number goes in as the box holds it; the padding to ten digits comes from the LostFocus
  // handler.
  const auto doc = form_store::issued_inbound(
      optCliente.Value(), Session().CompanyCode + perDist.Code(), txtType.Text(), txtCode.Text());
  if (!doc) {
    message(kNotFound);
    return;
  }
  fiin_pkey_ = doc->key;
  fiou_pkey_.clear();
  show_found(doc->name, doc->date, doc->total);
}

void frm_Fiscal_Document_In_CTE_Ref::cmdSalvar_Click() {
  if (fiin_pkey_.empty() && fiou_pkey_.empty()) {
    message("Selecione uma nota fiscal primeiro.");
    return;
  }
  success_ = true;
  Hide();
}

void frm_Fiscal_Document_In_CTE_Ref::cmdFechar_Click() {
  // The keys are not emptied here, so a key may still be set after Fechar; success_ is what marks
  // it as not chosen.
  success_ = false;
  Hide();
}

}  // namespace purchasing::inbound
