// Loading a saved document into the form, and the form's document as the save and the later
// commands take it.
#include "core/data/marn_generic_sql.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/branch_combo.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/inbound_grid_cells.h"

namespace purchasing::inbound {
namespace {

std::string standard(vb::Currency amount) { return vb::Format(amount, "Standard"); }

// A typed or shown number as the form reads it: through SqlNumber with two decimals.
std::string sql_number(const std::string& text) {
  return Marn_Generic::SqlNumber(vb::Variant(text), 2);
}

// Positions the combo on the entry whose key is `key`; with `clear` nothing stays selected
// when none matches.
void position(ui::ComboBox& combo, const std::string& key, bool clear = false) {
  // Without clear, an empty or unmatched key leaves the current selection standing. Both sides are
  // trimmed, so padding in a stored key does not prevent a match.
  if (clear) combo.SetListIndex(-1);
  if (vb::Trim(key).empty()) return;
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (vb::Trim(combo.ItemKey(i)) == vb::Trim(key)) {
      combo.SetListIndex(i);
      return;
    }
  }
}

std::string key_of(const ui::ComboBox& combo) {
  // An index below zero means nothing is selected and gives an empty key, which position() in turn
  // treats as no key.
  return combo.ListIndex() < 0 ? "" : vb::Trim(combo.ItemKey(combo.ListIndex()));
}

}  // namespace

// Loads the document named by mvarCurrentKey, which must be set beforehand. It returns false, with
// the form's fields untouched, when the key is empty or the store finds no document.
bool frm_Fiscal_Document_In::VoqLoad() {
  if (mvarCurrentKey.empty()) return false;
  // Events are blocked before the read and released on both ways out; leaving the flag set after a
  // failed load would keep them blocked for the form's later use.
  bBloquear_Eventos = true;
  std::optional<InboundDocument> doc = store::load(Session().Connection(), mvarCurrentKey);
  if (!doc) {
    bBloquear_Eventos = false;
    return false;
  }
  bCarregando = true;
  fill_document(*doc);
  // Order matters: editing is opened in general first, then narrowed for a saved document, and the
  // issuer and series are closed last. Opening it afterwards could undo those restrictions.
  Habilitar_Edicao(true);
  restrict_saved_document();
  // A saved document's issuer and series stay as saved.
  perDist.SetEnabled(false);
  txtType.SetEnabled(false);
  bCarregando = false;
  bBloquear_Eventos = false;
  return true;
}

// Called once the document is stored: the reservation is given up, the key is taken over, and the
// form is refilled from the store. The key has to be set before VoqLoad, which reads it from the
// member.
void frm_Fiscal_Document_In::adopt_saved_document(const std::string& key) {
  Marn_Generic::ReleaseCode(kReservationTable, "");
  mvarCurrentKey = key;
  VoqLoad();
}

void frm_Fiscal_Document_In::show_imported_header(const InboundDocument& doc) {
  const bool customer = doc.issuer_is_customer();
  (customer ? optCliente : optFornecedor).SetValue(true);
  // An import may come without an issuer code; the issuer field is then left alone and no lookup
  // runs.
  if (!doc.values.emitente_codigo.empty()) {
    perDist.SetCode(doc.values.emitente_codigo);
    perDist.RaiseLookup(ui::kLookupCode);
  }
  txtCode.SetText(doc.numero);
  txtType.SetText(vb::Trim(doc.serie));
  // The filled document is a new one: its fields and commands open (nothing is cleared) and the
  // key fields and the import itself close, so that it can be completed and saved.
  mvarCurrentKey.clear();
  Habilitar_Edicao(true);
  dtpData_Emissao.SetValue(doc.data_emissao);
  position(cboModelo, doc.modelo);
  // The handler is called directly so that it also runs when position() found no match and the
  // selection did not move.
  cboModelo_Click();
  txtNFE_Chave_Acesso.SetText(vb::Trim(doc.nfe_chave_acesso));
  // The access key is locked when an XML file came with the import, since it then belongs to that
  // file. The file's path goes into the panel's tag, from which document() later takes xml_path.
  txtNFE_Chave_Acesso.SetLocked(!vb::Trim(doc.xml_path).empty());
  panNFE_XML_File.SetCaption(vb::Trim(doc.nfe_xml_filename));
  panNFE_XML_File.SetTag(doc.xml_path);
  // The supplier's shares of freight, insurance, expenses and discount stand: the box that
  // switches the apportionment off is ticked, so the save does not spread the header again.
  if (doc.values.rateio_desabilitado) chkDesabilitar_Rateio.SetValue(1);
  // Items come after the apportionment box has been set, because document_values reads that box
  // whenever totals are worked out.
  show_items(doc);
  show_installments(doc);
}

void frm_Fiscal_Document_In::show_installments(const InboundDocument& doc) {
  lvwDuplicatas.ClearItems();
  for (const InboundInstallment& title : doc.duplicatas) {
    // The sequence number is worked out before the row is added, so after ClearItems the rows are
    // numbered 1, 2, 3. The column order (due date, amount, topa_pkey) must match the one
    // document() reads back.
    ui::ListItem& entry =
        lvwDuplicatas.AddItem(-1, "", std::to_string(lvwDuplicatas.ItemCount() + 1));
    entry.SetSubItems(1, vb::Format(title.vencimento, "dd/MM/yyyy"));
    entry.SetSubItems(2, vb::Format(title.valor, "STANDARD"));
    entry.SetSubItems(3, title.topa_pkey);
  }
}

// Puts a stored document into the controls in dependent order: issuer before items, which carry
// its key, and withholdings before their total. VoqLoad calls it with events blocked.
void frm_Fiscal_Document_In::fill_document(const InboundDocument& doc) {
  // The whole document is kept because document() starts from this copy, so fields without a
  // control on the form survive the next save.
  loaded_ = doc;
  grpPedido_Atrelado.SetVisible(false);
  for (int i = 0; i < cboFilial.ListCount(); ++i)
    if (mod_Shared::BranchCodeOf(cboFilial, i) == doc.values.filial) cboFilial.SetListIndex(i);
  txtCode.SetText(doc.numero);
  txtType.SetText(vb::Trim(doc.serie));
  const bool customer = doc.issuer_is_customer();
  (customer ? optCliente : optFornecedor).SetValue(true);
  // Mid counts from 1, so starting at 3 drops the first two characters of the stored key:
  // "0100123" gives "00123". The lookup then runs on that code.
  perDist.SetCode(vb::Mid(customer ? doc.cust_fkey : doc.dist_fkey, 3));
  perDist.RaiseLookup(ui::kLookupCode);
  // Built after the lookup, so it uses the code as the field then holds it. The item loop below
  // passes it as customer or supplier key.
  const std::string issuer = "01" + perDist.Code();
  // One stored moment feeds both controls; document() joins the day of the first with the time of
  // the second again.
  dtpData_Entrada.SetValue(doc.data_entrada);
  dtpHora_Entrada.SetValue(doc.data_entrada);
  dtpData_Emissao.SetValue(doc.data_emissao);
  const InboundDocumentValues& v = doc.values;
  txtFiin_Prod_Valu.SetText(standard(v.total_produtos));
  panICMS_Valor.SetCaption(standard(v.icms_valor));
  panIPI_Valor.SetCaption(standard(v.ipi_valor));
  panISS_Valor.SetCaption(standard(v.iss_valor));
  panICMS_ST_Valor.SetCaption(standard(v.icms_st_valor));
  panICMS_Base.SetCaption(standard(v.icms_base));
  panIPI_Base.SetCaption(standard(v.ipi_base));
  panISS_Base.SetCaption(standard(v.iss_base));
  panICMS_ST_Base.SetCaption(standard(v.icms_st_base));
  txtTran_Valu.SetText(standard(v.frete));
  txtInsu_Valu.SetText(standard(v.seguro));
  txtDisc_Valu.SetText(standard(v.desconto));
  txtFiin_Valu.SetText(standard(v.total_documento));
  txtDisp.SetText(standard(v.despesas));
  txtDocArquivo.SetText(vb::Trim(doc.doc_arquivo));
  chkBaseICMS_Financeiro.SetValue(v.bases.icms_financeiro ? 1 : 0);
  chkBaseICMS_Frete.SetValue(v.bases.icms_frete ? 1 : 0);
  chkBaseICMS_Seguro.SetValue(v.bases.icms_seguro ? 1 : 0);
  chkBaseICMS_IPI.SetValue(v.bases.icms_ipi ? 1 : 0);
  chkBaseIPI_Frete.SetValue(v.bases.ipi_frete ? 1 : 0);
  txtMemo.SetText(vb::Trim(doc.memo));
  txtNFE_Chave_Acesso.SetText(vb::Trim(doc.nfe_chave_acesso));
  txtNFE_Protocolo.SetText(vb::Trim(doc.nfe_protocolo));
  panNFE_XML_File.SetCaption(vb::Trim(doc.nfe_xml_filename));
  // A stored document has no import file waiting, so the path is cleared and only the file name
  // stays in the caption. The lock on the access key therefore depends on the name here, not on
  // the path.
  panNFE_XML_File.SetTag("");
  chkCertificado.SetValue(doc.cert_qual ? 1 : 0);
  txtNFE_Chave_Acesso.SetLocked(!vb::Trim(doc.nfe_xml_filename).empty());
  // Only a stored false selects optFrete_Conhecimento; a missing value is shown like true, as
  // optFrete_Destacado.
  const bool conhecimento = doc.frete_embutido.has_value() && !*doc.frete_embutido;
  (conhecimento ? optFrete_Conhecimento : optFrete_Destacado).SetValue(true);
  position(cboAlmoxarifado, doc.almoxarifado);
  position(cboModelo, doc.modelo);
  cboModelo_Click();
  // These five are cleared first, so an empty key shows no selection and nothing remains from a
  // document shown earlier. The two positioned before them keep their selection when nothing
  // matches.
  position(cboClasse_Consumo_Energia, doc.classe_energia, true);
  position(cboClasse_Consumo_Gas, doc.classe_gas, true);
  position(cboClasse_Consumo_Agua, doc.classe_agua, true);
  position(cboEnergia_Tipo_Ligacao, doc.tipo_ligacao, true);
  position(cboEnergia_Grupo_Tensao, doc.grupo_tensao, true);
  chkInspecao.SetValue(doc.inspecao ? 1 : 0);
  panInspecao_Data.SetCaption(vb::Trim(doc.inspecao_data));
  panInspecao_Usuario.SetCaption(doc.inspecao_usuario);
  txtInspecao_Memo.SetText(vb::Trim(doc.inspecao_memo));
  // A recorded inspection date outweighs the flag: with the flag false and a date present, the box
  // still ends up ticked, and it is disabled so that it cannot be unticked.
  if (!vb::Trim(doc.inspecao_data).empty()) {
    chkInspecao.SetValue(1);
    chkInspecao.SetEnabled(false);
  }
  panCOD_MUN_ORIG.SetCaption(doc.mun_orig_caption);
  panCOD_MUN_ORIG.SetTag(doc.cod_mun_orig);
  panCOD_MUN_DEST.SetCaption(doc.mun_dest_caption);
  panCOD_MUN_DEST.SetTag(doc.cod_mun_dest);
  auto stamp = [](const std::optional<vb::DateTime>& when, const std::string& user) {
    // Without a moment the caption stays empty even if a user name is stored; without a user the
    // separator is left out too.
    if (!when) return std::string();
    return vb::Format(*when, "dd/MM/yyyy HH:mm") + (user.empty() ? "" : " - " + user);
  };
  panData_Criacao.SetCaption(stamp(doc.criacao, doc.criacao_usuario));
  panData_Atualizacao.SetCaption(stamp(doc.atualizacao, doc.atualizacao_usuario));

  // Items: each saved item with its key and its purchase-order links.
  Monta_Grid_Itens();
  for (const InboundItemValues& saved : v.items) {
    // Insert_Item works on a copy, so the document passed in stays as it was read.
    InboundItemValues item = saved;
    InsertItemOptions options;
    // The text tells how many orders are linked: none gives "NÃO", two give "SIM - 2 Pedido(s)".
    options.pedido_compra = item.pedidos.empty()
                                ? "NÃO"
                                : "SIM - " + std::to_string(item.pedidos.size()) + " Pedido(s)";
    (customer ? options.cust_pkey : options.dist_pkey) = issuer;
    options.leitura_xml = true;
    Insert_Item(item, options);
  }

  if (doc.servico) {
    // Stored by tax in the order ISSQN, INSS, PIS, COFINS, IR, CSLL; shown COFINS first.
    static constexpr Withholding kShown[kRetencoes] = {Withholding::COFINS, Withholding::CSLL,
                                                       Withholding::INSS,   Withholding::IR,
                                                       Withholding::ISSQN,  Withholding::PIS};
    for (int i = 0; i < kRetencoes; ++i) {
      // The box index is a display position, and kShown turns it into the stored one: box 0 shows
      // the COFINS entry, box 4 the ISSQN entry.
      const InboundWithholding& w = doc.servico->retencoes[static_cast<int>(kShown[i])];
      txtRetencao_Fonte[i].SetText(standard(w.valor));
      txtRetencao_Fonte_Codigo[i].SetText(vb::Trim(w.codigo));
      txtRetencao_Fonte_Aliq[i].SetText(vb::Format(w.aliquota, "Standard"));
    }
    position(cboISS_Forma_Tributacao, doc.servico->forma_tributacao, true);
    position(cboISS_Local, doc.servico->local, true);
    perLista_Servico.SetCode(doc.servico->lista_servico);
    if (!doc.servico->lista_servico.empty()) perLista_Servico.RaiseLookup(ui::kLookupCode);
  }
  // Stands outside the test, so it also runs for a document without service data, and after the
  // boxes have their final content.
  show_withheld_total();
  Formata_Itens();

  show_installments(doc);
  Formatar_Grade_CTe();
  for (const InboundCteReference& ref : doc.cte_referencias) add_cte_row(ref);
  rptCTE.Populate();

  lvwRomaneios.ClearItems();
  for (const InboundPackingList& list : doc.romaneios) {
    ui::ListItem& entry = lvwRomaneios.AddItem(-1, "", vb::Trim(list.documento));
    entry.SetSubItems(1, vb::Format(list.criacao, "dd/MM/yyyy"));
    entry.SetSubItems(2, std::to_string(list.id));
  }
  // Reversing and printing need at least one linked packing list, while linking is open even when
  // there is none.
  const bool lists = !doc.romaneios.empty();
  cmdOP_Romaneio_Vincular.SetEnabled(true);
  cmdOP_Romaneio_Estornar.SetEnabled(lists);
  cmdOP_Romaneio_Imprimir.SetEnabled(lists);
}

// Starts from the copy kept at load time and lays the controls over it, so what the form does not
// show is carried through unchanged. It changes nothing on the form.
InboundDocument frm_Fiscal_Document_In::document() const {
  InboundDocument doc = loaded_;
  doc.key = mvarCurrentKey;
  doc.values = document_values();
  doc.serie = txtType.Text();
  doc.numero = txtCode.Text();
  // The issuer goes into one of the two keys and the other is emptied, so switching the option
  // does not leave the previous issuer behind.
  const std::string issuer = issuer_key();
  doc.dist_fkey = optCliente.Value() ? "" : issuer;
  doc.cust_fkey = optCliente.Value() ? issuer : "";
  // An empty date control keeps the date from the loaded copy.
  if (const auto issued = dtpData_Emissao.Value()) doc.data_emissao = *issued;
  if (const auto day = dtpData_Entrada.Value()) {
    // With no time entered, the time part of the entry date itself is used. The day number and the
    // time of day are then joined into one value, so a date part held by the time control has no
    // effect.
    const vb::DateTime time = dtpHora_Entrada.Value().value_or(*day);
    doc.data_entrada = vb::DateTime::from_day_number(day->day_number(), time.time_micros());
  }
  doc.doc_arquivo = txtDocArquivo.Text();
  doc.memo = txtMemo.Text();
  doc.almoxarifado = key_of(cboAlmoxarifado);
  doc.modelo = key_of(cboModelo);
  // Three states are kept: true, false, and no value when neither option is marked.
  if (optFrete_Destacado.Value())
    doc.frete_embutido = true;
  else if (optFrete_Conhecimento.Value())
    doc.frete_embutido = false;
  else
    doc.frete_embutido.reset();
  doc.cert_qual = chkCertificado.Value() == 1;
  doc.nfe_chave_acesso = txtNFE_Chave_Acesso.Text();
  doc.nfe_protocolo = txtNFE_Protocolo.Text();
  doc.nfe_xml_filename = panNFE_XML_File.Caption();
  doc.xml_path = panNFE_XML_File.Tag();
  doc.xml_unchecked_chain_accepted = xml_unchecked_chain_accepted_;
  doc.classe_energia = key_of(cboClasse_Consumo_Energia);
  doc.classe_gas = key_of(cboClasse_Consumo_Gas);
  doc.classe_agua = key_of(cboClasse_Consumo_Agua);
  doc.tipo_ligacao = key_of(cboEnergia_Tipo_Ligacao);
  doc.grupo_tensao = key_of(cboEnergia_Grupo_Tensao);
  doc.inspecao = chkInspecao.Value() == 1;
  doc.inspecao_memo = txtInspecao_Memo.Text();
  doc.cod_mun_orig = panCOD_MUN_ORIG.Tag();
  doc.cod_mun_dest = panCOD_MUN_DEST.Tag();

  doc.duplicatas.clear();
  // List rows count from 1, unlike the grid records further down, which count from 0. The cast is
  // needed because this method is const and the list's accessors are called on a non-const object;
  // the rows are only read.
  for (int i = 1; i <= const_cast<ui::ListView&>(lvwDuplicatas).ItemCount(); ++i) {
    const ui::ListItem& entry = const_cast<ui::ListView&>(lvwDuplicatas).Item(i);
    InboundInstallment title;
    title.numero = entry.Text();
    title.vencimento = vb::Variant(entry.SubItems(1)).to_date();
    // An amount that cannot be parsed becomes zero, and the row is still added.
    title.valor = vb::Currency::parse(sql_number(entry.SubItems(2))).value_or(vb::Currency());
    title.topa_pkey = entry.SubItems(3);
    doc.duplicatas.push_back(title);
  }
  doc.pagamento.cod_fin = mvarCodFin_Fkey;
  doc.pagamento.fluxo_caixa = mvarFluxoCaixa_Fkey;
  doc.pagamento.banco = mvarBanco_Fkey;
  doc.pagamento.carteira = mvarAcpo_Pkey;
  doc.pagamento.centros_custo.clear();
  // The two lists run in parallel and the accounts decide the length: with three accounts and two
  // amounts, the third account gets 0.
  for (size_t i = 0; i < mvarCentroCusto_Acco_Pkey.size(); ++i)
    doc.pagamento.centros_custo.push_back(
        {mvarCentroCusto_Acco_Pkey[i],
         i < mvarCentroCusto_Valor.size() ? mvarCentroCusto_Valor[i] : 0});
  doc.pedido_venda_numero = panPedido_Venda_Numero.Caption();
  doc.pedido_venda_key = panPedido_Venda_Numero.Tag();

  // A reference, so the assignments below go straight into the document being returned.
  InboundReturnSettlement& ret = doc.devolucao;
  ret.page_visible = tabRodape.TabVisible(kDevolucao);
  ret.total_devolver =
      vb::Currency::parse(sql_number(txtTotalDevolver.Text())).value_or(vb::Currency());
  ret.documento = txtDocu_Numb.Text();
  ret.descricao = txtDesc.Text();
  if (const auto due = dtpVencimento.Value()) ret.vencimento = *due;
  ret.fornecedor = perDevolucaoFornecedor.Code();
  ret.fluxo_caixa = perFluxoDevolucao.Code();

  // Begins with the loaded service data, or an empty set if there was none, so values without a
  // control are kept. The result is assigned in either case, and the returned document therefore
  // has service data even if the loaded one had none.
  InboundService service = doc.servico.value_or(InboundService{});
  // Must list the taxes in the same order as the table in fill_document; otherwise amounts would
  // be read back under a different tax than the one they were shown for.
  static constexpr Withholding kShown[kRetencoes] = {Withholding::COFINS, Withholding::CSLL,
                                                     Withholding::INSS,   Withholding::IR,
                                                     Withholding::ISSQN,  Withholding::PIS};
  for (int i = 0; i < kRetencoes; ++i) {
    InboundWithholding& w = service.retencoes[static_cast<int>(kShown[i])];
    w.valor = vb::Currency::parse(sql_number(txtRetencao_Fonte[i].Text())).value_or(vb::Currency());
    w.codigo = txtRetencao_Fonte_Codigo[i].Text();
    w.aliquota = vb::Val(sql_number(txtRetencao_Fonte_Aliq[i].Text()));
  }
  service.lista_servico = perLista_Servico.Code();
  service.forma_tributacao = key_of(cboISS_Forma_Tributacao);
  service.local = key_of(cboISS_Local);
  doc.servico = service;

  doc.cte_referencias.clear();
  auto& cte = const_cast<ui::ReportControl&>(rptCTE).Records();
  // Cells are read by position, so items 0 to 5 must stay in the column order in which add_cte_row
  // fills them.
  for (int r = 0; r < cte.Count(); ++r) {
    const ui::ReportRecord& rec = cte.Record(r);
    InboundCteReference ref;
    ref.tipo = rec.Item(0).Value().text_or_empty();
    ref.numero = rec.Item(1).Value().text_or_empty();
    ref.emitente = rec.Item(2).Value().text_or_empty();
    ref.total = rec.Item(3).Value().to_currency();
    ref.fiin_pkey = rec.Item(4).Value().text_or_empty();
    ref.fiou_pkey = rec.Item(5).Value().text_or_empty();
    doc.cte_referencias.push_back(ref);
  }
  return doc;
}

// Rebuilds the item grid from an imported document. The rows are inserted in document order
// because show_totals then writes the document's own item values back by row number, replacing
// whatever the insertion left in those cells.
void frm_Fiscal_Document_In::show_items(const InboundDocument& doc) {
  Monta_Grid_Itens();
  for (const InboundItemValues& source : doc.values.items) {
    InboundItemValues item = source;
    InsertItemOptions options;
    // Exactly "SIM", without a count, because cmdAlterar_Click compares the cell with this text to
    // refuse a direct change of an item that comes from a purchase order.
    options.pedido_compra = item.pedidos.empty() ? "NÃO" : "SIM";
    options.leitura_xml = true;
    Insert_Item(item, options);
  }
  show_totals(doc.values);
  Formata_Itens();
}

}  // namespace purchasing::inbound
