// The work tables the invoicing reports read, each rebuilt just before its report prints, in
// one transaction, so a failure leaves the last content and never a table half filled:
// - the cash and term sales of this workstation (`Rel_Vendas_Vista_Prazo`);
// - the customers who bought in one period and not in another, of this session
//   (`Report_Cliente_Sem_Compra`);
// - a seller's closing, this workstation's (`Report_Fechamento` and its detail);
// - the last purchase cost of the items sold in a period (`fiot_custo_ultima_entrada`).
// Periods are whole days; cancelled documents (status '6') never count as sales.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace analytics::invoicing_reports {

// Whole days from `first` to `last`.
struct Period {
  vb::DateTime first;
  vb::DateTime last;
};

// Replaces the workstation's rows: the sales documents printed or authorised (status '4') of a
// sale type, one "FAT" row when a receivable falls due on another day than the issue day and
// one "AV" row when exactly one is due on the issue day (receivables from renegotiations left
// out), or "AV" when the document has no receivable at all; and the return documents not
// cancelled of a return type, "DEVOLUCAO". Only documents issued in `period` when one is given.
// Returns the rows written.
long Gerar_Rel_Vendas_Vista_Prazo(db::Connection& conn, const std::optional<Period>& period,
                                  const std::string& workstation);

// Replaces the session's rows with the customers who bought in `bought` and not in
// `not_bought`, with what they bought in `bought` and their latest sale; drops the rows of
// sessions begun a day or more ago. Returns the rows written.
long Gerar_Report_Cliente_Sem_Compra(db::Connection& conn, const std::string& session_id,
                                     const Period& bought, const Period& not_bought);

// The emission and series filter of a seller's closing.
struct ClosingFilter {
  std::optional<Period> emission;
  std::vector<std::string> series;  // none: every series
};

// Replaces the workstation's closing with one for `seller`: the company's and the seller's
// sales and returns (documents with status '4', values of products and services, the seller
// being the customer's own), the visits from `visits.first` to `visits.last`, the seller's
// expenses and the CRM events of the sales; one detail row per customer of the seller with
// figures, then each other customer of the seller not inactive, with the last visit and the
// twelve months before the month of `visits.last`. Returns the header's key.
std::string Gerar_Report_Fechamento(db::Connection& conn, const std::string& seller,
                                    const ClosingFilter& filter, const Period& visits,
                                    const std::string& workstation);

// Fills the last purchase cost of the items of sales documents (not cancelled) issued in
// `period` that have none yet (0); an item whose product has no purchase entry keeps 0.
// `progress` is told each item's position and the item count. Returns the items filled.
long Calcular_Custo_Ultima_Entrada(db::Connection& conn, const Period& period,
                                   const std::function<void(long, long)>& progress = {});

}  // namespace analytics::invoicing_reports
