// The recipient of the manual document and the parties hanging on it: loading its addresses
// and documents, the customer or supplier choice, the cards, and a return's counterpart.
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/supplier/frmDistributor.h"

namespace invoicing {

using namespace manual;

namespace {

// A drop-down list accepts only its own entries, so the text is looked up and selected by index.
// When several entries match, the last one wins; when none does, the index becomes -1 and the
// selection is cleared. Other combo styles take the text as it is, listed or not.
void set_combo_text(ui::ComboBox& combo, const std::string& text) {
  if (combo.Style() == ui::vbComboDropdownList) {
    int found = -1;
    for (int i = 0; i < combo.ListCount(); ++i)
      if (combo.List(i) == text) found = i;
    combo.SetListIndex(found);
  } else {
    combo.SetText(text);
  }
}

}  // namespace

// The table name decides the path: "customer" or "distributor" loads that party, an empty name
// blanks the fields, and an unknown name returns before a field is touched. A key that finds no
// record still counts as a party of its table, so the captions and mask below are set from an
// empty Party.
void frmManual_Document::Carregar_Destinatario(const std::string& sTable, const std::string& sKey) {
  const std::string table = vb::LCase(vb::Trim(sTable));
  std::optional<Party> party;
  if (table == "customer") {
    party = customer(sKey).value_or(Party{});
  } else if (table == "distributor") {
    party = distributor(sKey).value_or(Party{});
  } else if (!table.empty()) {
    return;
  }
  const Party p = party.value_or(Party{});
  txtDeli_Adrr.SetText(p.adrr);
  txtDeli_Numb.SetText(p.numb);
  txtDeli_Comp.SetText(p.comp);
  txtDeli_Neib.SetText(p.neib);
  txtDeli_City.SetText(p.city);
  txtDeli_Country.SetText(p.coun);
  set_combo_text(cboDeli_Stat, p.stat);
  Voq_Proc::SetMaskText(mskDeli_Zip, p.zip);
  txtBill_Adrr.SetText(p.bill_adrr);
  txtBill_Numb.SetText(p.bill_numb);
  txtBill_Comp.SetText(p.bill_comp);
  txtBill_Neib.SetText(p.bill_neib);
  txtBill_City.SetText(p.bill_city);
  txtBill_Country.SetText(p.bill_coun);
  set_combo_text(cboBill_Stat, p.bill_stat);
  Voq_Proc::SetMaskText(mskBill_Zip, p.bill_zip);
  Voq_Proc::SetMaskText(txtCust_Docu_01, p.docu_01);
  txtCust_Docu_02.SetText(p.docu_02);
  txtCust_IP.SetText(p.docu_03);
  txtSuframa.SetText(p.suframa);
  // Without a party, as on a reset, the captions and the mask stay as the last recipient left
  // them.
  if (party) {
    lblDocu_01.SetCaption(p.legal_entity ? "CNPJ" : "CPF");
    lblDocu_02.SetCaption(p.legal_entity ? "IE" : "RG");
    // The mask goes on after the value, which it keeps as its digits.
    const std::string digits = Marn_Generic::OnlyDigits(db::Value(p.docu_01));
    txtCust_Docu_01.SetMask(p.legal_entity ? "##.###.###/####-##" : "###.###.###-##");
    Voq_Proc::SetMaskText(txtCust_Docu_01, digits);
  }
  // Entry 1 is chosen only for a customer flagged as final consumer; a supplier or a blank
  // recipient gets entry 0. read_document() later derives the final-consumer column from the first
  // character of this choice.
  cboOperacao.SetListIndex(table == "customer" && p.final_consumer ? 1 : 0);
}

void frmManual_Document::optCliente_Click() {
  TabNota.SetTabVisible(3, true);
  Voq_Proc::SafeSetFocus(&perCliente);
  Configura_Devolucao();
}

void frmManual_Document::optFornecedor_Click() {
  // The handler of the predefined option has to run in both cases. When the option is already on,
  // setting it would change nothing, so the handler is called directly.
  if (!optInstPredefinida.Value()) {
    optInstPredefinida.SetValue(true);
  } else {
    optInstPredefinida_Click();
  }
  perInstallmenting.ClearField();
  GridFormat();
  TabNota.SetTabVisible(3, true);
  Configura_Devolucao();
  Voq_Proc::SafeSetFocus(&perCliente);
}

// Both modes end with a code in the field and a company-prefixed key. A search returns the full
// key, from which the prefix is cut; a typed code is zero-filled to six digits and gets the
// prefix. With company "01", typing 42 gives the code 000042 and the key 01000042.
void frmManual_Document::perCliente_Search(std::string& key, bool& found, int mode) {
  const std::string company = Session().CompanyCode;
  if (mode == ui::kLookupSearch) {
    if (optFornecedor.Value()) {
      Cls_Search_Distributor search;
      search.ShowSearch();
      key = vb::Trim(search.DistributorKey());
    } else {
      Cls_Search_Customer search;
      search.ShowSearch(false);
      key = vb::Trim(search.CustomerKey());
    }
    // A search closed without a choice leaves the field, the description and the loaded recipient
    // as they were.
    if (key.empty()) return;
    // The cut is limited to the key's length because substr throws when it starts past the end of
    // the string.
    perCliente.SetCode(key.substr(std::min(company.size(), key.size())));
  } else {
    perCliente.SetCode(Voq_Proc::ZeroFill(vb::Trim(perCliente.Code()), 6));
    key = company + perCliente.Code();
  }
  const std::optional<Party> p = optFornecedor.Value() ? distributor(key) : customer(key);
  found = p.has_value();
  perCliente.SetDescription(p ? p->name : std::string());
  // Only customers are barred by status: an empty status or "2" passes, and a status without a
  // text of its own is shown as its code. The return comes before the loading below, so a barred
  // customer's addresses never reach the screen.
  if (p && optCliente.Value() && !p->status.empty() && p->status != "2") {
    const std::string status = p->status == "10"   ? "INATIVO"
                               : p->status == "12" ? "EM DÉBITO"
                               : p->status == "8"  ? "EM PROTESTO"
                                                   : p->status;
    exclaim("Não é possível utilizar o cliente pois ele encontra-se na situação: " + status);
    perCliente.ClearField();
    found = false;
    return;
  }
  // This also runs when the key was not found: the second look-up fails as well, and the previous
  // recipient's data is replaced by blanks.
  Carregar_Destinatario(optFornecedor.Value() ? "distributor" : "customer", key);
  cmdDetalhes.SetEnabled(found);
  Configura_Devolucao();
  // The totals come last, when the new recipient's state, country and consumer flag are already on
  // the screen.
  CalculaTotais(true);
}

// The empty table name takes the blanking path of Carregar_Destinatario(). The counterpart is
// cleared too, since it was matched against the recipient that is going away.
void frmManual_Document::perCliente_Reset() {
  Carregar_Destinatario("", "");
  perClienteFornecedor.ClearField();
  cmdDetalhes.SetEnabled(false);
  cboOperacao.SetListIndex(0);
}

void frmManual_Document::perClienteFornecedor_Search(std::string& key, bool& found, int mode) {
  const std::string company = Session().CompanyCode;
  // The return option, not the recipient's own side, decides which register is searched, so the
  // option must be set before a look-up is raised.
  const bool customer_side = optDevolucao_Receber.Value();
  if (mode == ui::kLookupSearch) {
    if (customer_side) {
      Cls_Search_Customer search;
      search.ShowSearch(false);
      key = vb::Trim(search.CustomerKey());
    } else {
      Cls_Search_Distributor search;
      search.ShowSearch();
      key = vb::Trim(search.DistributorKey());
    }
    if (key.empty()) return;
    perClienteFornecedor.SetCode(key.substr(std::min(company.size(), key.size())));
  } else {
    perClienteFornecedor.SetCode(Voq_Proc::ZeroFill(vb::Trim(perClienteFornecedor.Code()), 6));
    key = company + perClienteFornecedor.Code();
  }
  const std::optional<Party> p = customer_side ? customer(key) : distributor(key);
  found = p.has_value();
  perClienteFornecedor.SetDescription(p ? p->name : std::string());
  if (!p) return;
  cmdDevDetalhes.SetEnabled(true);
  // The recipient is read again by its key, on its own side, to compare its stored document with
  // the counterpart's.
  const std::optional<Party> recipient =
      optFornecedor.Value() ? distributor(recipient_key()) : customer(recipient_key());
  const std::string mine = Marn_Generic::OnlyDigits(db::Value(p->docu_01));
  const std::string theirs =
      Marn_Generic::OnlyDigits(db::Value(recipient ? recipient->docu_01 : std::string()));
  // Only the digits are compared, so 123.456 and 123456 count as the same document. On a
  // difference the field is cleared and the look-up reports nothing found.
  if (mine != theirs) {
    exclaim(customer_side
                ? "O cadastro de cliente selecionado NÃO CORRESPONDE ao fornecedor ao qual está "
                  "se fazendo a nota de devolução de compra. O CNPJ ou CPF de ambos estão "
                  "diferentes."
                : "O cadastro de fornecedor selecionado NÃO CORRESPONDE ao cliente ao qual está "
                  "se fazendo a nota de devolução de venda. O CNPJ ou CPF de ambos estão "
                  "diferentes.");
    perClienteFornecedor.ClearField();
    found = false;
  }
}

void frmManual_Document::cmdDetalhes_Click() {
  const std::string key = recipient_key();
  if (optCliente.Value()) {
    // The description is filled only by a successful look-up, so an empty one means that no party
    // is selected, even if a code has been typed.
    if (vb::Trim(perCliente.Description()).empty()) {
      ui::MsgBox("Nenhum cliente selecionado!", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      return;
    }
    registers::frmCustomer card;
    card.VoqLoad(key);
    card.ShowModal();
  } else if (optFornecedor.Value()) {
    if (vb::Trim(perCliente.Description()).empty()) {
      ui::MsgBox("Nenhum fornecedor selecionado!", ui::vbOKOnly | ui::vbExclamation,
                 core::kAppTitle);
      return;
    }
    registers::frmDistributor card;
    card.VoqLoad(key);
    card.ShowModal();
  }
}

void frmManual_Document::cmdCopy_Addr_Click() {
  if (!ask("Confirma a cópia do endereço?")) return;
  txtBill_Adrr.SetText(txtDeli_Adrr.Text());
  txtBill_Numb.SetText(txtDeli_Numb.Text());
  txtBill_Comp.SetText(txtDeli_Comp.Text());
  txtBill_Neib.SetText(txtDeli_Neib.Text());
  txtBill_City.SetText(txtDeli_City.Text());
  txtBill_Country.SetText(txtDeli_Country.Text());
  // The state goes through set_combo_text() because a drop-down list needs an index rather than a
  // text. The zip below is taken without its mask characters, and the target's mask supplies them
  // again.
  set_combo_text(cboBill_Stat, cboDeli_Stat.Text());
  Voq_Proc::SetMaskText(mskBill_Zip, mskDeli_Zip.ClipText());
}

namespace {
// The card's shared instance opened afresh for a new record filled by `fill`, then released.
template <class Card, class Fill>
void register_on_other_side(Fill fill) {
  // An instance left from earlier use would still hold its old record, so it is dropped before
  // get() supplies the one to fill.
  Forms().unload<Card>();
  Card& card = Forms().get<Card>();
  card.Load();
  card.VoqNew();
  fill(card);
  // The modal call returns when the user closes the card, so the unload after it cannot take the
  // card away during entry.
  card.ShowModal();
  Forms().unload<Card>();
}
}  // namespace

void frmManual_Document::cmdCadastro_Cliente_Click() {
  register_on_other_side<registers::frmCustomer>(
      [this](registers::frmCustomer& c) { c.Load_Data_From_Distributor(recipient_key()); });
}

void frmManual_Document::cmdCadastro_Fornecedor_Click() {
  register_on_other_side<registers::frmDistributor>(
      [this](registers::frmDistributor& c) { c.Load_Data_From_Customer(recipient_key()); });
}

// The counterpart of a return: the record on the other side whose first document is the
// recipient's digits (a supplier for a customer recipient, a customer for a supplier).
void frmManual_Document::find_counterpart(bool supplier_side) {
  // The old counterpart goes first, so each early return below leaves the field empty instead of
  // showing a party matched to another recipient. The button enabled is the one that registers the
  // recipient on the side being searched.
  perClienteFornecedor.ClearField();
  cmdCadastro_Fornecedor.SetEnabled(supplier_side);
  cmdCadastro_Cliente.SetEnabled(!supplier_side);
  const std::optional<Party> recipient =
      supplier_side ? customer(recipient_key()) : distributor(recipient_key());
  const std::string digits =
      vb::Trim(Marn_Generic::OnlyDigits(db::Value(recipient ? recipient->docu_01 : std::string())));
  if (digits.empty()) return;
  const std::string code =
      supplier_side ? distributor_code_by_document(digits) : customer_code_by_document(digits);
  if (code.empty()) return;
  perClienteFornecedor.SetCode(code);
  // The look-up in code mode passes through perClienteFornecedor_Search(), which fills the
  // description and compares the documents again. It reads the side from optDevolucao_Receber,
  // which has to agree with supplier_side here.
  perClienteFornecedor.RaiseLookup(ui::kLookupCode);
}

void frmManual_Document::optDevolucao_Pagar_Click() { find_counterpart(true); }

void frmManual_Document::optDevolucao_Receber_Click() { find_counterpart(false); }

void frmManual_Document::cmdDevDetalhes_Click() {
  // The code needs no zero-filling here, as perClienteFornecedor_Search() has already brought a
  // looked-up code to six digits.
  const std::string key = Session().CompanyCode + vb::Trim(perClienteFornecedor.Code());
  const bool empty = vb::Trim(perClienteFornecedor.Description()).empty();
  if (optDevolucao_Receber.Value()) {
    if (empty) {
      ui::MsgBox("Nenhum cliente selecionado!", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      return;
    }
    registers::frmCustomer card;
    card.VoqLoad(key);
    card.ShowModal();
  } else if (optDevolucao_Pagar.Value()) {
    if (empty) {
      ui::MsgBox("Nenhum fornecedor selecionado!", ui::vbOKOnly | ui::vbExclamation,
                 core::kAppTitle);
      return;
    }
    registers::frmDistributor card;
    card.VoqLoad(key);
    card.ShowModal();
  }
}

}  // namespace invoicing
