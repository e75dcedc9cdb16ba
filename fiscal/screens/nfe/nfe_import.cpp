/*
 * Takes the authorised XML files of a branch's receive folder into the outgoing documents they
 * belong to. Each file passes a chain of checks, from file to protocol, access key, document row
 * and signature, before the first write, and is deleted after the document is updated. An empty
 * result means there is nothing to report, and a text is a refusal that is gathered and shown at
 * the end. One refused file does not stop the others.
 */
#include "fiscal/screens/nfe/nfe_import.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe/inbound_trust.h"
#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/screens/nfe/nfe_request.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace fiscal::nfe {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string s) {
  // Works byte by byte and keeps the length, which access_key needs: it searches the lowered copy
  // and cuts from the original at the same offset. The cast to unsigned char matters because
  // tolower is undefined for negative values.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "*" matches any run of characters; the rest matches itself, letters without regard to case.
bool matches(std::string_view name, std::string_view pattern) {
  // An exhausted pattern matches an exhausted name and nothing longer, so "*.xml" refuses
  // "a.xml.bak".
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    // Tries each possible length for the run, the empty one and the whole name included. For
    // "a.xml" against "*.xml", a run of 0 fails on the "a" and a run of 1 leaves ".xml", which
    // matches.
    for (std::size_t i = 0; i <= name.size(); ++i)
      if (matches(name.substr(i), pattern.substr(1))) return true;
    return false;
  }
  return !name.empty() &&
         std::tolower(static_cast<unsigned char>(name.front())) ==
             std::tolower(static_cast<unsigned char>(pattern.front())) &&
         matches(name.substr(1), pattern.substr(1));
}

// The ordinary files matching the pattern, sorted by name.
std::vector<fs::path> listing(const fs::path& pattern) {
  std::vector<fs::path> out;
  std::error_code ec;
  const std::string wanted = pattern.filename().string();
  // A pattern without a folder is looked up in the current directory.
  const fs::path folder = pattern.parent_path().empty() ? fs::path(".") : pattern.parent_path();
  // The error code forms do not throw for a folder that cannot be read: the loop ends and what was
  // found so far is returned, possibly nothing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate code for each entry, so that one file whose state cannot be read is passed over
    // without ending the loop.
    std::error_code fec;
    if (it->is_regular_file(fec) && matches(it->path().filename().string(), wanted))
      out.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the import order and Safe_Dir's first match
  // repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// The 44 characters after `Id="NFe` of the document's information block.
std::string access_key(const XmlDocument& doc) {
  const std::string text = doc.text();
  const std::string marker = "id=\"nfe";
  const std::size_t at = lower(text).find(marker);
  // The marker has 8 characters, so one found at 100 puts the key at 108 to 151 and the text must
  // hold at least 152. A shorter text gives no key instead of a cut one.
  if (at == std::string::npos || at + marker.size() + 44 > text.size()) return {};
  return text.substr(at + marker.size(), 44);
}

// Imports one authorised file into the document of its access key. Empty when it was imported
// or is no authorised document of ours (it stays in the folder); else why it was refused: too
// large or unreadable, a wrong access key, a signature missing or not holding.
std::string import_file(db::Connection& conn, const fs::path& file,
                        const std::string& send_prefix) {
  const std::string name = file.filename().string();
  // Checked before the file is read into memory.
  if (const std::string problem = xml_file_problem(file); !problem.empty()) return problem;
  const std::string bytes = read_xml_file(file);
  const XmlDocument doc = XmlDocument::parse(bytes);
  if (!doc.loaded()) return "O arquivo " + name + " não é um XML que possa ser lido.";
  const std::optional<std::string> protocol = doc.value("nProt");
  // With no protocol, no key or no matching document, the file is passed over silently and stays
  // where it is.
  if (!protocol) return {};
  const std::string key = access_key(doc);
  if (key.empty()) return {};
  if (!access_key_valid(key))
    return "A chave de acesso do arquivo " + name + " (" + key + ") é inválida.";
  db::Recordset rs = conn.open(
      "SELECT fiou_pkey FROM Fiscal_Document_Out WHERE fiou_nfe_chave_acesso = $1"
      " ORDER BY fiou_pkey LIMIT 1",
      {db::Value(key)});
  if (rs.EOF_()) return {};
  // Runs on the bytes as read, not on the parsed text, and names the block of this very key. It
  // must stay ahead of the first UPDATE, or a refused file would already have changed the
  // document.
  if (const std::string problem = signature_problem(bytes, "NFe" + key); !problem.empty())
    return "Arquivo " + name + ": " + problem;
  const std::string pkey = rs.Fields(0).Value().text_or_empty();
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = $2, fiou_nfe_xml_filename = $3,"
      " fiou_nfe_xml = $4 WHERE fiou_pkey = $1",
      {db::Value(pkey), db::Value(*protocol), db::Value(name), db::Value(doc.text())});
  // The bytes as received; their failure, as the deletions', leaves the import above in place.
  try {
    conn.execute("UPDATE Fiscal_Document_Out SET fiou_nfe_xml_file = $2 WHERE fiou_pkey = $1",
                 {db::Value(pkey), db::Value(db::Bytes(bytes.begin(), bytes.end()))});
  } catch (const std::exception&) {
  }
  std::error_code ec;
  // Deletion comes after the document is updated. If it fails, the error is ignored and the file
  // is found again on the next run, which stores the same values once more.
  fs::remove(file, ec);
  // The prefix is joined as plain text, so a folder setting needs its trailing separator. A
  // request file that is already gone raises no error.
  if (!send_prefix.empty()) fs::remove(fs::path(send_prefix + key + "-nfe.xml"), ec);
  return {};
}

}  // namespace

std::string Safe_Dir(const fs::path& pattern) {
  const std::vector<fs::path> found = listing(pattern);
  // Gives the bare file name, without its folder.
  return found.empty() ? std::string() : found.front().filename().string();
}

void Processar_Retorno_NFe(bool uninfe, const std::string& branch) {
  if (uninfe) {
    refresh_workbench(branch);
    return;
  }
  const std::string receive = Marn_Generic::GetSetting("NFE_RECEIVE_PATH", nullptr, branch);
  const std::string send = Marn_Generic::GetSetting("NFE_SEND_PATH", nullptr, branch);
  std::vector<std::string> refused;
  if (!receive.empty()) {
    db::Connection& conn = Session().Connection();
    // The list is complete before the first import, so deleting files inside the loop does not
    // disturb the walk. A setting of "/in/a" reads "/in/a*.xml".
    for (const fs::path& file : listing(fs::path(receive + "*.xml"))) {
      const std::string problem = import_file(conn, file, send);
      if (!problem.empty()) refused.push_back(problem);
    }
  }
  // Comes before either message, so the workbench already reflects the import when the user is
  // told the result.
  refresh_workbench(branch);
  if (!refused.empty()) {
    // What could not be trusted is told, never reported as processed: the files stay.
    std::string list;
    for (const std::string& r : refused) list += "\r\n- " + r;
    Voq_Proc::ShowTaskDialog(nullptr, "Retorno Processado com Arquivos Recusados",
                             "Os arquivos abaixo não foram importados e permanecem no "
                             "diretório de retorno:" +
                                 list,
                             "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    return;
  }
  Voq_Proc::ShowTaskDialog(nullptr, "Retorno Processado",
                           "O retorno foi processado com sucesso. As notas eletrônicas que "
                           "permanecerem com retorno pendente não foram localizadas no diretório "
                           "de retorno.",
                           "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

}  // namespace fiscal::nfe
