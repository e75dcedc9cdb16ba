// The objects a caller fills and hands to a sales order before it saves it: its lines, its
// installments with their card payments, and its participants. Plain records: Save reads them
// by name and checks nothing about how they were filled.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales {

// The date that stands for "no date" in the order's date members.
inline vb::DateTime no_date() { return vb::DateTime::from_parts(1900, 1, 1); }

}  // namespace sales

// What the item-add flow procedure is told about the item about to be added.
struct ItemAddFlowArgs {
  bool bOrcamento = false;
  std::string sSite_Code, sCust_Pkey, sSeri_Pkey, sMoty_Pkey, sSell_Pkey_01, sSell_Pkey_02,
      sAlmx_Pkey, sProd_Pkey;
  double dQuantidade = 0, dUnitario_Bruto = 0, dUnitario_Liquido = 0;
  vb::DateTime dData_Entrega;
  int iLista_Preco = 0;
  double dJoke_Num[20] = {};
};

// One order line. `Pkey` is empty for a line not stored yet.
class Cls_Sell_Order_Item {
 public:
  std::string Pkey;
  std::string Pkey_Sugerida;  // the key a new line takes instead of a fresh one
  std::string Fkey;
  int Orde = 0;
  std::string Prod_Fkey;
  std::string Seri_Numb;
  double Qty = 0, Comprimento = 0, Largura = 0, Qty_Total = 0, Qty_Total_Faturado = 0,
         Qty_Faturar = 0, Qty_Faturado = 0, Orig_Pric = 0, Unit_Pric = 0, Perc_IPI = 0,
         Perc_ICMS = 0, Perc_Icms_Base = 0;
  std::string Prod_Desc, Prod_Desc_Tecn_Pt, Prod_Desc_Tecn_En, Prod_Desc_Tecn_Es, Prod_Alia,
      Prod_Unit, Prod_Bar__Code, Prod_Trib_Situ_A, Prod_Trib_Situ;
  double Prod_Sell_Price = 0;
  vb::DateTime Deli_Date;
  vb::DateTime Data_Entrega_Fabrica = sales::no_date();
  std::string Cust_Invo, Numero_Item_PC;
  int Pric_List = 0;
  std::string Memo, Memo_Embalagem;
  double Base_Comissao = 0, Base_Comissao_V2 = 0, Base_Comissao_V3 = 0, Base_Comissao_V4 = 0,
         Comissao_1 = 0, Comissao_2 = 0, Comissao_3 = 0, Comissao_4 = 0;
  std::string Sebi_To_Down;  // the budget line this line came from
  double Fator_Liquidez = 0;
  std::string Tipo;
  double Preco_Moeda_Estrangeira = 0, Preco_Moeda_Estrangeira_Orig = 0, Cotacao_Moeda = 0;
  std::string Acompanhamento;
  std::string Almx_Pkey;
  double Perc_IVA = 0, ICMS_Valor_Base_ST = 0, ICMS_Valor_ST = 0;
  std::string OBSERVACAO_Exclusao_Requisicao;
  int Criticidade = 0;
  std::string Numero_Serie, Explosao_Pai_Prod_Fkey, Explosao_Chave;
  double Explosao_Pai_Qtde = 0;
  std::string Sell_2_Pkey;
  double Sell_2_Participacao = 0;
  std::string Sell_3_Pkey;
  double Sell_3_Participacao = 0;
  std::string Sell_4_Pkey;
  double Sell_4_Participacao = 0;
  double Joke_Numeric[20] = {};  // Joke_Numeric_01 .. Joke_Numeric_20
  double Pre_Preco_Lista = 0;
  std::string Projeto_ID;
  // The line's texts were edited on a stored line: the save rewrites its own description,
  // technical description and the customer's order number, which a kept line otherwise keeps.
  bool Texts_Edited = false;

  // Unit_Pric × Qty_Total as money.
  vb::Currency TotalProduto() const;

  // The installation's rule for an item about to be added: the database function named by the
  // setting "ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO" answers with rows of "Sucesso" and
  // "Mensagem". Nothing when the setting is empty or the answer has no row. A name that is
  // not a plain identifier is refused (it would change what the statement does).
  std::optional<db::Recordset> Interceptar_Fluxo_ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO(
      const ItemAddFlowArgs& args) const;
};

// One installment of the payment plan.
class Cls_Sell_Account {
 public:
  int Sequ = 0;
  vb::DateTime ToDate;
  int Days = 0;
  double Perc = 0;
  double Perc_Acres = 0;
  std::string Tipo_Paym;
  int Type_Days = 1;  // 1 calendar days, 2 working days
  std::string Crca_Pkey;
  std::string Numero_Autorizacao;
  std::string Devedor_Cust_Pkey;  // who owes it when not the order's customer
};

// One card instalment of a card payment.
class Cls_CashDesk_Payment_Detail {
 public:
  vb::DateTime Vencimento;
  double Percentual = 0;
  double Valor = 0;
};

// One payment taken for an installment: at the cash desk, by card or by pre-dated cheque.
class Cls_CashDesk_Payment {
 public:
  bool A_Vista = false;
  std::string Acpa_Pkey;
  double Valor = 0;
  std::string Crca_Pkey;
  std::string Crdmg_ID;
  std::string Cartao_Numero_Autorizacao_;
  int Cartao_Parcela_Final = 0;
  int Dias = 0;
  std::string Check_Pkey;  // the cheque registered for a pre-dated cheque payment
  std::string Seto_Pkey;   // the order installment the payment belongs to
  std::vector<Cls_CashDesk_Payment_Detail> Desdobramento;

  void Adicionar_Desdobramento(vb::DateTime vencimento, double percentual, double valor) {
    Desdobramento.push_back({vencimento, percentual, valor});
  }
};

// One participant of the sale (a professional or partner paid a share).
class Cls_Sell_Participante {
 public:
  std::string Dist_Pkey;
  std::string Tall_Pkey;  // payment condition of the participant's payable
  double Comissao = 0;
  double Valor = 0;
};
