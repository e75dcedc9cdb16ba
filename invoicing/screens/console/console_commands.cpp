/*
 * Decides which commands of the invoice console are available and carries out the file work behind
 * its XML command. Atualizar_Comandos clears the states and then enables them by page, by the
 * current row and by whether rows are marked, asking the given right check where a command needs
 * one. target_documents turns marks or the selection into document keys, the form in which
 * save_xml_files takes them, and failed_files_text reports on its outcomes.
 */
#include "invoicing/screens/console/console_commands.h"

#include <filesystem>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/report_control.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing::console {

namespace {

// Expects the states to have been cleared by Atualizar_Comandos, so a command not named here stays
// off. Cancelling and deleting exclude each other: a cancelled document can only be deleted, any
// other only cancelled, each with its own right.
void synthetic_one(const SelectedDocument& row, const RightCheck& right, CommandStates& s) {
  const bool cancelled = row.status == "Cancelada";
  const bool electronic = !row.protocol.empty();
  // Model 59 is the CF-e SAT, a receipt with its own printout.
  const bool sat = vb::Left(row.series_model, 2) == "59";
  auto& e = s.enabled;
  e[kCmdDetalhar] = right("DETALHAR NOTA FISCAL");
  e[kCmdCancelar] = !cancelled && right("CANCELAR NOTA FISCAL");
  e[kCmdExcluir] = cancelled && right("EXCLUIR NOTA FISCAL");
  e[kCmdLotes] = true;
  e[kCmdReimprimir] = !cancelled && right("REIMPRIMIR NOTA FISCAL");
  e[kCmdEcfNf] = !cancelled && row.ecf == "SIM";
  e[kCmdNfRetorno] = !cancelled;
  e[kCmdNfReferenciada] = false;
  e[kCmdEspelho] = true;
  e[kCmdXmlOutros] = electronic;
  // A SAT receipt can be printed when it has an XML file; other documents need a protocol.
  e[kCmdDanfe] = sat ? !row.xml_file.empty() : electronic;
  e[kCmdEmail] = electronic;
  e[kCmdCrm] = true;
  e[kCmdDespacho] = !cancelled && right("DESPACHAR NOTA FISCAL");
  e[kCmdEtiquetas] = !cancelled;
  e[kCmdKardex] = false;
  if (sat) {
    s.print_caption = "Imprimir SAT";
    s.print_description = "Reimprimir CF-e SAT selecionado";
  }
}

// The item page offers fewer commands; cancelling, deleting, XML and e-mail are not set here and
// so remain off.
void analytic_one(const SelectedDocument& row, const RightCheck& right, CommandStates& s) {
  const bool cancelled = row.status == "Cancelada";
  auto& e = s.enabled;
  e[kCmdDetalhar] = right("DETALHAR NOTA FISCAL");
  e[kCmdReimprimir] = !cancelled && right("REIMPRIMIR NOTA FISCAL");
  e[kCmdNfReferenciada] = true;
  e[kCmdEspelho] = true;
  e[kCmdDespacho] = !cancelled && right("DESPACHAR NOTA FISCAL");
  e[kCmdEtiquetas] = !cancelled;
  e[kCmdKardex] = true;
}

}  // namespace

CommandStates::CommandStates() {
  for (int id : kCommandIds) enabled[id] = id == kCmdSair;
}

// Each call asks Cls_Security afresh, so no answer is cached here between two updates.
RightCheck console_rights() {
  return [](const std::string& function) {
    return Cls_Security().HasFunctionAcess(function, "frmManutNF", "mnuFaturamentoManutnf");
  };
}

void Atualizar_Comandos(ConsolePage page, const SelectedDocument& row, int marked,
                        const RightCheck& right, CommandStates& states) {
  // Set before any return, so the SAT wording of an earlier row does not stay on the button.
  states.print_caption = "Imprimir DANFE";
  states.print_description = "Imprimir DANFE da NF-e selecionada.";
  // Other pages keep the enabled states they had.
  if (page != ConsolePage::Documents && page != ConsolePage::Items) return;
  if (!row.has_row || !row.has_record) {
    for (int id : kCommandIds) states.enabled[id] = id == kCmdSair;
    return;
  }
  // The exit command keeps its state through the clearing, so a caller that disabled it is
  // respected.
  const bool sair = states.enabled[kCmdSair];
  for (int id : kCommandIds) states.enabled[id] = false;
  states.enabled[kCmdSair] = sair;
  if (page == ConsolePage::Documents) {
    if (marked == 0) {
      synthetic_one(row, right, states);
    } else {
      // With marks present the current row no longer counts, so neither its status nor any right
      // is consulted.
      states.enabled[kCmdXmlOutros] = true;
      states.enabled[kCmdEtiquetas] = true;
    }
  } else if (marked == 0) {
    analytic_one(row, right, states);
  } else {
    states.enabled[kCmdNfReferenciada] = true;
    states.enabled[kCmdKardex] = true;
  }
}

// Marks win over the selection: with three rows marked and a fourth selected, the three marked
// keys are returned. Without marks only the first selected row counts, and a group row there gives
// an empty list.
std::vector<std::string> target_documents(ui::ReportControl& grid, int key_column) {
  std::vector<std::string> keys;
  const auto key_of = [&](const ui::ReportRow& row) {
    return vb::Trim(row.Record()->Item(key_column).Value().text_or_empty());
  };
  if (frmManutNF::Contar_Marcados(grid, 0) > 0) {
    for (const ui::ReportRow* row : grid.Rows())
      if (!row->GroupRow() && row->Record()->Item(0).Checked()) keys.push_back(key_of(*row));
    return keys;
  }
  if (grid.SelectedRows().Count() > 0) {
    const ui::ReportRow& row = grid.SelectedRows().Row(0);
    if (!row.GroupRow()) keys.push_back(key_of(row));
  }
  return keys;
}

// "/tmp/xml" becomes "/tmp/xml/"; an empty folder stays empty, so it does not turn into the root.
std::string folder_path(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}

// Gives one outcome for each document, in the order received. An exception is kept as that
// document's error, so one failure does not stop the rest.
std::vector<FileOutcome> save_xml_files(const std::vector<std::string>& documents,
                                        const std::string& folder) {
  std::vector<FileOutcome> out;
  const std::string path = folder_path(folder);
  for (const std::string& key : documents) {
    FileOutcome o{key, {}, false, {}};
    try {
      o.written = fiscal::Cls_NotaFiscal::Get_XML_File(0, key, path);
      if (!o.written) o.error = "a nota não possui o XML digital armazenado";
    } catch (const std::exception& e) {
      o.error = e.what();
    }
    out.push_back(std::move(o));
  }
  return out;
}

// Empty when every file was written, which lets a caller use it as the test for success.
std::string failed_files_text(const std::vector<FileOutcome>& outcomes) {
  std::string text;
  for (const FileOutcome& o : outcomes)
    if (!o.written) text += "Nota " + o.document + ": " + o.error + "\n";
  return text;
}

}  // namespace invoicing::console
