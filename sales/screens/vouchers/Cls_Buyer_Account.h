// A customer voucher: the goods a customer's buyer took away under a voucher movement type,
// billed later into one invoice. Save writes the voucher with a code per branch, its items with
// the product's data copied, their links to the order items, each item's stock exit
// (consuming the order item's reservation) and its installments, in one transaction; Load
// reads it back. Document_Cancel gives the pending balance of its items back to the stock;
// Verify_Buac_ToClose checks that several vouchers may be billed together.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "sales/screens/vouchers/frmBuyer_Account_Close.h"
#include "sales/sell_orders/sell_order_records.h"
#include "sales/vouchers/voucher_store.h"

namespace sales {

class Cls_Buyer_Account_Iten {
 public:
  std::string Buai_Pkey;  // empty until saved
  std::string Buai_Prod_Fkey;
  std::string Seli_Pkey;
  std::string Vivi_Pkey;
  double Buai_Qty = 0;
  double Buai_Unit_Pric = 0;
  double Buai_Disc_Perc_Embutido = 0;
  // The origin whose reservation the stock exit consumes: at most one of the three.
  std::string LOCK_Seli_Pkey;
  std::string LOCK_Card_Pkey;
  std::string LOCK_Clci_Pkey;
  std::string Buai_Almx_Fkey;
  std::string Buai_Kard_Fkey;
  std::string Buai_Prod_Desc, Buai_Prod_Alia, Buai_Prod_Unit, Buai_Prod_Bar__Code,
      Buai_Prod_Fact_Fkey, Buai_Prod_Trib_Situ;
  double Buai_Qty_Liberado = 0, Buai_Qty_Fechado = 0, Buai_Qty_Cancelado = 0;

  // Reads the item of that key; false when there is none.
  bool Load(const std::string& key);
};

class Cls_Buyer_Account_ToReceive {
 public:
  std::string Buto_Pkey;
  int Buto_Sequ = 0;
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
  std::string Buac_Seri;  // the order's series, kept in memory only

  bool Add_Item(const Cls_Buyer_Account_Iten& item);
  bool Add_ToReceive(const Cls_Buyer_Account_ToReceive& installment);
  // Raises error -1 "Nenhum produto para o vale foi especificado" without items; a stock exit
  // refused or a database error raises too, with nothing of the voucher kept. New items get
  // their keys and copied product data in the object.
  bool Save(std::string& sRET_Buac_Pkey);
  // Fills the object from the voucher of that key: false, with the object cleared, when the
  // voucher or its items are missing.
  bool Load(const std::string& sBuac_Pkey);

  // Cancels the pending balance of one item (or of every item, `sBuai_Pkey` blank) by `dQtde`
  // (0: the whole pending balance): the goods go back to the stock with a kardex row of kind
  // "C" and the cancelled quantity grows. False when the voucher, its movement type or the
  // item is missing, or nothing was pending. A quantity above the pending balance raises
  // "Quantidade inválida.".
  bool Document_Cancel(const std::string& sBuac_Pkey, bool bUseTransaction,
                       const std::string& sBuai_Pkey, double dQtde);
  // Deletes one item with its order link, in a transaction; false when no item has the key.
  bool Delete_Item(std::string& sBuai_Pkey);

  // Whether the vouchers may be billed together: the same customer and movement type, the
  // installment plans equal or their differences authorised, and with `bJuntar_Produtos` one
  // unit price per product (the conflicts are shown and the answer is false).
  bool Verify_Buac_ToClose(const std::vector<std::string>& objVales_Pkey, bool bJuntar_Produtos);
  // Bills the pending items of the vouchers (one customer's) into one outgoing fiscal document
  // with its receivables: the billing dialog chooses items, quantities, series, installments
  // and memo; the document, its items and voucher links, the receivables and the billed
  // quantities are one transaction. True when committed; false when the user cancelled or a
  // step failed (the user was told why, and nothing was kept).
  bool Close_Buyer(const std::vector<std::string>& sBuac_Pkey, bool bJuntar_Produto);
  // Prints the voucher, with its amounts as zero when asked.
  void Print_Buyer(const std::string& sBuyer_Pkey, bool bValoresZerados);

  const std::string& Buac_Pkey() const { return key_; }
  const std::string& buac_code() const { return code_; }
  vb::DateTime Buac_Regi_Date() const { return issued_; }
  const std::vector<Cls_Buyer_Account_Iten>& Items() const { return items_; }
  const std::vector<Cls_Buyer_Account_ToReceive>& Installments() const { return installments_; }

 private:
  void Clear_Fields();

  std::string key_, code_;
  vb::DateTime issued_ = vb::DateTime::from_parts(1900, 1, 1);
  std::vector<Cls_Buyer_Account_Iten> items_;
  std::vector<Cls_Buyer_Account_ToReceive> installments_;
};

// The payments taken at the cash desk for a billing and the post-dated cheques entered for it.
using VoucherPayments = std::vector<std::shared_ptr<Cls_CashDesk_Payment>>;

// What the receivables of a billed voucher document are made of.
struct VoucherReceivables {
  std::string document, series, customer;
  vb::Currency net;  // the document's value less the ISS withheld
  bool settle_at_sight = false;
  std::vector<vouchers::BillingInstallment> installments;
  // Under cash-desk control the installment due today is replaced by one wallet title per
  // payment taken at sight, and the cheques are linked to the titles they pay.
  bool cash_desk = false;
  VoucherPayments payments;
  // A document whose movement type makes no receivables: only the payments taken at sight at
  // the cash desk are written, each as its wallet title logged with the document.
  bool desk_payments_only = false;
};

// What the voucher needs from the areas built on top of it (installed at the program's
// start): the print of the voucher report, the receivable titles of a billed document (inside
// the billing's transaction; raises with the reason on failure), the split of the committed
// document by the branch's billing groups, the payments taken at the cash desk, the invoice console
// listing the documents billed from the vouchers of a code, and the voucher reports.
struct VoucherServices {
  std::function<void(const std::string& key, bool zeroed)> print;
  std::function<void(const VoucherReceivables&)> receivables;
  // Under cash-desk control, before the billing's transaction: the payment at this
  // workstation's open cash desk of each installment due at sight, and the post-dated cheques of
  // the term installments whose payment type takes them, for the products' `total`. Nothing
  // when the cash desk is not open or the user gave up (told why; nothing kept).
  std::function<std::optional<VoucherPayments>(
      vb::Currency total, const std::vector<vouchers::BillingInstallment>& installments)>
      cash_payments;
  // Whether this workstation's cash desk is open (billing under cash-desk control needs it).
  std::function<bool()> cash_desk_open;
  // Deletes the cheques registered for a billing that kept nothing.
  std::function<void(const VoucherPayments&)> drop_cheques;
  std::function<void(std::string& document)> split_groups;
  std::function<void(const std::string& voucher_code)> issued_documents;
  std::function<void()> reports;
};
VoucherServices& voucher_services();

}  // namespace sales
