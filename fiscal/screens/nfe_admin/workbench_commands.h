// The invoicing workbench's commands on the electronic document of its selected rows: print
// the DANFE (one on screen, several merged into one PDF), recover a lost authorised XML, ask
// the authority for a batch's or an access key's status, open the cancellation dialog, mail
// the document or mark it mailed by hand, ask for the NFS-e of an RPS and print to a file.
// Each command acts on the first selected row's document key; with none (nothing selected, a
// group row, an empty key) it does nothing and says nothing. The workbench hands its selection
// and its refreshes; the commands never read the transmitter's files themselves.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/task_dialog.h"

namespace fiscal {

// One selected row of the workbench grid: its hidden `Pkey` and its kind `Tipo` ("NFE",
// "NFSE", "N" or an order kind); nullopt for a group row, which carries no record.
struct WorkbenchRow {
  std::string pkey;
  std::string tipo;
};
using WorkbenchSelection = std::vector<std::optional<WorkbenchRow>>;

// What the workbench and the printing of documents give the commands.
struct WorkbenchServices {
  std::function<void()> refresh_nf;      // the invoices' grid
  std::function<void()> refresh_orders;  // the orders open for invoicing
  // The first selected row taken out and the document's row loaded again.
  std::function<void(const std::string& fiou_pkey)> reload_document;
  // The print of a document by its model: with bank slips, or exported only into `folder`.
  std::function<void(const std::string& fiou_pkey, bool bank_slips, bool export_only,
                     const std::string& folder)>
      print_danfe;
};

class NfeWorkbenchCommands {
 public:
  NfeWorkbenchCommands(WorkbenchSelection selection, WorkbenchServices services,
                       ui::TaskDialog* task_dialog = nullptr);

  void Imprimir_DANFE_Lote_PDF();
  void Recuperar_XML_Autorizado();
  void Consultar_Situacao_Lote();
  void Consultar_Situacao_NFe();
  void Show_Cancelamento_NFe(const std::string& sFiou_Pkey);
  void Enviar_Email_NFe();
  void Marcar_Email_Manual();
  void Consultar_RPS();
  void Imprimir_Nota_Selecionada();

  // The folder the batch DANFE export of the last call used; empty when none was made.
  const std::string& last_batch_folder() const { return batch_folder_; }

 private:
  std::string current_key() const;
  bool request(int module, std::string_view subject, const std::string& key,
               const std::string& site, const std::string& ok_instruction,
               const std::string& ok_content);
  int dialog(const std::string& instruction, const std::string& content, int buttons, int icon);
  void refresh_nf() const;

  WorkbenchSelection selection_;
  WorkbenchServices services_;
  ui::TaskDialog* task_dialog_;
  std::string batch_folder_;
};

}  // namespace fiscal
