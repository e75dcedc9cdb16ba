// The dispatch of an issued invoice or a sales order: what the dispatch form shows of the
// document, the lists it offers, and its saves. The invoice's save is one transaction with the
// stock posting at the real exit: the balance check and every item's posting run inside it,
// and a short product or an item the stock engine refuses undoes the whole save, so the user
// is told after the transaction ended and nothing of it is kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::dispatch {

// The freight-mode line of a stored payer code ("E", "D", "T", "3", "4", "S"; any other: 5),
// and the code a line writes back (any other line: its number).
int freight_line(const std::string& code);
std::string freight_code(int line);

struct DispatchDocument {
  std::string pkey, protocolo, series_name, cust_fkey, cust_desc, numero, moty_fkey, moty_desc;
  std::optional<vb::DateTime> out_date, rece_date, issue_date;
  vb::Currency total;
  std::string carr_fkey, carr_desc, docu_01, docu_02, adrr, numb, comp, neib, zip, city, paid,
      placa, placa_uf, marc, nume, espe, qty, peso_brut, peso_liqu;
  std::string motorista, motorista_rg, certificado, arquivamento, memo_interno, sell_fkey,
      veic_fkey, despacho_user;
  std::optional<vb::DateTime> despacho_datetime;
  bool gnre_reminder = false;  // ICMS-ST to another state than the user's branch
};
struct DispatchExtension {
  std::optional<vb::DateTime> saida_real;
  bool lembrete_gnre = false;
};

std::optional<DispatchDocument> load_invoice(const std::string& fiou_pkey);
std::optional<DispatchExtension> load_extension(const std::string& fiou_pkey);
// An order whose customer row is missing is not found.
std::optional<DispatchDocument> load_order(const std::string& vivi_pkey);

struct Entry {
  std::string text, key;
};
std::vector<Entry> vehicles();             // "desc [CHAPA: plate]" with the vehicle key
std::vector<std::string> drivers();        // active employees' names, trimmed, upper case
std::vector<std::string> freight_modes();  // "id - name" in id order
bool any_campaign();
std::string carrier_name(const std::string& carr_pkey);
std::string seller_alias(const std::string& sell_pkey);
std::string employee_name(const std::string& empl_pkey);
struct CarrierAddress {
  std::string docu_01, docu_02, adrr, numb, comp, neib, zip, city;
};
std::optional<CarrierAddress> carrier_address(const std::string& carr_pkey);

// What the save writes; a carrier left empty writes NULL and empty texts for its details.
struct DispatchValues {
  std::string pkey;
  std::optional<vb::DateTime> out_date, rece_date, saida_real;
  std::string carr_fkey, placa, placa_uf, adrr, numb, comp, zip, neib, city, docu_01, docu_02;
  std::string paid;
  double qty = 0, peso_brut = 0, peso_liqu = 0;
  std::string espe, marc, nume, motorista, motorista_rg, certificado, arquivamento, memo_interno;
  std::string sell_fkey, veic_fkey, despacho_user;
  bool lembrete_gnre = false;
};

struct InvoiceSaveResult {
  bool saved = false;
  std::vector<std::string> short_products;  // codes of the products the warehouse lacks
  std::vector<std::string> failed_items;    // "[code]-[description]" the engine refused
};
// The header and extension rows, and, with a warehouse, the posting of every item not yet
// posted into it, in one transaction.
InvoiceSaveResult save_invoice(const DispatchValues& values,
                               const std::optional<std::string>& warehouse);
void save_order(const DispatchValues& values);
void save_archive(const std::string& fiou_pkey, const std::string& place);

// The codes of the document's products whose items ask for more than the warehouse holds.
std::vector<std::string> Checar_Saldo(const std::string& fiou_pkey, const std::string& almx_pkey);

// Whether the user may dispatch invoices.
bool may_dispatch(const std::string& cuse_pkey);

}  // namespace invoicing::dispatch
