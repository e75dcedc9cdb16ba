// The taxes of one assessed document item: from the item's quantity, price and rates, its
// document's totals and its movement type's switches, the ICMS, IPI, PIS, COFINS, CSLL and IR
// bases, exempt parts and values of its row of the assessment work table. Amounts are exact
// fixed point of four decimals, each rounded half to even when formed; only the item's share
// of the document discount stays unrounded, as the table keeps it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace exports::assessment {

// One item as the assessment's query gives it, with its document's figures.
struct AssessmentItem {
  bool outgoing = true;       // an outgoing document's item; else an incoming one's
  std::string doc_key;        // fiou_pkey or fiin_pkey, trimmed
  std::string docu_numb;      // the document number
  vb::DateTime date;          // issue date (outgoing) or the chosen date (incoming)
  std::string moty_fkey;      // movement type
  std::string clas_fkey;      // fiscal operation, trimmed
  std::string cli_for;        // the customer or the supplier
  vb::Currency doc_discount;  // the document's discount
  vb::Currency doc_total;     // the document's total
  vb::Currency gross;         // quantity × unit price
  double item_sum = 0;        // the sum of quantity × unit price over the document's items
  double tax1_rate = 0;       // ICMS rate, percent
  double tax1_redu = 0;       // ICMS base reduction, percent
  double tax2_rate = 0;       // IPI rate, percent
  double tax3_rate = 0;       // service-tax rate; positive marks a service item
  vb::Currency freight;       // the item's share of the freight
  vb::Currency financial;     // the item's share of the financial charges
  vb::Currency insurance;     // the item's share of the insurance
  bool freight_out_of_base = false;
  bool financial_out_of_base = false;
  bool insurance_out_of_base = false;
  std::string moty_tipo;  // "E" or "S"
  bool ipi_in_icms_base = false;
  bool sale = false;
  bool sales_return = false;
  bool purchase = false;
  bool purchase_return = false;
  bool icms_credit = false;  // the entry takes the ICMS credit
  std::string ncm;           // the product's fiscal classification as stored
};

// The run's federal rates, percent, read once per run.
struct FederalRates {
  double pis = 0;
  double cofins = 0;
  double csll = 0;
  double ir = 0;
};

// One row of the work table (the key, the workstation and the document's own figures aside).
struct AssessmentRow {
  std::optional<std::string> natureza;   // "D", "C", or none for another kind
  std::optional<std::string> tipo_nota;  // "SAÍDA", "ENTRADA", "DEVOLUÇÃO"
  std::optional<std::string> cust_fkey;
  std::optional<std::string> dist_fkey;
  vb::Currency base_icms, valor_icms, isento_icms;
  double base_icms_perc = 0;
  vb::Currency base_ipi, valor_ipi, isento_ipi;
  vb::Currency total_produto, total_servico, valu_rateado;
  vb::Currency base_pis, isento_pis, valor_pis;
  vb::Currency base_cofins, isento_cofins, valor_cofins;
  vb::Currency valor_csll, valor_irpj;
  double desconto_rateado = 0;
};

// Whether the product's NCM code (any non-digits ignored) is one whose sales bear no PIS and
// COFINS.
bool zero_rated_ncm(std::string_view stored_code);

AssessmentRow assess_item(const AssessmentItem& item, const FederalRates& rates);

}  // namespace exports::assessment
