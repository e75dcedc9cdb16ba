// Cls_Quot_Distributor: one quotation request to a supplier ("Solicitação de Cotação") with
// its items, as the entry form writes it in its request mode. The store below holds the SQL of
// `Quotation_Distributor` and `Quotation_Distributor_Iten`. A new request is numbered inside
// its saving transaction under the table's lock: "SC", the day as ddMMyy and the day's count at
// the branch, the number this workstation was shown while no other request took it, and a
// six-digit code per company and branch; ten workstations at once never share one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/numbering/marn_generic_codes.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

class Cls_Quot_Distributor_Iten {
 public:
  std::string Pkey;  // empty for an item not stored yet
  std::string Prod_Fkey, Produto, Tipo, Pedido_Venda, Numero_Parte, Pumc_Fkey, Memo;
  std::string ID_atendido;  // a supplier quotation's id in text; blank for none
  vb::Currency Qtde, Qtde_Convertida, Preco_Unitario, Subtotal, Porcentagem_Desconto,
      Valor_Desconto, Porcentagem_ICMS, Tax1_Redu, Porcentagem_IPI, Total_IPI,
      Peso_liquido_unitario, Perc_IVA, Icms_valor_base_subst_trib, Icms_valor_subst_trib;
  std::optional<vb::DateTime> Data_Entrega;
};

class Cls_Quot_Distributor {
 public:
  std::string Pkey, Code, Docu_numb, Dist_Fkey, Buye_Empl_Fkey, Cont_Name, Memo, Tall_Fkey,
      Cond_Paym, Carr_Fkey, Carr_Desc, Tran_Desc, Impo_Mone_Fkey, Impo_Agen, Impo_Phon, Impo_Fax,
      Impo_Mail, Impo_Carr, Cafl_Fkey, Moty_Pkey, Referente, Deli_Addr, Deli_Numb, Deli_Comp,
      Deli_Zip, Deli_Neib, Deli_City, Deli_Stat, Deli_Coun, Almx_Pkey;
  std::string Filial;  // empty: the session's site
  vb::DateTime Regi_Date;
  vb::Currency Tota_Valu;
  int Transporte = -1;  // 0 CIF, 1 FOB, 2 other, -1 none
  bool Import = false;

  void AddIten(std::shared_ptr<Cls_Quot_Distributor_Iten> item) {
    items_.push_back(std::move(item));
  }
  int CountIten() const { return static_cast<int>(items_.size()); }
  Cls_Quot_Distributor_Iten& GetIten(int position) { return *items_.at(position - 1); }
  const std::vector<std::shared_ptr<Cls_Quot_Distributor_Iten>>& items() const { return items_; }

  // The number a new request of `branch` is shown, reserved for this workstation.
  void GetCode(std::string& number, std::string& code, const std::string& branch);
  // Reads the request `key` and its items (each with what purchase orders bought of it since);
  // false when there is no such request.
  bool Load_Quotation(const std::string& key);
  // Stores the request and its items in one transaction; false, after the message, when an
  // item's row is gone. `Pkey` and `Docu_numb` then hold what was stored.
  bool Save_Quotation();
  // Deletes the request `key` with its items in one transaction; false when it was not
  // deleted (see quotation_requests::delete_request for why).
  bool Delete_Quotation(const std::string& key);
  // Previews the request's report ("Product_Quotation.rpt"), to print or mail to the supplier.
  void Print_Quotation(const std::string& key);
  // `quantity` of `unit` through the unit conversion of the stored item `item_key`: 0 when the
  // item has none, -1 when the conversion's origin unit is another.
  double GetMaskUnit_Value(const std::string& unit, double quantity, const std::string& item_key);

 private:
  std::vector<std::shared_ptr<Cls_Quot_Distributor_Iten>> items_;
};

namespace purchasing::quotation_requests {

inline constexpr const char* kNumberTable = "Quotation_Distributor_Custom";
inline constexpr const char* kQuotationServedText =
    "A cotação informada já foi atendida por outra Solicitação de Cotação, impedindo "
    "reutilização.";

// Whether an item of a quotation request other than `except_request` (blank: any) serves the
// supplier quotation of that id.
bool quotation_served_by_request(db::Connection& conn, const std::string& id,
                                 const std::string& except_request = {});

// What purchase orders of the request's branch bought of an item's product for the request
// (their items carry its number), less what they cancelled since: a lateral join giving
// `b.bought` to a statement over the two tables.
inline constexpr const char* kBoughtJoin =
    " LEFT JOIN LATERAL (SELECT COALESCE(sum(buoi_qty - COALESCE(buoi_canc_qty, 0)), 0) AS"
    " bought FROM Buy_Order_Iten INNER JOIN Buy_Order ON buoi_buyo_fkey = buyo_pkey WHERE"
    " buoi_prod_fkey = qdit_prod_fkey AND buoi_sc_atendida = qudi_docu_numb AND"
    " buyo_site IS NOT DISTINCT FROM qudi_site) b ON true";

// The next free request number of `site` today, reserved for the holder with `reserve`.
std::string next_number(const Marn_Generic::CodeHolder& who, const std::string& site, bool reserve);
// Deletes one stored request item; true when a row went.
bool delete_item(db::Connection& conn, const std::string& item_key);

// What deleting a request came to. A request that purchase orders answer (their items carry its
// number) keeps its items, so that those orders still show what they were bought from.
enum class Deletion { Deleted, NotFound, Answered, NoRight };
inline constexpr const char* kNoDeleteRequestRightText =
    "Você não possui permissão para excluir solicitações de cotação.";
inline constexpr const char* kAnsweredRequestText =
    "A solicitação de cotação já foi atendida por pedidos de compra e não pode ser excluída.";
// Deletes the request with its items in one transaction, under the lock of its row, after the
// session user's delete right on the requests' console.
Deletion delete_request(const std::string& key);

}  // namespace purchasing::quotation_requests
