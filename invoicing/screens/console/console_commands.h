// The invoice console's commands on issued documents, apart from the form: which commands the
// selected row, the marks and the user's rights allow, and the work of the commands that
// prepare or write something (the electronic files of documents, the documents a command acts
// on). The form reads its grids into these inputs and shows the outcome.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/console/console_filter.h"

namespace ui {
class ReportControl;
}

namespace invoicing::console {

// Ids of the command bar's top-level controls.
enum CommandId : int {
  kCmdDetalhar = 10,
  kCmdCancelar = 20,
  kCmdExcluir = 25,
  kCmdLotes = 27,
  kCmdReimprimir = 30,
  kCmdEcfNf = 40,
  kCmdNfRetorno = 45,
  kCmdNfReferenciada = 47,
  kCmdEspelho = 50,
  kCmdXmlOutros = 55,
  kCmdDanfe = 56,
  kCmdEmail = 58,
  kCmdCrm = 60,
  kCmdDespacho = 70,
  kCmdEtiquetas = 80,
  kCmdKardex = 85,
  kCmdSair = 110,
};
inline constexpr int kCommandIds[] = {10, 20, 25, 27, 30, 40, 45, 47, 50,
                                      55, 56, 58, 60, 70, 80, 85, 110};

// What the grid of the current page shows of its first selected row.
struct SelectedDocument {
  bool has_row = false;      // a row is selected
  bool has_record = false;   // and it is no group heading
  std::string status;        // "Status"
  std::string ecf;           // "ECF" (document list only)
  std::string protocol;      // "NF-e Protocolo"
  std::string xml_file;      // "NF-e Arquivo XML"
  std::string series_model;  // "Série Modelo"
};

// The enabled state of each command and the print button's caption and description.
struct CommandStates {
  std::map<int, bool> enabled;
  std::string print_caption = "Imprimir DANFE";
  std::string print_description = "Imprimir DANFE da NF-e selecionada.";
  CommandStates();
  bool on(int id) const { return enabled.at(id); }
};

// The answer of a function right of the console for the signed-in user.
using RightCheck = std::function<bool(const std::string& function)>;
// The rights as Cls_Security gives them, asked afresh on every call.
RightCheck console_rights();

// Brings `states` up to date for the page, its selected row and how many of its rows are
// marked. On a page without a list only the print caption returns to its DANFE form.
void Atualizar_Comandos(ConsolePage page, const SelectedDocument& row, int marked,
                        const RightCheck& right, CommandStates& states);

// The documents a command on the document list acts on: the marked rows in display order
// (group rows skipped), or the first selected row when none is marked.
std::vector<std::string> target_documents(ui::ReportControl& grid, int key_column = 9);

// --- electronic files ---
struct FileOutcome {
  std::string document;
  std::string file;  // the path written, or that would have been written
  bool written = false;
  std::string error;  // why not
};
// The folder with its separator.
std::string folder_path(const std::string& folder);
// Writes each document's stored NF-e XML into the folder; one outcome per document.
std::vector<FileOutcome> save_xml_files(const std::vector<std::string>& documents,
                                        const std::string& folder);
// The text reporting the files that were not written, one line each ("" when all were).
std::string failed_files_text(const std::vector<FileOutcome>& outcomes);

}  // namespace invoicing::console
