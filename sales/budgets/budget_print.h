// The print of a sales budget with its first-model report (the template
// "Seller_Sell_Order_Budget.rpt" of the report folder), after the installation's print
// interception; a preview, or a PDF file written without showing anything. SendBudgetPDF
// writes that file into the temporary folder and hands it to the connector as the budget's
// technical proposal.
#pragma once

#include <string>

namespace VoqMarn_Specific {

inline constexpr const char* kBudgetReport = "Seller_Sell_Order_Budget.rpt";

// Without a procedure named by "ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_BUDGET_PRINT": true at
// once. Otherwise the procedure may replace the report and the formula; its events are shown
// (type "0", refusing) or asked for release; true to print. A procedure that fails is shown
// and refuses.
bool InterceptBudgetPrint(const std::string& sSebu_Pkey, std::string& sReport,
                          std::string& sSelectionFormula);
// Previews the budget (empty file name) or writes it as PDF into the folder (the program's
// folder when empty). False when the interception refused or the file could not be written
// (said).
bool PrintBudget(const std::string& sSebu_Pkey, const std::string& sFileName,
                 const std::string& sFolder);
// The budget's PDF (its number + ".pdf", temporary folder) sent to the connector as
// "QVR_PROPOSTA_TECNICA" with folder|key|number, without waiting.
void SendBudgetPDF(const std::string& sSebu_Pkey);

// The selection of one budget for its reports: the key without braces, quoted.
std::string budget_selection(const std::string& sSebu_Pkey);

}  // namespace VoqMarn_Specific
