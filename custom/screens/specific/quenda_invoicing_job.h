// The Quenda firm's batch jobs, started by its own program through the batch mode "/QUENDA":
// the invoicing of a delivery schedule (FATURAMENTO), which answers the requester step by step
// with response rows of subject "QUENDA_FATURAMENTO" under its message id, and the rebuild of
// the profitability table (RENTABILIDADE). The program's start installs both in
// core::quenda_batch_jobs().
#pragma once

#include <string>

#include "core/session/quenda_batch_jobs.h"

namespace custom {

// The session values a login would fill, for a run without one: silent, company "01", working
// branch "001" and what follows from the session's user and the company's settings.
void set_batch_session_values();

// Invoices and prints the schedule's sales order through the invoicing screen's own routines.
// The requester reads one "WARNING" row (stock shortage, nothing left to invoice, another
// workstation invoicing the order, an error) or the rows "01 - Faturamento OK" and
// "02 - Impressão OK". Success only when the order was invoiced and printed.
core::QuendaJobResult Faturar_Agenda_Umov(const std::string& schedule_id,
                                          const std::string& msg_id);

// Rebuilds the profitability table of the period with every site and the movement type
// "010001", silently; a failure when the session's user may not rebuild it.
core::QuendaJobResult Gerar_Rentabilidade_Agendada(const core::QuendaProfitabilityRun& run);

// Installs the two jobs in core::quenda_batch_jobs().
void install_quenda_batch_jobs();

}  // namespace custom
