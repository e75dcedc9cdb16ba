// Cls_NotaFiscal_Item: one item of a fiscal document seen as a tax calculator. The caller writes
// the item's facts (product, quantity, price, rates, tax situation codes, movement-type switches,
// its shares of the document's discount, freight, expenses and insurance) and reads every tax
// base and value, computed on the spot from the current inputs. It writes nothing to the
// database; its look-ups (product, interstate rates, settings, branch) go through the
// document's ItemTaxDocument, which reads each once per document. Money is exact decimal; each
// value gets the rounding its rule names. Errors (a failed look-up, a formula procedure, a rate
// that makes a rule divide by zero) reach the caller with a message; no value is made up.
#pragma once

#include <memory>
#include <string>

#include "fiscal/item_tax/item_tax_decimal.h"
#include "fiscal/item_tax/item_tax_document.h"
#include "platform/vb/currency.h"

namespace fiscal {

// Run-time error of a rate combination that a rule cannot compute (a division by zero).
inline constexpr long kItemTaxRateError = 20910;
// Run-time error of a DIFAL to a destination state whose method DIFAL_Base_UF does not know.
inline constexpr long kItemTaxDifalMethodError = 20912;

// The movement-type exception values the caller found for the item; the calculator never
// reads them.
struct Cls_NotaFiscal_Item_Ex {
  std::string sCFOP_NoEstado, sCFOP_ForaEstado, sCFOP_Descricao_NoEstado,
      sCFOP_Descricao_ForaEstado, sCST_A, sCST_B, sCSOSN, sICMS_Base, sICMS_Aliquota, sHistorico,
      sHifs_Pkey, sPIS_Aliquota, sCOFINS_Aliquota, sCST_PIS, sCST_COFINS, sIPI_Aliquota, sCST_IPI;
};

// The share of the DIFAL due to the destination state in a calendar year, in percent.
double difal_destination_share(int year);

class Cls_NotaFiscal_Item {
 public:
  using Money = vb::Currency;

  // An item with a document context of its own, on the session's connection.
  Cls_NotaFiscal_Item();
  // An item of a document whose items share look-ups.
  explicit Cls_NotaFiscal_Item(std::shared_ptr<ItemTaxDocument> document);

  std::string Fiot_Pkey;
  long Fiot_ID = 0;
  Cls_NotaFiscal_Item_Ex MOTY_Excecoes;

  // --- inputs ---
  void IBSCBS_pRedIBS(double v) { pRedIBS_ = v; }
  double IBSCBS_pRedIBS() const { return pRedIBS_; }
  void IBSCBS_pRedCBS(double v) { pRedCBS_ = v; }
  double IBSCBS_pRedCBS() const { return pRedCBS_; }
  // Written as "True", "False" or a number (0 false); anything else raises error 13.
  void MOTY_Calcular_CBS(const std::string& v);
  std::string MOTY_Calcular_CBS() const { return calc_cbs_ ? "True" : "False"; }
  void MOTY_Calcular_IBS(const std::string& v);
  std::string MOTY_Calcular_IBS() const { return calc_ibs_ ? "True" : "False"; }
  void IBSCBS_CST(const std::string& v) { ibscbs_cst_ = v; }
  const std::string& IBSCBS_CST() const { return ibscbs_cst_; }
  void IBSCBS_cClassTrib(const std::string& v) { ibscbs_class_ = v; }
  const std::string& IBSCBS_cClassTrib() const { return ibscbs_class_; }
  void IBSCBS_gTribRegular_CSTReg(const std::string& v) { cst_reg_ = v; }
  const std::string& IBSCBS_gTribRegular_CSTReg() const { return cst_reg_; }
  void IBSCBS_gTribRegular_cClassTribReg(const std::string& v) { class_reg_ = v; }
  const std::string& IBSCBS_gTribRegular_cClassTribReg() const { return class_reg_; }
  void Municipio_Origem(const std::string& v);
  void Calcular_IPI_Formula(const std::string& v) { ipi_formula_ = v; }
  void Calcular_PIS_Formula(const std::string& v) { pis_formula_ = v; }
  void Calcular_COFINS_Formula(const std::string& v) { cofins_formula_ = v; }
  void Calcular_Partilha_Nao_Contribuinte(bool v) { partilha_ = v; }
  bool Calcular_Partilha_Nao_Contribuinte() const { return partilha_; }
  void Calcular_ICMS_ST_Padrao_Ignorar_Reducao_Base_ICMS(bool v) { st_ignore_red_ = v; }
  bool Calcular_ICMS_ST_Padrao_Ignorar_Reducao_Base_ICMS() const { return st_ignore_red_; }
  void CFOP_Desc(const std::string& v) { cfop_desc_ = v; }
  const std::string& CFOP_Desc() const { return cfop_desc_; }
  void Calcular_ICMS_ST_Diferencial(bool v) { st_diff_ = v; }
  void Calcular_ICMS_ST_Diferencial_Especial_1(bool v) { st_esp_[0] = v; }
  void Calcular_ICMS_ST_Diferencial_Especial_2(bool v) { st_esp_[1] = v; }
  void Calcular_ICMS_ST_Diferencial_Especial_3(bool v) { st_esp_[2] = v; }
  void Calcular_ICMS_ST_Diferencial_Especial_4(bool v) { st_esp_[3] = v; }
  void Calcular_ICMS_ST_Diferencial_Formula(const std::string& v) { st_diff_formula_ = v; }
  void Calcular_ICMS_ST_Normal_Formula(const std::string& v) { st_normal_formula_ = v; }
  void Calcular_ICMS_ST_Padrao(bool v) { st_padrao_ = v; }
  void DIFAL_Aliquota_Especifica(double v) { difal_especifica_ = v; }
  double DIFAL_Aliquota_Especifica() const { return difal_especifica_; }
  void Fabricado(bool v) { fabricado_ = v; }
  bool Fabricado() const { return fabricado_; }
  void Calcular_ICMS_ST_Padrao_Ignorar_IVA_Ajustado(bool v) { st_ignore_adjusted_ = v; }
  bool Calcular_ICMS_ST_Padrao_Ignorar_IVA_Ajustado() const { return st_ignore_adjusted_; }
  void Filial(const std::string& v) { filial_ = v; }
  void Foi_Aplicada_Excecao_Em_Moty(bool v) { excecao_aplicada_ = v; }
  bool Foi_Aplicada_Excecao_Em_Moty() const { return excecao_aplicada_; }
  // Also sets the ICMS-ST reduction to 100 minus the value.
  void ICMS_ST_BaseCalculo_Aliquota(double v);
  bool IsService() const { return is_service_; }
  void CFOP(const std::string& v) { cfop_ = v; }
  const std::string& CFOP() const { return cfop_; }
  void Despesas_Acessorias_Rateado(Money v) { despesas_ = v; }
  Money Despesas_Acessorias_Rateado() const { return despesas_; }
  void Seguro_Rateado(Money v) { seguro_ = v; }
  Money Seguro_Rateado() const { return seguro_; }
  // Sets the current and the written margin.
  void IVA_Aliquota(Money v);
  Money IVA_Aliquota();
  void MOTY_Calcular_ICMS_Subst_Trib(bool v) { moty_st_ = v; }
  void MOTY_Desconto_ZFM_ICMS(bool v) { zfm_icms_ = v; }
  void MOTY_Desconto_ZFM_PIS(bool v) { zfm_pis_ = v; }
  void MOTY_Desconto_ZFM_COFINS(bool v) { zfm_cofins_ = v; }
  void MOTY_DescontoICMS(bool v) { desconto_icms_ = v; }
  void MOTY_IPI_na_Base_ICMS(bool v) { ipi_na_base_icms_ = v; }
  void MOTY_FRETE_na_Base_ICMS(bool v) { frete_na_base_icms_ = v; }
  void MOTY_FRETE_na_Base_IPI(bool v) { frete_na_base_ipi_ = v; }
  // True keeps the IPI base of goods less discount, with the freight only when
  // MOTY_FRETE_na_Base_IPI says so; false (the default) takes freight, insurance and other
  // expenses into it.
  void MOTY_IPI_Base_Frete_Informado(bool v) { ipi_frete_informado_ = v; }
  // Whether a CSOSN 900 item carries the Simples credit (101 and 201 always do).
  void MOTY_CSOSN_900_Credito(bool v) { csosn_900_credito_ = v; }
  // The Simples credit rate the issuer may pass on, in percent.
  void Simples_pCredSN(double v) { pcredsn_ = v; }
  // The deferred share of a CST 51 item's ICMS, in percent (100 defers it whole).
  void ICMS_pDif(double v) { pdif_ = v; }
  void Desconto_Rateado(Money v) { desconto_ = v; }
  Money Desconto_Rateado() const { return desconto_; }
  void Frete_Rateado(Money v) { frete_ = v; }
  Money Frete_Rateado() const { return frete_; }
  const std::string& Classificacao_Fiscal() const { return classificacao_; }
  // Each sets the other of the pair to 100 minus the value.
  void ICMS_Reducao_Aliquota(Money v);
  Money ICMS_Reducao_Aliquota() const { return icms_reducao_; }
  void ICMS_ST_Reducao_Aliquota(Money v);
  void ICMS_BaseCalculo_Aliquota(Money v);
  Money ICMS_BaseCalculo_Aliquota() const { return icms_base_perc_; }
  void Moty_Pkey(const std::string& v) { moty_pkey_ = v; }
  // Only the digits are kept.
  void NCM(const std::string& v);
  const std::string& NCM() const { return ncm_; }
  void Diferenciador_Fiscal(const std::string& v) { diferenciador_ = v; }
  const std::string& Diferenciador_Fiscal() const { return diferenciador_; }
  void PIS_Aliquota_Fonte(Money v) { pis_fonte_ = v; }
  Money PIS_Aliquota_Fonte() const { return pis_fonte_; }
  void COFINS_Aliquota_Fonte(Money v) { cofins_fonte_ = v; }
  Money COFINS_Aliquota_Fonte() const { return cofins_fonte_; }
  void CSLL_Aliquota_Fonte(Money v) { csll_fonte_ = v; }
  Money CSLL_Aliquota_Fonte() const { return csll_fonte_; }
  void IPI_Aliquota(Money v) { ipi_aliquota_ = v; }
  Money IPI_Aliquota() const { return ipi_aliquota_; }
  void ISS_Aliquota(Money v) { iss_aliquota_ = v; }
  Money ISS_Aliquota() const { return iss_aliquota_; }
  void PIS_Aliquota(Money v) { pis_aliquota_ = v; }
  Money PIS_Aliquota() const { return pis_aliquota_; }
  void COFINS_Aliquota(Money v) { cofins_aliquota_ = v; }
  Money COFINS_Aliquota() const { return cofins_aliquota_; }
  void ICMS_Aliquota(Money v) { icms_aliquota_ = v; }
  Money ICMS_Aliquota() const { return icms_aliquota_; }
  void Retem_ISSQN_Fonte(bool v) { retem_iss_ = v; }
  void Retem_PIS_Fonte_Servico(bool v) { retem_pis_ = v; }
  void Retem_COFINS_Fonte_Servico(bool v) { retem_cofins_ = v; }
  void Retem_CSLL_Fonte_Servico(bool v) { retem_csll_ = v; }
  void Destinatario_OptanteSimples(bool v) { destinatario_simples_ = v; }
  void Emitente_OptanteSimples(bool v) { emitente_simples_ = v; }
  void Situacao_Tributaria_A(const std::string& v) { cst_a_ = v; }
  const std::string& Situacao_Tributaria_A() const { return cst_a_; }
  void CST_PIS(const std::string& v) { cst_pis_ = v; }
  const std::string& CST_PIS() const { return cst_pis_; }
  void CST_COFINS(const std::string& v) { cst_cofins_ = v; }
  const std::string& CST_COFINS() const { return cst_cofins_; }
  void CST_IPI(const std::string& v) { cst_ipi_ = v; }
  const std::string& CST_IPI() const { return cst_ipi_; }
  void CENQ_IPI(const std::string& v) { cenq_ipi_ = v; }
  const std::string& CENQ_IPI() const { return cenq_ipi_; }
  void Situacao_Tributaria_B(const std::string& v) { cst_b_ = v; }
  const std::string& Situacao_Tributaria_B() const { return cst_b_; }
  void CSOSN(const std::string& v) { csosn_ = v; }
  const std::string& CSOSN() const { return csosn_; }
  void Soma_No_Total_NF(bool v) { soma_total_ = v; }
  bool Soma_No_Total_NF() const { return soma_total_; }
  void UF_Destino(const std::string& v);
  void UF_Origem(const std::string& v);
  void Unitario(double v) { unitario_ = v; }
  double Unitario() const { return unitario_; }
  void Quantidade(Money v) { quantidade_ = v; }
  Money Quantidade() const { return quantidade_; }
  // Reads the product's NCM and service flag; a key without a product keeps both.
  void Prod_Pkey(const std::string& v);
  const std::string& Prod_Pkey() const { return prod_pkey_; }

  // --- totals ---
  Money Total_Produto() const;
  Money Total_Servico() const;

  // --- ICMS, ICMS-ST, FCP ---
  Money ICMS_Valor_Base();
  Money ICMS_Valor();
  Money ICMS_Valor_Isento();
  Money ICMS_Valor_Base_Subst_Tributaria();
  Money ICMS_Valor_Subst_Tributaria();
  double ICMS_pICMSST();
  double ICMS_pFCP();
  double ICMS_pFCPST();
  // The item's own FCP (operations within the state) and its FCP-ST; a formula procedure that
  // computed the substitution gives its own values.
  double ICMS_vBCFCP();
  double ICMS_vFCP();
  double ICMS_vBCFCPST();
  double ICMS_vFCPST();
  // CST 51: the operation's ICMS, the deferred share and its value; ICMS_Valor is the ICMS due
  // (operation less deferred). All 0 for other codes.
  double ICMS_vICMSOp();
  double ICMS_pDif() const;
  double ICMS_vICMSDif();
  // The Simples credit of a CSOSN 101, 201 or (when the movement type lets it) 900 item.
  bool CSOSN_Com_Credito() const;
  double ICMS_pCredSN() const;
  double ICMS_vCredICMSSN() const;

  // --- DIFAL sharing, Free Trade Zone ---
  double ICMS_Partilha_pFCPUFDest();
  double ICMS_Partilha_pICMSInter();
  double ICMS_Partilha_pICMSInterPart();
  double ICMS_Partilha_pICMSUFDest();
  double ICMS_Partilha_vBCUFDest();
  double ICMS_Partilha_vFCPUFDest();
  double ICMS_Partilha_vICMSUFDest();
  double ICMS_Partilha_vICMSUFRemet();
  Money Desconto_ZFM_ICMS();
  Money Desconto_ZFM_PIS();
  Money Desconto_ZFM_COFINS();

  // --- IPI, PIS, COFINS, ISS, withholdings ---
  Money IPI_Valor_Base() const;
  Money IPI_Valor();
  double IPI_qUnid();
  double IPI_vUnid();
  Money IPI_Valor_Isento() const;
  Money PIS_Valor_Base();
  Money COFINS_Valor_Base();
  Money PIS_Valor();
  Money COFINS_Valor();
  Money PIS_ST_Valor_Base();
  Money PIS_ST_Valor();
  Money COFINS_ST_Valor_Base();
  Money COFINS_ST_Valor();
  Money PIS_Valor_Base_Fonte() const;
  Money COFINS_Valor_Base_Fonte() const;
  Money CSLL_Valor_Base_Fonte() const;
  Money PIS_Valor_Retido_Fonte() const;
  Money COFINS_Valor_Retido_Fonte() const;
  Money CSLL_Valor_Retido_Fonte() const;
  Money ISS_Valor_Base() const;
  Money ISS_Valor() const;
  Money ISS_Valor_Retido_Fonte() const;
  Money ISS_Valor_Isento() const;

  // --- IBS and CBS ---
  double IBSCBS_vBC();
  double IBSCBS_pIBSUF() const;
  double IBSCBS_gTribRegular_pAliqEfetRegIBSUF() const;
  double IBSCBS_gIBSUF_gRed_pAliqEfet() const;
  double IBSCBS_vIBSUF();
  double IBSCBS_gTribRegular_vTribRegIBSUF();
  double IBSCBS_pIBSMun() const { return 0; }
  double IBSCBS_gTribRegular_pAliqEfetRegIBSMun() const { return 0; }
  double IBSCBS_gIBSMun_gRed_pAliqEfet() const;
  double IBSCBS_vIBSMun();
  double IBSCBS_gTribRegular_vTribRegIBSMun();
  double IBSCBS_vIBS();
  double IBSCBS_pCBS() const;
  double IBSCBS_gTribRegular_pAliqEfetRegCBS() const;
  double IBSCBS_gCBS_gRed_pAliqEfet() const;
  double IBSCBS_vCBS();
  double IBSCBS_gTribRegular_vTribRegCBS();

  ItemTaxDocument& document() { return *document_; }

 private:
  using D = TaxDecimal;
  enum class Tax { Pis, Cofins };

  // Rates of the interstate table for the item's NCM.
  D rate(const std::string& from, const std::string& to);
  D fcp_rate(const std::string& from, const std::string& to);
  bool simples() const { return emitente_simples_; }
  bool origin_reduced_rate() const;  // CST origin "1", "2", "3" or "8"
  D operation_value() const;         // V of the ICMS-ST rules
  bool st_gate() const;
  bool any_st_switch() const;
  D st_base();
  // Runs the substitution base and tells whether a formula procedure gave its values.
  bool st_by_formula();
  D own_icms_operation();
  D deferred_icms();
  D ipi_would_be_base() const;
  D internal_rate_without_fcp();
  D simples_deduction_factor() const;
  D st_normal(D v);
  D st_differential(D v);
  D run_st_formula(const std::string& formula_id, D v, D own, D intra, D margin);
  IcmsFormulaResult run_icms_formula(const std::string& formula_id, D pfcp, D icms_rate, D margin,
                                     D total);
  // The inputs a version-3 ICMS procedure also reads: product, movement type and the bases.
  void add_version_3_inputs(IcmsFormulaInput& in);
  D difal_start_base();
  D difal_formula_result(D icms_rate, bool value);
  // The DIFAL values of the current inputs, computed together in one pass; a differential
  // formula procedure runs only for the value asked (its base, or its value to the destination).
  struct Difal {
    D pFCPUFDest, pICMSInter, pICMSInterPart, pICMSUFDest;
    D vBCUFDest, vFCPUFDest, vICMSUFDest, vICMSUFRemet;
  };
  enum class DifalAsk { Rates, Base, Destination };
  Difal difal(DifalAsk ask);
  Money zfm_pis_cofins(bool on, double product_rate);
  TaxFormulaInput tax_formula_input(const std::string& formula_id, Money rate) const;
  // Runs the PIS or COFINS procedure of the version given; false when the version runs none.
  bool run_pis_cofins(Tax tax, bool version_1_only);
  Money pis_cofins_base(Tax tax);
  Money pis_cofins_value(Tax tax);
  Money pis_cofins_st(Tax tax, bool value);
  bool run_ipi();
  D ibscbs_value(double effective_rate);
  [[noreturn]] void rate_error(const std::string& what) const;
  [[noreturn]] void difal_method_error() const;

  std::shared_ptr<ItemTaxDocument> document_;

  double pRedIBS_ = 0, pRedCBS_ = 0;
  bool calc_ibs_ = false, calc_cbs_ = false;
  std::string ibscbs_cst_, ibscbs_class_, cst_reg_, class_reg_;
  std::string municipio_, ipi_formula_, pis_formula_, cofins_formula_;
  bool partilha_ = false, st_ignore_red_ = false, st_diff_ = false, st_esp_[4] = {};
  std::string cfop_desc_, st_diff_formula_, st_normal_formula_;
  bool st_padrao_ = false, fabricado_ = false, st_ignore_adjusted_ = false;
  double difal_especifica_ = 0;
  std::string filial_;
  bool excecao_aplicada_ = false;
  double st_base_perc_ = 0, st_reducao_ = 0;
  bool is_service_ = false;
  std::string cfop_;
  Money despesas_, seguro_, desconto_, frete_;
  Money iva_atual_, iva_escrito_;
  bool moty_st_ = false, zfm_icms_ = false, zfm_pis_ = false, zfm_cofins_ = false;
  bool desconto_icms_ = false, ipi_na_base_icms_ = false, frete_na_base_icms_ = false,
       frete_na_base_ipi_ = false, ipi_frete_informado_ = false, csosn_900_credito_ = true;
  double pcredsn_ = 0, pdif_ = 100;
  std::string classificacao_;
  Money icms_reducao_, icms_base_perc_;
  std::string moty_pkey_, ncm_, diferenciador_;
  Money pis_fonte_, cofins_fonte_, csll_fonte_;
  Money ipi_aliquota_, iss_aliquota_, pis_aliquota_, cofins_aliquota_, icms_aliquota_;
  bool retem_iss_ = false, retem_pis_ = false, retem_cofins_ = false, retem_csll_ = false;
  bool destinatario_simples_ = false, emitente_simples_ = false;
  std::string cst_a_, cst_pis_, cst_cofins_, cst_ipi_, cenq_ipi_, cst_b_, csosn_;
  bool soma_total_ = true;
  std::string uf_destino_, uf_origem_;
  double unitario_ = 0;
  Money quantidade_;
  std::string prod_pkey_;

  // Left by the last ICMS-ST base computation (formula procedures only).
  D st_value_, st_fcp_base_, st_fcp_value_, st_fcpst_base_, st_fcpst_value_;
  bool st_formula_ran_ = false;
  // Left by the last run of each formula procedure.
  IpiFormulaResult ipi_result_;
  PisCofinsFormulaResult pis_result_, cofins_result_;
};

}  // namespace fiscal
