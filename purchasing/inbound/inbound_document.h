// The whole inbound document in memory, as the entry form holds it and its store loads and
// saves it: the header (parties, dates, totals, switches, electronic-document and inspection
// data), the items with their purchase-order links and supplier XML values (the rows of
// inbound_values.h, whose calculations run on `values`), the payable installments and the
// choices their titles are made with, the withholdings at source and service data, the
// freight document's references, the return settlement and the stock-entry packing lists.
// Keys are texts as stored; an empty optional text is written as NULL.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "purchasing/inbound/inbound_values.h"

namespace purchasing::inbound {

// One payable installment ("lvwDuplicatas"): number, due date, value and the key of the title
// already stored for it (empty for an installment defined on the form since the load).
struct InboundInstallment {
  std::string numero;
  vb::DateTime vencimento;
  vb::Currency valor;
  std::string topa_pkey;
};

// One cost-centre share of the payables: the account and its part in percent.
struct InboundCostCentreShare {
  std::string account;
  double percentual = 0;
};

// How the payables of the document are made (the installments dialog's choices).
struct InboundPayablesSetup {
  std::string cod_fin;      // mvarCodFin_Fkey: financial code
  std::string fluxo_caixa;  // mvarFluxoCaixa_Fkey: cash-flow account
  std::string banco;        // mvarBanco_Fkey: bank
  std::string carteira;     // mvarAcpo_Pkey: title position
  std::vector<InboundCostCentreShare> centros_custo;
};

// The withholdings at source, in this order.
enum class Withholding { ISSQN = 0, INSS, PIS, COFINS, IR, CSLL };
inline constexpr int kWithholdings = 6;

struct InboundWithholding {
  vb::Currency valor;   // txtRetencao_Fonte_X
  std::string codigo;   // txtRetencao_Fonte_X_Codigo: revenue code
  double aliquota = 0;  // txtRetencao_Fonte_X_Aliq
};

// The services row (`Fiscal_Document_In_Service`), saved for a services model ("SV").
struct InboundService {
  std::array<InboundWithholding, kWithholdings> retencoes;
  std::string lista_servico;     // finsv_lisv_fkey; empty: NULL
  std::string forma_tributacao;  // finsv_issft_id; empty: NULL
  std::string local;             // finsv_isslc_id; empty: NULL

  vb::Currency total_retido() const {
    vb::Currency total;
    for (const InboundWithholding& w : retencoes) total += w.valor;
    return total;
  }
};

// One referenced document of a freight document (CT-e): a received one (fiin_pkey set) or one
// of the company's own (fiou_pkey set).
struct InboundCteReference {
  std::string tipo;  // "NF Terceiros" or "NF Própria"
  std::string numero;
  std::string emitente;  // the issuer's alias or the customer's name
  vb::Currency total;
  std::string fiin_pkey;
  std::string fiou_pkey;
};

// One stock-entry packing list bound to the document.
struct InboundPackingList {
  std::int64_t id = 0;
  std::string documento;
  vb::DateTime criacao;
};

// The return settlement of a customer's return: one payable owed to the supplier record
// standing for the customer.
struct InboundReturnSettlement {
  bool page_visible = false;    // the settlement tab is shown
  vb::Currency total_devolver;  // txtTotalDevolver
  std::string documento;        // txtDocu_Numb
  std::string descricao;        // txtDesc
  vb::DateTime vencimento;      // dtpVencimento
  std::string fornecedor;       // perDevolucaoFornecedor: the supplier's code
  std::string fluxo_caixa;      // perFluxoDevolucao: the cash-flow account's code
};

struct InboundDocument {
  std::string key;  // fiin_pkey; empty for a document not saved yet

  // Items, amounts, tax-base switches, issuer and branch; the calculations work on these.
  InboundDocumentValues values;

  std::string serie;                   // fiin_type (txtType)
  std::string numero;                  // fiin_code (txtCode), as typed or stored
  std::string dist_fkey;               // fiin_dist_fkey as stored
  std::string cust_fkey;               // fiin_cust_fkey as stored; empty for a supplier
  std::string moty;                    // fiin_moty_fkey
  std::string clas;                    // fiin_clas_fkey
  vb::DateTime data_emissao;           // fiin_date
  vb::DateTime data_entrada;           // fiin_in___date: day and time of entry
  std::string doc_arquivo;             // fiin_doc_arquivo: filing number
  std::string memo;                    // fiin_memo
  std::string almoxarifado;            // fiin_almx_fkey: warehouse
  std::string modelo;                  // fiin_fimo_fkey: fiscal model
  std::optional<bool> frete_embutido;  // true: "Destacado"; false: "Conhecimento"; none chosen
  bool cert_qual = false;              // chkCertificado

  std::string nfe_chave_acesso;
  std::string nfe_protocolo;
  std::string nfe_xml_filename;
  bool has_nfe_xml = false;  // an XML text is stored
  std::string xml_path;      // a file attached since the load, to be stored
  // The user chose to attach it although no trusted roots could prove its signer's chain.
  bool xml_unchecked_chain_accepted = false;

  // Utility classes (energy, gas, water, connection type, voltage group); empty: NULL.
  std::string classe_energia, classe_gas, classe_agua, tipo_ligacao, grupo_tensao;

  bool inspecao = false;
  std::string inspecao_data;     // recorded inspection date, as stored text
  std::string inspecao_usuario;  // the inspecting user's description
  std::string inspecao_memo;

  std::string cod_mun_orig, cod_mun_dest;          // IBGE codes; empty: NULL
  std::string mun_orig_caption, mun_dest_caption;  // "UF - Cidade"

  std::optional<vb::DateTime> criacao, atualizacao;
  std::string criacao_usuario, atualizacao_usuario;  // user descriptions

  std::vector<InboundInstallment> duplicatas;
  InboundPayablesSetup pagamento;
  std::string pedido_venda_numero, pedido_venda_key;  // the linked sales order; empty: none
  InboundReturnSettlement devolucao;

  std::optional<InboundService> servico;  // the stored services row, or the one to save
  std::vector<InboundCteReference> cte_referencias;
  std::vector<InboundPackingList> romaneios;

  bool is_new() const { return key.empty(); }
  bool issuer_is_customer() const { return !values.emitente_fornecedor; }
};

}  // namespace purchasing::inbound
