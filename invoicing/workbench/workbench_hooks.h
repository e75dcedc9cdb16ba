// What the workbench's dialogs and their commands give the workbench: the credit discount,
// the cancellations, the payment terms, the series change, the recipient of a joint consumer
// invoice, the consolidation of several release requests and the steps that follow each
// invoicing (card data of receivables, automatic batch withdrawal). Installed once per
// session; a command whose entry is empty tells the user it is not available yet.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace invoicing {

class frmFaturamento;

struct WorkbenchDialogs {
  using Command = std::function<void(frmFaturamento&)>;
  Command Credito;                         // "Credito"
  Command Cancelar_Liberacao;              // "Cancelar_Liberacao", page 0
  Command Cancelar_Liberacao_Solicitacao;  // "Cancelar_Liberacao", page 1
  // "Cancelar_NF": the document key (empty: the selected row's) and whether to confirm first.
  std::function<void(frmFaturamento&, const std::string& fiou_pkey, bool confirm)> Cancelar_NF;
  Command Cancelar_NFe_Manual;  // "NFE_Cancelar_Manual"
  Command Serie;                // cmdSerie
  Command RedefinirPagto;       // cmdRedefinirPagto
  // The recipient customer of orders of several customers on a consumer invoice: the code
  // chosen, nullopt when the dialog was closed without one.
  std::function<std::optional<std::string>(frmFaturamento&)> choose_recipient;
  // Several release requests invoiced into one document: their ids and the document.
  std::function<void(frmFaturamento&, const std::vector<std::string>& requests,
                     const std::string& fiou_pkey)>
      consolidate_requests;
  // After each document the workbench invoiced: its key; the text of what failed, empty when
  // every step was done (the workbench records and shows a failure).
  std::function<std::string(frmFaturamento&, const std::string& fiou_pkey)> after_invoicing;
  // "Liberação por Lote x OP": the lot release screen, modeless.
  std::function<void()> lot_release;
};

// The session's entries.
WorkbenchDialogs& workbench_dialogs();

// What the printing area gives the workbench: the DANFE of a document (preview without fiscal
// value for "Ver Espelho"), the NFS-e RPS and the bank boleto of a receivable. Empty entries
// say the print is not available yet.
struct WorkbenchPrinting {
  std::function<void(const std::string& fiou_pkey, bool bank_slips, bool prepare_only,
                     const std::string& pdf_folder, bool without_fiscal_value)>
      Print_DANFE;
  // The RPS of a service document, with its bank slips when asked.
  std::function<void(const std::string& fiou_pkey, bool bank_slips)> Print_RPS;
  // The boleto of a receivable: the bank account in and out (chosen on the first one).
  std::function<void(const std::string& tore_pkey, std::string& bank_account)> GeraBoleto;
};
WorkbenchPrinting& workbench_printing();

// What the cash-desk area gives the workbench (the workstation's cash desk and the cashier
// screens). Without it cash-desk control is off and the cashier commands are not available.
struct WorkbenchCashDeskServices {
  std::function<bool()> Has_Cashdesk_Control;
  // The key of this workstation's open cash desk, empty when none is open.
  std::function<std::string()> IsOpen_Cash;
  // Binds the cash desk; false (after its message) when the user or workstation may not.
  std::function<bool(std::string& bound_key)> OpenCash;
  // The cashier screens by the bar's key ("Fechar_Caixa", "Sangria", "Suprimento",
  // "Relatorios", "Retirada", "Transferencia", "Manutencao_Caixa", "Numero_NF").
  std::function<void(const std::string& key)> show;
};
WorkbenchCashDeskServices& workbench_cash_desk_services();

// The workbench's cash-desk object: bound to the workstation's open cash desk or not.
class WorkbenchCashDesk {
 public:
  bool IsOpen_Cash() const;
  bool OpenCash();
  const std::string& bound_key() const { return bound_; }

 private:
  std::string bound_;
};

}  // namespace invoicing
