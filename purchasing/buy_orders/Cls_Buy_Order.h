// Cls_Buy_Order: one purchase order in memory, its header fields, its items (Cls_Buy_Order_Iten,
// in document order) and its cost-centre shares, with the members that load, save, number,
// approve, delete, measure and print it. A caller uses one fresh object per operation: fill or
// load it, save it at most once, release it. The SQL lives in the store (buy_order_store.h);
// this class keeps the flow and the messages.
//
// Amounts, quantities and percentages are exact decimals (four places, as stored); a date of
// 1900-01-01 (kNoDate) stands for no date.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

// The date that stands for "no date" in the order's date fields.
inline const vb::DateTime kBuyOrderNoDate = vb::DateTime::from_parts(1900, 1, 1);

// One cost-centre share of an order: the account (cost centre) and its percentage.
class Cls_Finance_Moviment_TOPA_A {
 public:
  std::string Account_Pkey;
  vb::Currency Percentual;
};

// One item of a purchase order.
class Cls_Buy_Order_Iten {
 public:
  std::string Buoi_Pkey;  // empty for an item not yet saved
  std::string buoi_buyo_fkey;
  std::string buoi_prod_fkey;
  vb::Currency buoi_unit_pric;
  vb::Currency buoi_unit_pric_final;
  vb::Currency buoi_qty;
  vb::Currency buoi_tamanho;
  vb::Currency buoi_deli_qty;  // received so far; never written by saving
  vb::Currency buoi_canc_qty;
  vb::Currency buoi_tota_pric;
  std::string buoi_stat;
  vb::Currency buoi_tota_tax2;
  vb::Currency buoi_disc_valu;
  vb::Currency buoi_tota_disc_valu;
  vb::Currency buoi_tax2_valu;
  vb::DateTime buoi_deli_date = kBuyOrderNoDate;
  std::string buoi_type;  // "V" sale, "E" stock, "I" internal use
  std::string buoi_sell_code;
  vb::Currency buoi_tax1_rate;
  std::string buoi_prod_desc;
  std::string buoi_part_numb;
  vb::Currency buoi_tax1_redu;
  vb::Currency buoi_disp_valu;
  int buoi_tran = 0;  // 0 or 1; -1 not given (a stored 1 loads as -1)
  vb::Currency buoi_tran_valu;
  bool buoi_prod_stoc = false;
  std::string buoi_cust_desc;
  std::string buoi_sell_fkey;
  std::string buoi_memo;
  std::string buoi_pumc_fkey;
  std::string buoi_orig_deli_date;  // "dd/MM/yyyy"; empty for none
  vb::Currency buoi_peso_liquido_unitario;
  vb::Currency buoi_perc_iva;
  vb::Currency buoi_icms_valor_base_subst_trib;
  vb::Currency buoi_icms_valor_subst_trib;
  std::string buoi_sc_atendida;
  std::string buoi_proq_id_atendido;  // a number in text; blank for none
  std::string buoi_seli_fkey;
  std::string buoi_proj_id;
  vb::Currency buoi_frete;
  vb::Currency buoi_desp_acess;
  vb::Currency buoi_seguro;
  std::string buoi_indicador_buoi_fkey;
  vb::Currency buoi_indicador_unitario;
  vb::DateTime buoi_data_entrega_forn = kBuyOrderNoDate;
  vb::DateTime buoi_data_entrega_orig_forn = kBuyOrderNoDate;
  vb::Currency buoi_desconto_rateado;
  // A requisition to bind to this item when the order is saved; empty for none.
  std::string Vincular_na_Requisicao;

  // Deletes the item's row unless an inbound document received it or a requisition is bound
  // to it; true when the row was deleted.
  bool Exclui_Item(const std::string& item_key);
  // Writes the object's prices, quantities, taxes and dates back to the item's row; true when
  // a row changed.
  bool Atualiza_Item_OLD(const std::string& item_key);
};

using BuyOrderItem = std::shared_ptr<Cls_Buy_Order_Iten>;

class Cls_Buy_Order {
 public:
  std::string mvarFilial;  // site (3 characters); empty means the session's branch
  std::string Pkey;        // empty for an order not yet saved
  std::string Code;        // document number as loaded
  std::string Requ_Fkey;
  std::string Dist_Fkey;
  std::string Buye_Empl_Fkey;
  vb::DateTime Regi_Date = kBuyOrderNoDate;
  std::string Cont_Name;
  vb::Currency Tota_Valu;
  vb::DateTime Init_Deli_Date = kBuyOrderNoDate;
  vb::DateTime Actu_Deli_Date = kBuyOrderNoDate;
  std::string Stat;
  std::string Memo;
  std::string Cond_Paym;
  std::string Docu_numb;  // number shown to users, suffix included
  std::string Sufixo;
  std::string Carr_Fkey;
  vb::Currency Disp_Valu;
  int Tran = -1;  // 0 CIF, 1 FOB, 2 other (Tran_Desc), -1 not given
  std::string Carr_Desc;
  vb::Currency Disp_Perc;
  std::string Tall_Fkey;
  bool Impo = false;
  std::string Impo_Agen;
  std::string Impo_Phon;
  std::string Impo_Fax;
  std::string Impo_Mail;
  std::string Impo_Carr;
  std::string Impo_Mone_Fkey;
  std::string Cafl_Fkey;
  std::string Moty_Pkey;
  std::string Buyo_jo31;
  std::string Deli_Addr;
  std::string Deli_Numb;
  std::string Deli_Comp;
  std::string Deli_Zip;
  std::string Deli_Neib;
  std::string Deli_City;
  std::string Deli_Stat;
  std::string Deli_Coun;
  std::string Tran_Desc;
  std::string Almx_Pkey;
  vb::Currency Frete;
  vb::Currency Desp_Acess;
  vb::Currency Seguro;
  std::string Impo_transporte;
  std::string Impo_canal;
  vb::DateTime Impo_previsao_embarque = kBuyOrderNoDate;
  vb::DateTime Impo_previsao_chegada = kBuyOrderNoDate;
  std::string Impo_observacoes;
  std::string Acpo_Fkey;
  std::string Buypo_id;
  bool Inspecao = false;
  vb::DateTime Data_Criacao = kBuyOrderNoDate;
  std::string Usuario_Criacao;
  vb::Currency Desconto;
  std::string Vivi_Pkey;
  std::string Filial_Faturamento;
  bool buyo_frete_bc_ipi = false;

  // After a save: the approval state stored (0 rejected, 1 approved, 2 awaiting approval).
  int Aprovacao = 2;

  void Filial(std::string value) { mvarFilial = std::move(value); }
  const std::string& Filial() const { return mvarFilial; }

  // The item at position 1..Iten_Count (the object itself); run-time error 9 outside.
  Cls_Buy_Order_Iten& Get_Iten(int Index);
  int Iten_Count() const { return static_cast<int>(items_.size()); }
  void Add_Iten(BuyOrderItem iTen) { items_.push_back(std::move(iTen)); }
  // Adds a share unless one of the same account (exact text) is held: the first one stays.
  void Add_Account(const std::string& sAcco_Pkey, vb::Currency dParticipacao);
  const std::vector<BuyOrderItem>& items() const { return items_; }
  const std::vector<Cls_Finance_Moviment_TOPA_A>& accounts() const { return accounts_; }

  // Fills the header and appends the stored items (in item order) of the order; a key of no
  // order changes nothing. Shares are not loaded.
  void Load_BuyOrder(const std::string& sBuyo_Pkey);
  // Saves the whole order in one transaction (see buy_order_store.h); false, after the
  // message, when an item or a requisition binding failed, or when the order was deleted
  // meanwhile. Pkey, Docu_numb and Aprovacao then hold what was stored.
  bool Save_BuyOrder();

  // The number of a new order to show: sCustom_Code is the document number (the custom
  // ddMMyy number when setting "CUSTOM_BUY_DOCU_NUMB" is on, else the code), sCode the
  // six-digit code; both reserved for the session until saved or released.
  void GetCode(std::string& sCustom_Code, std::string& sCode, const std::string& sFilial);
  std::string GetNextCode(bool bAloc, const std::string& sFilial);
  std::string GetNextCode_Item(const std::string& order_key);

  // Records a decision on an order (0 rejected, 1 approved, 2 awaiting approval) with its log
  // row, inside the caller's transaction; returns the state stored.
  int Aprovar_Pedido(const std::string& sBuyo_Pkey, int eTipo_Aprovacao,
                     const std::string& sObservacoes, const std::string& sAprovador_Empl_Pkey,
                     const std::string& sAprovador_Cuse_Pkey);
  // Whether an approver's range covers the value; the names (by name, CR LF between).
  bool Has_Approvers(vb::Currency cValue, std::string& sRET_Aprovadores);
  bool Can_Approve(vb::Currency cValue, const std::string& sCuse_Pkey);

  // Deletes the order with its shares, approvals, CRM events and attachments in one
  // transaction; refused (message, nothing deleted) when an item is received or bound, or
  // when the session's user lacks the right to delete purchase orders.
  bool Exclui_BuyOrder(const std::string& order_key);
  // The product's quantity still on order over all orders.
  vb::Currency Get_Saldo_Encomendado(const std::string& product_key);
  // The same, with "[PC:n QTDE:q DATA:dd/MM/yyyy], ..." for each open order, oldest first.
  vb::Currency Get_Saldo_Encomendado_Analitico(const std::string& product_key, std::string& text);
  vb::Currency get_QtyRemain(const std::string& order_key);
  vb::Currency get_ValueRemain(const std::string& order_key);
  // The quantity converted by the item's unit conversion: 0 without one, -1 when its origin
  // unit is not `unit`.
  double GetMaskUnit_Value(const std::string& unit, double quantity, const std::string& item_key);

  // Previews the printed order, approved orders only; `without_values` comes back true when
  // the user's rights force a print without values.
  void Print_BuyOrder(const std::string& order_key, bool& without_values);

 private:
  std::vector<BuyOrderItem> items_;
  std::vector<Cls_Finance_Moviment_TOPA_A> accounts_;
};
