// Cls_Empenho: the buffer of the products of one document that the free stock cannot cover,
// and the choice of what replaces a plain reservation for each (Action: 0 none, 1 negative
// stock, 2 purchase requisition, 3 production order), imposed by the movement type or picked
// in frmEmpenho_Pendencias. It carries none of the actions out. It never asks while a
// transaction is open: the caller settles the actions before its save begins.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace production {

class Cls_Empenho_Item {
 public:
  long Action = 0;
  std::string Almx_Pkey;
  std::string Prod_Pkey;
  double Qtde = 0;
};

// The movement type's reservation rules, read from its row or given by the caller.
struct ReservationRules {
  bool force_negative = false;
  bool force_requisition = false;
  bool allow_negative = false;
  bool allow_requisition = false;
  bool allow_production = false;
};

class Cls_Empenho {
 public:
  void Add_Product(const std::string& sProd_Pkey, double dQtde, const std::string& sAlmx_Pkey);
  void Document_Number(std::string v) { document_number_ = std::move(v); }
  void Document_Source(long v) { document_source_ = v; }
  // Positions count from 1; another raises run-time error 9.
  Cls_Empenho_Item& Get_Item(int iIndex);
  int Count_Item() const { return static_cast<int>(items_.size()); }
  // The first item of exactly that product key (case-sensitive).
  bool Get_Item_ByKey(const std::string& sProd_Pkey, int& iIndex) const;
  void Moty_Pkey(std::string v) { moty_pkey_ = std::move(v); }

  // Settles every item's Action from the movement type's row; false (nothing changed) when the
  // type has no row or the user left the dialog.
  bool ShowEmpenho();
  // The same with the rules given.
  bool Settle(const ReservationRules& rules);

 private:
  std::vector<Cls_Empenho_Item> items_;
  std::string moty_pkey_;
  std::string document_number_;
  long document_source_ = 0;
};

// One product of the buffer as the choice dialog lists it: its code and description, the
// quantity asked, the free stock of its warehouse, and its position in the buffer (from 1).
struct ShortageLine {
  std::string bar_code;
  std::string description;
  double quantity = 0;
  double free = 0;
  std::string product;
  std::string warehouse;
  int position = 0;
};

// The dialog (frmEmpenho_Pendencias) in which the user picks each line's action among those
// the rules allow: true when the user confirmed, with the action of each listed position in
// `actions`. The production area's screens install it at the program's start.
struct ReservationDialogs {
  std::function<bool(const ReservationRules& rules, const std::vector<ShortageLine>& lines,
                     std::vector<std::pair<int, long>>& actions)>
      shortage_actions;
};
ReservationDialogs& reservation_dialogs();

// Installs the shortage dialog the sales order asks before it saves.
void install_sell_order_shortage_dialog();

}  // namespace production
