// Cls_Sell_Order: the sales order as a business object. A caller sets the header members, adds
// line, installment and participant objects and calls Save once, which writes the whole order
// in one transaction: header and export rows, dropped lines removed, lines with their stock
// reservations, installments and participants. A new order is numbered per branch under a
// lock of that branch held only by the saving transaction; the stock shortage question is
// asked before the transaction opens, so no dialog waits while locks are held. Work after the
// commit that fails is reported in Warnings() of an order that stays saved.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "sales/sell_orders/sell_order_records.h"

namespace sales {
struct SaveContext;
// See Cls_Sell_Order::Require_Docu_numb.
struct OrderNumberTaken : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace sales

class Cls_Sell_Order {
 public:
  Cls_Sell_Order();
  ~Cls_Sell_Order();

  // --- header members (columns of Sell_Order unless noted) ---
  std::string Pkey;  // empty for a new order; holds the key after a save
  // The save count (`vivi_edit_stamp`) the stored order had when it was opened: the save of a
  // stored order is refused when another save came in between. Empty: not checked. After a
  // save it holds the order's new count.
  std::optional<std::int64_t> Edit_Stamp;
  // The order's lines may go out with the sign turned (below zero, never zero): the entry
  // form that sets it decides which.
  bool Negative_Lines = false;
  std::string Docu_numb;
  // The new order must take the number in Docu_numb: when another save took it meanwhile,
  // Save raises sales::OrderNumberTaken (nothing written) instead of taking the next one, so
  // that the caller can ask the user once the transaction is over. Checked where the number
  // is taken, at the end of the save, so the branch's numbering is locked only that long.
  bool Require_Docu_numb = false;
  std::string Filial, Filial_2;
  vb::Currency Vivi_Ipi_Valo, Desp_Acess_Valo, Desp_Acess_Estrangeiro_Valo;
  std::string Seri;
  std::string Cust_Fkey, Final_Cust_Fkey;
  vb::DateTime Regi_Date;
  vb::DateTime Data_Solicitacao = sales::no_date();
  std::string Moty_Fkey;
  bool Sepa = false;
  vb::Currency Valu;
  double Disc_Perc = 0, Disc_Valo = 0, Carr_Valo = 0, Seguro_Valo = 0;
  double Carr_Estrangeiro_Valo = 0, Seguro_Estrangeiro_Valo = 0;
  std::string Sell_Fkey, Sell2_Fkey, Sell3_Fkey, Sell4_Fkey, Sell_Efet_Fkey;
  std::string Tall_Fkey;
  bool Tall_Reca = false;
  std::string Mofi_Fkey, Acco_Fkey, Cafl_Fkey, Foac_Fkey;
  std::string Carr_Fkey, Carr_Paid, Carr_Placa, Carr_Placa_UF;
  std::string Carr_Adrr, Carr_Numb, Carr_Comp, Carr_Zip, Carr_Neib, Carr_City, Carr_Stat;
  std::string Carr_Docu_01, Carr_Docu_02;
  double Carr_Qty = 0, Carr_Peso_Brut = 0, Carr_Peso_Liqu = 0;
  std::string Carr_Espe, Carr_Marc, Carr_Nume, Carr_Memo;
  std::string Redespacho_Carr_Fkey, Ptran_Id;
  bool Cust_Retira = false;
  std::string Contato_Cliente, Contato_Interno;
  std::string Mone_Fkey;
  std::string Memo, Memo_OP, Memo_Interno, Memo_Icms, Memo_IPI;
  std::string Local_Retirada, Prazo_Entrega, Pedido_Refe;
  std::string Embalagem, Garantia, Certificado;
  double Fina_Perc = 0;
  bool Print_ICMS_Incluso = false, Print_IPI_Incluso = false;
  double Comissao_Base_Perc = 0, Comissao_Base_Perc_v2 = 0, Comissao_Base_Perc_v3 = 0;
  double Comissao_Base_Perc_v4 = 0;  // held by the object only
  std::string Comissao_Memo;
  std::string Sopo_Fkey;
  // "NULL" stands for "take the customer's delivery address".
  std::string Cust_deli_adrr = "NULL", Cust_deli_numb = "NULL", Cust_deli_comp = "NULL",
              Cust_deli_zip = "NULL", Cust_deli_neib = "NULL", Cust_deli_city = "NULL",
              Cust_deli_stat = "NULL", Cust_deli_coun = "NULL";
  std::string Cust_deli_cpf_cnpj, Cust_deli_ident;
  bool Cust_deli_entrega_xml = false;
  std::string Cust_Desc, Cust_Fone;
  std::string Pobe_Pkey;
  double Jo01 = 0;
  std::string Cana_Pkey, Adm_Empl_Fkey, Clend_ID;
  int Tipo_Fechamento = 0;
  vb::DateTime Data_Recebimento = sales::no_date();
  double Sell_1_comissao_perc = 0, Sell_2_comissao_perc = 0, Sell_3_comissao_perc = 0,
         Sell_4_comissao_perc = 0;
  double Sell_1_participacao_perc = 0, Sell_2_participacao_perc = 0, Sell_3_participacao_perc = 0,
         Sell_4_participacao_perc = 0;
  vb::DateTime Data_Faturamento_Programado;
  std::string Emitente_Comissao_Cust_Fkey;
  double Emitente_Comissao_Percentual = 0;
  std::string Crass_ID, Vivi_Sebu_ID;
  // --- Sell_Order_Exportacao ---
  std::string Tipo_transporte, Tipo_transporte_nome, Aviso_embarque, Embarque_origem,
      Embarque_destino, Embarque_navio;
  vb::DateTime Data_partida, Data_chegada, Data_invoice;
  std::string Obs_condicoes_adicionais, Obs_condicoes_pagamento, Obs_politica_reclamacao,
      Obs_transf_pagamento;

  // The caller's own rows of the order (an installation's tables), written inside the save's
  // transaction once the order is, with its key: a failure there undoes the whole save.
  std::function<void(const std::string& key)> Also_Save;

  // The percentage as typed under the regional decimal mark ("2,5" is 2.5).
  void Set_Emitente_Comissao_Percentual(std::string_view text);

  // --- collections (the caller's objects, kept by reference) ---
  bool AddItem(std::shared_ptr<Cls_Sell_Order_Item> item);
  bool AddAccount(std::shared_ptr<Cls_Sell_Account> account,
                  std::shared_ptr<Cls_CashDesk_Payment> detail = nullptr);
  bool AddParticipante(std::shared_ptr<Cls_Sell_Participante> participant);
  const std::vector<std::shared_ptr<Cls_Sell_Order_Item>>& Items() const { return items_; }
  const std::vector<std::shared_ptr<Cls_Sell_Account>>& Accounts() const { return accounts_; }
  const std::vector<std::shared_ptr<Cls_CashDesk_Payment>>& AccountDetails() const {
    return account_details_;
  }
  const std::vector<std::shared_ptr<Cls_Sell_Participante>>& Participantes() const {
    return participants_;
  }

  // Writes the order (see the file comment). False when the user refused or a check stopped
  // the save: a message was shown (inside a caller's transaction it is kept in Refusal()
  // instead) and nothing of it remains. `sOwner_Cuse_Fkey` is the owner of a new order (blank:
  // the user); `bForceRegiTime` keeps Regi_Date's own time of day.
  bool Save(std::string_view sOwner_Cuse_Fkey = {}, bool bForceRegiTime = false);
  // Asks now, with no transaction open, what Save asks the user (a stored order's change
  // authorisation, inactive products, the stock shortage question); the next Save of the same
  // order uses these answers and asks nothing. A caller that saves inside its own transaction
  // prepares first. False when refused (shown).
  bool Prepare_Save(bool bForceRegiTime = false);
  // Gives the lines of `old_key` the product `new_key` (a product made after Prepare_Save),
  // the prepared shortage answers included.
  void Replace_Product(const std::string& old_key, const std::string& new_key);
  // What went wrong after the commit of the last Save: the order is saved all the same.
  // Shown by Save, except inside a caller's transaction, where the caller shows them.
  const std::vector<std::string>& Warnings() const { return warnings_; }
  // Why the last Save inside a caller's transaction refused (Save shows nothing there; the
  // caller shows it once its transaction is undone); empty otherwise.
  const std::string& Refusal() const { return refusal_; }

  // The installments' rebate percentages from the payment-type restrictions.
  void Calcular_Rebate_Pedido(const std::string& sVivi_Pkey);

  // --- operations on a stored order, by its key ---
  // At invoicing: a production order, programmed and posted, for each paint-tinting line that
  // has none yet. False when one could not be made or posted, or the setup is incomplete.
  bool Generate_Suvinil_OP(const std::string& sVivi_Pkey);
  // One installation's split of an order by the second sellers of its lines (see
  // sell_order_split.cpp), and the copy of a budget's outside-party installments to its order.
  void QUENDA_Separar_Pedidos(const std::string& sVivi_Pkey);
  void QUENDA_Transferir_Pagtos_Terceiros(const std::string& sVivi_Pkey,
                                          const std::string& sSebu_Pkey);
  // Asks the new position in the picker and records the change with its history row. "True"
  // however it ended.
  std::string AddPosition(const std::string& sVivi_PKey, const std::string& sPoped_Pkey = {},
                          const std::string& sHistory = {}, bool bQuiet = false);
  // Copies the production steps (with their detail lines) of a budget (1) or order (2) to
  // another, under new keys.
  void CopyStep(int eFROM_Type, const std::string& sFROM_Pkey, int eTO_Type,
                const std::string& sTO_Pkey);
  // Loads the order's commission bases and average discount for the getters below.
  void VoqLoad(const std::string& sVivi_PKey);
  double getCust_Comissao_Base_Perc() const { return commission_base_; }
  double getCust_Comissao_Base_Perc_V2() const { return commission_base_v2_; }
  double getDesconto_Medio_Perc() const { return average_discount_; }
  // The NCM codes of the order's lines with the line numbers of each.
  std::string Get_Class_Fiscal_Resume(const std::string& sVivi_PKey);
  // Payables for the order's participants by their payment conditions' days, through the
  // financial engine; a participant already paid from the order is passed over. False when
  // the engine refused a payable (nothing of the call kept).
  bool Gerar_Financeiro_Participantes(const std::string& sVivi_Pkey,
                                      const std::string& sMemo_Documento,
                                      const std::string& sMemo_Descricao);
  // The Quenda installation's payables: the orders of the order's number are one sale, each
  // participant with a commission gets one or two payables by the order's installment count,
  // the technical-reserve receivable is offset against the discount payable, and the
  // order's payables' vouchers are previewed. False when the engine refused a payable.
  bool Gerar_Financeiro_Participantes_QUENDA(const std::string& sVivi_Pkey,
                                             const std::string& sMemo_Documento,
                                             const std::string& sMemo_Descricao);
  // Whether the order may be invoiced now: the problems found (invoicing days, customer name,
  // type, status, documents, address, carrier documents) are shown together for release.
  bool Validar_Faturamento(const std::string& sVivi_Pkey);
  // The installment's stored due date; with the flag, counted again from today by its days,
  // day-count type and the deviation of the order's payment condition.
  vb::DateTime GetDueDate(const std::string& sSeto_Pkey, bool bRecalc_On_Faturamento);
  // Replaces the stored plan of the order `Pkey` by the installments added to this object,
  // valued by the stored order value. False when Pkey is empty.
  bool Alterar_Condicao_Pagamento();
  // Cancels every line's open quantity (or, when the company is set up so, zeroes the lines
  // never invoiced), records the reason as a CRM event and readjusts the reservations. False
  // when the authorisation asked for was not given (nothing changed).
  bool Cancelar_Pedido(const std::string& sVivi_PKey, const std::string& sMotivo);
  // Each line of a stock-moving order holds a reservation of its open quantity; lines of an
  // order that moves no stock hold none.
  void Ajusta_Empenho(const std::string& sVivi_PKey);
  // Deletes the order with what hangs on it; when an invoice that is not cancelled uses it,
  // offers to delete only the part never invoiced. False when refused (nothing changed).
  bool Excluirrr(const std::string& sVivi_PKey, bool bIgnorarLiberados);
  // Releases the quantities the user marks in the release form (cut to two decimals); or has
  // the connector program do it when the company is set up so. True when released.
  bool Liberate_Sell_Order(const std::string& sVivi_Pkey);
  bool Liberate_Sell_Order_ZIROK(const std::string& sVivi_Pkey);
  // Every line's released quantity back to 0.
  bool Cancel_Liberate_Sell_Order(const std::string& sVivi_Pkey);
  // The value of the released quantities (IPI, ICMS-ST, expense and discount shares).
  vb::Currency GetTotal_Faturar(const std::string& sVivi_Pkey);
  // The share of the order's accessory expenses on the released quantities.
  vb::Currency GetTotal_Faturar_DespAcessoria(const std::string& sVivi_Pkey);
  bool Possui_OP_Programada_Romaneio(const std::string& sSeli_Pkey);
  bool Possui_Saldo_Fisico_Atendido(const std::vector<std::string>& vivi_pkeys);
  bool Eh_Encomenda(const std::string& sVivi_Pkey);
  // Each line's share of the order's expenses and discount, as a percentage per unit.
  void Rateia_Despesas(const std::string& sVivi_Pkey);
  // Quantity × price over the lines, cut to two decimals.
  vb::Currency GetTotal_Product(const std::string& sVivi_Pkey);
  // The receivables already made for the order (renegotiated ones left out).
  double Pegar_Valor_Sinal(const std::string& sVivi_Pkey);
  // The ISS withheld at source on the order's services, for a customer that withholds it.
  double Pegar_Valor_Retencao_Fonte(const std::string& sVivi_Pkey);
  // The outgoing documents recorded as an exchange for the order.
  double Pegar_Valor_Troca(const std::string& sVivi_Pkey);

 private:
  friend struct sales::SaveContext;
  std::vector<std::shared_ptr<Cls_Sell_Order_Item>> items_;
  std::vector<std::shared_ptr<Cls_Sell_Account>> accounts_;
  std::vector<std::shared_ptr<Cls_CashDesk_Payment>> account_details_;
  std::vector<std::shared_ptr<Cls_Sell_Participante>> participants_;
  std::vector<std::string> warnings_;
  std::string refusal_;
  std::shared_ptr<sales::SaveContext> prepared_;
  double commission_base_ = 0, commission_base_v2_ = 0, average_discount_ = 0;
};
