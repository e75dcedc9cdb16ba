// CalculationFrame: what one run of Cls_NotaFiscal::CalculateBuffer reads in its set-up and keeps
// for every stage: the caller's switches, the movement type row, its fiscal history, the regimes
// of customer and site and the withholding decisions. It lives only for the run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/invoice_model/nota_fiscal_product_history.h"
#include "platform/db/recordset.h"

namespace fiscal {

struct CalculationFrame {
  // --- set-up: caller's switches, movement type, history, regimes ---
  using Money = vb::Currency;

  // The connection the document's items read through; every query of the run uses it.
  db::Connection* connection = nullptr;
  // Statements the set-up and the exception map sent (the items' own are in their document).
  long queries = 0;
  // The items' document: the products' rows are read once, for the items and the frame.
  ItemTaxDocument* item_document = nullptr;

  // The caller's switches. bNao_Contribuinte_ICMS is the value the stages see: false once the
  // DIFAL sharing of a non-contributor applies; bNao_Contribuinte_ICMS_Informado keeps the
  // caller's value.
  bool bReajustar_ICMS = false;
  bool bNao_Contribuinte_ICMS = false;
  bool bNao_Contribuinte_ICMS_Informado = false;
  std::string sCust_Pkey;
  Money cTotal_Mes_Duplicata;
  bool bReajustar_PIS_COFINS = false;
  std::string sFilial;
  // The issuing site's fiscal history (`site_hifs_id`), read with the site's row.
  std::string site_hifs;

  // The movement type row (every column, read once) and its fiscal history row, when it has
  // one that applies. Read any column by name through the helpers below.
  db::Recordset moty;
  db::Recordset hifs;
  bool has_hifs = false;

  // Switches of the movement type row, NULL read as false. The IPI, ISS, PIS and COFINS
  // switches count NULL as on, so their stages read them from the row themselves.
  bool moty_venda = false;
  bool moty_calc_icms = false, moty_calc_subst_trib = false, moty_force_icms_local = false;
  bool moty_ipi_base_icms = false;
  bool moty_iss_total = false;
  bool moty_calc_ibs = false, moty_calc_cbs = false;
  bool moty_frete_icms = false, moty_frete_ipi = false;
  bool moty_desconto_icms = false, moty_desconto_zfm_icms = false, moty_desconto_zfm_pis = false,
       moty_desconto_zfm_cofins = false;

  // Regimes of customer and site (false when the row is missing or the value empty) and the
  // withholding decisions of the set-up.
  bool Destinatario_Simples = false;
  bool Emitente_Simples = false;
  double Simples_pCredSN = 0;  // "@@SIMPLES_TRANSF_CRED_ICMS_ALIQ" of the branch
  bool Retem_ISSQN = false;
  bool Partilha_Nao_Contribuinte = false;
  bool Retem_PIS_Servico = false, Retem_COFINS_Servico = false, Retem_CSLL_Servico = false;

  // The product columns the set-up reads, once per product of the document.
  struct Product {
    bool found = false;
    std::string ncm;            // prod_fisc_clas, trimmed
    bool fabricado = false;     // prod_fabricado
    std::string diferenciador;  // prod_diferenciador_fiscal, trimmed
    Money perc_iva;             // prod_perc_iva, 0 when NULL
  };
  std::map<std::string, Product> products;
  // Reads the products not read yet, all in one query.
  void load_products(const std::vector<std::string>& prod_pkeys);
  const Product& product(const std::string& prod_pkey);

  // A column of the movement type or history row: its text trimmed (NULL as ""), a flag
  // (NULL, empty and 0 false) or a register number. No history row reads as empty.
  std::string moty_text(std::string_view column) const;
  bool moty_flag(std::string_view column) const;
  double moty_number(std::string_view column) const;
  std::string hifs_text(std::string_view column) const;
  bool hifs_flag(std::string_view column) const;
  double hifs_number(std::string_view column) const;
  // A rate or percentage of a register: cut (not rounded) to two decimals; NULL and empty
  // read as 0.
  static double register_number(const db::Value& value);
  // --- end set-up ---

  // --- ICMS and codes ---
  // Each product's fiscal columns and fiscal histories, read once for the run (the ICMS, codes,
  // IPI, PIS and COFINS stages and the CFOP choice read the same rows).
  std::shared_ptr<nf::ProductFiscalCache> fiscal_products;
  nf::ProductFiscalCache& product_fiscal(Cls_NotaFiscal& doc);
  // --- end ICMS and codes ---

  // --- apportionment, withholding, CFOP, IBS/CBS ---
  // --- end apportionment ---
};

}  // namespace fiscal
