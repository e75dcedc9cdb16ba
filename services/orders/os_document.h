// The service order document as its store reads and writes it: the header's columns by name,
// and the rows of the order's five lists (cost items, products and services to bill, labour
// appointments, units to withdraw). A row without a key is not stored yet; saving gives it one
// and hands the keys back in list order, so a second save of the same form updates it.
#pragma once

#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace services::document {

// One column of OS and the value saved into it (Null where the form has none).
struct HeaderField {
  std::string column;
  db::Value value;
};

struct CostItemRow {
  std::string key, product, lot;
  vb::Currency qty, price, qty_prev, price_prev;
  bool moves_stock = false, printed = false, warranty = false;
  std::string memo;
};

struct BillingRow {
  std::string key, product;
  vb::Currency qty, price;
};

struct LabourRow {
  std::string key, employee;
  vb::DateTime day;
  vb::Currency hours, price;
  std::string memo;
};

struct WithdrawalRow {
  std::string key, product;
  vb::Currency to_collect, collected;
};

struct OrderLists {
  std::vector<CostItemRow> items;
  std::vector<BillingRow> billed_products, billed_services;
  std::vector<LabourRow> labour;
  std::vector<WithdrawalRow> withdrawals;
};

// The keys of every row after a save, list by list and in the order given.
struct ListKeys {
  std::vector<std::string> items, billed_products, billed_services, labour, withdrawals;
};

// A stored row of an order's lists, with what the grids show beside the stored columns.
struct LoadedItem {
  CostItemRow row;
  std::string code, description;
  bool billed = false;   // osit_sai_nota
  bool service = false;  // the product's prod_service
  vb::Currency sent, reserved;
};

struct LoadedLabour {
  LabourRow row;
  std::string technician;
};

struct LoadedWithdrawal {
  WithdrawalRow row;
  std::string code, description;
};

}  // namespace services::document
