// A customer voucher: the goods a customer's buyer took away under a voucher movement type,
// billed later into one invoice. Save writes the voucher with a code per branch, its items with
// the product's code and description, their links to the order items, each item's stock exit
// (consuming the order item's reservation) and its installments, in one transaction.
#pragma once

#include <string>
#include <vector>

namespace invoicing {

class Cls_Buyer_Account_Iten {
 public:
  std::string Buai_Prod_Fkey;
  std::string Seli_Pkey;
  std::string Vivi_Pkey;
  double Buai_Qty = 0;
  double Buai_Unit_Pric = 0;
  double Buai_Disc_Perc_Embutido = 0;
  std::string LOCK_Seli_Pkey;  // the order item whose reservation the stock exit consumes
  std::string Buai_Almx_Fkey;
};

class Cls_Buyer_Account_ToReceive {
 public:
  int Buto_Days = 0;
  double Buto_Perc = 0;
};

class Cls_Buyer_Account {
 public:
  std::string Buac_Buye_Name;
  std::string buac_cust_fkey;
  std::string Buac_Memo;
  std::string Buac_Moty_Fkey;
  std::string buac_sell_fkey;
  std::string Buac_Tall_Fkey;
  std::string Buac_Seri;

  bool Add_Item(const Cls_Buyer_Account_Iten& item);
  bool Add_ToReceive(const Cls_Buyer_Account_ToReceive& installment);
  // Raises error -1 "Nenhum produto para o vale foi especificado" without items; a stock exit
  // refused or a database error raises too, with nothing of the voucher kept.
  bool Save(std::string& sRET_Buac_Pkey);

  const std::vector<Cls_Buyer_Account_Iten>& Items() const { return items_; }

 private:
  std::vector<Cls_Buyer_Account_Iten> items_;
  std::vector<Cls_Buyer_Account_ToReceive> installments_;
};

}  // namespace invoicing
