// The customer card's input masks, data taken from a supplier, billing address length and
// clearing for a new customer.
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "platform/ui/edit_mask.h"
#include "platform/vb/currency.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_form_store.h"
#include "registers/customer/customer_lookup.h"
#include "registers/screens/customer/frmCustomer.h"

namespace registers {

namespace {

// The masks in the edit field's placeholder syntax ("#" one digit, "_" shown for it).
constexpr const char* kPostalCodeMask = "#####-###";
constexpr const char* kCpfMask = "###.###.###-##";
constexpr const char* kCnpjMask = "##.###.###/####-##";

// The field's text without a mask. A field that shows only its empty mask holds no text.
void remove_mask(ui::MaskedEdit& field, std::string text) {
  if (!field.Mask().empty() && text == ui::EditMask(field.Mask()).blank()) text.clear();
  field.SetMask("");
  field.SetText(text);
}
void remove_mask(ui::MaskedEdit& field) { remove_mask(field, field.Text()); }

// Gives the field the mask with what it holds filled in. A text the mask cannot hold (a
// foreign postal code, letters) stays as it is, unmasked, rather than being lost.
void apply_mask(ui::MaskedEdit& field, const std::string& mask) {
  if (field.Mask() == mask) return;
  const std::string text = field.Mask().empty() ? field.Text() : field.ClipText();
  const std::string shown = field.Text();
  field.SetMask(mask);
  try {
    field.SetText(text);
  } catch (const vb::RuntimeError&) {
    remove_mask(field, shown);
  }
}

// Selects the option, whose Click runs its handler; an option already selected runs it here.
template <class Handler>
void choose(ui::OptionButton& option, Handler handler) {
  if (option.Value())
    handler();
  else
    option.SetValue(true);
}

void select_first(ui::ComboBox& list) {
  if (list.ListCount() > 0) list.SetListIndex(0);
}

}  // namespace

void select_state(ui::ComboBox& list, std::string_view state_code) {
  if (list.ListCount() == 0) return;
  list.SetListIndex(0);
  std::vector<std::string> entries;
  for (int i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
  if (const int i = state_entry_index(entries, state_code); i > 0) list.SetListIndex(i);
}

void put_masked_text(ui::MaskedEdit& field, const std::string& text) {
  try {
    field.SetText(text);
  } catch (const vb::RuntimeError&) {
    remove_mask(field, text);
  }
}

void frmCustomer::Apply_Masks(const std::string& site_country) {
  ui::MaskedEdit* postal_codes[] = {&txtCEP, &txtEntrega_CEP, &txtCobranca_CEP};
  if (vb::Left(cboUF.Text(), 2) == "EX") {
    for (ui::MaskedEdit* f : postal_codes) remove_mask(*f);
    remove_mask(txtDocu_01);
    return;
  }
  if (site_country == "BRASIL") {
    for (ui::MaskedEdit* f : postal_codes) apply_mask(*f, kPostalCodeMask);
    if (optPessoa_Fisica.Value())
      apply_mask(txtDocu_01, kCpfMask);
    else if (optPessoa_Juridica.Value())
      apply_mask(txtDocu_01, kCnpjMask);
    return;
  }
  // A branch abroad: postal codes are kept as their digits alone.
  for (ui::MaskedEdit* f : postal_codes)
    remove_mask(*f, Marn_Generic::OnlyDigits(db::Value(f->Text())));
  remove_mask(txtDocu_01);
}

void frmCustomer::Remove_Masks() {
  for (ui::MaskedEdit* f : {&txtCEP, &txtEntrega_CEP, &txtCobranca_CEP, &txtDocu_01})
    remove_mask(*f);
}

void frmCustomer::Load_Data_From_Distributor(const std::string& supplier_key) {
  std::optional<DistributorData> d;
  try {
    d = read_distributor(supplier_key);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.Load_Data_From_Distributor()");
    return;
  }
  if (!d) return;

  select_first(cboSituacao);
  txtDescricao.SetText(d->desc);
  txtFantasia.SetText(d->alia);
  txtEndereco.SetText(d->adrr);
  txtNumero.SetText(d->numb);
  txtComplemento.SetText(d->comp);
  put_masked_text(txtCEP, d->zip);
  txtBairro.SetText(d->neib);
  txtCidade.SetText(d->city);
  select_state(cboUF, d->stat);
  txtPais.SetText(d->coun);

  auto person_kind = [&](bool select) {
    if (d->person_kind == "0") {
      if (select)
        choose(optPessoa_Fisica, [this] { optPessoa_Fisica_Click(); });
      else
        optPessoa_Fisica_Click();
    } else if (d->person_kind == "1") {
      if (select)
        choose(optPessoa_Juridica, [this] { optPessoa_Juridica_Click(); });
      else
        optPessoa_Juridica_Click();
    }
  };
  person_kind(true);
  put_masked_text(txtDocu_01, d->docu_01);
  txtDocu_02.SetText(d->docu_02);
  txtDocu_03.SetText(d->docu_03);
  txtSuframa.SetText(d->suframa);
  // Once more, so that labels, masks and required marks follow the documents just filled.
  person_kind(false);
  txtTelefone_1.SetText(d->phon);
  txtFax.SetText(d->fax);
  txtSite.SetText(d->inet_addr);
  txtEmail.SetText(d->inet_mail);
  txtNFE_Email.SetText(d->nfe_mail);
}

bool frmCustomer::Check_Billing_Address_Length() {
  long maximum = 0;
  try {
    const std::string setting =
        Marn_Generic::SqlNumber(db::Value(Marn_Generic::GetSetting("BILL_ADRR_MAX_LEN")), 2);
    const auto value = vb::Currency::parse(setting);
    if (value) maximum = static_cast<long>(db::Value(*value).to_long());
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.Check_Billing_Address_Length()");
    maximum = 0;
  }
  lblCNAB_Max_Len.SetVisible(false);
  if (maximum <= 0) return false;

  std::string address =
      vb::Trim(txtCobranca_Endereco.Text()) + ", " + vb::Trim(txtCobranca_Numero.Text());
  const std::string complement = vb::Trim(txtCobranca_Complemento.Text());
  if (!complement.empty()) address += " " + complement;
  if (vb::Len(address) <= maximum) return false;

  lblCNAB_Max_Len.SetCaption("* ATENÇÃO! Endereço + Número + Complemento ultrapassam " +
                             std::to_string(maximum) +
                             " caracteres. O excesso pode causar truncamento do endereço no "
                             "arquivo de cobrança CNAB, gerando devolução.");
  lblCNAB_Max_Len.SetVisible(true);
  return true;
}

void frmCustomer::Clear_Fields() {
  std::string country;
  try {
    country = main_branch_country();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.Clear_Fields()");
  }

  txtCodigo.SetText("");
  txtCodigo.SetTag("");
  txtDescricao.SetText("");
  txtDescricao.SetTag("");
  txtFantasia.SetText("");
  select_first(cboSituacao);
  cboSituacao.SetListIndex(-1);
  chkConsumidorFinal.SetValue(ui::vbUnchecked);

  struct Address {
    ui::TextBox& street;
    ui::TextBox& number;
    ui::TextBox& district;
    ui::TextBox& complement;
    ui::TextBox& city;
    ui::MaskedEdit& postal_code;
    ui::ComboBox& state;
    ui::TextBox& country;
  };
  for (const Address& a :
       {Address{txtEndereco, txtNumero, txtBairro, txtComplemento, txtCidade, txtCEP, cboUF,
                txtPais},
        Address{txtEntrega_Endereco, txtEntrega_Numero, txtEntrega_Bairro, txtEntrega_Complemento,
                txtEntrega_Cidade, txtEntrega_CEP, cboEntrega_UF, txtEntrega_Pais},
        Address{txtCobranca_Endereco, txtCobranca_Numero, txtCobranca_Bairro,
                txtCobranca_Complemento, txtCobranca_Cidade, txtCobranca_CEP, cboCobranca_UF,
                txtCobranca_Pais}}) {
    for (ui::TextBox* t : {&a.street, &a.number, &a.district, &a.complement, &a.city})
      t->SetText("");
    a.postal_code.SetText("");
    select_first(a.state);
    a.country.SetText(country);
  }
  txtUF_EX.SetText("");
  txtEntrega_Documento.SetText("");

  txtDocu_01.SetText("");
  for (ui::TextBox* t :
       {&txtDocu_02, &txtDocu_03, &txtDocu_04, &txtSuframa, &txtTelefone_1, &txtTelefone_2, &txtFax,
        &txtCelular, &txtEmail, &txtSite, &txtPonto_Referencia, &txtConjuge, &txtProfissao,
        &txtPostal1, &txtPostal2})
    t->SetText("");

  for (ui::ComboBox* c : {&cboVendedor1, &cboVendedor2, &cboRegiao, &cboRamo}) select_first(*c);
  perCarrier.ClearField();
  select_first(cboCondPagto);
  dtpNascimento.SetValue(std::nullopt);
  dtpClienteDesde.SetValue(std::nullopt);
  select_first(cboABC);
  select_first(cboPotencial_ABC);

  for (ui::TextBox* t : {&txtComissao_Base_Perc, &txtComissao_Vendedor1, &txtComissao_Vendedor2,
                         &txtComissao_Vendedor3, &txtDesconto_Padrao})
    t->SetText("0");
  txtMemo.SetText("");
  txtMemo_Producao.SetText("");

  if (optPessoa_Fisica.Value())
    optPessoa_Fisica_Click();
  else if (optPessoa_Juridica.Value())
    optPessoa_Juridica_Click();

  optPeriodo_NaoPossui.SetValue(true);
  optFaturamento_Livre.SetValue(true);
  txtFaturamento_Inicio.SetText("0");
  txtFaturamento_Fim.SetText("0");
  txtContaContabil.SetText("");

  select_first(cboLista_Padrao);
  chkCertificado_Qualidade.SetValue(ui::vbUnchecked);
  select_first(cboFrete_Padrao);

  Clear_History();
}

}  // namespace registers
