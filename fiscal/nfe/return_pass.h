// The return pass: reads the transmitter's return files of every branch into the outgoing
// documents (batch, receipt, status, protocol, digest, authorised XML, QR code, denials,
// situation and cancellation answers), then turns registered cancellation events into
// cancelled documents. The invoicing workbench runs it first thing in every reload.
//
// Each branch's folder is taken kind by kind in a fixed order: "-num-lot.xml", "-rec.xml",
// "-rec.err", "-pro-rec.xml", "-pro-rec.err", "-nfe.err", "-sit.xml", "-sit.err", "-can.err",
// "-can.xml", then the NFS-e returns. A file is applied once: it is moved to "VoqMarn_Log"
// (created when missing) before it is applied, so a file another workstation took first is
// not applied again here, and a second application of the same answer writes the same values.
// Each step's writes are one transaction; when a step fails (a statement, an unreadable file)
// the pass ends with a message naming the file in hand, and every file of that step goes back
// to "Retorno" with nothing of it written, for the next pass. A file that does not parse
// (broken, or still being written) is left in "Retorno" and reported; a branch without a
// transmitter folder is skipped without touching any folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fiscal::nfe {

struct ReturnPassResult {
  // Files left in place because they did not parse, to be read again by the next pass.
  std::vector<std::filesystem::path> unreadable;
  // How many files were applied and moved to the log.
  int applied = 0;
  // True when a failure ended the pass (its message was shown).
  bool failed = false;
};

// Runs the pass over the branches in their order (the workbench's branch list without its
// "<TODOS>" entry), then the cancellation-event sweep.
ReturnPassResult Processar_Retornos_UniNFE(const std::vector<std::string>& branches);

// The readers the pass hands parts of its files to, installed by the areas that own them:
// the events of a situation answer ("<procEventoNFe" blocks: the answer's text and the branch)
// and the NFS-e returns of one municipal standard (the transmitter folder and the branch).
// Without a reader installed that part of the pass does nothing.
using EventTagReader = std::function<void(const std::string& text, const std::string& branch)>;
using NfseReturnReader =
    std::function<void(const std::filesystem::path& folder, const std::string& branch)>;
void install_event_tag_reader(EventTagReader reader);
void install_nfse_return_reader(const std::string& standard, NfseReturnReader reader);

}  // namespace fiscal::nfe
