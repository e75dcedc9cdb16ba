// Registering the NF-e's issuer: the supplier or customer card, fresh or with the issuer's
// register in editing, is filled from the staged issuer and handed to the user; afterwards the
// issuer is looked up again by its document, so the rest of the import sees the register.
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/supplier/frmDistributor.h"

namespace purchasing::xml_import {
namespace {

// Fills the card's fields the two cards share from the staged issuer.
template <class Card>
void fill_card(Card& card, const store::StagedParty& p, ui::TextBox& phone) {
  card.txtDescricao.SetText(p.name);
  card.txtFantasia.SetText(p.trade_name);
  // The person kind first: its click routine relabels the card and masks the document field.
  if (p.document.size() == 14) {
    card.optPessoa_Juridica.SetValue(true);
    card.optPessoa_Juridica_Click();
  } else if (p.document.size() == 11) {
    card.optPessoa_Fisica.SetValue(true);
    card.optPessoa_Fisica_Click();
  }
  card.txtDocu_01.SetText(p.document);
  card.txtDocu_01.SetEnabled(false);
  card.txtDocu_02.SetText(p.state_registration);
  card.txtDocu_03.SetText(p.city_registration);
  card.txtEndereco.SetText(p.street);
  card.txtNumero.SetText(p.number);
  card.txtBairro.SetText(p.district);
  card.txtComplemento.SetText(p.complement);
  card.txtCidade.SetText(store::city_name(Session().Connection(), p.city_code));
  card.txtCEP.SetText(p.zip);
  phone.SetText(p.phone);
  if (card.cboUF.ListCount() > 0) card.cboUF.SetListIndex(0);
  for (int i = 0; i < card.cboUF.ListCount(); ++i)
    if (vb::UCase(vb::Left(card.cboUF.List(i), 2)) == vb::UCase(p.state)) {
      card.cboUF.SetListIndex(i);
      break;
    }
}

template <class Card>
void run_card(const std::string& key, const std::optional<store::StagedParty>& issuer,
              ui::TextBox Card::*phone) {
  Forms().template unload<Card>();
  Card& card = Forms().template get<Card>();
  card.Load();
  if (key.empty()) {
    card.VoqNew();
  } else {
    card.VoqLoad(key);
    card.cmdEditar_Click();
  }
  if (issuer) fill_card(card, *issuer, card.*phone);
  card.ShowModal();
  Forms().template unload<Card>();
}

}  // namespace

void frm_Fiscal_Document_In_XML::cmdFornecedor_Click() {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  ui::DoEvents();
  const auto staged =
      ide_id_.empty() ? std::nullopt : store::issuer(Session().Connection(), staged_id());
  if (modo_ == 1)
    run_card<registers::frmDistributor>(dist_pkey_, staged,
                                        &registers::frmDistributor::txtTelefone);
  else if (modo_ == 2)
    run_card<registers::frmCustomer>(cust_pkey_, staged, &registers::frmCustomer::txtTelefone_1);
  Find_Issuer_By_Document(Marn_Generic::OnlyDigits(txtCPF_CNPJ.Text()));
  ui::Screen::SetMousePointer(ui::vbArrow);
}

}  // namespace purchasing::xml_import
