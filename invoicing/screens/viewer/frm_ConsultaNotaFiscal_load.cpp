// The header steps of the viewer's load: identification, status, recipient, taxes, carrier,
// memos, the NF-e tab, delivery place and extension fields.
#include "core/data/recordset_fields.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/header_store.h"
#include "invoicing/viewer/viewer_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer {
namespace {

using core::trimmed;
constexpr const char* kNoXml = "<Não há Documento Eletrônico Anexado>";

db::Value field(const db::Recordset& rs, const char* name) { return rs.Fields(name).Value(); }

// Null and empty both read as zero, so a setter fed from here also overwrites the amount of the
// document shown before.
vb::Currency money(const db::Recordset& rs, const char* name) {
  const db::Value v = field(rs, name);
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}
double number(const db::Recordset& rs, const char* name) { return money(rs, name).to_double(); }

// A date column in `picture`; empty when it is missing.
std::string date_text(const db::Recordset& rs, const char* name, const char* picture) {
  // Blank text counts as missing too, which keeps Format from being given a value that holds no
  // date.
  const db::Value v = field(rs, name);
  return v.is_null() || vb::Trim(v.text_or_empty()).empty() ? std::string()
                                                            : vb::Format(v, picture);
}

// Null gives empty text here, not a formatted zero, unlike an amount read through money.
std::string standard(const db::Value& v) {
  return v.is_null() ? std::string() : vb::Format(v, "Standard");
}

// Characters `from` (1-based) to `to` of a composed key, as the forms show its code.
std::string key_part(const std::string& key, int from, int to) {
  // Both ends are inclusive, hence the + 1: from 3 to 8 takes six characters, so "01000123" gives
  // "000123". Trim then drops the padding of a shorter code.
  return vb::Trim(vb::Mid(key, from, to - from + 1));
}

// The CNPJ of 14 digits laid out as 00.000.000/0000-00.
std::string cnpj_text(const std::string& stored) {
  const std::string d = Marn_Generic::OnlyDigits(db::Value(stored));
  // Fewer than 14 digits cannot fill the layout and come back as bare digits, which also keeps the
  // substr calls below within the string. A full number such as 12345678000195 becomes
  // 12.345.678/0001-95.
  if (d.size() < 14) return d;
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
         d.substr(d.size() - 2);
}

// The first entry from `from` on whose text passes `match`; -1 when none.
template <class Match>
int find_entry(const ui::ComboBox& box, int from, Match match) {
  // Starting at `from` lets a caller leave leading entries out of the search, as
  // show_memos_and_others does with entry 0.
  for (int i = from; i < box.ListCount(); ++i)
    if (match(box.List(i))) return i;
  return -1;
}

void select_by_first_char(ui::ComboBox& box, const std::string& code) {
  if (code.empty()) return;
  // The comparison is with one character of the entry, so only a code of one character can match.
  // Without a match the present selection stays, and a caller that wants a fallback must select it
  // beforehand, as show_extension does.
  const int i = find_entry(box, 0, [&](const std::string& e) { return vb::Left(e, 1) == code; });
  if (i >= 0) box.SetListIndex(i);
}

}  // namespace

// Loads one document in two stages. The header row feeds the show_ steps, which also store key_,
// model_ and moty_; the lists, items and documents are then loaded by their own queries, and some
// of them rely on those stored values.
void frm_ConsultaNotaFiscal::CarregaNotaFiscal(const std::string& key) {
  ui::BusyPointer busy;
  {
    // The inner block ends the life of the header recordset before the list queries below are run.
    db::Recordset rs = store::header(key);
    if (!rs.EOF_()) {
      model_.clear();
      version_ = store::document_version(key);
      // Must be the first step: it sets key_, which show_taxes uses for the CFOP, and model_,
      // which show_electronic tests.
      show_identification(rs);
      show_recipient(rs);
      // Stores moty_, which Carrega_Romaneios needs further down to choose its query.
      show_taxes(rs);
      show_carrier(rs);
      show_memos_and_others(rs);
      show_electronic(rs);
      show_delivery(rs);
      show_extension(key);
    }
  }
  Carrega_Duplicatas(key_);
  Carrega_Eventos(key_);
  Carrega_Referenciadas(key_);
  Carrega_Romaneios();
  Carrega_Acesso_XML();
  load_items(key);
  load_documents(key);
  // show_taxes made this copy before load_items ran. Taking it again afterwards keeps the two
  // captions equal even if the total has been rewritten in between.
  panValorProdutos.SetCaption(panTotalProdutos.Caption());
  Carrega_Doc_Arrecadacao();
}

// Takes the key, series, branch and dates from the header row. The button defaults set here come
// before the call to show_status, which then adjusts them for the document's state.
void frm_ConsultaNotaFiscal::show_identification(const db::Recordset& rs) {
  key_ = trimmed(rs, "fiou_pkey");
  txtChave[0].SetText(key_);
  txtChave[1].SetText(trimmed(rs, "fiex_troca_vivi_fkey"));
  const std::string seri = trimmed(rs, "fiou_seri");
  const store::Series series = store::series(seri);
  // Kept for show_electronic, which offers the XML import only for models 55 and 65.
  model_ = series.model;
  // Only the default for the model: renumbering is offered for models other than 55 and 65.
  // show_status can still turn it off but does not turn it on, so this line has to run before it.
  cmdAlterar_Numero.SetEnabled(model_ != "65" && model_ != "55");
  const std::string site = trimmed(rs, "fiou_site");
  // A branch is looked up by the company code followed by the site, not by the site alone.
  const store::Branch branch = store::branch(Session().CompanyCode + site);
  panFilial.SetCaption(branch.alias + " [" + cnpj_text(branch.cnpj) + "]");
  // Hidden before show_status, which shows it again for status 2 and 4 only. In the reverse order
  // the button would stay hidden.
  cmdForcarEstoque.SetVisible(false);
  show_status(rs);
  panSerie.SetCaption(vb::UCase(series.name));
  // The caption shows the series name, while the tag keeps the code itself.
  panSerie.SetTag(seri);
  if (series.nfse_single_item) grpServico.SetVisible(true);
  const db::Value issued = field(rs, "fiou_date");
  if (!issued.is_null()) {
    // The same timestamp goes to both pickers, one for the date and one for the time of day.
    dtpEmissao.SetValue(issued.to_date());
    dtpHora[0].SetValue(issued.to_date());
  }
  const db::Value out = field(rs, "fiou_out__date");
  if (out.is_null()) {
    // Without an exit date the date picker is set to no value, while the time picker starts from
    // the current time.
    dtpOut_Date.SetValue(std::nullopt);
    dtpHora[1].SetValue(vb::Now());
  } else {
    dtpOut_Date.SetValue(out.to_date());
    dtpHora[1].SetValue(out.to_date());
  }
}

// Turns the status code into a caption and decides what may still be changed. Status 2 allows
// changes, status 4 allows them only while there is no protocol, and 6 and 8 do not allow them.
void frm_ConsultaNotaFiscal::show_status(const db::Recordset& rs) {
  const std::string stat = trimmed(rs, "fiou_stat");
  if (stat == "2") {
    panStatus.SetCaption("Aguardando Impressão");
    SetDocumentChange(true);
    cmdForcarEstoque.SetVisible(true);
    // Overrides the default by model set in show_identification: while the document awaits
    // printing it cannot be renumbered, whatever its model.
    cmdAlterar_Numero.SetEnabled(false);
  } else if (stat == "4") {
    panStatus.SetCaption("Impressa");
    // The protocol decides for a printed document. With one, changes are locked and only the
    // recalculation button is enabled here; without one, the document stays open to change.
    const bool protocol = !trimmed(rs, "fiou_nfe_protocolo").empty();
    SetDocumentChange(!protocol);
    cmdForcarEstoque.SetVisible(true);
    // Comes after SetDocumentChange, so this line has the last word on the button.
    if (protocol) cmdRecalcula.SetEnabled(true);
  } else if (stat == "6") {
    panStatus.SetCaption("Cancelada");
    SetDocumentChange(false);
    cmdAlterar_Numero.SetEnabled(false);
  } else if (stat == "8") {
    panStatus.SetCaption("Devolvida c/ NF Cliente");
    SetDocumentChange(false);
  }
}

// Shows the customer or supplier with the name, documents and address stored on the invoice row
// itself, then the sellers, the billing address and the number and dates in the panels.
void frm_ConsultaNotaFiscal::show_recipient(const db::Recordset& rs) {
  // The country is that of the issuing branch, not of the recipient, and it decides which document
  // layout applies below.
  const std::string country = vb::UCase(store::branch_country(trimmed(rs, "fiou_site")));
  Voq_Proc::SetMaskText(txtDocu_01, trimmed(rs, "fiou_cust_docu_01"));
  const db::Value supplier = field(rs, "fiou_dist_fkey");
  db::Value entity;
  // A null supplier key means that the recipient is a customer. The same test picks the option
  // button, the key and the entity flag, so that all three come from the same party.
  if (supplier.is_null()) {
    optCliente.SetValue(true);
    optFornecedor.SetValue(false);
    // Characters 3 to 8 of the key are the code shown; the two in front of them are left out.
    perCliente.SetCode(key_part(trimmed(rs, "fiou_cust_fkey"), 3, 8));
    entity = field(rs, "cust_is___ente");
  } else {
    optCliente.SetValue(false);
    optFornecedor.SetValue(true);
    perCliente.SetCode(key_part(supplier.text_or_empty(), 3, 8));
    entity = field(rs, "dist_is___ente");
  }
  // Raised before the name and address are written, so the values stored on the invoice replace
  // whatever the lookup may put on the screen.
  perCliente.RaiseLookup(ui::kLookupCode);
  const std::string number = trimmed(rs, "fiou_cust_docu_01");
  // Outside "BRASIL" the mask is removed, as the number has no fixed layout. Otherwise entity 1
  // gets the 14-digit CNPJ mask, and a null or different entity gets the 11-digit CPF mask.
  if (country != "BRASIL") {
    lblDoc_01.SetCaption("DOC 1:");
    txtDocu_01.SetMask("");
    txtDocu_01.SetPromptChar(" ");
  } else if (!entity.is_null() && entity.to_long() == 1) {
    lblDoc_01.SetCaption("CNPJ:");
    txtDocu_01.SetMask("##.###.###/####-##");
  } else {
    lblDoc_01.SetCaption("CPF:");
    txtDocu_01.SetMask("###.###.###-##");
  }
  // Written once the mask is final, so that the digits are laid out by the mask that belongs to
  // this recipient.
  Voq_Proc::SetMaskText(txtDocu_01, number);
  txtCust_Desc.SetText(trimmed(rs, "fiou_cust_desc"));
  // Seller codes sit at characters 6 to 12 of their key, seven in all: "01001ABCDEFG" shows as
  // "ABCDEFG".
  txtSell_Code.SetText(key_part(trimmed(rs, "fiou_sell_fkey"), 6, 12));
  txtSell2_Code.SetText(key_part(trimmed(rs, "fiou_sell2_fkey"), 6, 12));
  panSell_Desc.SetCaption(trimmed(rs, "sell_alia"));
  // The header row carries the alias of the first seller only. Those of the second seller and of
  // the one in fiou_sell_fkey_efet are looked up by key.
  panSell2_Desc.SetCaption(store::seller_alias(trimmed(rs, "fiou_sell2_fkey")));
  const std::string made_by = trimmed(rs, "fiou_sell_fkey_efet");
  panSellEfet_Code.SetCaption(key_part(made_by, 6, 12) + " - " + store::seller_alias(made_by));
  txtIE.SetText(trimmed(rs, "fiou_cust_docu_02"));
  txtIP.SetText(trimmed(rs, "fiou_cust_docu_03"));
  txtSuframa.SetText(trimmed(rs, "fiou_cust_suframa"));
  txtEndereco.SetText(trimmed(rs, "fiou_deli_adrr"));
  txtNumero.SetText(trimmed(rs, "fiou_deli_numb"));
  txtComplemento.SetText(trimmed(rs, "fiou_deli_comp"));
  Voq_Proc::SetMaskText(txtCEP, trimmed(rs, "fiou_deli_zip"));
  txtBairro.SetText(trimmed(rs, "fiou_deli_neib"));
  txtCidade.SetText(trimmed(rs, "fiou_deli_city"));
  txtPais.SetText(trimmed(rs, "fiou_deli_coun"));
  cboEstado.SetText(trimmed(rs, "fiou_deli_stat"));
  txtFone.SetText(trimmed(rs, "fiou_cust_phon"));
  panCobEndereco.SetCaption(trimmed(rs, "fiou_bill_adrr") + "  " + trimmed(rs, "fiou_bill_numb"));
  panCobCompl.SetCaption(trimmed(rs, "fiou_bill_comp"));
  panCobCidade.SetCaption(trimmed(rs, "fiou_bill_city"));
  panCobBairro.SetCaption(trimmed(rs, "fiou_bill_neib"));
  panCobCep.SetCaption(trimmed(rs, "fiou_bill_zip"));
  panCobEstado.SetCaption(trimmed(rs, "fiou_bill_stat"));
  const std::string number_text = trimmed(rs, "fiou_docu_numb");
  panDocumento.SetCaption(number_text.empty() ? "SEM NÚMERO" : number_text);
  // These panels show the dates as text, and a missing date leaves its panel empty.
  panDataSaida.SetCaption(date_text(rs, "fiou_out__date", "dd/mm/yyyy"));
  panDataEmissao.SetCaption(date_text(rs, "fiou_date", "dd/mm/yyyy"));
  panDataImpressao.SetCaption(date_text(rs, "fiou_prin_date", "dd/mm/yyyy"));
}

// Fills the tax control and the total panels from the header row. As money turns null into zero, a
// tax the document lacks shows zero instead of the previous document's amount.
void frm_ConsultaNotaFiscal::show_taxes(const db::Recordset& rs) {
  fiscal::uscNota_Fiscal_Impostos& p = *impostos_;
  // Asked by key_, not taken from the header row, so show_identification must already have run.
  const std::string cfop = fiscal::Cls_NotaFiscal::Get_CFOP_String(key_);
  panCFOP.SetCaption(cfop);
  panNatureza_Operacao.SetCaption(cfop + " - " + trimmed(rs, "fiou_clas_desc"));
  p.SetDesconto(money(rs, "fiou_disc_valu"));
  const std::string moty = trimmed(rs, "fiou_moty_fkey");
  // Kept as a member because Carrega_Romaneios runs later, without the header row at hand.
  moty_ = moty;
  panMoty_Desc.SetCaption(key_part(moty, 3, 8) + " - " + store::movement_description(moty));
  p.SetBaseICMS(money(rs, "fiou_tax1_basi_valo"));
  p.SetValorIcms(money(rs, "fiou_tax1_valu"));
  p.SetValorIcms_Desonerado(money(rs, "Total_ICMS_Desonerado"));
  p.SetValorIPI(money(rs, "fiou_tax2_valu"));
  p.SetValorISS(money(rs, "fiou_tax3_valu"));
  p.SetBasePIS(money(rs, "fiou_pis_valor_bc"));
  p.SetValorPIS(money(rs, "fiou_pis_valor"));
  p.SetBaseCOFINS(money(rs, "fiou_cofins_valor_bc"));
  p.SetValorCOFINS(money(rs, "fiou_cofins_valor"));
  p.SetBasePIS_ST(money(rs, "Total_pisst_vBC"));
  p.SetValorPIS_ST(money(rs, "Total_pisst_vPIS"));
  p.SetBaseCOFINS_ST(money(rs, "Total_cofinsst_vBC"));
  p.SetValorCOFINS_ST(money(rs, "Total_cofinsst_vCOFINS"));
  p.SetIPI_Devolvido(money(rs, "Total_vIPIDevol"));
  txtValor_Retido_PIS.SetValue(number(rs, "fiou_pis_valor_retido_fonte"));
  txtValor_Retido_COFINS.SetValue(number(rs, "fiou_cofins_valor_retido_fonte"));
  txtValor_Retido_CSLL.SetValue(number(rs, "fiou_csll_valor_retido_fonte"));
  txtValor_Retido_IRRF_BC.SetValue(number(rs, "fiou_irrf_valor_retido_fonte_bc"));
  txtValor_Retido_IRRF.SetValue(number(rs, "fiou_irrf_valor_retido_fonte"));
  txtValor_Retido_Prev_BC.SetValue(number(rs, "fiou_prev_valor_retido_fonte_bc"));
  txtValor_Retido_Prev.SetValue(number(rs, "fiou_prev_valor_retido_fonte"));
  const db::Value retains = field(rs, "cust_retem_issqn");
  // A null flag counts as not withheld and is tested before the conversion to a number. With an
  // ISS amount of 150, flag 1 shows 150 as withheld, while flag 0 or null shows zero.
  const bool withheld = !retains.is_null() && retains.to_long() != 0;
  panValor_Retido_ISSQN.SetCaption(withheld ? standard(field(rs, "fiou_tax3_valu"))
                                            : standard(db::Value(0)));
  p.SetBaseSubst_Trib(money(rs, "fiou_base_icms_subst_trib"));
  p.SetValorSubst_Trib(money(rs, "fiou_valor_icms_subst_trib"));
  p.SetValorFrete(money(rs, "fiou_tran_valu"));
  p.SetValorSeguro(money(rs, "fiou_insu_valu"));
  panTotalProdutos.SetCaption(standard(field(rs, "fiou_prod_valu")));
  panTotalServicos.SetCaption(standard(field(rs, "fiou_serv_valu")));
  // Both boxes get the same document total and have to be kept equal.
  txtTotalNotaFiscal[0].SetValue(number(rs, "fiou_valu"));
  txtTotalNotaFiscal[1].SetValue(number(rs, "fiou_valu"));
  // Copies the formatted captions, so the pairs of panels cannot differ in rounding or format.
  // CarregaNotaFiscal repeats the products copy after the items are loaded.
  panValorProdutos.SetCaption(panTotalProdutos.Caption());
  panValorServicos.SetCaption(panTotalServicos.Caption());
  p.SetDespesasAcessorias(money(rs, "fiou_desp_acce"));
}

// The carrier's code is resolved through the lookup, but its document, address, vehicle and volume
// data come from the invoice row and are written afterwards, so they take precedence.
void frm_ConsultaNotaFiscal::show_carrier(const db::Recordset& rs) {
  const std::string carrier = trimmed(rs, "fiou_carr_fkey");
  if (!field(rs, "fiou_carr_fkey").is_null()) {
    // Without a length, Mid takes everything from the third character on, where the recipient's
    // code stops at character 8.
    perCarrier.SetCode(vb::Mid(carrier, 3));
    perCarrier.RaiseLookup(ui::kLookupCode);
  } else {
    // Without a carrier key the code and description are emptied by hand, because no lookup runs
    // to replace them.
    perCarrier.SetCode("");
    perCarrier.SetDescription("");
    Habilita_Transportadora(false);
  }
  Voq_Proc::SetMaskText(mskDocu_01, trimmed(rs, "fiou_carr_docu_01"));
  txtDocu_02.SetText(trimmed(rs, "fiou_carr_docu_02"));
  txtCarr_Endereco.SetText(trimmed(rs, "fiou_carr_adrr"));
  txtCarr_Numb.SetText(trimmed(rs, "fiou_carr_numb"));
  txtCarr_Complemento.SetText(trimmed(rs, "fiou_carr_comp"));
  txtCarr_Bairro.SetText(trimmed(rs, "fiou_carr_neib"));
  Voq_Proc::SetMaskText(mskCarr_CEP, trimmed(rs, "fiou_carr_zip"));
  txtCarr_Cidade.SetText(trimmed(rs, "fiou_carr_city"));
  // Freight payer codes: E, D, T, 3, 4, S are the lines 0 to 5; another number is its line.
  const std::string paid = trimmed(rs, "fiou_carr_paid");
  int line = 5;
  const std::string codes = "EDT34S";
  if (paid.size() == 1 && codes.find(paid[0]) != std::string::npos) {
    line = static_cast<int>(codes.find(paid[0]));
  } else if (!paid.empty() && vb::IsNumeric(paid)) {
    line = static_cast<int>(db::Value(paid).to_long());
  }
  // A line past the list's end keeps the freight mode unchosen rather than failing the load.
  cboModalidade_Frete.SetListIndex(line >= 0 && line < cboModalidade_Frete.ListCount() ? line : -1);
  txtCarr_Placa.SetText(trimmed(rs, "fiou_carr_placa"));
  // An empty state is shown by selecting no entry, a filled one by setting its text.
  const std::string plate_uf = trimmed(rs, "fiou_carr_placa_uf");
  if (plate_uf.empty())
    cboCarr_Placa_UF.SetListIndex(-1);
  else
    cboCarr_Placa_UF.SetText(plate_uf);
  cboCarr_Marca.SetText(trimmed(rs, "fiou_carr_marc"));
  txtCarr_Numeros.SetText(trimmed(rs, "fiou_carr_nume"));
  txtCarr_Qtde.SetValue(number(rs, "fiou_carr_qty"));
  cboCarr_Especie.SetText(trimmed(rs, "fiou_carr_espe"));
  txtCarr_PesoBruto.SetValue(number(rs, "fiou_carr_peso_brut"));
  txtCarr_PesoLiquido.SetValue(number(rs, "fiou_carr_peso_liqu"));
}

void frm_ConsultaNotaFiscal::show_memos_and_others(const db::Recordset& rs) {
  txtMemo.SetText(trimmed(rs, "fiou_memo"));
  txtMemo_infAdFisco.SetText(trimmed(rs, "fiex_memo_infAdFisco"));
  txtMemo2.SetText(trimmed(rs, "fiou_memo2"));
  txtMemo_Interno.SetText(trimmed(rs, "fiou_memo_interno"));
  txtPedido_Cliente.SetText(trimmed(rs, "fiou_pedido_cliente"));
  txtPedido_Nosso.SetText(trimmed(rs, "fiou_pedido_nosso"));
  txtDupl_Memo.SetText(trimmed(rs, "fiou_tall_memo"));
  const std::string nsu = trimmed(rs, "fiou_nsu");
  // An empty number is replaced by a fixed wording, as are the NSU date and the COO below, so
  // these panels are not left blank.
  panNSU.SetCaption(nsu.empty() ? "Aplica-se apenas a SC" : "Nº: " + nsu);
  const std::string nsu_date = date_text(rs, "fiou_nsu_date", "dd/mm/yyyy hh:nn");
  panNSU_Data.SetCaption(nsu_date.empty() ? "Não se Aplica" : nsu_date);
  txtArquivamento.SetText(trimmed(rs, "fiou_arquivamento"));
  const std::string type = trimmed(rs, "fiou_sopo_fkey");
  if (type.empty()) {
    // Entry 0 stands for a document without a type, which is why the search below starts at entry
    // 1.
    cboTipo_Nota.SetListIndex(0);
  } else {
    // The entries carry their key in the last ten characters, padded when shorter, so Right and
    // Trim recover it. An entry ending in "      0012" matches the type "0012".
    const int i = find_entry(
        cboTipo_Nota, 1, [&](const std::string& e) { return vb::Trim(vb::Right(e, 10)) == type; });
    if (i >= 0) cboTipo_Nota.SetListIndex(i);
  }
  const std::string coo = trimmed(rs, "fiou_ecf_coo");
  panECF_COO.SetCaption(coo.empty() ? "Não é Cupom Fiscal" : coo);
}

// Fills the electronic document tab and sets its buttons by what is stored: copy for filled
// fields, save for an attached XML, import for models 55 and 65, and the cancellation request
// while it is still open.
void frm_ConsultaNotaFiscal::show_electronic(const db::Recordset& rs) {
  const std::string env = trimmed(rs, "fiou_nfe_ambiente");
  if (env.empty())
    panNFE_Ambiente.SetCaption("DESCONHECIDO OU N/A");
  else if (env == "1")
    panNFE_Ambiente.SetCaption("EM PRODUÇÃO");
  else if (env == "2")
    panNFE_Ambiente.SetCaption("EM HOMOLOGAÇÃO");
  const std::string emission = trimmed(rs, "fiou_nfe_tipo_emissao");
  const long position =
      emission.empty() || !vb::IsNumeric(emission) ? 0 : db::Value(emission).to_long();
  // A stored emission type outside 0..7 shows "<NÃO SE APLICA>".
  cboNFE_TipoEmissao.SetListIndex(
      position >= 0 && position < cboNFE_TipoEmissao.ListCount() ? static_cast<int>(position) : 0);
  // Fills a box and, if there is text to copy, enables its button. It does not disable a button,
  // so an empty text leaves the button as it was.
  auto copyable = [](ui::TextBox& box, ui::CommandButton& copy, const std::string& text) {
    box.SetText(text);
    if (!text.empty()) copy.SetEnabled(true);
  };
  copyable(txtNFE_Chave_Acesso, cmdNFE_Copiar[0], trimmed(rs, "fiou_nfe_chave_acesso"));
  copyable(txtNFE_Protocolo, cmdNFE_Copiar[3], trimmed(rs, "fiou_nfe_protocolo"));
  const bool electronic = model_ == "55" || model_ == "65";
  const std::string xml_name = trimmed(rs, "fiou_nfe_xml_filename");
  // Both the file name and the content must be present. A name without content counts as no
  // attachment, and there is then nothing to save.
  if (!xml_name.empty() && !field(rs, "fiou_nfe_xml").is_null()) {
    panNFE_XML_File.SetCaption(xml_name);
    cmdNFE_SaveXML.SetEnabled(true);
    cmdNFE_ImportXML.SetEnabled(false);
  } else {
    panNFE_XML_File.SetCaption(kNoXml);
    cmdNFE_SaveXML.SetEnabled(false);
    if (electronic) cmdNFE_ImportXML.SetEnabled(true);
  }
  txtNFE_Numero_Lote.SetText(trimmed(rs, "fiou_nfe_lote_numero"));
  txtNFE_Recibo_Lote.SetText(trimmed(rs, "fiou_nfe_lote_recibo"));
  txtNFE_DataHora_Lote.SetText(date_text(rs, "fiou_nfe_lote_datetime", "dd/mm/yyyy hh:nn:ss"));
  txtNFE_DataHora_Protocolo.SetText(
      date_text(rs, "fiou_nfe_protocolo_datetime", "dd/mm/yyyy hh:nn:ss"));
  txtNFE_Situacao.SetText(trimmed(rs, "fiou_nfe_situacao"));
  copyable(txtNFE_Protocolo_Canc, cmdNFE_Copiar_Protocolo_Canc,
           trimmed(rs, "fiou_nfe_canc_protocolo"));
  // Same rule as for the main XML: name and content are both required.
  const std::string canc_name = trimmed(rs, "fiou_nfe_canc_xml_filename");
  if (!canc_name.empty() && !field(rs, "fiou_nfe_canc_xml").is_null()) {
    panNFE_XML_File_Canc.SetCaption(canc_name);
    cmdNFE_SaveXML_Canc.SetEnabled(true);
  } else {
    panNFE_XML_File_Canc.SetCaption(kNoXml);
    cmdNFE_SaveXML_Canc.SetEnabled(false);
    // Runs after the check of the main XML and overrides it. A model 55 document with its XML
    // attached but no cancellation XML had import disabled above and gets it enabled here; with
    // both attached it stays disabled.
    if (electronic) cmdNFE_ImportXML.SetEnabled(true);
  }
  txtNFE_DataHora_Protocolo_Canc.SetText(
      date_text(rs, "fiou_nfe_canc_datetime", "dd/mm/yyyy hh:nn:ss"));
  const std::string requested = date_text(rs, "fiou_nfe_ped_canc_date", "dd/mm/yyyy hh:nn:ss");
  txtNFE_DataHora_Ped_Canc.SetText(requested);
  // A cancellation request is open when it has a date but neither a cancellation date nor a
  // cancellation protocol. The test reads the text boxes, so it must come after the lines that
  // fill them.
  if (!requested.empty() && txtNFE_DataHora_Protocolo_Canc.Text().empty() &&
      txtNFE_Protocolo_Canc.Text().empty())
    cmdNFE_Canc_Solicit.SetEnabled(true);
  cboEX_UF_Embarque.SetText(trimmed(rs, "fiou_ex_uf_embarque"));
  txtEX_LocalEmbarque.SetText(trimmed(rs, "fiou_ex_local_embarque"));
  txtMotorista.SetText(trimmed(rs, "fiou_carr_motorista_nome"));
  txtMotorista_RG.SetText(trimmed(rs, "fiou_carr_motorista_rg"));
  txtNumero_Certificado.SetText(trimmed(rs, "fiou_num_cert_qualidade"));
  // The stored code is matched against the first character of the list entries.
  select_by_first_char(cboFinalidade, trimmed(rs, "fiou_nfe_finalidade"));
  panUsuario[0].SetCaption(store::user_name(trimmed(rs, "fiou_cuse_fkey")));
}

// The delivery place comes with the header row, and an empty fdodl_fiou_fkey means that there is
// none. The tax totals at the end do not depend on it.
void frm_ConsultaNotaFiscal::show_delivery(const db::Recordset& rs) {
  fiscal::uscNota_Fiscal_Impostos& p = *impostos_;
  if (trimmed(rs, "fdodl_fiou_fkey").empty()) {
    // A document without a delivery place shows none, not the last document's.
    clear_delivery();
    chkEndereco_Entrega.SetValue(ui::vbUnchecked);
  } else {
    chkEndereco_Entrega.SetValue(ui::vbChecked);
    txtEntrega_Endereco.SetText(trimmed(rs, "fdodl_entrega_adrr"));
    txtEntrega_Numero.SetText(trimmed(rs, "fdodl_entrega_numb"));
    txtEntrega_Complemento.SetText(trimmed(rs, "fdodl_entrega_comp"));
    txtEntrega_CEP.SetText(trimmed(rs, "fdodl_entrega_zip"));
    txtEntrega_Bairro.SetText(trimmed(rs, "fdodl_entrega_neib"));
    txtEntrega_Cidade.SetText(trimmed(rs, "fdodl_entrega_city"));
    cboEntrega_UF.SetText(trimmed(rs, "fdodl_entrega_stat"));
    txtEntrega_Documento.SetText(trimmed(rs, "fdodl_entrega_cpf_cnpj"));
    txtEntrega_Nome.SetText(trimmed(rs, "fdodl_entrega_xNome"));
    txtEntrega_Pais.SetText(trimmed(rs, "fdodl_entrega_pais"));
    txtEntrega_IE.SetText(trimmed(rs, "fdodl_entrega_IE"));
    txtEntrega_Telefone.SetText(trimmed(rs, "fdodl_entrega_fone"));
    txtEntrega_Email.SetText(trimmed(rs, "fdodl_entrega_email"));
    txtEntrega_Identificacao.SetText(trimmed(rs, "fdodl_entrega_identificacao"));
  }
  // Kept outside the branch above, so that the FCP, CBS and IBS totals are refreshed for documents
  // without a delivery place as well.
  p.SetFCP_BC(money(rs, "Total_vBCFCP"));
  p.SetFCP_Valor(money(rs, "Total_vFCP"));
  p.SetFCPST_BC(money(rs, "Total_vBCFCPST"));
  p.SetFCPST_Valor(money(rs, "Total_vFCPST"));
  p.SetCBS_IBS_vBC(money(rs, "Total_gIBSCBS_vBC"));
  p.SetCBS_Valor(money(rs, "Total_vCBS"));
  p.SetIBS_UF_Valor(money(rs, "Total_vIBSUF"));
  p.SetIBS_Municipio_Valor(money(rs, "Total_vIBSMun"));
}

// Has to cover every field that show_delivery fills. One added there and not here would keep the
// previous document's text.
void frm_ConsultaNotaFiscal::clear_delivery() {
  for (ui::TextBox* t : {&txtEntrega_Endereco, &txtEntrega_Numero, &txtEntrega_Complemento,
                         &txtEntrega_CEP, &txtEntrega_Bairro, &txtEntrega_Cidade,
                         &txtEntrega_Documento, &txtEntrega_Nome, &txtEntrega_Pais, &txtEntrega_IE,
                         &txtEntrega_Telefone, &txtEntrega_Email, &txtEntrega_Identificacao})
    t->SetText("");
  cboEntrega_UF.SetText("");
}

// Reads the extension row with a query of its own, as a document may have none. Each control
// filled here has its reset in clear_extension.
void frm_ConsultaNotaFiscal::show_extension(const std::string& key) {
  db::Recordset rs = store::extension(key);
  if (rs.EOF_()) {
    // Without an extension row its fields are empty, never the last document's.
    clear_extension();
    return;
  }
  fiscal::uscNota_Fiscal_Impostos& p = *impostos_;
  // The button appears only if the document carries a group key.
  cmdDetalhar_Agrupamento.SetVisible(!trimmed(rs, "fiex_grupo_fiou_fkey").empty());
  // Index 1 is the user of the last update; index 0 was filled from the header row by
  // show_electronic.
  panUsuario[1].SetCaption(store::user_name(trimmed(rs, "fiex_upda_cuse_fkey")));
  panUsuario_Data[0].SetCaption(trimmed(rs, "fiex_regi_date"));
  panUsuario_Data[1].SetCaption(trimmed(rs, "fiex_upda_date"));
  panLei_Transparencia.SetCaption(trimmed(rs, "fiex_memo_lei_transp"));
  txtMemo_DIFAL.SetText(trimmed(rs, "fiex_memo_difal"));
  chkClienteRetira.SetValue(core::flag(rs, "fiex_cust_retira") ? ui::vbChecked : ui::vbUnchecked);
  txtNFE_Protocolo_Denegacao.SetText(trimmed(rs, "fiex_nfe_protocolo_denegacao"));
  txtNFE_DataHora_Protocolo_Denegacao.SetText(trimmed(rs, "fiex_nfe_protocolo_denegacao_datetime"));
  // Null is tested before the conversion, and only the value 1 ticks the box.
  const db::Value final_consumer = field(rs, "fiex_nfe_indFinal");
  chkConsumidor_Final.SetValue(
      !final_consumer.is_null() && final_consumer.to_long() == 1 ? ui::vbChecked : ui::vbUnchecked);
  // The first entry is the fallback, because select_by_first_char keeps the current choice if the
  // code is empty or unknown. The count test avoids selecting a line in an empty list.
  if (cboPresenca.ListCount() > 0) cboPresenca.SetListIndex(0);
  select_by_first_char(cboPresenca, trimmed(rs, "fiex_nfe_indPres"));
  txtNFE_QRCode.SetText(trimmed(rs, "fiex_nfe_qrCode"));
  const vb::Currency dest = money(rs, "fiex_icms_vICMSUFDest");
  const vb::Currency origin = money(rs, "fiex_icms_vICMSUFRemet");
  // The total is not read from the row but added up from the two shares: 80 for the destination
  // and 20 for the origin show 100. A null share counts as zero.
  p.SetDIFAL_Total(dest + origin);
  p.SetDIFAL_UF_Destino(dest);
  p.SetDIFAL_UF_Origem(origin);
  p.SetFCP_UF_Destino(money(rs, "fiex_icms_vFCPUFDest"));
  txtNFSE_URL.SetText(trimmed(rs, "fiex_nfse_url"));
  txtDespesas_Importacao.SetValue(number(rs, "fiex_valor_despesas_importacao"));
  txtIE_ST.SetText(trimmed(rs, "fiex_ie_st"));
  txtRNTC.SetText(trimmed(rs, "fiex_carr_rntc"));
  txtDescricao_Servico.SetText(trimmed(rs, "fiex_nfse_descricao"));
}

// The counterpart of show_extension for a document without an extension row. It resets the same
// controls, so a field added to one method must be added to the other.
void frm_ConsultaNotaFiscal::clear_extension() {
  fiscal::uscNota_Fiscal_Impostos& p = *impostos_;
  cmdDetalhar_Agrupamento.SetVisible(false);
  // panUsuario[0] is left out on purpose of this reset: it is filled from the header row, which
  // exists even without an extension.
  for (ui::Panel* c :
       {&panUsuario[1], &panUsuario_Data[0], &panUsuario_Data[1], &panLei_Transparencia})
    c->SetCaption("");
  for (ui::TextBox* t :
       {&txtMemo_DIFAL, &txtNFE_Protocolo_Denegacao, &txtNFE_DataHora_Protocolo_Denegacao,
        &txtNFE_QRCode, &txtNFSE_URL, &txtIE_ST, &txtRNTC, &txtDescricao_Servico})
    t->SetText("");
  chkClienteRetira.SetValue(ui::vbUnchecked);
  chkConsumidor_Final.SetValue(ui::vbUnchecked);
  // Goes back to the same first entry that show_extension uses as its fallback.
  if (cboPresenca.ListCount() > 0) cboPresenca.SetListIndex(0);
  // The empty braces build a default amount, the same one money returns for a null field.
  p.SetDIFAL_Total({});
  p.SetDIFAL_UF_Destino({});
  p.SetDIFAL_UF_Origem({});
  p.SetFCP_UF_Destino({});
  txtDespesas_Importacao.SetValue(0);
}

}  // namespace invoicing::viewer
