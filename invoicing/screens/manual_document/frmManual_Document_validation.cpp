// ValuesValidation: every check of the document before it is saved, collected as pending
// authorisations and shown together; only the import-declaration warning may be released.
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_ie.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

using namespace manual;

namespace {
constexpr int kBlocking = 2;
constexpr int kReleasable = 1;
bool blank(const std::string& s) { return vb::Trim(s).empty(); }
}  // namespace

// Returns true when there is no finding, or when VerifyPendencias releases those collected. No
// check returns early, so a document without movement type and series reports both at once, and
// each check has to cope with fields that an earlier one found blank.
bool frmManual_Document::ValuesValidation() {
  Cls_Security security;
  // Emptied before anything else, so an event from an earlier attempt cannot remain when this one
  // passes without reaching VerifyPendencias.
  validation_event_.clear();
  // Findings block unless a kind is given, so a new check that should be releasable must pass
  // kReleasable itself. The lambda holds security by reference and must not outlive this call.
  const auto finding = [&security](const std::string& text, int kind = kBlocking) {
    security.AddPendencia(text, kind, "");
  };
  SessionContext& session = Session();
  // A section line ("<** VENDAS **>") or a blank entry is no movement type.
  const std::string type_text(vb::Trim(cboTipoMovimento.Text()));
  // A selected index is not enough and neither is text alone: the entry must be chosen from the
  // list, be non-blank and not begin with the section mark.
  const bool has_type =
      cboTipoMovimento.ListIndex() != -1 && !type_text.empty() && vb::Left(type_text, 3) != "<**";
  const std::string deli_state = cboDeli_Stat.Text();
  const std::string bill_state = cboBill_Stat.Text();
  // Gathers what the checks below need from the database in one call, from the header as it stands
  // now. The third argument is true when the recipient is a customer rather than a supplier.
  const ValidationFacts facts = validation_facts(
      moviment_type_key(), session.UserKey, !optFornecedor.Value(), recipient_key(), series_key(),
      vb::Trim(txtDeli_City.Text()), vb::Trim(txtBill_City.Text()),
      vb::Trim(txtDeli_Country.Text()), deli_state, bill_state);
  // The cities are found in their states, as the save looks their codes up.
  const SaveLookups places =
      save_lookups(vb::Trim(txtDeli_City.Text()), vb::Trim(deli_state),
                   vb::Trim(txtBill_City.Text()), vb::Trim(bill_state), "", "", "");

  if (!has_type) finding("O campo Tipo de Movimento não foi preenchido.");
  // A movement type with no user rows is open to everyone. With three rows, none of them for this
  // user, it is refused; with zero rows it passes.
  if (has_type && facts.type_user_rows > 0 && facts.type_user_for_user == 0)
    finding("O Tipo de Movimento utilizado não é permitido para seu usuário.");
  if (cboSerie.ListIndex() == -1) finding("O campo Série não foi preenchido.");
  // The purpose is demanded only while its combo is enabled. Purpose 2, the complementary one,
  // also needs at least one referenced document in the grid.
  if (cboFinalidade.Enabled()) {
    if (cboFinalidade.ListIndex() == -1)
      finding("O campo Finalidade é obrigatório na emissão de NF-e.");
    else if (vb::Left(cboFinalidade.Text(), 1) == "2" &&
             rptNota_Referenciada.Records().Count() == 0)
      finding(
          "Você informou que a finalidade da NF-e é COMPLEMENTAR mas não informou a NF-e "
          "referenciada.");
  }
  if (cboAlmoxarifado.ListIndex() == -1)
    finding("O campo Almoxarifado para Movimentação no Estoque não foi preenchido.");
  // The destination warehouse is required only when the type controls goods held by third parties
  // and the combo can be used; otherwise an empty choice is accepted.
  if (facts.controle_remessas && cboAlmx_Remessa.Enabled() && cboAlmx_Remessa.ListIndex() == -1)
    finding(
        "O tipo de movimento selecionado gera controle de materias em poder de terceiros, "
        "obrigando a indicação de umn almoxarifado para transferênca do saldo remetido. "
        "Selecione o almoxarifado de destino e tente novamente.");
  const std::string uf2 = vb::Left(deli_state, 2);
  // The registration and document checks run only once a recipient is named, so a missing one
  // yields a single finding instead of several about empty numbers.
  if (blank(perCliente.Description())) {
    finding("O campo Cliente não foi preenchido.");
  } else {
    // Only the digits are kept, so an entry such as ISENTO becomes blank and skips the state check
    // below, which also needs a legal entity and a state other than EX.
    const std::string ie = Marn_Generic::OnlyDigits(db::Value(txtCust_Docu_02.Text()));
    if (facts.legal_entity && !blank(ie) && !uf2.empty() && uf2 != "EX" &&
        !Voq_Proc::ValidateIE(db::Value(uf2), db::Value(ie)))
      finding("A IE digitada é inválida para o estado de " + deli_state + "!");
    const std::string model = facts.series_model;
    // Code 000000 is excused from the CNPJ and CPF checks only on series models 65 and 59; the
    // same code on another model is still checked. Recipients in EX are excused on every model.
    const bool exempt = vb::Trim(perCliente.Code()) == "000000" && (model == "65" || model == "59");
    const db::Value document(Marn_Generic::OnlyDigits(db::Value(txtCust_Docu_01.Text())));
    if (uf2 != "EX" && !exempt) {
      // legal_entity picks exactly one of the two validators, so a blank or mistyped number is
      // reported once, under the document the recipient should have.
      if (facts.legal_entity && !Marn_Generic::IsValidCNPJ(document))
        finding("O CNPJ digitado é inválido!");
      if (!facts.legal_entity && !Marn_Generic::IsValidCPF(document))
        finding("O CPF digitado é inválido!");
    }
  }
  if (blank(txtDeli_Adrr.Text())) finding("O campo de Endereço Comercial não foi preenchido.");
  if (blank(txtDeli_Numb.Text()))
    finding("O campo de Número do Endereço Comercial não foi preenchido.");
  if (blank(txtDeli_Neib.Text())) finding("O campo de Bairro Comercial não foi preenchido.");
  if (blank(txtDeli_City.Text())) {
    // A blank city is reported only as blank. A filled one needs an IBGE code found within its
    // state, except for EX, where no code is required.
    finding("O campo de Cidade Comercial não foi preenchido.");
  } else if (deli_state != "EX" && blank(places.city_ibge)) {
    finding("A Cidade Comercial \"" + vb::Trim(txtDeli_City.Text()) +
            "\" não consta na relação do IBGE.");
  }
  if (blank(txtDeli_Country.Text())) {
    finding("O campo de País Comercial não foi preenchido.");
  } else if (blank(facts.bacen)) {
    finding("O País Comercial \"" + vb::Trim(txtDeli_Country.Text()) +
            "\" não consta na relação do Banco Central do Brasil (BACEN).");
  }
  // Both states are judged by the flags from validation_facts, not by whether the combo has text,
  // so a filled but unaccepted state is reported too.
  if (!facts.deli_state) finding("O campo de UF Comercial não foi preenchido corretamente.");
  if (blank(txtBill_Adrr.Text())) finding("O campo de Endereço de Cobrança não foi preenchido.");
  if (blank(txtBill_Numb.Text()))
    finding("O campo de Número do Endereço de Cobrança não foi preenchido.");
  if (blank(txtBill_Neib.Text())) finding("O campo de Bairro de Cobrança não foi preenchido.");
  // The billing address repeats the delivery rules with its own city and state, so one address can
  // be abroad while the other still needs its IBGE code.
  if (blank(txtBill_City.Text())) {
    finding("O campo de Cidade de Cobrança não foi preenchido.");
  } else if (bill_state != "EX" && blank(places.bill_ibge)) {
    finding("A Cidade de Cobrança \"" + vb::Trim(txtBill_City.Text()) +
            "\" não consta na relação do IBGE.");
  }
  if (!facts.bill_state) finding("O campo de UF de Cobrança não foi preenchido corretamente.");
  if (blank(perSeller.Description())) finding("O campo de Vendedor não foi preenchido.");
  if (blank(perSellerEfet.Description()))
    finding("O campo de Vendedor Efetivo não foi preenchido.");
  // Only a status starting with 4 needs a number typed in. Outer blanks are trimmed and the rest
  // must be digits: " 123 " passes, "12-3" does not.
  if (vb::Left(cboStatus.Text(), 1) == "4" &&
      (blank(txtNumero.Text()) ||
       vb::Trim(txtNumero.Text()).find_first_not_of("0123456789") != std::string::npos))
    finding("O Número de Nota Fiscal informado é inválido.");
  const double to_return = txtTotalDevolver.Value();
  // The financial settlement counts only while its tab is visible. An amount left behind on a
  // hidden tab therefore demands nothing below.
  const bool settlement = TabNota.TabVisible(6);
  const std::string db_name = session.DatabaseUpper();
  // For these two databases a visible settlement tab makes an amount above zero compulsory;
  // elsewhere zero simply means no settlement. The name is compared in upper case.
  if ((db_name == "TROSKANE" || db_name == "VELMORUSK") && settlement && to_return <= 0)
    finding("É obrigatório especificar o acerto financeiro da devolução.");
  if (to_return > 0 && settlement) {
    // One field holds the counterparty for both directions, so the option chosen, to pay or to
    // receive, decides whether the message asks for a supplier or a customer.
    if (blank(perClienteFornecedor.Description()) && optDevolucao_Pagar.Value())
      finding(
          "Você informou um acerto financeiro de devolução mas não especificou o fornecedor "
          "que representará o cliente.");
    if (blank(perClienteFornecedor.Description()) && optDevolucao_Receber.Value())
      finding(
          "Você informou um acerto financeiro de devolução mas não especificou o cliente que "
          "representará o fornecedor.");
    if (blank(perFluxoDevolucao.Description()))
      finding(
          "Você informou um acerto financeiro de devolução mas não especificou a conta fluxo "
          "de caixa.");
    if (blank(txtDesc.Text()))
      finding(
          "Você informou um acerto financeiro de devolução mas não especificou a descrição do "
          "título.");
    if (blank(txtDocu_Numb.Text()))
      finding(
          "Você informou um acerto financeiro de devolução mas não especificou o documento do "
          "título.");
  }
  // The issue code, cost centre and cash flow account matter only to instalments, so a document
  // without any passes even when the settings are blank.
  if (rptDuplicatas.Records().Count() > 0) {
    if (blank(Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO")))
      finding(
          "O parâmetro que define o Código de Emissão das Duplicatas é inválido "
          "(SELLER_CODFIN_EMISSAO).");
    if (blank(Marn_Generic::GetSetting("ACCOUNT_DEFAULT")))
      finding(
          "O parâmetro que define o Centro de Custo das Duplicatas é inválido "
          "(ACCOUNT_DEFAULT).");
    if (blank(perFluxoCaixa.Description()))
      finding("A Conta Fluxo de Caixa de ingresso para as duplicatas não foi informada.");
  }
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    const ui::ReportRecord& row = rptItens.Records().Record(r);
    // The row's declarations hang on its attached objects, not on a cell. The pointer may be null,
    // so it is tested before Count; null and an empty list both mean no declaration.
    const ItemObjects& objects = objects_of(row);
    // The dot is part of the prefix: 3.102 is taken as an import and 5.102 is not. Each such row
    // adds its own finding, naming the item by code and product.
    if (vb::Left(row.Item(kCFOP).Value().text_or_empty(), 2) == "3." &&
        !(objects.di && objects.di->Count() > 0))
      finding("ATENÇÃO! CFOP de Importação e não foi informada DI no item [" +
                  row.Item(kCodigo).Value().text_or_empty() + " - " +
                  row.Item(kProduto).Value().text_or_empty() + "]",
              kReleasable);
  }
  // With nothing pending the method ends here, so VerifyPendencias is called only when there is
  // something to show, and its answer becomes the result.
  if (security.CountPendencias() == 0) return true;
  const bool released = security.VerifyPendencias("", "", "", validation_event_, false, "");
  return released;
}

}  // namespace invoicing
