// Cls_NotaFiscal: the outgoing fiscal document held in memory. Callers fill its header and items,
// run CalculateBuffer once and read the items' taxes, the totals, the other taxes withheld and
// the memo entries back. A saved document is recalculated through Recalcular, which builds a new
// document from the saved rows. The members that act on a saved document or a series take a key
// and use none of the object's state.
//
// Each section below is kept by the code that implements it; the calculation stages themselves
// are free functions over the document and its calculation frame
// (fiscal/invoice_model/nota_fiscal_stages.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "fiscal/item_tax/item_tax_document.h"
#include "platform/vb/collection.h"
#include "platform/vb/currency.h"

namespace fiscal {

// One other tax that the movement type names as withheld on the document.
struct Cls_NotaFiscal_Taxes {
  std::string Tax_Pkey;
  std::string Tax_Name;
  vb::Currency Tax_Base_Calculo;
  double Tax_Fonte_Perc = 0;
  vb::Currency Tax_Fonte_Valor;
  double Tax_Mensal_Perc = 0;
  vb::Currency Tax_Mensal_Valor;
  double Tax_Trimestral_Perc = 0;
  vb::Currency Tax_Trimestral_Valor;
};

namespace nf {
class ProductFiscalCache;
}

// --- memo entries ---
struct Cls_NotaFiscal_Memo;
// --- end memo entries ---

struct CalculationFrame;

class Cls_NotaFiscal {
 public:
  using Money = vb::Currency;
  using ItemPtr = std::shared_ptr<Cls_NotaFiscal_Item>;
  using MemoPtr = std::shared_ptr<Cls_NotaFiscal_Memo>;

  Cls_NotaFiscal();
  ~Cls_NotaFiscal();
  Cls_NotaFiscal(const Cls_NotaFiscal&) = delete;
  Cls_NotaFiscal& operator=(const Cls_NotaFiscal&) = delete;

  // --- model: header, collections ---
  // Header set by the caller before the calculation.
  void Estado_Destino(const std::string& vData) { estado_destino_ = vData; }
  const std::string& Estado_Destino() const { return estado_destino_; }
  // Kept trimmed and upper-cased.
  void Pais_Destino(const std::string& vData);
  const std::string& Pais_Destino() const { return pais_destino_; }
  void Moty_Pkey(const std::string& vData) { moty_pkey_ = vData; }
  const std::string& Moty_Pkey() const { return moty_pkey_; }
  void Frete_Valor(Money vData) { frete_ = vData; }
  Money Frete_Valor() const { return frete_; }
  void Seguro_Valor(Money vData) { seguro_ = vData; }
  Money Seguro_Valor() const { return seguro_; }
  void Despesas_Acessorias_Valor(Money vData) { despesas_ = vData; }
  Money Despesas_Acessorias_Valor() const { return despesas_; }
  void Desconto_Nota_Valor(Money vData) { desconto_nota_ = vData; }
  Money Desconto_Nota_Valor() const { return desconto_nota_; }
  void Cust_Pkey(const std::string& vData) { cust_pkey_ = vData; }
  const std::string& Cust_Pkey() const { return cust_pkey_; }
  void Dist_Pkey(const std::string& vData) { dist_pkey_ = vData; }
  const std::string& Dist_Pkey() const { return dist_pkey_; }

  // Written by the calculation. Desconto_ICMS and the free-zone switches are only ever set.
  const std::string& UF_Origem() const { return uf_origem_; }
  const std::string& Municipio_Origem() const { return municipio_origem_; }
  bool IPI_Na_Base_ICMS() const { return ipi_na_base_icms_; }
  bool ISS_No_Total() const { return iss_no_total_; }
  void ISS_No_Total(bool vData) { iss_no_total_ = vData; }
  Money Desconto_ICMS() const { return desconto_icms_; }
  void Desconto_ICMS(Money vData) { desconto_icms_ = vData; }
  bool Desconto_ZFM_ICMS_Ativo() const { return zfm_icms_; }
  void Desconto_ZFM_ICMS_Ativo(bool vData) { zfm_icms_ = vData; }
  bool Desconto_ZFM_PIS_Ativo() const { return zfm_pis_; }
  void Desconto_ZFM_PIS_Ativo(bool vData) { zfm_pis_ = vData; }
  bool Desconto_ZFM_COFINS_Ativo() const { return zfm_cofins_; }
  void Desconto_ZFM_COFINS_Ativo(bool vData) { zfm_cofins_ = vData; }

  // The look-ups the document's items share; create items with
  // std::make_shared<Cls_NotaFiscal_Item>(doc.Item_Document()).
  const std::shared_ptr<ItemTaxDocument>& Item_Document();
  // The products' facts a caller already read for these keys (a form whose lines several
  // users read): the items' look-ups take them, and the calculation reads the products again
  // only when the facts were read for another movement type than the document's.
  void Product_Facts(std::shared_ptr<nf::ProductFiscalCache> facts,
                     const std::vector<std::string>& prod_pkeys);
  const std::shared_ptr<nf::ProductFiscalCache>& Product_Facts() const { return product_facts_; }
  // The customer's regime as its caller already read it: whether `cust_pkey` names a customer,
  // whether it withholds ISSQN and is in the Simples Nacional. A calculation for that key then
  // does not read it again.
  void Customer_Regime(const std::string& cust_pkey, bool found, bool withholds_issqn,
                       bool simples_nacional);

  // Items, 1-based in the order added. The document holds the caller's object itself; the same
  // object added twice is held twice. A position outside 1..Count raises the collection's
  // error (9) and leaves the document unchanged; a count above 32,767 raises Overflow (6).
  void Add_Item(ItemPtr objItem);
  void Remove_Item(long iIndex);
  std::int16_t Count() const;
  const ItemPtr& Item(long iIndex) const;

  // Other taxes withheld on the document, appended by the calculation.
  std::int16_t Other_Taxes_Count() const;
  Cls_NotaFiscal_Taxes& Other_Taxes(long iIndex) const;
  void Add_Other_Taxes(const Cls_NotaFiscal_Taxes& tax);
  // --- end model ---

  // --- calculation frame and exception map ---
  // Raised by a second CalculateBuffer of one document: results would be added twice.
  static constexpr long kErroJaCalculado = 20920;
  // Raised when Moty_Pkey names no movement type; the items are left untouched.
  static constexpr long kErroTipoMovimento = 20921;
  // Raised when the issuing site's code names no site (a row that is not there).
  static constexpr long kErroFilial = 3021;

  // Computes every tax of the document, reading the registers and writing nothing to the
  // database. A document is calculated once (kErroJaCalculado). An unknown movement type sets
  // the origin state and city only and raises kErroTipoMovimento with the items untouched.
  void CalculateBuffer(bool bReajustar_ICMS, bool bNao_Contribuinte_ICMS,
                       const std::string& sCust_Pkey, Money cTotal_Mes_Duplicata,
                       bool bReajustar_PIS_COFINS, const std::string& sFilial);
  // The customer's receivables due in the server's current month on documents with ISS.
  Money Pegar_Total_Duplicatas_Mes(const std::string& sCust_Pkey);
  // Whether CalculateBuffer has run past its movement type check.
  bool Calculado() const { return calculado_; }
  // Statements the last calculation sent itself; the items' look-ups are counted by
  // Item_Document()->queries().
  long Calculation_Queries() const { return calculation_queries_; }
  // --- end calculation frame ---

  // --- totals ---
  // Worked out from the items' current values on every read, so they follow any change of an
  // item; after the calculation the items' look-ups are cached and a read sends no query.
  Money Total_Produto() const;
  Money Total_Servico() const;
  Money Total_Produto_CST_00() const;
  double Pegar_Total_Produto_CSOSN_Tans_Credito() const;
  Money IPI_Valor() const;
  Money PIS_Valor() const;
  Money COFINS_Valor() const;
  Money ICMS_Valor() const;
  Money ICMS_Valor_Substituicao() const;
  Money ICMS_Valor_FCPST() const;
  // The own FCP of the items and the Simples credit they pass on.
  Money ICMS_Valor_FCP() const;
  Money ICMS_Valor_Credito_SN() const;
  Money ISS_Valor() const;
  Money ISS_Valor_Retido_Fonte() const;
  Money PIS_Valor_Retido_Fonte() const;
  Money COFINS_Valor_Retido_Fonte() const;
  Money CSLL_Valor_Retido_Fonte() const;
  Money Base_ICMS_Valor() const;
  Money Base_ICMS_Substituicao_Valor() const;
  Money Base_IPI_Valor() const;
  Money Base_PIS_Valor() const;
  Money Base_COFINS_Valor() const;
  Money Base_ISS_Valor() const;
  Money Total_Desconto_ZFM_ICMS() const;
  Money Total_Desconto_ZFM_PIS() const;
  Money Total_Desconto_ZFM_COFINS() const;
  double Total_ICMS_Partilha_vFCPUFDest() const;
  double Total_ICMS_Partilha_vICMSUFDest() const;
  double Total_ICMS_Partilha_vICMSUFRemet() const;
  Money Total_Nota() const;
  // --- end totals ---

  // --- memo texts ---
  // Memo entries, 1-based in the order added; the text of each comes from its GetMemo.
  std::int16_t Memo_Count() const;
  const MemoPtr& Memo(long iIndex) const;
  // Used by the calculation stages. An entry for the history, or the rate and value added to
  // the one already held for it.
  void Adicionar_Memo_Valor(const std::string& sHifs_Pkey, double dAliquota, Money cValor);
  // An entry for the history unless one for it, or for a history of the same text, is held.
  void Adicionar_Memo_Historico(const std::string& sHifs_Pkey);
  // A direct observation for observation 1 or 2 (other positions add nothing), unless the
  // same text is held; sTexto is trimmed and its "@ISSQN_VALOR" filled in place.
  void Adicionar_Memo_Observacao(std::string& sTexto, int iPosicao);
  // --- end memo texts ---

  // --- closing stage members ---
  // The net price factor of a product's price with its ICMS
  // (fiscal/invoice_model/nota_fiscal_relief.h).
  double Get_Fator_Liquido(ItemPtr& objItem, double& dValor_ICMS, const std::string& sFilial,
                           const std::string& sProd_Pkey, double dUnitario_Digitado) const;
  // The CFOPs of a saved document's items, else its own CFOP
  // (fiscal/invoice_model/nota_fiscal_cfop.h).
  static std::string Get_CFOP_String(const std::string& sFiou_Pkey);
  // --- end closing stage members ---

  // --- recalculation of a saved document ---
  // Recomputes the saved document `sFiou_Pkey` in a new document built from its rows, writes
  // every tax back (items, IBS/CBS rows, header, apportionment, transparency values, extension
  // row and its DIFAL memo, other-tax rows) and, with bUpdate_Accounts, makes its receivables
  // follow a changed total. It all runs in one transaction level joined to the caller's: an error,
  // or receivables that may not follow, undo the whole rewrite (a caller's own transaction turns
  // rollback-only) and nothing is reported done. False when no document has the key (nothing
  // written) or when the receivables may not follow: the message is shown after the rollback,
  // or, when the caller holds a transaction, kept in Recalcular_Aviso for the caller to show
  // once its own transaction has ended.
  // Nothing is asked while a transaction is open: the memo question comes after the calculation
  // and before the first write, and a caller that already holds a transaction asks first and
  // passes the answer in memo_answer (without one the stored memo texts stay). An item whose
  // product is gone from the register raises kErroProdutoExcluido, naming the item.
  // objReturn_Nota_Fiscal, when given, receives the computed document.
  bool Recalcular(const std::string& sFiou_Pkey, bool bUpdate_Accounts, bool bUpdate_Memo,
                  std::unique_ptr<Cls_NotaFiscal>* objReturn_Nota_Fiscal, bool bReajustar_ICMS,
                  bool bShow_Mensagem, std::optional<bool> memo_answer = std::nullopt);
  static constexpr long kErroProdutoExcluido = 20930;
  // The message of the last Recalcular that the caller's open transaction kept from being shown;
  // empty when there is none.
  const std::string& Recalcular_Aviso() const { return recalc_notice_; }
  // Rewrites only the IBS/CBS rows of a saved document's items from a new calculation, when
  // its site issues with the IBS/CBS group ("ERP_NFE_XML_RT" = "1"); in one transaction level.
  // False when no document has the key; true otherwise.
  bool Recalcular_Reforma_Tributaria(const std::string& sFiou_Pkey, bool bReajustar_ICMS);
  // The approximate-tax rates and values of the items and the transparency memo of the
  // extension row (fiscal/saved_document/nota_fiscal_transparency.h).
  void Recalcular_Lei_Transparencia(const std::string& sFiou_Pkey);
  // The items' shares of freight, discount and expenses
  // (fiscal/saved_document/nota_fiscal_reapportion.h).
  void Recalcular_Rateios(const std::string& sFiou_Pkey);
  // The DIFAL memo of the extension row from its interstate sharing totals
  // (fiscal/saved_document/nota_fiscal_difal_memo.h).
  void Calcular_Memo_DIFAL(const std::string& sFiou_Pkey);
  // The items' fiot_sequ in the order of their descriptions.
  void Reordenar_Items_por_Descricao(const std::string& sFiou_Pkey);
  // --- end recalculation ---

  // --- side recalculations, receivables and import cost ---
  // Rescales the receivables of a saved document from its old total to the new one, all or
  // nothing (fiscal/saved_document/nota_fiscal_receivables.h); false, with nothing changed, when a
  // receivable already has more than one movement.
  static bool AccountRecalc(const std::string& sFiou_Pkey, Money cOld_Fiou_Valu,
                            Money cNew_Fiou_Valu);
  // Recomputes the unit entry cost of an import document's items into their kardex rows and
  // replays each product's kardex; with `bAtualizar_Custo_Reposicao` the cost also becomes the
  // product's purchase price, logged (fiscal/saved_document/nota_fiscal_import_cost.h). One
  // transaction.
  static void Recalcular_Custo_Importacao(const std::string& sFiou_Pkey,
                                          bool bAtualizar_Custo_Reposicao);
  // --- end side recalculations ---

  // --- numbering ---
  // The next number of a sequence of outgoing documents, as decimal digits without leading
  // zeros: the highest number stored plus one. Each is taken inside the transaction that stores
  // it (fiscal/saved_document/nota_fiscal_numbering.h): the sequence stays locked until that
  // transaction ends, so two workstations never get one number and a rolled-back save gives its
  // number back.
  static std::string GetNSU();
  static std::string GetNext_NFE_Number(const std::string& sSerie);
  static std::string GetNext_Group_Number();
  static std::string GetNext_NFSE_RPS(const std::string& sSerie);
  static std::string GetNext_NFSE_Lote_Interno_Envio(const std::string& sSerie);
  static std::string GetNext_ECF_Number(const std::string& sSerie);
  // --- end numbering ---

  // --- XML files of fiscal documents (fiscal/nfe/nfe_xml_files.cpp) ---
  // Writes the stored NF-e XML of an outgoing (eTipo_NF 0) or inbound (1) document to sPath
  // (a folder ending with its separator) under its stored name, UTF-8 after the declaration;
  // false, with no file, for another selector, no row or no XML.
  static bool Get_XML_File(int eTipo_NF, const std::string& sPkey, const std::string& sPath);
  // The same for the stored cancellation XML of an outgoing document.
  static bool Get_Cancel_XML_File(const std::string& sFiou_Pkey, const std::string& sPath);
  // Writes the supplier's NF-e XML of an inbound document with the supplier's product codes,
  // units, quantities and unit prices replaced by this company's own.
  static bool Get_XML_File_Invertido(const std::string& sFiin_Pkey, const std::string& sPath);
  // --- end XML files ---

  // --- issued document: printing, promissory notes, cancellation, mail, loyalty, card fees ---
  // Prints a saved document the way its series prescribes
  // (fiscal/screens/printing/nota_fiscal_printing.h): true when it went to the printer (was issued,
  // for the CF-e SAT).
  static bool PrintDocument(const std::string& sFiou_Pkey, bool bPrintToFile);
  // Numbers the document from its series counter and marks it printed without output; `sSerie`
  // becomes the document's own series when the counter is used. All or nothing; false on error.
  static bool Print_TMP(const std::string& sFiou_Pkey, std::string& sSerie);
  // Records that the document was printed with `sNumberSeq` (counter, document, kardex).
  static void PrintConfirm(const std::string& sFiou_Pkey, const std::string& sSerie,
                           const std::string& sNumberSeq);
  // The coupon of a fiscal-printer series, sent to the session's fiscal printer.
  static bool Print_ECF_Bematech(const std::string& sFiou_Pkey);
  // The CF-e SAT of the document, issued and reprinted through the connector.
  static bool Print_CFE_SAT(const std::string& sFiou_Pkey, bool bImprimir_Boletos, bool bSAT_Cloud);
  static bool RePrint_CFE_SAT(const std::string& sFiou_Pkey);
  // The SAT cancellation of a CF-e (fiscal/nfe_events/cfe_sat.h): true when the document may be
  // treated as cancelled (also when the SAT never authorised it); and the cloud checks.
  static bool Cancelar_CFE_SAT(const std::string& sFiou_Pkey, bool bSAT_Cloud);
  static bool CFE_Cloud_Processar_Retorno_Autorizacao(const std::string& sFiou_Pkey);
  static bool CFE_Cloud_Processar_Retorno_Cancelamento(const std::string& sFiou_Pkey);
  // Brings the document in line with an NF-e cancellation the authority registered: its
  // postings undone, status "6" and the protocol recorded in one transaction; an NFC-e's
  // cancellation is printed through the connector afterwards.
  static void Verificar_Evento_Cancelamento(const std::string& sFiou_Pkey);
  // The loyalty points the document's items earn (an entry takes them back), written to its
  // beneficiary's statement; and one fee payable per card receivable that has none yet. Each
  // in one transaction (fiscal/saved_document/nota_fiscal_loyalty.h).
  static void Gera_Pontuacao(const std::string& sFiou_Pkey);
  static void Gera_Taxa_Adm_Pagar(const std::string& sFiou_Pkey);
  // Writes the amounts in words and previews the promissory notes of the document's
  // receivables (fiscal/printing/nota_fiscal_promissory.h).
  static void Imprimir_Promissorias(const std::string& sFiou_Pkey);
  // Has the NF-e module e-mail the authorised document to its recipient after the user
  // confirmed (fiscal/screens/printing/nota_fiscal_mail.h); true when the module reported it sent.
  static bool Send_NFE_Mail(const std::string& sFiou_Pkey);
  // --- end issued document ---

  // --- renumbering, deletion, remittance, item completion and services to other areas ---
  // (fiscal/nfe_admin/). Each acts on a saved document by its key, on the global connection.
  // Renumbers the document (number trimmed and zero-filled to ten characters), with the
  // switches its kardex rows and its titles (fiscal/nfe_admin/document_renumbering.h); inside
  // the caller's transaction.
  static void Atualizar_Numero(const std::string& sFiou_Pkey, const std::string& sFiou_Docu_Numb,
                               bool bAtualizar_Kardex, bool bAtualizar_Duplicatas);
  // Finishes an issued CF-e SAT: its stored number written in full, printed and issued now,
  // kardex rows and titles renumbered.
  static void Print_CFE_SAT_Finalizar(const std::string& sFiou_Pkey);
  // Deletes a cancelled document that was never authorised with every row hanging on it, in
  // one transaction; its kardex rows stay, unlinked, with a deletion note. False, after telling
  // the user, when the document may not be deleted.
  static bool Document_Delete(const std::string& sFiou_Pkey);
  // Mirrors the document's items into a warehouse of third parties (stock and kardex rows,
  // the items' remittance links), all or nothing. `sFiin_Pkey` is not used.
  static void Gerar_Remessa_Saida(const std::string& sFiou_Pkey, const std::string& sFiin_Pkey,
                                  const std::string& sAlmx_Destino_Pkey,
                                  std::string sTerceiros_Cust_Pkey,
                                  std::string sTerceiros_Dist_Pkey);
  // The boletos missing on the document's own bank-collection titles, through the installed
  // generator (fiscal/nfe_admin/invoice_services.h).
  static void Imprimir_Boletos_666(const std::string& sFiou_Pkey,
                                   const std::string& sCaminho_Exportacao_PDF);
  // The ISS withheld at source: the branch's rate over the service items, when the customer
  // withholds; 0 otherwise.
  static double Pegar_Valor_Retencao_Fonte(const std::string& sFiou_Pkey);
  // Runs the installation's after-invoice procedure when its setting switches it on.
  static void Interceptar_Fluxo_Apos(const std::string& sFiou_Pkey);
  // The items' FCI numbers, short codes, picked lots and CEST
  // (fiscal/nfe_admin/item_adjustments.cpp).
  static void Ajustar_FCI(const std::string& sFiou_Pkey);
  static void Forcar_Codigo_Resumido(const std::string& sFiou_Pkey);
  static void Lancar_Corridas_Pedidos(const std::string& sFiou_Pkey,
                                      const std::vector<std::string>& asPedido_Pkey);
  static std::string Pegar_CEST(const std::string& sProd_Pkey);
  // Opens the municipality's page of the authorised NFS-e (fiscal/nfe_admin/nfse_link.h):
  // true when an address was handed to the browser; false before the NFS-e is authorised.
  static bool Abrir_Link_NFSe(const std::string& sFiou_Pkey);
  // The DSF-standard NFS-e answers (fiscal/nfe_admin/nfse_dsf_returns.cpp): error or alert
  // entries of a block into the situation texts of the batch's documents; issued NFS-e entries
  // authorise and renumber the document of their RPS at the branch.
  static void NFSe_DSF_Processa_TAG_Erro(const std::string& sXML, const std::string& sLote,
                                         bool bAlerta, const std::string& sFilial);
  static void NFSe_DSF_Processa_TAG_ConsultaNFSe(const std::string& sXML,
                                                 const std::string& sFilial);
  // A flag the calculation of an unsaved document may consult; nothing sets it.
  void Pedido_Venda_RUVO(bool vData) { pedido_venda_ruvo_ = vData; }
  // --- end renumbering, deletion, remittance ---

  // --- electronic events (fiscal/nfe_events/) ---
  static constexpr const char* TP_EVENTO_CCE = "110110";
  static constexpr const char* TP_EVENTO_CANCELAMENTO = "110111";
  // Creates the event row of the document before it is sent: the next sequence of its type
  // when `lSequencia` is 0 or less, the identifier "ID" + type + access key + two-digit
  // sequence, the server's time less 30 minutes unless a time is forced (kept to the minute).
  // Its key comes back in `sRet_Fdov_Pkey`; true once written.
  static bool Gera_Evento(const std::string& sFiou_Pkey, const std::string& sTpEvento,
                          const std::string& sCorrecao, std::string& sRet_Fdov_Pkey,
                          const std::string& sForcar_Data_Evento = {}, long lSequencia = -1);
  // Applies the transmitter's event return file, or one retEvento, to its event row; true
  // when a row was updated. A required tag missing, or no such document or row, gives false.
  static bool NFe_Processa_Arquivo_XML_Retorno_Evento(const std::string& sArquivo,
                                                      const std::string& sFilial);
  static bool NFe_Processa_TAG_retEvento(const std::string& sXML, const std::string& sFilial);
  // Applies up to 50 procEventoNFe blocks of a status answer (event, then its return; a missing
  // row is created); `sXML` keeps what followed the last block applied. Always true.
  static bool NFe_Processa_TAG_procEventoNFe(std::string& sXML, const std::string& sFilial);
  // Applies one evento to its row, creating the row when missing; true when a row was updated.
  static bool NFe_Processa_TAG_Evento(const std::string& sXML);
  // The authorised event file of the event in the transmitter's month folder whose text holds
  // the protocol; empty when none. Nothing calls it yet.
  static std::string NFe_Pegar_XML_procEventoNFe(const std::string& sFdov_Pkey,
                                                 const std::string& sFilial,
                                                 const std::string& sProtocolo);
  static void Anexar_XML_Evento(const std::string& sFdov_Pkey);
  // Previews the document's last correction letter ("CCe.rpt"); says so when it has none.
  static void Print_CCe(const std::string& sFiou_Pkey);
  // --- end electronic events ---

 private:
  // --- model state ---
  std::string estado_destino_, pais_destino_, moty_pkey_, cust_pkey_, dist_pkey_;
  Money frete_, seguro_, despesas_, desconto_nota_;
  std::string uf_origem_, municipio_origem_;
  bool ipi_na_base_icms_ = false, iss_no_total_ = false;
  Money desconto_icms_;
  bool zfm_icms_ = false, zfm_pis_ = false, zfm_cofins_ = false;
  std::shared_ptr<ItemTaxDocument> item_document_;
  std::shared_ptr<nf::ProductFiscalCache> product_facts_;
  vb::CollectionOf<ItemPtr> items_;
  vb::CollectionOf<std::shared_ptr<Cls_NotaFiscal_Taxes>> other_taxes_;
  // --- end model state ---

  // --- calculation state ---
  void calculation_setup(CalculationFrame& frame);
  void item_context(CalculationFrame& frame);
  // Applies the movement type's most specific fitting exception to every item.
  void Aplicar_Excecoes_Moty(bool bSimples, bool bConsumidor_Final, const std::string& sFilial,
                             CalculationFrame& frame);
  bool calculado_ = false;
  long calculation_queries_ = 0;
  // The regime Customer_Regime gave, for the key it gave it for.
  struct KnownRegime {
    std::string cust_pkey;
    bool found = false, withholds_issqn = false, simples_nacional = false;
  };
  std::optional<KnownRegime> known_regime_;
  // --- end calculation state ---

  // --- totals state ---
  // Makes the items' remaining look-ups behind the totals, so that reading them sends none.
  void cache_totals_lookups(const std::string& sFilial);
  // --- end totals state ---

  // --- memo state ---
  vb::CollectionOf<MemoPtr> memos_;
  // Each history's text as the duplicate check compares it, read once per document.
  std::map<std::string, std::string> memo_history_texts_;
  const std::string& memo_history_text(const std::string& sHifs_Pkey);
  // --- end memo state ---

  // --- recalculation state ---
  std::string recalc_notice_;
  bool pedido_venda_ruvo_ = false;
  // --- end recalculation state ---
};

}  // namespace fiscal
