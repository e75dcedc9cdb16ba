// The professionals who take part in the sale, each with the commission percent, value and
// payment condition of that commission; the percent and the value follow each other over
// the document total.
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

// Keeps the grid of professionals and the lookup fields for sellers, professional, payment
// condition and beneficiary. A lookup handler gets a mode: a typed code is turned into a key and
// description, while search mode opens a search window and copies the chosen row back into the
// field. The description decides whether a code counts as found, and adding a professional relies
// on that too. Percent and value are kept in step with the document total. The handlers respond
// only after wire_participant_events has attached them.
void frmPedVenda::cmdAdd_Profissional_Click() {
  const auto refuse = [](const char* text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, kTitle);
  };
  // An unresolved code leaves the description empty, so testing the description also refuses a
  // code that was typed but not found.
  if (perProfissional.Description().empty()) {
    refuse("Selecione um profissional primeiro.");
    return;
  }
  const std::string E = Session().CompanyCode;
  // The test is on the first 13 characters, so every database whose name starts this way checks
  // the professional's type and does not ask for a payment condition; the others do the reverse.
  if (vb::Left(vb::UCase(Session().Database), 13) == "QUENDA_CAMBUI") {
    const std::string type = oe::distributor_type(E + perProfissional.Code());
    if (type != "00002" && type != "00003") {
      refuse(
          "As configurações atuais exigem que o Profissional esteja classificado em seu "
          "cadastro como sendo [Tipo de Fornecedor = Profissional]. O profissional selecionado "
          "atualmente não satisfaz essa condição.");
      return;
    }
  } else if (perPartic_CondPagto.Description().empty()) {
    refuse("Informe a Condição de Pagamento primeiro.");
    return;
  }
  ui::ReportRecord& r = rptProfissionais.Records().Add();
  const double percent = read_number(txtProfissional_Comissao.Text());
  set_cell(r, 0, vb::Trim(perProfissional.Description()));
  set_cell(r, 1, vb::Trim(perPartic_CondPagto.Description()));
  set_cell(r, 2, percent);
  // The cell keeps the plain number and only its caption carries the percent sign, so the value
  // can still be read as a number.
  r.Item(2).SetCaption(vb::Format(percent, "Standard") + "%");
  set_cell(r, 3, read_number(txtProfissional_Valor.Text()), "Currency");
  // Cells 4 and 5 hold the full keys, company code first, beside the descriptions shown in cells 0
  // and 1.
  set_cell(r, 4, E + perProfissional.Code());
  set_cell(r, 5, E + perPartic_CondPagto.Code());
  rptProfissionais.Populate();
  // The payment condition is not cleared here, so it stays filled in for the next professional.
  perProfissional.ClearField();
  txtProfissional_Comissao.SetText("0");
  txtProfissional_Valor.SetText("0");
  Voq_Proc::SafeSetFocus(&perProfissional);
}

// The value follows the percentage, and the percentage the value, only while the user types in
// that field, so that neither echoes back into the other.
void frmPedVenda::txtProfissional_Comissao_Change() {
  if (ActiveControl() != &txtProfissional_Comissao) return;
  const double total = read_number(panTotal_Pedido.Caption());
  // With a total of 2000, typing 5 gives 2000 * 5 / 100 = 100 in the value field.
  txtProfissional_Valor.SetText(
      vb::Format(total * read_number(txtProfissional_Comissao.Text()) / 100, "Standard"));
}

void frmPedVenda::txtProfissional_Valor_Change() {
  if (ActiveControl() != &txtProfissional_Valor) return;
  const double total = read_number(panTotal_Pedido.Caption());
  // The reverse sum: 100 on a total of 2000 gives 5. A total of zero or less gives 0, which avoids
  // a division by zero.
  txtProfissional_Comissao.SetText(vb::Format(
      total > 0 ? read_number(txtProfissional_Valor.Text()) / total * 100 : 0.0, "Standard"));
}

// The generic search of a register with no caption and an empty list until the user types;
// the chosen row's key, empty when none was chosen.
std::string frmPedVenda::search_register(const std::string& table, const std::string& field,
                                         const std::string& returned, const std::string& condition,
                                         const std::string& custom) {
  Cls_Search_Generic search;
  search.Table = table;
  search.SearchField = field;
  search.SearchField_Custom = custom;
  search.ReturnField = returned;
  search.WHEREClause = condition;
  // A cancelled search returns an empty key, which the callers take as a sign to leave their field
  // as it was.
  if (!search.ShowSearch("", false)) return {};
  return search.GenericPkey();
}

// Sellers are numbered from 1 to 4 and the array from 0, with no range check. The order must match
// seller_rate_field, or a rate would land on another seller.
ui::CodeDescription& frmPedVenda::seller_field(int seller) {
  ui::CodeDescription* fields[] = {&perSeller_1, &perSeller_2, &perSeller_3, &perSeller_4};
  return *fields[seller - 1];
}

ui::TextBox& frmPedVenda::seller_rate_field(int seller) {
  ui::TextBox* rates[] = {&txtComissao_V1_Perc, &txtComissao_V2_Perc, &txtComissao_V3_Perc,
                          &txtComissao_V4_Perc};
  return *rates[seller - 1];
}

void frmPedVenda::seller_search(int seller, std::string& key, bool& found, int mode) {
  ui::CodeDescription& field = seller_field(seller);
  if (mode != ui::kLookupSearch) {
    // The key is built from the field's code first, because the description is looked up by that
    // key.
    key = seller_key(field);
    field.SetDescription(oe::seller_description(key));
  } else {
    const std::string chosen = search_register("Seller", "sell_alia", "sell_pkey");
    if (!chosen.empty()) {
      // The code field takes the last seven characters of the key: "010000012" becomes "0000012".
      field.SetCode(vb::Right(chosen, 7));
      field.SetDescription(oe::seller_description(chosen));
      key = chosen;
    }
  }
  // After a cancelled search this still reflects the description already in the field, so a seller
  // chosen earlier remains found.
  found = !field.Description().empty();
  seller_found(seller, found);
}

void frmPedVenda::seller_found(int seller, bool found) {
  ui::CodeDescription& field = seller_field(seller);
  if (seller == 1) panVendedor_1.SetCaption(field.Description());
  if (seller == 2) panVendedor_2.SetCaption(field.Description());
  ui::TextBox& rate = seller_rate_field(seller);
  // The registered rate only fills a rate that is still zero: a typed 3 survives, and so do rates
  // that came from the header. The field's code must already be set, as seller_key reads it.
  if (found && !bSeller_Rates_From_Header && read_number(rate.Text()) == 0)
    rate.SetText(vb::Format(oe::seller_rate(seller_key(field)), "Standard"));
}

void frmPedVenda::seller_reset(int seller) {
  // Zeroing the rate lets seller_found fill in the next seller's own; otherwise the previous
  // seller's rate would stay.
  seller_rate_field(seller).SetText("0");
  if (seller == 1) panVendedor_1.SetCaption("");
  if (seller == 2) panVendedor_2.SetCaption("");
}

void frmPedVenda::perProfissional_Search(std::string& key, bool& found, int mode) {
  const std::string E = Session().CompanyCode;
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    if (search.Distributor.ShowSearch()) {
      const std::string chosen = search.Distributor.DistributorKey();
      if (!chosen.empty()) {
        // Drops the two leading characters of the key, since the company code is put in front of
        // the code again when the key is rebuilt. The size test keeps substr from throwing on a
        // shorter key.
        perProfissional.SetCode(chosen.size() > 2 ? chosen.substr(2) : std::string());
        perProfissional.SetDescription(oe::active_distributor_alias(chosen));
        key = chosen;
        found = !perProfissional.Description().empty();
      }
    }
    // Leaving here after a cancelled search keeps key and found as the caller passed them.
    return;
  }
  if (mode != ui::kLookupCode) return;
  perProfissional.SetDescription(oe::active_distributor_alias(E + perProfissional.Code()));
  key = oe::distributor_stored_key(E + perProfissional.Code());
  found = !perProfissional.Description().empty();
}

void frmPedVenda::perPartic_CondPagto_Search(std::string& key, bool& found, int mode) {
  const std::string E = Session().CompanyCode;
  if (mode != ui::kLookupSearch) {
    // The key is formed even when the code has no description; found is what tells the caller
    // whether it exists.
    key = E + perPartic_CondPagto.Code();
    perPartic_CondPagto.SetDescription(oe::condition_any_description(key));
  } else {
    const std::string chosen = search_register("Installmenting", "tall_desc", "tall_pkey");
    if (!chosen.empty()) {
      perPartic_CondPagto.SetCode(oe::condition_code(chosen));
      perPartic_CondPagto.SetDescription(oe::condition_any_description(chosen));
      key = chosen;
    }
  }
  found = !perPartic_CondPagto.Description().empty();
}

void frmPedVenda::perBeneficiario_Search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) {
    perBeneficiario.SetDescription(oe::beneficiary_description(perBeneficiario.Code()));
    // The beneficiary's code is the whole key, with no company prefix, and an unknown code yields
    // an empty key.
    key = perBeneficiario.Description().empty() ? std::string() : perBeneficiario.Code();
  } else {
    // The custom column shows the CPF before the name. COALESCE is needed because joining a null
    // CPF with || would make the whole text null.
    const std::string chosen =
        search_register("Pontuacao_Beneficiarios", "pobe_nome", "pobe_pkey", "",
                        "COALESCE(pobe_cpf, '') || ' - ' || pobe_nome AS Unidade");
    if (!chosen.empty()) {
      perBeneficiario.SetCode(chosen);
      perBeneficiario.SetDescription(oe::beneficiary_description(chosen));
      key = chosen;
    }
  }
  found = !perBeneficiario.Description().empty();
  perBeneficiario_Found(found);
}

void frmPedVenda::perBeneficiario_Found(bool found) {
  // The points are read again at each lookup and fall to "0" when nobody is found, so one
  // beneficiary's balance is not left showing for another.
  panSaldoTotal.SetCaption(
      found ? vb::Format(oe::beneficiary_points(perBeneficiario.Code()), "#,###,##0") : "0");
}

// The first selected professional leaves the grid; with none selected nothing changes.
void frmPedVenda::cmdRemove_Profissional_Click() {
  try {
    if (rptProfissionais.SelectedRows().Count() == 0) return;
    ui::ReportRecord* record = rptProfissionais.SelectedRows().Row(0).Record();
    if (record == nullptr) return;
    // Removal goes by the record's own index in Records, not by its position in the selection,
    // which is 0 here.
    rptProfissionais.Records().RemoveAt(record->Index());
    rptProfissionais.Populate();
  } catch (const std::exception&) {
    // Nothing to remove.
  }
}

void frmPedVenda::wire_participant_events() {
  for (int seller = 1; seller <= 4; ++seller) {
    // The seller number is captured by value because the loop variable is gone when the event
    // fires. The handlers also hold this, so they must not be called after the form is destroyed.
    seller_field(seller).Search = [this, seller](std::string& k, bool& f, int m) {
      seller_search(seller, k, f, m);
    };
    seller_field(seller).Reset = [this, seller] { seller_reset(seller); };
  }
  perProfissional.Search = [this](std::string& k, bool& f, int m) {
    perProfissional_Search(k, f, m);
  };
  perPartic_CondPagto.Search = [this](std::string& k, bool& f, int m) {
    perPartic_CondPagto_Search(k, f, m);
  };
  perBeneficiario.Search = [this](std::string& k, bool& f, int m) {
    perBeneficiario_Search(k, f, m);
  };
  perBeneficiario.Reset = [this] { panSaldoTotal.SetCaption("0"); };
  cmdRemove_Profissional.Click = [this] { cmdRemove_Profissional_Click(); };
}

}  // namespace sales
