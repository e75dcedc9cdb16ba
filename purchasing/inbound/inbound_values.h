// The values of an inbound document that its calculations read and write: one row per item as
// the item grid holds it, the header amounts, the switches of the tax bases and the totals. The
// form binds its grid and fields to these; the calculations (inbound_apportionment.h,
// inbound_totals.h) work on them alone, so they run and are tested without a screen. Amounts
// are exact (vb::Currency, four decimals); rates and percentages are doubles, as typed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "purchasing/inbound/Cls_Fiin_Buyo.h"
#include "purchasing/inbound/Cls_Fiin_Fiit_XML.h"

namespace purchasing::inbound {

// One item row.
struct InboundItemValues {
  std::string descricao;           // "Descrição"
  std::string cfop;                // "CFOP"
  std::string cst_b;               // "CST-B": ICMS situation; 10, 30 and 70 carry ICMS-ST
  std::string moviment_type;       // "Tipo de Movimento": the item's moty_pkey
  double qtde = 0;                 // "Qtde"
  vb::Currency total;              // "Total": quantity × unit price
  double icms_rate = 0;            // "%ICMS"
  double icms_reduction = 0;       // "%Red": ICMS base reduction in percent
  double ipi_rate = 0;             // "%IPI"
  double acrescimo = 0;            // "% Acresc": increase in percent of the total
  vb::Currency base_icms;          // "Base ICMS"
  vb::Currency valor_icms;         // "Valor ICMS"
  vb::Currency base_cred_icms;     // "Base Cred ICMS"
  vb::Currency valor_cred_icms;    // "Valor Cred ICMS"
  vb::Currency base_ipi;           // "Base IPI"
  vb::Currency valor_ipi;          // "Valor IPI"
  vb::Currency base_cred_ipi;      // "Base Cred IPI"
  vb::Currency valor_cred_ipi;     // "Valor Cred IPI"
  vb::Currency base_cred_pis;      // "Base Cred PIS"
  double pis_rate = 0;             // "%PIS"
  vb::Currency valor_cred_pis;     // "Valor Cred PIS"
  vb::Currency base_cred_cofins;   // "Base Cred COFINS"
  double cofins_rate = 0;          // "%COFINS"
  vb::Currency valor_cred_cofins;  // "Valor Cred COFINS"
  vb::Currency frete_rat;          // "Frete Rat": share of the freight
  vb::Currency desconto_rat;       // "Desconto Rat": share of the discount
  vb::Currency desp_acess_rat;     // "Desp Acess Rat": share of the accessory expenses
  vb::Currency seguro_rat;         // "Seguro Rat": share of the insurance
  vb::Currency base_icms_st;       // "Base ICMS ST"
  vb::Currency icms_st;            // "ICMS ST": typed, loaded or spread
  vb::Currency custo_total;        // "Custo Total": the entry cost of the item
  double custo_unit = 0;           // "Custo Unit.": entry cost per unit, up to six decimals shown

  // The row's other columns, which the load fills and the save writes.
  std::string codigo;                    // "Código": the product's bar code
  std::string produto;                   // hidden 66: the product key
  std::string item_key;                  // hidden 67: `fiit_pkey`; empty for a row not saved
  double recebido = 0;                   // "Recebido": the quantity already received
  double unitario = 0;                   // "Unitário"
  double peso_liquido_unitario = 0;      // "Peso Liq. Unitário"
  std::string cst_a;                     // "CST-A"
  std::string ncm;                       // "NCM"
  std::string cst_ipi;                   // "CST IPI"
  std::string cst_pis;                   // "CST PIS"
  std::string cst_cofins;                // "CST COFINS"
  double perc_iva = 0;                   // "%IVA"
  bool atualiza_custo = true;            // "At. Custo": "SIM"
  vb::Currency custo_atual;              // "Custo Atual": the product's purchase price now
  std::string numero_fci;                // "Nº FCI"
  Fiin_Buyo_Links pedidos;               // "Pedido Compra": the purchase-order links
  std::optional<Cls_Fiin_Fiit_XML> xml;  // hidden 47 to 65: the supplier's XML values
};

// Which charges enter the items' tax bases (the "Impostos" tab's check boxes).
struct InboundTaxBases {
  bool ipi_frete = false;        // chkBaseIPI_Frete: freight share into the IPI base
  bool icms_financeiro = false;  // chkBaseICMS_Financeiro: expenses share into the ICMS base
  bool icms_frete = false;       // chkBaseICMS_Frete
  bool icms_seguro = false;      // chkBaseICMS_Seguro
  bool icms_ipi = false;         // chkBaseICMS_IPI: the item's IPI into its ICMS base
};

// The document: its items, header amounts, options and the totals the calculations write.
struct InboundDocumentValues {
  std::vector<InboundItemValues> items;
  InboundTaxBases bases;
  bool recalcular_itens = true;      // optRecalcular_Itens_SIM: the item taxes are computed
  bool rateio_desabilitado = false;  // chkDesabilitar_Rateio: the shares are typed per item
  bool frete_conhecimento = false;   // optFrete_Conhecimento: freight billed apart, not totalled
  bool emitente_fornecedor = true;   // optFornecedor; false for a customer issuer (optCliente)
  std::string emitente_codigo;       // the issuer's code in perDist, without the company prefix
  std::string filial;                // the branch code chosen in cboFilial

  vb::Currency frete;         // txtTran_Valu
  vb::Currency desconto;      // txtDisc_Valu
  vb::Currency despesas;      // txtDisp: accessory expenses
  vb::Currency seguro;        // txtInsu_Valu
  vb::Currency total_retido;  // panTotal_Retido: the total withheld at source

  vb::Currency total_produtos;                              // txtFiin_Prod_Valu
  vb::Currency total_documento;                             // txtFiin_Valu
  vb::Currency icms_base, icms_valor, ipi_base, ipi_valor;  // panICMS_*, panIPI_*
  vb::Currency iss_base, iss_valor;                         // panISS_*: always zero here
  vb::Currency icms_st_base, icms_st_valor;                 // panICMS_ST_*
};

}  // namespace purchasing::inbound
