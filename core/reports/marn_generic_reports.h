// Work tables that some reports read, filled just before they print: the rebate sales of a
// period (`Report_Vendas_Rebate`, one set of rows per run tag) and the retroactive position of
// receivables or payables (`report_account_retroative`, one set of rows per workstation).
// Each routine writes its rows in one transaction, so a failure leaves the rows of earlier
// runs as they were.
#pragma once

#include <functional>
#include <string>

#include "platform/vb/datetime.h"

namespace Marn_Generic {

// Brings the stored rebate percentages of an outgoing invoice's receivables up to date (the
// finance area's invoice rebate calculation); it may replace the key by the invoice group's.
using InvoiceRebateRecalculator = std::function<void(std::string& fiou_pkey)>;

// Fills `Report_Vendas_Rebate` for one run and gives its tag, a new identifier in braces, in
// `sRET_Tag` (the rows carry it without braces). Rows of runs 24 hours old or more go first.
// Then one row per outgoing invoice and linked sales order, for the invoices with status "4"
// and a sale movement type, dated from dInicio 00:00:00 to dFim 23:59:59 (by the order's
// date when `bData_Pedido`), of branch `sSite` (all branches when empty); the seller is the
// order's, else the invoice's. Each invoice's rebate total is the value of the exchange
// documents of its orders plus value × rebate percentage / 100 (two decimals, halves to
// even) of its receivables with a payment type and of those of its group's leading invoice;
// it is 0 on the rows of an order that occurs in more than one row, NFS-e invoices apart.
// `recalculate`, when given, runs first for every invoice of the run.
void Build_Report_Vendas_Rebate(vb::DateTime dInicio, vb::DateTime dFim, const std::string& sSite,
                                std::string& sRET_Tag, bool bData_Pedido,
                                const InvoiceRebateRecalculator& recalculate = {});

// Replaces this workstation's rows of `report_account_retroative` by one row per receivable
// registered from dInicio 00:00:00 to dFim 23:59:59, with its net value as it stood at the
// start of the position date: the open value now with every movement dated on or after then
// taken back, issue movements apart.
void Build_Retroative_ToReceive(vb::DateTime dInicio, vb::DateTime dFim, vb::DateTime dPosicao);

// The same for payables.
void Build_Retroative_ToPay(vb::DateTime dInicio, vb::DateTime dFim, vb::DateTime dPosicao);

}  // namespace Marn_Generic
