// The header's checks and save: every inconsistency of dates, parties, NF-e emission type,
// state, IBGE city, BACEN country and delivery place listed at once (none can be released);
// then, after the confirmation, the header, item unit masks, extension row and delivery place
// written in one transaction that refuses when another user changed the document since it
// was opened.
#include "core/data/marn_generic_error.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/header_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing::viewer {
namespace {

// The level given to every inconsistency here and in check_delivery. A new check has to pass it as
// well, or its finding would be treated differently from the others.
constexpr int kNotPermitted = 2;
// Shown when save_header returns false, its sign that the stored document no longer has the
// version that was read at opening.
constexpr const char* kChanged =
    "Esta Nota Fiscal foi alterada por outro usuário depois de aberta. Feche-a e abra-a "
    "novamente para conferir as alterações antes de salvar.";

using store::Column;

// Text made only of spaces counts as empty throughout the checks and the null decisions below.
bool blank(const std::string& s) { return vb::Trim(s).empty(); }

// The moment of a date picker and its time picker; none when the date is empty.
std::optional<vb::DateTime> moment(const ui::DatePicker& date, const ui::DatePicker& time) {
  // The day comes from the first picker and the time from the second, whose own date is ignored: 5
  // March with a time picker at 14:30:00 gives 5 March 14:30:00. Without a day there is no moment,
  // even if a time is set.
  const std::optional<vb::DateTime> d = date.Value();
  if (!d) return std::nullopt;
  const vb::DateTime t = time.Value().value_or(vb::DateTime());
  return vb::DateTime::from_parts(d->year(), d->month(), d->day(), t.hour(), t.minute(),
                                  t.second());
}

// A money value as the statement builder writes it: three decimals, further ones cut.
db::Value number3(vb::Currency c) { return db::Value(vb::Currency::from_raw(c.raw() / 10 * 10)); }
// Goes through Currency first, so values from double fields are cut by the same rule as the tax
// control's.
db::Value number3(double v) { return number3(vb::Currency::from_double(v)); }

// For columns where an unfilled field must be null and not empty text. Other text is stored
// without its outer spaces.
db::Value text_or_null(const std::string& s) {
  return blank(s) ? db::Value::null() : db::Value(vb::Trim(s));
}

// Freight positions 0 to 5 store E, D, T, 3, 4, S; any other its number ("-1" for none).
std::string freight_code(int position) {
  // The table follows the order of the freight list, so reordering that list changes what is
  // stored. Position 1 gives "D", position 4 gives "4" and position 6, beyond the table, gives
  // "6".
  static const char* kCodes[] = {"E", "D", "T", "3", "4", "S"};
  return position >= 0 && position < 6 ? kCodes[position] : std::to_string(position);
}

}  // namespace

// Gathers every inconsistency before showing any, so the user can correct them in one go. True
// lets the save continue; it writes nothing itself.
bool frm_ConsultaNotaFiscal::Validar_Cabecalho() {
  Cls_Security security;
  auto fail = [&](const std::string& text) { security.AddPendencia(text, kNotPermitted, ""); };
  // The country of the branch that issued the document, not of the recipient. It decides whether
  // the BACEN check and the Brazilian delivery rules apply.
  const bool brazil = store::document_branch_country(key_) == "BRASIL";
  const std::optional<vb::DateTime> out = moment(dtpOut_Date, dtpHora[1]);
  const std::optional<vb::DateTime> issued = moment(dtpEmissao, dtpHora[0]);
  // Compared only when both moments exist, and equal ones pass. A missing date is not reported
  // here and is stored as null.
  if (out && issued && *out < *issued)
    fail("A data e hora de saída não pode ser anterior à data e hora de emissão.");
  // The look-up fills the description, so an empty one stands for a code that matched no one. The
  // seller's alias on the next check works the same way, and only the first seller is required.
  if (blank(perCliente.Description())) fail("O destinatário informado é inválido.");
  if (blank(panSell_Desc.Caption())) fail("O vendedor informado é inválido.");
  const std::string uf = cboEstado.Text();
  const std::string city = vb::Trim(txtCidade.Text());
  // Shared by both branches below, which differ only in when the city has to be checked.
  auto city_check = [&] {
    if (store::city_ibge_code(city, uf).empty())
      fail("A Cidade Comercial \"" + city + "\" não consta na relação do IBGE.");
  };
  // Model 55 is the NF-e, where emission type and state are obligatory. For other models the state
  // is checked only if it was filled in.
  if (store::series_model(panSerie.Tag()) == "55") {
    // Refuses both no selection (-1) and the first entry (0), which header_columns stores as null.
    if (cboNFE_TipoEmissao.ListIndex() < 1)
      fail(
          "O tipo de emissão de NF-e informado é inválido. É obrigatório selecionar entre NORMAL "
          "ou CONTINGÊNCIA.");
    if (!store::state_exists(uf)) fail("O campo de UF Comercial não foi preenchido corretamente.");
    // "EX" is the state code for an address abroad, whose city cannot be in the IBGE table.
    if (uf != "EX") city_check();
  } else {
    if (!blank(uf) && !store::state_exists(vb::Trim(uf)))
      fail("O campo de UF Comercial não foi preenchido corretamente.");
    // Outside the NF-e the city is checked only if one was given and the country is Brazil, so an
    // incomplete or foreign address passes.
    if (!city.empty() && uf != "EX" && vb::UCase(vb::Trim(txtPais.Text())) == "BRASIL")
      city_check();
  }
  const std::string country = vb::Trim(txtPais.Text());
  // The country is required for every document, but its BACEN code only when the issuing branch is
  // Brazilian.
  if (country.empty())
    fail("O campo PAÍS é de preenchimento obrigatório");
  else if (brazil && store::country_bacen_code(country).empty())
    fail("O país comercial \"" + country +
         "\" não consta na relação do Banco Central do Brasil (BACEN).");
  if (chkEndereco_Entrega.Value() == ui::vbChecked) check_delivery(security, brazil);
  // With nothing found the list window is skipped. Otherwise its result decides whether the save
  // may go on.
  if (security.CountPendencias() < 1) return true;
  std::string event;
  return security.VerifyPendencias("", "", "", event, false, "");
}

// Adds its findings to the caller's list, so delivery problems appear together with those of the
// header. Called only when the delivery box is ticked.
void frm_ConsultaNotaFiscal::check_delivery(Cls_Security& security, bool brazil) {
  auto fail = [&](const std::string& text) {
    security.AddPendencia("Local de Entrega: " + text, kNotPermitted, "");
  };
  if (blank(txtEntrega_Endereco.Text())) fail("O Endereço de entrega não foi preenchido.");
  if (blank(txtEntrega_Numero.Text())) fail("O Número de entrega não foi preenchido.");
  // District, IBGE city and document number are demanded only of a Brazilian branch; street,
  // number, postal code, state and city name are demanded of every branch.
  if (brazil && blank(txtEntrega_Bairro.Text())) fail("O Bairro de entrega não foi preenchido.");
  if (blank(txtEntrega_CEP.Text())) fail("O CEP de entrega não foi preenchido.");
  if (blank(cboEntrega_UF.Text())) fail("A UF de entrega não foi preenchido.");
  const std::string city = vb::Trim(txtEntrega_Cidade.Text());
  // A blank city gets the message for a missing field and skips the IBGE look-up, so it is never
  // reported twice.
  if (city.empty())
    fail("A Cidade de entrega não foi preenchido.");
  else if (brazil && store::city_ibge_code(city, cboEntrega_UF.Text()).empty())
    security.AddPendencia("A Cidade de Entrega \"" + city + "\" não consta na relação do IBGE.",
                          kNotPermitted, "");
  const std::string doc = vb::Trim(txtEntrega_Documento.Text());
  // A missing number ends the check here, so it is not reported as invalid as well.
  if (doc.empty()) {
    if (brazil) fail("O CPF/CNPJ de entrega não foi preenchido.");
    return;
  }
  // Once a number is given it is checked for every branch, with punctuation ignored: fourteen
  // digits as a CNPJ, eleven as a CPF, other lengths refused.
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(doc));
  if (digits.size() == 14) {
    if (!Marn_Generic::IsValidCNPJ(db::Value(digits))) fail("O CNPJ informado é inválido.");
  } else if (digits.size() == 11) {
    if (!Marn_Generic::IsValidCPF(db::Value(digits))) fail("O CPF informado é inválido.");
  } else {
    fail("O CPF ou CNPJ informado é inválido.");
  }
}

// Runs checks, confirmation, collection of the fields and the write in that order. The window
// closes only after a successful save; every other exit leaves it open with what was typed.
void frm_ConsultaNotaFiscal::cmdSalvar_Click() {
  try {
    // Inside the try block because the checks read the store and can fail just as the write can.
    if (!Validar_Cabecalho()) return;
    if (ui::MsgBox("Confirma alteração da Nota Fiscal?", ui::vbYesNo | ui::vbQuestion,
                   core::kAppTitle) != ui::vbYes)
      return;
    store::HeaderSave save;
    save.key = key_;
    // The version read when the document was opened, not a fresh one. Reading it again here would
    // hide a change made by someone else in the meantime.
    save.version = version_;
    save.header = header_columns();
    // Collects the unit mask of each item row under the item's key, for the same transaction as
    // the header.
    for (int r = 0; r < rptItens.Records().Count(); ++r) {
      const ui::ReportRecord& rec = rptItens.Records().Record(r);
      // Rows too short to have a mask column are skipped, which keeps the item access below within
      // range.
      if (rec.ItemCount() <= kColMask) continue;
      const std::string mask = vb::Trim(rec.Item(kColMask).Value().text_or_empty());
      // An empty mask is not sent at all, so the save holds no entry for that item.
      if (!mask.empty())
        save.masks.emplace_back(vb::Trim(rec.Item(kColItemPkey).Value().text_or_empty()), mask);
    }
    save.extension = extension_columns();
    // Left unset when the box is not ticked, which lets save_header tell a document without a
    // delivery place from one whose fields are blank.
    if (chkEndereco_Entrega.Value() == ui::vbChecked) save.delivery = delivery_columns();
    // False means a refusal because of the version, not an error. Errors arrive as exceptions and
    // are reported below.
    if (!store::save_header(save)) {
      ui::MsgBox(kChanged, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      return;
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frm_ConsultaNotaFiscal.cmdSalvar_Click()");
    return;
  }
  ui::MsgBox("Dados alterados com sucesso!", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Unload();
}

// Turns the form's fields into column and value pairs. It only reads the form and the look-up
// tables, and expects Validar_Cabecalho to have passed, since it does not check the values again.
std::vector<Column> frm_ConsultaNotaFiscal::header_columns() {
  const std::string company = Session().CompanyCode;
  const std::string seller_prefix = company + Session().SiteCode;
  const bool customer = optCliente.Value();
  // One picker serves customers and suppliers, so the same key text goes to one of two columns,
  // chosen by the option.
  const std::string recipient = company + perCliente.Code();
  // The tax control must exist by now: it is dereferenced here and in extension_columns without a
  // test.
  fiscal::uscNota_Fiscal_Impostos& p = *impostos_;
  const std::optional<vb::DateTime> issued = moment(dtpEmissao, dtpHora[0]);
  const std::optional<vb::DateTime> out = moment(dtpOut_Date, dtpHora[1]);
  // Looked up again at the save, so the stored code belongs to the city and state as they stand on
  // the form.
  const std::string city_code = store::city_ibge_code(vb::Trim(txtCidade.Text()), cboEstado.Text());
  // A supplier as recipient goes to fiou_dist_fkey while the customer column takes a fixed key; a
  // customer leaves the supplier column null. The second seller is null when its alias is blank,
  // whatever its code box holds. The substitution base and value are each written to two columns,
  // which have to stay equal.
  std::vector<Column> c = {
      {"fiou_cust_fkey", db::Value(customer ? recipient : std::string("01000000"))},
      {"fiou_dist_fkey", customer ? db::Value::null() : db::Value(recipient)},
      {"fiou_sell_fkey", db::Value(seller_prefix + txtSell_Code.Text())},
      {"fiou_sell2_fkey", blank(panSell2_Desc.Caption())
                              ? db::Value::null()
                              : db::Value(seller_prefix + txtSell2_Code.Text())},
      {"fiou_date", issued ? db::Value(*issued) : db::Value::null()},
      {"fiou_out__date", out ? db::Value(*out) : db::Value::null()},
      {"fiou_tax1_basi_valo", number3(p.BaseICMS())},
      {"fiou_tax1_valu", number3(p.ValorIcms())},
      {"fiou_tax4_basi", number3(p.BaseSubst_Trib())},
      {"fiou_tax4_valu", number3(p.ValorSubst_Trib())},
      {"fiou_base_icms_subst_trib", number3(p.BaseSubst_Trib())},
      {"fiou_valor_icms_subst_trib", number3(p.ValorSubst_Trib())},
      {"fiou_pis_valor_retido_fonte", number3(txtValor_Retido_PIS.Value())},
      {"fiou_cofins_valor_retido_fonte", number3(txtValor_Retido_COFINS.Value())},
      {"fiou_csll_valor_retido_fonte", number3(txtValor_Retido_CSLL.Value())},
      {"fiou_irrf_valor_retido_fonte_bc", number3(txtValor_Retido_IRRF_BC.Value())},
      {"fiou_irrf_valor_retido_fonte", number3(txtValor_Retido_IRRF.Value())},
      {"fiou_prev_valor_retido_fonte_bc", number3(txtValor_Retido_Prev_BC.Value())},
      {"fiou_prev_valor_retido_fonte", number3(txtValor_Retido_Prev.Value())},
      {"fiou_insu_valu", number3(p.ValorSeguro())},
      {"fiou_tran_valu", number3(p.ValorFrete())},
      {"fiou_desp_acce", number3(p.DespesasAcessorias())},
      {"fiou_disc_valu", number3(p.Desconto())},
      {"fiou_valu", number3(txtTotalNotaFiscal[0].Value())},
      {"fiou_deli_adrr", db::Value(txtEndereco.Text())},
      {"fiou_cust_desc", db::Value(vb::Trim(txtCust_Desc.Text()))},
      {"fiou_cust_docu_01", db::Value(Marn_Generic::OnlyDigits(db::Value(txtDocu_01.Text())))},
      {"fiou_cust_docu_02", db::Value(txtIE.Text())},
      {"fiou_cust_docu_03", db::Value(txtIP.Text())},
      {"fiou_cust_suframa", db::Value(txtSuframa.Text())},
      {"fiou_cust_phon", db::Value(txtFone.Text())},
      {"fiou_deli_numb", db::Value(txtNumero.Text())},
      {"fiou_deli_comp", db::Value(txtComplemento.Text())},
      {"fiou_deli_zip", db::Value(txtCEP.Text())},
      {"fiou_deli_neib", db::Value(txtBairro.Text())},
      {"fiou_deli_city", db::Value(txtCidade.Text())},
      {"fiou_deli_coun", db::Value(txtPais.Text())},
      {"fiou_deli_stat", db::Value(cboEstado.Text())},
      {"fiou_memo", db::Value(vb::Trim(txtMemo.Text()))},
      {"fiou_memo2", db::Value(vb::Trim(txtMemo2.Text()))},
      {"fiou_memo_interno", db::Value(vb::Trim(txtMemo_Interno.Text()))},
      {"fiou_pedido_cliente", text_or_null(txtPedido_Cliente.Text())},
      {"fiou_pedido_nosso", text_or_null(txtPedido_Nosso.Text())},
      {"fiou_expo_date", db::Value::null()},
  };
  // Added separately because all these columns depend on whether a carrier is chosen.
  add_carrier_columns(c);
  // For these lists the position, not only the text, decides between null and a value.
  const int type = cboTipo_Nota.ListIndex();
  const int emission = cboNFE_TipoEmissao.ListIndex();
  const int purpose = cboFinalidade.ListIndex();
  // Entry 0 of the note type is stored as null; for the others the key is the last ten characters
  // of the shown text, trimmed, so the list must keep its key at the end. The emission type stores
  // its position, with 0 as null. The purpose stores the number its text begins with, so a text
  // starting with "4" stores 4, and no selection gives null.
  const std::vector<Column> rest = {
      {"fiou_carr_paid", db::Value(freight_code(cboModalidade_Frete.ListIndex()))},
      {"fiou_carr_qty", number3(txtCarr_Qtde.Value())},
      {"fiou_carr_espe", db::Value(cboCarr_Especie.Text())},
      {"fiou_carr_marc", db::Value(cboCarr_Marca.Text())},
      {"fiou_carr_nume", db::Value(txtCarr_Numeros.Text())},
      {"fiou_carr_peso_brut", number3(txtCarr_PesoBruto.Value())},
      {"fiou_carr_peso_liqu", number3(txtCarr_PesoLiquido.Value())},
      {"fiou_tall_memo", db::Value(vb::Trim(txtDupl_Memo.Text()))},
      {"fiou_arquivamento", db::Value(vb::Trim(txtArquivamento.Text()))},
      {"fiou_sopo_fkey",
       type == 0 ? db::Value::null() : db::Value(vb::Trim(vb::Right(cboTipo_Nota.Text(), 10)))},
      {"fiou_nfe_tipo_emissao", emission == 0 ? db::Value::null() : db::Value(emission)},
      {"fiou_city_ibge_code", db::Value(city_code)},
      {"fiou_entrega_city_ibge_code", db::Value(city_code)},
      {"fiou_coun_bacen_code", db::Value(store::country_bacen_code(vb::Trim(txtPais.Text())))},
      {"fiou_ex_uf_embarque",
       blank(cboEX_UF_Embarque.Text()) ? db::Value::null() : db::Value(cboEX_UF_Embarque.Text())},
      {"fiou_ex_local_embarque", blank(txtEX_LocalEmbarque.Text())
                                     ? db::Value::null()
                                     : db::Value(txtEX_LocalEmbarque.Text())},
      {"fiou_carr_motorista_nome", db::Value(txtMotorista.Text())},
      {"fiou_carr_motorista_rg", db::Value(txtMotorista_RG.Text())},
      {"fiou_num_cert_qualidade", db::Value(txtNumero_Certificado.Text())},
      {"fiou_nfe_finalidade",
       purpose < 0 ? db::Value::null()
                   : db::Value(static_cast<long>(vb::Val(vb::Left(cboFinalidade.Text(), 1))))},
  };
  c.insert(c.end(), rest.begin(), rest.end());
  return c;
}

// Appends the carrier's columns to those already collected. They are always sent, so removing the
// carrier also clears what the document held about it.
void frm_ConsultaNotaFiscal::add_carrier_columns(std::vector<Column>& c) {
  const bool carrier = !blank(perCarrier.Description());
  const std::string key = Session().CompanyCode + perCarrier.Code();
  // Without a carrier each text column becomes empty text, even if the fields on screen still show
  // the former carrier's data.
  auto with = [&](const std::string& value) { return db::Value(carrier ? value : std::string()); };
  // Only the key becomes null without a carrier. The state is read from the carrier's register and
  // not from the form, and ClipText gives the masked fields without their mask characters.
  c.insert(c.end(),
           {{"fiou_carr_fkey", carrier ? db::Value(key) : db::Value::null()},
            {"fiou_carr_placa", with(txtCarr_Placa.Text())},
            {"fiou_carr_placa_uf",
             with(cboCarr_Placa_UF.ListIndex() < 0 ? std::string() : cboCarr_Placa_UF.Text())},
            {"fiou_carr_adrr", with(txtCarr_Endereco.Text())},
            {"fiou_carr_numb", with(txtCarr_Numb.Text())},
            {"fiou_carr_comp", with(txtCarr_Complemento.Text())},
            {"fiou_carr_zip", with(mskCarr_CEP.ClipText())},
            {"fiou_carr_neib", with(txtCarr_Bairro.Text())},
            {"fiou_carr_city", with(txtCarr_Cidade.Text())},
            {"fiou_carr_stat", with(carrier ? store::carrier_state(key) : std::string())},
            {"fiou_carr_docu_01", with(mskDocu_01.ClipText())},
            {"fiou_carr_docu_02", with(vb::Trim(txtDocu_02.Text()))}});
}

// The columns kept in the document's extension row, written together with the header. The
// session's user is recorded as the one who made the change.
std::vector<Column> frm_ConsultaNotaFiscal::extension_columns() {
  fiscal::uscNota_Fiscal_Impostos& p = *impostos_;
  // The two boxes are read differently: fiex_cust_retira is 1 for any state but unchecked,
  // fiex_nfe_indFinal only for checked. The presence code is the number at the start of the list's
  // text, and Val gives 0 when nothing is selected.
  return {
      {"fiex_upda_cuse_fkey", db::Value(Session().UserKey)},
      {"fiex_cust_retira", db::Value(chkClienteRetira.Value() != ui::vbUnchecked ? 1 : 0)},
      {"fiex_nfe_indFinal", db::Value(chkConsumidor_Final.Value() == ui::vbChecked ? 1 : 0)},
      {"fiex_nfe_indPres", db::Value(static_cast<long>(vb::Val(vb::Left(cboPresenca.Text(), 1))))},
      {"fiex_valor_despesas_importacao", number3(txtDespesas_Importacao.Value())},
      {"fiex_icms_vICMSUFDest", number3(p.DIFAL_UF_Destino())},
      {"fiex_icms_vICMSUFRemet", number3(p.DIFAL_UF_Origem())},
      {"fiex_icms_vFCPUFDest", number3(p.FCP_UF_Destino())},
      {"fiex_ie_st", db::Value(vb::Trim(txtIE_ST.Text()))},
      {"fiex_carr_rntc", db::Value(vb::Trim(txtRNTC.Text()))},
      {"fiex_memo_difal", db::Value(vb::Trim(txtMemo_DIFAL.Text()))},
      {"fiex_memo_infAdFisco", db::Value(vb::Trim(txtMemo_infAdFisco.Text()))},
      {"fiex_nfse_descricao", db::Value(vb::Trim(txtDescricao_Servico.Text()))},
  };
}

// Called only when the delivery box is ticked, after check_delivery has accepted the fields.
std::vector<Column> frm_ConsultaNotaFiscal::delivery_columns() {
  // The address parts, the city and the document number lose their outer spaces; the other fields
  // are stored as typed. The document number keeps its punctuation, although the check looked only
  // at its digits.
  return {
      {"fdodl_entrega_adrr", db::Value(vb::Trim(txtEntrega_Endereco.Text()))},
      {"fdodl_entrega_numb", db::Value(vb::Trim(txtEntrega_Numero.Text()))},
      {"fdodl_entrega_comp", db::Value(vb::Trim(txtEntrega_Complemento.Text()))},
      {"fdodl_entrega_zip", db::Value(vb::Trim(txtEntrega_CEP.Text()))},
      {"fdodl_entrega_neib", db::Value(vb::Trim(txtEntrega_Bairro.Text()))},
      {"fdodl_entrega_city", db::Value(vb::Trim(txtEntrega_Cidade.Text()))},
      {"fdodl_entrega_stat", db::Value(cboEntrega_UF.Text())},
      {"fdodl_entrega_cpf_cnpj", db::Value(vb::Trim(txtEntrega_Documento.Text()))},
      {"fdodl_entrega_xNome", db::Value(txtEntrega_Nome.Text())},
      {"fdodl_entrega_pais", db::Value(txtEntrega_Pais.Text())},
      {"fdodl_entrega_IE", db::Value(txtEntrega_IE.Text())},
      {"fdodl_entrega_fone", db::Value(txtEntrega_Telefone.Text())},
      {"fdodl_entrega_email", db::Value(txtEntrega_Email.Text())},
      {"fdodl_entrega_identificacao", db::Value(txtEntrega_Identificacao.Text())},
  };
}

}  // namespace invoicing::viewer
