// Purchase orders that other branches of the group placed with this branch, read and decided in
// the buyer's database through a connection of the caller's own (the session's connection is
// never repointed): the databases offered, the buyer's branches, its open purchase orders by
// approval state, their items matched with this database's products, and the decision, taken
// once per order under a lock of the buyer's row.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace sales::branch_orders {

// What the purchasing area installs: its approval of a purchase order on the given connection,
// inside the caller's transaction; the state stored afterwards.
struct BranchOrderServices {
  std::function<int(db::Connection& buyer, const std::string& buyo_pkey, int decision,
                    const std::string& memo, const std::string& employee, const std::string& user)>
      decide;
};
BranchOrderServices& branch_order_services();

// The directive a user needs to generate or reject another branch's purchase orders.
inline constexpr const char* kBranchOrderRight = "GERAR PEDIDO DE VENDA INTERFILIAL";
bool may_decide_branch_orders();

struct Database {
  std::string name;      // shown
  std::string database;  // on the server
};
// The login's databases; the current one only in the "GDR" installation.
std::vector<Database> buyer_databases();

// A connection to the database on the session's server with the session's credentials;
// nullptr when it cannot be opened.
std::unique_ptr<db::Connection> open_buyer(const std::string& database);

struct Branch {
  std::string text, code;
};
std::vector<Branch> branches(db::Connection& buyer);

// The buyer's purchase orders of that state placed with this branch (the supplier's document
// digits equal this branch's CNPJ digits) with an open quantity: "Aprovação", "Pedido",
// "Emissão", "Total", "Buyo_Pkey"; by issue date.
db::Recordset purchase_orders(db::Connection& buyer, int state);

struct Item {
  std::string buyer_code, local_code, description, unit;
  double qty = 0, price = 0;
};
// Every item of the purchase order by sequence, with the product of this database of the same
// code ("" and no description when there is none).
std::vector<Item> items(db::Connection& buyer, const std::string& buyo_pkey);

// The purchase order's approval state; nullopt when it is not there.
std::optional<int> order_state(db::Connection& buyer, const std::string& buyo_pkey);

// The remark of the approval that records a sales order made from the purchase order.
inline constexpr const char* kGeneratedMemo =
    "SISTEMA: APROVADO PELA TELA DE PEDIDO INTER FILIAL. PV: ";
// Whether a sales order was made from it already: it is approved, or its approval log holds
// the remark above.
bool already_generated(db::Connection& buyer, const std::string& buyo_pkey);

// Holds the purchase order for this workstation while its sales order is made: another one
// asking for the same order meanwhile is refused. Released on destruction.
class OrderClaim {
 public:
  OrderClaim(db::Connection& buyer, const std::string& buyo_pkey);
  ~OrderClaim();
  OrderClaim(const OrderClaim&) = delete;
  OrderClaim& operator=(const OrderClaim&) = delete;
  bool held() const { return held_; }

 private:
  db::Connection& buyer_;
  std::string key_;
  bool held_ = false;
};

enum class Decided { Recorded, AlreadyGenerated, Missing };
// In one transaction on the buyer's connection, with its row locked: the decision is recorded
// unless the order is gone or (for an approval) a sales order was made from it meanwhile.
Decided decide(db::Connection& buyer, const std::string& buyo_pkey, int decision,
               const std::string& memo);

}  // namespace sales::branch_orders
