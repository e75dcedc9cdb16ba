// The viewer's party pickers: the recipient (customer or supplier by the option chosen at each
// look-up), the carrier with its register data copied into the document's carrier fields, the
// two sellers of the register branch, and the viewer's F3, Enter and Esc keys. Nothing here
// writes: the header's save stores what the fields hold.
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/generic_search.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/viewer_store.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer {
namespace {

// Values of the KeyCode that Form_KeyDown receives.
constexpr int kF3 = 114;
constexpr int kEnter = 13;
constexpr int kEsc = 27;

// Builds the seller's full key from the session's company and site. With company "01", site "001"
// and code "0000012" it is "010010000012", which is why the search filters on characters 3 to 5
// and takes the code from character 6.
std::string seller_key(const std::string& code) {
  return Session().CompanyCode + Session().SiteCode + code;
}

}  // namespace

// Serves both a typed code and the search window. `key` receives the full key and `found` tells
// the picker whether a recipient stands, judged by the description that results and not by what
// the window returned.
void frm_ConsultaNotaFiscal::perCliente_Search(std::string& key, bool& found, int mode) {
  // Read once per look-up, so the name, the code and the search window all use the same register.
  const bool customer = optCliente.Value();
  auto name_of = [&](const std::string& k) {
    return customer ? store::customer_name(k) : store::supplier_name(k);
  };
  if (mode == ui::kLookupCode) {
    // The key is composed without checking that it exists. An unknown code shows up as an empty
    // name, which makes `found` false below.
    key = Session().CompanyCode + perCliente.Code();
    perCliente.SetDescription(name_of(key));
  } else {
    Cls_Search search;
    std::string chosen;
    if (customer) {
      if (search.Customer.ShowSearch(false)) chosen = vb::Trim(search.Customer.CustomerKey());
    } else if (search.Distributor.ShowSearch()) {
      chosen = vb::Trim(search.Distributor.DistributorKey());
    }
    // A cancelled search leaves code, description and key untouched, so the recipient chosen
    // before stays and `found` remains true for it.
    if (!chosen.empty()) {
      perCliente.SetCode(customer ? store::customer_code(chosen) : store::supplier_code(chosen));
      perCliente.SetDescription(name_of(chosen));
      key = chosen;
    }
  }
  found = !perCliente.Description().empty();
  // This name is what the save writes to the document, so each look-up replaces a name edited by
  // hand, and a code without a name empties it.
  txtCust_Desc.SetText(perCliente.Description());
  cmdCust_Detail.SetEnabled(found);
}

// Resolves the carrier by typed code or by search, then copies its register data over the
// document's carrier fields. Those fields can be edited afterwards without touching the register.
void frm_ConsultaNotaFiscal::perCarrier_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupCode) {
    key = Session().CompanyCode + perCarrier.Code();
    perCarrier.SetDescription(store::carrier(key).name);
  } else {
    forms::search::GenericSearch s;
    s.table = "carrier";
    s.search_field = "carr_desc";
    s.return_field = "carr_pkey";
    const std::string chosen = forms::search::show(s);
    if (!chosen.empty()) {
      const store::Carrier c = store::carrier(chosen);
      perCarrier.SetCode(c.code);
      perCarrier.SetDescription(c.name);
      key = chosen;
    }
  }
  found = !perCarrier.Description().empty();
  // Leaving here keeps the address and vehicle fields of the former carrier on screen. The save
  // writes them as empty text when the carrier has no description.
  if (!found) return;
  // Read again from the picker's code so that both modes share one path. A search cancelled while
  // a carrier stands also comes through here and puts the register's values back over typed ones.
  const store::Carrier c = store::carrier(Session().CompanyCode + perCarrier.Code());
  if (!c.found) return;
  // The fields take the register's values; they accept changes only in edit mode.
  Habilita_Transportadora(document_change_);
  // The document and the postal code are masked controls, so their text goes through the helper
  // instead of SetText.
  Voq_Proc::SetMaskText(mskDocu_01, c.docu_01);
  txtDocu_02.SetText(c.docu_02);
  txtCarr_Endereco.SetText(c.adrr);
  txtCarr_Numb.SetText(c.numb);
  txtCarr_Complemento.SetText(c.comp);
  txtCarr_Bairro.SetText(c.neib);
  Voq_Proc::SetMaskText(mskCarr_CEP, c.zip);
  txtCarr_Cidade.SetText(c.city);
  // A state the list does not hold leaves the list as it was.
  for (int i = 0; i < cboCarr_UF.ListCount(); ++i)
    if (cboCarr_UF.List(i) == c.stat) {
      cboCarr_UF.SetListIndex(i);
      break;
    }
}

// Routes the keys for the whole form according to the control that has the focus. Keys other than
// F3, Enter and Esc pass without effect.
void frm_ConsultaNotaFiscal::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  ui::Control* active = ActiveControl();
  if (KeyCode == kF3) {
    if (active == &txtSell_Code) seller_search(txtSell_Code, panSell_Desc);
    if (active == &txtSell2_Code) seller_search(txtSell2_Code, panSell2_Desc);
  } else if (KeyCode == kEnter) {
    // Enter on a seller field checks the code before the focus may move on. The memo boxes named
    // below are left out of the focus move, so Enter keeps its ordinary use while text is typed
    // there.
    if (active == &txtSell_Code) {
      seller_enter(txtSell_Code, panSell_Desc);
    } else if (active == &txtSell2_Code) {
      seller_enter(txtSell2_Code, panSell2_Desc);
    } else if (active != &txtMemo && active != &txtMemo_infAdFisco && active != &txtMemo2 &&
               active != &txtMemo_Interno) {
      Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusNext, true);
    }
  } else if (KeyCode == kEsc) {
    // Esc goes through the close button's own click, so both ways of closing run the same handler.
    cmdFechar.user_click();
  }
}

// Lets the user pick a seller of the session's site and fills the code box and the alias panel
// given, so one method serves both sellers.
void frm_ConsultaNotaFiscal::seller_search(ui::TextBox& code, ui::Panel& alias) {
  forms::search::GenericSearch s;
  s.table = "Seller";
  s.search_field = "sell_alia";
  s.return_field = "sell_pkey";
  // SQL counts characters from 1, so positions 3 to 5 are the site part of the key. The site code
  // is quoted because it becomes part of the statement text.
  s.where_clause =
      "SUBSTRING(sell_pkey,3,3) = '" + mod_General_Trevandolio::SqlQuote(Session().SiteCode) + "'";
  const std::string chosen = forms::search::show(s);
  if (!chosen.empty()) {
    // Drops the five characters of company and site: "010010000012" leaves "0000012", the form
    // seller_key expects back.
    code.SetText(vb::Mid(chosen, 6));
    alias.SetCaption(store::seller_alias(chosen));
  }
  // The focus moves on after a cancelled search too, with the former code and alias left in place.
  Marn_Generic::MoveFocus(*this, &code, Marn_Generic::kFocusNext, true);
}

// Completes a typed code to seven characters, "12" becoming "0000012", and writes it back to the
// box, since the save joins the box's text to the company and site as it stands.
void frm_ConsultaNotaFiscal::seller_enter(ui::TextBox& code, ui::Panel& alias) {
  code.SetText(Voq_Proc::ZeroFill(vb::Trim(code.Text()), 7));
  alias.SetCaption(store::seller_alias(seller_key(code.Text())));
  // An empty alias means that no seller was found. The focus then stays on the field, and the
  // alias panel left empty is what the save later looks at: it refuses the first seller and stores
  // null for the second.
  if (!alias.Caption().empty())
    Marn_Generic::MoveFocus(*this, &code, Marn_Generic::kFocusNext, true);
  else
    Voq_Proc::SafeSetFocus(&code);
}

}  // namespace invoicing::viewer
