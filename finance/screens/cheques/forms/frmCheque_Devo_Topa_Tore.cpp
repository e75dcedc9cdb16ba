/*
 * Turns a returned cheque into a receivable, a payable or both, according to the options ticked
 * and the parties picked. Each picker's Search handler goes through the shared search(), which
 * fills in code and description, and keeps the resulting key in customer_ or supplier_.
 * cmdSalvar_Click reads those keys, asks for confirmation and leaves the writing to the cheque
 * store. The caller must set mvarChec_Pkey before that, and learns the result from Sucess().
 */
#include "finance/screens/cheques/forms/frmCheque_Devo_Topa_Tore.h"

#include "core/data/marn_generic_data.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/cheques/cheque_return.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace store = finance::cheques;

frmCheque_Devo_Topa_Tore::frmCheque_Devo_Topa_Tore() : ui::Form("frmCheque_Devo_Topa_Tore") {
  SetCaption("Gerar Título de Devolução de Cheque");
  for (ui::CodeDescription* p : {&perSacado, &perCedente}) {
    // Six digits is also the width search() pads typed codes to, so the two must change together.
    p->SetCodeWidth(6);
    p->SetZeroFill(true);
    p->SetEnabled(false);
  }
  ui::Placement form(*this);
  form.wide(chkTore)
      .field("Identificação do Sacado:", perSacado)
      .wide(chkTopa)
      .field("Identificação do Cedente:", perCedente)
      .buttons({cmdSalvar, cmdFechar});
  chkTore.Click = [this] { option_changed(chkTore, perSacado); };
  chkTopa.Click = [this] { option_changed(chkTopa, perCedente); };
  perSacado.Search = [this](std::string& key, bool& found, int mode) {
    search(perSacado, true, key, found, mode);
    customer_ = found ? key : std::string();
  };
  perCedente.Search = [this](std::string& key, bool& found, int mode) {
    search(perCedente, false, key, found, mode);
    supplier_ = found ? key : std::string();
  };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmCheque_Devo_Topa_Tore::Form_Load() { Voq_Proc::CenterForm(*this); }

// Unticking wipes the description but not the code or the remembered key. Since cmdSalvar_Click
// counts a party only when its description is filled, ticking the option again is not enough: the
// party has to be looked up once more.
void frmCheque_Devo_Topa_Tore::option_changed(ui::CheckBox& option, ui::CodeDescription& picker) {
  const bool on = option.Value() == 1;
  if (!on) picker.SetDescription("");
  picker.SetEnabled(on);
}

void frmCheque_Devo_Topa_Tore::search(ui::CodeDescription& picker, bool customer, std::string& key,
                                      bool& found, int mode) {
  const char* table = customer ? "Customer" : "Distributor";
  const char* code = customer ? "cust_code" : "dist_code";
  const char* desc = customer ? "cust_desc" : "dist_desc";
  const char* pkey = customer ? "cust_pkey" : "dist_pkey";
  if (mode == ui::kLookupSearch) {
    if (customer) {
      Cls_Search_Customer s;
      s.ShowSearch(false);
      key = vb::Trim(s.CustomerKey());
    } else {
      Cls_Search_Distributor s;
      s.ShowSearch();
      key = vb::Trim(s.DistributorKey());
    }
    if (key.empty()) {
      found = !picker.Description().empty();
      return;
    }
    picker.SetCode(Marn_Generic::LookupValue(code, table, pkey, key).text_or_empty());
  } else {
    // A typed code is padded and prefixed with the company code to form the key: "42" becomes
    // "000042", and the key is CompanyCode followed by "000042".
    picker.SetCode(Voq_Proc::ZeroFill(vb::Trim(picker.Code()), 6));
    key = Session().CompanyCode + picker.Code();
  }
  // A key that matches no party yields an empty description, and that alone makes the search count
  // as not found.
  picker.SetDescription(
      vb::Trim(Marn_Generic::LookupValue(desc, table, pkey, key).text_or_empty()));
  found = !picker.Description().empty();
}

void frmCheque_Devo_Topa_Tore::cmdSalvar_Click() {
  // An option counts only while it is ticked and its picker names a party.
  const std::string customer =
      chkTore.Value() == 1 && !perSacado.Description().empty() ? customer_ : std::string();
  const std::string supplier =
      chkTopa.Value() == 1 && !perCedente.Description().empty() ? supplier_ : std::string();
  if (customer.empty() && supplier.empty()) {
    ui::MsgBox("Ao menos uma das opções precisa estar marcada e corretamente preenchida.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Deseja gerar título a pagar/receber para representar o cheque devolvido, "
                 "conforme indicado acima?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // A party that was not chosen goes in as an empty key; the check above ensures that at least one
  // is filled.
  const store::ReturnOutcome o = store::return_into_titles(mvarChec_Pkey, customer, supplier);
  if (o != store::ReturnOutcome::Returned) {
    ui::MsgBox(o == store::ReturnOutcome::AlreadyReversed
                   ? "Este cheque já foi devolvido: nenhum título foi gerado."
                   : store::return_message(store::ReturnOutcome::TitleFailed),
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Set only after the store reports Returned. Every other path leaves it false and the form open,
  // so the user can correct the choice or close.
  sucess_ = true;
  ui::MsgBox("Títulos gerados!", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Unload();
}
